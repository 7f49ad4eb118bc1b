/*
 * Plays the game from its menu into the first level and checks the dialogs that open over it
 * there: the town information, the end-of-level statistics, the task texts and the mini-map. Each
 * test hands a MenuPlay a list of moves, and the checks sit in callbacks among those moves, where
 * they open a dialog through the gameplay screen, read its fields and press its buttons by sending
 * commands. What one move leaves for a later one is kept in locals of the test captured by
 * reference, so those must live until Run returns. An ASSERT that fails inside a callback or
 * helper leaves only that function, not the whole test. The helpers in between measure lines the
 * way the dialogs place them and collect the texts to try.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiText.h"
#include "game/app/GameOptions.h"
#include "game/app/TheGameGame.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/EndLevelStatsDialog.h"
#include "game/play/FunStat.h"
#include "game/play/GameplayScreen.h"
#include "game/play/InfoDialog.h"
#include "game/play/MapDialog.h"
#include "game/play/TaskTextDialog.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/TaskTextOverLevel.h"

namespace {

// The order of the moves is the path through the menus: a new game, the play button of the map
// screen, then past the intro. The look therefore runs with the level already up, which is why the
// callbacks can use game.gameplay at once.
std::vector<Move> IntoTheFirstLevel(std::function<void(CTheGameGame&)> look) {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look(std::move(look))};
}

// The icon each kind of the player's people is counted under.
int32_t IconOf(const std::string& key) {
    // Types that share a number are counted together, so a sheriff2 adds to icon 6 just as a
    // sheriff does. The map is built once, on the first call.
    static const std::map<std::string, int32_t> icons = {
        {"settler_male", 0},  {"settler_male2", 0},  {"settler_female", 1},  {"settler_female2", 1},
        {"civilian_male", 2}, {"civilian_male2", 2}, {"civilian_female", 3}, {"civilian_female2", 3},
        {"prospector", 4},    {"covered_wagon", 5},  {"sheriff", 6},         {"sheriff2", 6},
        {"deputy", 7},        {"deputy2", 7},        {"gunslinger", 8},      {"mayor", 9},
        {"mayor2", 9}};
    const auto found = icons.find(key);
    // A type without an icon gives -1, which the caller must test for before using the result as
    // an index.
    return found != icons.end() ? found->second : -1;
}

// The town information counts the player's people by kind, the second type of a kind with the first, and
// shows what the town makes and uses of each resource, marking those it uses more of than it makes.
TEST(InfoDialog, CountsThePlayersPeopleByKindAndTheTownsFlows) {
    MenuPlay play;
    play.Run(
        IntoTheFirstLevel([](CTheGameGame& game) {
            // Works out the expected figures from the map and the economy directly, then opens the
            // dialog and compares, so the dialog's own counting is not used to check itself.
            CGameplayScreen& screen = *game.gameplay;
            CGameMap& map = *screen.map;
            // Two of a kind's second type and a stranger beside the level's own people.
            for (const char* key : {"sheriff2", "sheriff2", "settler_female2", "prospector"})
                ASSERT_NE(
                    map.SpawnCharacter(HashName(key), 30, 30, SpawnInfo{kOwnerPlayer, "", nullptr, true}),
                    nullptr);
            // This sheriff belongs to owner 2 and not to the player. If the dialog ignored owners,
            // icon 6 would show one more than expected.
            ASSERT_NE(map.SpawnCharacter(HashName("sheriff"), 32, 30, SpawnInfo{2, "", nullptr, true}),
                      nullptr);
            int32_t expected[CInfoDialog::kPopulationGroups] = {};
            for (CMapCharacter* character : map.characters) {
                // The character list can hold empty slots, so the null test has to come before the
                // owner is asked for.
                if (character == nullptr || character->GetOwner() != kOwnerPlayer) continue;
                const int32_t icon = IconOf(CharacterTypeKey(character->GetTypeIndex()));
                // People of a kind without an icon are left out here, though the population line
                // below is compared with the map's own count. The icons' counts therefore need not
                // add up to the population.
                if (icon >= 0) ++expected[icon];
            }
            // The two sheriff2 spawned above must have landed under icon 6. Without this, a wrong
            // key in the table would lower the expected count unnoticed.
            EXPECT_GE(expected[6], 2);
            CInfoDialog* dialog = nullptr;
            ASSERT_TRUE(screen.OpenInfoDialog(dialog));
            EXPECT_EQ(screen.currentPopup, dialog);
            EXPECT_EQ(std::string(dialog->populationText.CStr()),
                      "Population: " + std::to_string(map.CountPopulation(kOwnerPlayer)));
            for (int32_t icon = 0; icon < CInfoDialog::kPopulationGroups; ++icon) {
                EXPECT_EQ(dialog->groups[icon].count, expected[icon]) << "icon " << icon;
                EXPECT_EQ(std::string(dialog->groups[icon].countText.CStr()), std::to_string(expected[icon]));
            }
            // Both arrays are filled in the order the economy hands its sums out, which is not the
            // order of the dialog's rows.
            int32_t income[4] = {};
            int32_t expense[4] = {};
            screen.economy->SumIncome(kOwnerPlayer, income[0], income[1], income[2], income[3]);
            screen.economy->SumExpenses(kOwnerPlayer, expense[0], expense[1], expense[2], expense[3]);
            // Rows: wood, gold, food, water; the sums: food, water, gold, wood.
            const int32_t sumOfRow[] = {3, 2, 0, 1};
            bool anyShort = false;
            // Each row looks its sum up through sumOfRow: row 0, wood, reads sum 3, and row 2,
            // food, reads sum 0. Comparing the arrays straight across would set wood against food.
            for (int32_t row = 0; row < CInfoDialog::kResourceRows; ++row) {
                const CInfoDialog::ResourceRow& shown = dialog->rows[row];
                EXPECT_EQ(shown.income, income[sumOfRow[row]]) << "row " << row;
                EXPECT_EQ(shown.expense, expense[sumOfRow[row]]) << "row " << row;
                // The comparison is strict: a resource with 5 made and 5 used is not marked, and
                // neither is one with 0 and 0.
                EXPECT_EQ(shown.shortfall, shown.income < shown.expense) << "row " << row;
                anyShort = anyShort || shown.shortfall;
            }
            EXPECT_TRUE(anyShort) << "the tutorial's people eat and drink and the town makes nothing";
            EXPECT_EQ(
                std::string(static_cast<CUiText*>(dialog->FindElement("txtDumbHeader"))->caption.CStr()),
                screen.levelInfo->areaName);
            dialog->OnCommand(nullptr, kCommandActivated, "btnClose", 0, 0);
            EXPECT_EQ(screen.currentPopup, nullptr);
        }),
        [](CTheGameGame&, CPlayerHost&) {});
}

// One screen layout and the number of statistics that fit on it above the single joke. The dialog
// then has statLines + 1 lines, so 17 means 18 lines in all.
struct StatsScreen {
    int32_t width;
    int32_t height;
    int32_t statLines;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter in its
// messages. It has to stand in the same namespace as the type to be found.
void PrintTo(const StatsScreen& screen, std::ostream* out) {
    *out << screen.width << "x" << screen.height;
}

// The labels stand in the order of the statistics' numbers: entry i names levelStats[i]. There are
// 19 of them, matching the 19 bits the tests set in statsMask.
const char* const kStatLabels[] = {
    "Gold Spent:",        "Wood Used:",         "Food Eaten:",        "Highest Population:",
    "Buildings Built:",   "Total Drunks:",      "Drunks Reformed:",   "Lawmen Hired:",
    "Lawmen Lost:",       "Gunslingers Hired:", "Bandits Defeated:",  "Buildings Destroyed:",
    "Trees Cut Down:",    "Tornados Dodged:",   "Plagues Endured:",   "Droughts Licked:",
    "Townsfolk Run Off:", "Famines Stomached:", "Fires Extinguished:"};

// Returns copies of the texts, so a list taken from one dialog can still be read after the next
// dialog has replaced it.
std::vector<std::string> Labels(const CEndLevelStatsDialog& dialog) {
    std::vector<std::string> labels;
    for (const CHeapString* label : dialog.labels)
        labels.push_back(label->CStr());
    return labels;
}

// Fixture that holds nothing of its own and only brings in the layout, for a test that needs to
// know beforehand how many statistics fit.
class EndLevelStats : public testing::TestWithParam<StatsScreen> {};

// With every statistic chosen, the layout's limit leaves room for one joke after the first statistics;
// successive dialogs go on through the jokes where the last one stopped, from the last back to the first,
// and the options keep the place.
TEST_P(EndLevelStats, ChosenStatisticsComeFirstAndTheJokesGoOnFromDialogToDialog) {
    const StatsScreen size = GetParam();
    MenuPlay play(size.width, size.height);
    play.Run(
        IntoTheFirstLevel([&](CTheGameGame& game) {
            CGameplayScreen& screen = *game.gameplay;
            // Shifting 1 by 19 and taking 1 away sets bits 0 to 18, one for each of the 19
            // statistics.
            screen.levelInfo->statsMask = (1u << 19) - 1;
            // The values 1, 8, 15 and so on all differ, so a value shown beside the wrong label is
            // noticed.
            for (int32_t stat = 0; stat < 19; ++stat)
                screen.levelStats[stat] = 7 * stat + 1;
            // The jokes are numbered 0 to 23. Starting at the last one makes the first dialog take
            // joke 23 and forces the step back to 0 within this test.
            game.GetGameOptions()->funFactIndex = 23;
            CEndLevelStatsDialog* dialog = nullptr;
            ASSERT_TRUE(screen.OpenEndLevelStatsDialog(dialog));
            EXPECT_TRUE(screen.statsShown);
            const std::vector<std::string> labels = Labels(*dialog);
            // The size is asserted and not just expected, because the loop below indexes the
            // labels and values up to statLines.
            ASSERT_EQ(labels.size(), static_cast<size_t>(size.statLines + 1));
            for (int32_t stat = 0; stat < size.statLines; ++stat) {
                EXPECT_EQ(labels[stat], kStatLabels[stat]);
                EXPECT_EQ(std::string(dialog->values[stat]->CStr()), std::to_string(7 * stat + 1));
            }
            EXPECT_EQ(labels.back(), "Nights Slept Outside:");
            // The joke takes the line after the statistics, at index statLines. Its number is made
            // up anew within a range, so only the limits 1 and 21 can be checked.
            const int32_t nights = std::stoi(dialog->values[size.statLines]->CStr());
            EXPECT_GE(nights, 1);
            EXPECT_LE(nights, 21);

            // The next dialog replaces this one and starts the jokes again from the first.
            ASSERT_TRUE(screen.OpenEndLevelStatsDialog(dialog));
            // The first dialog used joke 23 and left the place at 0, so this one shows joke 0 and
            // leaves it at 1.
            EXPECT_EQ(Labels(*dialog).back(), "Cattle Prodded:");
            EXPECT_EQ(game.GetGameOptions()->funFactIndex, 1);

            // Without chosen statistics every line is a joke, in turn.
            screen.levelInfo->statsMask = 0;
            ASSERT_TRUE(screen.OpenEndLevelStatsDialog(dialog));
            const std::vector<std::string> jokes = Labels(*dialog);
            ASSERT_EQ(jokes.size(), static_cast<size_t>(size.statLines + 1));
            EXPECT_EQ(jokes[0], "Apples Picked:");
            EXPECT_EQ(jokes[2], "Worst Day:");
            const std::vector<std::string> days = {"Monday", "Tuesday", "Wednesday", "Thursday", "Today"};
            // The search compares each std::string with the C string by content, so any of the
            // five texts is accepted.
            EXPECT_NE(std::find(days.begin(), days.end(), dialog->values[2]->CStr()), days.end());
            // Every line used up one joke. With 17 statistics the dialog has 18 lines and the
            // place moves from 1 to 19; with 10 it has 11 lines and moves to 12.
            EXPECT_EQ(game.GetGameOptions()->funFactIndex, (1 + size.statLines + 1) % 24);

            dialog->SetHeader("You did it!");
            auto* header = static_cast<CUiText*>(dialog->FindElement("txt_Stats_Header"));
            EXPECT_TRUE(header->IsVisible());
            EXPECT_EQ(std::string(header->caption.CStr()), "You did it!");
            // A null header hides the element, which was visible a moment before, so both states
            // are seen on the same dialog.
            dialog->SetHeader(nullptr);
            EXPECT_FALSE(header->IsVisible());
            dialog->OnCommand(nullptr, kCommandActivated, "btnContinue", 0, 0);
            EXPECT_EQ(screen.currentPopup, nullptr);
        }),
        [](CTheGameGame&, CPlayerHost&) {});
}

// The parameter's name becomes part of the test's name, where GoogleTest takes only letters,
// digits and underscores. That is why the sizes are joined by an x, as in 240x320.
INSTANTIATE_TEST_SUITE_P(Layouts, EndLevelStats,
                         testing::Values(StatsScreen{240, 320, 17}, StatsScreen{240, 240, 10}),
                         [](const testing::TestParamInfo<StatsScreen>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// A layout by its size alone. The tests that use it read the number of lines from the opened
// dialog, so a new size can be added without knowing how many statistics fit.
struct ScreenSize {
    int32_t width;
    int32_t height;
};

// Does for this type what the other overload does for StatsScreen; without it a failing case would
// be printed as raw bytes.
void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// Every text a joke can show: each of its texts, or the widest number of its range.
std::vector<std::pair<std::string, std::string>> EveryJoke(const CBitmapFont& font) {
    std::vector<std::pair<std::string, std::string>> jokes;
    for (int32_t n = 0; n < FunStat::kCount; ++n) {
        FunStat fact;
        // Make fills in the label, the range and, for a joke that has them, the texts for joke n;
        // everything below reads those fields.
        EXPECT_TRUE(fact.Make(n));
        if (fact.texts != nullptr) {
            // For a joke with texts, max is the index of the last text and not their number, so
            // the loop includes it.
            for (int32_t i = 0; i <= fact.max; ++i)
                jokes.emplace_back(fact.label, fact.texts[i]);
            continue;
        }
        // Every number of the range is measured, since in a proportional font the largest need not
        // be the widest: where the 1 is narrow, 20 is wider than 21. Of equally wide numbers the
        // first is kept.
        std::string widest;
        for (int32_t value = fact.min; value <= fact.max; ++value) {
            const std::string text = std::to_string(value);
            if (font.GetTextWidth(text.c_str()) > font.GetTextWidth(widest.c_str())) widest = text;
        }
        jokes.emplace_back(fact.label, widest);
    }
    return jokes;
}

// Overwrites a line in the open dialog, so many texts can be tried without opening it again. Line
// i must already exist in both lists.
void SetLine(CEndLevelStatsDialog& dialog, int32_t i, const std::string& label, const std::string& value) {
    *dialog.labels[i] = label.c_str();
    *dialog.values[i] = value.c_str();
}

// The width of a text in the font, its letters but the spaces set tighter pixels closer.
int32_t Extent(const CBitmapFont& font, int32_t tighter, const std::string& text) {
    // Letters are measured one at a time so that the tightening can be taken off each. For "No Go"
    // with tighter at 1, the result is the sum of the five widths less 4, as the space keeps its
    // full width.
    int32_t width = 0;
    for (const char letter : text) {
        width += font.GetTextWidth(std::string(1, letter).c_str());
        if (letter != ' ') width -= tighter;
    }
    return width;
}

// Line i as the dialog paints it: its label and its value, measured in the lettering it is drawn in, lie
// whole inside the frame and off its leather edge, one after the other, in the lettering of every line.
void ExpectLineWhole(CEndLevelStatsDialog& dialog, int32_t i, const std::string& what) {
    // TextArea is where the lines may go and Inside is the frame's inner area. The first must lie
    // strictly within the second on the left and right, leaving at least one pixel of edge on both
    // sides.
    const Rect inside = dialog.TextArea();
    const Rect frame = dialog.Inside();
    EXPECT_GT(inside.x, frame.x) << what;
    EXPECT_LT(inside.x + inside.w, frame.x + frame.w) << what;
    const CEndLevelStatsDialog::LinePlace place = dialog.PlaceLine(i);
    // The font is dereferenced below, so a missing one ends the checks of this line here.
    ASSERT_NE(place.font, nullptr);
    EXPECT_EQ(place.font, dialog.BlockFont()) << what << ": one size for every line";
    EXPECT_GE(place.tighter, 0) << what;
    const int32_t labelEnd = place.labelX + Extent(*place.font, place.tighter, dialog.labels[i]->CStr());
    const int32_t valueEnd = place.valueX + Extent(*place.font, place.tighter, dialog.values[i]->CStr());
    EXPECT_GE(place.labelX, inside.x) << what;
    // Strictly less, so that at least one pixel parts the label from its value. The value may end
    // exactly on the right border of the text area, hence the looser test that follows it.
    EXPECT_LT(labelEnd, place.valueX) << what;
    EXPECT_LE(valueEnd, inside.x + inside.w) << what;
    EXPECT_LE(place.y + place.font->GetLineHeight(), inside.y + inside.h) << what;
}

// The header each scripted level wins with.
std::vector<std::string> WinHeaders() {
    std::vector<std::string> headers;
    // Tries the ids 0 to 63 and skips those without a script, so a new scripted level with an id
    // in that range is picked up by itself.
    for (int32_t id = 0; id < 64; ++id) {
        const TaskScript script = CampaignTaskScript(id);
        if (script == nullptr) continue;
        // Running the script on an empty task fills in its steps, which are then searched without
        // playing the level. The task lives for one round of the loop only, and the headers are
        // kept as copies.
        CTask task(nullptr);
        EXPECT_TRUE(script(task)) << "task " << id;
        for (const CTaskStep* step : task.steps) {
            // Steps of other kinds fail the cast and are passed over, as are winning steps that
            // have no header.
            if (auto* win = dynamic_cast<const CWinLevelStep*>(step);
                win != nullptr && win->header != nullptr)
                headers.push_back(win->header);
        }
    }
    return headers;
}

// Fixture for the tests that measure or paint the dialog on a layout given by its size.
class EndLevelStatsOnScreen : public testing::TestWithParam<ScreenSize> {};

// Every joke with each of its texts, below every level statistic the layout has room for and alone, is drawn
// whole inside the frame, every line in one size; lines that fit keep their columns.
TEST_P(EndLevelStatsOnScreen, EveryLineIsDrawnWholeInsideTheFrame) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 screen.levelInfo->statsMask = (1u << 19) - 1;
                 // Five digits in every statistic make the value column wide, so the joke is tried
                 // against crowded lines above it.
                 for (int32_t stat = 0; stat < 19; ++stat)
                     screen.levelStats[stat] = 99999;
                 CEndLevelStatsDialog* dialog = nullptr;
                 ASSERT_TRUE(screen.OpenEndLevelStatsDialog(dialog));
                 // With every statistic chosen the joke takes the last line, and there must be at
                 // least one statistic above it for the column checks to mean anything.
                 const int32_t last = dialog->labels.count - 1;
                 ASSERT_GT(last, 0);
                 for (const auto& [label, value] : EveryJoke(*game.GetDefaultFont())) {
                     SetLine(*dialog, last, label, value);
                     const std::string what = label + " " + value;
                     ExpectLineWhole(*dialog, last, what + " below the statistics");
                     // Our own nicknames are short enough for the small font's usual letter spacing.
                     if (label == "Wild West Nickname:") {
                         EXPECT_EQ(dialog->PlaceLine(last).tighter, 0) << value;
                     }
                     // The statistics above keep their columns whatever the joke does.
                     const CEndLevelStatsDialog::LinePlace first = dialog->PlaceLine(0);
                     for (int32_t i = 0; i < last; ++i) {
                         // The brackets matter: they make a std::string first, to which the label
                         // can be joined. Without them two C strings would be added, which does
                         // not compile. Label i fits line i because no statistic is left out.
                         ExpectLineWhole(*dialog, i, kStatLabels[i] + (" with " + what));
                         const CEndLevelStatsDialog::LinePlace place = dialog->PlaceLine(i);
                         EXPECT_EQ(place.valueX, first.valueX) << kStatLabels[i] << " with " << what;
                     }
                 }
                 // Alone, a short label leaves the columns where the layout puts them.
                 dialog->labels.DeleteAll();
                 dialog->values.DeleteAll();
                 ASSERT_NE(dialog->labels.AddNew(), nullptr);
                 ASSERT_NE(dialog->values.AddNew(), nullptr);
                 for (const auto& [label, value] : EveryJoke(*game.GetDefaultFont())) {
                     SetLine(*dialog, 0, label, value);
                     ExpectLineWhole(*dialog, 0, label + " " + value + " alone");
                 }
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// A picture beside the test of the statistics with the longest jokes among them, to look at; then, with
// the lines emptied, the frame as drawn is parchment all along the inside's edges where the lines go.
TEST_P(EndLevelStatsOnScreen, APictureOfTheLongestJokesAndTheParchmentTheyLieOn) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    // Set by the first move and read by the later ones, so it must be declared here and captured
    // by reference. Nothing below happens before the moves are run at the end.
    CEndLevelStatsDialog* dialog = nullptr;
    std::vector<Move> moves = IntoTheFirstLevel([&](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        screen.levelInfo->statsMask = (1u << 19) - 1;
        for (int32_t stat = 0; stat < 19; ++stat)
            screen.levelStats[stat] = 40 * stat + 3;
        // The list of headers is a temporary that lives until the end of this statement, so the
        // text stays valid during the call. The list must hold at least one header.
        screen.ShowLevelEndStats(WinHeaders().front().c_str());
        dialog = dynamic_cast<CEndLevelStatsDialog*>(screen.currentPopup);
        ASSERT_NE(dialog, nullptr);
        const std::vector<std::pair<std::string, std::string>> longest = {
            {"Poker Style:", "Dealin' From the Bottom"},
            {"Best Survival Skill:", "Outhouse Unplugger"},
            {"Tin Can Shot Accuracy:", "Sharpshooter"},
            {"Saloon Bar Fight Rank:", "Most Wanted"},
            {"Favorite Pet:", "Tumbleweed"},
            {"Worst Day:", "Wednesday"},
            {"Burrs Under The Saddle:", "25"}};
        // A dialog with fewer lines than there are jokes gets only as many as it has, which keeps
        // the first line number from falling below 0.
        const int32_t count = std::min<int32_t>(dialog->labels.count, static_cast<int32_t>(longest.size()));
        for (int32_t i = 0; i < count; ++i) {
            const int32_t line = dialog->labels.count - count + i;
            SetLine(*dialog, line, longest[i].first, longest[i].second);
        }
    });
    // Both waits share this counter. The first ends when it reaches 3 and the second when it
    // reaches 6, so each takes three asks although the count is not reset. They give the changed
    // lines time to be painted before a frame is read.
    int32_t frames = 0;
    auto aFewFrames = [&frames] { return WaitFor([&frames](CTheGameGame&) { return ++frames % 3 == 0; }); };
    moves.push_back(aFewFrames());
    moves.push_back(Drive([size](CTheGameGame&, CPlayerHost& host) {
        const std::string path =
            "end_level_stats_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        // The test for an empty list comes first, since taking the last of no frames is undefined.
        EXPECT_TRUE(!host.Frames().empty() && host.WriteFramePng(host.Frames().back(), path.c_str())) << path;
        return true;
    }));
    // The letters have to be gone before the pixels are compared, or a glyph could be taken for a
    // fault in the parchment or even for its reference colour.
    moves.push_back(Look([&](CTheGameGame&) {
        for (int32_t i = 0; i < dialog->labels.count; ++i)
            SetLine(*dialog, i, "", "");
    }));
    moves.push_back(aFewFrames());
    moves.push_back(Drive([&](CTheGameGame& game, CPlayerHost& host) {
        const CHeadlessHost::Frame& frame = host.Frames().back();
        EXPECT_EQ(frame.width, size.width);
        const Rect inside = dialog->Inside();
        // The band checked runs from the first line's top over one step per line. With a top of
        // 50, 18 lines and a step of 12 it would cover rows 50 to 265.
        const int32_t top = game.GetHudMetric(kHudStatsTop);
        const int32_t bottom = top + dialog->labels.count * game.GetHudMetric(kHudStatsLineStep);
        // The colour to match is taken from the frame itself, in the middle of the first row, so
        // no colour value is fixed here. It relies on the parchment being one even colour along
        // the edges.
        const uint16_t parchment = frame.Pixel(inside.x + inside.w / 2, top);
        for (int32_t y = top; y < bottom; ++y) {
            EXPECT_EQ(frame.Pixel(inside.x, y), parchment) << "left, row " << y;
            // The inside covers columns x to x + w - 1, so the last one is w - 1 further on; x + w
            // would already be outside.
            EXPECT_EQ(frame.Pixel(inside.x + inside.w - 1, y), parchment) << "right, row " << y;
        }
        return true;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// The header over the statistics of every scripted level's win stays inside the frame.
TEST_P(EndLevelStatsOnScreen, EveryScriptedWinHeaderFitsTheFrame) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    play.Run(IntoTheFirstLevel([&](CTheGameGame& game) {
                 CEndLevelStatsDialog* dialog = nullptr;
                 ASSERT_TRUE(game.gameplay->OpenEndLevelStatsDialog(dialog));
                 auto* header = static_cast<CUiText*>(dialog->FindElement("txt_Stats_Header"));
                 ASSERT_NE(header, nullptr);
                 const Rect inside = dialog->Inside();
                 const std::vector<std::string> headers = WinHeaders();
                 // Guards the loop below, which would pass without checking anything if no header
                 // were found.
                 EXPECT_GE(headers.size(), 3u) << "the three tutorials";
                 for (const std::string& text : headers) {
                     dialog->SetHeader(text.c_str());
                     // The bounds are read again after each SetHeader, so a header that is moved
                     // to suit its text is judged where it now stands.
                     const Rect shown = header->GetBounds();
                     EXPECT_GE(shown.x, inside.x) << text;
                     // The right end is worked out from the text's width in the header's font and
                     // not from the element's own width, which need not match the letters.
                     EXPECT_LE(shown.x + header->style.font->GetTextWidth(text.c_str()), inside.x + inside.w)
                         << text;
                 }
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// Tall, square and wide screens, so the fit is tried with little height as well as with little
// width.
INSTANTIATE_TEST_SUITE_P(Layouts, EndLevelStatsOnScreen,
                         testing::Values(ScreenSize{240, 320}, ScreenSize{240, 240}, ScreenSize{320, 240},
                                         ScreenSize{480, 640}, ScreenSize{640, 480}),
                         [](const testing::TestParamInfo<ScreenSize>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// Gives an empty string when the label is missing or hidden, so the callers can test for "no name"
// in one way. The text is copied and does not depend on the dialog afterwards.
std::string ShownName(CTaskTextDialog& dialog) {
    auto* label = static_cast<CUiText*>(dialog.FindElement("txtTaskTextSpeakerName"));
    return label != nullptr && label->IsVisible() ? label->caption.CStr() : "";
}

// Every wrapped line fits beside the portrait inside the frame.
void ExpectLinesFit(CTheGameGame& game, CTaskTextDialog& dialog) {
    const CBitmapFont* font = game.GetDefaultFont();
    // Relies on the frame being the dialog's first child; if the children were added in another
    // order, the width would be taken from the wrong element.
    const int32_t frameWidth = static_cast<CUiElement*>(dialog.children[0])->GetBounds().w;
    // With a frame 200 wide and a margin of 8 this leaves 184; a portrait 40 wide with a gap of 4
    // then brings it down to 140.
    int32_t width = frameWidth - 2 * game.GetHudMetric(kHudTaskTextMarginX);
    if (dialog.portrait != nullptr)
        width -= dialog.portrait->GetWidth() + game.GetHudMetric(kHudTaskTextPortraitGap);
    // The text must really have been broken. A single line would say nothing about the wrapping.
    ASSERT_GT(dialog.wrapped.GetLineCount(), 1);
    for (int32_t i = 0; i < dialog.wrapped.GetLineCount(); ++i) {
        const CHeapString* line = dialog.wrapped.GetLine(i);
        if (line != nullptr && !line->IsEmpty()) {
            EXPECT_LE(font->GetTextWidth(line->CStr()), width) << i;
        }
    }
}

// Long enough to need several lines, which ExpectLinesFit insists on.
constexpr const char* kLongText =
    "Howdy partner! Take the sheriff down the main street, past the saloon and the bank, and have a look at "
    "the town you are to keep safe.";

// The teacher has a portrait and a name of its own; a speaker names one of the level's people, shown with
// its portrait and name; a portrait named outright shows without a name.
TEST(TaskTextDialog, ThePortraitAndTheNameComeFromTheTeacherTheSpeakerOrThePortraitName) {
    MenuPlay play;
    play.Run(IntoTheFirstLevel([](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 // The arguments after the game are the speaker, the portrait's name and the text.
                 // The four calls differ in the first two only.
                 CTaskTextDialog* teacher = OpenTaskText(game, "teacher", nullptr, kLongText);
                 EXPECT_NE(teacher->portrait, nullptr);
                 EXPECT_TRUE(teacher->ownsPortrait);
                 EXPECT_EQ(ShownName(*teacher), "Tutorial Teacher");
                 EXPECT_EQ(std::string(
                               static_cast<CUiText*>(teacher->FindElement("txtDumbHeader"))->caption.CStr()),
                           screen.levelInfo->title);
                 ExpectLinesFit(game, *teacher);

                 const CMapCharacter* sheriff = screen.FindCharacterByName("sheriff", false);
                 // The name shown is compared with this character's own below, so the level must
                 // have a sheriff for the test to go on.
                 ASSERT_NE(sheriff, nullptr);
                 CTaskTextDialog* spoken = OpenTaskText(game, "sheriff", nullptr, kLongText);
                 EXPECT_NE(spoken->portrait, nullptr);
                 EXPECT_FALSE(spoken->ownsPortrait) << "the sprite bank's portrait";
                 EXPECT_EQ(ShownName(*spoken), sheriff->displayName.CStr());
                 ExpectLinesFit(game, *spoken);

                 // The speaker is the same sheriff as before, so the empty name shows that a
                 // portrait given by name takes the place of the speaker's portrait and name.
                 CTaskTextDialog* pictured = OpenTaskText(game, "sheriff", "settlermale_portrait", kLongText);
                 EXPECT_NE(pictured->portrait, nullptr);
                 EXPECT_TRUE(pictured->ownsPortrait);
                 EXPECT_EQ(ShownName(*pictured), "");

                 // A speaker nobody in the level answers to is no failure: the dialog opens
                 // without portrait and name, and its lines may use the full width between the
                 // margins.
                 CTaskTextDialog* nobody = OpenTaskText(game, "nobody_here", nullptr, kLongText);
                 EXPECT_EQ(nobody->portrait, nullptr);
                 EXPECT_EQ(ShownName(*nobody), "");
                 ExpectLinesFit(game, *nobody);

                 // The test disposes of the dialogs itself. Each is taken off the screen before it
                 // is deleted, or the screen would be left with a pointer to a freed child.
                 for (CTaskTextDialog* dialog : {teacher, spoken, pictured, nobody}) {
                     screen.RemoveChild(dialog);
                     delete dialog;
                 }
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

// The mini-map opens over the running level with its first row of chunks drawn and draws the others in
// the frames that follow, while the world waits; the level goes on once it is closed.
TEST(MiniMapOnScreen, IsDrawnRowByRowInTheFramesAfterItOpens) {
    MenuPlay play;
    // Both locals carry what the first look found to the wait and to the second look.
    CMapDialog* dialog = nullptr;
    int32_t rowsAtOpening = 0;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([&](CTheGameGame& game) {
                  // The HUD's map button.
                  game.gameplay->OnCommand(nullptr, kCommandActivated, "btn_hud_map", 0, 0);
                  dialog = dynamic_cast<CMapDialog*>(game.gameplay->currentPopup);
                  ASSERT_NE(dialog, nullptr);
                  // Kept to compare with the row reached later. Together with done being false
                  // here, it shows that drawing was still under way when the dialog opened.
                  rowsAtOpening = dialog->nextChunkRow;
                  EXPECT_FALSE(dialog->done) << "the first tutorial's map takes more than one row of chunks";
                  EXPECT_EQ(game.GetFocus(), game.gameplay) << "the application still runs the level";
              }),
              WaitFor([&](CTheGameGame&) { return dialog->done; }), Look([&](CTheGameGame& game) {
                  EXPECT_GT(dialog->nextChunkRow, rowsAtOpening);
                  EXPECT_EQ(game.gameplay->currentPopup, dialog);
                  // Its Town button switches to the town information, whose Map button switches back.
                  dialog->OnCommand(nullptr, kCommandActivated, "btnInfo", 0, 0);
                  // Each button replaces the popup, so the current one is fetched and cast anew
                  // after every press, and the old pointer is not used again.
                  auto* info = dynamic_cast<CInfoDialog*>(game.gameplay->currentPopup);
                  ASSERT_NE(info, nullptr);
                  info->OnCommand(nullptr, kCommandActivated, "btnMap", 0, 0);
                  auto* again = dynamic_cast<CMapDialog*>(game.gameplay->currentPopup);
                  ASSERT_NE(again, nullptr);
                  again->OnCommand(nullptr, kCommandActivated, "btnClose", 0, 0);
                  EXPECT_EQ(game.gameplay->currentPopup, nullptr);
              })},
             [](CTheGameGame&, CPlayerHost&) {});
}

// The tasks' dialogue, offer and level end open their dialogs over the level; the buttons answer through
// the screen, which takes the answer, lets the tasks go on and closes the dialog.
TEST(TaskTextDialog, TheTasksTextsOpenTheirDialogsAndTheButtonsAnswerThroughTheScreen) {
    MenuPlay play;
    play.Run(IntoTheFirstLevel([](CTheGameGame& game) {
                 CGameplayScreen& screen = *game.gameplay;
                 screen.ShowDialogueText("teacher", nullptr, kLongText);
                 // Task texts hang on taskTextDialog, while the statistics further down are found
                 // in currentPopup. IsTaskTextShown has to answer for both.
                 auto* dialogue = dynamic_cast<CTaskTextDialog*>(screen.taskTextDialog);
                 ASSERT_NE(dialogue, nullptr);
                 EXPECT_FALSE(dialogue->accept);
                 EXPECT_NE(dialogue->FindElement("btnOk"), nullptr);
                 EXPECT_TRUE(screen.IsTaskTextShown());
                 // The command goes to the screen with the dialog as its sender, whereas the
                 // statistics and the town information are sent theirs directly.
                 screen.OnCommand(dialogue, kCommandActivated, "btnOk", 0, 0);
                 EXPECT_EQ(screen.taskTextDialog, nullptr);
                 EXPECT_FALSE(screen.IsTaskTextShown());

                 // No comes first and yes second, so the answer has to change from 0 to 1. An
                 // answer left over from the first offer would fail the second round.
                 for (const bool yes : {false, true}) {
                     screen.ShowOfferText("sheriff", nullptr, kLongText, 0, 100, true);
                     auto* offer = dynamic_cast<CTaskTextDialog*>(screen.taskTextDialog);
                     ASSERT_NE(offer, nullptr);
                     EXPECT_TRUE(offer->accept);
                     EXPECT_NE(offer->FindElement("btnAcceptYes"), nullptr);
                     screen.OnCommand(offer, kCommandActivated, yes ? "btnAcceptYes" : "btnAcceptNo", 0, 0);
                     // The answer is read after the button has been handled, so it has to outlast
                     // the dialog, which is gone by then as the next check shows.
                     EXPECT_EQ(screen.GetOfferAnswer(), yes ? 1 : 0);
                     EXPECT_EQ(screen.taskTextDialog, nullptr);
                     EXPECT_FALSE(screen.IsTaskTextShown());
                 }

                 screen.ShowLevelEndStats("Well ridden!");
                 auto* stats = dynamic_cast<CEndLevelStatsDialog*>(screen.currentPopup);
                 ASSERT_NE(stats, nullptr);
                 EXPECT_EQ(std::string(
                               static_cast<CUiText*>(stats->FindElement("txt_Stats_Header"))->caption.CStr()),
                           "Well ridden!");
                 EXPECT_TRUE(screen.IsTaskTextShown()) << "the level's end waits for the player";
                 stats->OnCommand(nullptr, kCommandActivated, "btnContinue", 0, 0);
                 EXPECT_FALSE(screen.IsTaskTextShown());
                 EXPECT_EQ(screen.currentPopup, nullptr);
             }),
             [](CTheGameGame&, CPlayerHost&) {});
}

}  // namespace
