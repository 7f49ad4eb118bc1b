#include "game/map/MapEconomy.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptSteps.h"

// The second tutorial: the farmer gathers the bandits' loot and the wood of the old mill, repairs the bank,
// finds the prospector a gold vein and leaves town with the mayor's daughter. Task 10 is the whole lesson;
// task 11 is the farmer's word on his ruined farm.

using namespace script;

namespace {

constexpr double kCameraSpeed = 300.0;
constexpr double kQuickCamera = 360.0;
constexpr double kExitCamera = 330.0;
const char* const kMayor = "mayor";
const char* const kFarmer = "man";
const char* const kMiner = "miner";
const char* const kDaughter = "female";
const char* const kTeacher = "teacher";
const char* const kGold = "goodie_goldcashe1";
const char* const kWood = "goodie_woodpile";
const char* const kTutorPortrait = "tutorial_portrait.jpg";

// Only moving, picking up and repairing are taught here: every other command of the town stays off.
void OpenTheLesson(CTask& t) {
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
        for (int32_t bit = 8; bit <= 13; ++bit)
            stage->AddDisableCommand(bit);
        stage->AddDisableCommand(16);
    }
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(kSpawnObject, "task_unit", 0, 0, kNobody, kTeacher, "Old", "Jeb");
    Say(t, kTeacher, "Welcome back to Camp Chippewa. The bandits are gone, but the town's in a sorry state.",
        true);
    TextBox(t, {"Talk to the Mayor."});
    Journal(t, "The Mayor wants a word with you. Select the exclamation point over his head.");
    Say(t, kMayor, "Thank heavens you stayed, friend. Those varmints left us near ruined.", true);
    TextBox(t, {});
    JournalDone(t);
    Say(t, kFarmer, "My farm's in a bad way too, Mayor. What can I do?", false);
    Say(t, kMayor, "Help me set the town right, and I'll see you're paid for it.", false);
}

void FirstGold(CTask& t) {
    PointAt(t, kPointAtGold);
    Say(t, kTeacher, "This counter shows the Gold in your store. Gold buys buildings and goods.", true);
    HidePointer(t);
    SayWithPortrait(t, kTeacher, "tut_pickup.jpg", "Walk a settler onto a pile of loot to pick it up.",
                    false);
    if (CWorldActionStep* stage = Stage(t)) {
        Prop(stage, kGold, 5, 6);
        stage->AddMarker(kArrowMarker, 10, 0, 5, 5);
    }
    TextBox(t, {"Move the farmer onto the Gold to pick it up."});
    Journal(t, "Move the farmer onto the pile of Gold in front of the bank to pick it up.");
    WaitGoodies(t, kGold, 1);
    TextBox(t, {});
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemoveMarker(kArrowMarker);
    JournalDone(t);
}

// Three more piles, the last one under the fog west of the old mill.
void MoreGold(CTask& t) {
    Journal(t, "Talk to the Mayor again.");
    Say(t, kMayor, "The bandits dropped more of our gold as they ran. Fetch it back, would you?", true);
    if (CWorldActionStep* stage = Stage(t)) {
        Prop(stage, kGold, 9, 7);
        Prop(stage, kGold, 16, 7);
        Prop(stage, kGold, 19, 8);
    }
    Journal(t, "Recover 3 more piles of Gold.");
    TextBox(t, {"The bandits dropped some loot.", "Recover 3 piles of Gold."});
    WaitGoodies(t, kGold, 2);
    TextBox(t, {"Recover 2 more piles of Gold."});
    Say(t, kTeacher, "Can't find it? Walk into the dark patches: the fog hides what you haven't explored.",
        true);
    WaitGoodies(t, kGold, 3);
    TextBox(t, {"Recover 1 more pile of Gold."});
    WaitGoodies(t, kGold, 4);
    TextBox(t, {});
    JournalDone(t);
}

void Wood(CTask& t) {
    Journal(t, "Talk to the Mayor again.");
    CameraTo(Stage(t), kMayor, kCameraSpeed);
    Say(t, kMayor, "Fine work! Now the bank needs mending, and mending takes timber.", true);
    JournalDone(t);
    Say(t, kFarmer, "Where would I find timber round here?", false);
    Say(t, kMayor, "The old lumber mill east of town. There's wood lying all about it.", false);
    PointAt(t, kPointAtWood);
    Say(t, kTeacher, "This counter shows your Wood. Most buildings need it.", true);
    if (CWorldActionStep* stage = Stage(t)) stage->AddHideTutorialStar();
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddMarker(kArrowMarker, 0, 0, 23, 10);
        Prop(stage, kWood, 23, 11);
        Prop(stage, kWood, 24, 12);
        Prop(stage, kWood, 26, 12);
        Prop(stage, kWood, 30, 10);
    }
    CameraTo(Stage(t), kFarmer, kCameraSpeed);
    Journal(t, "Go east to the old lumber mill and pick up 4 piles of Wood.");
    TextBox(t, {"Wood lies around the old mill.", "Pick up 4 piles of Wood."});
    WaitGoodies(t, kWood, 1);
    TextBox(t, {"Pick up 3 more piles of Wood."});
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemoveMarker(kArrowMarker);
    WaitGoodies(t, kWood, 2);
    TextBox(t, {"Pick up 2 more piles of Wood."});
    WaitGoodies(t, kWood, 3);
    TextBox(t, {"Pick up 1 more pile of Wood."});
    WaitGoodies(t, kWood, 4);
    TextBox(t, {});
    JournalDone(t);
}

