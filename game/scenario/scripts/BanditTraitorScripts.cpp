/*
 * Each routine below fills one CTask: it sets the kind and title, then appends steps in the order
 * they are to run, so it describes the task and plays nothing itself. The starting condition comes
 * first, the Wait calls stand between the later steps. Tasks steer each other only through the
 * map: a Signal places a named object, and another task's ObjectExists or WaitObjects looks for
 * that name. Units are found by name too, so a swap that changes or keeps a name decides which
 * tasks can go on. BanditTraitorScript hands the routines out by task id.
 */
#include "game/common/AlertKind.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/TraitortestSpots.h"

// Level 24, Bandit Traitor (tasks 313 to 335): the sheriff and his deputies ride into Copperhead Canyon to
// meet Belle Cutter, the outlaw woman who will lead them to the Mad Russian. In outlaw clothes the sheriff
// gets into her camp; his horse is stolen and found again by the homestead, where he changes back; then the
// posse takes her out of the den and across the river to the south-east, with a stranded boatman and the
// store he keeps on the way. Captive gunslingers are freed for a price or by blowing their pen's shed. The
// level is lost when the sheriff, in either coat, or the boss falls.

using namespace script;

namespace {

namespace spot = spots::traitortest;

// The sheriff has one name per coat, and a condition on one name does not see him under the other.
// Tasks 315, 330 and 332 want kSheriff, tasks 316, 317 and 318 want kDisguised.
const char* const kSheriff = "sheriff";
const char* const kDisguised = "sheriffbandit";
const char* const kDeputy = "deputy";
const char* const kBoss = "boss";
const char* const kWasherwoman = "giveclothes";
const char* const kPenKeeper = "gunsellsman";
// Placed as a signal by Task313 and taken away together with the keeper in Task324.
const char* const kPenKeeperCheck = "gunsellsmancheck";
const char* const kShed = "trigger";
const char* const kSoupMan = "soupguy";
const char* const kBoatAccident = "boataccident";
const char* const kBoatman = "rescueboatman";
const char* const kStore = "genstore";
const char* const kHorse = "horse_downleft";
const char* const kPenWall = "wallside";
const char* const kWoodpile = "goodie_woodpile";
// Portraits for the lines spoken with kNoSpeaker, where no unit on the map lends its face.
const char* const kDeputyPortrait = "deputy_portrait.jpg";
const char* const kGunslingerPortrait = "gunslinger_portrait.jpg";
const char* const kOutlawWomanPortrait = "banditfem_portrait.jpg";
const char* const kCivilianPortrait = "civmale_portrait.jpg";
const char* const kBanditPortrait = "banditmale_portrait.jpg";
const char* const kFinalFight = "finalfight";

// Kinds that carry no behaviour of their own: the level's long objective and its side errands.
constexpr int32_t kLevelObjective = 4;
constexpr int32_t kErrand = 5;

// The outlaws once they turn on the posse.
constexpr int32_t kOutlaws = kOwnerFirstSide;

// Sets the level up before any of the talk: the pen is closed and the tools are unlocked, then the
// two waits follow the posse to the camp and to the exit.
bool Task313(CTask& t) {
    t.SetKind(kLevelObjective);
    t.SetTitle("Rendezvous");
    ObjectExists(t, kSheriff);
    // The wall prop on the pen's gate cell is what Task323 removes again by that same cell, so
    // both must keep using kPenGate.
    Actions(t, {Signal{kPenKeeperCheck}, Prop{kPenWall, spot::kPenGate}});
    // Both tools are needed later: the powder shed of Task322 can be blown, and the river of
    // Task329 wants a bridge.
    Actions(t, {UnlockTool{CToolsManager::kBridge}, UnlockTool{CToolsManager::kDynamite}});
    JournalAdd(t, "Keep your Sheriff alive.");
    JournalAdd(t, "Find the Boss.");
    Say(t, kSheriff, "Copperhead Canyon. Somewhere in here is an outlaw who wants to change sides.");
    Say(t, kNoSpeaker, "Could be a trap, Sheriff. A whole gang holes up in this canyon.",
        Portrait{kDeputyPortrait});
    SayAsType(t, kCharacterTypeDeputy, "Then let's not ride in wearing our stars for all to see.");
    WaitTeamInZone(t, kOwnerPlayer, "camp");
    JournalRemove(t);
    // Asks for the sheriff under his own name; in disguise he does not end this wait.
    WaitInZone(t, kSheriff, "exit");
    JournalRemove(t);
    return true;
}

// Puts the sheriff in disguise by replacing the unit: the old one is removed and another, with
// another name and type, is spawned for the player.
bool Task314(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Conversion");
    TeamInZone(t, kOwnerPlayer, "switch");
    // A false answer from Offer ends the routine with false, so the swap below is not appended
    // without the offer in front of it.
    if (!Offer(t, {.giver = kWasherwoman,
                   .question = "Outlaw duds for your Sheriff, free? Nobody'll look twice.",
                   .askFirst = false}))
        return false;
    // From here until Task320 spawns him again no script puts a unit named kSheriff on the map,
    // which holds back the tasks that wait for that name.
    Actions(t, {Remove{kSheriff}});
    Actions(t, {Spawn{.type = "banditfem_sheriff",
                      .name = kDisguised,
                      .at = spot::kSheriffbanditIn,
                      .team = kOwnerPlayer,
                      .firstName = "Sheriff"},
                Prop{kHorse, spot::kHorseRail}});
    // Comes after the spawn, so tasks 316 and 317, which start on this signal, find the disguised
    // sheriff already there.
    Actions(t, {Signal{"changedtobandit"}});
    return true;
}

// Only the undisguised name triggers this. A sheriff who changed clothes first can cross the zone
// without turning the gang, which is what the disguise is worth.
bool Task315(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Killer Bandits");
    InZone(t, kSheriff, "getem");
    Actions(t, {GiveEvery{"bandit", kOutlaws}});
    return true;
}

// Covers the case that a deputy reaches the camp in the sheriff's place. It ends on the same
// condition that lets Task317 go on, the disguised sheriff in the camp.
bool Task316(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Psst....");
    ObjectExists(t, "changedtobandit");
    InZone(t, kDeputy, "camp");
    SayOnTap(t, kBoss, "Psst, deputy! Where's your Sheriff? I talk to him and nobody else.");
    JournalAdd(t, "Have the Sheriff meet the Boss");
    WaitInZone(t, kDisguised, "camp");
    JournalRemove(t);
    return true;
}

bool Task317(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Nice Suit");
    ObjectExists(t, "changedtobandit");
    WaitInZone(t, kDisguised, "camp");
    SayOnTap(t, kBoss, "Nice suit, Sheriff. I'm Belle. Get me out of here and I'll lead you to the Russian.");
    JournalAdd(t, "Get the Boss out alive.");
    Say(t, kDisguised, "Sit tight, Belle. We'll be back for you with a way out.");
    Actions(t, {Signal{"talktowoman"}});
    // Task330 places this signal when the undisguised sheriff is back in the camp; until then the
    // journal keeps the entry added above.
    WaitObjects(t, "rescuestart");
    JournalRemove(t);
    return true;
}

// Runs beside Task317 on the same zone. The offer is the last step, so its result is also the
// routine's.
bool Task318(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("You Look Familiar");
    InZone(t, kDisguised, "camp");
    ObjectExists(t, kDisguised);
    return Offer(t, {.giver = kBoss,
                     .question = "Bring me 300 Water and I'll tell you what I know.",
                     .cost = 300,
                     .resource = kResourceWater});
}

// Starts on the signal that Task317 places after the talk with Belle, and leads by way of the
// homestead to Task320.
bool Task319(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Bigger than a Breadbox");
    ObjectExists(t, "talktowoman");
    WaitTeamInZone(t, kOwnerPlayer, "uniformback");
    SayAsBuildingType(t, kBuildingTypeSaloon,
                      "A horse thief rode off on your mount, stranger. Headed for the homestead.");
    JournalAdd(t, "Find the Sheriff's Horse");
    // The horse is a prop known by its cell. It is taken from the rail where Task314 put it and
    // set down at the second cell, where Task320 removes it.
    Actions(t, {RemovePropAt{spot::kHorseRail}});
    Actions(t, {Prop{kHorse, spot::kHorseStolen}});
    WaitTeamInZone(t, kOwnerPlayer, "findhorse");
    Actions(t, {Signal{"getyourhorse"}});
    JournalRemove(t);
    return true;
}

// Undoes the swap of Task314 and replaces Belle as well. Without it kSheriff stays absent, and
// tasks 330 and 332 cannot start.
bool Task320(CTask& t) {
    t.SetKind(kErrand);
    t.SetTitle("Get Yer Horse");
    ObjectExists(t, "getyourhorse");
    if (!Offer(t, {.question = "Your horse and your own clothes are here. Change back?",
                   .giverBuilding = "hotel"}))
        return false;
    // The sheriff appears on the cell of his horse, and the disguised unit and the horse go right
    // after. World commands run one per frame in list order, so for a moment both sheriffs stand
    // on the map, never none.
    Actions(t, {Spawn{.type = "sheriff",
                      .name = kSheriff,
                      .at = spot::kHorseStolen,
                      .team = kOwnerPlayer,
                      .firstName = "Sheriff"},
                Remove{kDisguised}, RemovePropAt{spot::kHorseStolen}, Remove{kBoss}});
    // The new Belle takes the old one's name, so the old one has to be removed in the list before;
    // the other way round, removal by name could hit the new one. She belongs to nobody until
    // Task330 gives her to the player.
    Actions(t, {Spawn{.type = "banditfem_yours",
                      .name = kBoss,
                      .at = spot::kBossCamp,
                      .team = kOwnerNobody,
                      .firstName = "Belle",
                      .lastName = "Cutter"}});
    return true;
}

// Uses the zone that also moves tasks 319 and 327 on, but depends on neither of them.
bool Task321(CTask& t) {
    t.SetKind(kErrand);
    t.SetTitle("");
    TeamInZone(t, kOwnerPlayer, "findhorse");
    Actions(t, {RevealZone{"findhorse"}});
    return true;
}

// Shows the pen and hands the shed to the player. The two ways to free the captives are Task323,
// by paying, and Task324, by destroying the shed.
bool Task322(CTask& t) {
    t.SetKind(kErrand);
    t.SetTitle("");
    TeamInZone(t, kOwnerPlayer, "freegunslingers");
    Say(t, kNoSpeaker, "Get us out! Buy us off that snake, or blow his powder shed.",
        Portrait{kGunslingerPortrait});
    Actions(t, {RevealZone{"freegunslingers"}, Give{kShed, kOwnerPlayer}});
    return true;
}

bool Task323(CTask& t) {
    t.SetKind(kErrand);
    t.SetTitle("A Real Bargain?");
    TeamInZone(t, kOwnerPlayer, "freegunslingers");
    if (!Offer(t, {.giver = kPenKeeper,
                   .question = "These guns are for sale. 50 Gold and they ride with you.",
                   .cost = 50,
                   .resource = kResourceGold}))
        return false;
    // The gate opens and each unit named "gunslinger" changes sides. Unlike in Task324, the
    // bandits keep their owner, so paying starts no fight.
    Actions(t, {RemovePropAt{spot::kPenGate}, GiveEvery{"gunslinger", kOwnerPlayer}});
    SayAsType(t, kCharacterTypeGunslinger, "Free and paid for. Point us at somebody, Sheriff.");
    return true;
}

// The violent way out of the pen: two seconds after the shed falls the captives join the player,
// and the whole gang turns hostile.
bool Task324(CTask& t) {
    t.SetKind(kErrand);
    t.SetTitle("Freedom Fighters");
    Destroyed(t, kShed);
    Wait(t, 2);
    SayAsType(t, kCharacterTypeGunslinger, "That's our way out! Much obliged, lawmen.");
    // Goes by object name, so it reaches units named "bandit" but not the four below, which are
    // only of that type and are named copper1 to copper4. Those are spawned as outlaws from the
    // start.
    Actions(t, {GiveEvery{"gunslinger", kOwnerPlayer}, GiveEvery{"bandit", kOutlaws}});
    SayAsBuildingType(t, kBuildingTypeBanditCamp, "The guns are loose! Every man to the pen!");
    Actions(t, {Signal{"test"}, Spawn{"bandit", "copper1", spot::kGangA, kOutlaws, "Deke", "Farrow"},
                Spawn{"bandit", "copper2", spot::kGangB, kOutlaws, "Jubal", "Stark"},
                Spawn{"bandit", "copper3", spot::kGangC, kOutlaws, "Clem", "Odell"},
                Spawn{"bandit", "copper4", spot::kGangD, kOutlaws, "Rufe", "Banner"}, Remove{kPenKeeper},
                Remove{kPenKeeperCheck}});
    return true;
}

bool Task325(CTask& t) {
    t.SetKind(kErrand);
    t.SetTitle("Gotta have Soup");
    TeamInZone(t, kOwnerPlayer, "getem");
    SayOnTap(t, kSoupMan, "Ain't had a bowl of soup in a week. I'd trade what I hid for a little food.");
    Say(t, kNoSpeaker, "Hank'd sell his own mother for a hot meal.", Portrait{kOutlawWomanPortrait});
    Actions(t, {Signal{"talksoup"}});
    return true;
}

// Continues Task325, whose signal is placed only after the soup man's talk has been played.
bool Task326(CTask& t) {
    t.SetKind(kErrand);
    t.SetTitle("Just Gotta Have Soup");
    ObjectExists(t, "talksoup");
    if (!Offer(t, {.giver = kSoupMan,
                   .question = "20 Food for my hidden gold. Deal?",
                   .cost = 20,
                   .resource = kResourceFood}))
        return false;
    Say(t, kSoupMan, "Bless you. Dig under the stones by the west wall of the den.");
    Wait(t, 1);
    // The gold is placed only after the food is paid, so digging at the spot earlier finds nothing
    // from this script.
    Actions(t, {Prop{"goodie_goldcashe1", spot::kSoupCache}});
    return true;
}

bool Task327(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Boating Accident");
    TeamInZone(t, kOwnerPlayer, "findhorse");
    SayOnTap(t, kBoatAccident,
             "Lawmen! My partner's boat went over at the springs. He's stuck on the rocks!");
    JournalAdd(t, "Rescue the boatman stranded at the springs, east along the rim.");
    // The boatman does not exist before this step. Task331 relies on that when it asks for him,
    // and he stays without an owner until Task328.
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kBoatman,
                      .at = spot::kBoatman,
                      .team = kOwnerNobody,
                      .firstName = "Jonah",
                      .lastName = "Reed"}});
    Actions(t, {RevealZone{"rescue"}});
    SayOnTap(t, kNoSpeaker, "Help! Somebody! The current's pulling at me!", Portrait{kCivilianPortrait});
    return true;
}

