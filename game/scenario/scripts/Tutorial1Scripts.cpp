#include <initializer_list>

#include "engine/graphics/PlatformQueries.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/WorldActionStep.h"
#include "game/scenario/scripts/CampaignScripts.h"

// The first tutorial: the sheriff learns to move, gathers two deputies, drives the bandits off and rides out
// at sunset. Task 0 is the whole lesson; tasks 1 to 8 explain a building of the town when the player picks
// one, task 9 answers the empty crate.

namespace {

// Building types by their index in the type table.
constexpr int32_t kSheriffsOffice = 0;
constexpr int32_t kTradingPost = 5;
constexpr int32_t kGeneralStore = 6;
constexpr int32_t kBank = 7;
constexpr int32_t kLumberCamp = 12;
constexpr int32_t kHouse = 15;
constexpr int32_t kHotel = 16;
constexpr int32_t kWell = 19;

// What the tutorial pointer can point at.
constexpr int32_t kPointAtTasks = 1;
constexpr int32_t kPointAtMap = 2;

constexpr int32_t kArrowMarker = 2;
constexpr int32_t kPlayer = 1;
constexpr int32_t kNobody = 0;
constexpr int32_t kBandits = 2;
constexpr double kCameraSpeed = 300.0;

const char* const kSheriff = "sheriff";
const char* const kCryer = "cryer";
const char* const kMayor = "mayor";
const char* const kTeacher = "teacher";
const char* const kDeputy1 = "deputy1";
const char* const kDeputy2 = "deputy2";
const char* const kBandit1 = "bandit1";
const char* const kBandit2 = "bandit2";
const char* const kTutorPortrait = "tutorial_portrait.jpg";

const char* ByInput(const char* touch, const char* keys) {
    return IsTouchPlatform() ? touch : keys;
}

CWorldActionStep* Stage(CTask& t) {
    return t.Add<CWorldActionStep>();
}

CDialogueStep* Say(CTask& t, const char* speaker, const char* text, bool waitForTap) {
    auto* line = t.Add<CDialogueStep>();
    if (line == nullptr) return nullptr;
    line->SetSpeaker(speaker);
    line->SetText(text);
    line->SetNeedsClick(waitForTap);
    return line;
}

void SayWithPortrait(CTask& t, const char* speaker, const char* portrait, const char* text, bool waitForTap) {
    if (CDialogueStep* line = Say(t, speaker, text, waitForTap)) line->SetPortrait(portrait);
}

void Journal(CTask& t, const char* text) {
    if (auto* step = t.Add<CJournalAddStep>()) step->SetText(text);
}

void JournalDone(CTask& t) {
    t.Add<CJournalRemoveStep>();
}

// Replaces the text box with the lines; no lines clears it.
void TextBox(CTask& t, std::initializer_list<const char*> lines) {
    auto* step = t.Add<CTextBoxStep>();
    if (step == nullptr) return;
    step->SetReplace(true);
    for (const char* line : lines)
        step->AddLine(line);
}

void WaitInZone(CTask& t, const char* unit, const char* zone) {
    if (auto* step = t.Add<CWaitInZoneStep>()) step->SetUnitAndZone(unit, zone);
}

void MarkerAt(CTask& t, int32_t x, int32_t y, int32_t offsetY) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddMarker(kArrowMarker, 0, offsetY, x, y);
}

void RemoveMarker(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemoveMarker(kArrowMarker);
}

void CameraTo(CWorldActionStep* stage, const char* name) {
    if (stage == nullptr) return;
    stage->AddCameraTo(name);
    stage->SetCameraSpeed(kCameraSpeed);
}

void PointAt(CTask& t, int32_t target) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddPointTutorialStar(target);
}

void HidePointer(CWorldActionStep* stage) {
    if (stage != nullptr) stage->AddHideTutorialStar();
}

void Walk(CWorldActionStep* stage, const char* name, int32_t x, int32_t y) {
    if (stage != nullptr) stage->AddMoveToCell(name, x, y);
}

void GivePosse(CWorldActionStep* stage, int32_t owner) {
    if (stage == nullptr) return;
    stage->AddSetOwner(0, kSheriff, owner);
    stage->AddSetOwner(0, kDeputy1, owner);
    stage->AddSetOwner(0, kDeputy2, owner);
}

