/*
 * Runs the level as a set of task functions, which Tutorial3Script hands out by id. Task12 strings
 * the lesson's steps together in a fixed order: as a rule a step shows its text, waits until the
 * player has done what it asks and tidies up before the next begins. The tasks do not call each
 * other but meet through named objects in the level: one task creates a signal, a wagon or a
 * banker, and another waits for that name. Even the lesson waits for Task16 in this way before it
 * sends the second wagon.
 */
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/Tutorial3Spots.h"

// The third tutorial: the farmer and the mayor's daughter settle in the woods. Task 12 carries the lesson
// (food, camp, housing, water, wood, jobs, a farm, newcomers) up to the second wagon; task 13 counts the gold
// of the mining camp and brings the banker, whose offer (task 18) wins the level. The others are hints and
// remarks met on the way; 22 and 23 exclude each other.

using namespace script;
namespace spot = spots::tutorial3;

namespace {

// These names tie the steps to objects in the level: speakers, camera targets, spawned units and
// waited-for objects are all found by the same string. The farmer and the daughter are not spawned
// here, so their names must match what the level already holds.
const char* const kFarmer = "male";
const char* const kDaughter = "female";
const char* const kTeacher = "teacher";
const char* const kWagon2 = "wagon2";
const char* const kBanker = "banker";
const char* const kBush = "goodie_bush";
const char* const kWoodPile = "goodie_woodpile";
const char* const kTutorPortrait = "tutorial_portrait.jpg";
const char* const kLessonTitle = "Chippewa Tutorial 3";
// The 400 is plain text here, so it has to be kept equal to the amounts that Task13 waits for and
// Task18 charges.
const char* const kPayBackGoal = "Earn 400 Gold to pay back the loan.";

// Camps and harvests wait until the lesson reaches them.
void OpenTheLesson(CTask& t) {
    // Comes first because the lines that follow, in this task and the others, are spoken under
    // this name.
    Actions(t, {Signal{.name = kTeacher, .firstName = "Old", .lastName = "Jeb"}});
    // The three alerts are held back until they have been explained: Berries lets the food alert
    // through, Housing the homeless alert at its start and the employment alert once both settlers
    // are housed.
    Actions(t, {SuppressAlert{kAlertKindEmploy}, SuppressAlert{kAlertKindHomeless},
                SuppressAlert{kAlertKindFood}});
    // The three make-camp commands come back one at a time, in MakeCamp, LumberCamp and
    // SecondWagon. A player who could use them earlier would overtake the waits of those steps.
    Actions(t, {
                   DisableCommand{kBuildingCommandMakeWagonCamp},
                   DisableCommand{kBuildingCommandMakeMiningCamp},
                   DisableCommand{kBuildingCommandMakeLumberCamp},
                   DisableCommand{kBuildingCommandDestroy},
                   DisableCommand{kBuildingCommandHarvestGold},
                   DisableCommand{kBuildingCommandHarvestWood},
                   DisableCommand{kBuildingCommandBreakCamp},
               });
    SayOnTap(t, kTeacher,
             "Howdy again! This here's Chippewa Woods, where the farmer means to put down roots.");
    Actions(t, {CameraTo{kFarmer}});
    TextBox(t, {"See what the farmer has to say."});
    JournalAdd(t, "See what the farmer has to say.");
    SayOnTap(t, kFarmer, "Long road, Clara. I could eat a horse.");
    Say(t, kDaughter, "There are berries on those bushes yonder, Will.");
    JournalRemove(t);
}

void Berries(CTask& t) {
    Actions(t, {Marker{spot::kBerryArrow}});
    Say(t, kTeacher, "Walk a settler onto a berry bush to gather its food.",
        Portrait{"assets/graphics/props/bush.png"}, Picture{"assets/graphics/props/bush_alpha.png"});
    Actions(t, {PointAt{kPointerTargetFood}});
    SayOnTap(t, kTeacher, "This counter shows your Food. Hungry settlers soon lose heart.");
    Actions(t, {HidePointer{}});
    TextBox(t, {"Berry bushes feed hungry settlers.", "Collect Food from 2 berry bushes."});
    JournalAdd(t, "Gather Food from 2 berry bushes.");
    // The arrow stays up until the first bush is gathered; after that the text alone leads to the
    // second.
    WaitGoodies(t, kBush, 1);
    TextBox(t, {"Berry bushes feed hungry settlers.", "Collect Food from 1 more bush."});
    Actions(t, {RemoveMarker{}});
    // The count is a running total, not a further amount: 1 bush ends the wait above, and 2 in
    // all, so one more, ends this one.
    WaitGoodies(t, kBush, 2);
    ClearTextBox(t);
    JournalRemove(t);
    Actions(t, {PointAt{kPointerTargetFood}});
    Say(t, kTeacher, "The bar up top counts your people, Food, Water, Gold and Wood.",
        Portrait{"tut_resourcebar.jpg"});
    Actions(t, {AllowAlert{kAlertKindFood}});
    Actions(t, {HidePointer{}});
}

void MakeCamp(CTask& t) {
    TextBox(t, {"Talk to the farmer again."});
    JournalAdd(t, "The farmer has something to say.");
    SayOnTap(t, kFarmer, "We'll need a roof before nightfall. Let's make camp.");
    Say(t, kTeacher, "Your covered wagon can be turned into a Wagon Camp.", Portrait{"wagon_portrait.jpg"});
    // Enabled before the text that asks for it, since the lesson then waits for the camp and could
    // not go on without the command.
    Actions(t, {EnableCommand{kBuildingCommandMakeWagonCamp}});
    JournalRemove(t);
    JournalAdd(t, "Select the covered wagon and choose Make Camp from the action menu.");
    TextBox(t, {"Build a Wagon Camp.", "Select the Covered Wagon.", "Action menu: Make Camp.",
                "Pick a spot and build."});
    // The camera is aimed at an object by name, so a signal is put on the empty site for it to
    // look at and taken away again after the pause.
    Actions(t, {Signal{"arrow_site", spot::kCampSite}, CameraTo{"arrow_site"}});
    Wait(t, 1);
    Actions(t, {Remove{"arrow_site"}});
    // The pointer is shown on touch screens only, while the HidePointer below runs for both kinds
    // of input.
    if (TouchScreen()) Actions(t, {PointAt{kPointerTargetMakeCamp}});
    Say(t, kTeacher,
        ByInput("Tap the wagon, then tap Make Camp and tap where the camp should stand.",
                "Select the wagon, choose Make Camp from the action menu and move the camp into place."),
        Portrait{"assets/graphics/hud/icons/makecamp.png"});
    Actions(t, {Marker{spot::kCampArrow}});
    WaitBuildingCount(t, kBuildingTypeWagonCamp);
    Actions(t, {HidePointer{}});
    Actions(t, {RemoveMarker{}});
    Actions(t, {Signal{"wagondone"}});
    ClearTextBox(t);
    JournalRemove(t);
}

void Housing(CTask& t) {
    // The alert is let through before the pointer is aimed at it further down, and while both
    // settlers are still without a home.
    Actions(t, {AllowAlert{kAlertKindHomeless}});
    Say(t, kTeacher, "A fine camp! Now your settlers need a place in it.");
    if (TouchScreen()) {
        Say(t, kTeacher, "Tap a settler, then tap the camp to send him home.", Portrait{kTutorPortrait});
        Say(t, kTeacher, "Tap the alert buttons to find who needs you.", Portrait{kTutorPortrait});
    }
    Actions(t, {PointAt{kPointerTargetHomelessAlert}});
    Say(t, kTeacher, "This alert lights up while a settler has no roof.", Portrait{"tut_homeless.jpg"});
    Actions(t, {HidePointer{}});
    Say(t, kTeacher, "Settlers who move into a camp become citizens of your town.",
        Portrait{"tut_house.jpg"});
    TextBox(t, {"Move both settlers to the wagon camp."});
    JournalAdd(t, "Bring both settlers to the wagon camp to be housed.");
    // The waits run one after the other, so if the daughter moves in first, her signal still comes
    // only after the farmer's. "civmale" is what Task22 looks for and "civfem" what Task23 looks
    // for.
    WaitObjects(t, "civilian_male");
    Actions(t, {Signal{"civmale"}});
    WaitObjects(t, "civilian_female");
    Actions(t, {Signal{"civfem"}});
    JournalRemove(t);
    Actions(t, {AllowAlert{kAlertKindEmploy}});
    Say(t, kTeacher, "Citizens want work. The jobless alert shows who has none.",
        Portrait{"tut_jobless.jpg"});
    SayOnTap(t, kTeacher, "But first: folks can't live without water.");
}

void Water(CTask& t) {
    Actions(t, {Unlock{kBuildingTypeWell}});
    TextBox(t, {"Build a Well from the saw-and-hammer list."});
    JournalAdd(t, "Build a Well for water.");
    WaitBuildingCount(t, kBuildingTypeWell);
    ClearTextBox(t);
    // Once the well stands, its type is closed again and stays so until Task13 opens it after the
    // mining camp is built.
    Actions(t, {Lock{kBuildingTypeWell}});
    // Needs the finished well as its target, so it must stay behind the wait above.
    Actions(t, {CameraTo{"well", 400.0}});
    Actions(t, {PointAt{kPointerTargetWater}});
    SayOnTap(t, kTeacher, "That well will keep your Water counter full.");
    Actions(t, {HidePointer{}});
    JournalRemove(t);
}

void LumberCamp(CTask& t) {
    Actions(t, {EnableCommand{kBuildingCommandMakeLumberCamp}});
    SayOnTap(t, kTeacher, "Next, a farm for steady food. That takes Wood.");
    JournalAdd(t, "Build a Farm for a steady supply of Food.");
    SayOnTap(t, kFarmer, "Plenty of timber in these woods.");
    Say(t, kTeacher,
        ByInput("Tap the Wagon Camp and tap Make Lumber Camp.",
                "Select the Wagon Camp and choose Make Lumber Camp from the action menu."),
        Portrait{"assets/graphics/hud/icons/lumbercamp.jpg"},
        Picture{"assets/graphics/hud/icons/up_alpha.png"});
    JournalAdd(t, "Turn the Wagon Camp into a Lumber Camp.");
    TextBox(t, {"Make it a Lumber Camp.", "First select the Wagon Camp.", "Choose Make Lumber Camp."});
    WaitBuildingCount(t, kBuildingTypeLumberCamp);
    // Closed again as soon as one camp has been converted, so the lesson yields a single Lumber
    // Camp by this command.
    Actions(t, {DisableCommand{kBuildingCommandMakeLumberCamp}});
    JournalRemove(t);
    // The factors multiply the output: where a Lumber Camp would give 10 Wood it gives 20, and a
    // Mining Camp gives 30 Gold for 10. The gold rate is set already, before the lesson offers a
    // Mining Camp, so it holds from the first one on.
    Actions(t, {
                   ProductionRate{.resource = kResourceWood, .factor = 2, .at = kBuildingTypeLumberCamp},
                   ProductionRate{.resource = kResourceGold, .factor = 3, .at = kBuildingTypeMiningCamp},
               });
    // The piles are laid out before Jobs asks for 150 Wood, whose journal entry offers them as the
    // quicker way to reach it.
    Actions(t, {
                   Prop{kWoodPile, spot::kWoodpile1},
                   Prop{kWoodPile, spot::kWoodpile2},
                   Prop{kWoodPile, spot::kWoodpile3},
               });
}

void Jobs(CTask& t) {
    Say(t, kTeacher, "A camp only works with workers. Send a citizen to it.", Portrait{"tut_hire.jpg"});
    TextBox(t, {"Employ the farmer at the Lumber Camp."});
    JournalAdd(t, "Employ the farmer at the Lumber Camp.");
    WaitEmployed(t, kFarmer, kBuildingTypeLumberCamp);
    // Lets Task21 begin to watch for a jobless farmer; before this first job he would always count
    // as one.
    Actions(t, {Signal{"employed"}});
    JournalRemove(t);
    Say(t, kTeacher, "Two hands cut wood faster than one.", Portrait{kTutorPortrait});
    Say(t, kFarmer, "Come lend a hand, Clara.");
    Say(t, kDaughter, "I'm coming, I'm coming.");
    TextBox(t, {"Employ the daughter at the Lumber Camp."});
    JournalAdd(t, "Employ the daughter at the Lumber Camp.");
    WaitEmployed(t, kDaughter, kBuildingTypeLumberCamp);
    TextBox(t, {"", "Collect 150 Wood. See the clipboard."});
    JournalRemove(t);
    JournalAdd(t, "Collect 150 Wood: pick up the piles nearby, or wait for the camp to cut it.");
    // Holds the lesson until the Wood is in stock, because the next step opens the Farm and
    // expects the player to be able to pay for it.
    WaitResource(t, kResourceWood, 150);
    JournalRemove(t);
}

void Farm(CTask& t) {
    TextBox(t, {"", "Build a Farm."});
    Actions(t, {Unlock{kBuildingTypeFarm}});
    JournalAdd(t, "Build a Farm.");
    Say(t, kTeacher, "You've the Wood. Put up a Farm from the saw-and-hammer list.",
        Portrait{"assets/graphics/buildings/farm_portrait.jpg"});
    Say(t, kFarmer, "Now that's work I know.");
    WaitBuildingCount(t, kBuildingTypeFarm);
    // One Farm is enough for the steps that follow, which employ the daughter there and later send
    // the banker towards it.
    Actions(t, {Lock{kBuildingTypeFarm}});
    Actions(t, {PointAt{kPointerTargetFood}});
    SayOnTap(t, kTeacher, "Once worked, the farm keeps your Food counter up.");
    Actions(t, {HidePointer{}});
    JournalRemove(t);
    ClearTextBox(t);
    SayOnTap(t, kTeacher, "A farm needs a farmhand, though.");
    Say(t, kTeacher, "Quit Job in the action menu frees a worker for other work.",
        Portrait{"assets/graphics/hud/icons/quitjob.png"},
        Picture{"assets/graphics/hud/icons/up2_alpha.png"});
    TextBox(t, {"Make the daughter quit the Lumber Camp.", "Then employ her at the Farm."});
    JournalAdd(t, "Select the daughter, choose Quit Job from the action menu, then employ her at the Farm.");
    // Quitting and being hired are awaited separately, so the text box can drop the first half of
    // the instruction as soon as she has left the Lumber Camp.
    WaitLeftWork(t, kDaughter, kBuildingTypeLumberCamp);
    TextBox(t, {"Employ the daughter at the Farm."});
    WaitEmployed(t, kDaughter, kBuildingTypeFarm);
    Say(t, kDaughter, "Fresh corn by summer, you'll see.");
    JournalRemove(t);
    // Half of what Task16 needs to start; the other half is a third inhabitant.
    Actions(t, {Signal{"farming"}});
    ClearTextBox(t);
}

void Newcomers(CTask& t) {
    SayOnTap(t, kTeacher, "A working town draws newcomers. Keep 'em fed and housed.");
    JournalAdd(t, "Await the arrival of new Settlers.");
    TextBox(t, {"Await arrival of new Settlers."});
    // Task16 raises this signal at its end, and it needs both "farming" and 3 people. With only
    // the farmer and his daughter in town the lesson therefore rests here, and the second wagon
    // does not come.
    WaitObjects(t, "greeted");
    Actions(t, {Remove{"greeted"}});
    ClearTextBox(t);
    JournalRemove(t);
}

void SecondWagon(CTask& t) {
    // Opened before the wagon arrives, so that a camp made from it can be turned into a Mining
    // Camp at once.
    Actions(t, {EnableCommand{kBuildingCommandMakeMiningCamp}});
    // The spawn comes first because the camera, the walk and the wagon's own line below all refer
    // to it by name. Its appearance also meets the first condition of Task14, and its position is
    // what Task15 watches.
    Actions(t,
            {Spawn{.type = "covered_wagon", .name = kWagon2, .at = spot::kTrailHead, .team = kOwnerPlayer}});
    Actions(t, {CameraTo{kWagon2, 350.0}});
    // Relies on the well that the Water step made the player build.
    Actions(t, {Walk{.who = kWagon2, .toward = "well"}});
    SayOnTap(t, kTeacher, "Here comes another wagon down the trail!");
    Say(t, kWagon2, "Howdy, neighbours! We heard there's gold hereabouts.");
    SayOnTap(t, kTeacher, "Gold is just what you need to repay the Mayor's loan.");
    JournalAdd(t, kPayBackGoal);
    JournalAdd(t, "Build a Mining Camp near a gold vein, or turn the new wagon into one.");
    TextBox(t, {kPayBackGoal, "Build a Mining Camp by a gold vein."});
    Actions(t, {Unlock{kBuildingTypeMiningCamp}});
    // Both ways to a mine are open by now, building one or converting a camp. The finished mine
    // ends Task12 and is also what Task13 starts on.
    WaitBuildings(t, "miningcamp");
}

// The order of the calls is part of the lesson: a step uses what earlier ones left behind, such as
// the wagon camp that LumberCamp converts or the Lumber Camp that the daughter quits in Farm.
bool Task12(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kLessonTitle);
    ObjectExists(t, kFarmer);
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
    t.SetKind(kObjective);
    t.SetTitle("Pay Back");
    BuildingStands(t, kBuildingTypeMiningCamp);
    // Closes the type that SecondWagon opened, while the well, locked since the Water step,
    // becomes available again.
    Actions(t, {Lock{kBuildingTypeMiningCamp}});
    Actions(t, {Unlock{kBuildingTypeWell}});
    TextBox(t, {"Employ a citizen at the Mining Camp.", kPayBackGoal});
    JournalRemove(t);
    JournalAdd(t, kPayBackGoal);
    // The remainders in the texts are worked out by hand from the goal of 400: at 200 there are
    // 200 to go, at 300 there are 100. A different goal means changing these steps, the goal text
    // and the price in Task18 together.
    WaitResource(t, kResourceGold, 200);
    TextBox(t, {"200 Gold earned, 200 to go."});
    WaitResource(t, kResourceGold, 300);
    TextBox(t, {"300 Gold earned, 100 to go."});
    WaitResource(t, kResourceGold, 400);
    ClearTextBox(t);
    JournalRemove(t);
    JournalAdd(t, "Talk to the Mayor to pay off the loan.");
    // Spawned only after 400 Gold was reached, and under the name that Task18 waits for, so the
    // offer cannot come earlier.
    Actions(t, {Spawn{.type = "mayor",
                      .name = kBanker,
                      .at = spot::kTrailHead,
                      .team = kOwnerNobody,
                      .firstName = "Mayor",
                      .lastName = "Pike"}});
    Actions(t, {CameraTo{kBanker, 450.0}});
    // The farm is there to walk to, since the lesson has it built before it opens the way to a
    // mine.
    Actions(t, {Walk{.who = kBanker, .toward = "farm"}});
    WaitBuildingCount(t, kBuildingTypeHotel);
    return true;
}

