#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameKey.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/LevelInfo.h"
#include "game/common/MessageFeed.h"
#include "game/map/GameMap.h"
#include "game/play/BuildingsDialog.h"
#include "game/play/GameplayScreen.h"
#include "game/play/HousedDialog.h"
#include "game/play/MiniDialogList.h"
#include "game/play/TasksDialog.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepsView.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

constexpr int32_t kGold = 0;
constexpr int32_t kWood = 1;

bool FeedSays(const CGameplayScreen& screen, const char* text) {
    if (screen.feed == nullptr) return false;
    for (const MessageFeedLine* line : screen.feed->lines)
        if (std::strcmp(line->text.CStr(), text) == 0) return true;
    return false;
}

void SetStock(CEconomy& economy, int32_t resource, int32_t amount) {
    economy.Add(resource, amount - economy.GetAmount(resource));
}

// The stylus down and up on a button of the open dialog, which then reports itself pressed from inside its
// own handling: a dialog that closes on it must outlive that.
void Press(CTheGameGame& game, CUiRoot& dialog, const char* name) {
    constexpr int kStylusDown = 1;
    constexpr int kStylusUp = 2;
    CUiElement* button = dialog.FindElement(name);
    ASSERT_NE(button, nullptr) << name;
    const Rect box = button->GetBounds();
    game.OnPointer(box.x + box.w / 2, box.y + box.h / 2, kStylusDown);
    game.OnPointer(box.x + box.w / 2, box.y + box.h / 2, kStylusUp);
}

const char* KeyOf(const BuildingType* type) {
    return type != nullptr ? BuildingTypeKey(type->index) : "";
}

using Check = std::function<void(CTheGameGame&, CGameplayScreen&)>;

// Some frames of play from when the move is first asked.
std::function<bool(CTheGameGame&)> AfterFrames(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame&) { return ++*seen > frames; };
}

// Plays into the first tutorial and runs each check on the standing level, with some frames between them so
// that a dialog opened by one check has faded in (and takes taps) by the next, and what a check closed is
// deleted while the game still runs.
void OnLevel(const std::vector<Check>& checks) {
    MenuPlay play;
    std::vector<Move> moves = {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro()};
    for (const Check& check : checks) {
        moves.push_back(Look([check](CTheGameGame& game) { check(game, *game.gameplay); }));
        auto frames = std::make_shared<int32_t>(0);
        moves.push_back(WaitFor([frames](CTheGameGame&) { return ++*frames > 20; }));
    }
    play.Run(std::move(moves), [](CTheGameGame&, CPlayerHost&) {});
}

void OnLevel(const Check& check) {
    OnLevel(std::vector<Check>{check});
}

}  // namespace