bool Task328(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Got 'em");
    TeamInZone(t, kOwnerPlayer, "rescue");
    JournalRemove(t);
    Say(t, kBoatman, "Thank you, friends! My store's yonder. Take what wood you find; you'll need it.");
    // Fourteen commands, run one per frame: the boatman, six woodpiles, the store, five raiders
    // and the unlock. The building type is unlocked here because Task331 may ask the player to
    // build the store again.
    Actions(t, {Give{kBoatman, kOwnerPlayer}, Prop{kWoodpile, spot::kWoodA}, Prop{kWoodpile, spot::kWoodB},
                Prop{kWoodpile, spot::kWoodC}, Prop{kWoodpile, spot::kWoodD}, Prop{kWoodpile, spot::kWoodE},
                Prop{kWoodpile, spot::kWoodF}, Give{kStore, kOwnerPlayer},
                Spawn{.type = "bandit", .at = spot::kRaidA, .team = kOutlaws},
                Spawn{"bandit", "gen2", spot::kRaidB, kOutlaws, "Moss", "Tolliver"},
                Spawn{"bandit", "gen3", spot::kRaidC, kOutlaws, "Ike", "Dunmore"},
                Spawn{"bandit", "gen4", spot::kRaidD, kOutlaws, "Gus", "Hagen"},
                Spawn{"bandit", "gen4", spot::kRaidE, kOutlaws, "Gus", "Hagen"},
                Unlock{kBuildingTypeGeneralStore}});
    Say(t, kNoSpeaker, "There they are! Don't let the traitor reach the river!", Portrait{kBanditPortrait});
    return true;
}

