#include "game/map/MapEconomy.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptSteps.h"

// The third tutorial: the farmer and the mayor's daughter settle in the woods. Task 12 carries the lesson
// (food, camp, housing, water, wood, jobs, a farm, newcomers) up to the second wagon; task 13 counts the gold
// of the mining camp and brings the banker, whose offer (task 18) wins the level. The others are hints and
// remarks met on the way; 22 and 23 exclude each other.

using namespace script;

namespace {

const char* const kFarmer = "male";
const char* const kDaughter = "female";
const char* const kTeacher = "teacher";
const char* const kWagon2 = "wagon2";
const char* const kBanker = "banker";
const char* const kBush = "goodie_bush";
const char* const kTutorPortrait = "tutorial_portrait.jpg";
const char* const kLessonTitle = "Chippewa Tutorial 3";
const char* const kPayBackGoal = "Earn 400 Gold to pay back the loan.";

void Marker(CTask& t, int32_t x, int32_t y) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddMarker(kArrowMarker, 0, 0, x, y);
}

void RemoveMarker(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemoveMarker(kArrowMarker);
}

void Lock(CWorldActionStep* stage, int32_t buildingType) {
    if (stage != nullptr) stage->AddLockType(CWorldActionStep::kBuildingTypes, buildingType);
}

void Unlock(CWorldActionStep* stage, int32_t buildingType) {
    if (stage != nullptr) stage->AddUnlockType(buildingType, 0);
}

void WaitFor(CTask& t, const char* name) {
    if (auto* step = t.Add<CWaitObjectsStep>()) step->name = name;
}

// Camps and harvests wait until the lesson reaches them.
void OpenTheLesson(CTask& t) {
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(kSpawnObject, "task_unit", 0, 0, kNobody, kTeacher, "Old", "Jeb");
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddSuppressAlert(kAlertEmploy);
        stage->AddSuppressAlert(kAlertHomeless);
        stage->AddSuppressAlert(kAlertFood);
    }
    if (CWorldActionStep* stage = Stage(t)) {
        for (int32_t bit : {24, 19, 18, 1, 17, 16, 23})
            stage->AddDisableCommand(bit);
    }
    Say(t, kTeacher, "Howdy again! This here's Chippewa Woods, where the farmer means to put down roots.",
        true);
    if (CWorldActionStep* stage = Stage(t)) stage->AddCameraTo(kFarmer);
    TextBox(t, {"See what the farmer has to say."});
    Journal(t, "See what the farmer has to say.");
    Say(t, kFarmer, "Long road, Clara. I could eat a horse.", true);
    Say(t, kDaughter, "There are berries on those bushes yonder, Will.", false);
    JournalDone(t);
}

void Berries(CTask& t) {
    Marker(t, 23, 8);
    if (CDialogueStep* line = SayWithPortrait(t, kTeacher, "assets/graphics/props/bush.png",
                                              "Walk a settler onto a berry bush to gather its food.", false))
        line->SetPicture("assets/graphics/props/bush_alpha.png");
    PointAt(t, kPointAtFood);
    Say(t, kTeacher, "This counter shows your Food. Hungry settlers soon lose heart.", true);
    HidePointer(t);
    TextBox(t, {"Berry bushes feed hungry settlers.", "Collect Food from 2 berry bushes."});
    Journal(t, "Gather Food from 2 berry bushes.");
    WaitGoodies(t, kBush, 1);
    TextBox(t, {"Berry bushes feed hungry settlers.", "Collect Food from 1 more bush."});
    RemoveMarker(t);
    WaitGoodies(t, kBush, 2);
    TextBox(t, {});
    JournalDone(t);
    PointAt(t, kPointAtFood);
    SayWithPortrait(t, kTeacher, "tut_resourcebar.jpg",
                    "The bar up top counts your people, Food, Water, Gold and Wood.", false);
    if (CWorldActionStep* stage = Stage(t)) stage->AddAllowAlert(kAlertFood);
    HidePointer(t);
}