// The list holds the types the level allows, in the list's order, each row telling whether it can be paid,
// whether what it needs stands and so whether it can be built now; a covered wagon puts the wagon camp first
// unless the scripts took making camp away; a level that allows nothing says so and opens nothing.
TEST(BuildingsDialog, ListsTheAllowedTypesInOrderWithWhatEachNeeds) {
    OnLevel([](CTheGameGame&, CGameplayScreen& screen) {
        LevelInfo& level = *screen.levelInfo;
        level.lockedBuildingTypes.RemoveAll();
        SetStock(*screen.economy, kGold, 5000);
        SetStock(*screen.economy, kWood, 5000);
        CBuildingsDialog* dialog = nullptr;
        ASSERT_TRUE(screen.OpenBuildingsDialog(false, dialog));
        ASSERT_EQ(screen.currentPopup, dialog);
        std::vector<std::string> keys;
        for (int32_t i = 0; i < dialog->GetRowCount(); ++i)
            keys.push_back(KeyOf(dialog->GetRow(i).type));
        const std::vector<std::string> order = {
            "house",          "well",         "farm",       "silo",       "lumbercamp", "miningcamp",
            "tradingpost",    "generalstore", "saloon",     "lumbermill", "mine",       "ranch",
            "sheriffsoffice", "hotel",        "watertower", "blacksmith", "church",     "townhall",
            "bank",           "outhouse",     "welcome",    "gazebo",     "statue"};
        EXPECT_EQ(keys, order);
        for (int32_t i = 0; i < dialog->GetRowCount(); ++i) {
            const CBuildingsDialog::Row& row = dialog->GetRow(i);
            SCOPED_TRACE(keys[i]);
            EXPECT_TRUE(row.payable);
            EXPECT_EQ(row.buildable, row.prerequisiteMet) << "with money enough, what it needs decides";
            EXPECT_EQ(row.prerequisiteMet, screen.placement.HasPrerequisites(*row.type));
        }

        // Locks and money: a locked type is left out, and without gold nothing that costs gold is payable.
        const int32_t houseIndex = dialog->GetRow(0).type->index;
        ASSERT_TRUE(level.lockedBuildingTypes.Add(static_cast<int8_t>(houseIndex)));
        SetStock(*screen.economy, kGold, 0);
        ASSERT_TRUE(screen.OpenBuildingsDialog(false, dialog));
        EXPECT_STRNE(KeyOf(dialog->GetRow(0).type), "house");
        for (int32_t i = 0; i < dialog->GetRowCount(); ++i) {
            const CBuildingsDialog::Row& row = dialog->GetRow(i);
            EXPECT_EQ(row.payable, row.type->goldCost == 0 && row.type->woodCost <= 5000) << KeyOf(row.type);
            EXPECT_FALSE(row.buildable && !row.payable);
        }

        // From a covered wagon the wagon camp leads, unless making camp is switched off.
        ASSERT_TRUE(screen.OpenBuildingsDialog(true, dialog));
        EXPECT_EQ(dialog->GetRow(0).type->index, kBuildingTypeWagonCamp);
        screen.disabledCommands |= BuildingCommandBit(kBuildingCommandMakeWagonCamp);
        ASSERT_TRUE(screen.OpenBuildingsDialog(true, dialog));
        EXPECT_NE(dialog->GetRow(0).type->index, kBuildingTypeWagonCamp);
        screen.disabledCommands &= ~BuildingCommandBit(kBuildingCommandMakeWagonCamp);

        // Every type locked: nothing opens, and the feed says why.
        level.lockedBuildingTypes.RemoveAll();
        for (int32_t index = 0; BuildingTypeKey(index) != nullptr; ++index)
            ASSERT_TRUE(level.lockedBuildingTypes.Add(static_cast<int8_t>(index)));
        EXPECT_FALSE(screen.OpenBuildingsDialog(false, dialog));
        EXPECT_EQ(dialog, nullptr);
        EXPECT_EQ(screen.currentPopup, nullptr);
        EXPECT_TRUE(FeedSays(screen, "No buildings available"));
    });
}

// The select button shows only on a row that can be built now; choosing such a row starts placing its type
// and closes the list; the close button closes it too. Both close it from inside its own command.
TEST(BuildingsDialog, SelectStartsPlacingWhatCanBeBuiltAndCloseCloses) {
    OnLevel({[](CTheGameGame&, CGameplayScreen& screen) {
                 screen.levelInfo->lockedBuildingTypes.RemoveAll();
                 SetStock(*screen.economy, kGold, 5000);
                 SetStock(*screen.economy, kWood, 5000);
                 CBuildingsDialog* dialog = nullptr;
                 ASSERT_TRUE(screen.OpenBuildingsDialog(false, dialog));
                 CUiElement* select = dialog->FindElement("btnSelect");
                 ASSERT_NE(select, nullptr);
                 int32_t blocked = -1;
                 for (int32_t i = 0; i < dialog->GetRowCount() && blocked < 0; ++i)
                     if (!dialog->GetRow(i).buildable) blocked = i;
                 ASSERT_GE(blocked, 0) << "some type needs a building the tutorial lacks";
                 dialog->OnCommand(nullptr, kCommandListSelection, nullptr, 0, blocked);
                 EXPECT_FALSE(select->IsVisible());
                 dialog->OnCommand(nullptr, kCommandListSelection, nullptr, 0, 0);
                 EXPECT_TRUE(select->IsVisible());
                 EXPECT_TRUE(dialog->GetRow(0).buildable);
             },
             [](CTheGameGame& game, CGameplayScreen& screen) {
                 ASSERT_NE(screen.currentPopup, nullptr);
                 Press(game, *static_cast<CUiRoot*>(screen.currentPopup), "btnSelect");
                 EXPECT_TRUE(screen.placement.IsPlacing());
                 EXPECT_EQ(screen.currentPopup, nullptr);
                 screen.placement.CancelPlacement();
                 CBuildingsDialog* dialog = nullptr;
                 ASSERT_TRUE(screen.OpenBuildingsDialog(false, dialog));
             },
             [](CTheGameGame& game, CGameplayScreen& screen) {
                 ASSERT_NE(screen.currentPopup, nullptr);
                 Press(game, *static_cast<CUiRoot*>(screen.currentPopup), "btnClose");
                 EXPECT_EQ(screen.currentPopup, nullptr);
                 EXPECT_FALSE(screen.placement.IsPlacing());
             }});
}

