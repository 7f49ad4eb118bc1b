/*
 * Plays the town's story as a set of small scripts, one function a task, picked by task id through
 * a table at the end. A script opens with its title and starting conditions, then goes on through
 * speech, journal texts, waits and actions, and returns true at its end or false where an offer
 * does not go through. The scripts do not call each other: one raises a named signal, another
 * tests or waits for that name as it would for a unit, and Remove takes it away. The names are
 * therefore the shared state, and must match letter for letter.
 */
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/LightbluffSpots.h"

// Lightning Bluff, the second chapter's town. Task 92 brings the homecomer Cole back to a town gone to seed
// and hands him its south; from there the story lines start from the town's own rebuilding, in whatever order
// the player goes at it: the sheriff's office, the houses and the farm, the old farmer and his rabbit, the
// drunk, the sheriff's badge, the Hope River folks' food, the station and the missing train, the treasure
// map, the bank's defence and the northern townsfolk that the new buildings draw across the tracks. The
// mayor's story, the raids and the north's repair are in LightningBluffNorthScripts.cpp.

using namespace script;
namespace spot = spots::lightbluff;

namespace {

// The people of the level file, by the names its scripts use.
const char* const kHomecomer = "cole";
const char* const kTownswoman = "ruth";
const char* const kReverend = "josiah";
const char* const kFarmer = "farmer";
// "drunk" is also the type key: the level file's only drunk is the one so named.
const char* const kDrunk = "drunk";
// The people the tasks bring.
const char* const kBunny = "bunny";
const char* const kTalker = "talker";
const char* const kCrookedBoss = "silas";
const char* const kConductor = "conductor";
const char* const kBanker = "banker";
// Names that are type keys: the first unit or building of the type answers to them.
const char* const kAnySheriff = "sheriff";
const char* const kAnyBank = "bank";
// The signals named after the homecomer.
const char* const kHomecomerDeath = "coledeath";
// Stands from task 92 until task 109 makes Cole the sheriff, so while it exists he has not taken
// the badge. Task 110 waits for it before it speaks of the sheriff he would have been.
const char* const kHomecomerSheriff = "colesheriff";
// Places.
const char* const kRallySign = "rallysign";
const char* const kTown = "town";

// Texts that two steps or two tasks share.
const char* const kHireASheriffForTheTrain = "Hire a Sheriff to find out why no train comes.";
const char* const kTownAttraction =
    "Build the finer buildings a town needs and 10 folks from north of the "
    "tracks will come over to your side.";
// Indexed by the people counted so far less one: after the first, kToGo[0] says 9 to go, and after
// the ninth, kToGo[8] says one is left. The nine texts match the nine passes of the loop in task
// 93; the tenth person needs none, since that arrival ends the count.
const char* const kToGo[] = {
    "9 north townsfolk to go.", "8 north townsfolk to go.", "7 north townsfolk to go.",
    "6 north townsfolk to go.", "5 north townsfolk to go.", "4 north townsfolk to go.",
    "3 north townsfolk to go.", "2 north townsfolk to go.", "1 last north townsperson to go."};

// One northern townsperson more, for task 93 to count.
Command CountOne() {
    // The units share one name, so task 93 can wait for and remove a counter without knowing which
    // building or event brought the person.
    return Spawn{.type = "counter_unit", .name = "counter_unit"};
}

// Sets food production at farms to a factor of 1.25, a quarter more, once the silo count is met.
// The silo is only the trigger; the rate is addressed to the farm type.
bool Task88(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Windmill");
    ObjectExists(t, kHomecomer);
    WaitBuildingCount(t, kBuildingTypeSilo);
    Actions(t, {ProductionRate{.resource = kResourceFood, .factor = 1.25, .at = kBuildingTypeFarm}});
    return true;
}

// Pays for the gazebo with a gold factor of 1.5 at the town hall, half as much again. The gazebo
// is unlocked by task 127, so in practice this follows the mayor's arrival.
bool Task89(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("There Can Be Only One.");
    BuildingCount(t, kBuildingTypeGazebo);
    Actions(t, {ProductionRate{.resource = kResourceGold, .factor = 1.5, .at = kBuildingTypeTownHall}});
    return true;
}

// The statue's twin of task 89, with the same title, resource, factor and building; only the
// building it watches differs. A change to one reward probably belongs in both.
bool Task90(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("There Can Be Only One.");
    BuildingCount(t, kBuildingTypeStatue);
    Actions(t, {ProductionRate{.resource = kResourceGold, .factor = 1.5, .at = kBuildingTypeTownHall}});
    return true;
}

// Turns Cole's death into names that the badge story can test. Taking away "deathtax" holds tasks
// 107 and 109 at their waits for it, and raising the death signal gives task 110 one of the
// conditions it needs.
bool Task91(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("A Tragedy");
    Destroyed(t, kHomecomer);
    Say(t, kTownswoman, "Cole is gone. He only just came home to us.");
    Say(t, kReverend, "We'll bury him proper, and keep on building the town he believed in.");
    Actions(t, {Remove{"deathtax"}});
    Actions(t, {Signal{kHomecomerDeath}});
    return true;
}

// Sets up the state that the other town tasks lean on: the closed hires, the two signals about
// Cole, the first buildings in the player's hands and, last, "intro", on which much of the
// rebuilding starts.
bool Task92(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Welcome Home");
    ObjectExists(t, kHomecomer);
    // Both hires are closed here and reopened separately: the deputy by task 94 once a sheriff's
    // office is ready, the sheriff by task 111 once a ranch is built.
    Actions(t, {DisableCommand{kBuildingCommandHireSheriff}, DisableCommand{kBuildingCommandHireDeputy}});
    // "deathtax" stands for Cole being alive: it goes up here, once he is known to exist, and task
    // 91 removes it when he is destroyed.
    Actions(t, {Signal{"deathtax"}});
    Actions(t, {Signal{kHomecomerSheriff}});
    Say(t, kHomecomer, "Lightning Bluff. Ten years gone, and the old place looks plumb wore out.");
    JournalAdd(t, "Walk Cole into town and find out what has become of it.");
    WaitInZone(t, kHomecomer, kTown);
    JournalRemove(t);
    SayOnTap(t, kReverend, "Cole Harding, as I live and breathe! Welcome home, son.");
    Say(t, kHomecomer, "Reverend. Where is everybody? Half the town's boarded up.");
    Say(t, kTownswoman, "A crooked boss runs the north now. We few hold on south of the tracks.");
    Actions(t, {
                   Give{kReverend, kOwnerPlayer},
                   Give{kTownswoman, kOwnerPlayer},
                   Give{"sheriffs", kOwnerPlayer},
                   Give{"house1", kOwnerPlayer},
                   Give{"house2", kOwnerPlayer},
                   Give{"well", kOwnerPlayer},
                   Give{"post", kOwnerPlayer},
               });
    // Raised after the handover above, because tasks 97 and 98 start on it and watch for the
    // repair of "house1" and "house2", which must be the player's by then.
    Actions(t, {Signal{"intro"}});
    return true;
}

// Counts the ten northern townsfolk that tasks 121 to 126 bring, one counter unit a person: it takes one
// away for each person counted and waits only while none is left.
bool Task93(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Town Attraction");
    ObjectExists(t, "soberdown");
    JournalAdd(t, kTownAttraction);
    // The first arrival only ends the opening text. Its counter unit stays where it is, for the
    // first pass of the loop to remove.
    WaitObjects(t, "counter_unit");
    JournalRemove(t);
    // Ten people need nine passes, since a pass removes the counter of a person already seen and
    // then waits for the next one. Pass 1 removes the first and waits for the second; pass 9
    // removes the ninth and waits for the tenth. When a building brings two people at once, the
    // second counter meets the next wait without delay.
    for (int32_t counted = 1; counted <= 9; ++counted) {
        JournalAdd(t, kTownAttraction);
        JournalAdd(t, kToGo[counted - 1]);
        // The fifth of ten is the halfway mark. The signal goes up in the same step as the
        // removal, on this pass alone, so it is raised once however quickly the people arrive.
        if (counted == 5) {
            Actions(t, {Remove{"counter_unit"}, Signal{"launchmidfight"}});
        } else {
            Actions(t, {Remove{"counter_unit"}});
        }
        WaitObjects(t, "counter_unit");
        JournalRemove(t);
        // A pass adds two texts, the standing one and the number to go, so passes 1 to 8 remove
        // two before the next pass adds its own pair. With a single removal the old texts would
        // pile up.
        if (counted < 9) JournalRemove(t);
    }
    Actions(t, {Signal{"townattraction"}});
    return true;
}

// Gathers the results of tasks 95 to 101, which watch the actual repairs and new buildings. It
// sees only their three signals, so it need not know whether a building was mended or put up new.
bool Task94(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Home Improvement");
    ObjectExists(t, "intro");
    JournalAdd(t, "Repair or build a Sheriff's Office, a House and a Farm.");
    Actions(t,
            {RevealAround{"sheriffs"}, RevealAround{"house2"}, RevealAround{"house1"}, RevealAround{"post"}});
    // The waits have a fixed order but the player's work need not: these signals stay up, so a
    // farm finished first is found when the script gets to it. The order matters for the deputy,
    // who can be hired as soon as the office is ready, without waiting for the house or the farm.
    WaitObjects(t, "sheriffbuilt");
    Actions(t, {EnableCommand{kBuildingCommandHireDeputy}});
    WaitObjects(t, "housebuilt");
    WaitObjects(t, "farmbuilt");
    JournalRemove(t);
    return true;
}

// One of two ways to "sheriffbuilt": this one accepts an office that stands intact, as after a
// repair, and task 96 goes by the number built. It does not wait for "intro", unlike task 96.
bool Task95(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Sheriffs Office Repair");
    IntactBuilding(t, kBuildingTypeSheriffsOffice);
    Actions(t, {Signal{"sheriffbuilt"}});
    return true;
}

// Raises the same signal as task 95. Those who wait for it, tasks 94 and 107, ask for the name and
// not for its source, so either route will do.
bool Task96(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Sheriffs Office Built");
    ObjectExists(t, "intro");
    WaitBuildingCount(t, kBuildingTypeSheriffsOffice);
    Actions(t, {Signal{"sheriffbuilt"}});
    return true;
}

// Tasks 97, 98 and 99 all lead to "housebuilt": mending the first house, mending the second, or
// meeting the house count. Whichever comes first satisfies task 94.
bool Task97(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Home Repair");
    ObjectExists(t, "intro");
    WaitRepaired(t, "house1");
    Actions(t, {Signal{"housebuilt"}});
    return true;
}

bool Task98(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Home Repair");
    ObjectExists(t, "intro");
    WaitRepaired(t, "house2");
    Actions(t, {Signal{"housebuilt"}});
    return true;
}

bool Task99(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Home Built");
    ObjectExists(t, "intro");
    WaitBuildingCount(t, kBuildingTypeHouse);
    Actions(t, {Signal{"housebuilt"}});
    return true;
}

// The new-farm route to "farmbuilt"; task 101 is the repair route. This one starts with "intro",
// so a player can finish task 94 without ever looking for the old farmer.
bool Task100(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Farm Build");
    ObjectExists(t, "intro");
    WaitBuildingCount(t, kBuildingTypeFarm);
    Actions(t, {Signal{"farmbuilt"}});
    return true;
}

// The repair route opens with "foundfarmer" and not with "intro", as the old farm is still Abner's
// when the town is handed over. Task 103 gives it to the player.
bool Task101(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Farm Repair");
    ObjectExists(t, "foundfarmer");
    WaitRepaired(t, "farm");
    Actions(t, {Signal{"farmbuilt"}});
    return true;
}

// Leads the player to Abner but leaves the sale to task 103, which starts on "foundfarmer". This
// task then stays open until the rabbit exists, which is the sign that the sale went through.
bool Task102(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Lost Farmer");
    ObjectExists(t, "intro");
    // The search begins when the farm is selected, not when a unit walks up to it. Until then
    // neither the hint nor the journal text appears.
    SelectedNamed(t, "farm");
    Actions(t, {RevealAround{"farm"}});
    JournalAdd(t, "Find old Abner, who farmed this land. He was last seen in the west woods.");
    Say(t, kTownswoman, "That's Abner Price's farm. He took to the west woods when the boss's men came.");
    // Abner's surroundings are revealed only when one of the player's units reaches the zone, so
    // the journal's "west woods" is all the player has to go on until then.
    WaitTeamInZone(t, kOwnerPlayer, "lostfarmer");
    Actions(t, {RevealAround{kFarmer}});
    JournalRemove(t);
    JournalAdd(t, "See what old Abner wants.");
    SayOnTap(t, kFarmer,
             "Don't shoot! Oh, you're from town. My farm's yours for 150 Gold, and my rabbit too.");
    JournalRemove(t);
    JournalAdd(t, "Buy the farm and the bunny from old Abner for 150 Gold.");
    Actions(t, {Signal{"foundfarmer"}});
    WaitObjects(t, kBunny);
    return true;
}

bool Task103(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Wanna Buy a Bunny");
    ObjectExists(t, "foundfarmer");
    // Without a completed offer the script ends here with false, and the farm, the rabbit and the
    // signals are left as they were. The price stands in the question, in the cost and in two
    // texts of task 102, so change all of them together.
    if (!Offer(t, {.giver = kFarmer,
                   .question = "Pay Abner 150 Gold for his farm and his rabbit?",
                   .cost = 150,
                   .resource = kResourceGold}))
        return false;
    Say(t, kFarmer, "Pleasure doing business. Mind the rabbit, she digs where she pleases.");
    Actions(t, {Give{"farm", kOwnerPlayer}});
    // The journal text belongs to task 102, so its title is passed to find it. The string must
    // stay equal to the one that task sets, or the text about buying the farm remains.
    JournalRemove(t, "Lost Farmer");
    // The name does the work here: a unit called "bunny" ends task 102's wait and lets task 105 go
    // on to the rabbit hole.
    Actions(t, {Spawn{.type = "rabbit2", .name = kBunny, .at = spot::kBunnyIn, .team = kOwnerPlayer}});
    Say(t, kBunny, "Squeak!");
    Say(t, kReverend, "A rabbit that digs, in a town this poor? Keep an eye on her.");
    // Taken away last, after the farm has changed hands, because this signal is what opened both
    // this sale and the repair route in task 101.
    Actions(t, {Remove{"foundfarmer"}});
    return true;
}

// Frames the treasure hunt while task 105 does the digging. The two pass control back and forth:
// this one raises "bunnyzone", task 105 answers with "bunnytreasure", and this one clears both.
bool Task104(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Hidden Treasure");
    TeamInZone(t, kOwnerPlayer, "bunnyzone");
    Say(t, kNoSpeaker, "A rabbit hole by the tracks. Something glints down inside it.",
        Portrait{"assets/graphics/props/rabbithole.jpg"},
        Picture{"assets/graphics/props/rabbithole_alpha.png"});
    JournalAdd(t, "Something is hidden in the rabbit hole by the tracks. A digger could fetch it.");
    // The name serves twice: the condition at the top tests the map zone "bunnyzone", while this
    // raises a signal of the same name for task 105 to find. Renaming one does not rename the
    // other.
    Actions(t, {Signal{"bunnyzone"}});
    WaitObjects(t, "bunnytreasure");
    JournalRemove(t);
    Actions(t, {Remove{"bunnytreasure"}, Remove{"bunnyzone"}});
    return true;
}

bool Task105(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Hidden Treasure");
    ObjectExists(t, "bunnyzone");
    // The hole can be found before the rabbit is bought, so the script first waits for her to
    // exist and only then for her to enter the zone.
    WaitObjects(t, kBunny);
    WaitInZone(t, kBunny, "bunnyzone");
    Say(t, kBunny, "Squeak squeak! *dig dig dig*");
    // The gems are placed before the signal goes up, so they are on the map by the time task 104
    // closes the hunt and drops its journal text.
    Actions(t, {Prop{"goodie_gempurple", spot::kGemPurple}, Prop{"goodie_gemblue", spot::kGemBlue}});
    Actions(t, {Signal{"bunnytreasure"}});
    return true;
}

// Opens the second stage of building. Sobering Gus unlocks five building types, and tasks 121,
// 122, 124, 125 and 126 each watch one of them to bring people across the tracks.
bool Task106(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Sober Up");
    ObjectExists(t, "intro");
    SayOnTap(t, kDrunk, "Hic! Shay, you're Harding's boy. I useta be somebody in thish town.");
    Say(t, kTownswoman, "That's Gus Tolliver. He built half this town before the bottle got him.");
    // Gus joins the player before the wait for his reform, so he is already one of the player's
    // own units while he is being sobered up.
    Actions(t, {Give{kDrunk, kOwnerPlayer}});
    JournalAdd(t, "Sober up Gus, the drunk by the trading post.");
    WaitReformed(t, kDrunk);
    JournalRemove(t);
    JournalAdd(t, "Talk to Gus now that he is sober.");
    SayOnTap(t, kDrunk, "My head's clear for the first time in years. I owe you folks.");
    Say(t, kTownswoman, "Then help us build, Gus. Like you used to.");
    Say(t, kDrunk, "I still know how to raise a bank, a church, a town hall. But no more borrowing.");
    Say(t, kReverend, "Praise be. Debt is what sold the north to that crook.");
    Actions(t, {
                   Unlock{kBuildingTypeWaterTower},
                   Unlock{kBuildingTypeBank},
                   Unlock{kBuildingTypeChurch},
                   Unlock{kBuildingTypeTownHall},
                   Unlock{kBuildingTypeBlacksmith},
               });
    // Borrowing closes in the same stretch that unlocks the bank, so a new bank cannot lend at
    // first. Task 119 reopens both loan sizes after the banker's own bank is saved.
    Actions(t, {DisableCommand{kBuildingCommandBorrow1000}, DisableCommand{kBuildingCommandBorrow100}});
    // Starts the count in task 93. It comes after the unlocks, so the buildings that bring the
    // townsfolk are available when the journal asks for them.
    Actions(t, {Signal{"soberdown"}});
    return true;
}

// First of three linked steps towards Cole's badge: this one raises "wspart1" for task 108, which
// raises "wspart2" for task 109. All of them use one title.
bool Task107(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Without a Sheriff");
    ObjectExists(t, "sheriffbuilt");
    WaitObjects(t, "deathtax");
    SayOnTap(t, kTownswoman, "We've a sheriff's office again, Cole, but nobody to wear the badge.");
    // Asked again because the line above waits for a tap, and Cole may die before the player gives
    // it. Without this second test his answer in task 108 could follow his death.
    WaitObjects(t, "deathtax");
    Actions(t, {Signal{"wspart1"}});
    return true;
}

bool Task108(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Without a Sheriff");
    ObjectExists(t, "wspart1");
    Say(t, kHomecomer, "I came home to ranch, not to wear a star. Build me a ranch and we'll talk.");
    JournalAdd(t, "Build a Ranch, and Cole may take the sheriff's badge.");
    // Task 111 raises this signal on its own, so a ranch built before Cole asks for one counts
    // too, and his request is then met at once.
    WaitObjects(t, "ranchbuilt");
    JournalRemove(t);
    Actions(t, {Signal{"wspart2"}});
    return true;
}

// Swaps Cole the homecomer for Cole the sheriff. The change is made by removing one unit and
// spawning another, so anything that was tied to the old unit and not to its name does not carry
// over.
bool Task109(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Without a Sheriff");
    ObjectExists(t, "wspart2");
    Actions(t, {Remove{"wspart2"}});
    WaitObjects(t, "deathtax");
    SayOnTap(t, kReverend, "There's your ranch, Cole. Now the town needs you more than the cattle do.");
    // The same guard as in task 107: the tap may come long after the first test, and the swap
    // below must not bring back a Cole who has died meanwhile.
    WaitObjects(t, "deathtax");
    Say(t, kHomecomer, "All right. Pin it on me, Reverend. I'll be your sheriff.");
    // The old unit goes before the new one is spawned under the same name, so that "cole" does not
    // stand for two people and the walk below moves the sheriff.
    Actions(t, {Remove{kHomecomer}});
    Actions(t, {Remove{"ranchbuilt"}});
    GrantResource(t, kResourceGold, 150);
    // The type is "sheriff", so besides his own name this unit also answers to the type key. That
    // lets Cole satisfy the waits for a sheriff in tasks 115 and 116 without another hire.
    Actions(t, {Spawn{.type = "sheriff",
                      .name = kHomecomer,
                      .at = spot::kColeIn,
                      .team = kOwnerPlayer,
                      .firstName = "Cole",
                      .lastName = "Harding"}});
    Actions(t, {Walk{.who = kHomecomer, .toward = kRallySign}});
    // Ends the time in which Cole could have become sheriff. From here task 110's wait for this
    // signal is no longer met.
    Actions(t, {Remove{kHomecomerSheriff}});
    return true;
}

bool Task110(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Without a Sheriff");
    ObjectExists(t, "wspart2");
    ObjectExists(t, kHomecomerDeath);
    // Asks that Cole never took the badge, since task 109 removes this signal when he does. The
    // speech below would make no sense after that.
    WaitObjects(t, kHomecomerSheriff);
    SayOnTap(t, kReverend, "Cole would have made a fine sheriff. We must find another to take his place.");
    JournalAdd(t, "Hire a new Sheriff.");
    // Any sheriff will do, as the name is the type key. The hire itself has to be open for this,
    // which is the work of task 111.
    WaitObjects(t, kAnySheriff);
    SayAsType(t, kCharacterTypeSheriff, "I heard what happened to Harding. I'll keep the peace in his name.");
    JournalRemove(t);
    return true;
}

// Watches for the ranch independently of the talk about the badge, from "intro" onwards. It opens
// the hiring of sheriffs as well as raising the signal, so the ranch matters even if Cole is dead.
bool Task111(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Ranch Built");
    ObjectExists(t, "intro");
    WaitBuildingCount(t, kBuildingTypeRanch);
    Actions(t, {EnableCommand{kBuildingCommandHireSheriff}});
    Actions(t, {Signal{"ranchbuilt"}});
    return true;
}

// Brings five newcomers when the people count reaches 8, then hands the meal over to task 113. The
// journal text added here is removed there, under this task's title.
bool Task112(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Food Rush");
    Resource(t, kResourcePeople, 8);
    Actions(t, {Spawn{.type = "civilian_male", .name = "set1", .at = spot::kSet1In, .team = kOwnerPlayer},
                Walk{.who = "set1", .toward = kRallySign}});
    Actions(t, {Spawn{.type = "civilian_female", .name = "set2", .at = spot::kSet2In, .team = kOwnerPlayer},
                Walk{.who = "set2", .toward = kRallySign}});
    Actions(t, {Spawn{.type = "civilian_male", .name = "set3", .at = spot::kSet3In, .team = kOwnerPlayer},
                Walk{.who = "set3", .toward = kRallySign}});
    Actions(t, {Spawn{.type = "civilian_female", .name = "set4", .at = spot::kSet4In, .team = kOwnerPlayer},
                Walk{.who = "set4", .toward = kRallySign}});
    Actions(t,
            {Spawn{.type = "civilian_female", .name = kTalker, .at = spot::kTalkerIn, .team = kOwnerPlayer},
             Walk{.who = kTalker, .toward = kRallySign}});
    SayOnTap(t, kTalker, "We've come from Hope River. The flood took our crops and we've nothing to eat.");
    JournalAdd(t, "Gather 50 Food for the hungry folks from Hope River.");
    // Raised only after the talker has been heard, so the offer in task 113 does not come up
    // before the player knows what the food is for.
    Actions(t, {Signal{"foodready"}});
    WaitObjects(t, "foodgave");
    return true;
}

// The food handed over also raises "fooddone", on which the shipment by train (task 117) waits.
bool Task113(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Food Rush Two");
    ObjectExists(t, "foodready");
    // If the food is not handed over, the script stops with false before the thanks. Task 112 then
    // still waits for "foodgave", with its journal text and the five newcomers in place.
    if (!Offer(t, {.giver = kTalker,
                   .question = "Give the Hope River folks 50 Food?",
                   .cost = 50,
                   .resource = kResourceFood}))
        return false;
    Say(t, kTalker, "Bless you. When the trains run again, Hope River will send something back.");
    // Names task 112's title because the text was filed there. If that title changes, this string
    // must change with it.
    JournalRemove(t, "Food Rush");
    Actions(t, {Signal{"foodgave"}, Signal{"fooddone"}});
    // The same five names appear in the spawns of task 112, in this list and in the removal below.
    // A newcomer added there has to be added to both lists here, or stays behind in town.
    Actions(t, {
                   Give{kTalker, kOwnerNobody},
                   Give{"set1", kOwnerNobody},
                   Give{"set2", kOwnerNobody},
                   Give{"set3", kOwnerNobody},
                   Give{"set4", kOwnerNobody},
               });
    Actions(t, {Remove{kTalker}, Remove{"set1"}, Remove{"set2"}, Remove{"set3"}, Remove{"set4"}});
    return true;
}

// Sets up the sale of the station and waits for task 115 to carry it out. "offermade" goes one way
// and "stationbought" comes back.
bool Task114(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Silas Vance's Station");
    TeamInZone(t, kOwnerPlayer, "station");
    Actions(t, {Spawn{.type = "settler_male",
                      .name = kCrookedBoss,
                      .at = spot::kBossIn,
                      .team = kOwnerNobody,
                      .firstName = "Silas",
                      .lastName = "Vance"}});
    // "station" is a zone here and in the condition above, but the name of a building in task 115,
    // where it is given away and repaired.
    Actions(t, {RevealZone{"station"}});
    SayOnTap(t, kCrookedBoss, "Well now, looking to buy my station? She's yours, friend. For a price.");
    Say(t, kTownswoman, "Your station? You ran the railroad men off!");
    Say(t, kCrookedBoss, "1,000 Gold, and not a nugget less. Good day, ma'am.");
    JournalAdd(t, "Collect 1,000 Gold to buy the train station from Silas Vance.");
    Actions(t, {Signal{"offermade"}});
    WaitObjects(t, "stationbought");
    JournalRemove(t);
    return true;
}

// Takes the station from sale to repair to the missing train. Its last signal, "notrain", starts
// both the search in task 116 and the newcomer in task 123.
bool Task115(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Silas Vance's Price");
    ObjectExists(t, "offermade");
    if (!Offer(t, {.giver = kCrookedBoss,
                   .question = "Pay Silas Vance 1,000 Gold for the station?",
                   .cost = 1000,
                   .resource = kResourceGold}))
        return false;
    Say(t, kCrookedBoss, "Pleasure. Don't expect any trains, though. Heh heh.");
    // The offer is withdrawn as soon as it is paid, so it no longer stands open while the repair
    // goes on.
    Actions(t, {Remove{"offermade"}});
    Actions(t, {Signal{"stationbought"}});
    Actions(t, {Give{"station", kOwnerPlayer}});
    Say(t, kTownswoman, "I don't trust that man as far as I could throw his horse.");
    // Silas leaves only after he has spoken his last line, because that line needs him as its
    // speaker.
    Actions(t, {Remove{kCrookedBoss}});
    JournalAdd(t, "Repair the Train Station.");
    WaitRepaired(t, "station");
    JournalRemove(t);
    Say(t, kTownswoman, "The station's fit again. Now we wait for the noon train.");
    Wait(t, 10);
    Say(t, kTownswoman, "No train. Something is holding it up down the line.");
    JournalAdd(t, kHireASheriffForTheTrain);
    // Left standing through the repair and the wait for the noon train, which gives task 114 time
    // to see it and close its own journal text. Removed straight after being raised, it might be
    // missed.
    Actions(t, {Remove{"stationbought"}});
    // A sheriff already in town meets this at once, Cole included. Otherwise the story of the
    // train rests here until one is hired.
    WaitObjects(t, kAnySheriff);
    Actions(t, {Signal{"notrain"}});
    JournalRemove(t);
    return true;
}

bool Task116(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Train Delay");
    ObjectExists(t, "notrain");
    if (!Offer(t, {.giver = kReverend, .question = "Send the Sheriff down the line to find the train?"}))
        return false;
    JournalAdd(t, kHireASheriffForTheTrain);
    // Task 115 has already waited for a sheriff, but he may be lost before the player accepts the
    // offer, so it is asked again. With one at hand, the journal text above is added and removed
    // without a pause.
    WaitObjects(t, kAnySheriff);
    JournalRemove(t);
    SayAsType(t, kCharacterTypeSheriff, "I'll ride the tracks west till I find that train.");
    Say(t, kReverend, "Go with God, Sheriff. And come back with a locomotive.");
    Travel(t, "trains");
    // All that follows belongs to the return from the journey: the conductor, the "trainsrun"
    // signal for task 117 and the train itself come only after Travel.
    Actions(t, {Signal{"t_trouble_done"}});
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kConductor,
                      .at = spot::kConductorIn,
                      .team = kOwnerNobody,
                      .firstName = "Amos",
                      .lastName = "Brill"},
                Signal{"trainsrun"}});
    Actions(t, {StartTrain{.train = "train2", .track = 0, .stopColumn = 31}, TrainGo{"train2"}});
    SayOnTap(t, kConductor, "All aboard! The line to Lightning Bluff is open again, thanks to your sheriff.");
    Actions(t, {Remove{kConductor}});
    return true;
}

