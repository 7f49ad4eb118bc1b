/*
 * Holds the task routines of two separate levels, each in its own inner namespace so that both can
 * use short names such as kTooth or spot. Each routine appends steps to its CTask and returns; the
 * steps play later, in the order added. Within a level the tasks run side by side and meet through
 * named objects: "graverob" opens the town's refusals, "bridgestart" opens both the search for the
 * teeth and its clock. The switch at the end maps the two id ranges to the routines.
 */
#include "game/common/AlertKind.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/FertilizermapSpots.h"

// Two trips out of Paradise Falls that come back to it: the covered wagon's haul through the canyons of
// Steaming Butte to Ezra Muckle's fertilizer ranch (level 18, tasks 270 to 280), and the secret level down
// the stairs under the knoll, where Island Town's lost gold teeth wait on the islands for three minutes
// (level 21, tasks 360 to 362).

using namespace script;

namespace {

// Where both levels send the player after a win, in tasks 272 and 361.
const char* const kHomeTown = "paradisefalls";

// --- Level 18, the fertilizer haul ------------------------------------------------------------------------

namespace fertilizer {

namespace spot = spots::fertilizermap;

const char* const kWagon = "wagon";
const char* const kMaker = "fertilizerman";
const char* const kWomen = "women";
// Shared by tasks 279 and 280, which lose the level for the same reason.
const char* const kHungerLoss =
    "One of the party went mad with hunger and wandered off into the canyons. Try again.";
// The party's men go by their type: whichever of them still stands speaks for the rest.
constexpr int32_t kPartyMan = kCharacterTypeMaleCitizen;

// A line of the party's first man that waits for a tap on his bubble.
void PartySaysOnTap(CTask& t, const char* text) {
    // SayAsType answers the step it added, or null; the tap is only asked for when there is a
    // step.
    if (CDialogueStep* line = SayAsType(t, kPartyMan, text)) line->SetNeedsClick(true);
}

// Opens the haul: it takes away the wagon's camp command, silences an alert and adds the two long
// goals to the journal.
bool Task270(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Ezra's Remedy");
    ObjectExists(t, kWagon);
    Actions(t, {DisableCommand{kBuildingCommandMakeWagonCamp}});
    Actions(t, {SuppressAlert{kAlertKindEmploy}});
    // This object stands until Task275 removes it, when the party reaches the town.
    Actions(t, {Signal{"wagonstuck"}});
    PartySaysOnTap(t, "Steaming Butte, boys. Ezra Muckle's ranch lies somewhere past these canyons.");
    JournalAdd(t, "Bring the covered wagon through the canyons to Ezra Muckle's ranch.");
    JournalAdd(t, "Food is short: reach the ranch before the larder runs dry.");
    WaitTeamInZone(t, kOwnerPlayer, "jump");
    // The next lines are spoken by a man of the party, so the task first waits until one is there.
    // The same wait stands before such lines in later tasks.
    WaitObjects(t, "civilian_male");
    SayAsType(t, kPartyMan, "The trail drops into the rocks here. Canyons every which way.");
    SayAsType(t, kPartyMan, "Mind the food. A hungry man out here loses his head.");
    Say(t, kWagon, "Whoa, there! The oxen smell something foul on the wind, north and east.");
    WaitObjects(t, "finished");
    return true;
}

// Talk on the way to the ranch. The sale itself is in Task272, which starts on the same condition,
// the wagon in the scent zone, so the purchase does not depend on this task being finished.
bool Task271(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Pay Dirt");
    InZone(t, kWagon, "scent");
    WaitObjects(t, "civilian_male");
    SayAsType(t, kPartyMan, "Lord, what a stink! That's Ezra's fertilizer, sure as sunrise.");
    Say(t, kWagon, "The oxen want to turn tail. Hold on, you brutes!");
    JournalAdd(t, "Bring the covered wagon up to Ezra's ranch.");
    WaitTeamInZone(t, kOwnerPlayer, "ranch");
    Say(t, kMaker, "Visitors! Come for my finest? Best muck in the territory, aged to perfection.");
    WaitObjects(t, "civilian_male");
    SayAsType(t, kPartyMan, "Paradise Falls needs it bad. Our fields won't even grow weeds.");
    Say(t, kWagon, "Load her up. The oxen will just have to hold their noses.");
    return true;
}

bool Task272(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Paydirt");
    InZone(t, kWagon, "scent");
    // Reached only with the wagon near the ranch. If Offer answers false, the routine ends with
    // false before any winning step is appended, so the level cannot be won without the deal.
    if (!Offer(t, {.giver = kMaker,
                   .question = "A wagonload of fertilizer for 300 Wood?",
                   .cost = 300,
                   .resource = kResourceWood}))
        return false;
    Say(t, kMaker, "Pleasure doing business. Spread it thin, or you'll grow corn on your roofs!");
    WinLevel(t, "Pay Dirt.");
    Narrate(
        t,
        "The wagon rolled home to Paradise Falls heaped with Ezra's fertilizer, and nobody rode downwind of "
        "it.");
    Travel(t, kHomeTown);
    return true;
}

// Starts as soon as the player's team is at the narrows, and splits the party: the wagon is sent
// round while the men scout ahead on foot.
bool Task273(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Canyon Narrow");
    TeamInZone(t, kOwnerPlayer, "canyon");
    Say(t, kWagon, "Whoa! The canyon's too narrow here. The wagon will never fit through.");
    WaitObjects(t, "civilian_male");
    SayAsType(t, kPartyMan, "A man on foot could squeeze by those rocks, though.");
    Say(t, kWagon, "Then I'll take the long road round by the dry wash.");
    SayAsType(t, kPartyMan, "And I'll scout the canyon. Might be a town past it with food to spare.");
    JournalAdd(t, "Scout ahead to find some help.");
    WaitObjects(t, "civilian_male");
    WaitObjects(t, "wagonpass");
    return true;
}

// A reward for finding the map: six zones are revealed, one command per frame.
bool Task274(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Canyon Map");
    GoodieFound(t, "goodie_mapall");
    SayAsType(t, kPartyMan,
              "An old map of the canyons! The town, the ranch, and the wagon road round the butte.");
    Actions(t, {RevealZone{"Zone0"}, RevealZone{"wall"}, RevealZone{"canyon"}, RevealZone{"ranch"},
                RevealZone{"scent"}, RevealZone{"town"}});
    return true;
}

bool Task275(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Rest Stop");
    TeamInZone(t, kOwnerPlayer, "town");
    Actions(t, {RevealZone{"town"}});
    Actions(t, {Remove{"wagonstuck"}});
    SayOnTap(t, kWomen,
             "Welcome to Brimstone, strangers. Food and wood at the trading post, tools at the store.");
    return true;
}

// A chain that cannot be skipped: the statue falls, the tooth appears at its spot, and only
// picking it up brings the town's punishment. Leaving the tooth on the ground costs nothing.
bool Task276(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Unholy Pickpocket");
    Destroyed(t, "statue");
    Actions(t, {Prop{"goodie_tooth", spot::kTooth}});
    WaitObjects(t, "civilian_male");
    PartySaysOnTap(t, "Well, I'll be. Old Jeb's gold tooth, blown clean out of his grave.");
    WaitGoodies(t, "goodie_tooth", 1);
    // Three tools and the four trade commands for food and wood are closed together. Task272 still
    // asks 300 Wood, which then has to come from somewhere other than the trading post.
    Actions(t, {LockTool{CToolsManager::kDynamite}, LockTool{CToolsManager::kIrrigation},
                LockTool{CToolsManager::kBridge}, DisableCommand{kBuildingCommandBuyFood},
                DisableCommand{kBuildingCommandSellFood}, DisableCommand{kBuildingCommandBuyWood},
                DisableCommand{kBuildingCommandSellWood}});
    // Placed after the locks, so tasks 277 and 278 refuse the player only once the goods are
    // really closed to him.
    Actions(t, {Signal{"graverob"}});
    return true;
}

// The town's answer to grave robbers, at the store (277) and at the trading post (278).
bool NoGoods(CTask& t, const char* building, const char* line) {
    // Both tasks share these steps and differ in building and line. Each waits for its own
    // building to be selected, so the refusals can come in either order.
    t.SetKind(kSideTask);
    t.SetTitle("No Goods For You!");
    ObjectExists(t, "graverob");
    WaitBuildingSelected(t, building);
    SayOnTap(t, kWomen, line);
    return true;
}

bool Task277(CTask& t) {
    return NoGoods(t, "store",
                   "Grave robbers! Not a nail nor a stick of dynamite will you buy in Brimstone.");
}

bool Task278(CTask& t) {
    return NoGoods(t, "post", "Paying with Jeb's gold tooth? Shame on you. No food nor wood for thieves.");
}

// Hunger drives the party's men off, and a stranger comes in where they were: the trip is lost.
bool HungerPains(CTask& t, int32_t settlerType) {
    t.SetKind(kObjective);
    t.SetTitle("Hunger Pains");
    // Tests for a settler among the player's units, not for hunger itself. Any other script that
    // gave the player a settler of this type in this level would lose it too.
    PlayerHasUnit(t, settlerType);
    LoseLevel(t, kHungerLoss);
    return true;
}

// PlayerHasUnit takes one type, so male and female settlers need a task each; the first to come
// true ends the trip.
bool Task279(CTask& t) {
    return HungerPains(t, kCharacterTypeMaleSettler);
}

bool Task280(CTask& t) {
    return HungerPains(t, kCharacterTypeFemaleSettler);
}

}  // namespace fertilizer

// --- Level 21, the gold teeth of Island Town -----------------------------------------------------------

namespace bridges {

const char* const kDude = "dude";
const char* const kGuy = "guy";
const char* const kTitle = "Secret Bridge Level";
const char* const kTooth = "goodie_tooth";

// The prologue of the tooth hunt. Nothing is timed while the two men talk, since the clock of
// Task362 waits for the signal at the end.
bool Task360(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kTitle);
    ObjectExists(t, kDude);
    Actions(t, {SuppressAlert{kAlertKindEmploy}});
    SayOnTap(t, kDude, "Look who came down the stairs! Welcome to Island Town, friend.");
    Say(t, kGuy, "Old Jeb lost his four gold teeth out on the islands. Swears the river spirit took them.");
    Say(t, kDude, "Here's 10,000 Gold. Buy bridges at the store and find every tooth in three minutes!");
    // The gold comes before the signal, so the player has it in hand when the three minutes begin.
    GrantResource(t, kResourceGold, 10000);
    Actions(t, {Signal{"bridgestart"}});
    return true;
}

// Runs against Task362: both start on "bridgestart", one wins the level and the other loses it.
bool Task361(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Golden Teeth a Missing.");
    ObjectExists(t, "bridgestart");
    JournalAdd(t, "Build bridges from island to island and find Jeb's 4 gold teeth.");
    // The number is the total found so far, not the number of new ones: the waits ask for 1, 2, 3
    // and 4, while the journal shows what is left. After the third tooth, for example, it says
    // that one is missing.
    WaitGoodies(t, kTooth, 1);
    JournalRemove(t);
    JournalAdd(t, "Find 3 Gold Teeth.");
    WaitGoodies(t, kTooth, 2);
    JournalRemove(t);
    JournalAdd(t, "Find 2 Gold Teeth.");
    WaitGoodies(t, kTooth, 3);
    JournalRemove(t);
    JournalAdd(t, "Find 1 Gold tooth.");
    WaitGoodies(t, kTooth, 4);
    JournalRemove(t);
    Say(t, kDude, "All four! Old Jeb will be chewing jerky by sundown.");
    WinLevel(t, "Secret Level 3.");
    Narrate(
        t,
        "Jeb got his smile back, and the bridges of Island Town stood long after the stairs were forgotten.");
    Travel(t, kHomeTown);
    return true;
}

// The clock is a chain of waits, each as long as the gap between two announcements: from 30 to 15
// seconds left it waits 15, from 15 to 5 it waits 10. A changed or added announcement needs the
// waits around it adjusted, or the numbers shown drift from the time left.
bool Task362(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kTitle);
    ObjectExists(t, "bridgestart");
    TextBox(t, {"3 Minutes Left."});
    Wait(t, 60);
    TextBox(t, {"2 Minutes Left."});
    Wait(t, 60);
    TextBox(t, {"1 Minute Left."});
    Wait(t, 30);
    TextBox(t, {"30 Seconds Left."});
    Wait(t, 15);
    TextBox(t, {"15 Seconds Left."});
    Wait(t, 10);
    TextBox(t, {"5 Seconds Left."});
    Wait(t, 1);
    TextBox(t, {"4 Seconds Left."});
    Wait(t, 1);
    TextBox(t, {"3 Seconds Left."});
    Wait(t, 1);
    TextBox(t, {"2 Seconds Left."});
    Wait(t, 1);
    TextBox(t, {"1 Seconds Left."});
    LoseLevel(t, "Time's up, and the river kept Jeb's teeth. You took too long. Try again.");
    return true;
}

}  // namespace bridges

// The ids form two ranges with a wide gap, 270 to 280 and 360 to 362, so a switch names each one
// instead of an indexed table. A new task needs a case here; without one its id answers null, like
// an id of another level.
TaskScript ScriptOf(int32_t id) {
    switch (id) {
        case 270:
            return fertilizer::Task270;
        case 271:
            return fertilizer::Task271;
        case 272:
            return fertilizer::Task272;
        case 273:
            return fertilizer::Task273;
        case 274:
            return fertilizer::Task274;
        case 275:
            return fertilizer::Task275;
        case 276:
            return fertilizer::Task276;
        case 277:
            return fertilizer::Task277;
        case 278:
            return fertilizer::Task278;
        case 279:
            return fertilizer::Task279;
        case 280:
            return fertilizer::Task280;
        case 360:
            return bridges::Task360;
        case 361:
            return bridges::Task361;
        case 362:
            return bridges::Task362;
        default:
            return nullptr;
    }
}

}  // namespace

// The routines and ScriptOf are local to the unnamed namespace; this is the one function that the
// campaign's lookup can call.
TaskScript FertilizerAndBridgeScript(int32_t id) {
    return ScriptOf(id);
}