void MakeCamp(CTask& t) {
    TextBox(t, {"Talk to the farmer again."});
    Journal(t, "The farmer has something to say.");
    Say(t, kFarmer, "We'll need a roof before nightfall. Let's make camp.", true);
    SayWithPortrait(t, kTeacher, "wagon_portrait.jpg", "Your covered wagon can be turned into a Wagon Camp.",
                    false);
    if (CWorldActionStep* stage = Stage(t)) stage->AddEnableCommand(24);
    JournalDone(t);
    Journal(t, "Select the covered wagon and choose Make Camp from the action menu.");
    TextBox(t, {"Build a Wagon Camp.", "Select the Covered Wagon.",
                "Choose Make Camp from the action menu and pick a place.", "Then build."});
    if (CWorldActionStep* stage = Stage(t)) {
        Signal(stage, "arrow_site", 24, 9);
        stage->AddCameraTo("arrow_site");
    }
    Wait(t, 1 << 8);
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(kFirstOfName, "arrow_site");
    if (IsTouchPlatform()) PointAt(t, kPointAtMakeCamp);
    SayWithPortrait(t, kTeacher, "assets/graphics/hud/icons/makecamp.png",
                    ByInput("Tap the wagon, then tap Make Camp and tap where the camp should stand.",
                            "Select the wagon, choose Make Camp from the action menu and move the camp into "
                            "place."),
                    false);
    Marker(t, 24, 12);
    WaitBuildingCount(t, kWagonCamp);
    HidePointer(t);
    RemoveMarker(t);
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "wagondone", 0, 0);
    TextBox(t, {});
    JournalDone(t);
}

void Housing(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddAllowAlert(kAlertHomeless);
    Say(t, kTeacher, "A fine camp! Now your settlers need a place in it.", false);
    if (IsTouchPlatform()) {
        SayWithPortrait(t, kTeacher, kTutorPortrait, "Tap a settler, then tap the camp to send him home.",
                        false);
        SayWithPortrait(t, kTeacher, kTutorPortrait, "Tap the alert buttons to find who needs you.", false);
    }
    PointAt(t, kPointAtHomeless);
    SayWithPortrait(t, kTeacher, "tut_homeless.jpg", "This alert lights up while a settler has no roof.",
                    false);
    HidePointer(t);
    SayWithPortrait(t, kTeacher, "tut_house.jpg",
                    "Settlers who move into a camp become citizens of your town.", false);
    TextBox(t, {"Move both settlers to the wagon camp."});
    Journal(t, "Bring both settlers to the wagon camp to be housed.");
    WaitFor(t, "civilian_male");
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "civmale", 0, 0);
    WaitFor(t, "civilian_female");
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "civfem", 0, 0);
    JournalDone(t);
    if (CWorldActionStep* stage = Stage(t)) stage->AddAllowAlert(kAlertEmploy);
    SayWithPortrait(t, kTeacher, "tut_jobless.jpg",
                    "Citizens want work. The jobless alert shows who has none.", false);
    Say(t, kTeacher, "But first: folks can't live without water.", true);
}

void Water(CTask& t) {
    Unlock(Stage(t), kWell);
    TextBox(t, {"Build a Well from the saw-and-hammer list."});
    Journal(t, "Build a Well for water.");
    WaitBuildingCount(t, kWell);
    TextBox(t, {});
    Lock(Stage(t), kWell);
    CameraTo(Stage(t), "well", 400.0);
    PointAt(t, kPointAtWater);
    Say(t, kTeacher, "That well will keep your Water counter full.", true);
    HidePointer(t);
    JournalDone(t);
}

