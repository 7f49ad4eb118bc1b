/*
 * Drives task steps one frame at a time against a recording host and checks in which frame each
 * step finishes and what it asked the host to do. A test adds steps to a task by kind number,
 * changes the host's fields between frames, then reads currentStep or the host's recorded lists. A
 * task runs its steps in order; a step that finishes in its own run passes on to the next in a
 * later frame, so the order of Frame calls and world changes matters. The travel test alone goes
 * through the task manager, since it checks what Update returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/common/CharacterType.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "tests/game/scenario/TaskTestHost.h"

namespace {

// The type numbers the steps take for what Build makes from the keys "house" and "saloon". Number
// and key must name the same type, or the waits below are never met.
constexpr int32_t kHouse = 15;
constexpr int32_t kSaloon = 4;

// A lone accepted task whose steps a test adds; Frame() is one frame of the task manager for it.
struct StepFixture {
    // The task keeps a pointer to the host, so host must stay declared before task: it is then
    // built first and destroyed last.
    StepFixture() : task(&host) {
        // Set by hand because no manager runs here to offer and accept the task.
        task.accepted = true;
        // Journal steps without a title of their own use this one.
        task.SetTitle("Round up");
    }
    // The cast is unchecked: T must be the class the factory makes for this kind or a base of it,
    // as in Add<CTaskStep>(17). A refused kind gives null.
    template <typename T>
    T* Add(int32_t kind) {
        return static_cast<T*>(task.AddStep(kind));
    }
    void Frame() { task.RunSteps(); }
    // Frames until the task finishes, at most limit; the number run.
    int32_t FramesToFinish(int32_t limit) {
        // Counts from 1 and returns the frame in which done turned true, or -1 when limit frames
        // were not enough. The task completes in a frame after its last step: three journal steps
        // take 4 frames.
        for (int32_t frame = 1; frame <= limit; ++frame) {
            Frame();
            if (task.done) return frame;
        }
        return -1;
    }
    CTaskTestHost host;
    CTask task;
};

TEST(TaskSteps, FactoryMakesTheBuiltKindsAndRefusesTheMissingOnes) {
    CTaskTestHost host;
    CTask task(&host);
    // The list has gaps on purpose; some of the kinds left out are the ones expected to be refused
    // below.
    for (int32_t kind : {0,  1,  2,  3,  4,  6,  7,  8,  9,  15, 16, 17, 18, 19, 20, 22,
                         23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37}) {
        CTaskStep* step = task.AddStep(kind);
        ASSERT_NE(step, nullptr) << kind;
        EXPECT_EQ(step->task, &task);
        // The factory makes the class that carries the kind asked for.
        EXPECT_EQ(static_cast<int32_t>(step->StepKind()), kind);
        EXPECT_EQ(step->IsDialogue(), kind == 3) << kind;
    }
    // The typed way gives the class asked for.
    CWaitResourceStep* wait = task.Add<CWaitResourceStep>();
    ASSERT_NE(wait, nullptr);
    // The dynamic_cast looks at the object's real class, so it fails if the typed Add merely cast
    // some other step.
    EXPECT_EQ(dynamic_cast<CWaitResourceStep*>(static_cast<CTaskStep*>(wait)), wait);
    EXPECT_EQ(task.Add<CWorldActionStep>()->StepKind(), TaskStepKind::kWorldActions);
    // Has to come before the refused kinds, because a refusal marks the whole task broken.
    EXPECT_FALSE(task.IsBroken());
    for (int32_t kind : {5, 10, 14, 21, 38, -1})
        EXPECT_EQ(task.AddStep(kind), nullptr) << kind;
    EXPECT_TRUE(task.IsBroken());
}

// First half: the first frame puts a bubble over the speaker, the tap lets the text show, and the
// step ends once the dialog is closed. Second half: the speaker leaves before the tap, so the step
// ends without showing its text.
TEST(TaskSteps, DialogueWaitsForTheTapOnItsSpeakerAndIsDroppedWhenTheSpeakerGoes) {
    StepFixture f;
    CTestCharacter* jeb = f.host.Spawn("settler_male", "Jeb");
    auto* line = f.Add<CDialogueStep>(3);
    line->SetSpeaker("Jeb");
    line->SetText("Howdy");
    f.task.AddDialogueLine("No tap needed");
    // The line just added is steps[1], as the tapped line took index 0.
    static_cast<CDialogueStep*>(f.task.steps[1])->SetNeedsClick(false);

    f.Frame();
    EXPECT_TRUE(jeb->hasBubble);
    EXPECT_TRUE(f.host.dialogue.empty());
    f.Frame();
    EXPECT_TRUE(f.host.dialogue.empty()) << "shown only after the tap";
    // Plays the player's tap; the step notices it in the next frame.
    jeb->AnswerSpeechBubble();
    f.Frame();
    EXPECT_EQ(f.host.dialogue, std::vector<std::string>{"Jeb: Howdy"});
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0) << "waits while the dialog is open";
    // The host raises dialogOpen when text is shown and never lowers it, so the test closes the
    // dialog itself.
    f.host.dialogOpen = false;
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 1);
    f.Frame();
    ASSERT_EQ(f.host.dialogue.size(), 2U) << "a line without a tap shows in its first run";

    StepFixture g;
    CTestCharacter* mabel = g.host.Spawn("settler_female", "Mabel");
    g.Add<CDialogueStep>(3)->SetSpeaker("Mabel");
    g.Add<CGrantResourceStep>(25)->Set(kResourceGold, 7);
    g.Frame();
    // Tells the task what it would hear when the map drops her. She stays in the test map, so the
    // notice alone ends the step.
    g.task.NotifyObjectRemoved(mabel);
    g.Frame();
    EXPECT_EQ(g.host.economy.amounts[kResourceGold], 7) << "the next step runs in the same frame";
    EXPECT_TRUE(g.host.dialogue.empty());
}

// Each case adds one step, runs it while its condition is unmet, then meets the condition and
// allows exactly one more frame.
TEST(TaskSteps, WaitsFinishOnTheirWorldState) {
    struct Case {
        // Printed with a failure, to tell the cases apart.
        const char* what;
        // Runs after Jeb is spawned, so it may look him up and change him.
        std::function<void(StepFixture&)> add;
        std::function<void(CTaskTestHost&)> meet;
    };
    const Case cases[] = {
        {"unit count", [](StepFixture& f) { f.Add<CWaitUnitCountStep>(8)->Set(21, 1); },
         [](CTaskTestHost& h) { h.Spawn("prospector", nullptr); }},
        {"bridge", [](StepFixture& f) { f.Add<CTaskStep>(17); },
         [](CTaskTestHost& h) { h.bridgeBuilt = true; }},
        {"named in zone", [](StepFixture& f) { f.Add<CWaitInZoneStep>(4)->SetUnitAndZone("Jeb", "ford"); },
         [](CTaskTestHost& h) { h.objectsInZone[h.FindCharacterByName("Jeb")] = "ford"; }},
        {"owner in zone", [](StepFixture& f) { f.Add<CWaitInZoneStep>(4)->SetOwnerAndZone(1, "ford"); },
         [](CTaskTestHost& h) { h.ownersInZone[1] = "ford"; }},
        {"employed", [](StepFixture& f) { f.Add<CWaitEmployedStep>(6)->Set("Jeb", kSaloon); },
         [](CTaskTestHost& h) {
             static_cast<CTestCharacter*>(h.FindCharacterByName("Jeb"))->job = h.Build("saloon");
         }},
        {"reformed",
         [](StepFixture& f) {
             // Static because the character keeps a pointer to the type, which must outlive this
             // lambda.
             static CharacterType drunk;
             drunk.index = 18;
             // Done before the first frame: Jeb is spawned as settler_male, the same type that
             // ends the wait when the case gives it back.
             static_cast<CTestCharacter*>(f.host.FindCharacterByName("Jeb"))->type = &drunk;
             f.Add<CWaitReformedStep>(22)->SetUnit("Jeb");
         },
         [](CTaskTestHost& h) {
             static_cast<CTestCharacter*>(h.FindCharacterByName("Jeb"))->type =
                 TestCharacterType("settler_male");
         }},
        {"goodie", [](StepFixture& f) { f.Add<CWaitGoodiesStep>(28)->Set("goodie_tooth", 0); },
         [](CTaskTestHost& h) { h.test.map.RecordFoundGoodie("goodie_tooth"); }},
        {"resource", [](StepFixture& f) { f.Add<CWaitResourceStep>(26)->Set(kResourceWater, 3); },
         [](CTaskTestHost& h) { h.economy.amounts[kResourceWater] = 3; }},
        {"tool uses", [](StepFixture& f) { f.Add<CWaitToolCountStep>(27)->Set(1, 2); },
         [](CTaskTestHost& h) { h.tools[1] = 2; }},
        {"selection of three", [](StepFixture& f) { f.Add<CWaitSelectionCountStep>(33)->required = 3; },
         [](CTaskTestHost& h) { h.selectionCount = 3; }},
        {"either zone", [](StepFixture& f) { f.Add<CWaitInEitherZoneStep>(37)->Set(1, "ford", "mesa"); },
         [](CTaskTestHost& h) { h.ownersInZone[1] = "mesa"; }},
    };
    for (const Case& c : cases) {
        // A new host for each case, so that no zone, count or amount carries over to the next.
        StepFixture f;
        f.host.Spawn("settler_male", "Jeb");  // present and jobless
        c.add(f);
        // Three frames rather than one, so a step that ended merely by being run again would be
        // caught.
        for (int frame = 0; frame < 3; ++frame)
            f.Frame();
        EXPECT_EQ(f.task.currentStep, 0) << c.what;
        c.meet(f.host);
        f.Frame();
        EXPECT_EQ(f.task.currentStep, 1) << c.what;
    }
}

// The three houses built before the first frame are the starting count, so only a further finished
// one ends the wait. Casualties work the other way: those already there count at once.
TEST(TaskSteps, CountingStepsTakeTheirFirstCountWhenTheyBegin) {
    StepFixture f;
    for (int i = 0; i < 3; ++i)
        f.host.Build("house");
    f.Add<CWaitBuildingCountStep>(1)->buildingType = kHouse;
    f.Frame();
    // State 4 is a building under construction and state 0 a finished one.
    CTestBuilding* fourth = f.host.Build("house", 4);
    f.Frame();
    EXPECT_FALSE(f.task.steps[0]->IsDone()) << "a house under construction does not count";
    fourth->SetState(0);
    f.Frame();
    EXPECT_TRUE(f.task.steps[0]->IsDone());

    StepFixture g;
    // Owner 2 has 6 casualties against the 5 asked for, so the first run finishes the step.
    g.Add<CWaitCasualtiesStep>(15)->Set(0, 2, 5);
    g.host.casualties[2] = 6;
    g.host.casualties[3] = 1;
    g.Frame();
    EXPECT_TRUE(g.task.steps[0]->IsDone());
    // GetCasualties inserts an entry for the owner it is asked about, so an empty map proves that
    // the clearing came after the last read.
    EXPECT_TRUE(g.host.casualties.empty()) << "every owner counts afresh";
}

TEST(TaskSteps, WaitOfTenSecondsFinishesInThe331stRun) {
    StepFixture f;
    // The time is in 1/256 seconds: 2560 / 256 = 10. At 33 runs a second that makes 330 runs, and
    // the step finishes in the one after.
    f.Add<CWaitStep>(34)->SetSeconds(2560);
    f.Frame();
    // With the frame above this makes 330 runs in all.
    for (int run = 2; run <= 330; ++run)
        f.Frame();
    EXPECT_FALSE(f.task.steps[0]->IsDone());
    f.Frame();
    EXPECT_TRUE(f.task.steps[0]->IsDone());
}

TEST(TaskSteps, DestroyedWaitLooksAgainAfterItsTargetIsRemoved) {
    StepFixture f;
    CTestBuilding* bank = f.host.Build("bank", 0, "Bank");
    CTestCharacter* boss = f.host.Spawn("settler_male", "Boss");
    f.Add<CWaitDestroyedStep>(24)->SetTarget("Bank");
    f.Add<CWaitDestroyedStep>(24)->SetTarget("Boss");
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0);
    // State 3 counts as destroyed although the bank still stands in the map's list.
    bank->SetState(3);
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 1);
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 1) << "a character is never destroyed in place";
    f.task.NotifyObjectRemoved(boss);
    // The notice makes the step look its target up again. The host still holds the character, so
    // without a new name the lookup would find him and the wait would go on.
    boss->displayName = "Gone";
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 2);
}

TEST(TaskSteps, JournalStepsUseTheTaskTitleAndTravelActsInTheSameUpdate) {
    StepFixture f;
    f.Add<CJournalAddStep>(19)->SetText("Find the ford");
    auto* own = f.Add<CJournalAddStep>(19);
    // A title on the step wins over the task's; the other two steps fall back to "Round up".
    own->title = "Side note";
    own->SetText("Keep");
    own->SetRemoveOnComplete(false);
    f.Add<CJournalRemoveStep>(20);
    // One frame for each of the three steps and a fourth in which the task completes.
    EXPECT_EQ(f.FramesToFinish(10), 4);
    EXPECT_EQ(f.host.journal, (std::vector<std::string>{"Round up (goes): Find the ford", "Side note: Keep",
                                                        "removed Round up"}));

    CTaskTestHost host;
    // Gives the same script for whatever id the manager asks about.
    CTaskManager manager(&host, [](int32_t) -> TaskScript {
        return [](CTask& t) {
            t.SetKind(3);
            // Asks for 0 gold, so the host's empty stock is enough for the task to start.
            t.AddResourceCondition(kResourceGold, 0);
            static_cast<CTravelStep*>(t.AddStep(29))->SetMapKey("tutorial1");
            return true;
        };
    });
    ASSERT_TRUE(manager.LoadLevelTasks(6));
    // Set by hand, since no host method changes activeLevel; SetActiveLevel only records its call.
    host.activeLevel = 6;
    EXPECT_FALSE(manager.Update());
    EXPECT_TRUE(manager.Update());
    EXPECT_FALSE(manager.tasks[0]->done) << "the travel acts before the task completes";
    ASSERT_EQ(host.events.size(), 1U);
    EXPECT_EQ(host.events[0], (std::pair<int32_t, int32_t>(kEventStartLevel, 0)))
        << "neither next nor successor: a side level";
    // The resume must be saved before the other recorded calls, so it has to be the first entry.
    EXPECT_EQ(host.calls.front(), "save resume");
}

// Fires go 0, 0, 2, 3, 1. No fire and a rising count both keep the step waiting; 1 is below both
// earlier counts and ends it.
TEST(TaskSteps, FireWaitNeedsAFireFirstAndThenFewer) {
    StepFixture f;
    f.Add<CWaitFireCountDropStep>(36);
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0) << "no fire burns";
    f.host.fires = 2;
    f.Frame();
    f.host.fires = 3;
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0);
    f.host.fires = 1;
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 1);
}

TEST(TaskSteps, FeedMessagePostsItsLinesAsOneBoxedTextUntilTheFeedIsEmpty) {
    StepFixture f;
    auto* message = f.Add<CFeedMessageStep>(35);
    message->AddLine("Thanks for playing", 0);
    message->AddLine("The end", 6);
    f.Frame();
    EXPECT_EQ(f.host.feed, std::vector<std::string>{"Thanks for playing\nThe end"});
    // The 6 seconds given with the second line become 6 x 33 = 198 ticks.
    EXPECT_EQ(f.host.feedLifetime, 198);
    EXPECT_TRUE(f.host.feedBoxed);
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0) << "waits while the feed shows lines";
    // Stands for the lines running out, which the host does not do by itself.
    f.host.feed.clear();
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 1);
    // 99 is what the host's ResetFeedLifetime sets, so the step has put the feed back to its
    // default.
    EXPECT_EQ(f.host.feedLifetime, 99);
    EXPECT_FALSE(f.host.feedBoxed);
}

TEST(TaskSteps, WinStepWaitsForTheStatisticsAndLoseStepNeverFinishes) {
    StepFixture f;
    f.task.kind = 3;
    f.Add<CWinLevelStep>(32)->SetText("Well done");
    f.Frame();
    EXPECT_EQ(f.host.statsHeaders, std::vector<std::string>{"Well done"});
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0);
    f.host.dialogOpen = false;
    EXPECT_EQ(f.FramesToFinish(3), 2) << "the step finishes, then the task completes";

    StepFixture g;
    g.Add<CLoseLevelStep>(30)->SetMessage("The town is lost");
    // The step shows its dialog again in each frame, hence three dialogs after three frames.
    EXPECT_EQ(g.FramesToFinish(3), -1);
    EXPECT_EQ(g.host.lostDialogs.size(), 3U);

    StepFixture h;
    auto* box = h.Add<CTextBoxStep>(23);
    box->AddLine("Build a house");
    box->AddLine("Then a well");
    h.host.textBox = {"old"};
    h.Frame();
    EXPECT_EQ(h.host.textBox, (std::vector<std::string>{"old", "Build a house", "Then a well"}));
    // Added after the first box has run but before another frame, which would find no step left
    // and complete the task.
    auto* replacing = h.Add<CTextBoxStep>(23);
    replacing->SetReplace(true);
    replacing->SetReplace(false);
    replacing->AddLine("Only this");
    h.Frame();
    EXPECT_EQ(h.host.textBox, std::vector<std::string>{"Only this"}) << "replace is never cleared";
}

TEST(TaskSteps, ObjectsAreNamedByInstanceNameOrTypeKey) {
    StepFixture f;
    auto* two = f.Add<CWaitObjectsStep>(0);
    // A type key, met by two characters of different names; the saloon below is found by its own
    // name instead.
    two->name = "prospector";
    two->required = 2;
    auto* saloon = f.Add<CWaitObjectsStep>(0);
    saloon->buildingName = "Golden";
    auto* selected = f.Add<CWaitBuildingSelectedStep>(2);
    selected->name = "saloon";
    f.host.Spawn("prospector", "Zeke");
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0);
    f.host.Spawn("prospector", "Abe");
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 1) << "two of the type";

    CTestBuilding* golden = f.host.Build("saloon", 4, "Golden");
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 1) << "under construction does not stand";
    golden->SetState(0);
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 2);

    // The saloon is second in the selection, so the step must look past the first object.
    f.host.selection = {f.host.FindCharacterByName("Zeke"), golden};
    f.host.pointerHeld = true;
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 2) << "waits while the stylus is held";
    f.host.pointerHeld = false;
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 3) << "the saloon matches by its type key";
}

TEST(TaskSteps, RepairedWaitsForFullHealthAndGivesUpOnAMissingName) {
    StepFixture f;
    CTestBuilding* bank = f.host.Build("bank", 1, "Bank");
    // Health counts in 1/256 of a point while maxHealth is in whole points, so this is the
    // smallest possible shortfall.
    bank->health = bank->GetType()->maxHealth * 256 - 1;
    f.Add<CWaitRepairedStep>(16)->name = "Bank";
    f.Add<CWaitRepairedStep>(16)->name = "Nowhere";
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 0);
    bank->health += 1;
    // The first frame ends the bank's step, the second the one whose building does not exist.
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.task.currentStep, 2);
}

}  // namespace
