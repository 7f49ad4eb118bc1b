/*
 * Builds the campaign's tasks 10 to 26 with CreateTask and CampaignTaskScript, and compares what
 * CTaskDescriber prints for them with expected text. The shorter tasks must match their whole row
 * in kRows, while tasks 10, 12 and 26 are matched piece by piece through ExpectInOrder, which
 * tolerates unlisted text between the pieces. For task 26 the built steps are also walked
 * directly, because line counts and lifetimes are checked on the step objects and not on the
 * printed row. Each check builds its own task without a host, so no state passes from one test to
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"

namespace {

// Rows of the second and third tutorials' and the credits' script tables, printed back from the campaign's
// own routines. Where a row gives only the gist of a text, the transcription carries the script's wording.
struct Row {
    // Given to CreateTask to build the task, and it must agree with the first column of the
    // expected text.
    int32_t id;
    // The complete printed row. It is compared in full, so a change to a space, a caret or a full
    // stop in the describer's output fails the test.
    const char* expected;
};

// Adjacent raw literals join into one string with no separator, so each fragment has to carry its
// own trailing space. Ids 10, 12 and 26 are absent because the tests further down check them in
// pieces. Some rows depend on each other by name: task 13 spawns "banker", and task 18 asks for
// ObjectExists("banker").
const Row kRows[] = {
    {11, R"(| 11 | 1 | "Will's Ruined Farm" | Selected("farm") | none | Dialogue ("man"). | none |)"},
    {13,
     R"(| 13 | 2 | "Pay Back" | BuildingStands("miningcamp") | none | )"
     R"(World actions: lock "miningcamp" / unlock "well". )"
     R"(TextBox (Employ a citizen at the Mining Camp.; Earn 400 Gold to pay back the loan.). JournalRemove. )"
     R"(JournalAdd (Earn 400 Gold to pay back the loan.). WaitResource(Gold >= 200). )"
     R"(TextBox "200 Gold earned, 200 to go.". WaitResource(Gold >= 300). )"
     R"(TextBox "300 Gold earned, 100 to go.". WaitResource(Gold >= 400). TextBox cleared. JournalRemove. )"
     R"(JournalAdd (Talk to the Mayor to pay off the loan.). )"
     R"(World actions: spawn "mayor" "banker" at (42, 4) team 0 (fixed display name) / )"
     R"(camera to "banker" (28 px a tick) / "banker" walks to "farm". WaitBuildingCount("hotel"). | none |)"},
    {14, R"(| 14 | 2 | "Settlin' In" | ObjectExists("wagon2") | none | WaitBuildingCount("wagon_camp"). )"
         R"(TextBox (Turn the Wagon Camp into a Mining Camp.; Earn 400 Gold to pay back the loan.). )"
         R"(Dialogue ("teacher", portrait "assets/graphics/hud/icons/minecamp.jpg"). | none |)"},
    {15, R"(| 15 | 2 | "Settlin' In" | InZone("wagon2", "zone2") | none | Dialogue ("teacher"^). | none |)"},
    {16,
     R"(| 16 | 2 | "Meet N Greet" | Resource(People >= 3) and ObjectExists("farming") | none | )"
     R"(World actions: remove "farming". JournalAdd ("Talk to the Mayor's daughter."). Dialogue ("female"^). )"
     R"(JournalRemove. World actions: pointer at target 11. Dialogue ("teacher"^). )"
     R"(World actions: hide the pointer / signal "greeted". | none |)"},
    {17, R"(| 17 | 2 | "Settlin' In" | Resource(People >= 4) | none | Dialogue ("teacher"^). )"
         R"(WaitResource(People >= 7). World actions: pointer at target 6. Dialogue ("teacher"^). )"
         R"(World actions: hide the pointer. WaitResource(People >= 8). | none |)"},
    {18,
     R"(| 18 | 3 | "Making Good" | Resource(Gold >= 400) and ObjectExists("banker") | "banker", 400 Gold | )"
     R"(Dialogue ("banker"). WinLevel ("The Mayor's loan is paid!"). TextBox cleared. )"
     R"(Dialogue (narration^). Travel("hoperiverhustle"). | none |)"},
    {19, R"(| 19 | 1 | "Gold Vein" | InZone(team 1, "zone2") | none | World actions: reveal zone "zone2". )"
         R"(Dialogue ("female"). World actions: signal "goldfound". | none |)"},
    {20, R"(| 20 | 1 | "Dead Mine" | InZone(team 1, "zone1") | none | World actions: reveal zone "zone1". )"
         R"(Dialogue ("teacher"^). | none |)"},
    {21, R"(| 21 | 1 | "Why Don't You Get A Job" | ObjectExists("employed") and Jobless("male") | none | )"
         R"(Dialogue ("male"). JournalAdd (Employ the farmer at one of your buildings.). )"
         R"(WaitEmployed("male" at any building). | none |)"},
    {22, R"(| 22 | 1 | "Manly Civilization" | ObjectExists("civmale"); linked with task 23 | none | )"
         R"(Dialogue ("male"). | none |)"},
    {23, R"(| 23 | 1 | "Feminine Civilization" | ObjectExists("civfem"); linked with task 22 | none | )"
         R"(Dialogue ("female"). | none |)"},
    {24, R"(| 24 | 1 | "Housing Crisis" | Resource(People >= 10) | none | Wait 2 s. Dialogue ("teacher"^). )"
         R"(World actions: unlock "house". Dialogue ("teacher"^). | none |)"},
    {25,
     R"(| 25 | 1 | "Mini-Map Details" | Resource(People >= 6) | none | World actions: pointer at target 2. )"
     R"(Dialogue ("teacher", portrait "tut_minimap.jpg"). World actions: hide the pointer. | none |)"},
};

// A row that prints differently is reported and the loop goes on, but a task that fails to build
// ends the test, leaving the rows after it unchecked.
TEST(LaterTutorialScripts, TheSideTasksPrintBackAsTheRowsOfTheirTables) {
    for (const Row& row : kRows) {
        // Every row runs through the same assertions, so the id in the trace is what tells which
        // one failed.
        SCOPED_TRACE(row.id);
        std::unique_ptr<CTask> task(CreateTask(nullptr, row.id, CampaignTaskScript));
        // Has to be fatal, since the next statement dereferences the task.
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(CTaskDescriber().Describe(*task), row.expected);
    }
}

// Printed pieces of the long rows, in the order the rows give them.
void ExpectInOrder(const std::string& row, std::initializer_list<const char*> pieces) {
    // Search position, kept just past the last piece found. It makes the order count: a piece that
    // occurs only before this point is treated as missing.
    size_t from = 0;
    for (const char* piece : pieces) {
        const size_t at = row.find(piece, from);
        // Not fatal, so one run reports all the missing pieces. The row is printed too, as its
        // first column shows which task was being checked.
        EXPECT_NE(at, std::string::npos) << "missing after position " << from << ": " << piece << "\n" << row;
        // A piece of 30 characters found at 120 moves the search to 150, so two pieces can't share
        // text. After a miss the position stays put, and later pieces are still looked for from
        // the last match.
        if (at != std::string::npos) from = at + std::string(piece).size();
    }
}

// A task that can't be built yields a sentence instead of a null dereference. None of the expected
// pieces occur in it, so ExpectInOrder fails and shows that sentence as the row.
std::string Describe(int32_t id) {
    std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
    return task != nullptr ? CTaskDescriber().Describe(*task) : std::string("task does not build");
}

// The pieces are the lessons' landmarks, and steps between them may change without failing the
// test. Repeated waits rely on the order: the "goodie_goldcashe1" wait for x1 has to come before
// the one for x4.
TEST(LaterTutorialScripts, TheLessonsRunTheirRowsStepsInOrder) {
    ExpectInOrder(
        Describe(10),
        {R"(| 10 | 3 | "Camp Chippewa 2" | ObjectExists("mayor") | none | )",
         R"(World actions: disable commands 1-7 / suppress alert employ, homeless, food / )"
         R"(disable commands 8-13, 16 / signal "teacher" (fixed display name). Dialogue ("teacher"^).)",
         R"(TextBox "Talk to the Mayor.".)",
         R"(World actions: prop "goodie_goldcashe1" at (5, 6); marker 2 at (5, 5), offset (10, 0).)",
         R"(WaitGoodies("goodie_goldcashe1" x1).)", R"(WaitGoodies("goodie_goldcashe1" x4).)",
         R"(WaitGoodies("goodie_woodpile" x4).)",
         R"(World actions: every "bank" to team 1 / marker 2 at (5, 2) / camera to "mayor" (18 px a tick).)",
         R"(WaitRepaired("bank"). World actions: remove marker 2 / every "bank" to team 0.)",
         R"(WaitInZone("man", "zone2").)",
         R"(Dialogue x6 ("man", "miner", "man", "miner", "man", "teacher" with portrait )"
         R"("tut_smallgoldvein.jpg").)",
         R"(WaitInZone("man", "zone1"). World actions: reveal zone "zone1".)",
         R"(WaitBuildingCount("miningcamp").)",
         R"(Dialogue x5 ("mayor"^, "man", "mayor", "man", "mayor"). GrantResource(400 Gold).)",
         R"(WaitInZone("man", "zone3"). WaitInZone("female", "zone3").)",
         R"(Dialogue (narration^). Travel("tutorial3"). | none |)"});
    // Several names here tie this task to rows in kRows. It signals "civmale", "civfem" and
    // "employed", which tasks 22, 23 and 21 ask for, and spawns the "wagon2" that tasks 14 and 15
    // test. In return it waits for "greeted", which task 16 signals. Renaming one side alone
    // breaks the pair.
    ExpectInOrder(
        Describe(12),
        {R"(| 12 | 2 | "Chippewa Tutorial 3" | ObjectExists("male") | none | )",
         R"(disable commands 24, 19, 18, 1, 17, 16, 23. Dialogue ("teacher"^).)",
         R"(WaitGoodies("goodie_bush" x2).)", R"(WaitBuildingCount("wagon_camp").)",
         R"(WaitObjects("civilian_male"). World actions: signal "civmale". )"
         R"(WaitObjects("civilian_female"). World actions: signal "civfem".)",
         R"(production rate Wood x2 (512) at "lumbercamp"; production rate Gold x3 (768) at "miningcamp")",
         R"(WaitEmployed("male" at "lumbercamp"). World actions: signal "employed".)",
         R"(WaitResource(Wood >= 150).)", R"(WaitLeftWork("female" from "lumbercamp").)",
         R"(WaitEmployed("female" at "farm").)", R"(WaitObjects("greeted").)",
         R"(spawn "covered_wagon" "wagon2" at (42, 4) team 1)",
         R"(World actions: unlock "miningcamp". WaitObjects(building "miningcamp"). | none |)"});
}

// The roll of names: a thank-you line, eight pages of 11 to 13 lines, the closing narration and the step that
// ends without posting.
TEST(LaterTutorialScripts, TheCreditsWalkTheFiveZonesThenRollEightPages) {
    // Covers the walk through the zones and the closing steps only. The pages between them are
    // left out of the pieces and counted from the steps below.
    ExpectInOrder(
        Describe(26),
        {R"(| 26 | 3 | "End Scene" | ObjectExists("sheriff") | none | )", R"(Dialogue ("sheriff"^).)",
         R"("slick" walks to (8, 12). Wait 0.4 s. World actions: "sheriff" walks to (7, 12). )"
         R"(WaitInZone("slick", "Zone1"). Dialogue x2 ("maleset"^, "femaleset").)",
         R"("sheriff" walks to (15, 12) / camera to "femaleciv" (22 px a tick). WaitInZone("slick", "Zone2").)",
         R"(WaitInZone("slick", "Zone5"). Dialogue x8 ("mayor"^, "slick", "sheriff", "sheriff", "slick", )"
         R"("sheriff", "slick", "sheriff").)",
         R"(World actions: remove "slick".)", R"(Dialogue (narration^). FeedMessage marked done. | none |)"});
    // Built a second time because Describe returns just the text and destroys its own task.
    std::unique_ptr<CTask> task(CreateTask(nullptr, 26, CampaignTaskScript));
    ASSERT_NE(task, nullptr);
    int32_t pages = 0;
    for (int32_t i = 0; i < task->steps.count; ++i) {
        // Gives null for the other kinds of step, which the next line passes over.
        const auto* feed = dynamic_cast<const CFeedMessageStep*>(task->steps.items[i]);
        // The closing step that posts nothing has skip set. Counting it would make ten pages and
        // hold it to the page limits.
        if (feed == nullptr || feed->skip) continue;
        const std::string text = feed->text.CStr();
        // Lines are separated, not ended, by newlines: ten newlines make eleven lines. A newline
        // at the end of a text would count as one more line.
        const int32_t lines = 1 + static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
        SCOPED_TRACE(text);
        // The thank-you line comes first and has its own limits: one line and a lifetime of 99,
        // against 198 for each page of names.
        if (pages == 0) {
            EXPECT_EQ(lines, 1);
            EXPECT_EQ(feed->lifetime, 3 * 33);
        } else {
            EXPECT_GE(lines, 11);
            EXPECT_LE(lines, 13);
            EXPECT_EQ(feed->lifetime, 6 * 33);
        }
        // Raised only after the checks, so that zero still marks the thank-you line while it is
        // being tested.
        ++pages;
    }
    // The thank-you line and the eight pages of names. It also catches the case where no feed step
    // was found and the loop checked nothing.
    EXPECT_EQ(pages, 9);
}

}  // namespace