bool Task14(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Settlin' In");
    ObjectExists(t, kWagon2);
    // The lesson has turned the first Wagon Camp into the Lumber Camp by now, so this waits for a
    // new one, such as the second wagon makes.
    WaitBuildingCount(t, kBuildingTypeWagonCamp);
    TextBox(t, {"Turn the Wagon Camp into a Mining Camp.", kPayBackGoal});
    Say(t, kTeacher, "A camp by a gold vein can become a Mining Camp from its action menu.",
        Portrait{"assets/graphics/hud/icons/minecamp.jpg"});
    return true;
}

bool Task15(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Settlin' In");
    // Only the second wagon sets off this remark; Task19 watches the same zone for anything of the
    // player's team.
    InZone(t, kWagon2, "zone2");
    SayOnTap(t, kTeacher, "See the glitter in those hills? That's a gold vein.");
    return true;
}

bool Task16(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Meet N Greet");
    // The farmer and his daughter make two, so 3 means the first newcomer. "farming" is required
    // as well, to keep the greeting from breaking into the farm step, and is removed once it has
    // been seen.
    Resource(t, kResourcePeople, 3);
    ObjectExists(t, "farming");
    Actions(t, {Remove{"farming"}});
    JournalAdd(t, "Talk to the Mayor's daughter.");
    SayOnTap(t, kDaughter, "Will, look! Somebody new has come to join us.");
    JournalRemove(t);
    Actions(t, {PointAt{kPointerTargetPopulation}});
    SayOnTap(t, kTeacher, "This counter shows how many folks live in your town.");
    Actions(t, {HidePointer{}});
    // Releases the Newcomers step of the lesson, so it has to come after the talk and the pointer
    // are done.
    Actions(t, {Signal{"greeted"}});
    return true;
}