// The town's buildings keep their commands to themselves until later levels teach them.
void LockTheTown(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) {
        for (int32_t bit = 1; bit <= 7; ++bit)
            stage->AddDisableCommand(bit);
    }
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(0, "task_unit", 0, 0, kNobody, kTeacher, "Old", "Jeb");
    if (CWorldActionStep* stage = Stage(t)) {
        for (int32_t bit = 8; bit <= 13; ++bit)
            stage->AddDisableCommand(bit);
    }
}

void TheCallOfTheCrier(CTask& t) {
    Say(t, kTeacher, "Howdy, partner! Trouble's brewing in town. Let's see what the crier has to say.", true);
    if (IsTouchPlatform())
        t.AddDialogueLine("Tap the screen to pick things, or use the keys if you favour them.");
    Walk(Stage(t), kCryer, 4, 10);
    WaitInZone(t, kCryer, "start");
    Journal(t, "Select the exclamation point under the red arrow.");
    MarkerAt(t, 4, 8, 0);
    SayWithPortrait(
        t, nullptr, "tut_task.jpg",
        ByInput("An exclamation point means somebody wants a word. Tap it.",
                "An exclamation point means somebody wants a word. Put the cursor on it and press "
                "the centre button."),
        true);
    TextBox(t, {ByInput("Tap the exclamation point.",
                        "Move the cursor to the exclamation point and press the "
                        "centre button.")});
    Say(t, kCryer, "Hear ye! Bandits on the east road! Sheriff, the town needs you!", true);
    RemoveMarker(t);
    JournalDone(t);
    Journal(t, "Press Close to get back to the game.");
    Journal(t, "Hear what the Sheriff has to say about the bandits.");
    TextBox(t, {"Select the exclamation point over the Sheriff."});
    PointAt(t, kPointAtTasks);
    Say(t, kTeacher,
        ByInput("Your tasks are kept under the clipboard. Tap it any time you lose the trail.",
                "Your tasks are kept under the clipboard. Pick it any time you lose the trail."),
        true);
    TextBox(t, {"Your tasks are under the clipboard."});
    HidePointer(Stage(t));
    Say(t, kSheriff, "Bandits, eh? Not in my town. Not while I wear this star.", true);
    JournalDone(t);
}

void MovingTheSheriff(CTask& t) {
    Say(t, kTeacher,
        ByInput("First, learn to ride. Tap the Sheriff, then tap where he should go.",
                "First, learn to ride. Select the Sheriff, then pick where he should go."),
        true);
    Journal(t, "Move the Sheriff to the arrow over the dry ground.");
    if (CWorldActionStep* stage = Stage(t)) stage->AddSetOwner(0, kSheriff, kPlayer);
    TextBox(t, {"Bring the Sheriff to the arrow.",
                ByInput("Tap him, then tap the spot.", "Select him, then steer the cursor to the spot.")});
    MarkerAt(t, 10, 9, 10);
    WaitInZone(t, kSheriff, "gotozone");
    RemoveMarker(t);
    JournalDone(t);
    SayWithPortrait(t, kTeacher, "tut_greencircle.jpg",
                    "A green ring under a man means he's yours to command.", false);
    Say(t, kTeacher, "Fine riding! But one gun won't stop two bandits.", true);
    Say(t, kTeacher,
        ByInput("Drag a finger to look around town.",
                "Push the direction pad to the edge to look around town."),
        true);
    JournalDone(t);
}

