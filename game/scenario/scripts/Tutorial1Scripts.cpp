/*
 * Turns a task number into the function that plays that task on the first level. Tutorial1Script
 * looks the number up in a table, and the function it returns works on the CTask it is given.
 * Task0 plays seven scene functions strictly in order, and each relies on what the earlier ones
 * left behind: who owns the sheriff and his deputies, who has been spawned and which journal
 * entries are open. The remaining nine tasks are short: a kind, a title, one condition and one
 * line of speech. The scenes find people by name strings, which therefore have to agree from one
 * scene to the next.
 */
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/Tutorial1Spots.h"

// The first tutorial: the sheriff learns to move, gathers two deputies, drives the bandits off and rides out
// at sunset. Task 0 is the whole lesson; tasks 1 to 8 explain a building of the town when the player picks
// one, task 9 answers the empty crate.

using namespace script;
namespace spot = spots::tutorial1;

namespace {

constexpr double kCameraSpeed = 300.0;

// The bandits' side, once the fight begins.
constexpr int32_t kBandits = kOwnerFirstSide;

// These strings are the keys by which every scene finds a person. The deputies are spawned under
// their names by TheDeputies and the teacher's name is set by a Signal in LockTheTown. Nothing
// here creates the sheriff, crier, mayor or bandits, so the map must already hold them under
// exactly these names.
const char* const kSheriff = "sheriff";
const char* const kCryer = "cryer";
const char* const kMayor = "mayor";
const char* const kTeacher = "teacher";
const char* const kDeputy1 = "deputy1";
const char* const kDeputy2 = "deputy2";
const char* const kBandit1 = "bandit1";
const char* const kBandit2 = "bandit2";
const char* const kTutorPortrait = "tutorial_portrait.jpg";

// The town's buildings keep their commands to themselves until later levels teach them.
void LockTheTown(CTask& t) {
    Actions(t, {DisableCommands{kBuildingCommandDestroy, kBuildingCommandBuyBridge}});
    // The teacher's name has to be set up before TheCallOfTheCrier, whose first line is spoken by
    // him.
    Actions(t, {Signal{.name = kTeacher, .firstName = "Old", .lastName = "Jeb"}});
    Actions(t, {DisableCommands{kBuildingCommandBuyFood, kBuildingCommandHireDeputy}});
}

void TheCallOfTheCrier(CTask& t) {
    SayOnTap(t, kTeacher, "Howdy, partner! Trouble's brewing in town. Let's see what the crier has to say.");
    // Only touch players get this extra line. Where both kinds of player need telling, ByInput
    // takes the touch wording first and the cursor wording second, so keep that order when editing
    // texts.
    if (TouchScreen()) Narrate(t, "Tap the screen to pick things, or use the keys if you favour them.");
    Actions(t, {Walk{kCryer, spot::kCrierStand}});
    // The red arrow and the request to tap come after the crier has reached the zone "start", so
    // the player is not sent to a man who is still walking.
    WaitInZone(t, kCryer, "start");
    JournalAdd(t, "Select the exclamation point under the red arrow.");
    Actions(t, {Marker{spot::kCrierArrow}});
    SayOnTap(t, kNoSpeaker,
             ByInput("An exclamation point means somebody wants a word. Tap it.",
                     "An exclamation point means somebody wants a word. Put the cursor on it and press "
                     "the centre button."),
             Portrait{"tut_task.jpg"});
    TextBox(t, {ByInput("Tap the exclamation point.",
                        "Move the cursor to the exclamation point and press the centre button.")});
    SayOnTap(t, kCryer, "Hear ye! Bandits on the east road! Sheriff, the town needs you!");
    Actions(t, {RemoveMarker{}});
    JournalRemove(t);
    JournalAdd(t, "Press Close to get back to the game.");
    // Two entries are added in a row here, but this scene ends with a single JournalRemove. The
    // other removal comes at the end of MovingTheSheriff.
    JournalAdd(t, "Hear what the Sheriff has to say about the bandits.");
    TextBox(t, {"Select the exclamation point over the Sheriff."});
    Actions(t, {PointAt{kPointerTargetTask}});
    SayOnTap(t, kTeacher,
             ByInput("Your tasks are kept under the clipboard. Tap it any time you lose the trail.",
                     "Your tasks are kept under the clipboard. Pick it any time you lose the trail."));
    TextBox(t, {"Your tasks are under the clipboard."});
    Actions(t, {HidePointer{}});
    SayOnTap(t, kSheriff, "Bandits, eh? Not in my town. Not while I wear this star.");
    JournalRemove(t);
}

void MovingTheSheriff(CTask& t) {
    SayOnTap(t, kTeacher,
             ByInput("First, learn to ride. Tap the Sheriff, then tap where he should go.",
                     "First, learn to ride. Select the Sheriff, then pick where he should go."));
    JournalAdd(t, "Move the Sheriff to the arrow over the dry ground.");
    // The sheriff has to belong to the player before the wait on "gotozone", because no Walk takes
    // him there: the scene moves on only when the player brings him.
    Actions(t, {Give{kSheriff, kOwnerPlayer}});
    TextBox(t, {"Bring the Sheriff to the arrow.",
                ByInput("Tap him, then tap the spot.", "Select him, then steer the cursor to the spot.")});
    Actions(t, {Marker{spot::kDryGroundArrow, {0, 10}}});
    WaitInZone(t, kSheriff, "gotozone");
    Actions(t, {RemoveMarker{}});
    JournalRemove(t);
    Say(t, kTeacher, "A green ring under a man means he's yours to command.",
        Portrait{"tut_greencircle.jpg"});
    SayOnTap(t, kTeacher, "Fine riding! But one gun won't stop two bandits.");
    SayOnTap(t, kTeacher,
             ByInput("Drag a finger to look around town.",
                     "Push the direction pad to the edge to look around town."));
    // This second removal evens the count: the crier's scene and this one add four entries between
    // them and call JournalRemove four times. Dropping it would leave one entry over from the
    // crier's scene.
    JournalRemove(t);
}

void TheDeputies(CTask& t) {
    // Both men share the type "deputy2", so only their names tell them apart in later steps. They
    // start with kOwnerNobody and stay out of the player's hands until the end of this scene.
    Actions(t,
            {
                Spawn{.type = "deputy2", .name = kDeputy1, .at = spot::kDeputy1Arrives, .team = kOwnerNobody},
                Spawn{.type = "deputy2", .name = kDeputy2, .at = spot::kDeputy2Arrives, .team = kOwnerNobody},
            });
    Actions(t, {Marker{spot::kOfficeArrow}});
    // The camera shows the first deputy, holds for a moment and then returns to the sheriff, so
    // the player has his own man in view when asked to move him.
    Actions(t, {CameraTo{kDeputy1, kCameraSpeed}, Pause{0.5}});
    JournalAdd(t, "Bring the Sheriff to the arrow in front of the Sheriff's Office.");
    Actions(t, {CameraTo{kSheriff, kCameraSpeed}});
    TextBox(t, {"Bring him to his office.", ByInput("Drag to scroll the map.", "Scroll with the pad."),
                ByInput("Tap where he should go.", "Aim with the cursor.")});
    WaitInZone(t, kSheriff, "deputyzone");
    Actions(t, {RemoveMarker{}});
    JournalRemove(t);
    Actions(t, {PointAt{kPointerTargetMap}});
    Say(t, kTeacher,
        ByInput("Tap the map button to see the whole town at once.",
                "Pick the map button to see the whole town at once."),
        Portrait{"tut_minimap.jpg"});
    Actions(t, {HidePointer{}});
    Actions(t, {Walk{kDeputy1, spot::kDeputy1Post}, Walk{kDeputy2, spot::kDeputy2Post}});
    TextBox(t, {"See what the deputy has to say."});
    JournalAdd(t, "Talk to a deputy.");
    Actions(t, {CameraTo{kDeputy1, kCameraSpeed}});
    SayOnTap(t, kDeputy1, "We heard the crier, Sheriff. Count us in!");
    Say(t, kTeacher,
        ByInput("Three guns now. Drag a loop round the posse to pick all three.",
                "Three guns now. Throw a lasso round the posse to pick all three."),
        Portrait{"tut_lasso.jpg"});
    Say(t, kTeacher,
        ByInput("Then tap where they should ride.",
                "Press the centre button on open ground, steer round them, press again."),
        Portrait{"tut_lasso.jpg"});
    // ThePosse waits for a selection of three, which needs the sheriff and both deputies in the
    // player's hands, so this has to happen before that scene starts.
    Actions(t, {Give{kDeputy1, kOwnerPlayer}, Give{kDeputy2, kOwnerPlayer}});
    JournalRemove(t);
}

void ThePosse(CTask& t) {
    // This entry stays open past the end of the scene. TheFight removes it, just before adding its
    // own.
    JournalAdd(t, "Bring the Sheriff and deputies to the front of the bank.");
    TextBox(t, {"Move the posse together.",
                ByInput("Drag a loop around all three.",
                        "Press the centre button, steer round all three, press again.")});
    Actions(t, {Marker{spot::kBankArrow, {0, 10}}});
    Actions(t, {CameraTo{kMayor, kCameraSpeed}, Pause{0.5}});
    Actions(t, {CameraTo{kSheriff, kCameraSpeed}});
    // Three is the sheriff plus the two deputies. If the posse changes size, this number, the
    // spoken lines about three guns and the zone waits below have to change with it.
    WaitSelectionCount(t, 3);
    TextBox(t, {ByInput("Tap the bank and the posse rides.",
                        "Now pick a spot at the bank and the posse rides.")});
    // One wait for each rider, so the mayor does not speak until the whole posse has been seen at
    // the bank.
    WaitInZone(t, kSheriff, "bankzone");
    WaitInZone(t, kDeputy1, "bankzone");
    WaitInZone(t, kDeputy2, "bankzone");
    ClearTextBox(t);
    Actions(t, {RemoveMarker{}});
    Say(t, kMayor, "Sheriff! Two varmints are loafing at the east end. Run them off!");
    Say(t, kSheriff, "Leave it to us, Mayor.");
    // The script now walks the posse to its places itself, although the three still belong to the
    // player, and sends the camera ahead to a bandit. The quarrel starts after all three waits on
    // "fightzone".
    Actions(t, {
                   Walk{kSheriff, spot::kFightSheriff},
                   Walk{kDeputy1, spot::kFightDeputy1},
                   Walk{kDeputy2, spot::kFightDeputy2},
                   CameraTo{kBandit2, kCameraSpeed},
               });
    WaitInZone(t, kDeputy1, "fightzone");
    WaitInZone(t, kDeputy2, "fightzone");
    WaitInZone(t, kSheriff, "fightzone");
}

void TheFight(CTask& t) {
    Say(t, kSheriff, "You two! Clear out of my town.");
    Say(t, kBandit2, "Make us, tin star!");
    Say(t, kTeacher,
        ByInput("Select your men, then tap a bandit to open fire.",
                "Select your men, then pick a bandit to open fire."),
        Portrait{"tut_gun.jpg"});
    SayOnTap(t, kTeacher, "Keep your men together. Go get 'em!");
    JournalRemove(t);
    TextBox(t, {"To fight the Bandits:",
                ByInput("select your men, tap a bandit.", "select your men, pick a bandit.")});
    JournalAdd(t, ByInput("Fight the bandits: select your men, then tap a bandit.",
                          "Fight the bandits: select your men, then pick a bandit with the cursor."));
    // The bandits join the hostile side only now, after the talk and the lesson on shooting. This
    // must come before the wait below, which counts losses on that side: two casualties means both
    // bandits.
    Actions(t, {Give{kBandit1, kBandits}, Give{kBandit2, kBandits}});
    WaitCasualties(t, kBandits, 2);
    JournalRemove(t);
    Wait(t, 3);
}

void RidingIntoTheSunset(CTask& t) {
    JournalAdd(t, "Enjoy the thanks of the town.");
    JournalAdd(t, "Talk to the Mayor again.");
    Say(t, kSheriff, "That's the last we'll see of them. Let's report to the Mayor.");
    TextBox(t, {"Select the exclamation point over the Mayor."});
    // Undoes the three earlier Gives, so the riders are no longer the player's when the script
    // walks them out of town.
    Actions(t, {Give{kSheriff, kOwnerNobody}, Give{kDeputy1, kOwnerNobody}, Give{kDeputy2, kOwnerNobody}});
    Actions(t, {CameraTo{kMayor, kCameraSpeed}});
    SayOnTap(t, kMayor, "Bless you, boys. This town owes you a debt.");
    ClearTextBox(t);
    Say(t, kSheriff, "Just doing our job. Come on, boys, the sun's going down.");
    Actions(t, {
                   Walk{kSheriff, spot::kSunsetSheriff},
                   Walk{kDeputy1, spot::kSunsetDeputy1},
                   Walk{kDeputy2, spot::kSunsetDeputy2},
               });
    // Each rider leaves the map in turn; one that gets there early waits for the one before him.
    WaitInZone(t, kSheriff, "sunset");
    // A rider is removed only after his own zone wait, and no later step uses his name. The order
    // is sheriff, second deputy, first deputy.
    Actions(t, {Remove{kSheriff}});
    WaitInZone(t, kDeputy2, "sunset");
    Actions(t, {Remove{kDeputy2}});
    WaitInZone(t, kDeputy1, "sunset");
    Actions(t, {Remove{kDeputy1}});
    ClearTextBox(t);
    SayOnTap(t, kTeacher, "Well done, partner. You've learned the ropes.");
    // The win is declared before the closing narration, so the narration is the last step of the
    // lesson.
    WinLevel(t, "Bandits beaten, partner!");
    Narrate(t, "The posse rode off into the sunset. But out west, a new town was waiting to be born...");
}

// Waits on the sheriff's presence before the first scene, since the lesson is built around him.
// The scenes cannot be reordered freely: ThePosse needs the deputies TheDeputies hands over, and
// TheFight needs everyone placed by ThePosse.
bool Task0(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Tutorial - Scene 1");
    ObjectExists(t, kSheriff);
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
    t.SetKind(kSideTask);
    t.SetTitle(title);
    // The text is placed after the selection condition, so it answers the player's pick instead of
    // appearing at the start of the level.
    Selected(t, buildingType);
    Say(t, kNoSpeaker, text, Portrait{kTutorPortrait});
    return true;
}

// Tasks 1 to 8 differ only in what they pass to BuildingInfo: a title, the building type to watch
// for and the words to show. Another building needs one more such function and an entry in
// kScripts.
bool Task1(CTask& t) {
    return BuildingInfo(t, "Sheriff's Office Info", kBuildingTypeSheriffsOffice,
                        "The Sheriff's Office keeps the peace. You'll build one yourself one day.");
}

bool Task2(CTask& t) {
    return BuildingInfo(t, "General Store Info", kBuildingTypeGeneralStore,
                        "The General Store sells the town its goods. You'll build one later on.");
}

bool Task3(CTask& t) {
    return BuildingInfo(t, "Lumber Camp Info", kBuildingTypeLumberCamp,
                        "The Lumber Camp cuts wood for building. You'll build one soon enough.");
}

bool Task4(CTask& t) {
    return BuildingInfo(t, "Hotel Info", kBuildingTypeHotel,
                        "The Hotel puts up travellers. You'll build one later on.");
}

bool Task5(CTask& t) {
    return BuildingInfo(t, "Trading Post Info", kBuildingTypeTradingPost,
                        "The Trading Post swaps wood and food for gold. You'll build one later on.");
}

bool Task6(CTask& t) {
    return BuildingInfo(t, "House Info", kBuildingTypeHouse,
                        "Houses give your folks a roof. You'll build plenty of them.");
}

bool Task7(CTask& t) {
    return BuildingInfo(t, "Well Info", kBuildingTypeWell,
                        "The Well gives the town water. You'll dig one yourself soon.");
}

bool Task8(CTask& t) {
    return BuildingInfo(t, "Bank Info", kBuildingTypeBank,
                        "The Bank keeps the town's gold. You'll build one later on.");
}

bool Task9(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("And Me Without My Crowbar");
    // Here finding the goodie named "goodie_crate_empty" takes the place of the building selection
    // used by the other side tasks.
    GoodieFound(t, "goodie_crate_empty");
    Say(t, kNoSpeaker, "An empty crate. Somebody beat you to it, partner.", Portrait{kTutorPortrait});
    return true;
}

// A task's position is its number: Task0 sits at index 0 and Task9 at index 9. Inserting an entry
// in the middle would renumber every task after it, so add new ones at the end.
constexpr TaskScript kScripts[] = {Task0, Task1, Task2, Task3, Task4, Task5, Task6, Task7, Task8, Task9};

}  // namespace

// Returns nullptr for a number outside the table, so callers have to check. With ten entries, 9
// gives Task9, while 10 and -1 give nullptr. The count is cast to a signed type to match id, and
// both bounds are tested before the table is read.
TaskScript Tutorial1Script(int32_t id) {
    constexpr int32_t count = static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]));
    return id >= 0 && id < count ? kScripts[id] : nullptr;
}