// The bank is lent to the player for the repair and handed back once it is whole.
void RepairTheBank(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddSetOwner(kEveryOfName, "bank", kPlayer);
    if (CWorldActionStep* stage = Stage(t)) stage->AddMarker(kArrowMarker, 0, 0, 5, 2);
    CameraTo(Stage(t), kMayor, kCameraSpeed);
    SayWithPortrait(t, kTeacher, "tut_repair.jpg",
                    ByInput("Tap the farmer, then tap the damaged bank to set him repairing it.",
                            "Select the farmer, move the cursor onto the damaged bank and press the centre "
                            "button to set him repairing it."),
                    false);
    CameraTo(Stage(t), kFarmer, kCameraSpeed);
    TextBox(t, {"Move the farmer onto the bank to repair it.", "Select the bank to see its health."});
    Journal(t, "Move the farmer onto the bank to repair it.");
    if (auto* step = t.Add<CWaitRepairedStep>()) step->name = "bank";
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemoveMarker(kArrowMarker);
    if (CWorldActionStep* stage = Stage(t)) stage->AddSetOwner(kEveryOfName, "bank", kNobody);
    TextBox(t, {});
    JournalDone(t);
    Journal(t, "The Mayor wishes to thank you.");
    CameraTo(Stage(t), kMayor, kCameraSpeed);
    Say(t, kMayor, "The bank stands proud again! But here comes trouble...", true);
    JournalDone(t);
}

void MeetTheProspector(CTask& t) {
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(kSpawnObject, "prospector", 25, 12, kNobody, kMiner, nullptr, nullptr);
    if (CWorldActionStep* stage = Stage(t)) stage->AddMarker(kArrowMarker, 0, 0, 25, 10);
    CameraTo(Stage(t), kMiner, kQuickCamera);
    Say(t, kMiner, "Who's been thievin' the wood from my claim by the mill?", false);
    Say(t, kMayor, "Oh dear. You'd best go and settle it with him, friend.", false);
    CameraTo(Stage(t), kFarmer, kQuickCamera);
    Journal(t, "The prospector has a bone to pick with you. Go and see him by the old mill.");
    TextBox(t, {"Bring the farmer to the Prospector by the old lumber mill."});
    WaitInZone(t, kFarmer, "zone2");
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemoveMarker(kArrowMarker);
    Say(t, kMiner, "That was my wood, sonny. I was savin' it for a mining camp.", true);
    JournalDone(t);
    Say(t, kFarmer, "I'm sorry, sir. It went to mend the bank.", false);
    Say(t, kMiner, "Well, a camp's no good without a vein to work anyhow.", false);
    Say(t, kFarmer, "Then let me find you one. Where should I look?", false);
    Say(t, kMiner, "North-east of the mill, folks say. Find it and we're square.", false);
    Say(t, kFarmer, "You have my word.", false);
    SayWithPortrait(t, kTeacher, "tut_smallgoldvein.jpg", "Gold veins glitter in the rocks like this one.",
                    false);
}

void FindTheVein(CTask& t) {
    Journal(t, "Explore north-east of the lumber mill to find a gold vein.");
    TextBox(t, {"Explore north-east of the lumber mill for the gold vein."});
    WaitInZone(t, kFarmer, "zone1");
    if (CWorldActionStep* stage = Stage(t)) stage->AddReveal(kRevealZone, "zone1", -1);
    JournalDone(t);
    Say(t, kFarmer, "There it is, glittering in the rocks!", false);
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "vein", 38, 2);
    CameraTo(Stage(t), "vein", kCameraSpeed);
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(kFirstOfName, "vein");
    if (CWorldActionStep* stage = Stage(t)) stage->AddUnlockType(kMiningCamp, 0);
    PointAt(t, kPointAtBuild);
    SayWithPortrait(t, kTeacher, "tut_build.jpg",
                    "The saw and hammer opens the list of buildings you can put up.", false);
    SayWithPortrait(t, kTeacher, kTutorPortrait,
                    ByInput("Tap the saw and hammer and pick the Mining Camp.",
                            "Press the saw-and-hammer button and choose the Mining Camp."),
                    false);
    SayWithPortrait(t, kTeacher, kTutorPortrait,
                    ByInput("Drag it where it shows green, then tap Build.",
                            "Move it with the direction pad where it shows green, then press Build."),
                    false);
    TextBox(t, {"Build a Mining Camp close to the gold vein.", "Choose it from the saw-and-hammer list.",
                "Place it where it shows green and build."});
    Journal(t, "Build a Mining Camp close to the gold vein.");
    WaitBuildingCount(t, kMiningCamp);
    HidePointer(t);
    TextBox(t, {});
    if (CWorldActionStep* stage = Stage(t)) stage->AddSetOwner(kEveryOfName, "miningcamp", kNobody);
    JournalDone(t);
}