void TheDeputies(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddSpawn(0, kDeputy2, 23, 8, kNobody, kDeputy1, nullptr, nullptr);
        stage->AddSpawn(0, kDeputy2, 24, 8, kNobody, kDeputy2, nullptr, nullptr);
    }
    MarkerAt(t, 20, 9, 0);
    if (CWorldActionStep* stage = Stage(t)) {
        CameraTo(stage, kDeputy1);
        stage->AddPause(nullptr);
        stage->SetPauseSeconds(0.5);
    }
    Journal(t, "Bring the Sheriff to the arrow in front of the Sheriff's Office.");
    CameraTo(Stage(t), kSheriff);
    TextBox(t, {"Bring the Sheriff to his office.",
                ByInput("Drag to scroll the map.", "Scroll with the direction pad."),
                ByInput("Tap where he should go.", "Pick the spot with the cursor.")});
    WaitInZone(t, kSheriff, "deputyzone");
    RemoveMarker(t);
    JournalDone(t);
    PointAt(t, kPointAtMap);
    SayWithPortrait(t, kTeacher, "tut_minimap.jpg",
                    ByInput("Tap the map button to see the whole town at once.",
                            "Pick the map button to see the whole town at once."),
                    false);
    if (CWorldActionStep* stage = Stage(t)) HidePointer(stage);
    if (CWorldActionStep* stage = Stage(t)) {
        Walk(stage, kDeputy1, 23, 10);
        Walk(stage, kDeputy2, 24, 10);
    }
    TextBox(t, {"See what the deputy has to say."});
    Journal(t, "Talk to a deputy.");
    CameraTo(Stage(t), kDeputy1);
    Say(t, kDeputy1, "We heard the crier, Sheriff. Count us in!", true);
    SayWithPortrait(t, kTeacher, "tut_lasso.jpg",
                    ByInput("Three guns now. Drag a loop round the posse to pick all three.",
                            "Three guns now. Throw a lasso round the posse to pick all three."),
                    false);
    SayWithPortrait(t, kTeacher, "tut_lasso.jpg",
                    ByInput("Then tap where they should ride.",
                            "Press the centre button on open ground, steer round them, press again."),
                    false);
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddSetOwner(0, kDeputy1, kPlayer);
        stage->AddSetOwner(0, kDeputy2, kPlayer);
    }
    JournalDone(t);
}

void ThePosse(CTask& t) {
    Journal(t, "Bring the Sheriff and deputies to the front of the bank.");
    TextBox(t,
            {"Move the posse together.",
             ByInput("Drag a loop around all three.",
                     "Press the centre button on open ground, steer a lasso round all three, press again.")});
    MarkerAt(t, 32, 10, 10);
    if (CWorldActionStep* stage = Stage(t)) {
        CameraTo(stage, kMayor);
        stage->AddPause(nullptr);
        stage->SetPauseSeconds(0.5);
    }
    CameraTo(Stage(t), kSheriff);
    if (auto* step = t.Add<CWaitSelectionCountStep>()) step->required = 3;
    TextBox(t, {ByInput("Tap the bank and the posse rides.",
                        "Now pick a spot at the bank and the posse rides.")});
    WaitInZone(t, kSheriff, "bankzone");
    WaitInZone(t, kDeputy1, "bankzone");
    WaitInZone(t, kDeputy2, "bankzone");
    TextBox(t, {});
    RemoveMarker(t);
    Say(t, kMayor, "Sheriff! Two varmints are loafing at the east end. Run them off!", false);
    Say(t, kSheriff, "Leave it to us, Mayor.", false);
    if (CWorldActionStep* stage = Stage(t)) {
        Walk(stage, kSheriff, 37, 10);
        Walk(stage, kDeputy1, 36, 11);
        Walk(stage, kDeputy2, 36, 12);
        CameraTo(stage, kBandit2);
    }
    WaitInZone(t, kDeputy1, "fightzone");
    WaitInZone(t, kDeputy2, "fightzone");
    WaitInZone(t, kSheriff, "fightzone");
}

void TheFight(CTask& t) {
    Say(t, kSheriff, "You two! Clear out of my town.", false);
    Say(t, kBandit2, "Make us, tin star!", false);
    SayWithPortrait(t, kTeacher, "tut_gun.jpg",
                    ByInput("Select your men, then tap a bandit to open fire.",
                            "Select your men, then pick a bandit to open fire."),
                    false);
    Say(t, kTeacher, "Keep your men together. Go get 'em!", true);
    JournalDone(t);
    TextBox(t, {"To fight the Bandits:",
                ByInput("select your men, tap a bandit.", "select your men, pick a bandit.")});
    Journal(t, ByInput("Fight the bandits: select your men, then tap a bandit.",
                       "Fight the bandits: select your men, then pick a bandit with the cursor."));
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddSetOwner(0, kBandit1, kBandits);
        stage->AddSetOwner(0, kBandit2, kBandits);
    }
    if (auto* step = t.Add<CWaitCasualtiesStep>()) step->Set(0, kBandits, 2);
    JournalDone(t);
    if (auto* step = t.Add<CWaitStep>()) step->SetSeconds(3 << 8);
}