// Needs both the running trains and the food given in task 113, in either order. A player who
// never fed the Hope River folks gets no shipment, since "fooddone" is not raised.
bool Task117(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Hope River's Thanks");
    ObjectExists(t, "trainsrun");
    ObjectExists(t, "fooddone");
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kConductor,
                      .at = spot::kConductorNorth,
                      .team = kOwnerNobody,
                      .firstName = "Amos",
                      .lastName = "Brill"}});
    SayOnTap(t, kConductor, "Freight for Lightning Bluff! Gold and timber, sent by the folks of Hope River.");
    Say(t, kReverend, "Bread on the waters, friends. It always comes back.");
    // Removing "fooddone" uses up the good deed that earned the shipment, so it does not remain as
    // a standing claim to the 300 gold and 300 wood.
    Actions(t, {Remove{kConductor}, Remove{"fooddone"}});
    Reward(t, kResourceGold, 300);
    Reward(t, kResourceWood, 300);
    return true;
}

// A hunt in three stages: the bandits, the four map pieces, then the loot. It runs within this one
// script and raises no signals.
bool Task118(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Dead Eye Doyle's Loot");
    TeamInZone(t, kOwnerPlayer, "treasure");
    Actions(t, {RevealZone{"treasure"}});
    // The three stand on the level already and turn hostile by changing sides, so the fight begins
    // only when the player's units come near.
    Actions(t, {Give{"tbandit", 5}, Give{"tbandit2", 5}, Give{"tbandit3", 5}});
    Say(t, "tbandit", "This here's our diggings, stranger. Turn around or get planted.");
    JournalAdd(t, "Stop the bandits near the abandoned house.");
    // Owner 5 is the side the bandits were just given to, and 3 is their number. If a bandit is
    // added above, this count has to grow too, or the search opens with one still alive.
    WaitCasualties(t, 5, 3);
    JournalRemove(t);
    JournalAdd(t, "Search the abandoned house.");
    WaitBuildingSelected(t, "oldhouse");
    Say(t, kNoSpeaker, "Under a loose floorboard lies a scrap of an old map.",
        Portrait{"assets/graphics/buildings/house_dam.jpg"},
        Picture{"assets/graphics/buildings/house_dam_alpha.png"});
    JournalRemove(t);
    Actions(t, {Prop{"goodie_mapupleft", spot::kMapOldhouse}});
    WaitGoodies(t, "goodie_mapupleft", 1);
    Say(t, kReverend, "Dead Eye Doyle's map! He tore it in four before they hanged him.");
    Actions(t, {Prop{"goodie_mapupleft", spot::kMapEast}, Prop{"goodie_mapupleft", spot::kMapWest},
                Prop{"goodie_mapupleft", spot::kMapNorth}});
    JournalAdd(t, "Find the other three pieces of the map.");
    // All four pieces are of one goodie type, so the waits use a running total: 1 for the piece at
    // the house, then 2, 3 and 4. The three placed above can therefore be found in any order.
    WaitGoodies(t, "goodie_mapupleft", 2);
    Say(t, kReverend, "Two pieces. The lines start to make sense.");
    JournalRemove(t);
    JournalAdd(t, "Find the other two pieces of the map.");
    WaitGoodies(t, "goodie_mapupleft", 3);
    Say(t, kReverend, "Three! Just one piece left to find.");
    JournalRemove(t);
    JournalAdd(t, "Find the last piece of the map.");
    WaitGoodies(t, "goodie_mapupleft", 4);
    JournalRemove(t);
    Say(t, kReverend, "The whole map. Doyle's loot lies where one river becomes two.");
    JournalAdd(t, "Find Dead Eye Doyle's loot where one river becomes two.");
    Actions(t, {Prop{"goodie_treasure2", spot::kTreasure1}, Prop{"goodie_treasure2", spot::kTreasure2}});
    WaitGoodies(t, "goodie_treasure2", 2);
    // The decimal point matters: 154.0 / 256 is about 0.6, while 154 / 256 in whole numbers would
    // be 0 and leave no pause before the speech.
    Wait(t, 154.0 / 256);
    Say(t, kReverend, "Doyle's loot, after all these years. It'll build more than he ever robbed.");
    JournalRemove(t);
    return true;
}