void SquareWithEveryone(CTask& t) {
    Journal(t, "Talk to the Prospector");
    CameraTo(Stage(t), kMiner, kCameraSpeed);
    Say(t, kMiner, "A fine camp by a fine vein. We're square, sonny.", true);
    JournalDone(t);
    Say(t, kFarmer, "Glad to hear it. Good luck with your digging.", false);
    Journal(t, "Talk to the Mayor about the reward for the repairs.");
    if (CWorldActionStep* stage = Stage(t)) stage->AddMoveToObject(kMiner, "miningcamp");
    CameraTo(Stage(t), kMayor, kCameraSpeed);
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(kFirstOfName, kMiner);
    Say(t, kMayor, "You've done this town proud, friend. I've a proposal.", true);
    Say(t, kFarmer, "I'm listening, Mayor.", false);
    Say(t, kMayor, "Take 400 Gold as a loan and start a settlement of your own in the woods.", false);
    Say(t, kFarmer, "I'll pay back every coin, you have my word.", false);
    Say(t, kMayor, "I know you will. And you'll not be going alone.", false);
    if (auto* step = t.Add<CGrantResourceStep>()) step->Set(kResourceGold, 400);
    JournalDone(t);
    if (CWorldActionStep* stage = Stage(t)) stage->AddMoveToObject(kMayor, "bank");
}

void LeaveTown(CTask& t) {
    Journal(t, "Talk to the Mayor's daughter.");
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(kSpawnObject, "settler_female2", 10, 6, kNobody, kDaughter, "Clara", "Pike");
    CameraTo(Stage(t), kDaughter, kExitCamera);
    Say(t, kDaughter, "Pa says I'm to go with you. I can handle an axe as well as any man.", true);
    JournalDone(t);
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "exit", 42, 10);
    if (CWorldActionStep* stage = Stage(t)) stage->AddReveal(kRevealZone, "zone3", -1);
    if (CWorldActionStep* stage = Stage(t)) stage->AddMarker(kArrowMarker, 0, 0, 42, 10);
    CameraTo(Stage(t), "exit", kExitCamera);
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(kFirstOfName, "exit");
    Journal(t, "Take the farmer and the Mayor's daughter east along the road to the edge of the woods.");
    Say(t, kFarmer, "Glad to have you along. The woods are east, past the end of the road.", false);
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddPause(nullptr);
        stage->SetPauseSeconds(0.5);
        CameraTo(stage, kDaughter, kCameraSpeed);
    }
    if (CWorldActionStep* stage = Stage(t)) stage->AddSetOwner(kFirstOfName, kDaughter, kPlayer);
    TextBox(t, {"Move both east to the edge of town by the road."});
    WaitInZone(t, kFarmer, "zone3");
    WaitInZone(t, kDaughter, "zone3");
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemoveMarker(kArrowMarker);
    Say(t, kFarmer, "Chippewa Woods, here we come.", false);
    Win(t, "The town's on the mend!");
    t.AddDialogueLine(
        "With the Mayor's loan in his pocket, the farmer set off for the woods to build a town "
        "of his own...");
    Travel(t, "tutorial3");
}

bool Task10(CTask& t) {
    t.SetKind(3);
    t.SetTitle("Camp Chippewa 2");
    t.AddObjectCondition(-1, kMayor);
    OpenTheLesson(t);
    FirstGold(t);
    MoreGold(t);
    Wood(t);
    RepairTheBank(t);
    MeetTheProspector(t);
    FindTheVein(t);
    SquareWithEveryone(t);
    LeaveTown(t);
    return true;
}

bool Task11(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Will's Ruined Farm");
    t.AddSelectedCondition(kFarm, nullptr);
    Say(t, kFarmer, "The bandits trampled my crops and ran off my stock. There's nothing left to farm here.",
        false);
    return true;
}

}  // namespace

TaskScript Tutorial2Script(int32_t id) {
    switch (id) {
        case 10:
            return Task10;
        case 11:
            return Task11;
        default:
            return nullptr;
    }
}