void LumberCamp(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddEnableCommand(18);
    Say(t, kTeacher, "Next, a farm for steady food. That takes Wood.", true);
    Journal(t, "Build a Farm for a steady supply of Food.");
    Say(t, kFarmer, "Plenty of timber in these woods.", true);
    if (CDialogueStep* line = SayWithPortrait(
            t, kTeacher, "assets/graphics/hud/icons/lumbercamp.jpg",
            ByInput("Tap the Wagon Camp and tap Make Lumber Camp.",
                    "Select the Wagon Camp and choose Make Lumber Camp from the action menu."),
            false))
        line->SetPicture("assets/graphics/hud/icons/up_alpha.png");
    Journal(t, "Turn the Wagon Camp into a Lumber Camp.");
    TextBox(t, {"Turn the Wagon Camp into a Lumber Camp.", "First select the Wagon Camp.",
                "Choose Make Lumber Camp from the action menu."});
    WaitBuildingCount(t, kLumberCamp);
    if (CWorldActionStep* stage = Stage(t)) stage->AddDisableCommand(18);
    JournalDone(t);
    if (CWorldActionStep* stage = Stage(t)) {
        stage->AddProductionBonus(kResourceWood, 512, kLumberCamp);
        stage->AddProductionBonus(kResourceGold, 768, kMiningCamp);
    }
    if (CWorldActionStep* stage = Stage(t)) {
        Prop(stage, "goodie_woodpile", 42, 8);
        Prop(stage, "goodie_woodpile", 43, 10);
        Prop(stage, "goodie_woodpile", 40, 11);
    }
}

void Jobs(CTask& t) {
    SayWithPortrait(t, kTeacher, "tut_hire.jpg", "A camp only works with workers. Send a citizen to it.",
                    false);
    TextBox(t, {"Employ the farmer at the Lumber Camp."});
    Journal(t, "Employ the farmer at the Lumber Camp.");
    WaitEmployed(t, kFarmer, kLumberCamp);
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "employed", 0, 0);
    JournalDone(t);
    SayWithPortrait(t, kTeacher, kTutorPortrait, "Two hands cut wood faster than one.", false);
    Say(t, kFarmer, "Come lend a hand, Clara.", false);
    Say(t, kDaughter, "I'm coming, I'm coming.", false);
    TextBox(t, {"Employ the daughter at the Lumber Camp."});
    Journal(t, "Employ the daughter at the Lumber Camp.");
    WaitEmployed(t, kDaughter, kLumberCamp);
    TextBox(t, {"", "Collect 150 Wood. See the clipboard."});
    JournalDone(t);
    Journal(t, "Collect 150 Wood: pick up the piles nearby, or wait for the camp to cut it.");
    WaitResource(t, kResourceWood, 150);
    JournalDone(t);
}

void Farm(CTask& t) {
    TextBox(t, {"", "Build a Farm."});
    Unlock(Stage(t), kFarm);
    Journal(t, "Build a Farm.");
    SayWithPortrait(t, kTeacher, "assets/graphics/buildings/farm_portrait.jpg",
                    "You've the Wood. Put up a Farm from the saw-and-hammer list.", false);
    Say(t, kFarmer, "Now that's work I know.", false);
    WaitBuildingCount(t, kFarm);
    Lock(Stage(t), kFarm);
    PointAt(t, kPointAtFood);
    Say(t, kTeacher, "Once worked, the farm keeps your Food counter up.", true);
    HidePointer(t);
    JournalDone(t);
    TextBox(t, {});
    Say(t, kTeacher, "A farm needs a farmhand, though.", true);
    if (CDialogueStep* line =
            SayWithPortrait(t, kTeacher, "assets/graphics/hud/icons/quitjob.png",
                            "Quit Job in the action menu frees a worker for other work.", false))
        line->SetPicture("assets/graphics/hud/icons/up2_alpha.png");
    TextBox(t, {"Make the daughter quit the Lumber Camp.", "Then employ her at the Farm."});
    Journal(t, "Select the daughter, choose Quit Job from the action menu, then employ her at the Farm.");
    if (auto* step = t.Add<CWaitLeftWorkStep>()) step->Set(kDaughter, kLumberCamp);
    TextBox(t, {"Employ the daughter at the Farm."});
    WaitEmployed(t, kDaughter, kFarm);
    Say(t, kDaughter, "Fresh corn by summer, you'll see.", false);
    JournalDone(t);
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "farming", 0, 0);
    TextBox(t, {});
}

void Newcomers(CTask& t) {
    Say(t, kTeacher, "A working town draws newcomers. Keep 'em fed and housed.", true);
    Journal(t, "Await the arrival of new Settlers.");
    TextBox(t, {"Await arrival of new Settlers."});
    WaitFor(t, "greeted");
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(kFirstOfName, "greeted");
    TextBox(t, {});
    JournalDone(t);
}

