/*
 * Checks the text row that the describer prints for a task. Small routines fill a task with
 * builder calls, Rows maps a task id to its routine, and CreateTask runs that routine before
 * Describe turns the result into one line of cells. The table test compares whole rows, while the
 * later tests look at speakers and at edits made to a finished script. Steps print in the order
 * they were added, so moving a builder call changes the expected text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/map/MapEconomy.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"

namespace {

// Rows of the tutorials' script tables, written as a script writes them: one builder call per cell of the
// row, in the row's order. Where the table gives the gist of a long text the routine has its own wording.

constexpr int32_t kSheriffsOffice = 0;
// These numbers are building type ids, which the describer prints by key: 1 comes out as
// "wagon_camp", 15 as "house" and 16 as "hotel".
constexpr int32_t kWagonCamp = 1;
constexpr int32_t kMiningCamp = 13;
constexpr int32_t kHouse = 15;
constexpr int32_t kHotel = 16;
constexpr int32_t kWell = 19;
// Stands for no particular type; in a wait for employment it prints as "at any building".
constexpr int32_t kAnyBuilding = -1;
constexpr int32_t kAlertEmploy = 2;
constexpr int32_t kAlertFood = 3;
constexpr int32_t kAlertHomeless = 5;

// Each call appends a new step, so commands meant to share one step must go through the same
// returned pointer. The callers test the pointer, since AddStep may give null.
CWorldActionStep* Stage(CTask& t) {
    return static_cast<CWorldActionStep*>(t.AddStep(18));
}

// A text box with the replace flag and one line. The flag matters without lines too: a replacing
// box that has none prints as "TextBox cleared."
void Text(CTask& t, const char* line) {
    if (auto* step = static_cast<CTextBoxStep*>(t.AddStep(23))) {
        step->SetReplace(true);
        step->AddLine(line);
    }
}

void Journal(CTask& t, const char* text) {
    if (auto* step = static_cast<CJournalAddStep*>(t.AddStep(19))) step->SetText(text);
}

void WaitGold(CTask& t, int32_t amount) {
    if (auto* step = static_cast<CWaitResourceStep*>(t.AddStep(26))) step->Set(kResourceGold, amount);
}

// Adds one spoken line and returns it, so that the caller can still attach a portrait or picture;
// the result is null if the step was not added. With needsClick set, the row shows a caret after
// the speaker, as in "male"^.
CDialogueStep* Line(CTask& t, const char* speaker, const char* text, bool needsClick) {
    auto* line = static_cast<CDialogueStep*>(t.AddStep(3));
    if (line == nullptr) return nullptr;
    line->SetSpeaker(speaker);
    line->SetText(text);
    line->SetNeedsClick(needsClick);
    return line;
}

// The line has no speaker but does have a portrait, and then the row gives the portrait alone and
// does not call the line narration.
bool Task1(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Sheriff's Office Info");
    t.AddSelectedCondition(kSheriffsOffice, nullptr);
    if (CDialogueStep* line = Line(t, nullptr, "The sheriff keeps the peace in town.", false))
        line->SetPortrait("tutorial_portrait.jpg");
    return true;
}

// Part of the lesson of the third tutorial: the journal, a run of two lines, the waits and the text box.
// The opening of the second tutorial: its first world-action steps.
bool Task10(CTask& t) {
    t.SetKind(3);
    t.SetTitle("Camp Chippewa 2");
    t.AddObjectCondition(-1, "mayor");
    if (CWorldActionStep* stage = Stage(t)) {
        for (int32_t bit = 1; bit <= 7; ++bit)
            stage->AddDisableCommand(bit);
    }
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddSuppressAlert(kAlertEmploy);
        stage->AddSuppressAlert(kAlertHomeless);
        stage->AddSuppressAlert(kAlertFood);
    }
    if (CWorldActionStep* stage = Stage(t)) {
        // Carries on from the 1 to 7 of the first stage and leaves out 14 and 15, as 16 is added
        // by itself below.
        for (int32_t bit = 8; bit <= 13; ++bit)
            stage->AddDisableCommand(bit);
        stage->AddDisableCommand(16);
    }
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(0, "task_unit", 0, 0, 0, "teacher", "Ma", "Tutor");
    Line(t, "teacher", "Welcome back to Camp Chippewa.", true);
    return true;
}

// The two lines stand next to each other, so they print as one "Dialogue x2", with the portrait
// and picture written beside the second speaker. The journal entry before them and the wait after
// them mark the ends of that run.
bool Task12(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Chippewa Tutorial 3");
    t.AddObjectCondition(-1, "male");
    if (auto* step = static_cast<CJournalAddStep*>(t.AddStep(19))) step->SetText("Build a Farm.");
    Line(t, "male", "We could use more wood.", true);
    if (CDialogueStep* line =
            Line(t, "teacher", "Select the wagon camp and turn it into a lumber camp.", false)) {
        line->SetPortrait("assets/graphics/hud/icons/lumbercamp.jpg");
        line->SetPicture("assets/graphics/hud/icons/up_alpha.png");
    }
    if (auto* step = static_cast<CWaitGoodiesStep*>(t.AddStep(28))) step->Set("goodie_bush", 1);
    if (auto* step = static_cast<CWaitResourceStep*>(t.AddStep(26))) step->Set(kResourceWood, 150);
    // The value counts 256 to the second: 256 prints as "Wait 1 s" here, and the 512 in Task24
    // prints as "Wait 2 s".
    if (auto* step = static_cast<CWaitStep*>(t.AddStep(34))) step->SetSeconds(256);
    // This step leaves no text in the expected row, where the text box follows directly on "Wait 1
    // s."
    t.AddStep(31);
    if (auto* step = static_cast<CTextBoxStep*>(t.AddStep(23))) {
        step->SetReplace(true);
        // An empty string is still a line of its own and prints as "a blank line", set apart from
        // the next one by a semicolon.
        step->AddLine("");
        step->AddLine("Build a Farm.");
    }
    return true;
}

bool Task13(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Pay Back");
    t.AddBuildingStandsCondition(kMiningCamp);
    if (CWorldActionStep* stage = Stage(t)) stage->AddLockType(CWorldActionStep::kBuildingTypes, kMiningCamp);
    if (CWorldActionStep* stage = Stage(t)) stage->AddUnlockType(kWell, 0);
    Text(t, "Employ a citizen at the Mining Camp and earn 400 Gold.");
    t.AddStep(20);
    Journal(t, "Earn 400 Gold to pay back the loan.");
    // The waits climb through 200, 300 and 400, and each is followed by a box that replaces the
    // one before, so the text shown keeps step with the gold earned.
    WaitGold(t, 200);
    Text(t, "200 Gold earned, 200 to go.");
    WaitGold(t, 300);
    Text(t, "300 Gold earned, 100 to go.");
    WaitGold(t, 400);
    if (auto* step = static_cast<CTextBoxStep*>(t.AddStep(23))) step->SetReplace(true);
    t.AddStep(20);
    Journal(t, "Talk to the Mayor to pay off the loan.");
    // The camera and movement steps below refer to "banker" by name, so the step that spawns him
    // has to come before them.
    if (CWorldActionStep* stage = Stage(t)) stage->AddSpawn(0, "mayor", 42, 4, 0, "banker", "Silas", "Penny");
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddCameraTo("banker");
        stage->SetCameraSpeed(450.0);
    }
    if (CWorldActionStep* stage = Stage(t)) stage->AddMoveToObject("banker", "farm");
    if (auto* step = static_cast<CWaitBuildingCountStep*>(t.AddStep(1))) step->buildingType = kHotel;
    return true;
}

bool Task14(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Settlin' In");
    t.AddObjectCondition(-1, "wagon2");
    // Just the type is set, and the row then names the building without a number:
    // WaitBuildingCount("wagon_camp").
    if (auto* step = static_cast<CWaitBuildingCountStep*>(t.AddStep(1))) step->buildingType = kWagonCamp;
    if (auto* step = static_cast<CTextBoxStep*>(t.AddStep(23))) {
        step->SetReplace(true);
        step->AddLine("Turn the Wagon Camp into a Mining Camp.");
        step->AddLine("Earn 400 Gold to pay back the loan.");
    }
    if (CDialogueStep* line = Line(t, "teacher", "Mining camps dig gold from a vein nearby.", false))
        line->SetPortrait("assets/graphics/hud/icons/minecamp.jpg");
    return true;
}

// Exercises the offer cell and the closing steps. The two conditions print joined by "and" in the
// order they were added, and the offer prints as its giver followed by the price, "banker", 400
// Gold. The gold condition asks for the same 400 that the offer costs, so the town can pay when
// the task starts.
bool Task18(CTask& t) {
    t.SetKind(3);
    t.SetTitle("Making Good");
    t.AddResourceCondition(kResourceGold, 400);
    t.AddObjectCondition(-1, "banker");
    if (TaskOffer* offer = t.CreateOffer()) {
        offer->question = "Pay the town's loan back now?";
        offer->giverUnitName = "banker";
        offer->cost = 400;
        offer->costResource = kResourceGold;
    }
    Line(t, "banker", "Much obliged, the loan is paid.", false);
    if (auto* step = static_cast<CWinLevelStep*>(t.AddStep(32)))
        step->SetText("Congratulations, you paid off the mayor's loan!");
    if (auto* step = static_cast<CTextBoxStep*>(t.AddStep(23))) step->SetReplace(true);
    // This call takes no speaker and no click setting; the resulting line prints as narration with
    // a caret, so waiting for a click is its default.
    t.AddDialogueLine("And so the family rode on to Hope River.");
    if (auto* step = static_cast<CTravelStep*>(t.AddStep(29))) step->SetMapKey("hoperiverhustle");
    return true;
}

bool Task21(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Why Don't You Get A Job");
    t.AddObjectCondition(-1, "employed");
    t.AddJoblessCondition("male");
    Line(t, "male", "I should find some honest work.", false);
    if (auto* step = static_cast<CJournalAddStep*>(t.AddStep(19)))
        step->SetText("Employ the farmer at one of your buildings.");
    if (auto* step = static_cast<CWaitEmployedStep*>(t.AddStep(6))) step->Set("male", kAnyBuilding);
    return true;
}

bool Task22(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Manly Civilization");
    t.AddObjectCondition(-1, "civmale");
    // The link prints in the conditions cell, after a semicolon: ObjectExists("civmale"); linked
    // with task 23.
    t.linkedTaskId = 23;
    Line(t, "male", "A roof over my head at last.", false);
    return true;
}

bool Task19(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Gold Vein");
    t.AddZoneCondition(nullptr, 1, "zone2");
    // One stage before the spoken line and another after it keep the reveal ahead of the line and
    // the spawn behind it.
    if (CWorldActionStep* stage = Stage(t)) stage->AddReveal(1, "zone2", -1);
    Line(t, "female", "Look, gold in those rocks!", false);
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(0, "task_unit", 0, 0, 0, "goldfound", nullptr, nullptr);
    return true;
}

bool Task24(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Housing Crisis");
    t.AddResourceCondition(kResourcePeople, 10);
    if (auto* step = static_cast<CWaitStep*>(t.AddStep(34))) step->SetSeconds(512);
    Line(t, "teacher", "Your people need more roofs.", true);
    // A command that does nothing shows nothing.
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddNoOp(0);
        stage->AddUnlockType(kHouse, 0);
    }
    // The world action between the two teacher lines breaks the run, so the row has two separate
    // Dialogue entries and no "Dialogue x2".
    Line(t, "teacher", "Build houses from the list.", true);
    return true;
}

// Plays the part of the campaign's lookup for CreateTask. A task id in kRows needs a case here,
// because an id that falls to null builds no task and fails the test.
TaskScript Rows(int32_t id) {
    switch (id) {
        case 1:
            return Task1;
        case 10:
            return Task10;
        case 12:
            return Task12;
        case 13:
            return Task13;
        case 14:
            return Task14;
        case 18:
            return Task18;
        case 21:
            return Task21;
        case 19:
            return Task19;
        case 22:
            return Task22;
        case 24:
            return Task24;
        default:
            return nullptr;
    }
}

struct Row {
    int32_t id;
    const char* expected;
};

// The pieces of a row are adjacent raw strings that the language joins into one, so a space
// between two steps has to stand inside a piece. An empty offer or reward cell reads "none".
const Row kRows[] = {
    {1, R"(| 1 | 1 | "Sheriff's Office Info" | Selected("sheriffsoffice") | none | )"
        R"(Dialogue (portrait "tutorial_portrait.jpg"). | none |)"},
    {12, R"(| 12 | 2 | "Chippewa Tutorial 3" | ObjectExists("male") | none | JournalAdd ("Build a Farm."). )"
         R"(Dialogue x2 ("male"^, "teacher" with portrait "assets/graphics/hud/icons/lumbercamp.jpg", )"
         R"(picture "assets/graphics/hud/icons/up_alpha.png"). WaitGoodies("goodie_bush" x1). )"
         R"(WaitResource(Wood >= 150). Wait 1 s. TextBox (a blank line; "Build a Farm."). | none |)"},
    {14, R"(| 14 | 2 | "Settlin' In" | ObjectExists("wagon2") | none | WaitBuildingCount("wagon_camp"). )"
         R"(TextBox (Turn the Wagon Camp into a Mining Camp.; Earn 400 Gold to pay back the loan.). )"
         R"(Dialogue ("teacher", portrait "assets/graphics/hud/icons/minecamp.jpg"). | none |)"},
    {18,
     R"(| 18 | 3 | "Making Good" | Resource(Gold >= 400) and ObjectExists("banker") | "banker", 400 Gold | )"
     R"(Dialogue ("banker"). WinLevel (Congratulations, you paid off the mayor's loan!). TextBox cleared. )"
     R"(Dialogue (narration^). Travel("hoperiverhustle"). | none |)"},
    {21, R"(| 21 | 1 | "Why Don't You Get A Job" | ObjectExists("employed") and Jobless("male") | none | )"
         R"(Dialogue ("male"). JournalAdd (Employ the farmer at one of your buildings.). )"
         R"(WaitEmployed("male" at any building). | none |)"},
    {22, R"(| 22 | 1 | "Manly Civilization" | ObjectExists("civmale"); linked with task 23 | none | )"
         R"(Dialogue ("male"). | none |)"},
    {24, R"(| 24 | 1 | "Housing Crisis" | Resource(People >= 10) | none | Wait 2 s. Dialogue ("teacher"^). )"
         R"(World actions: unlock "house". Dialogue ("teacher"^). | none |)"},
};

TEST(TaskDescriber, BuiltRowsOfTheTutorialTablesPrintBackAsTheirTranscriptions) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.id);
        // The host is null: building a task and describing it need no world behind them.
        std::unique_ptr<CTask> task(CreateTask(nullptr, row.id, Rows));
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(CTaskDescriber().Describe(*task), row.expected);
    }
}

// A line spoken for a building type names the type by its key, apart from a building named; a type the
// table does not hold leaves the line without a speaker.
TEST(TaskDescriber, ALineForABuildingTypePrintsTheType) {
    // The lookup lambda below captures nothing, and it can still name this variable because the
    // variable is static.
    static const TaskScript lines = [](CTask& t) {
        t.SetKind(1);
        t.SetTitle("Hallelujah");
        // Type 16 has a key and prints as building type "hotel"; 99 has none, so its line turns
        // into narration.
        for (const int32_t type : {kHotel, 99}) {
            auto* line = static_cast<CDialogueStep*>(t.AddStep(3));
            line->SetSpeakerBuildingType(type);
            line->SetText("Ring the bell.");
            line->SetNeedsClick(false);
        }
        Line(t, nullptr, "Ring it again.", false)->SetSpeakerBuilding("hotel");
        return true;
    };
    std::unique_ptr<CTask> task(CreateTask(nullptr, 1, [](int32_t) { return lines; }));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(CTaskDescriber().Describe(*task), R"(| 1 | 1 | "Hallelujah" | none | none | )"
                                                R"(Dialogue x3 (building type "hotel", narration, )"
                                                R"(building "hotel"). | none |)");
}

// A misspelt call in a script shows in its row: the wrong building, a lost caret, a second reward.
TEST(TaskDescriber, ADifferenceInTheScriptChangesItsRow) {
    // Runs the unchanged routine first and then edits its result, so each difference in the row
    // comes from one of the calls that follow.
    const TaskScript variant = [](CTask& t) {
        Task18(t);
        // Item 0 is the banker's line, as conditions and the offer do not go into the step list.
        static_cast<CDialogueStep*>(t.steps.items[0])->SetNeedsClick(true);
        t.offer->costResource = kResourceWood;
        CTask::Reward(&t, kResourceFood, 25);
        CTask::Reward(&t, kResourcePeople, 2);
        return true;
    };
    static TaskScript current;
    // Must be set before CreateTask, which reads it through the lookup during the call.
    current = variant;
    std::unique_ptr<CTask> task(CreateTask(nullptr, 18, [](int32_t) { return current; }));
    ASSERT_NE(task, nullptr);
    const std::string row = CTaskDescriber().Describe(*task);
    // Looks for the altered cells alone, so the rest of the row may be reworded without breaking
    // this test.
    EXPECT_NE(row.find(R"("banker", 400 Wood | Dialogue ("banker"^).)"), std::string::npos) << row;
    EXPECT_NE(row.find("| 25 Food; 2 People |"), std::string::npos) << row;
}

}  // namespace