void RidingIntoTheSunset(CTask& t) {
    Journal(t, "Enjoy the thanks of the town.");
    Journal(t, "Talk to the Mayor again.");
    Say(t, kSheriff, "That's the last we'll see of them. Let's report to the Mayor.", false);
    TextBox(t, {"Select the exclamation point over the Mayor."});
    GivePosse(Stage(t), kNobody);
    CameraTo(Stage(t), kMayor);
    Say(t, kMayor, "Bless you, boys. This town owes you a debt.", true);
    TextBox(t, {});
    Say(t, kSheriff, "Just doing our job. Come on, boys, the sun's going down.", false);
    if (CWorldActionStep* stage = Stage(t)) {
        Walk(stage, kSheriff, 48, 11);
        Walk(stage, kDeputy1, 48, 12);
        Walk(stage, kDeputy2, 48, 13);
    }
    // Each rider leaves the map in turn; one that gets there early waits for the one before him.
    for (const char* rider : {kSheriff, kDeputy2, kDeputy1}) {
        WaitInZone(t, rider, "sunset");
        if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(0, rider);
    }
    TextBox(t, {});
    Say(t, kTeacher, "Well done, partner. You've learned the ropes.", true);
    if (auto* step = t.Add<CWinLevelStep>()) step->SetText("Bandits beaten, partner!");
    t.AddDialogueLine(
        "The posse rode off into the sunset. But out west, a new town was waiting to be born...");
}

bool Task0(CTask& t) {
    t.SetKind(3);
    t.SetTitle("Tutorial - Scene 1");
    t.AddObjectCondition(-1, kSheriff);
    LockTheTown(t);
    TheCallOfTheCrier(t);
    MovingTheSheriff(t);
    TheDeputies(t);
    ThePosse(t);
    TheFight(t);
    RidingIntoTheSunset(t);
    return true;
}

// A side task that says a word about a building the player picks.
bool BuildingInfo(CTask& t, const char* title, int32_t buildingType, const char* text) {
    t.SetKind(1);
    t.SetTitle(title);
    t.AddSelectedCondition(buildingType, nullptr);
    SayWithPortrait(t, nullptr, kTutorPortrait, text, false);
    return true;
}

bool Task1(CTask& t) {
    return BuildingInfo(t, "Sheriff's Office Info", kSheriffsOffice,
                        "The Sheriff's Office keeps the peace. You'll build one yourself one day.");
}

bool Task2(CTask& t) {
    return BuildingInfo(t, "General Store Info", kGeneralStore,
                        "The General Store sells the town its goods. You'll build one later on.");
}

bool Task3(CTask& t) {
    return BuildingInfo(t, "Lumber Camp Info", kLumberCamp,
                        "The Lumber Camp cuts wood for building. You'll build one soon enough.");
}

bool Task4(CTask& t) {
    return BuildingInfo(t, "Hotel Info", kHotel, "The Hotel puts up travellers. You'll build one later on.");
}

bool Task5(CTask& t) {
    return BuildingInfo(t, "Trading Post Info", kTradingPost,
                        "The Trading Post swaps wood and food for gold. You'll build one later on.");
}

bool Task6(CTask& t) {
    return BuildingInfo(t, "House Info", kHouse,
                        "Houses give your folks a roof. You'll build plenty of them.");
}

bool Task7(CTask& t) {
    return BuildingInfo(t, "Well Info", kWell,
                        "The Well gives the town water. You'll dig one yourself soon.");
}

bool Task8(CTask& t) {
    return BuildingInfo(t, "Bank Info", kBank, "The Bank keeps the town's gold. You'll build one later on.");
}

bool Task9(CTask& t) {
    t.SetKind(1);
    t.SetTitle("And Me Without My Crowbar");
    t.AddGoodieCondition("goodie_crate_empty", 0);
    SayWithPortrait(t, nullptr, kTutorPortrait, "An empty crate. Somebody beat you to it, partner.", false);
    return true;
}

constexpr TaskScript kScripts[] = {Task0, Task1, Task2, Task3, Task4, Task5, Task6, Task7, Task8, Task9};

}  // namespace

TaskScript Tutorial1Script(int32_t id) {
    constexpr int32_t count = static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]));
    return id >= 0 && id < count ? kScripts[id] : nullptr;
}