// Lets the bank lend again as the prize for a journey. This script holds the story in town, and
// task 120 makes the offer and the trip between "defensetrigger" and "defensedone".
bool Task119(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Defender of the Innocent");
    Resource(t, kResourcePeople, 16);
    BuildingStands(t, kBuildingTypeBank);
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kBanker,
                      .at = spot::kBankerIn,
                      .team = kOwnerNobody,
                      .firstName = "Horace",
                      .lastName = "Pettibone"}});
    Actions(t, {Walk{.who = kBanker, .toward = kRallySign}});
    WaitInZone(t, kBanker, kTown);
    SayOnTap(t, kBanker,
             "A bank! Horace Pettibone, banker. My own bank in Sweetwater Springs is in trouble.");
    Say(t, kBanker, "Bandits mean to rob it. Help me defend it, and your bank can lend again.");
    Actions(t, {Signal{"defensetrigger"}});
    JournalAdd(t, "Help Horace defend his bank in Sweetwater Springs.");
    WaitObjects(t, "defensedone");
    JournalRemove(t);
    // Undoes the ban that task 106 placed on borrowing. The two lists must name the same commands,
    // or one loan size would stay closed.
    Actions(t, {EnableCommand{kBuildingCommandBorrow1000}, EnableCommand{kBuildingCommandBorrow100}});
    Say(t, kBanker, "My bank is saved. Your bank may lend again, and here's a little thanks.");
    Actions(t, {Remove{"defensedone"}});
    Reward(t, kResourceGold, 200);
    return true;
}

