/*
 * Plays the second level's lesson as one long chain of scenes and adds a single side task.
 * Tutorial2Script picks the function for a task number, and Task10 then runs nine scene functions
 * in order on the same CTask. The scenes depend on each other through the map: piles picked up in
 * one are still counted in the next, and people and buildings made in one are used by name later.
 * A scene typically opens a journal entry, sets up the map, waits for the player to do the job and
 * then clears its hints.
 */
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/Tutorial2Spots.h"

// The second tutorial: the farmer gathers the bandits' loot and the wood of the old mill, repairs the bank,
// finds the prospector a gold vein and leaves town with the mayor's daughter. Task 10 is the whole lesson;
// task 11 is the farmer's word on his ruined farm.

using namespace script;
namespace spot = spots::tutorial2;

namespace {

// Most camera moves use the first speed. The quicker one belongs to the prospector's arrival, and
// the last one to the daughter's entrance and the look at the road out.
constexpr double kCameraSpeed = 300.0;
constexpr double kQuickCamera = 360.0;
constexpr double kExitCamera = 330.0;
const char* const kMayor = "mayor";
// No step here gives the farmer to the player, unlike the daughter in LeaveTown, so the lesson
// counts on him being under the player's command from the start.
const char* const kFarmer = "man";
const char* const kMiner = "miner";
const char* const kDaughter = "female";
const char* const kTeacher = "teacher";
// Every gold pile carries this one name, and every wood pile the next one. WaitGoodies is asked by
// name, so its numbers are totals for all piles of that name, not for a single scene.
const char* const kGold = "goodie_goldcashe1";
const char* const kWood = "goodie_woodpile";
const char* const kTutorPortrait = "tutorial_portrait.jpg";

// Only moving, picking up and repairing are taught here: every other command of the town stays off.
void OpenTheLesson(CTask& t) {
    // Five commands are switched off in all: two here and three below, with wood harvesting among
    // them so that timber has to come from the piles laid out in Wood.
    Actions(t, {DisableCommands{kBuildingCommandDestroy, kBuildingCommandBuyBridge}});
    Actions(t, {SuppressAlert{kAlertKindEmploy}, SuppressAlert{kAlertKindHomeless},
                SuppressAlert{kAlertKindFood}});
    Actions(t, {DisableCommands{kBuildingCommandBuyFood, kBuildingCommandHireDeputy},
                DisableCommand{kBuildingCommandHarvestWood}});
    Actions(t, {Signal{.name = kTeacher, .firstName = "Old", .lastName = "Jeb"}});
    SayOnTap(t, kTeacher,
             "Welcome back to Camp Chippewa. The bandits are gone, but the town's in a sorry state.");
    TextBox(t, {"Talk to the Mayor."});
    JournalAdd(t, "The Mayor wants a word with you. Select the exclamation point over his head.");
    SayOnTap(t, kMayor, "Thank heavens you stayed, friend. Those varmints left us near ruined.");
    ClearTextBox(t);
    JournalRemove(t);
    Say(t, kFarmer, "My farm's in a bad way too, Mayor. What can I do?");
    Say(t, kMayor, "Help me set the town right, and I'll see you're paid for it.");
}

void FirstGold(CTask& t) {
    Actions(t, {PointAt{kPointerTargetGold}});
    SayOnTap(t, kTeacher, "This counter shows the Gold in your store. Gold buys buildings and goods.");
    Actions(t, {HidePointer{}});
    Say(t, kTeacher, "Walk a settler onto a pile of loot to pick it up.", Portrait{"tut_pickup.jpg"});
    // The pile is laid out only after the teacher has explained picking up, and before the wait
    // that needs it. It is the first of four under this name.
    Actions(t, {Prop{kGold, spot::kFirstGold}, Marker{spot::kFirstGoldArrow, {10, 0}}});
    TextBox(t, {"Move the farmer onto the Gold to pick it up."});
    JournalAdd(t, "Move the farmer onto the pile of Gold in front of the bank to pick it up.");
    WaitGoodies(t, kGold, 1);
    ClearTextBox(t);
    Actions(t, {RemoveMarker{}});
    JournalRemove(t);
}

// Three more piles, the last one under the fog west of the old mill.
void MoreGold(CTask& t) {
    JournalAdd(t, "Talk to the Mayor again.");
    SayOnTap(t, kMayor, "The bandits dropped more of our gold as they ran. Fetch it back, would you?");
    // Three piles join the one already collected, which makes four in total and sets the numbers
    // in the waits below.
    Actions(t, {Prop{kGold, spot::kLoot1}, Prop{kGold, spot::kLoot2}, Prop{kGold, spot::kLoot3}});
    JournalAdd(t, "Recover 3 more piles of Gold.");
    TextBox(t, {"The bandits dropped some loot.", "Recover 3 piles of Gold."});
    // The count starts at 2 because the pile from FirstGold is already in it. With four in all, a
    // count of 2 leaves 4 - 2 = 2 to find, and a count of 3 leaves 1, which is what the text boxes
    // say.
    WaitGoodies(t, kGold, 2);
    TextBox(t, {"Recover 2 more piles of Gold."});
    SayOnTap(t, kTeacher,
             "Can't find it? Walk into the dark patches: the fog hides what you haven't explored.");
    WaitGoodies(t, kGold, 3);
    TextBox(t, {"Recover 1 more pile of Gold."});
    WaitGoodies(t, kGold, 4);
    ClearTextBox(t);
    JournalRemove(t);
}

void Wood(CTask& t) {
    JournalAdd(t, "Talk to the Mayor again.");
    Actions(t, {CameraTo{kMayor, kCameraSpeed}});
    SayOnTap(t, kMayor, "Fine work! Now the bank needs mending, and mending takes timber.");
    JournalRemove(t);
    Say(t, kFarmer, "Where would I find timber round here?");
    Say(t, kMayor, "The old lumber mill east of town. There's wood lying all about it.");
    Actions(t, {PointAt{kPointerTargetWood}});
    SayOnTap(t, kTeacher, "This counter shows your Wood. Most buildings need it.");
    Actions(t, {HidePointer{}});
    // The piles appear only when the mayor has mentioned them, in the same list as the arrow to
    // the mill. Four Props match the final wait for 4.
    Actions(t, {
                   Marker{spot::kMillArrow},
                   Prop{kWood, spot::kWood1},
                   Prop{kWood, spot::kWood2},
                   Prop{kWood, spot::kWood3},
                   Prop{kWood, spot::kWood4},
               });
    Actions(t, {CameraTo{kFarmer, kCameraSpeed}});
    JournalAdd(t, "Go east to the old lumber mill and pick up 4 piles of Wood.");
    TextBox(t, {"Wood lies around the old mill.", "Pick up 4 piles of Wood."});
    // Wood has its own name and so its own count, which starts at 1 here. After the first pile
    // three are left, and the texts below count down from there.
    WaitGoodies(t, kWood, 1);
    TextBox(t, {"Pick up 3 more piles of Wood."});
    // The arrow has done its work once the first pile is found, since the others lie around the
    // same mill.
    Actions(t, {RemoveMarker{}});
    WaitGoodies(t, kWood, 2);
    TextBox(t, {"Pick up 2 more piles of Wood."});
    WaitGoodies(t, kWood, 3);
    TextBox(t, {"Pick up 1 more pile of Wood."});
    WaitGoodies(t, kWood, 4);
    ClearTextBox(t);
    JournalRemove(t);
}

// The bank is lent to the player for the repair and handed back once it is whole.
void RepairTheBank(CTask& t) {
    Actions(t, {GiveEvery{"bank", kOwnerPlayer}});
    Actions(t, {Marker{spot::kBankArrow}});
    Actions(t, {CameraTo{kMayor, kCameraSpeed}});
    Say(t, kTeacher,
        ByInput("Tap the farmer, then tap the damaged bank to set him repairing it.",
                "Select the farmer, move the cursor onto the damaged bank and press the centre "
                "button to set him repairing it."),
        Portrait{"tut_repair.jpg"});
    Actions(t, {CameraTo{kFarmer, kCameraSpeed}});
    TextBox(t, {"Move the farmer onto the bank to repair it.", "Select the bank to see its health."});
    JournalAdd(t, "Move the farmer onto the bank to repair it.");
    // Ownership goes back only after this wait. Returning the bank earlier would take it from the
    // player in the middle of the repair.
    WaitRepaired(t, "bank");
    Actions(t, {RemoveMarker{}});
    Actions(t, {GiveEvery{"bank", kOwnerNobody}});
    ClearTextBox(t);
    JournalRemove(t);
    JournalAdd(t, "The Mayor wishes to thank you.");
    Actions(t, {CameraTo{kMayor, kCameraSpeed}});
    SayOnTap(t, kMayor, "The bank stands proud again! But here comes trouble...");
    JournalRemove(t);
}

void MeetTheProspector(CTask& t) {
    // The prospector has to exist before the camera is sent to his name. He belongs to nobody, so
    // the player must bring the farmer to him and cannot move him closer.
    Actions(
        t,
        {Spawn{.type = "prospector", .name = kMiner, .at = spot::kProspectorArrives, .team = kOwnerNobody}});
    Actions(t, {Marker{spot::kProspectorArrow}});
    Actions(t, {CameraTo{kMiner, kQuickCamera}});
    Say(t, kMiner, "Who's been thievin' the wood from my claim by the mill?");
    Say(t, kMayor, "Oh dear. You'd best go and settle it with him, friend.");
    Actions(t, {CameraTo{kFarmer, kQuickCamera}});
    JournalAdd(t, "The prospector has a bone to pick with you. Go and see him by the old mill.");
    TextBox(t, {"Bring the farmer to the Prospector by the old lumber mill."});
    // The talk about the stolen wood starts when the farmer reaches "zone2". The arrow is taken
    // away at once, before the long conversation.
    WaitInZone(t, kFarmer, "zone2");
    Actions(t, {RemoveMarker{}});
    SayOnTap(t, kMiner, "That was my wood, sonny. I was savin' it for a mining camp.");
    JournalRemove(t);
    Say(t, kFarmer, "I'm sorry, sir. It went to mend the bank.");
    Say(t, kMiner, "Well, a camp's no good without a vein to work anyhow.");
    Say(t, kFarmer, "Then let me find you one. Where should I look?");
    Say(t, kMiner, "North-east of the mill, folks say. Find it and we're square.");
    Say(t, kFarmer, "You have my word.");
    Say(t, kTeacher, "Gold veins glitter in the rocks like this one.", Portrait{"tut_smallgoldvein.jpg"});
}

void FindTheVein(CTask& t) {
    JournalAdd(t, "Explore north-east of the lumber mill to find a gold vein.");
    TextBox(t, {"Explore north-east of the lumber mill for the gold vein."});
    // The vein is shown only after the farmer has come to "zone1", so the player has to explore
    // first and the reveal follows as the reward.
    WaitInZone(t, kFarmer, "zone1");
    Actions(t, {RevealZone{"zone1"}});
    JournalRemove(t);
    Say(t, kFarmer, "There it is, glittering in the rocks!");
    // The camera goes to names, so a short-lived one called "vein" is put at the spot, looked at
    // and removed again. LeaveTown does the same with "exit" at the end of the road.
    Actions(t, {Signal{"vein", spot::kGoldVein}});
    Actions(t, {CameraTo{"vein", kCameraSpeed}});
    Actions(t, {Remove{"vein"}});
    // The Mining Camp has to be unlocked before the player is told to pick it, or the wait for a
    // finished camp further down could not be met.
    Actions(t, {Unlock{kBuildingTypeMiningCamp}});
    Actions(t, {PointAt{kPointerTargetBuild}});
    Say(t, kTeacher, "The saw and hammer opens the list of buildings you can put up.",
        Portrait{"tut_build.jpg"});
    Say(t, kTeacher,
        ByInput("Tap the saw and hammer and pick the Mining Camp.",
                "Press the saw-and-hammer button and choose the Mining Camp."),
        Portrait{kTutorPortrait});
    Say(t, kTeacher,
        ByInput("Drag it where it shows green, then tap Build.",
                "Move it with the direction pad where it shows green, then press Build."),
        Portrait{kTutorPortrait});
    TextBox(t, {"Build a Mining Camp near the gold vein.", "Pick it in the build list.",
                "Build where it shows green."});
    JournalAdd(t, "Build a Mining Camp close to the gold vein.");
    WaitBuildingCount(t, kBuildingTypeMiningCamp);
    Actions(t, {HidePointer{}});
    ClearTextBox(t);
    // Like the bank, the camp leaves the player's hands once its part in the lesson is over. It
    // stays on the map, and the next scene walks the prospector toward it.
    Actions(t, {GiveEvery{"miningcamp", kOwnerNobody}});
    JournalRemove(t);
}

void SquareWithEveryone(CTask& t) {
    JournalAdd(t, "Talk to the Prospector");
    Actions(t, {CameraTo{kMiner, kCameraSpeed}});
    SayOnTap(t, kMiner, "A fine camp by a fine vein. We're square, sonny.");
    JournalRemove(t);
    Say(t, kFarmer, "Glad to hear it. Good luck with your digging.");
    JournalAdd(t, "Talk to the Mayor about the reward for the repairs.");
    // This relies on the camp FindTheVein waited for. No zone wait follows: the prospector is
    // removed after the camera has been sent to the mayor, whether or not he has reached the camp.
    Actions(t, {Walk{.who = kMiner, .toward = "miningcamp"}});
    Actions(t, {CameraTo{kMayor, kCameraSpeed}});
    Actions(t, {Remove{kMiner}});
    SayOnTap(t, kMayor, "You've done this town proud, friend. I've a proposal.");
    Say(t, kFarmer, "I'm listening, Mayor.");
    Say(t, kMayor, "Take 400 Gold as a loan and start a settlement of your own in the woods.");
    Say(t, kFarmer, "I'll pay back every coin, you have my word.");
    Say(t, kMayor, "I know you will. And you'll not be going alone.");
    // The sum has to match the 400 Gold the mayor promises a few lines above; the two are written
    // separately, so change them together.
    GrantResource(t, kResourceGold, 400);
    JournalRemove(t);
    Actions(t, {Walk{.who = kMayor, .toward = "bank"}});
}

void LeaveTown(CTask& t) {
    JournalAdd(t, "Talk to the Mayor's daughter.");
    // The daughter is spawned with no owner and handed to the player only after her talk and the
    // look at the road, so she cannot be led off before the player knows where to go.
    Actions(t, {Spawn{.type = "settler_female2",
                      .name = kDaughter,
                      .at = spot::kDaughterArrives,
                      .team = kOwnerNobody,
                      .firstName = "Clara",
                      .lastName = "Pike"}});
    Actions(t, {CameraTo{kDaughter, kExitCamera}});
    SayOnTap(t, kDaughter, "Pa says I'm to go with you. I can handle an axe as well as any man.");
    JournalRemove(t);
    Actions(t, {Signal{"exit", spot::kRoadEnd}});
    // The end of the road is uncovered before the camera goes there, so the player sees the place
    // and not the fog over it.
    Actions(t, {RevealZone{"zone3"}});
    Actions(t, {Marker{spot::kRoadEnd}});
    Actions(t, {CameraTo{"exit", kExitCamera}});
    Actions(t, {Remove{"exit"}});
    JournalAdd(t, "Take the farmer and the Mayor's daughter east along the road to the edge of the woods.");
    Say(t, kFarmer, "Glad to have you along. The woods are east, past the end of the road.");
    Actions(t, {Pause{0.5}, CameraTo{kDaughter, kCameraSpeed}});
    Actions(t, {Give{kDaughter, kOwnerPlayer}});
    TextBox(t, {"Move both east to the edge of town by the road."});
    // Both names are waited for, so the farmer cannot finish the level by leaving the daughter
    // behind.
    WaitInZone(t, kFarmer, "zone3");
    WaitInZone(t, kDaughter, "zone3");
    Actions(t, {RemoveMarker{}});
    Say(t, kFarmer, "Chippewa Woods, here we come.");
    WinLevel(t, "The town's on the mend!");
    Narrate(t,
            "With the Mayor's loan in his pocket, the farmer set off for the woods to build a town of his "
            "own...");
    // Travel comes last, after the win and the closing words, because it leads on to the next
    // level, "tutorial3".
    Travel(t, "tutorial3");
}

// Checks for the mayor before anything else, as he gives out the work in the first scenes. The
// order of the calls is fixed: MoreGold counts on the pile from FirstGold, and SquareWithEveryone
// on the prospector and the camp from the two scenes before it.
bool Task10(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Camp Chippewa 2");
    ObjectExists(t, kMayor);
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

// Unlike the building notes of the first tutorial, this one is spoken by the farmer himself, and
// it is set off by selecting a farm.
bool Task11(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Will's Ruined Farm");
    Selected(t, kBuildingTypeFarm);
    Say(t, kFarmer, "The bandits trampled my crops and ran off my stock. There's nothing left to farm here.");
    return true;
}

}  // namespace

// Numbers here begin at 10, just above the 0 to 9 answered by Tutorial1Script, so a switch is used
// in place of a table. For example, 11 gives Task11, while 9 or 12 gives nullptr, which the caller
// must be ready for.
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
