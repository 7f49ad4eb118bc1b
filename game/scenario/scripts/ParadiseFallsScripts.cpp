/*
 * Runs one town through a table of task scripts looked up by id. Many tasks work in pairs: one
 * tells the story, writes a journal entry, sends a signal and waits, while its partner starts on
 * that signal, handles the offer or the job, and sends an answer back. The winning line goes from
 * the bank raid through the posse's ride to the hiring of a sheriff, and meets the train line in
 * Task247, which needs a signal from each. Signal names are plain strings, so a misspelt one still
 * compiles and leaves its partner waiting.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/ParadisefallSpots.h"

// Paradise Falls (level 17), the chapter's town: the Ashby brothers found it in a harsh valley with the boss
// to guide them in. The bank's line, the posse and the bought station win it; round them run the
// prospector's store, the old farmer's soil, the boy in the well, the drunks' treasure, the document hunt and
// the stairs to the secret spring. Three side levels and a secret one are left from here and come back here.

using namespace script;

namespace {

namespace spot = spots::paradisefall;

// The steps find people and buildings by these strings. An object that is spawned, given, removed
// or made to speak has to go by the same name each time.
const char* const kBoss = "boss";
const char* const kBrother1 = "brother1";
const char* const kBrother2 = "brother2";
const char* const kProspector = "oldprospector";
const char* const kOldFarmer = "oldfarmer";
// The seller, who speaks, makes the offer in Task235 and is removed once the sale is made.
// kTrainStation is the building that changes hands.
const char* const kStation = "station";
const char* const kTrainStation = "trainstation";
const char* const kBankBandit = "bankbandit1";
const char* const kTrain = "passenger2";
// The column of the line where the train stops, before the station.
constexpr int32_t kStationColumn = 65;
// The drunks' old house goes to this side, so that the player's people may pull it down.
constexpr int32_t kHouseHolder = 2;
// The bank's raiders.
constexpr int32_t kRaiders = 5;
constexpr int32_t kIrrigationTool = CToolsManager::kIrrigation;
constexpr int32_t kDynamiteTool = CToolsManager::kDynamite;
constexpr int32_t kBridgeTool = CToolsManager::kBridge;

bool Task212(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Paradise Falls");
    ObjectExists(t, kBoss);
    // The 128 taken off food here is given back by Task231 with a RaiseRate of the same amount, so
    // the two figures must stay equal. Wells are held to a factor of 0.5, the halved water that
    // the journal speaks of in Task228.
    Actions(t, {LowerRate{kResourceFood, 128}, LowerRate{kResourceWood, 51},
                ProductionRate{.resource = kResourceWater, .factor = 0.5, .at = kBuildingTypeWell}});
    // The three tools stay locked until Task224 or Task227 opens them, through the prospector's
    // bargain or through a general store.
    Actions(t, {LockTool{kDynamiteTool}, LockTool{kBridgeTool}, LockTool{kIrrigationTool}});
    Actions(t, {Walk{.who = kBoss, .to = spot::kBossTo}, Walk{.who = kBrother1, .to = spot::kBrother1To},
                Walk{.who = kBrother2, .to = spot::kBrother2To}});
    // The camera and the first line wait for the boss to reach this zone, so his walk has to be
    // ordered before the wait.
    WaitInZone(t, kBoss, "intro");
    Actions(t, {CameraTo{kBoss}});
    SayOnTap(t, kBoss, "Here's your valley, boys. Hard country, but it's yours. I've business elsewhere.");
    // He can go only after his line, which needs him as its speaker. The brothers pass to the
    // player once he has left.
    Actions(t, {Remove{kBoss}});
    Say(t, kBrother1, "Paradise Falls. Ain't much paradise to it yet, Caleb.");
    Say(t, kBrother2, "Then we'll build some. Nobody ever handed a town to anybody.");
    Actions(t, {Give{kBrother1, kOwnerPlayer}, Give{kBrother2, kOwnerPlayer}});
    JournalAdd(t, "Go and see about the building down the hill.");
    Actions(t, {RevealAround{"store"}, RevealAround{kProspector}});
    SayOnTap(t, kProspector, "Strangers! You two here to stay, or just passing through?");
    Say(t, kBrother1, "Staying. We mean to raise a town in this valley.");
    Say(t, kBrother2, "Whose store is that? Looks like nobody's minded it in a while.");
    Say(t, kProspector, "Mine, and I'd trade it for a good gold claim. Hear me out.");
    // Opens Task224, Task227 and Task228, which all start on this name. No task here removes it,
    // so one that comes to it late still finds it.
    Actions(t, {Signal{"intro"}});
    JournalRemove(t);
    Say(t, kBrother1, "Let's get to work, brother. Houses first, then we'll see.");
    return true;
}

bool Task213(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Windmill");
    BuildingCount(t, kBuildingTypeSilo);
    // A factor on the farms, set apart from the food rate that Task212 lowers and Task231 raises.
    Actions(t, {ProductionRate{.resource = kResourceFood, .factor = 1.25, .at = kBuildingTypeFarm}});
    return true;
}

bool Task214(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("There Can Be Only One.");
    PlayerHasUnit(t, kCharacterTypeMayor);
    Actions(t, {DisableCommand{kBuildingCommandAppointMayor}});
    // These unlocks lead on to Task215 and Task216. The statue is also what Task237 asks for, and
    // Task236, which leads there, starts on the same condition as this task: the player having a
    // mayor.
    Actions(t, {Unlock{kBuildingTypeStatue}, Unlock{kBuildingTypeGazebo}});
    return true;
}

bool Task215(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("There Can Be Only One.");
    BuildingCount(t, kBuildingTypeGazebo);
    // Gazebo and statue have a task each with the same bonus, a factor of 1.5 on the town hall's
    // gold, so 20 would become 30.
    Actions(t, {ProductionRate{.resource = kResourceGold, .factor = 1.5, .at = kBuildingTypeTownHall}});
    return true;
}

bool Task216(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("There Can Be Only One.");
    BuildingCount(t, kBuildingTypeStatue);
    Actions(t, {ProductionRate{.resource = kResourceGold, .factor = 1.5, .at = kBuildingTypeTownHall}});
    return true;
}

bool Task217(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Water Guns");
    TeamInZone(t, kOwnerPlayer, "gunzone");
    Actions(t, {RevealAround{"gun1"}});
    SayOnTap(t, "gun1", "Three days without a drop. Bring us water, and our guns are yours.");
    JournalAdd(t, "Bring 30 Water to the thirsty gunslingers.");
    // Task218 starts on this, makes the trade and sends waterguns back. The journal entry stays up
    // until that answer comes.
    Actions(t, {Signal{"getwater"}});
    WaitObjects(t, "waterguns");
    JournalRemove(t);
    Actions(t, {Remove{"waterguns"}});
    return true;
}

bool Task218(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Water Gun");
    ObjectExists(t, "getwater");
    // The price travels with the offer as an amount and a resource. On a false result the script
    // stops here, so the gunslingers are not handed over and getwater stays in place.
    if (!Offer(t, {.giver = "gun2",
                   .question = "Spare us 30 Water, friend?",
                   .cost = 30,
                   .resource = kResourceWater}))
        return false;
    Say(t, "gun3", "Sweet as whiskey! We ride for Paradise Falls now.");
    Actions(t, {Give{"gun1", kOwnerPlayer}, Give{"gun2", kOwnerPlayer}, Give{"gun3", kOwnerPlayer}});
    Actions(t, {Remove{"getwater"}});
    // Sent after the gunslingers have joined the player, because Task217 closes the story as soon
    // as it sees this.
    Actions(t, {Signal{"waterguns"}});
    return true;
}

bool Task219(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Expert Miner");
    TeamInZone(t, kOwnerPlayer, "minertrap");
    Actions(t, {RevealAround{"miner2"}});
    SayOnTap(t, "miner2", "I can smell gold in rock. Give me a pick and a claim, and I'll prove it.");
    JournalAdd(t, "Put the expert miner to work at a Mine or Mining Camp for 15% more gold.");
    Actions(t, {Give{"miner2", kOwnerPlayer}});
    // Task220 or Task221 sends this, depending on where the miner is put to work.
    WaitObjects(t, "minerhired");
    JournalRemove(t);
    Actions(t, {Remove{"minerhired"}});
    return true;
}

// The expert miner at work, at a mine (220) or a mining camp (221): the same line and the same better yield.
bool MinerHired(CTask& t, const char* title, int32_t workplace, int32_t otherTask) {
    t.SetKind(kSideTask);
    t.SetTitle(title);
    // Each task names the other as its partner: 220 passes 221, and 221 passes 220. If the ids
    // ever move, both calls have to follow.
    LinkedWith(t, otherTask);
    // No signal is checked here. Task219 hands the miner to the player, and his being at work is
    // itself the condition.
    Employed(t, "miner2", workplace);
    Say(t, "miner2", "Now that's a vein worth the sweat. Watch the gold come up.");
    // 294 / 256 is about 1.148, which the journal entry in Task219 gives as 15%: 100 gold becomes
    // nearly 115.
    Actions(t, {MiningFactor{294.0 / 256.0}});
    Actions(t, {Signal{"minerhired"}});
    return true;
}

bool Task220(CTask& t) {
    return MinerHired(t, "hired mine", kBuildingTypeMine, 221);
}

bool Task221(CTask& t) {
    return MinerHired(t, "hired miningcamp", kBuildingTypeMiningCamp, 220);
}

// A lumber camp (222) or a lumber mill (223) brings the same word on the valley's scarce timber.
const char* const kScarceTimber = "Timber's scarce in this valley. Every log counts, so cut with care.";

bool Task222(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Wood Production");
    // Linked with its partner in both directions, like the two tasks of the expert miner, since
    // the pair shares one line of advice.
    LinkedWith(t, 223);
    BuildingCount(t, kBuildingTypeLumberCamp);
    SayAsBuildingType(t, kBuildingTypeLumberCamp, kScarceTimber);
    return true;
}

bool Task223(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Wood Production");
    LinkedWith(t, 222);
    BuildingCount(t, kBuildingTypeLumberMill);
    SayAsBuildingType(t, kBuildingTypeLumberMill, kScarceTimber);
    return true;
}

bool Task224(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Gold for Goods");
    ObjectExists(t, "intro");
    SayOnTap(t, kProspector, "Put me to digging gold, and the store's yours, stock and all.");
    // He joins the player first, ahead of the journal entry that asks for him to be put to work
    // and of the signal that lets Task225 and Task226 begin.
    Actions(t, {Give{kProspector, kOwnerPlayer}});
    JournalAdd(t, "Put the prospector to work at a Mine or Mining Camp.");
    Actions(t, {Signal{"employgold"}});
    WaitObjects(t, "goldforgooddone");
    Actions(t, {Remove{"goldforgooddone"}});
    Say(t, kProspector, "A deal's a deal. The store's yours, and there's crates out back.");
    Actions(t, {Prop{"goodie_crate_gold", spot::kCrateGold}, Prop{"goodie_crate_empty", spot::kCrateEmpty},
                Prop{"goodie_crate_wood", spot::kCrateWood}});
    // The store is the payment, so it changes hands only after goldforgooddone has come in. The
    // tools open as part of the same bargain.
    Actions(t, {Give{"store", kOwnerPlayer}});
    Actions(t, {UnlockTool{kDynamiteTool}, UnlockTool{kBridgeTool}, UnlockTool{kIrrigationTool}});
    JournalRemove(t);
    return true;
}

// The prospector at work, at a mining camp (225) or a mine (226): either ends his job.
bool ProspectorHired(CTask& t, int32_t workplace, int32_t otherTask) {
    t.SetKind(kSideTask);
    t.SetTitle("Gold for Goods");
    LinkedWith(t, otherTask);
    // Unlike the expert miner's job, this one counts only after the bargain has been offered,
    // because the task also needs the employgold signal from Task224.
    ObjectExists(t, "employgold");
    Employed(t, kProspector, workplace);
    // The answer goes out before the starting signal is taken away. Task224 removes the answer
    // itself once it has seen it.
    Actions(t, {Signal{"goldforgooddone"}});
    Actions(t, {Remove{"employgold"}});
    return true;
}

bool Task225(CTask& t) {
    return ProspectorHired(t, kBuildingTypeMiningCamp, 226);
}

bool Task226(CTask& t) {
    return ProspectorHired(t, kBuildingTypeMine, 225);
}

bool Task227(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Gold for Goods");
    ObjectExists(t, "intro");
    // A second road to the tools, which does not wait for the prospector's job. Whichever of this
    // and Task224 comes later only unlocks what is already open.
    WaitBuildingCount(t, kBuildingTypeGeneralStore);
    Actions(t, {UnlockTool{kDynamiteTool}, UnlockTool{kBridgeTool}, UnlockTool{kIrrigationTool}});
    return true;
}

bool Task228(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Desolate Valley");
    ObjectExists(t, "intro");
    SayOnTap(t, kBrother1, "Hardpan and alkali. Crops wilt here, and the wells run thin.");
    Say(t, kBrother2, "Folks won't stay where they can't eat. We need better soil.");
    JournalAdd(t, "The harsh valley halves the farms' food and the wells' water.");
    JournalAdd(t, "Find a way to make the valley kinder to live in.");
    Actions(t, {Signal{"fertilizerstart"}});
    // The answer comes from the far end of a chain: this task starts Task230, that one starts
    // Task231, and Task231 sends fertilizerdone after the journey. Task230 waits for the same name
    // and is the one that removes it.
    WaitObjects(t, "fertilizerdone");
    JournalRemove(t);
    return true;
}

bool Task229(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Golden Goodies");
    // This first piece is not placed by any step here. The other three are props the script puts
    // down one at a time, each only after the piece before it is found, so they cannot be
    // collected out of order.
    GoodieFound(t, "goodie_mapupleft");
    Say(t, kBrother1, "A torn corner of a paper. Looks like the deed to something.");
    Say(t, kBrother2, "Gold-stamped, too. Let's find the rest of it.");
    Actions(t, {Prop{"goodie_mapdownright", spot::kMapDownright}});
    JournalAdd(t, "Find the 3 other pieces of the document.");
    JournalAdd(t, "Search the north-east, by a flour barrel and a wrecked wagon.");
    WaitGoodies(t, "goodie_mapdownright", 1);
    // Two removals for two entries, since each stage writes one line on the pieces left and
    // another on where to search. A stage given a third line would need a third removal.
    JournalRemove(t);
    JournalRemove(t);
    Actions(t, {Prop{"goodie_mapupright", spot::kMapUpright}});
    Say(t, kBrother1, "Two pieces. It's a trade charter for a general store!");
    JournalAdd(t, "Find the 2 other pieces.");
    JournalAdd(t, "Search the animal graveyard in the south-west.");
    WaitGoodies(t, "goodie_mapupright", 1);
    JournalRemove(t);
    JournalRemove(t);
    Actions(t, {Prop{"goodie_mapdownleft", spot::kMapDownleft}});
    JournalAdd(t, "Find the last piece.");
    Say(t, kBrother2, "One more piece, and the charter's whole.");
    JournalAdd(t, "Search by the three geysers in the north-west.");
    WaitGoodies(t, "goodie_mapdownleft", 1);
    JournalRemove(t);
    JournalRemove(t);
    Say(t, kBrother1, "The whole charter! Our stores can trade at the best rates in the territory.");
    // The reward goes by building type and so is not tied to one named store. A factor of 2.5
    // would turn 10 gold into 25.
    Actions(t, {ProductionRate{.resource = kResourceGold, .factor = 2.5, .at = kBuildingTypeGeneralStore}});
    Say(t, kBrother2, "That'll fill the town's coffers quick.");
    return true;
}

bool Task230(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Rich Soil");
    ObjectExists(t, "fertilizerstart");
    WaitTeamInZone(t, kOwnerPlayer, "farm");
    // The farmer is spawned on the player's first visit to the farm zone. The steps that reveal
    // him and let him speak come after, and Task231 needs him as the giver of its offer.
    Actions(t, {Spawn{.type = "settler_male",
                      .name = kOldFarmer,
                      .at = spot::kFarmerIn,
                      .team = kOwnerNobody,
                      .firstName = "Amos",
                      .lastName = "Pettibone"}});
    Actions(t, {RevealZone{"farm"}, RevealAround{kOldFarmer}});
    SayOnTap(t, kOldFarmer, "Nothing grows here without help. I know a man who makes the help.");
    Say(t, kBrother1, "What sort of help, old-timer?");
    Say(t, kOldFarmer, "Fertilizer, up at Steaming Butte. He'll trade it for 300 Wood.");
    // The price of 300 is written out in the farmer's line, here, and in both the question and the
    // cost in Task231. A new price has to be changed in all four places.
    JournalAdd(t, "Gather 300 Wood for the fertilizer maker.");
    Actions(t, {Signal{"soiltask"}});
    WaitObjects(t, "fertilizerdone");
    JournalRemove(t);
    Actions(t, {Remove{"fertilizerdone"}});
    return true;
}

bool Task231(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Rich Soil");
    ObjectExists(t, "soiltask");
    if (!Offer(t, {.giver = kOldFarmer,
                   .question = "Haul 300 Wood to Steaming Butte?",
                   .cost = 300,
                   .resource = kResourceWood}))
        return false;
    Travel(t, "fertilizer");
    // Placed after the journey, so the better soil comes with the return from the fertilizer maker
    // and not with the payment.
    Actions(t, {RaiseRate{kResourceFood, 128}});
    Say(t, kBrother2, "The fertilizer's spread. Look at them fields come up green!");
    Actions(t, {Signal{"fertilizerdone"}});
    Say(t, kOldFarmer, "Told you so. Paradise Falls won't go hungry now.");
    return true;
}

bool Task232(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("A Well Job");
    BuildingStands(t, kBuildingTypeWell);
    // A well alone is not enough. The accident also needs 12 people, so a well dug at the very
    // start brings no trouble until the town has grown.
    Resource(t, kResourcePeople, 12);
    WaitBuildings(t, "well");
    Say(t, kBrother1, "Listen! Somebody's crying down the well!");
    Say(t, kBrother2, "A boy fell in. We'll need a scaffold to haul him up.");
    JournalAdd(t, "Gather 100 Wood for a scaffold to save the boy in the well.");
    Actions(t, {Signal{"wellready"}});
    WaitObjects(t, "wellboysaved");
    JournalRemove(t);
    // Clears both names of the exchange together. Task233 removes neither, whereas Task218 takes
    // away its own starting signal.
    Actions(t, {Remove{"wellboysaved"}, Remove{"wellready"}});
    return true;
}

bool Task233(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("A Well Job Done");
    ObjectExists(t, "wellready");
    if (!Offer(t, {.giver = kBrother1,
                   .question = "Build a scaffold for 100 Wood?",
                   .cost = 100,
                   .resource = kResourceWood}))
        return false;
    Say(t, kNoSpeaker, "Up comes the boy on the rope, wet through and grinning.",
        Portrait{"assets/graphics/buildings/well_portrait.jpg"});
    Say(t, kBrother2, "His ma's sent a basket of food for the trouble.");
    GrantResource(t, kResourceFood, 50);
    Actions(t, {Signal{"wellboysaved"}});
    return true;
}

bool Task234(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Cutting the Tracks");
    TeamInZone(t, kOwnerPlayer, "train");
    Actions(t, {RevealAround{kStation}, RevealAround{kTrainStation}, RevealZone{"train"}});
    SayOnTap(t, kStation, "The railroad gave up on this station. I'll sell it to whoever wants it.");
    Say(t, kBrother2, "A train stop would make this a real town. What's your price?");
    Say(t, kStation, "A thousand in gold, and she's yours, broken windows and all.");
    JournalAdd(t, "Gather 1,000 Gold to buy the train station.");
    Actions(t, {Signal{"stationoffer"}});
    WaitObjects(t, "traindone");
    // The traindone signal is left in place, because it is also one of the two conditions that
    // start Task247, which removes it.
    JournalRemove(t);
    return true;
}

bool Task235(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Cutting the Tracks");
    ObjectExists(t, "stationoffer");
    if (!Offer(t, {.giver = kStation,
                   .question = "Buy the station for 1,000 Gold?",
                   .cost = 1000,
                   .resource = kResourceGold}))
        return false;
    // The building becomes the player's before its repair is waited for, and the seller leaves
    // with the sale.
    Actions(t, {Give{kTrainStation, kOwnerPlayer}, Remove{kStation}});
    JournalAdd(t, "Repair the train station.");
    WaitRepaired(t, kTrainStation);
    JournalRemove(t);
    Say(t, kBrother2, "Here she comes! The first train into Paradise Falls.");
    // StartTrain comes first and is given the stopping column. TrainGo then refers to the same
    // train by name.
    Actions(t, {StartTrain{kTrain, 0, kStationColumn}, TrainGo{kTrain}});
    Actions(t, {Remove{"stationoffer"}, Signal{"traindone"}});
    return true;
}

bool Task236(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("The Old Gray Mayor");
    PlayerHasUnit(t, kCharacterTypeMayor);
    Wait(t, 3);
    // The mayor is taken off the map for the length of the joke and is heard only through the town
    // hall. Task237 spawns a new one when the statue is built.
    Actions(t, {Remove{"mayor"}});
    SayOnTap(t, kBrother1, "Where'd the mayor get to? He was here a minute ago.");
    SayAsBuildingType(t, kBuildingTypeTownHall, "I'm not coming out! Some varmint stole my pants!");
    Say(t, kBrother1, "A mayor in his drawers. That's no way to run a town.");
    WaitBuildingSelected(t, "generalstore");
    Say(t, kBrother2, "The store's got no trousers. The prospector might have a spare pair.");
    JournalAdd(t, "Ask the prospector for a pair of pants for the mayor.");
    SayOnTap(t, kProspector, "Pants? Take my Sunday best. I've no church to wear them to.");
    JournalRemove(t);
    Actions(t, {Signal{"mayorpants"}});
    return true;
}

bool Task237(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("The Old Gray Mayor");
    ObjectExists(t, "mayorpants");
    JournalAdd(t, "Bring the pants to the mayor at the Town Hall.");
    WaitBuildings(t, "townhall");
    // The click setting is made on the step that comes back, so the pointer is tested first. A
    // null result only leaves the setting undone.
    if (CDialogueStep* line =
            SayAsBuildingType(t, kBuildingTypeTownHall, "Pants! Bless you. A mayor can face his town again."))
        line->SetNeedsClick(true);
    JournalRemove(t);
    Say(t, kBrother2, "He says a proper mayor needs a statue. Of himself, naturally.");
    JournalAdd(t, "Build a new statue for the mayor.");
    WaitBuildingCount(t, kBuildingTypeStatue);
    // Spawned without a name of his own. The walk below calls him mayor, the same word as his
    // type, and Task236 uses that word to remove the first one.
    Actions(t, {Spawn{.type = "mayor", .at = spot::kBossTo, .team = kOwnerPlayer}});
    SayAsType(t, kCharacterTypeMayor, "A fine likeness! Let me have a closer look.");
    WaitBuildings(t, "statue");
    Actions(t, {Walk{.who = "mayor", .toward = "statue"}});
    return true;
}

bool Task238(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Moonshine Gold");
    TeamInZone(t, kOwnerPlayer, "drunkzone");
    Say(t, "drunk1", "Hic! There'sh treasure, I tell you. Buried treasure!");
    Say(t, "drunk2", "Shhh! Only sober folk get told where. Hic!");
    Say(t, kBrother2, "Then let's sober them up and hear it straight.");
    JournalAdd(t, "Sober up the three drunks to hear what they know.");
    // Opens four tasks at once. Task239 watches for all the drunks to be sober, while Task240 to
    // Task242 each tell one man's part of the story.
    Actions(t, {Signal{"drunktreasure"}});
    WaitObjects(t, "drunktreasuredone");
    JournalRemove(t);
    // The drunktreasure signal has to last until the answer is in, since the tasks that sober the
    // drunks and let them speak all start on it.
    Actions(t, {Remove{"drunktreasuredone"}, Remove{"drunktreasure"}});
    if (CDialogueStep* line =
            Say(t, kNoSpeaker, "Our still stood under this old house. The gold's buried beneath it."))
        line->SetSpeakerBuilding("drunkhouse");
    JournalAdd(t, "The treasure lies under the old house in the south-west canyons.");
    Actions(t, {Give{"drunkhouse", kHouseHolder}});
    WaitDestroyed(t, "drunkhouse");
    JournalRemove(t);
    // The treasure is put down only once the house has fallen, so nobody can pick it up without
    // pulling the house down.
    Actions(t, {Prop{"goodie_treasure2", spot::kTreasureN}, Prop{"goodie_treasure2", spot::kTreasureS},
                Prop{"goodie_gempurple", spot::kTreasureGem}});
    return true;
}

bool Task239(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Moonshine Gold");
    ObjectExists(t, "drunktreasure");
    Actions(t, {Give{"drunk1", kOwnerPlayer}, Give{"drunk2", kOwnerPlayer}, Give{"drunk3", kOwnerPlayer}});
    // Three waits in a row, so the answer goes out only when all three men are sober, whichever of
    // them is first.
    WaitReformed(t, "drunk1");
    WaitReformed(t, "drunk2");
    WaitReformed(t, "drunk3");
    Actions(t, {Signal{"drunktreasuredone"}});
    return true;
}

// Each drunk, once sober, has his piece of the story (240 to 242).
bool SoberLine(CTask& t, const char* drunk, const char* line) {
    t.SetKind(kObjective);
    t.SetTitle("Moonshine Gold");
    ObjectExists(t, "drunktreasure");
    // Each of the three tasks waits for its own drunk, so the lines follow the order in which the
    // men sober up, which need not be the order of the story.
    WaitReformed(t, drunk);
    Say(t, drunk, line);
    return true;
}

bool Task240(CTask& t) {
    return SoberLine(t, "drunk1", "My head's clear. We ran a still out in the canyons, years back.");
}

bool Task241(CTask& t) {
    return SoberLine(t, "drunk2", "We sold the shine for gold and buried every ounce of it.");
}

bool Task242(CTask& t) {
    return SoberLine(t, "drunk3", "Then we drank the rest and forgot where. Till now.");
}

bool Task243(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Bank Deposit");
    Resource(t, kResourcePeople, 9);
    Say(t, kBrother2, "Folks are keeping their savings under mattresses. We need a bank.");
    JournalAdd(t, "Build a Bank to keep the town's money safe.");
    WaitBuildingCount(t, kBuildingTypeBank);
    JournalRemove(t);
    Say(t, kBrother1, "A bank of our own! Now Paradise Falls is a proper town.");
    return true;
}

bool Task244(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Unlawful Withdrawal");
    // The raid hangs on a bank being there and not on a signal from Task243. A bank built before
    // the town has 9 people brings it on just the same.
    BuildingCount(t, kBuildingTypeBank);
    Wait(t, 5);
    // The first visit is a single bandit who belongs to nobody. The raid itself comes later, under
    // the kRaiders team.
    Actions(t, {Spawn{.type = "bandit", .name = kBankBandit, .at = spot::kRaidN1, .team = kOwnerNobody}});
    WaitBuildings(t, "bank");
    Actions(t, {Walk{.who = kBankBandit, .toward = "bank"}});
    Wait(t, 2);
    Say(t, kBankBandit, "Nice new bank. Be a shame if somebody emptied it.");
    Say(t, kBrother1, "Move along, mister. This town's got no use for your kind.");
    Say(t, kBankBandit, "We'll be back, and we won't come alone.");
    JournalAdd(t, "Bandits mean to rob the bank. Keep gunmen ready to defend it.");
    Actions(t, {Walk{.who = kBankBandit, .to = spot::kRaidN1}});
    Wait(t, 1);
    // He is removed before the raid because a raider is spawned under the same name. With both on
    // the map, kBankBandit would stand for two bandits.
    Actions(t, {Remove{kBankBandit}});
    Wait(t, 6);
    JournalRemove(t);
    Actions(t, {Spawn{.type = "bandit", .name = kBankBandit, .at = spot::kRaidN1, .team = kRaiders},
                Spawn{.type = "banditmale_f", .at = spot::kRaidN2, .team = kRaiders},
                Spawn{.type = "bandit", .at = spot::kRaidN3, .team = kRaiders},
                Spawn{.type = "banditmale_f", .at = spot::kRaidN4, .team = kRaiders},
                Spawn{.type = "bandit", .at = spot::kRaidS1, .team = kRaiders},
                Spawn{.type = "banditmale_f", .at = spot::kRaidS2, .team = kRaiders},
                Spawn{.type = "bandit", .at = spot::kRaidS3, .team = kRaiders},
                Spawn{.type = "banditmale_f", .at = spot::kRaidS4, .team = kRaiders},
                Spawn{.type = "bandit", .at = spot::kRaidS5, .team = kRaiders}});
    OrderAttack(t, kRaiders, kOwnerPlayer);
    JournalAdd(t, "Bandits are coming to rob the bank!");
    // Nine raiders are spawned, four on the N spots and five on the S spots, and eight losses end
    // the fight. One may be left over to be the last of the gang in the next line.
    WaitCasualties(t, kRaiders, 8);
    Wait(t, 1);
    Say(t, kNoSpeaker, "The last of the gang lights out, but they got away with the strongbox.",
        Portrait{"banditmale_portrait.jpg"});
    JournalRemove(t);
    Actions(t, {Signal{"bankdone"}});
    return true;
}

bool Task245(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Gold Held Hostage");
    ObjectExists(t, "bankdone");
    Wait(t, 3);
    // The settler who brings the news is given no name, so her line is spoken by character type.
    Actions(t, {Spawn{.type = "settler_female", .at = spot::kNewsIn, .team = kOwnerPlayer}});
    SayAsType(t, kCharacterTypeFemaleSettler,
              "The gang's holed up in Bixby with our gold! I saw them ride in.");
    Say(t, kBrother2, "We can't take a whole gang with what we've got.");
    Say(t, kBrother1, "Then we fetch the old posse. They're scattered, but they'll come.");
    Say(t, kBrother2, "Say the word, and we ride out.");
    Actions(t, {Signal{"posseready"}});
    return true;
}

bool Task246(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Gettin' the Posse Back Together");
    ObjectExists(t, "posseready");
    // No price goes with this offer. On a false result the script ends with posseready still in
    // place, and neither the ride nor the reward is reached.
    if (!Offer(t, {.giver = kBrother1, .question = "Ride out and round up the posse?"})) return false;
    Say(t, kNoSpeaker, "The brothers saddle up and ride for the Dillard Trail.",
        Portrait{"settlerfemale_portrait.jpg"});
    Travel(t, "posse");
    // The three riders are spawned after the journey, when the player is back in town. The first
    // uses kBossTo, which is also where the boss walks in Task212 and where the new mayor appears
    // in Task237, so moving that spot moves all three.
    Actions(t, {Spawn{.type = "settler_male",
                      .name = "horseman",
                      .at = spot::kBossTo,
                      .team = kOwnerPlayer,
                      .firstName = "Buck",
                      .lastName = "Tolliver"},
                Spawn{.type = "settler_male",
                      .name = "woodsman",
                      .at = spot::kPosse2,
                      .team = kOwnerPlayer,
                      .firstName = "Silas",
                      .lastName = "Birch"},
                Spawn{.type = "settler_male",
                      .name = "hotelowner",
                      .at = spot::kPosse3,
                      .team = kOwnerPlayer,
                      .firstName = "Percy",
                      .lastName = "Fairweather"}});
    Say(t, kBrother2, "The posse's back together, and Bixby's bank is short a gang.");
    SayAsType(t, kCharacterTypeFemaleCitizen, "And every ounce of our gold came home with you!");
    Say(t, "hotelowner", "When this town builds a hotel, I'm your man to run it.");
    // The starting signal goes only after the ride is over, and bankraid then supplies one of the
    // two conditions of Task247.
    Actions(t, {Remove{"posseready"}, Signal{"bankraid"}});
    Reward(t, kResourceGold, 500);
    return true;
}

bool Task247(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Paying a Visit");
    // Both storylines have to be finished, the station repaired and the posse back in town, but
    // they may end in either order.
    ObjectExists(t, "traindone");
    ObjectExists(t, "bankraid");
    Actions(t, {Remove{"traindone"}, Remove{"bankraid"}});
    Say(t, kBrother2, "The man behind that gang lives up the line. It's time we paid him a visit.");
    Say(t, kBrother1, "Not without the law on our side. We'll need a sheriff.");
    JournalAdd(t, "Hire a Sheriff to lead the posse.");
    WaitObjects(t, "sheriff");
    SayAsType(t, kCharacterTypeSheriff, "Sheriff, reporting. Point me at the trouble.");
    JournalRemove(t);
    JournalAdd(t, "Hire four Deputies to ride with the Sheriff.");
    // The count matches the four in the journal entry, so three deputies still leave the task
    // waiting.
    WaitObjects(t, "deputy", 4);
    JournalRemove(t);
    Say(t, kBrother1, "That's a posse fit to ride. Meet us at the train station.");
    Actions(t, {Signal{"sheriffready"}});
    return true;
}

bool Task248(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Paying a Visit");
    ObjectExists(t, "sheriffready");
    // The station building makes this offer through giverBuilding, so giver is left out. Named
    // initialisers like these must keep the order in which the members are declared.
    if (!Offer(t, {.question = "Board the train up the line?", .giverBuilding = kTrainStation})) return false;
    SayAsType(t, kCharacterTypeSheriff, "All aboard, boys. Let's go settle accounts.");
    WinLevel(t, "Paradise Falls");
    Narrate(t,
            "The posse rode the train out of Paradise Falls, bound for Ivanov Valley and the man behind the "
            "gang.");
    Travel(t, "valleystomp");
    return true;
}

bool Task249(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Secret Water Level");
    Destroyed(t, "rock");
    // The cliff pieces go in as soon as the rock is destroyed, before the player's people have to
    // reach the zone below.
    Actions(t, {Prop{"cliff_29", spot::kCliffSw}, Prop{"cliff_28", spot::kCliffSe},
                Prop{"cliff_23", spot::kCliffNw}, Prop{"cliff_22", spot::kCliffNe}});
    WaitTeamInZone(t, kOwnerPlayer, "gazebozone");
    Say(t, kBrother2, "Stairs under that rock, going down! And I hear water.");
    // Sent with a place, unlike the other signals here, because Task250 uses the object of this
    // name as the giver of its offer.
    Actions(t, {Signal{"secret3start", spot::kStairs}});
    return true;
}

bool Task250(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Secret Water Level");
    ObjectExists(t, "secret3start");
    if (!Offer(t, {.giver = "secret3start", .question = "Follow the stairs down?"})) return false;
    Travel(t, "secretbridge");
    // From here on the steps follow the return from the secret level: the stone goes from the
    // stairs, a marker is set on them, and the water rate rises. If the offer fails, none of this
    // happens.
    Actions(t, {RemovePropAt{spot::kStairsStone}});
    Actions(t, {Marker{.at = spot::kStairs, .kind = 3}});
    Actions(t, {RaiseRate{kResourceWater, 397}});
    return true;
}

// Read by position, so the entries must run on from kFirstTask in order of id, with no gap. One
// put in the middle would shift the id of every task after it.
constexpr TaskScript kScripts[] = {
    Task212, Task213, Task214, Task215, Task216, Task217, Task218, Task219, Task220, Task221,
    Task222, Task223, Task224, Task225, Task226, Task227, Task228, Task229, Task230, Task231,
    Task232, Task233, Task234, Task235, Task236, Task237, Task238, Task239, Task240, Task241,
    Task242, Task243, Task244, Task245, Task246, Task247, Task248, Task249, Task250,
};
// LightningBluffSideScripts.cpp has a constant of the same name with another value. The unnamed
// namespaces keep the two apart as long as the files are compiled separately.
constexpr int32_t kFirstTask = 212;

}  // namespace

TaskScript ParadiseFallsScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    // The length is taken from the array, so a task added at the end needs no change here. Id 250
    // gives index 38, the last of 39 entries, while 251 gives 39 and 211 gives -1, and both return
    // nullptr. The cast keeps the comparison between signed numbers.
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