// Only asks and travels; the banker's thanks and the reward stay with task 119. If the offer does
// not go through, "defensedone" is not raised and borrowing stays closed.
bool Task120(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("To Sweetwater Springs");
    ObjectExists(t, "defensetrigger");
    if (!Offer(t, {.giver = kBanker, .question = "Ride with Horace to defend his bank?"})) return false;
    Travel(t, "defensemap");
    Actions(t, {Signal{"defensedone"}});
    return true;
}

// The first of six tasks that bring northern townsfolk. Each raises one counter a person: two
// here, one each in tasks 122 and 123, two each in 124, 125 and 126, which makes the ten that task
// 93 needs. Change a number here and the count there no longer comes out.
bool Task121(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("If I Had A Hammer");
    BuildingCount(t, kBuildingTypeBlacksmith);
    Actions(t, {CountOne()});
    SayAsBuildingType(t, kBuildingTypeBlacksmith, "The ring of a smith's hammer carries across the tracks.");
    Actions(t, {Spawn{.type = "settler_male", .name = "smith1", .at = spot::kSmith1In},
                Spawn{.type = "settler_female", .name = "smith2", .at = spot::kSmith2In}});
    Actions(t, {Give{"smith1", kOwnerPlayer}, Give{"smith2", kOwnerPlayer}});
    Actions(t, {Walk{.who = "smith1", .toward = kRallySign}, Walk{.who = "smith2", .toward = kRallySign}});
    // The second counter stands for the second settler. Splitting the pair over the script does no
    // harm, because task 93 counts units and not the moments they appear.
    Actions(t, {CountOne()});
    Wait(t, 3);
    Say(t, "smith1", "A real forge south of the tracks! Count us in.");
    return true;
}

