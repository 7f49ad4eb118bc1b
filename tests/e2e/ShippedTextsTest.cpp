#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameKey.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TextBlock.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDialog.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTiledBG.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/PointerTarget.h"
#include "game/map/GameMap.h"
#include "game/map/MapBuilding.h"
#include "game/play/BuildingsDialog.h"
#include "game/play/GameplayScreen.h"
#include "game/play/HousedDialog.h"
#include "game/play/Hud.h"
#include "game/play/HudCounters.h"
#include "game/play/HudSelectionPanel.h"
#include "game/play/MiniDialogList.h"
#include "game/play/TaskTextDialog.h"
#include "game/play/TasksDialog.h"
#include "game/play/TextBox.h"
#include "game/play/TutorialPointer.h"
#include "game/scenario/LevelTable.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/TaskStepsView.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/TaskTextOverLevel.h"

// Every text the game ships, laid out in its own box on every screen: the tasks' lines and offers and the
// levels' introductions in the task text dialog, the tasks' text boxes over the view, the build list's rows
// and the building panel's command captions. A line cut off or running over its box fails.

namespace {

struct ScreenSize {
    int32_t width;
    int32_t height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// A line of the task text dialog: who says it, the picture beside it, the words.
struct Spoken {
    std::string speaker;
    std::string portrait;
    std::string text;
};

struct ShippedTexts {
    std::vector<Spoken> lines;
    std::vector<std::vector<std::string>> boxes;
};

std::string Or(const char* text) {
    return text != nullptr ? text : "";
}

ShippedTexts Collect() {
    ShippedTexts shipped;
    for (int32_t id = 0; id < kTaskIdCount; ++id) {
        const TaskScript script = CampaignTaskScript(id);
        if (script == nullptr) continue;
        CTask task(nullptr);
        EXPECT_TRUE(script(task)) << "task " << id;
        if (task.offer != nullptr && task.offer->question != nullptr)
            shipped.lines.push_back(
                {Or(task.offer->giverUnitName), Or(task.offer->portrait), task.offer->question});
        for (const CTaskStep* step : task.steps) {
            if (const auto* line = dynamic_cast<const CDialogueStep*>(step); line != nullptr && line->text)
                shipped.lines.push_back({Or(line->speakerName), Or(line->portrait), line->text});
            if (const auto* box = dynamic_cast<const CTextBoxStep*>(step);
                box != nullptr && box->lines.count) {
                std::vector<std::string> paragraphs;
                for (const char* text : box->lines)
                    paragraphs.push_back(Or(text));
                shipped.boxes.push_back(paragraphs);
            }
        }
    }
    for (int32_t level = 0; level < kLevelCount; ++level) {
        std::unique_ptr<LevelInfo> info(CreateLevelInfo(level));
        if (info != nullptr && info->introText != nullptr) shipped.lines.push_back({"", "", info->introText});
    }
    return shipped;
}

// The parchment of a tiled frame: inside the leather edge, 3 of every 8 pixels of its edge pieces.
Rect Parchment(CUiElement& frame) {
    const Rect box = frame.GetBounds();
    auto* dialog = dynamic_cast<CUiDialog*>(&frame);
    auto* art = dialog != nullptr ? dynamic_cast<CUiTiledBG*>(dialog->background) : nullptr;
    if (art == nullptr || art->columnWidths[0] <= 0 || art->rowHeights[0] <= 0) return box;
    const int32_t edgeX = art->columnWidths[0] * 3 / 8 + 1;
    const int32_t edgeY = art->rowHeights[0] * 3 / 8 + 1;
    return Rect{box.x + edgeX, box.y + edgeY, box.w - 2 * edgeX, box.h - 2 * edgeY};
}

void Close(CGameplayScreen& screen, CTaskTextDialog* dialog) {
    screen.RemoveChild(dialog);
    delete dialog;
}

// The lines as the dialog draws them: beside the portrait on the parchment, wide enough for words, and all
// above the buttons.
void ExpectTaskTextFits(CTheGameGame& game, CTaskTextDialog& dialog, const std::string& what) {
    CUiElement* frame = dialog.SizingElement();
    ASSERT_NE(frame, nullptr);
    const CBitmapFont* font = dialog.GetTextFont();
    ASSERT_NE(font, nullptr);
    const Rect page = frame->GetBounds();
    const Rect parchment = Parchment(*frame);
    int32_t x = page.x + dialog.marginX;
    if (dialog.portrait != nullptr) x += dialog.portrait->GetWidth() + dialog.portraitGap;
    const int32_t right = parchment.x + parchment.w;
    EXPECT_GE(page.x + dialog.marginX, parchment.x) << what;
    EXPECT_GE(right - x, page.w / 3) << what << ": the text has too narrow a column";
    for (int32_t i = 0; i < dialog.wrapped.GetLineCount(); ++i) {
        const CHeapString* line = dialog.wrapped.GetLine(i);
        if (line != nullptr && !line->IsEmpty()) {
            EXPECT_LE(x + font->GetTextWidth(line->CStr()), right) << what << ", line " << i;
        }
    }
    int32_t buttonsTop = parchment.y + parchment.h;
    for (const char* name : {"btnOk", "btnAcceptYes", "btnAcceptNo"})
        if (CUiElement* button = dialog.FindElement(name))
            buttonsTop = std::min(buttonsTop, button->GetBounds().y);
    const int32_t bottom = page.y + dialog.textTop +
                           dialog.wrapped.GetLineCount() * (font->GetLineHeight() + dialog.lineAdjustment);
    EXPECT_LE(bottom, buttonsTop) << what << ": " << dialog.wrapped.GetLineCount() << " lines";
    (void)game;
}

// Whoever speaks a line stands in as someone of the first tutorial who shows a portrait as big as theirs.
const char* StandIn(const Spoken& line) {
    if (line.speaker == CTaskTextDialog::kTeacher) return CTaskTextDialog::kTeacher;
    return line.speaker.empty() ? nullptr : "sheriff";
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Joined(const CTextBlock& block) {
    std::string text;
    for (int32_t i = 0; i < block.GetLineCount(); ++i)
        if (const CHeapString* line = block.GetLine(i); line != nullptr && !line->IsEmpty())
            text += std::string(line->CStr()) + " ";
    return text;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
           std::to_string(r.h) + ")";
}

CMiniDialogList* ListOf(CUiNode& dialog) {
    for (int32_t i = 0; i < dialog.children.count; ++i)
        if (auto* list = dynamic_cast<CMiniDialogList*>(dialog.children[i])) return list;
    return nullptr;
}

// The rectangle of the list's selected row where the list draws it.
Rect SelectedRowRect(CMiniDialogList& list) {
    return Rect{list.x + list.margin, list.y + list.margin + list.selectionPosition - list.scrollOffset,
                list.itemWidth, list.itemHeight};
}

class ShippedTextsOnScreen : public testing::TestWithParam<ScreenSize> {};

std::vector<Move> IntoTheFirstLevel(std::function<void(CTheGameGame&)> look) {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look(std::move(look))};
}

}  // namespace

// Each line of the tasks, each offer and each introduction, with the portrait it is shown with, fits the task
// text dialog.
TEST_P(ShippedTextsOnScreen, EveryTaskTextFitsItsDialog) {
    const ScreenSize size = GetParam();
    const ShippedTexts shipped = Collect();
    ASSERT_GT(shipped.lines.size(), 100u);
    MenuPlay play(size.width, size.height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 for (const Spoken& line : shipped.lines) {
                     CTaskTextDialog* dialog = OpenTaskText(
                         game, StandIn(line), line.portrait.empty() ? nullptr : line.portrait.c_str(),
                         line.text.c_str(), false);
                     ExpectTaskTextFits(game, *dialog, line.text);
                     Close(screen, dialog);
                 }
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// Every level's title heads the task text dialog whole, inside the frame's leather edges, over a line with a
// speaker (whose name the square screen lines the title up with) and without.
TEST_P(ShippedTextsOnScreen, EveryLevelTitleShowsWholeAtopTheTaskText) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    play.Run(
        IntoTheFirstLevel([&](CTheGameGame& game) {
            CGameplayScreen& screen = *game.gameplay;
            const char* own = screen.levelInfo->title;
            for (int32_t level = 0; level < kLevelCount; ++level) {
                std::unique_ptr<LevelInfo> info(CreateLevelInfo(level));
                ASSERT_NE(info, nullptr);
                ASSERT_NE(info->title, nullptr);
                screen.levelInfo->title = info->title;
                for (const char* speaker : {static_cast<const char*>(nullptr), "sheriff"}) {
                    SCOPED_TRACE(std::string(info->title) + (speaker != nullptr ? ", spoken" : ""));
                    CTaskTextDialog* dialog = OpenTaskText(game, speaker, nullptr, "Howdy, partner.", false);
                    auto* header = dynamic_cast<CUiText*>(dialog->FindElement("txtDumbHeader"));
                    CUiElement* frame = dialog->SizingElement();
                    ASSERT_NE(header, nullptr);
                    ASSERT_NE(frame, nullptr);
                    EXPECT_STREQ(header->caption.CStr(), info->title);
                    const Rect inside = Parchment(*frame);
                    const Rect shown = header->GetBounds();
                    const int32_t width = header->style.font->GetTextWidth(info->title);
                    EXPECT_GE(shown.x, inside.x) << Show(shown) << " in " << Show(inside);
                    EXPECT_LE(shown.x + width, inside.x + inside.w) << Show(shown) << " in " << Show(inside);
                    Close(screen, dialog);
                }
            }
            screen.levelInfo->title = own;
        }),
        [](CTheGameGame&, CPlayerHost&) {});
}

// Each text box of the tasks holds its lines and leaves the view in sight: no more than four lines, which
// never reach half way down the view.
TEST_P(ShippedTextsOnScreen, EveryTextBoxFitsAndLeavesTheViewInSight) {
    const ScreenSize size = GetParam();
    const ShippedTexts shipped = Collect();
    ASSERT_GT(shipped.boxes.size(), 20u);
    MenuPlay play(size.width, size.height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 CTextBox& box = *screen.textBox;
                 const CBitmapFont* font = game.GetDefaultFont();
                 const Rect view = screen.GetViewRect();
                 for (const std::vector<std::string>& paragraphs : shipped.boxes) {
                     std::string what;
                     box.Clear(true);
                     for (const std::string& text : paragraphs) {
                         ASSERT_TRUE(box.AddLine(text.c_str()));
                         what += "[" + text + "] ";
                     }
                     ASSERT_TRUE(box.Layout());
                     int32_t x = 0, y = 0, w = 0, h = 0;
                     box.GetBoxRect(x, y, w, h);
                     y -= screen.HiddenTopBarHeight();
                     EXPECT_LE(box.lineCount, 4) << what;
                     EXPECT_LE(y + h, view.y + view.h / 2) << what << box.lineCount << " lines";
                     for (const CWrappedText* block : box.blocks) {
                         for (int32_t i = 0; i < block->GetLineCount(); ++i) {
                             const CHeapString* line = block->GetLine(i);
                             if (line == nullptr || line->IsEmpty()) continue;
                             EXPECT_LE(box.TextX() + font->GetTextWidth(line->CStr()), x + w)
                                 << what << "line \"" << line->CStr() << "\"";
                         }
                     }
                 }
                 box.Clear(true);
                 ASSERT_TRUE(box.Layout());
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// Every caption a command button of the building panel can show lies between the button's rounded ends.
TEST_P(ShippedTextsOnScreen, EveryCommandCaptionFitsItsButton) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 CMapBuilding* building = screen.FindBuildingByType("bank");
                 ASSERT_NE(building, nullptr);
                 screen.selector.SelectOnly(building);
                 screen.hud->panel.ShowBuildingPanel();
                 auto* button = dynamic_cast<CUiButton*>(screen.FindElement("btn_1"));
                 ASSERT_NE(button, nullptr);
                 ASSERT_GT(button->CaptionRoom(), 0);
                 std::vector<std::string> captions = {"Housed: 8/8", "Employed: 6/6"};
                 for (int32_t i = 0; CHudSelectionPanel::CommandCaption(i) != nullptr; ++i)
                     captions.push_back(CHudSelectionPanel::CommandCaption(i));
                 for (const std::string& caption : captions) {
                     button->caption = caption.c_str();
                     EXPECT_LE(button->DrawnCaptionWidth(), button->CaptionRoom()) << caption;
                 }
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// A line about a top-bar counter, said while the tutorial pointer circles it, leaves the counter and its
// ring in sight on the screens tall enough for both.
TEST_P(ShippedTextsOnScreen, ALineAboutACounterLeavesItInSight) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    play.Run(
        IntoTheFirstLevel([&](CTheGameGame& game) {
            CGameplayScreen& screen = *game.gameplay;
            CTutorialPointer& pointer = *screen.tutorialPointer;
            for (int32_t kind = kPointerTargetGold; kind <= kPointerTargetPopulation; ++kind) {
                pointer.PointAt(kind);
                ASSERT_NE(pointer.visible, 0) << kind;
                CTaskTextDialog* dialog =
                    OpenTaskText(game, "teacher", nullptr, "This counter shows what your town has.", false);
                const Rect frame = dialog->SizingElement()->GetBounds();
                const int32_t ringBottom = ((pointer.target.y + pointer.target.h) >> 8) +
                                           (pointer.star != nullptr ? pointer.star->GetHeight() / 2 : 0);
                if (ringBottom + frame.h <= size.height) {
                    EXPECT_GE(frame.y, ringBottom) << "counter " << kind;
                } else {
                    EXPECT_EQ(frame.y + frame.h, size.height) << "as low as the screen lets it, " << kind;
                }
                ExpectTaskTextFits(game, *dialog, "counter line");
                Close(screen, dialog);
            }
            pointer.Hide();
            CTaskTextDialog* dialog = OpenTaskText(game, "teacher", nullptr, "Howdy.", false);
            EXPECT_LT(dialog->SizingElement()->GetBounds().y, ((pointer.target.y + pointer.target.h) >> 8))
                << "with the pointer away the dialog stands where the layout puts it";
            Close(screen, dialog);
        }),
        [](CTheGameGame&, CPlayerHost&) {});
}

// Every row the build list can show, the wagon camp's among them: walked to with the down key, it lies whole
// in the list's window, which lies on the frame's parchment above the buttons; its name, its cost, its
// portrait and every line of its description and requirement lie inside the row, and the lines hold all their
// words.
TEST_P(ShippedTextsOnScreen, EveryBuildListRowFitsItsRow) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    std::vector<Move> moves = IntoTheFirstLevel([&](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        const CBitmapFont* font = game.GetDefaultFont();
        ASSERT_NE(font, nullptr);
        screen.levelInfo->lockedBuildingTypes.RemoveAll();
        screen.disabledCommands &= ~BuildingCommandBit(kBuildingCommandMakeWagonCamp);
        CBuildingsDialog* dialog = nullptr;
        ASSERT_TRUE(screen.OpenBuildingsDialog(true, dialog));
        ASSERT_EQ(dialog->GetRowCount(), CBuildingsDialog::kListedTypes + 1);
        CMiniDialogList* list = ListOf(*dialog);
        ASSERT_NE(list, nullptr);
        CUiElement* frame = dialog->FindElement("dlg_MiniDlgBuildings");
        ASSERT_NE(frame, nullptr);
        Rect room = Parchment(*frame);
        for (const char* name : {"btnSelect", "btnClose"})
            if (CUiElement* button = dialog->FindElement(name))
                room.h = std::min(room.h, button->GetBounds().y - room.y);
        const Rect window = list->GetRect();
        EXPECT_TRUE(Inside(window, room)) << "list " << Show(window) << ", room " << Show(room);
        const int32_t lineHeight = font->GetLineHeight();
        for (int32_t i = 0; i < dialog->GetRowCount(); ++i) {
            if (i > 0) {
                dialog->OnKey(kGameKeyDown, true);
                dialog->OnKey(kGameKeyDown, false);
            }
            ASSERT_EQ(list->selectedIndex, i);
            const char* key = BuildingTypeKey(dialog->GetRow(i).type->index);
            SCOPED_TRACE(key != nullptr ? key : "the wagon camp");
            const Rect row = SelectedRowRect(*list);
            EXPECT_TRUE(Inside(row, window)) << "row " << Show(row) << ", window " << Show(window);
            CBuildingsDialog::RowLayout layout;
            ASSERT_TRUE(dialog->LayOutRow(i, row, layout));
            EXPECT_TRUE(Inside(layout.portrait, row)) << "portrait " << Show(layout.portrait);
            const char* name = dialog->GetRow(i).type->displayName.CStr();
            const Rect nameBox{layout.nameX, row.y, font->GetTextWidth(name), lineHeight};
            const Rect costBox{layout.costX, row.y, font->GetTextWidth(layout.cost), lineHeight};
            EXPECT_TRUE(Inside(nameBox, row)) << name;
            EXPECT_TRUE(Inside(costBox, row)) << layout.cost;
            int32_t penY = layout.textY;
            for (const CTextBlock* block : {dialog->GetDescription(i), dialog->GetRequirement(i)}) {
                for (int32_t line = 0; line < block->GetLineCount(); ++line, penY += layout.linePitch) {
                    const CHeapString* text = block->GetLine(line);
                    const char* words = text != nullptr && !text->IsEmpty() ? text->CStr() : "";
                    const Rect box{layout.textX, penY, font->GetTextWidth(words), lineHeight};
                    EXPECT_TRUE(Inside(box, row))
                        << "\"" << words << "\" at " << Show(box) << " in row " << Show(row);
                }
            }
            EXPECT_EQ(Words(Joined(*dialog->GetDescription(i))), Words(CBuildingsDialog::Description(key)));
            EXPECT_EQ(Words(Joined(*dialog->GetRequirement(i))), Words(CBuildingsDialog::Requirement(key)));
        }
        // Back up the list with its own gliding move, which scrolls the view only when the selection
        // leaves it.
        while (list->selectedIndex > 0) {
            const int32_t from = list->selectedIndex;
            list->ScrollUp();
            for (int32_t tick = 0; list->mode != 0 && tick < 1000; ++tick)
                list->Update();
            ASSERT_EQ(list->selectedIndex, from - 1);
            const Rect row = SelectedRowRect(*list);
            EXPECT_TRUE(Inside(row, window)) << "row " << list->selectedIndex << " " << Show(row);
        }
        // The farm's row, for the picture.
        for (int32_t i = 0; i < 3; ++i) {
            dialog->OnKey(kGameKeyDown, true);
            dialog->OnKey(kGameKeyDown, false);
        }
    });
    int32_t frames = 0;
    moves.push_back(WaitFor([&frames](CTheGameGame&) { return ++frames > 3; }));
    moves.push_back(Drive([size](CTheGameGame&, CPlayerHost& host) {
        const std::string path =
            "build_list_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        EXPECT_TRUE(!host.Frames().empty() && host.WriteFramePng(host.Frames().back(), path.c_str())) << path;
        return true;
    }));
    play.Run(std::move(moves), [](CTheGameGame&, CPlayerHost&) {});
}

// The residents' list of a house lies on its frame's parchment above the buttons, on the landscape screen
// too, where the frame stands centred.
TEST_P(ShippedTextsOnScreen, TheResidentsListLiesInItsFrame) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 auto* house = dynamic_cast<CBuilding*>(screen.FindBuildingByType("house"));
                 ASSERT_NE(house, nullptr);
                 for (const char* name : {"cryer", "mayor"}) {
                     auto* person = dynamic_cast<CCharacter*>(screen.FindCharacterByName(name, true));
                     ASSERT_NE(person, nullptr) << name;
                     ASSERT_TRUE(person->TakeHome(house)) << name;
                 }
                 CHousedDialog* dialog = nullptr;
                 ASSERT_TRUE(screen.OpenHousedDialog(dialog));
                 ASSERT_TRUE(dialog->Fill(house));
                 CUiElement* frame = dialog->FindElement("dlg_MiniDlgHoused");
                 ASSERT_NE(frame, nullptr);
                 Rect room = Parchment(*frame);
                 for (const char* name : {"btnSelect", "btnClose"})
                     if (CUiElement* button = dialog->FindElement(name))
                         room.h = std::min(room.h, button->GetBounds().y - room.y);
                 const Rect rows = dialog->GetList()->GetRect();
                 EXPECT_TRUE(Inside(rows, room)) << "list " << Show(rows) << ", room " << Show(room);
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// The titles under which the tasks keep their journal entries: each journal step's own, else its task's.
std::vector<std::string> JournalTitles() {
    std::vector<std::string> titles;
    for (int32_t id = 0; id < kTaskIdCount; ++id) {
        const TaskScript script = CampaignTaskScript(id);
        if (script == nullptr) continue;
        CTask task(nullptr);
        EXPECT_TRUE(script(task)) << "task " << id;
        for (const CTaskStep* step : task.steps) {
            const auto* add = dynamic_cast<const CJournalAddStep*>(step);
            if (add == nullptr || add->text == nullptr) continue;
            const std::string title = add->title != nullptr ? add->title : Or(task.title);
            if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
        }
    }
    return titles;
}

// The journal with every title the tasks keep entries under, more than its list shows at once, the one
// selected with more lines than its text shows: the list's rows, the selected task's text and each one's
// buttons and slider lie on the frame's parchment above Close, and the list ends above the text, so that
// neither is drawn over the other; every title shows whole in its row.
TEST_P(ShippedTextsOnScreen, TheJournalKeepsItsTaskListAboveTheSelectedTasksText) {
    const std::vector<std::string> titles = JournalTitles();
    ASSERT_GT(titles.size(), 20u);
    MenuPlay play(GetParam().width, GetParam().height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 ASSERT_NE(screen.journal, nullptr);
                 for (const std::string& title : titles)
                     ASSERT_TRUE(screen.journal->AddText(
                         title.c_str(),
                         "Find the three old posse members along the trail and win each of them back, then "
                         "ride together to the bank before the gang hears of it and bring every man home.",
                         1));
                 CTasksDialog* dialog = nullptr;
                 ASSERT_TRUE(screen.OpenTasksDialog(dialog));
                 CMiniDialogList* list = dialog->GetList();
                 CTaskStepsView* steps = dialog->GetStepsView();
                 ASSERT_NE(list, nullptr);
                 ASSERT_NE(steps, nullptr);
                 CUiElement* frame = dialog->FindElement("dlg_MiniDlgTasks");
                 ASSERT_NE(frame, nullptr);
                 Rect room = Parchment(*frame);
                 if (CUiElement* close = dialog->FindElement("btnClose"))
                     room.h = std::min(room.h, close->GetBounds().y - room.y);
                 const Rect rows = list->GetRect();
                 const Rect text = steps->GetRect();
                 EXPECT_LT(list->visibleCount, list->itemCount) << "the list scrolls";
                 EXPECT_GT(steps->MaxScrollLine(), 0) << "the text scrolls";
                 EXPECT_TRUE(Inside(rows, room)) << "list " << Show(rows) << ", room " << Show(room);
                 EXPECT_TRUE(Inside(text, room)) << "text " << Show(text) << ", room " << Show(room);
                 EXPECT_LE(rows.y + rows.h, text.y) << "list " << Show(rows) << " over text " << Show(text);
                 for (const char* name :
                      {"btnMiniDlgUp", "tuner_vt_tasks", "btnMiniDlgDown", "btnMiniDlgUpTaskSteps",
                       "tuner_vt_taskSteps", "btnMiniDlgDownTaskSteps"}) {
                     CUiElement* control = dialog->FindElement(name);
                     ASSERT_NE(control, nullptr) << name;
                     EXPECT_TRUE(Inside(control->GetBounds(), room))
                         << name << " " << Show(control->GetBounds());
                 }
                 EXPECT_GE(steps->visibleLines, 2) << "the text shows more than a line at a time";
                 for (int32_t i = 0; i < list->itemCount; ++i) {
                     const char* title = screen.journal->entries[i]->title.CStr();
                     const CTasksDialog::TitlePlace place = dialog->PlaceTitle(i);
                     ASSERT_NE(place.font, nullptr) << title;
                     EXPECT_LE(place.width, list->itemWidth) << title;
                     EXPECT_LE(place.tighter, 1) << title << ": the letters stand too close to read";
                 }
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

namespace {

// The most people a town can house: the largest cap a level starts with and the share of every type of
// building, which each type gives once.
int32_t LargestPeopleCap(CTheGameGame& game) {
    int32_t start = 0;
    for (int32_t level = 0; level < kLevelCount; ++level) {
        std::unique_ptr<LevelInfo> info(CreateLevelInfo(level));
        if (info != nullptr) start = std::max<int32_t>(start, info->peopleCap);
    }
    int32_t buildings = 0;
    for (int32_t i = 0; i < game.buildingTypes.count; ++i)
        buildings += std::max<int32_t>(game.buildingTypes[i]->peopleCapContribution, 0);
    return start + buildings;
}

// Whether the top bar's picture is parchment across the middle of columns [left, right): the counters' icons
// cross that row.
bool ParchmentBetween(const CSurface& bar, int32_t left, int32_t right) {
    const uint16_t* pixels = bar.GetPixels16();
    const int32_t row = bar.GetHeight() / 2;
    for (int32_t x = std::max(left, 0); x < std::min(right, bar.GetWidth()); ++x) {
        const uint16_t p = pixels[static_cast<size_t>(row) * static_cast<size_t>(bar.GetWidth()) + x];
        const int32_t sum = ((p >> 11) << 3) + (((p >> 5) & 63) << 2) + ((p & 31) << 3);
        if (sum < 560) return false;
    }
    return true;
}

}  // namespace

// The top bar and the bottom bar run the whole width of the screen: no part of the map, or of a dialog
// closed over it, shows beside either.
TEST_P(ShippedTextsOnScreen, TheBarsRunTheWholeWidthOfTheScreen) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 const CHud& hud = *game.gameplay->hud;
                 ASSERT_NE(hud.topBarPicture, nullptr);
                 ASSERT_NE(hud.hudBarPicture, nullptr);
                 EXPECT_GE(hud.topBarPicture->GetWidth(), GetParam().width) << "the top bar";
                 EXPECT_GE(hud.hudBarPicture->GetWidth(), GetParam().width) << "the bottom bar";
                 EXPECT_EQ(hud.hudBarPicture->GetHeight(), game.gameplay->hudBarHeight);
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// The top bar's five counters at the largest values a town reaches (people up to the largest cap, food and
// water with three-digit caps, gold and wood at the economy's ceiling) and at the first level's opening:
// each text lies between its own icon and its limit, clear of the next counter and of every icon, inside
// the bar; the opening's modest values keep the main font.
TEST_P(ShippedTextsOnScreen, EveryCounterKeepsToItsSlot) {
    MenuPlay play(GetParam().width, GetParam().height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 CHudCounters& counters = screen.hud->counters;
                 const CSurface& bar = *screen.hud->topBarPicture;
                 const int32_t people = LargestPeopleCap(game);
                 ASSERT_LT(people, 100) << "the population counter holds two digits";
                 struct Values {
                     const char* what;
                     int32_t people, food, water, gold, wood;
                 };
                 const Values cases[] = {
                     {"the opening", -1, -1, -1, -1, -1},
                     {"the largest", 99, 999, 999, CEconomy::kMaxAmount, CEconomy::kMaxAmount},
                 };
                 for (const Values& v : cases) {
                     SCOPED_TRACE(v.what);
                     counters.Invalidate();
                     counters.Update();
                     if (v.people >= 0) {
                         counters.Show(CHudCounters::kPopulation, v.people, v.people, true);
                         counters.Show(CHudCounters::kFood, v.food, v.food, true);
                         counters.Show(CHudCounters::kWater, v.water, v.water, true);
                         counters.Show(CHudCounters::kGold, v.gold, 0, false);
                         counters.Show(CHudCounters::kWood, v.wood, 0, false);
                     }
                     int32_t before = 0;
                     for (int32_t i = 0; i < CHudCounters::kCounterCount; ++i) {
                         const char* text = counters.texts[i].CStr();
                         const CBitmapFont* font = counters.FontOf(i);
                         ASSERT_NE(font, nullptr);
                         if (v.people < 0) {
                             EXPECT_EQ(font, game.GetDefaultFont()) << text;
                         }
                         const int32_t left = counters.textX[i];
                         const int32_t right = left + font->GetTextWidth(text);
                         EXPECT_GE(left, game.GetHudMetric(kHudCounterX + i)) << text << " over its icon";
                         EXPECT_LE(right, game.GetHudMetric(kHudCounterRight + i))
                             << text << " past its limit";
                         EXPECT_GE(left, before) << text << " over the counter before it";
                         EXPECT_LE(right, bar.GetWidth()) << text;
                         EXPECT_TRUE(ParchmentBetween(bar, left, right)) << text << " over an icon";
                         EXPECT_GE(game.GetHudMetric(kHudCounterX + i) - before, 8)
                             << "room for the icon of " << text;
                         before = right;
                     }
                 }
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedTextsOnScreen,
                         testing::Values(ScreenSize{240, 320}, ScreenSize{240, 240}, ScreenSize{320, 240},
                                         ScreenSize{480, 640}, ScreenSize{640, 480}),
                         [](const testing::TestParamInfo<ScreenSize>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });
