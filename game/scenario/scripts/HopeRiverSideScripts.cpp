/*
 * Holds 25 campaign tasks as plain functions, which HopeRiverSideScript hands out by number from
 * one table at the end. A task function sets a kind and title, gives the condition that opens it,
 * then lists its speech, journal entries, waits and actions in the order they are to happen.
 * Conditions without the Wait prefix open a task; the Wait forms hold back the steps after them.
 * Tasks share no changing variables: one opens another by signalling a name the other tests with
 * ObjectExists, or they meet at the same map zone.
 */
#include "game/common/AlertKind.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/BridgeSpots.h"
#include "level_spots/ChickenrunSpots.h"
#include "level_spots/Granitepass2Spots.h"
#include "level_spots/Peddlerscanyon2Spots.h"
#include "level_spots/PeddlerscanyonSpots.h"

// The side levels the Hope River town opens: the fire lesson (level 4, tasks 79 to 81), the rockslide at
// Granite Pass (level 5, 75 to 77), the stranded tourists (level 6, 78), the posse's muster in Whiskey Ravine
// (level 7, 63 to 66), its ride through Peddler's Canyon (level 8, 67 to 74) and the chicken hunt (level 9,
// 82 to 87). Each ends by travelling back to the town, which carries on where it was left.

using namespace script;

