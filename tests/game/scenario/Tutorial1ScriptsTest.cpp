/*
 * Builds tasks of the first tutorial from the campaign's scripts, has each described as one line
 * of text, and compares that line with a written row. No step is run: the tests check what the
 * scripts put together, not how it plays. RowOf is the common path, from an id through the script
 * lookup and CreateTask to the describer. The lesson is compared with one long row, while the side
 * tasks share the end of their rows, and a last test checks which ids have a script. A change to a
 * step, a text or the describer's wording must be matched in the rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"

namespace {

// The first tutorial's tasks printed back as rows of its script table. The lesson's row is transcribed
// step by step; where the table gives only the gist of a text, the row carries the script's own wording.
const char* const kLessonRow =
    R"(| 0 | 3 | "Tutorial - Scene 1" | ObjectExists("sheriff") | none | )"
    R"(World actions: disable commands 1-7 / signal "teacher" (fixed display name) / )"
    R"(disable commands 8-13. )"
    R"(Dialogue ("teacher"^). )"
    R"(World actions: "cryer" walks to (4, 10). )"
    R"(WaitInZone("cryer", "start"). )"
    R"(JournalAdd (Select the exclamation point under the red arrow.). )"
    R"(World actions: marker 2 at (4, 8). )"
    R"(Dialogue (portrait "tut_task.jpg"^). )"
    R"(TextBox (Move the cursor to the exclamation point and press the centre button.). )"
    R"(Dialogue ("cryer"^). )"
    R"(World actions: remove marker 2. )"
    R"(JournalRemove. )"
    R"(JournalAdd (Press Close to get back to the game.). )"
    R"(JournalAdd (Hear what the Sheriff has to say about the bandits.). )"
    R"(TextBox (Select the exclamation point over the Sheriff.). )"
    R"(World actions: pointer at target 1. )"
    R"(Dialogue ("teacher"^). )"
    R"(TextBox "Your tasks are under the clipboard.". )"
    R"(World actions: hide the pointer. )"
    R"(Dialogue ("sheriff"^). )"
    R"(JournalRemove. )"
    R"(Dialogue ("teacher"^). )"
    R"(JournalAdd (Move the Sheriff to the arrow over the dry ground.). )"
    R"(World actions: "sheriff" to team 1. )"
    R"(TextBox ("Bring the Sheriff to the arrow."; Select him, then steer the cursor to the spot.). )"
    R"(World actions: marker 2 at (10, 9), offset (0, 10). )"
    R"(WaitInZone("sheriff", "gotozone"). )"
    R"(World actions: remove marker 2. )"
    R"(JournalRemove. )"
    R"(Dialogue x3 ("teacher" with portrait "tut_greencircle.jpg", "teacher"^, "teacher"^). )"
    R"(JournalRemove. )"
    R"(World actions: spawn "deputy2" "deputy1" at (23, 8) team 0; )"
    R"(spawn "deputy2" "deputy2" at (24, 8) team 0 / marker 2 at (20, 9) / )"
    R"(camera to "deputy1" (18 px a tick); pause 0.5 s. )"
    R"(JournalAdd (Bring the Sheriff to the arrow in front of the Sheriff's Office.). )"
    R"(World actions: camera to "sheriff" (18 px a tick). )"
    R"(TextBox ("Bring him to his office."; "Scroll with the pad."; "Aim with the cursor."). )"
    R"(WaitInZone("sheriff", "deputyzone"). )"
    R"(World actions: remove marker 2. )"
    R"(JournalRemove. )"
    R"(World actions: pointer at target 2. )"
    R"(Dialogue ("teacher", portrait "tut_minimap.jpg"). )"
    R"(World actions: hide the pointer / "deputy1" walks to (23, 10); "deputy2" walks to (24, 10). )"
    R"(TextBox (See what the deputy has to say.). )"
    R"(JournalAdd ("Talk to a deputy."). )"
    R"(World actions: camera to "deputy1" (18 px a tick). )"
    R"(Dialogue x3 ("deputy1"^, "teacher" with portrait "tut_lasso.jpg", )"
    R"("teacher" with portrait "tut_lasso.jpg"). )"
    R"(World actions: "deputy1" to team 1; "deputy2" to team 1. )"
    R"(JournalRemove. )"
    R"(JournalAdd (Bring the Sheriff and deputies to the front of the bank.). )"
    R"(TextBox ("Move the posse together."; )"
    R"(Press the centre button, steer round all three, press again.). )"
    R"(World actions: marker 2 at (32, 10), offset (0, 10) / camera to "mayor" (18 px a tick); )"
    R"(pause 0.5 s / camera to "sheriff" (18 px a tick). )"
    R"(WaitSelectionCount(3). )"
    R"(TextBox (Now pick a spot at the bank and the posse rides.). )"
    R"(WaitInZone("sheriff", "bankzone"). )"
    R"(WaitInZone("deputy1", "bankzone"). )"
    R"(WaitInZone("deputy2", "bankzone"). )"
    R"(TextBox cleared. )"
    R"(World actions: remove marker 2. )"
    R"(Dialogue x2 ("mayor", "sheriff"). )"
    R"(World actions: "sheriff" walks to (37, 10); "deputy1" walks to (36, 11); )"
    R"("deputy2" walks to (36, 12); camera to "bandit2" (18 px a tick). )"
    R"(WaitInZone("deputy1", "fightzone"). )"
    R"(WaitInZone("deputy2", "fightzone"). )"
    R"(WaitInZone("sheriff", "fightzone"). )"
    R"(Dialogue x4 ("sheriff", "bandit2", "teacher" with portrait "tut_gun.jpg", "teacher"^). )"
    R"(JournalRemove. )"
    R"(TextBox ("To fight the Bandits:"; "select your men, pick a bandit."). )"
    R"(JournalAdd (Fight the bandits: select your men, then pick a bandit with the cursor.). )"
    R"(World actions: "bandit1" to team 2; "bandit2" to team 2. )"
    R"(WaitCasualties(team 2 >= 2). )"
    R"(JournalRemove. )"
    R"(Wait 3 s. )"
    R"(JournalAdd ("Enjoy the thanks of the town."). )"
    R"(JournalAdd ("Talk to the Mayor again."). )"
    R"(Dialogue ("sheriff"). )"
    R"(TextBox (Select the exclamation point over the Mayor.). )"
    R"(World actions: "sheriff" to team 0; "deputy1" to team 0; "deputy2" to team 0 / )"
    R"(camera to "mayor" (18 px a tick). )"
    R"(Dialogue ("mayor"^). )"
    R"(TextBox cleared. )"
    R"(Dialogue ("sheriff"). )"
    R"(World actions: "sheriff" walks to (48, 11); "deputy1" walks to (48, 12); )"
    R"("deputy2" walks to (48, 13). )"
    R"(WaitInZone("sheriff", "sunset"). )"
    R"(World actions: remove "sheriff". )"
    R"(WaitInZone("deputy2", "sunset"). )"
    R"(World actions: remove "deputy2". )"
    R"(WaitInZone("deputy1", "sunset"). )"
    R"(World actions: remove "deputy1". )"
    R"(TextBox cleared. )"
    R"(Dialogue ("teacher"^). )"
    R"(WinLevel ("Bandits beaten, partner!"). )"
    R"(Dialogue (narration^). )"
    R"(| none |)";

// One side task and the start of its row: id, kind, title, start condition and the cell after it.
// The last two cells are the same for these tasks, so the test that reads the rows adds them.
struct Row {
    // The id to look up, which the describer also prints as the first cell; the two must agree.
    int32_t id;
    // Must end in a space after its last bar, because the common ending is joined on with nothing
    // between.
    const char* expected;
};

// A building of the town explains itself when picked; the empty crate answers the player who finds it.
const Row kSideRows[] = {
    {1, R"(| 1 | 1 | "Sheriff's Office Info" | Selected("sheriffsoffice") | none | )"},
    {2, R"(| 2 | 1 | "General Store Info" | Selected("generalstore") | none | )"},
    {3, R"(| 3 | 1 | "Lumber Camp Info" | Selected("lumbercamp") | none | )"},
    {4, R"(| 4 | 1 | "Hotel Info" | Selected("hotel") | none | )"},
    {5, R"(| 5 | 1 | "Trading Post Info" | Selected("tradingpost") | none | )"},
    {6, R"(| 6 | 1 | "House Info" | Selected("house") | none | )"},
    {7, R"(| 7 | 1 | "Well Info" | Selected("well") | none | )"},
    {8, R"(| 8 | 1 | "Bank Info" | Selected("bank") | none | )"},
    {9, R"(| 9 | 1 | "And Me Without My Crowbar" | GoodieFound("goodie_crate_empty") | none | )"},
};

// Gives the described row of a task, or "no task" when none could be made for the id, so that a
// missing script shows up as a readable mismatch and not as a crash.
std::string RowOf(int32_t id) {
    // The host is null, which is enough here because the task is only built and described, never
    // run. CreateTask hands over the task, and the unique_ptr frees it on return.
    std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
    return task != nullptr ? CTaskDescriber().Describe(*task) : "no task";
}

TEST(Tutorial1Scripts, TheLessonPrintsBackAsItsRow) {
    // Compares the full text, so a single changed space, comma or step order fails. The row is
    // written in many adjacent literals that the compiler joins without a separator; each piece
    // has to carry its own trailing space.
    EXPECT_EQ(RowOf(0), kLessonRow);
}

// Each side task is one portrait dialogue behind its own start condition, so only the first cells
// differ from row to row.
TEST(Tutorial1Scripts, TheSideTasksPrintBackAsTheirRows) {
    for (const Row& row : kSideRows) {
        // Adds the id to a failure's message, since the loop goes on after a mismatch and several
        // rows may fail.
        SCOPED_TRACE(row.id);
        // For id 7 the joined text is | 7 | 1 | "Well Info" | Selected("well") | none | Dialogue
        // (portrait "tutorial_portrait.jpg"). | none |. The start comes from the table and the
        // dialogue cell from here. The std::string is needed because two char pointers cannot be
        // added.
        EXPECT_EQ(RowOf(row.id),
                  std::string(row.expected) + R"(Dialogue (portrait "tutorial_portrait.jpg"). | none |)");
    }
}

// The level's range is tasks 0 to 9: the first tutorial answers none of the next level's ids.
TEST(Tutorial1Scripts, TheLevelsRangeIsTasksZeroToNine) {
    // Asks the lookup alone, without building a task, so a failure here means that an id has no
    // script at all. Both ends, 0 and 9, are included.
    for (int32_t id = 0; id <= 9; ++id)
        EXPECT_NE(CampaignTaskScript(id), nullptr) << id;
    // Goes through CreateTask as well: an id below the range must give null there, which RowOf
    // turns into this text.
    EXPECT_EQ(RowOf(-1), "no task");
}

}  // namespace