bool Task17(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Settlin' In");
    Resource(t, kResourcePeople, 4);
    SayOnTap(t, kTeacher, "Your town is growing. Every newcomer needs a roof and a job.");
    // The hints are spread over the growth of the town: the first at 4 people, this one at 7,
    // while Task25 takes 6 and Task24 takes 10.
    WaitResource(t, kResourcePeople, 7);
    Actions(t, {PointAt{kPointerTargetNextUnit}});
    SayOnTap(t, kTeacher,
             ByInput("Lost track of somebody? Tap this button to jump from one of your folks to the next.",
                     "Lost track of somebody? This button jumps from one of your folks to the next."));
    Actions(t, {HidePointer{}});
    WaitResource(t, kResourcePeople, 8);
    return true;
}

bool Task18(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Making Good");
    // Gold is checked again although the banker comes only at 400, because some of it may have
    // been spent since.
    Resource(t, kResourceGold, 400);
    ObjectExists(t, kBanker);
    // If the offer is not taken up, the function leaves with false before any of the winning
    // steps. The price stands twice, in the question and in the cost, and both must agree.
    if (!Offer(t, {.giver = kBanker,
                   .question = "Pay the Mayor back his 400 Gold now?",
                   .cost = 400,
                   .resource = kResourceGold}))
        return false;
    Say(t, kBanker, "Paid in full, and early too. You've the makings of a fine town, son.");
    WinLevel(t, "The Mayor's loan is paid!");
    ClearTextBox(t);
    Narrate(t,
            "With the debt paid, the family set out for Hope River, where a real town waited to be built...");
    // Kept last, after the win and the closing narration, because it leads on to the next
    // scenario.
    Travel(t, "hoperiverhustle");
    return true;
}