namespace {

const char* const kTeacher = "teacher";
const char* const kFounder = "will";
const char* const kTutorPortrait = "tutorial_portrait.jpg";
// Five closing tasks travel here: 73, 77, 78, 80 and 86. Task63 is the exception, since its level
// leads on to the canyon.
const char* const kHomeTown = "hoperiverhustle";
// Camera speeds of the pans these levels make (12 and 16 pixels a tick).
constexpr double kSlowPan = 200.0;
constexpr double kSteadyPan = 260.0;

// --- Level 4, the fire lesson ---------------------------------------------------------------------------

namespace fire {

const char* const kVolunteer = "fireready";
const char* const kBurningHouse = "firehouse";
const char* const kWell = "well";
const char* const kFillTheWell = "Build a Well so the volunteers have water for their buckets.";

// Runs the lesson from the well to the first doused fire. It begins once the volunteer exists and
// finishes by signalling "firewait", the name Task80 opens on. Handing out "well" and "firehouse"
// by name relies on both buildings answering to those names when the steps are reached.
bool Task79(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Flame On");
    ObjectExists(t, kVolunteer);
    Actions(t, {SuppressAlert{kAlertKindEmploy}, SuppressAlert{kAlertKindHomeless},
                SuppressAlert{kAlertKindFood}});
    Actions(t, {DisableCommand{kBuildingCommandDestroy}});
    Actions(t, {Signal{kTeacher}});
    SayOnTap(t, kVolunteer, "Fire's the worst enemy a timber town has. Best be ready before one starts.");
    TextBox(t, {"Build a Well."});
    JournalAdd(t, kFillTheWell);
    WaitBuildingCount(t, kBuildingTypeWell);
    // The new well is nobody's until the camera has shown the house, which is the player's to save.
    Actions(t, {Give{kWell, kOwnerNobody}});
    Actions(t, {Give{kBurningHouse, kOwnerPlayer}});
    ClearTextBox(t);
    Wait(t, 1);
    JournalRemove(t);
    Actions(t, {CameraTo{kBurningHouse, kSlowPan}, Pause{4}, CameraTo{kVolunteer, kSlowPan}});
    // The well goes back to the player only after the camera has visited the house and the
    // volunteer. Left out, this step would leave the well with nobody while the player is told to
    // fight the fire.
    Actions(t, {Give{kWell, kOwnerPlayer}});
    Say(t, kTeacher, "Smoke! That house is afire. Every hand to the buckets!", Portrait{kTutorPortrait});
    // The wording depends on the input method in use. Holding it in one variable keeps the text
    // box and the journal giving the same instruction.
    const char* const douse = ByInput("Tap a townsperson, then tap the burning house to douse it.",
                                      "Select a townsperson and steer the pad onto the burning house.");
    TextBox(t, {douse});
    JournalAdd(t, douse);
    WaitFireCountDrop(t);
    Wait(t, 2);
    Actions(t, {Signal{"firewait"}});
    return true;
}

bool Task80(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Fire It Up");
    ObjectExists(t, "firewait");
    // When Offer fails, the function returns false at once and none of the farewell, narration or
    // travel below is reached. Anything that must happen regardless of the offer has to stand
    // above this line.
    if (!Offer(t, {.giver = kFounder, .question = "Fire's out. Head back to Hope River?"})) return false;
    Say(t, kVolunteer, "Well done, all. I'll keep a bucket line drilled for the next one.");
    Narrate(t, "The house was saved, and Hope River learned that a well is worth more than gold.");
    Travel(t, kHomeTown);
    return true;
}

// Watches the well rather than a signal, so it doesn't depend on how far Task79 has got. Changing
// the well's owner, as Task79 does twice, is a separate matter from the loss tested here.
bool Task81(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Flame Off");
    Destroyed(t, kWell);
    Say(t, kTeacher, "Without that well there's no water for the buckets. Build another!",
        Portrait{kTutorPortrait});
    return true;
}

}  // namespace fire

// --- Level 5, the rockslide at Granite Pass ------------------------------------------------------------

namespace rubble {

const char* const kRockHound = "rockhound";
const char* const kStoreOwner = "owner";
const char* const kSawyer = "sawyer";
const char* const kStationer = "stationer";
const char* const kMiner1 = "miner1";
const char* const kMiner2 = "miner2";
// The same text serves as a zone name in WaitTeamInZone and as a building name in
// WaitBuildingSelected. Renaming either the zone or the building on the map would break one of the
// two uses.
const char* const kStore = "generalstore";
const char* const kStorePorch = "Zone5";
const char* const kBackToTheStore = "Return to the General Store.";

// First of three linked tasks. It sends the player to the store, then to the sawyer, and signals
// "sawdust" to open Task76. The errand back to the store is written to the journal here but
// finished there.
bool Task75(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Rubble Trouble");
    ObjectExists(t, kRockHound);
    Actions(t, {Signal{kTeacher}});
    Actions(t, {SuppressAlert{kAlertKindEmploy}, SuppressAlert{kAlertKindHomeless},
                SuppressAlert{kAlertKindFood}});
    SayOnTap(t, kRockHound, "A rockslide's shut two miners in up the pass! Come on, to the store!");
    Actions(t, {Walk{.who = kRockHound, .toward = kStoreOwner}});
    JournalAdd(t, "Follow the rock hound to the General Store.");
    WaitTeamInZone(t, kOwnerPlayer, kStore);
    JournalRemove(t);
    SayOnTap(t, kStoreOwner, "Dynamite? I've the powder, but no sawdust to pack it in.");
    Say(t, kRockHound, "Then we'll fetch some. Who has sawdust?");
    Say(t, kStoreOwner, "The sawyer, out at his lumber camp to the west.");
    JournalAdd(t, "Get a sack of sawdust from the sawyer.");
    TextBox(t, {"Go to the sawyer's lumber camp."});
    WaitTeamInZone(t, kOwnerPlayer, "sawyerzone");
    SayOnTap(t, kSawyer, "Sawdust? Got heaps of it. Take all you can carry.");
    Say(t, kFounder, "Much obliged. There's men's lives riding on it.");
    Say(t, kSawyer, "Then don't stand jawing. Git!");
    JournalRemove(t);
    JournalAdd(t, "Take the sawdust back to the General Store.");
    TextBox(t, {kBackToTheStore});
    Actions(t, {Signal{"sawdust"}});
    return true;
}

// Second link in the chain: "sawdust" opens it and "minersfree", signalled once the miners have
// been met, opens Task77. It fetches the paper, makes dynamite available and waits for the
// player's people in the dead end.
bool Task76(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Rubble Trouble Part 2");
    ObjectExists(t, "sawdust");
    // Arriving on the porch zone or in the store's own zone counts equally as being back at the
    // store. The JournalRemove that follows closes the errand Task75 left open.
    WaitInEitherZone(t, kOwnerPlayer, kStorePorch, kStore);
    JournalRemove(t);
    SayOnTap(t, kStoreOwner, "Good sawdust. Now I need paper to wrap the sticks. Try the stationer.");
    JournalAdd(t, "Get wrapping paper from the stationer.");
    TextBox(t, {"Go to the stationer's house."});
    WaitTeamInZone(t, kOwnerPlayer, "stationerzone");
    SayOnTap(t, kStationer, "Paper for dynamite? Mercy. Here, and mind your fingers.");
    JournalRemove(t);
    JournalAdd(t, "Bring the paper back to the General Store.");
    TextBoxAdd(t, {kBackToTheStore});
    WaitInEitherZone(t, kOwnerPlayer, kStorePorch, kStore);
    SayOnTap(t, kRockHound, "Sawdust and paper. Now can we blow that rock?");
    JournalRemove(t);
    Say(t, kStoreOwner, "She's ready. Dynamite's on my shelf for any who'll pay.");
    TextBoxAdd(t, {"Select the store to buy dynamite."});
    // The unlock stands after both errands and before the wait for the store to be selected, so
    // dynamite is already available when the player opens the store as told.
    Actions(t, {UnlockTool{CToolsManager::kDynamite}});
    WaitBuildingSelected(t, kStore);
    JournalRemove(t);
    Say(t, kTeacher, "Buy dynamite here, then set it by the boulders and stand clear.",
        Portrait{"assets/graphics/hud/icons/toy_dynamite.jpg"});
    TextBoxAdd(t, {"Blast the rockslide with dynamite."});
    JournalAdd(t, "Blast through the rockslide and find the trapped miners.");
    TextBox(t, {"Blast the rockslide.", "Free the miners."});
    // The script waits for someone to reach the dead end, not for a particular boulder to be blown
    // up. How the player clears the way makes no difference to these steps.
    WaitTeamInZone(t, kOwnerPlayer, "deadendzone");
    JournalRemove(t);
    ClearTextBox(t);
    SayOnTap(t, kMiner1, "Daylight! I'd given up on seeing it again.");
    Say(t, kFounder, "You boys all right?");
    Say(t, kMiner2, "Hungry and dusty, but alive. We owe you.");
    Actions(t, {Signal{"minersfree"}});
    Reward(t, kResourceGold, 200);
    return true;
}

bool Task77(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Rubble Trouble Part 3");
    ObjectExists(t, "minersfree");
    if (!Offer(t, {.giver = kMiner1, .question = "Ride back to Hope River with the news?"})) return false;
    WinLevel(t, "Rubble Trouble.");
    Narrate(t, "The Ballard brothers walked out of the pass, and word of Hope River's grit went with them.");
    Travel(t, kHomeTown);
    return true;
}

}  // namespace rubble

// --- Level 6, the stranded tourists ---------------------------------------------------------------------

namespace bridge {

namespace spot = spots::bridge;

const char* const kTourLeader = "tourleader";
const char* const kOldSettler = "male";
const char* const kGatherWood = "Gather 50 Wood to build a bridge.";
const char* const kTourists[] = {"tourist1", "tourist2", "tourist3", "tourist4", "tourist5", "tourist6"};

// The whole level is this one task, so its stages are kept apart by waits instead of signals:
// lumber camp, 50 wood, store selected, bridge built, far shore reached. Moving a line across one
// of those waits changes when the player sees it.
bool Task78(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("A Bridge Too Far");
    ObjectExists(t, kTourLeader);
    ObjectExists(t, kOldSettler);
    Actions(t, {Signal{kTeacher}});
    // The half-cell call below uses a grid twice as fine as the cell grid. A cell at (3, 5) covers
    // half-cells 6 to 7 across and 10 to 11 down. Doubling gives (6, 10), its north-west quarter,
    // and adding 1 to y gives (6, 11), the south-west one.
    Actions(t, {RevealTeam{kOwnerNobody}});
    // The island's shore stays dark until the bridge lands on it: the hidden half-cell is the south-west
    // quarter of the spot's cell.
    Actions(t, {HideHalfCell{2 * spot::kHiddenHalf.x, 2 * spot::kHiddenHalf.y + 1}});
    Actions(t, {RaiseRate{.resource = kResourceWood, .amount = 294}});
    SayOnTap(t, kTourLeader, "Halloo! Our boat's drifted off and we're stuck on this island!");
    JournalAdd(t, "Bridge the river to the island and bring the tourists back.");
    JournalAdd(t, kGatherWood);
    Say(t, kOldSettler, "A bridge takes timber. Let's get some cut.");
    TextBox(t, {"Gather 50 Wood."});
    JournalAdd(t, "Build a Lumber Camp.");
    WaitBuildings(t, "lumbercamp");
    JournalRemove(t);
    Say(t, kTourists[1], "Do hurry! The mosquitoes here are dreadful.");
    JournalAdd(t, kGatherWood);
    // This 50 must agree with the "50 Wood" in kGatherWood and in the text box above, because the
    // texts are fixed and don't read the figure from here.
    WaitResource(t, kResourceWood, 50);
    JournalRemove(t);
    TextBox(t, {"Build a bridge to the island."});
    SayOnTap(t, kOldSettler, "That's timber enough. The store sells the ironwork.");
    Say(t, kTourists[4], "Please, we've had nothing but berries for days!");
    JournalAdd(t, "Collect 100 Gold and buy a bridge at the General Store.");
    WaitBuildingSelected(t, "generalstore");
    Say(t, kTeacher, "Buy a bridge here once you have 100 Gold.",
        Portrait{"assets/graphics/hud/icons/toy_bridge.jpg"});
    Say(t, kTeacher, "Then pick the bridge tool and aim it at the shore.",
        Portrait{"assets/graphics/hud/icons/bridgeleft.jpg"},
        Picture{"assets/graphics/hud/icons/bridgeleft_alpha.png"});
    Actions(t, {UnlockTool{CToolsManager::kBridge}});
    // The 100 Gold is named only in the spoken and journal text. What moves the script on is the
    // finished bridge, however the player came by the means to build it.
    WaitBridgeBuilt(t);
    JournalRemove(t);
    SayOnTap(t, kTourLeader, "A bridge! Capital! Now come and fetch us.");
    JournalAdd(t, "Cross the bridge and rescue the tourists.");
    TextBox(t, {"Cross the bridge.", "Rescue the tourists."});
    WaitTeamInZone(t, kOwnerPlayer, "Zone2");
    JournalRemove(t);
    SayOnTap(t, kTourists[0], "Oh, thank heavens! Lead the way.");
    Actions(t, {Walk{.who = kTourLeader, .to = spot::kGather}});
    // The leader and all six tourists are sent to the same spot. The array drives the loop, so a
    // name added to kTourists gets its walk order here without further change; the lines spoken by
    // position, such as kTourists[1] for "tourist2", would shift if names were put in front.
    for (const char* tourist : kTourists)
        Actions(t, {Walk{.who = tourist, .to = spot::kGather}});
    SayOnTap(t, kTourLeader, "We'll tell all the East of Hope River's kindness.");
    WinLevel(t, "A Bridge Too Far.");
    Narrate(t, "The tourists went home with tall tales, and Hope River kept its new bridge.");
    Travel(t, kHomeTown);
    return true;
}

}  // namespace bridge

// --- Level 7, the posse's muster in Whiskey Ravine --------------------------------------------------------

namespace muster {

namespace spot = spots::peddlerscanyon;

const char* const kSheriff = "sheriff";
const char* const kStoreKeeper = "storekeeper";
const char* const kCanyonExit = "canyonexit";

// The main thread of the muster, with Tasks 64 to 66 running beside it. It signals
// "buildingsrepair" to let those three begin, then waits for a signal back from each before
// sending the six riders out.
bool Task63(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("The Magnificent Six Part 1");
    ObjectExists(t, kSheriff);
    ObjectExists(t, "deputy1");
    ObjectExists(t, "deputy2");
    Actions(t, {DisableCommands{kBuildingCommandHireSheriff, kBuildingCommandHireDeputy}});
    TextBox(t, {"Ride into town.", "See if the drifter's tale is true."});
    JournalAdd(t, "Speak to the storekeeper at the General Store.");
    WaitTeamInZone(t, kOwnerPlayer, "town");
    SayOnTap(t, kStoreKeeper, "Bandits, Sheriff. They shot up the store and your office both.");
    SayOnTap(t, kSheriff, "Then we'll set things right, starting here.");
    JournalRemove(t);
    // The town's people and buildings, the drunks among them, become the player's.
    Actions(t, {GiveTeam{.from = kOwnerNobody, .to = kOwnerPlayer}});
    TextBox(t, {"Repair the damaged buildings."});
    JournalAdd(t, "Repair the General Store and the Sheriff's Office.");
    WaitRepaired(t, "generalstore");
    WaitRepaired(t, "sheriffsoffice");
    ClearTextBox(t);
    JournalRemove(t);
    Actions(t, {Unlock{kBuildingTypeFarm}, Unlock{kBuildingTypeLumberCamp}, Unlock{kBuildingTypeMiningCamp}});
    SayOnTap(t, kStoreKeeper, "Three drunks in this town were the best guns in the territory once.");
    Actions(t, {Signal{"buildingsrepair"}});
    JournalAdd(t, "Find the three drunks, once gunslingers, and have the deputies sober them up.");
    TextBox(t, {"Send the deputies to reform", "the three drunks."});
    // These three names are signalled by Reform as its last step, once the gunslinger has been
    // spawned. That is why "gun1" can speak and all three guns can be waited for below.
    WaitObjects(t, "drunk1reform");
    WaitObjects(t, "drunk2reform");
    WaitObjects(t, "drunk3reform");
    JournalRemove(t);
    SayOnTap(t, kStoreKeeper, "Six guns. The bandits won't know what hit 'em.");
    ClearTextBox(t);
    Say(t, "gun1", "Their hideout's up Peddler's Canyon. North, over the creek.");
    Actions(t, {RevealZone{kCanyonExit}, Marker{.at = spot::kExitMarker, .offset = {10, 0}}});
    JournalAdd(t, "Send all six over the north-west bridge into the canyon north of town.");
    // Each of the six is waited for by name, so the departure can't be reached on the strength of
    // one rider in the exit zone. A misspelt name in this list would leave the level waiting for
    // somebody who doesn't exist.
    for (const char* rider : {kSheriff, "deputy1", "deputy2", "gun1", "gun2", "gun3"})
        WaitInZone(t, rider, kCanyonExit);
    JournalRemove(t);
    SayOnTap(t, kSheriff, "Ride, boys. Peddler's Canyon is waiting.");
    Narrate(t, "Six riders climbed into the canyon, where the bandits thought no law would follow.");
    // Leads straight into the next level, where Task67 picks up the story. The town comes only
    // after that level's final fight.
    Travel(t, "peddlerscanyon2");
    return true;
}

// One row of data for Reform, holding all that differs between the three drunks except the task
// title. The rows are filled by position and nearly every field is a string, so two swapped
// entries would still compile and only show up in play.
struct Drunk {
    const char* name;
    const char* firstName;
    const char* lastName;
    // In the table this matches the drunk's own name, but it is used to look up a zone while name
    // is used for the person. The two can differ.
    const char* zone;
    const char* gunslinger;
    CellSpot at;
    // Must be one of the names Task63 waits for with WaitObjects, or that task never moves on.
    const char* signal;
    const char* plea;
    const char* vow;
};

// Rows are picked by position: Task64 takes row 0, Task65 row 1 and Task66 row 2. Reordering them
// would put the wrong drunk under a title, since the title comes from the task number.
const Drunk kDrunks[] = {
    {"drunk1", "Whiskey", "Pete", "drunk1", "gun1", spot::kGun1, "drunk1reform",
     "Buy me a drink, friend? Jus' one more...", "Pete's sober and his hand's steady. Point me at 'em."},
    {"drunk2", "Lonesome", "Luke", "drunk2", "gun2", spot::kGun2, "drunk2reform",
     "Leave me be. Nothin' left to fight for.", "Luke rides again. I'd forgot how good that feels."},
    {"drunk3", "Doc", "Holloway", "drunk3", "gun3", spot::kGun3, "drunk3reform",
     "Doc's closed for business. Permanent.", "The Doc is in. Let's go make some house calls."},
};

// A drunk met by the player's people is taken into the player's hands until a deputy reforms him, when the
// gunslinger he was stands in his place.
void Reform(CTask& t, int32_t id, const Drunk& drunk) {
    t.SetKind(kSideTask);
    // The number is used for nothing but this title. Any value other than 64 or 65 gets the third
    // title, so a fourth drunk would need its own case.
    t.SetTitle(id == 64 ? "Reform Drunk1" : id == 65 ? "Reform Drunk2" : "Reform Drunk3");
    ObjectExists(t, "buildingsrepair");
    TeamInZone(t, kOwnerPlayer, drunk.zone);
    Actions(t, {RevealZone{drunk.zone}});
    SayOnTap(t, drunk.name, drunk.plea);
    Actions(t, {Give{drunk.name, kOwnerPlayer}});
    WaitReformed(t, drunk.name);
    Actions(t, {Remove{drunk.name}});
    Actions(t, {Spawn{.type = "gunslinger",
                      .name = drunk.gunslinger,
                      .at = drunk.at,
                      .team = kOwnerPlayer,
                      .firstName = drunk.firstName,
                      .lastName = drunk.lastName}});
    SayOnTap(t, drunk.gunslinger, drunk.vow);
    // Signalled last on purpose of order: earlier, Task63 could count this drunk as reformed
    // before his gunslinger exists.
    Actions(t, {Signal{drunk.signal}});
}

bool Task64(CTask& t) {
    Reform(t, 64, kDrunks[0]);
    return true;
}
bool Task65(CTask& t) {
    Reform(t, 65, kDrunks[1]);
    return true;
}
bool Task66(CTask& t) {
    Reform(t, 66, kDrunks[2]);
    return true;
}

}  // namespace muster

// --- Level 8, the ride through Peddler's Canyon ------------------------------------------------------------

namespace canyon {

namespace spot = spots::peddlerscanyon2;

const char* const kSheriff = "sheriff";
const char* const kClubMember = "settler";
// The gangs, each a side of its own; the last gang's men are nobody's until the final fight.
constexpr int32_t kFirstGang = kOwnerFirstSide;
constexpr int32_t kSecondGang = kOwnerFirstSide + 1;
// "Its own side" matters to the counting: WaitCasualties is asked about one side at a time, so
// deaths in one gang's fight are kept apart from another's.
constexpr int32_t kLastGang = kOwnerFirstSide + 2;
const char* const kHideoutEntry = "Destroy Hideout";

// From here the level is chained by zones instead of signals. The zone a task ends by waiting for
// is often the one that opens another: Task67 ends at ZoneC where Task69 opens, Task69 at ZoneD
// for Task70, and Task72 at ZoneE for Task73.
bool Task67(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Peddler's Canyon Part 2");
    ObjectExists(t, kSheriff);
    Say(t, kSheriff, "Keep your eyes peeled. This canyon's thick with bandits.");
    Say(t, "gunslinger1", "Let 'em come. I ain't missed since I put down the bottle.");
    JournalAdd(t, "Keep the Sheriff alive.");
    JournalAdd(t, "Ride south for clues.");
    WaitTeamInZone(t, kOwnerPlayer, "ZoneA");
    SayOnTap(t, "civilian", "Sheriff! They cleaned out my camp and rode south.");
    Say(t, kSheriff, "How many?");
    // Say can return null, so the step is tested before it is changed. The line is created with no
    // speaker and then given the building "basecamp" as its voice.
    if (CDialogueStep* line = Say(t, kNoSpeaker, "Too many to count. Mind the gulch ahead.")) {
        line->SetSpeakerBuilding("basecamp");
    }
    WaitTeamInZone(t, kOwnerPlayer, "ZoneC");
    JournalRemove(t);
    return true;
}

bool Task68(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Combat One");
    TeamInZone(t, kOwnerPlayer, "ZoneB");
    Actions(t, {RevealTeam{kFirstGang}});
    Say(t, "bandit1", "It's the law! Fill 'em full of lead!");
    WaitCasualties(t, kFirstGang, 3);
    JournalRemove(t);
    JournalAdd(t, "Follow the trail to the bandits' hideout.");
    // These two lines name a character type, not a person, so they aren't tied to one deputy or
    // gunslinger by name.
    SayAsType(t, kCharacterTypeDeputy, "They're running! Tracks head south.");
    SayAsType(t, kCharacterTypeGunslinger, "Then so do we.");
    return true;
}

bool Task69(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Initiation");
    TeamInZone(t, kOwnerPlayer, "ZoneC");
    Actions(t, {RevealAround{kClubMember}});
    SayOnTap(t, kClubMember, "You lawmen want the gang? Their club meets south of here.");
    JournalAdd(t, "Look for the bandits' club to the south.");
    Say(t, kSheriff, "Obliged, stranger. South it is.");
    WaitTeamInZone(t, kOwnerPlayer, "ZoneD");
    return true;
}

bool Task70(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Combat Two");
    TeamInZone(t, kOwnerPlayer, "ZoneD");
    Actions(t, {RevealTeam{kSecondGang}});
    Say(t, "bandit2", "Nobody crosses my bridge without paying!");
    Actions(t, {RevealTeam{kSecondGang}});
    WaitCasualties(t, kSecondGang, 4);
    JournalAdd(t, "Cross the bridge, toll-free.");
    return true;
}

bool Task71(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Basecamp Discovery");
    TeamInZone(t, kOwnerPlayer, "basecamp2");
    Say(t, kSheriff, "An empty camp. We'll make it ours for the night.");
    Actions(t, {RevealAround{"basecamp2"}, Give{"basecamp2", kOwnerPlayer}});
    return true;
}

bool Task72(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Hideout");
    TeamInZone(t, kOwnerPlayer, "Zone6");
    Say(t, kSheriff, "Their old hideout blocks the pass. Burn it down.");
    // The title gives this entry a handle, and the JournalRemove after the wait uses it to take
    // out this entry in particular. The plain JournalRemove further down names no entry.
    JournalAdd(t, JournalText{.text = "Destroy the bandits' old hideout to clear the pass.",
                              .title = kHideoutEntry});
    WaitDestroyed(t, "house");
    JournalRemove(t, kHideoutEntry);
    Actions(t, {Walk{.who = kClubMember, .to = spot::kSettlerTo}});
    JournalRemove(t);
    TextBox(t, {"Ride east after the bandits", "and their camp."});
    JournalAdd(t, "Track the last bandits east and finish them and their camp.");
    WaitTeamInZone(t, kOwnerPlayer, "ZoneE");
    return true;
}

bool Task73(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Combat Three");
    TeamInZone(t, kOwnerPlayer, "ZoneE");
    Actions(t, {RevealZone{"ZoneE"}});
    Say(t, kSheriff, "This is the end of the trail, boys!");
    Say(t, "bandit3", "Then it's your end, tin star!");
    // Six bandits and their camp join the last gang here, which matches the six casualties waited
    // for below. The handover has to come before that wait, because the wait counts losses on that
    // side. "bandit1" isn't among them; he speaks for the first gang in Task68.
    Actions(t, {Give{"bandit0", kLastGang}, Give{"bandit2", kLastGang}, Give{"bandit3", kLastGang},
                Give{"bandit4", kLastGang}, Give{"bandit5", kLastGang}, Give{"bandit6", kLastGang},
                Give{"banditcamp", kLastGang}});
    JournalAdd(t, "Defeat 6 bandits and destroy their camp.");
    WaitCasualties(t, kLastGang, 6);
    WaitDestroyed(t, "banditcamp");
    JournalRemove(t);
    ClearTextBox(t);
    SayOnTap(t, kSheriff, "That's the last of 'em. Peddler's Canyon is safe to travel.");
    WinLevel(t, "Peddler's Canyon Run.");
    Narrate(t, "The six rode home to Hope River, and the peddlers' wagons rolled again.");
    Travel(t, kHomeTown);
    return true;
}

// Stands apart from the zone chain: the sheriff's death loses the level at whatever point the ride
// has reached.
bool Task74(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Peddler's Canyon 2 Lose Condition");
    Destroyed(t, kSheriff);
    LoseLevel(t, "The Sheriff is dead. Try again.");
    return true;
}

}  // namespace canyon

// --- Level 9, the chicken hunt
// -------------------------------------------------------------------------------

namespace chickens {

namespace spot = spots::chickenrun;

const char* const kFarmer = "farmer";
const char* const kJunkie = "junkie";
const char* const kBunny = "bunny";
const char* const kRabbitPortrait = "rabbit_portrait.jpg";
// The rabbit is spawned on this side too. That doesn't upset the count of twenty, since Task83
// signals "chickendeath" after its last casualty and only then does Task84 bring the rabbit in.
constexpr int32_t kFlock = kOwnerFirstSide;

bool Task82(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Chicken Run");
    ObjectExists(t, kFarmer);
    Actions(t, {DisableCommands{kBuildingCommandBuyFood, kBuildingCommandSellWood}});
    Actions(t, {Walk{.who = kFarmer, .to = spot::kFarmerTo}});
    SayOnTap(t, kFarmer, "My chickens have the pox. Every last one has to go.");
    Say(t, kJunkie, "Shoot chickens? What's in it for me?");
    Say(t, kFarmer, "A hot meal and a dollar. Twenty birds, mind.");
    Say(t, kJunkie, "Twenty. Easy money.");
    Say(t, kFarmer, "Don't let 'em peck you. Pox spreads.");
    Say(t, kJunkie, "Stand back, old man.");
    Actions(t, {Signal{"killem"}});
    Actions(t, {Give{kJunkie, kOwnerPlayer}});
    TextBox(t, {"Kill 20 Chickens"});
    return true;
}

// The count after each kill, in words, from nineteen down.
const char* const kChickensLeft[] = {
    "Kill nineteen more Chickens.", "Kill eighteen more Chickens.", "Kill seventeen more Chickens.",
    "Kill sixteen more Chickens.",  "Kill fifteen more Chickens.",  "Kill fourteen more Chickens.",
    "Kill thirteen more Chickens.", "Kill twelve more Chickens.",   "Kill eleven more Chickens.",
    "Kill ten more Chickens.",      "Kill nine more Chickens.",     "Kill eight more Chickens.",
    "Kill seven more Chickens.",    "Kill six more Chickens.",      "Kill five more Chickens.",
    "Kill four more Chickens.",     "Kill three more Chickens.",    "Kill two more Chickens.",
    "Kill one more Chicken.",
};

// Counts the birds one at a time so that the text box can be rewritten after each. It signals
// "chickendeath" when the twentieth is down.
bool Task83(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Chicken Run");
    ObjectExists(t, "killem");
    // The table has 19 texts, so the loop waits for 19 kills: the first shows "nineteen more", the
    // last "one more". The separate wait after the loop takes the twentieth, for which there is no
    // text, only a cleared box.
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof(kChickensLeft) / sizeof(kChickensLeft[0])); ++i) {
        WaitCasualties(t, kFlock, 1);
        TextBox(t, {kChickensLeft[i]});
        // Index 5 is the sixth kill, just after the box has changed to "fourteen more".
        if (i == 5) Say(t, kJunkie, "Feathers everywhere. I'm gettin' the hang of this.");
    }
    WaitCasualties(t, kFlock, 1);
    ClearTextBox(t);
    Wait(t, 2);
    Actions(t, {Signal{"chickendeath"}});
    return true;
}