void SecondWagon(CTask& t) {
    if (CWorldActionStep* stage = Stage(t)) stage->AddEnableCommand(19);
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(kSpawnObject, "covered_wagon", 42, 4, kPlayer, kWagon2, nullptr, nullptr);
    CameraTo(Stage(t), kWagon2, 350.0);
    if (CWorldActionStep* stage = Stage(t)) stage->AddMoveToObject(kWagon2, "well");
    Say(t, kTeacher, "Here comes another wagon down the trail!", true);
    Say(t, kWagon2, "Howdy, neighbours! We heard there's gold hereabouts.", false);
    Say(t, kTeacher, "Gold is just what you need to repay the Mayor's loan.", true);
    Journal(t, kPayBackGoal);
    Journal(t, "Build a Mining Camp near a gold vein, or turn the new wagon into one.");
    TextBox(t, {kPayBackGoal, "Build a Mining Camp by a gold vein."});
    Unlock(Stage(t), kMiningCamp);
    if (auto* step = t.Add<CWaitObjectsStep>()) step->buildingName = "miningcamp";
}

bool Task12(CTask& t) {
    t.SetKind(2);
    t.SetTitle(kLessonTitle);
    t.AddObjectCondition(-1, kFarmer);
    OpenTheLesson(t);
    Berries(t);
    MakeCamp(t);
    Housing(t);
    Water(t);
    LumberCamp(t);
    Jobs(t);
    Farm(t);
    Newcomers(t);
    SecondWagon(t);
    return true;
}

// Task 13 ends on a hotel, which stays locked in this level: it holds there once the banker is on his way.
bool Task13(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Pay Back");
    t.AddBuildingStandsCondition(kMiningCamp);
    Lock(Stage(t), kMiningCamp);
    Unlock(Stage(t), kWell);
    TextBox(t, {"Employ a citizen at the Mining Camp.", kPayBackGoal});
    JournalDone(t);
    Journal(t, kPayBackGoal);
    WaitResource(t, kResourceGold, 200);
    TextBox(t, {"200 Gold earned, 200 to go."});
    WaitResource(t, kResourceGold, 300);
    TextBox(t, {"300 Gold earned, 100 to go."});
    WaitResource(t, kResourceGold, 400);
    TextBox(t, {});
    JournalDone(t);
    Journal(t, "Talk to the Mayor to pay off the loan.");
    if (CWorldActionStep* stage = Stage(t))
        stage->AddSpawn(kSpawnObject, "mayor", 42, 4, kNobody, kBanker, "Mayor", "Pike");
    CameraTo(Stage(t), kBanker, 450.0);
    if (CWorldActionStep* stage = Stage(t)) stage->AddMoveToObject(kBanker, "farm");
    WaitBuildingCount(t, kHotel);
    return true;
}

bool Task14(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Settlin' In");
    t.AddObjectCondition(-1, kWagon2);
    WaitBuildingCount(t, kWagonCamp);
    TextBox(t, {"Turn the Wagon Camp into a Mining Camp.", kPayBackGoal});
    SayWithPortrait(t, kTeacher, "assets/graphics/hud/icons/minecamp.jpg",
                    "A camp by a gold vein can become a Mining Camp from its action menu.", false);
    return true;
}

bool Task15(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Settlin' In");
    t.AddZoneCondition(kWagon2, -1, "zone2");
    Say(t, kTeacher, "See the glitter in those hills? That's a gold vein.", true);
    return true;
}

bool Task16(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Meet N Greet");
    t.AddResourceCondition(kResourcePeople, 3);
    t.AddObjectCondition(-1, "farming");
    if (CWorldActionStep* stage = Stage(t)) stage->AddRemove(kFirstOfName, "farming");
    Journal(t, "Talk to the Mayor's daughter.");
    Say(t, kDaughter, "Will, look! Somebody new has come to join us.", true);
    JournalDone(t);
    PointAt(t, kPointAtPeople);
    Say(t, kTeacher, "This counter shows how many folks live in your town.", true);
    if (CWorldActionStep* stage = Stage(t)) stage->AddHideTutorialStar();
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "greeted", 0, 0);
    return true;
}