bool Task19(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Gold Vein");
    TeamInZone(t, kOwnerPlayer, "zone2");
    // The zone is revealed before the daughter speaks, so that the rocks she points out can be
    // seen.
    Actions(t, {RevealZone{"zone2"}});
    Say(t, kDaughter, "Look there, gold in those rocks!");
    Actions(t, {Signal{"goldfound"}});
    return true;
}

bool Task20(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Dead Mine");
    TeamInZone(t, kOwnerPlayer, "zone1");
    Actions(t, {RevealZone{"zone1"}});
    SayOnTap(t, kTeacher, "This old vein's played out. No use digging here.");
    return true;
}

bool Task21(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Why Don't You Get A Job");
    // Without this condition the hint would come at the start of the level, when the farmer has
    // not yet had any work to lose.
    ObjectExists(t, "employed");
    Jobless(t, kFarmer);
    Say(t, kFarmer, "Idle hands won't pay the Mayor back. I'd best find work.");
    JournalAdd(t, "Employ the farmer at one of your buildings.");
    WaitEmployed(t, kFarmer, kAnyBuilding);
    return true;
}

bool Task22(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Manly Civilization");
    ObjectExists(t, "civmale");
    // Names its counterpart by task id, and Task23 names 22 in return; renumbering either one
    // means changing both.
    LinkedWith(t, 23);
    Say(t, kFarmer, "A roof over my head at last. Feels like home already.");
    return true;
}