bool Task122(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Water From the Sky");
    BuildingCount(t, kBuildingTypeWaterTower);
    Actions(t, {CountOne()});
    SayAsBuildingType(t, kBuildingTypeWaterTower, "Clean water at last, and the north has none to spare.");
    Actions(t, {Spawn{.type = "settler_male", .name = "water1", .at = spot::kWater1In}});
    Actions(t, {Walk{.who = "water1", .toward = kRallySign}});
    Actions(t, {Give{"water1", kOwnerPlayer}});
    Wait(t, 2);
    Say(t, "water1", "The boss charges a dime a bucket up north. I'm moving south.");
    return true;
}

// The one newcomer of the six tasks who follows an event and not a new building: "notrain" from
// task 115. Without the station's story the count in task 93 therefore stops at nine.
bool Task123(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("A Way Out of Here.");
    ObjectExists(t, "notrain");
    Actions(t, {CountOne()});
    Actions(t, {Spawn{.type = "settler_male", .name = "traindude", .at = spot::kTraindudeIn}});
    Actions(t, {Walk{.who = "traindude", .toward = "station"}});
    Actions(t, {Give{"traindude", kOwnerPlayer}});
    Wait(t, 2);
    Say(t, "traindude", "The station's yours now? Then I'll wait on your side for the train.");
    return true;
}