// The residents' and the workers' lists show the building's people; the select button makes the chosen one
// the only selection; a building with nobody to list opens nothing.
TEST(HousedDialog, ListsTheBuildingsPeopleAndSelectsTheChosenOne) {
    CCharacter* crier = nullptr;
    CCharacter* mayor = nullptr;
    CBuilding* house = nullptr;
    OnLevel({[&](CTheGameGame&, CGameplayScreen& screen) {
                 house = dynamic_cast<CBuilding*>(screen.FindBuildingByType("house"));
                 crier = dynamic_cast<CCharacter*>(screen.FindCharacterByName("cryer", true));
                 mayor = dynamic_cast<CCharacter*>(screen.FindCharacterByName("mayor", true));
                 ASSERT_NE(house, nullptr);
                 ASSERT_NE(crier, nullptr);
                 ASSERT_NE(mayor, nullptr);
                 CHousedDialog* dialog = nullptr;
                 ASSERT_TRUE(screen.OpenHousedDialog(dialog));
                 EXPECT_FALSE(dialog->Fill(house)) << "nobody lives there yet";
                 CHousedDialog* workers = nullptr;
                 ASSERT_TRUE(screen.OpenEmployedDialog(workers));
                 EXPECT_TRUE(workers->employed);
                 ASSERT_TRUE(crier->TakeJob(house));
                 ASSERT_TRUE(workers->Fill(house));
                 EXPECT_EQ(workers->GetRowCount(), 1);
                 crier->LeaveJob();
                 ASSERT_TRUE(crier->TakeHome(house));
                 ASSERT_TRUE(mayor->TakeHome(house));
                 ASSERT_TRUE(screen.OpenHousedDialog(dialog));
                 ASSERT_TRUE(dialog->Fill(house));
                 ASSERT_EQ(dialog->GetRowCount(), 2);
                 EXPECT_EQ(dialog->GetPerson(0), crier);
                 EXPECT_EQ(dialog->GetPerson(1), mayor);
                 dialog->GetList()->selectedIndex = 1;
             },
             [&](CTheGameGame& game, CGameplayScreen& screen) {
                 ASSERT_NE(screen.currentPopup, nullptr);
                 Press(game, *static_cast<CUiRoot*>(screen.currentPopup), "btnSelect");
                 ASSERT_EQ(screen.selection.count, 1);
                 EXPECT_EQ(screen.selection[0], mayor);
                 EXPECT_EQ(screen.currentPopup, nullptr);
                 crier->LeaveHome();
                 mayor->LeaveHome();
             }});
}

// The tasks list holds a row per journal entry; left and right walk from the close button to the list and
// the steps view and round again, and up and down scroll whichever has the focus; without entries it says
// so and opens nothing.
TEST(TasksDialog, ListsTheJournalAndWalksItsThreeParts) {
    OnLevel([](CTheGameGame& game, CGameplayScreen& screen) {
        ASSERT_NE(screen.journal, nullptr);
        while (screen.journal->entries.count > 0)
            screen.journal->RemoveEntry(screen.journal->entries[0]->title.CStr());
        CTasksDialog* dialog = nullptr;
        EXPECT_FALSE(screen.OpenTasksDialog(dialog));
        EXPECT_TRUE(FeedSays(screen, "No tasks"));

        ASSERT_TRUE(screen.journal->AddText("Ride Out", "Bring the sheriff to the edge of town.", 1));
        ASSERT_TRUE(
            screen.journal->AddText("Mend The Bank", "Move the farmer onto the bank to repair it.", 1));
        ASSERT_TRUE(screen.OpenTasksDialog(dialog));
        ASSERT_NE(dialog->GetList(), nullptr);
        EXPECT_EQ(dialog->GetList()->itemCount, 2);
        using Part = CTasksDialog::Part;
        EXPECT_EQ(dialog->FocusedPart(), Part::Close);
        const struct {
            int key;
            Part then;
        } walk[] = {{kGameKeyRight, Part::List}, {kGameKeyRight, Part::Steps}, {kGameKeyRight, Part::Close},
                    {kGameKeyLeft, Part::Steps}, {kGameKeyLeft, Part::List},   {kGameKeyLeft, Part::Close}};
        for (const auto& step : walk) {
            dialog->OnKey(step.key, true);
            dialog->OnKey(step.key, false);
            EXPECT_EQ(dialog->FocusedPart(), step.then) << "key " << step.key;
        }
        dialog->GetList()->selectedIndex = 1;
        dialog->Update();
        EXPECT_EQ(dialog->GetStepsView()->SelectedTask(), 1) << "the view follows the list";
        Press(game, *dialog, "btnClose");
        EXPECT_EQ(screen.currentPopup, nullptr);
    });
}

