/*
 * Each test here builds a list of moves and hands it to MenuPlay::Run together with a closing
 * check on the game. The waits hold the list back until the game has reached a state, the looks
 * read or change the game directly, and the taps and keys stand for the player's own input. The
 * helpers supply the shared pieces: the way into a level, lookups by script name, and questions
 * about the open panel. The order of moves matters throughout, since a tap or look relies on the
 * wait before it having seen its dialog or screen open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiText.h"
#include "game/app/TheGameGame.h"
#include "game/common/MessageFeed.h"
#include "game/common/MessageFeedLine.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayCamera.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskJournal.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "tests/e2e/MenuPlayer.h"

// What the player's own commands do when given through the keys and the stylus of the host: the character
// panel's special command, the one-button dialogs, the back key on the save pages, the pause menu's tasks;
// and the names that the people and buildings of a level carry into the panels and the feed.

namespace {

// Levels are counted from zero, so the third tutorial has index 2.
constexpr int32_t kFirstTutorial = 0;
constexpr int32_t kThirdTutorial = 2;
constexpr int32_t kHomelessAlert = 5;

// Takes the first list by value, so it can be lengthened and returned while the caller's own list
// stays as it was. An empty second list gives the first back unchanged.
std::vector<Move> Then(std::vector<Move> moves, const std::vector<Move>& more) {
    moves.insert(moves.end(), more.begin(), more.end());
    return moves;
}

// The first tutorial is entered by the menu's own buttons; any other level is started by a direct
// call to StartLevel. Both ways end with PastTheIntro, so the moves appended after this list begin
// with the introduction behind them.
std::vector<Move> IntoLevel(int32_t level) {
    if (level == kFirstTutorial) return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro()};
    // StartLevel is called only once the start menu exists, which serves as the sign that the game
    // has come up.
    return {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
            Look([level](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(level)); }),
            WaitFor([level](CTheGameGame& game) {
                // LevelOpen is asked first, so gameplay is read only when it holds. The index is
                // compared too, so that an open level with another index does not end the wait.
                return LevelOpen(game) && game.gameplay->levelIndex == level;
            }),
            PastTheIntro()};
}

// Searches by script name, not by the display name shown to the player, and takes the first match.
// The result is null when nobody has the name, and also when the match is not a CCharacter, since
// the search does not go on past it. Characters without a script name are skipped first, because a
// std::string must not be built from a null pointer.
CCharacter* CharacterNamed(CGameMap& map, const char* script) {
    for (CMapCharacter* character : map.characters)
        if (character->GetScriptName() != nullptr && std::string(character->GetScriptName()) == script)
            return dynamic_cast<CCharacter*>(character);
    return nullptr;
}

// Works as CharacterNamed does, for buildings, with the same two reasons for a null result.
CBuilding* BuildingNamed(CGameMap& map, const char* script) {
    for (CMapBuilding* building : map.buildings)
        if (building->GetScriptName() != nullptr && std::string(building->GetScriptName()) == script)
            return dynamic_cast<CBuilding*>(building);
    return nullptr;
}

// Sets the selection directly, without a tap on the map. The panel is refreshed last, after the
// selection has its final content; a null object just leaves nothing selected.
void SelectOnly(CGameplayScreen& screen, CWorldObject* object) {
    screen.selection.RemoveAll();
    if (object != nullptr) screen.selection.Add(object);
    screen.RefreshSelectionPanel();
}

// A panel that is still fading in counts as not open, so a wait on this ends only when the fade is
// over. The null checks come in order from the screen to the panel to its name, which makes this
// usable before a level exists: it then answers false.
bool PanelOpen(CTheGameGame& game, const char* name) {
    CGameplayScreen* screen = game.gameplay;
    return screen != nullptr && screen->openPanel != nullptr && screen->openPanel->GetName() != nullptr &&
           std::string(screen->openPanel->GetName()) == name && !screen->openPanel->IsFadingIn();
}

// The move keeps the pointer, not a copy of the text, so the name must outlive the run. The string
// literals passed here do.
Move WaitForPanel(const char* name) {
    return WaitFor([name](CTheGameGame& game) { return PanelOpen(game, name); });
}

// Stricter than the opposite of PanelOpen: popups must be gone as well, and without a gameplay
// screen the answer is false, so leaving the level does not pass for a closed panel.
bool NoPanelOpen(CTheGameGame& game) {
    return game.gameplay != nullptr && game.gameplay->openPanel == nullptr && !game.gameplay->IsPopupOpen();
}

// Gives an empty string for a null element, for an element that is neither button nor text, and
// for a caption without characters. A FindElement that finds nothing can therefore be passed
// straight in, and shows up as a failed comparison with the expected words.
std::string Caption(CUiElement* element) {
    const CHeapString* caption = nullptr;
    if (auto* button = dynamic_cast<CUiButton*>(element)) caption = &button->caption;
    if (auto* text = dynamic_cast<CUiText*>(element)) caption = &text->caption;
    return caption != nullptr && caption->CStr() != nullptr ? caption->CStr() : "";
}

// Counts its own calls: with 30 it answers false 29 times and true from the 30th on. The count
// sits behind a shared pointer because a std::function may be copied, and all copies must add to
// the same count. It never goes back to zero, so each wait needs a fresh AfterFrames.
std::function<bool(CTheGameGame&)> AfterFrames(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return [seen, frames](CTheGameGame&) { return ++*seen >= frames; };
}

// A screen without a feed gives no lines, and a line without text gives an empty string, so the
// result has one entry for each line counted.
std::vector<std::string> FeedLines(CGameplayScreen& screen) {
    std::vector<std::string> lines;
    if (screen.feed == nullptr) return lines;
    for (int32_t i = 0; i < screen.feed->GetLineCount(); ++i)
        lines.push_back(screen.feed->lines[i]->text.CStr() != nullptr ? screen.feed->lines[i]->text.CStr()
                                                                      : "");
    return lines;
}

}  // namespace

// The character panel's own command, by taps as the tutorials ask for it: on the covered wagon it reads
// "Make Camp" under the wagon's name and starts the camp's placement; on a worker it reads "Quit Job" and
// the worker leaves his job.
TEST(CharacterPanel, TheSpecialCommandMakesCampFromTheWagonAndQuitsAWorkersJob) {
    {
        SCOPED_TRACE("the third tutorial's wagon");
        MenuPlay play;
        play.Run(
            Then(IntoLevel(kThirdTutorial),
                 {Look([](CTheGameGame& game) {
                      // The wagon is looked up inside the step, because the map exists only once
                      // the moves before it have opened the level. An ASSERT that fails here
                      // returns from this lambda only, not from the test.
                      CCharacter* wagon = CharacterNamed(*game.gameplay->map, "wagon");
                      ASSERT_NE(wagon, nullptr);
                      SelectOnly(*game.gameplay, wagon);
                  }),
                  Tap("btn_bottom_action"), WaitForPanel("dlg_Sel_Character"), Look([](CTheGameGame& game) {
                      CUiElement* panel = game.gameplay->openPanel;
                      EXPECT_EQ(Caption(panel->FindElement("txt_Character")), "Tanner Wagon");
                      EXPECT_EQ(Caption(panel->FindElement("btn_ACh_Special")), "Make Camp");
                  }),
                  Tap("btn_ACh_Special"),
                  WaitFor([](CTheGameGame& game) { return game.gameplay->placement.IsPlacing(); })}),
            [](CTheGameGame& game, CPlayerHost&) {
                // Placement is checked again after the run, together with the panel: the command
                // must both start the placement and close the panel it was given from.
                ASSERT_NE(game.gameplay, nullptr);
                EXPECT_TRUE(game.gameplay->placement.IsPlacing()) << "the camp follows the cursor";
                EXPECT_EQ(game.gameplay->openPanel, nullptr);
            });
    }
    {
        SCOPED_TRACE("the first tutorial's sheriff at his office");
        MenuPlay play;
        play.Run(
            Then(IntoLevel(kFirstTutorial),
                 {Look([](CTheGameGame& game) {
                      CGameMap& map = *game.gameplay->map;
                      CCharacter* sheriff = CharacterNamed(map, "sheriff");
                      CBuilding* office = BuildingNamed(map, "sheriffsoffice");
                      ASSERT_NE(sheriff, nullptr);
                      ASSERT_NE(office, nullptr);
                      // The command read here is "Quit Job", so the sheriff must have a job before
                      // he is selected. One he already holds is kept; only a jobless sheriff is
                      // put to work at the office.
                      if (sheriff->job == nullptr) {
                          ASSERT_TRUE(sheriff->TakeJob(office));
                      }
                      SelectOnly(*game.gameplay, sheriff);
                  }),
                  Tap("btn_bottom_action"), WaitForPanel("dlg_Sel_Character"), Look([](CTheGameGame& game) {
                      EXPECT_EQ(Caption(game.gameplay->openPanel->FindElement("btn_ACh_Special")),
                                "Quit Job");
                  }),
                  Tap("btn_ACh_Special"), WaitFor(NoPanelOpen)}),
            [](CTheGameGame& game, CPlayerHost&) {
                ASSERT_NE(game.gameplay, nullptr);
                // The sheriff is looked up afresh by name instead of carrying a pointer over from
                // the earlier step. Finding him also shows that quitting the job left him on the
                // map.
                CCharacter* sheriff = CharacterNamed(*game.gameplay->map, "sheriff");
                ASSERT_NE(sheriff, nullptr);
                EXPECT_EQ(sheriff->job, nullptr);
                EXPECT_EQ(game.gameplay->FindElement("btn_quitjob"), nullptr) << "the HUD's button went";
            });
    }
}

// Everyone and everything of a level has a name to show: the people and buildings the level file left
// unnamed, a person made without one, and a newcomer, whose arrival the feed announces by name.
TEST(LevelNames, PeopleAndBuildingsMadeWithoutANameAreNamed) {
    MenuPlay play;
    play.Run(Then(IntoLevel(kFirstTutorial), {Look([](CTheGameGame& game) {
                      CGameplayScreen& screen = *game.gameplay;
                      CGameMap& map = *screen.map;
                      for (int32_t i = 0; i < map.characters.count; ++i)
                          EXPECT_FALSE(map.characters[i]->displayName.IsEmpty()) << "character " << i;
                      for (int32_t i = 0; i < map.buildings.count; ++i)
                          EXPECT_FALSE(map.buildings[i]->displayName.IsEmpty()) << "building " << i;

                      // The position counts half cells, two to a cell, so 20, 24 lies at column
                      // 10, row 12. It is the place to search from; the spawn below uses the same
                      // variable after the search.
                      Vec2 cell{20, 24};
                      ASSERT_TRUE(map.FindFreeHalfCell(cell));
                      // Only the owner is filled in and no name is given, so whatever name the
                      // deputy carries was made for him by the spawn.
                      SpawnInfo info;
                      info.owner = 1;
                      CMapCharacter* deputy = map.SpawnCharacter(HashName("deputy"), cell.x, cell.y, info);
                      ASSERT_NE(deputy, nullptr);
                      const std::string name =
                          deputy->displayName.CStr() != nullptr ? deputy->displayName.CStr() : "";
                      // The space is what tells a full name from a single word. A missing name was
                      // turned into an empty string above, and fails here too.
                      EXPECT_NE(name.find(' '), std::string::npos) << "a first and a last name: " << name;

                      const int32_t before = map.characters.count;
                      // The counter is put one short of the interval, so that a single update
                      // brings the newcomer without waiting through the whole interval. With an
                      // interval of 100 it would stand at 99.
                      map.arrivalCounter = map.arrivalInterval - 1;
                      map.UpdateArrivals();
                      ASSERT_EQ(map.characters.count, before + 1) << "a newcomer arrived";
                      // The newcomer is taken from the end of the list, which is why the count
                      // must first be shown to have grown by exactly one.
                      const CMapCharacter* newcomer = map.characters[map.characters.count - 1];
                      ASSERT_FALSE(newcomer->displayName.IsEmpty());
                      // The feed wraps its lines; read back as one text, the message begins with the name.
                      std::string feed;
                      for (const std::string& line : FeedLines(screen))
                          feed += (feed.empty() ? "" : " ") + line;
                      EXPECT_NE(feed.find(std::string(newcomer->displayName.CStr()) + " has arrived in "),
                                std::string::npos)
                          << feed;
                      // The first arrival message in the whole feed must start where the
                      // newcomer's name ends. With a name of 10 letters found at position 0, " has
                      // arrived" must be found at 10; an earlier message without a name would put
                      // it somewhere else.
                      EXPECT_EQ(feed.find(" has arrived"),
                                feed.find(newcomer->displayName.CStr()) +
                                    static_cast<size_t>(newcomer->displayName.Length()))
                          << "no nameless arrival before it: " << feed;
                  })}),
             [](CTheGameGame&, CPlayerHost&) {});
}

// A dialog whose one answer is a single button takes Return and Space for it, wherever its focus stood:
// the level's introduction, a tutor's line and the end-of-level statistics close on either key.
TEST(OneButtonDialogs, ReturnAndSpaceAnswerTheirOnlyButton) {
    // Each key gets a fresh game, so the second key does not profit from dialogs the first one
    // closed.
    for (DesktopKey key : {DesktopKey::Enter, DesktopKey::Space}) {
        SCOPED_TRACE(key == DesktopKey::Enter ? "Return" : "Space");
        MenuPlay play;
        // The introduction and the teacher's line are both held in taskTextDialog, so one question
        // serves for both.
        const auto taskTextOpen = [](CTheGameGame& game) {
            return LevelOpen(game) && game.gameplay->taskTextDialog != nullptr;
        };
        // Set by the last wait, through a reference to this variable. It stays false if the run
        // ends before that wait has seen the statistics close, which the check after the run then
        // reports.
        bool statsClosed = false;
        // The way in is spelled out instead of using IntoLevel, because PastTheIntro would dispose
        // of the introduction that the first key press has to answer. The waits for the dialogs
        // look only at a pointer, not at a fade, so thirty further frames pass before each key.
        play.Run(
            {Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(taskTextOpen), WaitFor(AfterFrames(30)),
             Key(key), WaitFor([](CTheGameGame& game) { return game.gameplay->taskTextDialog == nullptr; }),
             Look([](CTheGameGame& game) {
                 game.gameplay->ShowDialogueText("teacher", nullptr, "A line that Return answers.");
             }),
             WaitFor(taskTextOpen), WaitFor(AfterFrames(30)), Key(key),
             WaitFor([](CTheGameGame& game) { return game.gameplay->taskTextDialog == nullptr; }),
             Look([](CTheGameGame& game) { game.gameplay->ShowLevelEndStats("Well done"); }),
             WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup != nullptr; }),
             WaitFor(AfterFrames(30)), Key(key), WaitFor([&](CTheGameGame& game) {
                 statsClosed = game.gameplay != nullptr && game.gameplay->currentPopup == nullptr;
                 return statsClosed;
             })},
            [](CTheGameGame&, CPlayerHost&) {});
        EXPECT_TRUE(statsClosed);
    }
}

// Escape steps back one page at a time over the save pages, as their Back and No do: from the overwrite
// question to the slots, from the slots to the pause menu, and only then out of it.
TEST(SavePages, EscapeStepsBackOnePage) {
    MenuPlay play;
    // Slot 3 is saved to twice on purpose. The first save closes the menu without a question and
    // fills the slot; only the second then raises the overwrite question. The three presses of
    // Escape are each followed by a wait for the page expected next, so a press that skipped a
    // page would leave its wait unmet.
    play.Run(Then(IntoLevel(kFirstTutorial),
                  {Key(DesktopKey::F2), WaitForPanel("dlg_PAUSEGAME"), Tap("btnSaveGame"),
                   WaitForPanel("dlg_SAVELOAD"), Tap("btnLoad3"), WaitFor(NoPanelOpen), Key(DesktopKey::F2),
                   WaitForPanel("dlg_PAUSEGAME"), Tap("btnSaveGame"), WaitForPanel("dlg_SAVELOAD"),
                   Tap("btnLoad3"), WaitForPanel("dlgConfirmOverwrite"), Key(DesktopKey::Escape),
                   WaitForPanel("dlg_SAVELOAD"), Key(DesktopKey::Escape), WaitForPanel("dlg_PAUSEGAME"),
                   Key(DesktopKey::Escape), WaitFor(NoPanelOpen)}),
             [](CTheGameGame& game, CPlayerHost&) {
                 ASSERT_NE(game.gameplay, nullptr);
                 EXPECT_EQ(game.gameplay->openPanel, nullptr);
             });
}

// The pause menu's "Show Tasks" opens the journal's tasks, as the help says it does; and the save page's
// slots stand in rows from the top of their columns, the first of each column level with the other's.
TEST(PauseMenu, ShowTasksOpensTheTasksAndTheSlotsStandInEvenRows) {
    struct Screen {
        int32_t width;
        int32_t height;
    };
    // The second size is the first one doubled. The checks below accept one column or two, so they
    // hold for either layout.
    for (const Screen size : {Screen{240, 320}, Screen{480, 640}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        MenuPlay play(size.width, size.height);
        play.Run(
            Then(IntoLevel(kFirstTutorial),
                 {Look([](CTheGameGame& game) {
                      // The journal is given an entry first, so that there is a task for the
                      // menu's button to show.
                      ASSERT_TRUE(game.gameplay->journal->AddText("Round Up", "Round up the bandits.", 0));
                  }),
                  Key(DesktopKey::F2), WaitForPanel("dlg_PAUSEGAME"), Look([](CTheGameGame& game) {
                      EXPECT_EQ(Caption(game.gameplay->openPanel->FindElement("btn_Pause_Tasks")),
                                "Show Tasks");
                  }),
                  Tap("btn_Pause_Tasks"),
                  WaitFor([](CTheGameGame& game) { return game.gameplay->currentPopup != nullptr; }),
                  Look([](CTheGameGame& game) {
                      // The menu is held in openPanel and the tasks in currentPopup, so both have
                      // to be looked at: one must be empty while the other is filled.
                      EXPECT_EQ(game.gameplay->openPanel, nullptr) << "the menu made way for the tasks";
                      // The popup is closed here by a direct call, so that the next F2 is pressed
                      // with the tasks out of the way.
                      game.gameplay->ClosePopups();
                  }),
                  Key(DesktopKey::F2), WaitForPanel("dlg_PAUSEGAME"), Tap("btnSaveGame"),
                  WaitForPanel("dlg_SAVELOAD"), Look([](CTheGameGame& game) {
                      CUiElement* panel = game.gameplay->openPanel;
                      const Rect box = panel->GetBounds();
                      std::vector<Rect> slots;
                      // Button names count from 1 and the list from 0: btnLoad1 becomes slots[0]
                      // and btnLoad5 becomes slots[4]. A missing or hidden button ends the step at
                      // once, so the indexing below can rely on eight entries.
                      for (int32_t slot = 1; slot <= 8; ++slot) {
                          const std::string name = "btnLoad" + std::to_string(slot);
                          CUiElement* button = panel->FindElement(name.c_str());
                          ASSERT_NE(button, nullptr) << name;
                          ASSERT_TRUE(button->IsVisible()) << name;
                          slots.push_back(button->GetBounds());
                      }
                      // The distance between the first two slots is the measure for all the
                      // others. With slots at 40 and 60 the step is 20, and the third must stand
                      // at 80. It must be above zero, or eight slots piled on one spot would count
                      // as even rows.
                      const int32_t step = slots[1].y - slots[0].y;
                      ASSERT_GT(step, 0);
                      for (size_t i = 1; i < 4; ++i)
                          EXPECT_EQ(slots[i].y - slots[i - 1].y, step) << i;
                      // Whether there are two columns is read from the fifth slot: if its x
                      // differs from the first one's, it begins a new column.
                      if (slots[4].x != slots[0].x) {
                          // Two columns: slot 5 heads the second, level with slot 1.
                          EXPECT_EQ(slots[4].y, slots[0].y);
                      } else {
                          EXPECT_EQ(slots[4].y - slots[3].y, step) << "one column runs on unbroken";
                      }
                      // Starts at the sixth slot, because the step from the fourth to the fifth
                      // depends on the layout and was dealt with above.
                      for (size_t i = 5; i < 8; ++i)
                          EXPECT_EQ(slots[i].y - slots[i - 1].y, step) << i;
                      CUiElement* title = panel->FindElement("txt_LOADGAME_Caption");
                      ASSERT_NE(title, nullptr);
                      // The gap is measured from the caption's lower edge. A caption at 20 with a
                      // height of 16 ends at 36; a first slot at 40 leaves a gap of 4, well under
                      // a step of 20.
                      const Rect caption = title->GetBounds();
                      // The first row comes straight under the caption, no empty row between.
                      EXPECT_LT(slots[0].y - (caption.y + caption.h), step) << "box top " << box.y;
                  })}),
            [](CTheGameGame&, CPlayerHost&) {});
    }
}

// The first tutorial asks for the sheriff and both deputies in front of the bank: a group of three selected
// together and sent by a tap on the arrow's spot all come to a stop inside the bank's zone, however the
// group spreads around the spot. (Settlers stand for the posse: with the homeless alert off they stay where
// they are sent, where lawmen would go on to their posts.)
TEST(FirstTutorialBank, APosseSentToTheArrowStopsInsideTheBanksZone) {
    constexpr int32_t kArrowColumn = 32;
    constexpr int32_t kArrowRow = 10;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded before the game is created, so that whatever draws on std::rand from the start
        // does so from a known sequence. The trace above names the seed of a failing round.
        std::srand(seed);
        MenuPlay play;
        // The moves hold copies of these shared pointers, so what the first step writes, the later
        // steps and the closing check read.
        auto posse = std::make_shared<std::vector<CCharacter*>>();
        auto spot = std::make_shared<Vec2>();
        auto frames = std::make_shared<int32_t>(0);
        play.Run(Then(IntoLevel(kFirstTutorial),
                      {Look([posse, spot](CTheGameGame& game) {
                           CGameplayScreen& screen = *game.gameplay;
                           CGameMap& map = *screen.map;
                           // The target is the middle of the arrow's cell in world units. With a
                           // cell size of 16 it would be 32 * 16 + 8 = 520 across and 10 * 16 + 8
                           // = 168 down.
                           const int32_t cell = map.cellSize;
                           *spot = {kArrowColumn * cell + cell / 2, kArrowRow * cell + cell / 2};
                           screen.DisableAlert(kHomelessAlert);
                           for (const char* type : {"settler_male", "settler_male", "settler_female"}) {
                               // Half cells again: 2 * (32 - 3) = 58 and 2 * 10 + 4 = 24, which is
                               // column 29, row 12. The settlers thus start three columns and two
                               // rows away from the arrow and have a way to walk. All three search
                               // from the same place, and each needs a free spot of his own.
                               Vec2 at{2 * (kArrowColumn - 3), 2 * kArrowRow + 4};
                               ASSERT_TRUE(map.FindFreeHalfCell(at));
                               SpawnInfo info;
                               info.owner = 1;
                               info.loadSpritesNow = true;
                               auto* man = dynamic_cast<CCharacter*>(
                                   map.SpawnCharacter(HashName(type), at.x, at.y, info));
                               ASSERT_NE(man, nullptr);
                               posse->push_back(man);
                           }
                           // SelectOnly takes a single object, so the group is put together by
                           // hand, again with the panel refreshed last.
                           screen.selection.RemoveAll();
                           for (CCharacter* man : *posse)
                               screen.selection.Add(man);
                           screen.RefreshSelectionPanel();
                           // The camera jumps to the first settler, who stands only a few cells
                           // from the arrow, so that the spot can be tapped on the screen.
                           screen.CenterOnObject(posse->front(), CGameplayCamera::kInstantSpeed);
                       }),
                       WaitFor(AfterFrames(5)), Drive([spot](CTheGameGame& game, CPlayerHost& host) {
                           CGameplayScreen& screen = *game.gameplay;
                           // The spot is turned into screen coordinates only now, after the camera
                           // has moved; worked out earlier, they would belong to the old view.
                           const int32_t x = screen.WorldToScreenX(spot->x);
                           const int32_t y = screen.WorldToScreenY(spot->y);
                           EXPECT_TRUE(PointInRect(x, y, screen.viewRect)) << "the arrow's spot is in view";
                           // Press and release at the same point make a tap, not a drag.
                           host.MouseDown(x, y);
                           host.MouseUp(x, y);
                           return true;
                       }),
                       WaitFor(AfterFrames(3)), WaitFor([posse, frames](CTheGameGame&) {
                           // The three frames before this wait give the order time to take hold.
                           // Without them the settlers could still be standing at their start, and
                           // the wait would end before anyone had set off.
                           bool walking = false;
                           for (const CCharacter* man : *posse)
                               walking = walking || man->IsMoving();
                           // Frames are counted only while somebody walks, as the right side is
                           // not evaluated otherwise. Past 900 of them the wait gives up, and the
                           // closing check then fails on whoever is still moving, so the run does
                           // not wait for ever.
                           return !walking || ++*frames > 900;
                       })}),
                 [posse](CTheGameGame& game, CPlayerHost&) {
                     ASSERT_NE(game.gameplay, nullptr);
                     const CGameMap& map = *game.gameplay->map;
                     // With an empty group the wait above would end at once and the loop below
                     // would check nobody, so the full number is demanded first.
                     ASSERT_EQ(posse->size(), 3u);
                     for (const CCharacter* man : *posse) {
                         EXPECT_FALSE(man->IsMoving());
                         // The centre decides which cell a settler stands in, so one whose edge
                         // reaches over the zone's border is judged by his middle.
                         const int32_t column = map.WorldToCell(man->CentreX());
                         const int32_t row = map.WorldToCell(man->CentreY());
                         EXPECT_TRUE(map.IsCellInZone(column, row, "bankzone"))
                             << "stopped at " << column << ", " << row;
                     }
                 });
    }
}