bool Task329(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Land Ho!");
    TeamInZone(t, kOwnerPlayer, "gottacross");
    Actions(t, {RevealZone{"exit"}, RevealZone{"gottacross"}, Marker{spot::kExitMark, {10, 0}}});
    Say(t, kNoSpeaker, "The far bank's our way out. Lay a bridge and we're home free.",
        Portrait{kOutlawWomanPortrait});
    JournalAdd(t, "Escape by crossing the river.");
    return true;
}

// The turning point: the sheriff, back under his own name, fetches Belle. He must therefore have
// been through Task320 if he ever put on the disguise.
bool Task330(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Leaving the Den");
    InZone(t, kSheriff, "camp");
    // Releases Task317 from its last wait, so its journal entry goes as this task adds its own.
    Actions(t, {Signal{"rescuestart"}});
    Say(t, kBoss, "There's my Sheriff, star and all. Let's ride before they twig.");
    SayAsBuildingType(t, kBuildingTypeBanditCamp, "Belle's running with the law! Stop her!");
    // Until now Belle had no owner; from here the player can lead her to the exit that Task332
    // checks.
    Actions(t, {Give{kBoss, kOwnerPlayer}});
    JournalAdd(t, "Protect the Boss and the Sheriff.");
    JournalAdd(t, "Get them both out of the canyon, across the river to the south-east.");
    Say(t, kBoss, "The river's the only way out they don't watch. Follow me.");
    WaitBuildingCount(t, kBuildingTypeBank);
    return true;
}