// Brings a couple, and so raises two counters, one before the bell's line and one after the pair
// has joined the player.
bool Task124(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Hallelujah");
    BuildingCount(t, kBuildingTypeChurch);
    Actions(t, {CountOne()});
    SayAsBuildingType(t, kBuildingTypeChurch, "The new church bell rings out over both halves of town.");
    Actions(t, {Spawn{.type = "settler_male", .name = "churchmale", .at = spot::kChurchmaleIn},
                Spawn{.type = "settler_female", .name = "churchfemale", .at = spot::kChurchfemaleIn}});
    Actions(t, {Walk{.who = "churchmale", .toward = kRallySign},
                Walk{.who = "churchfemale", .toward = kRallySign}});
    Actions(t, {Give{"churchmale", kOwnerPlayer}, Give{"churchfemale", kOwnerPlayer}});
    Actions(t, {CountOne()});
    Wait(t, 2);
    Say(t, "churchfemale", "A church! We've not heard a hymn since the boss took over.");
    Say(t, "churchmale", "We'll sit in your pews and work your fields, gladly.");
    Say(t, kTownswoman, "Welcome, neighbours. There's room for all.");
    return true;
}

bool Task125(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Hall of Fame");
    BuildingCount(t, kBuildingTypeTownHall);
    Actions(t, {CountOne()});
    SayAsBuildingType(t, kBuildingTypeTownHall,
                      "A town hall stands again. The law is coming back to the Bluff.");
    Actions(t, {Spawn{.type = "settler_male", .name = "hall1", .at = spot::kHall1In},
                Spawn{.type = "settler_female", .name = "hall2", .at = spot::kHall2In}});
    Actions(t, {Walk{.who = "hall1", .toward = kRallySign}, Walk{.who = "hall2", .toward = kRallySign}});
    Actions(t, {Give{"hall1", kOwnerPlayer}, Give{"hall2", kOwnerPlayer}});
    Actions(t, {CountOne()});
    Wait(t, 2);
    Say(t, "hall1", "A town with a hall has a future. We want to be part of it.");
    Say(t, kTownswoman, "Every family that crosses the tracks weakens that crook.");
    return true;
}