bool Task84(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Golden Eggs");
    ObjectExists(t, "chickendeath");
    Actions(t, {Spawn{.type = "rabbit_evil",
                      .name = kBunny,
                      .at = spot::kBunnyIn,
                      .team = kFlock,
                      .firstName = "Old",
                      .lastName = "Cottontail"}});
    // The camera and the walk both find the rabbit by name, so they have to follow the spawn.
    // Keeping the walk in a later call lets the camera arrive and pause before he sets off.
    Actions(t, {CameraTo{kBunny, kSteadyPan}, Pause{0.5}});
    Actions(t, {Walk{.who = kBunny, .to = spot::kBunnyTo}});
    Say(t, kNoSpeaker, "You killed my chickens. Now I'll kill you!", Portrait{kRabbitPortrait});
    Say(t, kJunkie, "A talking rabbit? I need to lay off the stuff.");
    Say(t, kNoSpeaker, "Those hens laid golden eggs, fool!", Portrait{kRabbitPortrait});
    TextBox(t, {"Kill the Rabbit"});
    Say(t, kJunkie, "Real or not, that varmint's going down.");
    return true;
}

// Opens on the rabbit's death and leads to the ending by signalling "exitoutahere", which Task86
// tests. The level is therefore won through this side task and not through the end of Task84.
bool Task85(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Rabbit Stew");
    Destroyed(t, kBunny);
    Wait(t, 2);
    Say(t, kNoSpeaker, "Curse you... my golden eggs...", Portrait{kRabbitPortrait});
    Actions(t, {Signal{"exitoutahere"}});
    return true;
}