// A player's tap on Select, down and up frames apart: the placement starts on the release, where it would
// have started had it been asked for directly, and the release does not also land on the map.
TEST(BuildingsDialog, ATappedSelectStartsThePlacementWhereItBegins) {
    MenuPlay play;
    auto frames = std::make_shared<int32_t>(0);
    int32_t tappedX = -1;
    int32_t tappedY = -1;
    int32_t directX = -2;
    int32_t directY = -2;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  screen.levelInfo->lockedBuildingTypes.RemoveAll();
                  SetStock(*screen.economy, kGold, 5000);
                  SetStock(*screen.economy, kWood, 5000);
                  EXPECT_TRUE(screen.RunListDialogCommand("btn_hud_build"));
                  EXPECT_NE(screen.currentPopup, nullptr);
              }),
              WaitFor([frames](CTheGameGame&) { return ++*frames > 20; }), Tap("btnSelect"),
              WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup == nullptr; }),
              Look([&](CTheGameGame& game) {
                  CPlacement& placement = game.gameplay->placement;
                  ASSERT_TRUE(placement.IsPlacing());
                  tappedX = placement.placementCellX;
                  tappedY = placement.placementCellY;
                  const int32_t type = placement.placementType->index;
                  placement.CancelPlacement();
                  placement.StartPlacement(type);
                  directX = placement.placementCellX;
                  directY = placement.placementCellY;
                  placement.CancelPlacement();
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_EQ(tappedX, directX);
    EXPECT_EQ(tappedY, directY);
}

// While a building is being placed, the keypad cursor carries the footprint: held right, then down (and let
// come to rest on a half-cell), the footprint moves right, then down, with the cursor.
TEST(BuildingsDialog, TheKeypadCursorCarriesTheFootprint) {
    MenuPlay play;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t rightX = 0;
    int32_t rightY = 0;
    int32_t downX = 0;
    int32_t downY = 0;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  screen.levelInfo->lockedBuildingTypes.RemoveAll();
                  SetStock(*screen.economy, kGold, 5000);
                  SetStock(*screen.economy, kWood, 5000);
                  ASSERT_TRUE(screen.cameraControl.IsCursorMode());
                  screen.placement.StartPlacement(0);
                  ASSERT_TRUE(screen.placement.IsPlacing());
              }),
              WaitFor(AfterFrames(5)), Look([&](CTheGameGame& game) {
                  startX = game.gameplay->placement.placementCellX;
                  startY = game.gameplay->placement.placementCellY;
              }),
              Hold(DesktopKey::Right, 700), WaitFor(AfterFrames(20)), Look([&](CTheGameGame& game) {
                  rightX = game.gameplay->placement.placementCellX;
                  rightY = game.gameplay->placement.placementCellY;
              }),
              Hold(DesktopKey::Down, 500), WaitFor(AfterFrames(20)), Look([&](CTheGameGame& game) {
                  downX = game.gameplay->placement.placementCellX;
                  downY = game.gameplay->placement.placementCellY;
                  game.gameplay->placement.CancelPlacement();
              })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_GT(rightX, startX);
    EXPECT_EQ(rightY, startY);
    EXPECT_EQ(downX, rightX);
    EXPECT_GT(downY, rightY);
}

// The pop-ups take a player's taps and keys, not only their commands: the tutor's first line of the first
// tutorial closes on a tap of OK and the story goes on, a line shown later closes on the right soft key (its
// OK), and the town information closes on a tap of Close. (Their frames stand behind the buttons and must
// not keep the input for themselves.)
TEST(TaskTextDialog, APlayerClosesTheTutorsLinesAndTheTownInformationByTapsAndKeys) {
    MenuPlay play;
    play.taskScripts = CampaignTaskScript;
    bool tutorOpened = false;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
              WaitFor([](CTheGameGame& game) { return game.gameplay->taskTextDialog != nullptr; }),
              WaitFor(AfterFrames(30)), Look([&](CTheGameGame&) { tutorOpened = true; }), Tap("btnOk"),
              WaitFor([](CTheGameGame& game) {
                  return game.gameplay->taskTextDialog == nullptr && !game.gameplay->IsTaskTextShown();
              }),
              Look([](CTheGameGame& game) {
                  game.gameplay->ShowDialogueText("teacher", nullptr, "A line the soft key answers.");
              }),
              WaitFor(AfterFrames(30)), Key(DesktopKey::F2),
              WaitFor([](CTheGameGame& game) { return game.gameplay->taskTextDialog == nullptr; }),
              Look([](CTheGameGame& game) {
                  CGameplayScreen& screen = *game.gameplay;
                  screen.OnCommand(&screen, kCommandActivated, "btn_hud_info", 0, 0);
              }),
              WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup != nullptr; }),
              WaitFor(AfterFrames(30)), Tap("btnClose"),
              WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup == nullptr; })},
             [](CTheGameGame&, CPlayerHost&) {});
    EXPECT_TRUE(tutorOpened);
}