// Shares its trigger with task 119, but has no need of 16 people, so the bookkeeper may arrive
// well before the banker. The pair walk to the bank itself, found by its type key, and not to the
// rally sign.
bool Task126(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("You Can Bank On It");
    BuildingStands(t, kBuildingTypeBank);
    Actions(t, {CountOne()});
    SayAsBuildingType(t, kBuildingTypeBank, "A bank with honest books. Word travels fast up north.");
    Actions(t, {Spawn{.type = "settler_male",
                      .name = "bank1",
                      .at = spot::kBank1In,
                      .firstName = "Walter",
                      .lastName = "Greer"},
                Spawn{.type = "settler_female", .name = "bank2", .at = spot::kBank2In}});
    Actions(t, {Walk{.who = "bank1", .toward = kAnyBank}, Walk{.who = "bank2", .toward = kAnyBank}});
    Actions(t, {Give{"bank1", kOwnerPlayer}, Give{"bank2", kOwnerPlayer}});
    Actions(t, {CountOne()});
    Wait(t, 2);
    Say(t, "bank2", "Walter kept the boss's books. He'll keep yours honest instead.");
    return true;
}

bool Task127(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("New Mayor in Town");
    PlayerHasUnit(t, kCharacterTypeMayor);
    Say(t, kReverend, "A mayor for Lightning Bluff! Now we're a proper town again.");
    SayAsType(t, kCharacterTypeMayor, "A mayor needs a gazebo for speeches and a statue for posterity.");
    // Closed once a mayor is in office, so the player cannot appoint another by this command.
    Actions(t, {DisableCommand{kBuildingCommandAppointMayor}});
    // These unlocks feed several tasks: 89 and 90 raise the gold rate for the two buildings, and
    // 129 reports the statue to task 128.
    Actions(t, {Unlock{kBuildingTypeGazebo}, Unlock{kBuildingTypeStatue}});
    return true;
}