bool Task23(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Feminine Civilization");
    ObjectExists(t, "civfem");
    LinkedWith(t, 22);
    Say(t, kDaughter, "It's no parlour, but it's ours.");
    return true;
}

bool Task24(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Housing Crisis");
    Resource(t, kResourcePeople, 10);
    Wait(t, 2);
    SayOnTap(t, kTeacher, "Ten souls and counting! The camp can't hold them all.");
    // Unlocked before the line that sends the player to the building list, so the House is there
    // to be found.
    Actions(t, {Unlock{kBuildingTypeHouse}});
    SayOnTap(t, kTeacher, "You can build Houses now. Find them in the saw-and-hammer list.");
    return true;
}

bool Task25(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Mini-Map Details");
    Resource(t, kResourcePeople, 6);
    Actions(t, {PointAt{kPointerTargetMap}});
    Say(t, kTeacher, "The map shows your whole town, and where your folks are.", Portrait{"tut_minimap.jpg"});
    Actions(t, {HidePointer{}});
    return true;
}

// The position in the table is the task's id less kFirstTask, so the entries must stay in id order
// without gaps.
constexpr TaskScript kScripts[] = {Task12, Task13, Task14, Task15, Task16, Task17, Task18,
                                   Task19, Task20, Task21, Task22, Task23, Task24, Task25};
constexpr int32_t kFirstTask = 12;

}  // namespace

// Returns null for an id outside the table. With fourteen entries, 12 gives index 0 and 25 gives
// 13, while 11 gives -1 and 26 gives 14, which both fail the check. The index is signed so that
// ids below 12 turn negative instead of wrapping round.
TaskScript Tutorial3Script(int32_t id) {
    const int32_t index = id - kFirstTask;
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