bool Task86(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Tastes Like Chicken");
    ObjectExists(t, "exitoutahere");
    Actions(t, {CameraTo{kFarmer, kSteadyPan}, Pause{0.5}});
    Say(t, kFarmer, "Pox is gone, and so's that devil rabbit. Supper's on me.");
    Narrate(t, "The farm was clean again, and the junkie swore off the stuff for good. Mostly.");
    Travel(t, kHomeTown);
    return true;
}

// The losing counterpart of Task85: there the rabbit falls, here the junkie does. It waits for no
// signal, so it also covers a death during the chicken hunt.
bool Task87(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kJunkie);
    Say(t, kNoSpeaker, "Ha! Who's the varmint now?", Portrait{kRabbitPortrait});
    LoseLevel(t, "The rabbit got the junkie. Try again.");
    return true;
}

}  // namespace chickens

constexpr int32_t kFirstTask = 63;
// A script's place in this table is its task number less kFirstTask, so the order must follow the
// numbers without gaps. Task 79 is at index 16, for example. Leaving one out would shift every
// later number onto the wrong script.
constexpr TaskScript kScripts[] = {
    muster::Task63,   muster::Task64,   muster::Task65,   muster::Task66,   canyon::Task67,
    canyon::Task68,   canyon::Task69,   canyon::Task70,   canyon::Task71,   canyon::Task72,
    canyon::Task73,   canyon::Task74,   rubble::Task75,   rubble::Task76,   rubble::Task77,
    bridge::Task78,   fire::Task79,     fire::Task80,     fire::Task81,     chickens::Task82,
    chickens::Task83, chickens::Task84, chickens::Task85, chickens::Task86, chickens::Task87,
};

}  // namespace

// Returns the script for a task number, or null for a number outside 63 to 87, so the caller must
// test the result before calling it.
TaskScript HopeRiverSideScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    // The upper limit comes from the table's own size, so an entry added at the end is covered
    // without touching this check. With 25 entries, number 62 gives -1 and 88 gives 25, and both
    // are turned away. The cast keeps the comparison signed.
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