bool Task17(CTask& t) {
    t.SetKind(2);
    t.SetTitle("Settlin' In");
    t.AddResourceCondition(kResourcePeople, 4);
    Say(t, kTeacher, "Your town is growing. Every newcomer needs a roof and a job.", true);
    WaitResource(t, kResourcePeople, 7);
    PointAt(t, kPointAtNextUnit);
    Say(t, kTeacher,
        ByInput("Lost track of somebody? Tap this button to jump from one of your folks to the next.",
                "Lost track of somebody? This button jumps from one of your folks to the next."),
        true);
    HidePointer(t);
    WaitResource(t, kResourcePeople, 8);
    return true;
}

bool Task18(CTask& t) {
    t.SetKind(3);
    t.SetTitle("Making Good");
    t.AddResourceCondition(kResourceGold, 400);
    t.AddObjectCondition(-1, kBanker);
    if (TaskOffer* offer = t.CreateOffer()) {
        offer->question = "Pay the Mayor back his 400 Gold now?";
        offer->giverUnitName = kBanker;
        offer->cost = 400;
        offer->costResource = kResourceGold;
    } else {
        return false;
    }
    Say(t, kBanker, "Paid in full, and early too. You've the makings of a fine town, son.", false);
    Win(t, "The Mayor's loan is paid!");
    TextBox(t, {});
    t.AddDialogueLine(
        "With the debt paid, the family set out for Hope River, where a real town waited to be "
        "built...");
    Travel(t, "hoperiverhustle");
    return true;
}

bool Task19(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Gold Vein");
    t.AddZoneCondition(nullptr, kPlayer, "zone2");
    if (CWorldActionStep* stage = Stage(t)) stage->AddReveal(kRevealZone, "zone2", -1);
    Say(t, kDaughter, "Look there, gold in those rocks!", false);
    if (CWorldActionStep* stage = Stage(t)) Signal(stage, "goldfound", 0, 0);
    return true;
}

bool Task20(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Dead Mine");
    t.AddZoneCondition(nullptr, kPlayer, "zone1");
    if (CWorldActionStep* stage = Stage(t)) stage->AddReveal(kRevealZone, "zone1", -1);
    Say(t, kTeacher, "This old vein's played out. No use digging here.", true);
    return true;
}

bool Task21(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Why Don't You Get A Job");
    t.AddObjectCondition(-1, "employed");
    t.AddJoblessCondition(kFarmer);
    Say(t, kFarmer, "Idle hands won't pay the Mayor back. I'd best find work.", false);
    Journal(t, "Employ the farmer at one of your buildings.");
    WaitEmployed(t, kFarmer, kAnyBuilding);
    return true;
}

bool Task22(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Manly Civilization");
    t.AddObjectCondition(-1, "civmale");
    t.linkedTaskId = 23;
    Say(t, kFarmer, "A roof over my head at last. Feels like home already.", false);
    return true;
}

bool Task23(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Feminine Civilization");
    t.AddObjectCondition(-1, "civfem");
    t.linkedTaskId = 22;
    Say(t, kDaughter, "It's no parlour, but it's ours.", false);
    return true;
}

bool Task24(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Housing Crisis");
    t.AddResourceCondition(kResourcePeople, 10);
    Wait(t, 2 << 8);
    Say(t, kTeacher, "Ten souls and counting! The camp can't hold them all.", true);
    Unlock(Stage(t), kHouse);
    Say(t, kTeacher, "You can build Houses now. Find them in the saw-and-hammer list.", true);
    return true;
}

bool Task25(CTask& t) {
    t.SetKind(1);
    t.SetTitle("Mini-Map Details");
    t.AddResourceCondition(kResourcePeople, 6);
    PointAt(t, kPointAtMap);
    SayWithPortrait(t, kTeacher, "tut_minimap.jpg",
                    "The map shows your whole town, and where your folks are.", false);
    HidePointer(t);
    return true;
}

constexpr TaskScript kScripts[] = {Task12, Task13, Task14, Task15, Task16, Task17, Task18,
                                   Task19, Task20, Task21, Task22, Task23, Task24, Task25};
constexpr int32_t kFirstTask = 12;

}  // namespace

TaskScript Tutorial3Script(int32_t id) {
    const int32_t index = id - kFirstTask;
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