// The statue's and the gazebo's tasks share this title and complete first; the texts are kept on completion
// so that their completion leaves this task's entry standing until its own JournalRemove.
bool Task128(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Mayor Improvements");
    PlayerHasUnit(t, kCharacterTypeMayor);
    JournalAdd(t, {.text = "Build a Gazebo and a Statue to please the Mayor.", .keep = true});
    JournalAdd(t, {.text = "Mayor's Statue and Gazebo now available.", .keep = true});
    // Both signals are needed, and the order of building does not matter: if the gazebo comes
    // first, its signal is already there when the second wait is reached.
    WaitObjects(t, "mayorstatue");
    WaitObjects(t, "mayorgazebo");
    JournalRemove(t);
    Actions(t, {Signal{"mayortask"}});
    return true;
}

// Reports the statue to task 128 through "mayorstatue". Task 90 watches the same building
// separately for the gold, so neither depends on the other.
bool Task129(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Mayor Improvements");
    BuildingCount(t, kBuildingTypeStatue);
    SayAsBuildingType(t, kBuildingTypeStatue,
                      "The Mayor's statue gleams in the square. He looks taller in bronze.");
    Actions(t, {Signal{"mayorstatue"}});
    return true;
}

// Position is the only link between a task id and its script: entry 0 is task 88 and entry 41 is
// task 129. Inserting or swapping an entry shifts ids without any change in the functions
// themselves.
constexpr TaskScript kScripts[] = {
    Task88,  Task89,  Task90,  Task91,  Task92,  Task93,  Task94,  Task95,  Task96,  Task97,  Task98,
    Task99,  Task100, Task101, Task102, Task103, Task104, Task105, Task106, Task107, Task108, Task109,
    Task110, Task111, Task112, Task113, Task114, Task115, Task116, Task117, Task118, Task119, Task120,
    Task121, Task122, Task123, Task124, Task125, Task126, Task127, Task128, Task129};
constexpr int32_t kFirstTask = 88;
constexpr int32_t kFirstNorthTask = 130;
constexpr int32_t kLastTask = 170;
// Checks that the table has 130 - 88 = 42 entries, so a forgotten script fails to compile and is
// not read past the end at run time. It cannot notice two entries in the wrong order.
static_assert(sizeof(kScripts) / sizeof(kScripts[0]) == kFirstNorthTask - kFirstTask);

}  // namespace

// Finds the script for a task id, or gives nullptr outside 88 to 170. Ids from 130 go to the
// northern scripts before the table is touched, so the index stays within 0 to 41: id 92 gives
// entry 4, while 87 and 171 give nullptr.
TaskScript LightningBluffScript(int32_t id) {
    if (id < kFirstTask || id > kLastTask) return nullptr;
    if (id >= kFirstNorthTask) return LightningBluffNorthScript(id);
    return kScripts[id - kFirstTask];
}