// Both conditions are needed: a general store was destroyed, and the boatman has been spawned by
// Task327 and still exists. A store lost before that episode does not bring up the line alone.
bool Task331(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Oops...");
    DestroyedType(t, kBuildingTypeGeneralStore);
    ObjectExists(t, kBoatman);
    Say(t, kBoss, "There goes the store, and the bridge timber with it. We'll need another.");
    JournalAdd(t, "Build a General Store.");
    WaitBuildingCount(t, kBuildingTypeGeneralStore);
    return true;
}

// Belle and the sheriff must both be in the exit zone, he under his own name. The win is declared
// before the travel step, which leads to the final fight.
bool Task332(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Heading Home");
    InZone(t, kBoss, "exit");
    InZone(t, kSheriff, "exit");
    Say(t, kSheriff, "Across and clear. Now, Belle, about that Russian.");
    Say(t, kBoss, "He's waiting on a train into his own town. I'll show you where to spring the trap.");
    WinLevel(t, "Copperhead Canyon");
    Travel(t, kFinalFight);
    return true;
}

// One of two tasks watching the sheriff. Destroyed takes a single name, so his disguised self has
// Task334 with the same message.
bool Task333(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kSheriff);
    LoseLevel(t, "The Sheriff has fallen in Copperhead Canyon. Try again.");
    return true;
}

bool Task334(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kDisguised);
    LoseLevel(t, "The Sheriff has fallen in Copperhead Canyon. Try again.");
    return true;
}

bool Task335(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kBoss);
    LoseLevel(t, "Belle Cutter is dead, and the way to the Russian with her. Try again.");
    return true;
}

// The table is indexed by id minus kFirstTask, so its order is the order of the ids, without gaps:
// 313 is entry 0 and 335 is entry 22. A routine put in the wrong place would answer for another
// task.
constexpr int32_t kFirstTask = 313;
constexpr TaskScript kScripts[] = {Task313, Task314, Task315, Task316, Task317, Task318, Task319, Task320,
                                   Task321, Task322, Task323, Task324, Task325, Task326, Task327, Task328,
                                   Task329, Task330, Task331, Task332, Task333, Task334, Task335};

}  // namespace

TaskScript BanditTraitorScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    // The upper bound comes from the table's size, so it grows with the table. Id 312 gives -1 and
    // id 336 gives 23, one past the last entry; both answer null, as the caller expects for ids of
    // other levels.
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
