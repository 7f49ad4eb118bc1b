/*
 * Defines tasks 27 to 62 as functions that describe themselves to a CTask, and looks them up by
 * id. A building, a head count, a zone entered, a selection or a named signal opens a task; its
 * steps then talk, wait, spawn and pay. Many stories are cut at their offers: one task raises a
 * signal, the next starts on it and holds the Offer, and sometimes a second signal goes back to
 * release the first. Many signals are removed by hand once spent, so the raising, reading and
 * removing of a name have to be changed together.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/HoperivermainSpots.h"

// Hope River, the chapter's town. Task 27 brings the Tanners to their valley and the old settler into the
// town; from then on the story lines start from the town's own growth and from the units earlier tasks bring,
// in whatever order the player builds: the mill, the wagoner, the gold rush, the fire brigade, the raid, the
// flood, the drifter, the heir and his hotel, the rock hound, and the kidnapping, whose last deputy's offer
// (task 60) wins the level. Several offers travel to the chapter's side levels and carry on when the town is
// resumed on the way back.

using namespace script;
namespace spot = spots::hoperivermain;

namespace {

// The people of the level file, by the names its scripts use.
const char* const kFounder = "will";
const char* const kCoFounder = "clara";
const char* const kOldSettler = "male";
const char* const kMillOwner = "millowner";
const char* const kLostSettler = "lostsettler";
const char* const kLostMiner = "lostminer";
const char* const kKidnapper = "kidnapper";
// The people the tasks bring.
const char* const kWagoner = "wagoner";
// The wagoner comes back under a second name, so nothing called wagoner, which task 30 starts on,
// turns up again.
const char* const kWagonerBack = "wagoner2";
const char* const kOldTimer = "oldtimer";
const char* const kVolunteer = "fireready";
const char* const kSwimmer = "swimmer";
const char* const kDrifter = "drifter";
const char* const kHeir = "heir";
const char* const kRockHound = "rockhound";
const char* const kSwindler = "slick";
const char* const kSwindlersMan = "m1";
const char* const kChicken = "chicken";
// Task 27 raises a signal of this name among its first steps. Tasks 37, 45 and 48 then name it as
// the speaker and bring the tutor's portrait with each line.
const char* const kTeacher = "teacher";
// Names that are type keys: the first unit or building of the type answers to them.
const char* const kAnySheriff = "sheriff";
// Deputies are hired by the player and not spawned by these scripts, so there is no personal name
// to ask for. A wait on this key with a count of 2 asks for a pair.
const char* const kAnyDeputy = "deputy";
// Places.
const char* const kHopeSign = "hopesign";
const char* const kTutorPortrait = "tutorial_portrait.jpg";
const char* const kMapAll = "assets/graphics/props/goodie_mapall.png";
const char* const kMapAllAlpha = "assets/graphics/props/goodie_mapall_alpha.png";

// Texts that two steps or two tasks share.
const char* const kStoryForASheriff = "A Sheriff should hear Walt's story.";
const char* const kSendThePosse = "Send a Sheriff and two Deputies to Peddler's Canyon.";

bool Task27(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Hope River Hustle");
    ObjectExists(t, kCoFounder);
    Actions(t, {Signal{kTeacher}});
    SayOnTap(t, kCoFounder, "Will, there's smoke down by the river. Somebody's camped on our claim.");
    Say(t, kFounder, "A squatter, most like. Let's go have a word.");
    Say(t, kCoFounder, "Mind your temper. We're the new folks here.");
    Say(t, kFounder, "Sweet as molasses, I promise.");
    JournalAdd(t, "Find out who's on your land.");
    Actions(t, {RevealAround{kOldSettler}});
    SayOnTap(t, kOldSettler, "Easy, strangers! Amos Birch. I been here since this river was a creek.");
    Say(t, kCoFounder, "We hold the deed to this valley, Mr. Birch.");
    Say(t, kOldSettler, "Deed or no, I know this land. Let me stay and I'll show you its ways.");
    Say(t, kFounder, "A man who knows the land earns his keep. Welcome aboard.");
    Say(t, kCoFounder, "Then let's build us a town.");
    Actions(t, {Give{kOldSettler, kOwnerPlayer}});
    // The lumber mill and the hotel are not in this list because they have to be earned: task 29
    // unlocks the first and task 51 the second.
    Actions(t, {
                   Unlock{kBuildingTypeWell},
                   Unlock{kBuildingTypeFarm},
                   Unlock{kBuildingTypeLumberCamp},
                   Unlock{kBuildingTypeSaloon},
                   Unlock{kBuildingTypeTradingPost},
                   Unlock{kBuildingTypeMiningCamp},
                   Unlock{kBuildingTypeHouse},
                   Unlock{kBuildingTypeSilo},
                   Unlock{kBuildingTypeGeneralStore},
                   Unlock{kBuildingTypeRanch},
                   Unlock{kBuildingTypeSheriffsOffice},
                   Unlock{kBuildingTypeMine},
               });
    JournalRemove(t);
    JournalAdd(t, "Build a town to be proud of.");
    // The wagoner is brought in at the end of the opening because task 30 starts on his mere
    // existence; spawned earlier, he would open his own story in the middle of this one.
    Actions(t, {Spawn{.type = "settler_male",
                      .name = kWagoner,
                      .at = spot::kWagonerIn,
                      .team = kOwnerNobody,
                      .firstName = "Eli",
                      .lastName = "Crenshaw"}});
    Actions(t, {Walk{.who = kWagoner, .to = spot::kWagonerStop}});
    Actions(t, {Signal{"introcomplete"}});
    return true;
}

bool Task28(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Sawtell's Mill");
    ObjectExists(t, "introcomplete");
    Actions(t, {RevealAround{kMillOwner}, RevealAround{"lumbermill"}});
    SayOnTap(t, kMillOwner, "Howdy, neighbour! Otis Sawtell, of the Sawtell Mill.");
    Say(t, kFounder, "Will Tanner. Pleased to know you, Otis.");
    Say(t, kMillOwner, "My saws stand idle. No timber's come down the river all spring.");
    Say(t, kFounder, "We've axes and strong backs.");
    Say(t, kMillOwner, "Bring me 250 Wood and the mill is yours. I'm too old for it anyhow.");
    Say(t, kFounder, "That's a fair deal. You'll have your timber.");
    Say(t, kMillOwner, "Come see me when you've got it.");
    // The mill's story is split in two: this task explains the bargain and keeps the journal
    // entry, while task 29 takes the wood. The signal opens that offer, and the wait below holds
    // the entry until the offer has been accepted.
    Actions(t, {Signal{"endmilltask"}});
    JournalAdd(t, "Harvest 250 Wood for Otis Sawtell.");
    WaitObjects(t, "endmillaccept");
    JournalRemove(t);
    return true;
}

bool Task29(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Sawtell's Bargain");
    ObjectExists(t, "endmilltask");
    // When Offer returns false the call ends here, before anything is signalled or handed over, so
    // Otis and his mill stay as they are and task 28 keeps waiting.
    if (!Offer(t, {.giver = kMillOwner,
                   .question = "Hand Otis 250 Wood for his mill?",
                   .cost = 250,
                   .resource = kResourceWood}))
        return false;
    // Raised before the two lines of talk and removed only after them, which gives the wait in
    // task 28 a time in which to find it.
    Actions(t, {Signal{"endmillaccept"}});
    Say(t, kFounder, "Here's your timber, Otis. Every stick of it.");
    Say(t, kMillOwner, "Then the mill is yours. Mind the big saw, she bites.");
    Actions(t, {Remove{kMillOwner}});
    Actions(t, {Remove{"endmilltask"}});
    Actions(t, {Remove{"endmillaccept"}});
    // GiveEvery goes by type and not by a single name, so it covers all lumber mills on the map.
    // The Unlock is a separate gain: it adds the mill to what the town may build.
    Actions(t, {GiveEvery{"lumbermill", kOwnerPlayer}, Unlock{kBuildingTypeLumberMill}});
    return true;
}

bool Task30(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Food For Thought");
    ObjectExists(t, kWagoner);
    SayOnTap(t, kWagoner, "Whoa there! My horses are near starved. Can you spare some feed?");
    Say(t, kFounder, "We'll see what we can gather, friend.");
    JournalAdd(t, "Gather 40 Food for Eli's horses.");
    Actions(t, {Signal{"midwagontask"}});
    // Task 31 raises foodquest in its last step, so the journal entry stays until Eli has his 40
    // Food and has left the map.
    WaitObjects(t, "foodquest");
    JournalRemove(t);
    return true;
}

bool Task31(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Food for Thought Finale");
    ObjectExists(t, "midwagontask");
    if (!Offer(t, {.giver = kWagoner,
                   .question = "Give Eli 40 Food for his horses?",
                   .cost = 40,
                   .resource = kResourceFood}))
        return false;
    Say(t, kWagoner, "Much obliged! Here's a little something. I'll be back with more folks.");
    Actions(t, {Walk{.who = kWagoner, .toward = kHopeSign}});
    Actions(t, {Prop{"goodie_goldcashe1", spot::kCache}});
    Wait(t, 2);
    Actions(t, {Remove{"midwagontask"}, Remove{kWagoner}});
    Actions(t, {Signal{"endwagontask"}, Signal{"foodquest"}});
    return true;
}

// The wagoner keeps his word once the town is big enough to be worth the trip.
bool Task32(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Food for Thought Wrap-Up");
    ObjectExists(t, "endwagontask");
    // People are counted as a resource, so the town's size is awaited with the same call as its
    // gold. The sizes that matter over the file are 7, 9, 12, 13, 15 and 20, and each of them
    // opens a story or moves one on.
    WaitResource(t, kResourcePeople, 7);
    Actions(t, {
                   Spawn{.type = "settler_male",
                         .name = kWagonerBack,
                         .at = spot::kWagoner2In,
                         .team = kOwnerPlayer,
                         .firstName = "Eli",
                         .lastName = "Crenshaw"},
                   Spawn{.type = "covered_wagon",
                         .name = "covered_wagon",
                         .at = spot::kWagon2In,
                         .team = kOwnerPlayer},
               });
    Actions(t, {Walk{.who = kWagonerBack, .toward = kHopeSign},
                Walk{.who = "covered_wagon", .toward = kHopeSign}});
    SayOnTap(t, kWagonerBack, "Told you I'd be back! Brought a wagon full of settlers.");
    Say(t, kFounder, "Welcome back, Eli. There's room for all.");
    // The last of the wagoner's three tasks clears up for the others: foodquest was raised by task
    // 31 for the wait in task 30, and endwagontask opened this one.
    Actions(t, {Remove{"endwagontask"}, Remove{"foodquest"}});
    return true;
}

bool Task33(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Gold Rush");
    BuildingStands(t, kBuildingTypeMiningCamp);
    SayOnTap(t, kCoFounder, "A mining camp! A proper mine would bring the gold in faster.");
    JournalAdd(t, "Build a Mine to dig Gold faster.");
    Actions(t, {Unlock{kBuildingTypeMine}});
    WaitBuildingCount(t, kBuildingTypeMine);
    JournalRemove(t);
    SayOnTap(t, kOldSettler, "Now there's a mine! Gold draws folks like honey draws flies.");
    // Having 300 Gold is enough, and this task takes none of it. Ezra's price is 50 Food, charged
    // by the offer in task 34.
    WaitResource(t, kResourceGold, 300);
    // The walk follows the spawn in the list because it finds Ezra by the name the spawn gives
    // him. It has a mine to head for because the wait for one comes earlier in the task.
    Actions(t, {Spawn{.type = "prospector",
                      .name = kOldTimer,
                      .at = spot::kOldtimerIn,
                      .team = kOwnerNobody,
                      .firstName = "Ezra",
                      .lastName = "Flint"},
                Walk{.who = kOldTimer, .toward = "mine"}});
    SayOnTap(t, kOldTimer, "Heard tell of a strike. I've dug mines since before you were born.");
    Say(t, kOldSettler, "Feed him, Will. An old hand like Ezra could up our take by half.");
    JournalRemove(t);
    JournalAdd(t, "Bring Ezra 50 Food and he'll work your mine half again as fast.");
    Actions(t, {Signal{"goldtask"}});
    return true;
}

bool Task34(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Gold Rush Middle");
    ObjectExists(t, kOldTimer);
    ObjectExists(t, "goldtask");
    if (!Offer(t, {.giver = kOldTimer,
                   .question = "Feed Ezra 50 Food to hire him on?",
                   .cost = 50,
                   .resource = kResourceFood}))
        return false;
    JournalRemove(t);
    Say(t, kOldTimer, "That hits the spot. Point me at your mine.");
    // Ezra is handed over before the wait below, as it is the player who has to put him to work.
    Actions(t, {Give{kOldTimer, kOwnerPlayer}});
    JournalAdd(t, "Employ Ezra at the Mine.");
    WaitEmployed(t, kOldTimer, kBuildingTypeMine);
    // Sets mining at one and a half times the rate, so what would have been 10 Gold becomes 15. It
    // comes after WaitEmployed, hence feeding Ezra and leaving him idle brings nothing.
    Actions(t, {MiningFactor{1.5}});
    JournalRemove(t);
    return true;
}

bool Task35(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Fire Brigade");
    BuildingStands(t, kBuildingTypeRanch);
    Wait(t, 10);
    Say(t, kOldSettler, "A ranch means hay, and hay burns. We'd best be ready for fire.");
    Say(t, kFounder, "Does anybody in this town know fire-fighting?");
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kVolunteer,
                      .at = spot::kFirereadyIn,
                      .team = kOwnerNobody,
                      .firstName = "Hank",
                      .lastName = "Doyle"}});
    // The volunteer is on the map already but walks only when a well stands, because the well is
    // what he walks to. Task 36 starts on his existence alone, so its offer does not depend on the
    // well.
    WaitBuildings(t, "well");
    Actions(t, {Walk{.who = kVolunteer, .toward = "well"}});
    return true;
}

// The offer travels to the fire lesson; the town is resumed after its travel step, so the thanks and the
// pay come on the way back.
bool Task36(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Fire Brigade");
    ObjectExists(t, kVolunteer);
    if (!Offer(t, {.giver = kVolunteer, .question = "Let Hank train a fire brigade?"})) return false;
    Travel(t, "firetut");
    Say(t, kVolunteer, "Fine work, all of you. Hope River can sleep easy now.");
    Actions(t, {Remove{kVolunteer}});
    Reward(t, kResourceGold, 50);
    return true;
}

bool Task37(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("The General Store");
    Selected(t, kBuildingTypeGeneralStore);
    Say(t, kTeacher, "The General Store sells the tools a growing town needs.", Portrait{kTutorPortrait});
    return true;
}

bool Task38(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Discovery");
    TeamInZone(t, kOwnerPlayer, "Zone9");
    Actions(t, {RevealZone{"Zone9"}});
    Say(t, kLostSettler, "Strangers! Easy now, we mean no harm.");
    Say(t, kLostMiner, "We tore our map in four to keep it safe. Seen a scrap of it about?");
    // The first of the map's four pieces. The task waits for this one to be collected, while task
    // 40 lays the other three itself and waits for each in turn.
    WaitGoodies(t, "goodie_mapdownright", 1);
    SayOnTap(t, kLostMiner, "That's it! A piece of our map!");
    Say(t, kLostMiner, "Help us find the rest and we'll share what it leads to.");
    Actions(t, {Signal{"treasurehunt"}});
    return true;
}

bool Task39(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Bandit Canyons");
    TeamInZone(t, kOwnerPlayer, "Zone2");
    // With kNoSpeaker there is no person on the map behind the words, so each such line in these
    // scripts brings its own Portrait.
    Say(t, kNoSpeaker, "These canyons are bandit country. Watch your back.",
        Portrait{"banditmale_portrait.jpg"});
    return true;
}

// The strangers' map: three more fragments, each found where the last one points, then the treasure.
bool Task40(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Treasure Hunt");
    ObjectExists(t, "treasurehunt");
    // Until the offer is accepted, treasurehunt stays up and the two strangers do not join the
    // town. The lostminertask signal records the acceptance and is left standing, because task 58
    // asks for it much later.
    if (!Offer(t, {.giver = kLostMiner, .question = "Help Gus find the rest of his map?"})) return false;
    Actions(t, {Signal{"lostminertask"}, Remove{"treasurehunt"}});
    Actions(t, {Give{kLostSettler, kOwnerPlayer}, Give{kLostMiner, kOwnerPlayer}});
    Say(t, kLostMiner, "The next piece lies north of your town, where the woods meet the road.");
    JournalAdd(t, "Search north of town for a map piece.");
    // Each piece is laid only after the clue to it has been spoken, so none can be picked up out
    // of turn. The pairs of waits, first the zone and then the goodie, keep the order at up-right,
    // down-left, up-left.
    Actions(t, {Prop{"goodie_mapupright", spot::kMapUpright}});
    WaitTeamInZone(t, kOwnerPlayer, "Zone1");
    JournalRemove(t);
    JournalAdd(t, "Something lies under the stones here.");
    WaitGoodies(t, "goodie_mapupright", 1);
    JournalRemove(t);
    Say(t, kLostMiner, "Two down! The next one's hid south, past the bandit canyons.");
    JournalAdd(t, "Search the south canyons for the next piece.");
    Actions(t, {Prop{"goodie_mapdownleft", spot::kMapDownleft}});
    WaitTeamInZone(t, kOwnerPlayer, "Zone4");
    WaitGoodies(t, "goodie_mapdownleft", 1);
    Say(t, kLostMiner, "Just one more. Try the far north-west, up by the rocks.");
    JournalRemove(t);
    JournalAdd(t, "Search the far north-west for the last piece.");
    Actions(t, {Prop{"goodie_mapupleft", spot::kMapUpleft}});
    WaitTeamInZone(t, kOwnerPlayer, "Zone6");
    Say(t, kNoSpeaker, "A scrap of old map lies among the rocks.",
        Portrait{"assets/graphics/props/goodie_mapupleft.png"},
        Picture{"assets/graphics/props/goodie_mapupleft_alpha.png"});
    WaitGoodies(t, "goodie_mapupleft", 1);
    JournalRemove(t);
    Say(t, kLostMiner, "All four! Let's lay them side by side.");
    Say(t, kNoSpeaker, "The map leads deep into the south-west canyons.", Portrait{kMapAll},
        Picture{kMapAllAlpha});
    JournalAdd(t, "The treasure lies in the south-west canyons.");
    WaitTeamInZone(t, kOwnerPlayer, "Zone8");
    Say(t, kNoSpeaker, "X marks the spot! The treasure is here.", Portrait{kMapAll}, Picture{kMapAllAlpha});
    // The prize is laid only when one of the player's units has reached Zone8 with all four pieces
    // found. Going to the canyons earlier in the hunt turns up none of it.
    Actions(t, {
                   Prop{"goodie_treasure2", spot::kTreasure},
                   Prop{"goodie_goldcashe1", spot::kTreasureGold},
                   Prop{"goodie_gemred", spot::kGemRed},
                   Prop{"goodie_gemblue", spot::kGemBlue},
                   Prop{"goodie_gemdiamond", spot::kGemDiamond},
               });
    JournalRemove(t);
    Say(t, kLostMiner, "We're rich! Take your share, partner. You earned it.");
    return true;
}

bool Task41(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("The Digging Tree");
    TeamInZone(t, kOwnerPlayer, "Zone5");
    // More than a flag here: the signal is put at a spot on the map, and task 42 uses it as the
    // giver of its offer.
    Actions(t, {Signal{"digtree", spot::kDigtree}});
    return true;
}

bool Task42(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Digging Tree");
    ObjectExists(t, "digtree");
    // The giver is a signal and not a person, so the offer names its own portrait. Once accepted,
    // the signal is removed before the treasure is laid, which leaves nothing for the offer to
    // hang on a second time.
    if (!Offer(t, {.giver = "digtree",
                   .question = "An old dead tree. Dig among its roots?",
                   .portrait = "assets/graphics/props/deadtree_alpha.png"}))
        return false;
    Say(t, kNoSpeaker, "Something glints down between the roots!",
        Portrait{"assets/graphics/props/deadtree.png"}, Picture{"assets/graphics/props/deadtree_alpha.png"});
    Actions(t, {Remove{"digtree"}});
    Actions(t, {Prop{"goodie_treasure", spot::kDigtreasure}});
    return true;
}

// The world action takes no production rate for farms; the economy gives them the windmill's bonus itself
// once a silo stands, so the refused command costs the town nothing.
bool Task43(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Windmill");
    BuildingCount(t, kBuildingTypeSilo);
    Actions(t, {ProductionRate{.resource = kResourceFood, .factor = 1.25, .at = kBuildingTypeFarm}});
    return true;
}

bool Task44(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Population Boom");
    Resource(t, kResourcePeople, 9);
    Say(t, kOldSettler, "Nine souls now! Folks'll want a place to wet their whistle.");
    JournalAdd(t, "This town's ripe for a Saloon.");
    // The saloon opens two stories at once. Tasks 45 and 48 both start on it, and their first
    // waits, 4 and 20, bring the raiders in ahead of the drifter.
    WaitBuildings(t, "saloon");
    JournalRemove(t);
    return true;
}

bool Task45(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Bandit Raid");
    BuildingStands(t, kBuildingTypeSaloon);
    Wait(t, 4);
    // The two come in on no side, so they can be shown to the player before the fight. They join
    // the raiders' side only after the town has its two Gunslingers.
    Actions(t,
            {Spawn{.type = "bandit", .name = "tutbandit1", .at = spot::kTutbandit1, .team = kOwnerNobody},
             Spawn{.type = "bandit", .name = "tutbandit2", .at = spot::kTutbandit2, .team = kOwnerNobody}});
    Actions(t, {RevealAround{"tutbandit2"}, RevealAround{"tutbandit1"}});
    Actions(t, {CameraTo{"tutbandit1", 500.0}, Pause{0.4}});
    Say(t, kTeacher, "Bandits! A saloon full of coin draws them like flies.", Portrait{kTutorPortrait});
    Say(t, kTeacher, "Hire two Gunslingers at the Saloon to drive them off.", Portrait{kTutorPortrait});
    JournalAdd(t, "Hire two Gunslingers at the Saloon.");
    WaitUnitCount(t, kCharacterTypeGunslinger, 2);
    Say(t, kTeacher, "Here they come! Stand your ground.", Portrait{kTutorPortrait});
    Actions(t, {Give{"tutbandit1", kOwnerFirstSide}, Give{"tutbandit2", kOwnerFirstSide}});
    // The order goes to a side and not to named men, so it has to follow the two Give actions;
    // before them the bandits would not be on the side that is told to attack.
    OrderAttack(t, kOwnerFirstSide, kOwnerPlayer);
    JournalRemove(t);
    JournalAdd(t, "Defeat the attacking Bandits.");
    // The kidnappers of task 57 fight on this side too, so their losses are counted here when the
    // two fights overlap.
    WaitCasualties(t, kOwnerFirstSide, 2);
    Say(t, kTeacher, "The bandits are whipped! The town pays a bounty of 100 Gold.",
        Portrait{kTutorPortrait});
    Reward(t, kResourceGold, 100);
    return true;
}

bool Task46(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Bridge Start");
    // Both conditions have to hold, 13 people and a General Store, and the wait of 10 starts after
    // that. The swimmer is therefore not tied to the order in which the player reaches the two.
    Resource(t, kResourcePeople, 13);
    BuildingStands(t, kBuildingTypeGeneralStore);
    Wait(t, 10);
    Actions(t,
            {Spawn{.type = "civilian_male", .name = kSwimmer, .at = spot::kSwimmerIn, .team = kOwnerNobody},
             Walk{.who = kSwimmer, .toward = kHopeSign}});
    SayOnTap(t, kSwimmer, "Help! I swam the whole river to reach you!");
    Say(t, kOldSettler, "Catch your breath, son. What's the trouble?");
    Say(t, kSwimmer, "The flood cut off a tour party on an island. They need a bridge!");
    Actions(t, {Signal{"bridgestart"}});
    return true;
}

bool Task47(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("A Bridge Too Far Beginning");
    ObjectExists(t, "bridgestart");
    if (!Offer(t, {.giver = kSwimmer, .question = "Send Amos to bridge the flood?"})) return false;
    Travel(t, "bridge");
    Say(t, kSwimmer, "They're all safe, thanks to you folks.");
    Actions(t, {Remove{kSwimmer}});
    Say(t, kOldSettler, "We learned bridge building out there. The tourists sent food, too.");
    // The bridge tool is unlocked after the trip and not on accepting the offer. Task 53 does the
    // same with dynamite, so each tool is earned on its side level.
    Actions(t, {UnlockTool{CToolsManager::kBridge}});
    Actions(t, {
                   Prop{"goodie_crate_food", spot::kCrate1},
                   Prop{"goodie_crate_food", spot::kCrate2},
                   Prop{"goodie_crate_food", spot::kCrate3},
               });
    return true;
}

// The drifter's story: a sheriff's office, a sheriff who sobers him up, and two deputies for the posse that
// task 49 sends after the bandits of Peddler's Canyon.
bool Task48(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("High Spirits");
    BuildingStands(t, kBuildingTypeSaloon);
    Wait(t, 20);
    Actions(t, {Spawn{.type = "drunk",
                      .name = kDrifter,
                      .at = spot::kDrifterIn,
                      .team = kOwnerPlayer,
                      .firstName = "Walt",
                      .lastName = "Brody"}});
    Actions(t, {Walk{.who = kDrifter, .toward = "saloon"}});
    SayOnTap(t, kDrifter, "Hic! A saloon! I got a story to tell, friend... hic.");
    Say(t, kFounder, "You need coffee more than whiskey, mister.");
    JournalAdd(t, "Sober up Walt the drifter.");
    JournalAdd(t, "Build a Sheriff's Office.");
    WaitBuildings(t, "sheriffsoffice");
    JournalRemove(t);
    Say(t, kFounder, "A night in the lockup will dry him out.");
    JournalAdd(t, "Hire a Sheriff to arrest the drifter.");
    WaitBuildings(t, "sheriffsoffice");
    Say(t, kTeacher, "Hire a Sheriff at the office and have him arrest the drunk.", Portrait{kTutorPortrait});
    JournalAdd(t, kStoryForASheriff);
    // Hiring a sheriff is not enough to pass this point: the wait is on Walt's own state, so the
    // arrest has to have done its work.
    WaitReformed(t, kDrifter);
    JournalRemove(t);
    JournalRemove(t);
    SayOnTap(t, kDrifter, "Sober as a judge. Now listen: bandits hold Peddler's Canyon.");
    JournalAdd(t, kStoryForASheriff);
    WaitObjects(t, kAnySheriff);
    JournalRemove(t);
    // The sheriff was hired by the player and carries no name the script could know, so the line
    // goes to his type.
    SayAsType(t, kCharacterTypeSheriff, "Bandits, you say? I'll need two deputies for that.");
    JournalAdd(t, "Hire two Deputies for the Sheriff.");
    WaitObjects(t, kAnyDeputy, 2);
    JournalRemove(t);
    // Opens task 49, which makes the offer to ride out. It is raised after Walt has told his story
    // and both a sheriff and two deputies have been found; task 49 still asks for a sheriff
    // itself.
    Actions(t, {Signal{"end_drunk"}});
    JournalAdd(t, kSendThePosse);
    WaitObjects(t, kAnySheriff);
    JournalRemove(t);
    return true;
}

bool Task49(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("High Spirits");
    ObjectExists(t, "end_drunk");
    ObjectExists(t, kAnySheriff);
    if (!Offer(t, {.giver = kDrifter, .question = "Send the posse to Peddler's Canyon?"})) return false;
    JournalAdd(t, kSendThePosse);
    WaitObjects(t, kAnySheriff);
    JournalRemove(t);
    SayAsType(t, kCharacterTypeSheriff, "Saddle up, boys. We ride for Peddler's Canyon.");
    // Cleared before the travel step because that is the task's last one; there is no later step
    // that could clear it.
    Actions(t, {Remove{"end_drunk"}});
    Travel(t, "peddlerscanyon");
    return true;
}

bool Task50(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Whitcomb Heir");
    Resource(t, kResourcePeople, 12);
    Actions(t, {Spawn{.type = "mayor",
                      .name = kHeir,
                      .at = spot::kHeirIn,
                      .team = kOwnerNobody,
                      .firstName = "Thaddeus",
                      .lastName = "Whitcomb"}});
    Actions(t, {Walk{.who = kHeir, .toward = kHopeSign}});
    JournalAdd(t, "The town's abuzz about a newcomer.");
    SayOnTap(t, kCoFounder, "Will, a gent in a silk hat is asking for the town's founder.");
    JournalRemove(t);
    JournalAdd(t, "Talk to Thaddeus Whitcomb.");
    SayOnTap(t, kHeir, "Thaddeus Whitcomb. My late uncle left me a licence to build a hotel.");
    Say(t, kFounder, "A hotel? Here in Hope River?");
    Say(t, kHeir, "When your town counts twenty souls, we'll talk business.");
    JournalRemove(t);
    JournalAdd(t, "Grow the town to 20 citizens.");
    WaitResource(t, kResourcePeople, 20);
    JournalRemove(t);
    JournalAdd(t, "Talk to Whitcomb again.");
    SayOnTap(t, kHeir, "Twenty souls! The licence is yours for 1,000 Gold.");
    JournalRemove(t);
    JournalAdd(t, "Build a Hotel.");
    JournalAdd(t, "Save 1,000 Gold for the licence.");
    WaitResource(t, kResourceGold, 1000);
    JournalRemove(t);
    JournalAdd(t, "Buy the licence from Whitcomb.");
    // The offer of the licence stands behind three gates: Whitcomb comes at 12 people, names his
    // price at 20, and the town must then have 1,000 Gold. Raised sooner, this signal would let
    // task 51 make its offer before he had explained it.
    Actions(t, {Signal{"grand"}});
    WaitObjects(t, "hotelbought");
    JournalRemove(t);
    WaitBuildings(t, "hotel");
    JournalRemove(t);
    return true;
}

bool Task51(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Boom Town");
    ObjectExists(t, "grand");
    ObjectExists(t, kHeir);
    if (!Offer(t, {.giver = kHeir,
                   .question = "Buy the hotel licence for 1,000 Gold?",
                   .cost = 1000,
                   .resource = kResourceGold}))
        return false;
    Actions(t, {Signal{"hotelbought"}});
    Actions(t, {Remove{"grand"}, Remove{"hotelbought"}});
    Say(t, kHeir, "A pleasure, Mr. Tanner. Build it grand.");
    // The hotel can be built only after the 1,000 Gold is paid, since this Unlock stands behind
    // the offer. The wait at the end then keeps the task open until the hotel is there.
    Actions(t, {Unlock{kBuildingTypeHotel}});
    Actions(t, {Walk{.who = kHeir, .to = spot::kHeirOut}});
    Wait(t, 2);
    Actions(t, {Remove{kHeir}});
    Say(t, kFounder, "A hotel! Hope River's a real town now.");
    Say(t, kCoFounder, "Then let's build the finest hotel west of the river.");
    WaitBuildingCount(t, kBuildingTypeHotel);
    return true;
}

bool Task52(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Rubble Trouble Prologue");
    BuildingStands(t, kBuildingTypeGeneralStore);
    Resource(t, kResourcePeople, 15);
    Actions(t, {Spawn{.type = "prospector",
                      .name = kRockHound,
                      .at = spot::kRockhoundIn,
                      .team = kOwnerNobody,
                      .firstName = "Dusty",
                      .lastName = "Rourke"}});
    Actions(t, {Walk{.who = kRockHound, .toward = kHopeSign}});
    SayOnTap(t, kRockHound, "Rockslide up at Granite Pass! My partners are trapped. Please, help!");
    // Raised after Dusty has told his tale, so task 53 does not offer the ride before the player
    // knows what it is for.
    Actions(t, {Signal{"rubbletrigger"}});
    JournalAdd(t, "Help Dusty rescue his partners.");
    return true;
}

bool Task53(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Rubble Trouble Prologue 2");
    ObjectExists(t, "rubbletrigger");
    if (!Offer(t, {.giver = kRockHound, .question = "Ride to Granite Pass to dig them out?"})) return false;
    Travel(t, "rubble");
    Say(t, kRockHound, "You saved my partners. Keep the dynamite, and this gold besides.");
    Actions(t, {UnlockTool{CToolsManager::kDynamite}});
    // Dusty and the signal go together after the return from the pass, as they are what the offer
    // above depends on: he is its giver and the signal its starting condition.
    Actions(t, {Remove{kRockHound}, Remove{"rubbletrigger"}});
    JournalRemove(t);
    Reward(t, kResourceGold, 150);
    return true;
}

bool Task54(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("The Big Bang");
    TeamInZone(t, kOwnerPlayer, "Zone3");
    Say(t, kCoFounder, "See that rock face? A stick of dynamite might open a gold vein.");
    return true;
}

bool Task55(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("A Smooth Talker");
    // The hotel leads into the level's last story. Task 51 unlocks it, this task takes Clara away,
    // tasks 56 and 57 deal with the ransom, 59 brings her home and 60 wins the level, so a change
    // to the hotel's conditions moves the whole ending.
    BuildingCount(t, kBuildingTypeHotel);
    ObjectExists(t, kFounder);
    Actions(t, {Spawn{.type = "madrussian",
                      .name = kSwindler,
                      .at = spot::kSwindlerIn,
                      .team = kOwnerNobody,
                      .firstName = "Slick",
                      .lastName = "Morrow"},
                Spawn{.type = "bandit", .name = kSwindlersMan, .at = spot::kM1In, .team = kOwnerNobody}});
    Actions(t, {Walk{.who = kSwindler, .toward = "hotel"}, Walk{.who = kSwindlersMan, .toward = "hotel"}});
    SayOnTap(t, kSwindler, "Good day! Slick Morrow, dealer in fine opportunities.");
    Say(t, kFounder, "We're not buying, mister.");
    Say(t, kSwindler, "Oh, I'm not selling. I'm collecting.");
    Say(t, kCoFounder, "And what is that supposed to mean?");
    Say(t, kSwindler, "It means the lady will be my guest a while.");
    Say(t, kSwindlersMan, "Easy, ma'am. Don't make a fuss.");
    Say(t, kFounder, "You let her go, you snake!");
    Say(t, kSwindler, "Bring 1,000 Gold to the far side of the river. Then we'll talk.");
    Say(t, kSwindlersMan, "And no tricks.");
    Actions(t, {Walk{.who = kSwindler, .to = spot::kSwindlerOut},
                Walk{.who = kSwindlersMan, .to = spot::kM1Out}});
    Actions(t, {Remove{kSwindler}, Remove{kSwindlersMan}});
    // Clara is taken from the player's side first and from the map second. She stays away until
    // task 59 spawns her again under the same name.
    Actions(t, {Give{kCoFounder, kOwnerNobody}, Remove{kCoFounder}});
    Actions(t, {Walk{.who = kOldSettler, .toward = kFounder}});
    SayOnTap(t, kOldSettler, "Will! I saw them haul Clara off across the river.");
    Say(t, kFounder, "I'll get her back if it costs every coin we have.");
    Say(t, kOldSettler, "Then send the law. Those varmints don't play fair.");
    Actions(t, {Signal{"kidnap"}});
    return true;
}

bool Task56(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Kidnapped");
    ObjectExists(t, "kidnap");
    Actions(t, {Remove{"kidnap"}});
    JournalAdd(t, "Have a Sheriff carry the 1,000 Gold ransom.");
    // Only asks whether the gold is there. The payment itself is the cost of the offer in task 57,
    // so nothing leaves the treasury at this step.
    WaitResource(t, kResourceGold, 1000);
    SayOnTap(t, kFounder, "The ransom's ready. Now we need a lawman to carry it.");
    WaitObjects(t, kAnySheriff);
    SayAsType(t, kCharacterTypeSheriff, "I'll take the gold across the river, Mr. Tanner.");
    Say(t, kOldSettler, "Cross at the ford, Sheriff, south of town.");
    WaitInZone(t, kAnySheriff, "farside");
    SayOnTap(t, kKidnapper, "That's far enough, lawman. You got the gold?");
    SayAsType(t, kCharacterTypeSheriff, "Right here. Now hand her over.");
    // One signal goes out and another comes back, as at the mill: ransom opens the offer in task
    // 57, and ransompaid answers when it has been accepted. Nothing removes ransompaid, which task
    // 58 starts on as well.
    Actions(t, {Signal{"ransom"}});
    WaitObjects(t, "ransompaid");
    JournalRemove(t);
    return true;
}

// Once paid, the kidnappers keep the gold and turn on the sheriff; beating all five brings the gold back.
bool Task57(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("River Ransom");
    ObjectExists(t, "ransom");
    // Asked again although task 56 has already seen a sheriff: he may have been lost since, and
    // the line about the double-cross is spoken by one.
    PlayerHasUnit(t, kCharacterTypeSheriff);
    if (!Offer(t, {.giver = kKidnapper,
                   .question = "Pay the kidnappers 1,000 Gold?",
                   .cost = 1000,
                   .resource = kResourceGold}))
        return false;
    Actions(t, {Signal{"ransompaid"}});
    Say(t, kKidnapper, "Pleasure doing business. Now, boys, let's keep the gold AND the lady!");
    // Five men leave and five come back under the same names, now on the raiders' side. The
    // removal has to come first: with the spawns ahead of it, old and new men would share their
    // names and the removal could take the wrong ones.
    Actions(t, {Remove{kKidnapper}, Remove{"k1"}, Remove{"k2"}, Remove{"k3"}, Remove{"k4"}});
    Actions(t,
            {
                Spawn{.type = "banditmale_f", .name = "k1", .at = spot::kKidnapK1, .team = kOwnerFirstSide},
                Spawn{.type = "bandit", .name = kKidnapper, .at = spot::kKidnapBoss, .team = kOwnerFirstSide},
                Spawn{.type = "bandit", .name = "k2", .at = spot::kKidnapK2, .team = kOwnerFirstSide},
                Spawn{.type = "banditmale_f", .name = "k3", .at = spot::kKidnapK3, .team = kOwnerFirstSide},
                Spawn{.type = "bandit", .name = "k4", .at = spot::kKidnapK4, .team = kOwnerFirstSide},
            });
    // Two men more than the count: a met casualty wait clears every side's count, and raiders and the tutor's
    // bandits take this side too. The raid's wait, begun four kidnappers into this fight, is met at once by
    // those four; five must still be left to beat.
    Actions(t,
            {Give{"kidnapcamp", kOwnerFirstSide}, Give{"k5", kOwnerFirstSide}, Give{"k6", kOwnerFirstSide}});
    SayAsType(t, kCharacterTypeSheriff, "A double-cross! Take them down, boys!");
    JournalAdd(t, "Defeat the kidnappers.");
    // Seven men are on the side at the start: the boss, k1 to k4, k5 and k6. In the case described
    // above, four fall and are cleared from the count, which leaves 7 - 4 = 3 kidnappers, and the
    // raid's two bandits make up the 5. Taking k5 or k6 out would leave the wait one short.
    WaitCasualties(t, kOwnerFirstSide, 5);
    JournalRemove(t);
    Actions(t, {Remove{"ransom"}});
    Say(t, kFounder, "We've our gold back. But where is Clara?");
    Actions(t, {Signal{"ransomend"}});
    // Gives back what the offer took, 1,000 Gold out and 1,000 in, so the ransom costs the player
    // nothing in the end.
    Reward(t, kResourceGold, 1000);
    return true;
}

bool Task58(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Miner Help");
    ObjectExists(t, "ransompaid");
    // The gunmen come only to a player who took on the treasure hunt. Task 40 raises this signal
    // when its offer is accepted, so the hunt need not be finished, or the treasure found, by the
    // time the ransom is paid.
    ObjectExists(t, "lostminertask");
    Actions(t,
            {
                Spawn{.type = "gunslinger", .name = "gunman1", .at = spot::kGunman1In, .team = kOwnerPlayer},
                Spawn{.type = "gunslinger", .name = "gunman2", .at = spot::kGunman2In, .team = kOwnerPlayer},
                Spawn{.type = "gunslinger", .name = "gunman3", .at = spot::kGunman3In, .team = kOwnerPlayer},
            });
    Wait(t, 3);
    Say(t, "gunman1", "Gus sent us. We owe you for that map, partner!");
    Actions(t, {
                   Walk{.who = "gunman1", .to = spot::kGunman1To},
                   Walk{.who = "gunman2", .to = spot::kGunman2To},
                   Walk{.who = "gunman3", .to = spot::kGunman3To},
               });
    return true;
}

bool Task59(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Clara Comes Home");
    ObjectExists(t, "ransomend");
    // A new unit under her old name and on the player's side again, so steps that ask for Clara by
    // name find her as before.
    Actions(t, {Spawn{.type = "civilian_female",
                      .name = kCoFounder,
                      .at = spot::kCofounderIn,
                      .team = kOwnerPlayer,
                      .firstName = "Clara",
                      .lastName = "Tanner"}});
    Actions(t, {Walk{.who = kCoFounder, .toward = kHopeSign}});
    Wait(t, 3);
    SayOnTap(t, kCoFounder, "Will! They let me go once the shooting started.");
    Say(t, kFounder, "Thank heaven you're safe.");
    Say(t, kCoFounder, "Slick got clean away. He'll try this on some other town.");
    Say(t, kFounder, "Then we need a deputy to run him down.");
    Actions(t, {Remove{"ransomend"}});
    JournalAdd(t, "Find a Deputy to hunt down Slick.");
    // A deputy has to be there before kidnapend is raised, because he is the giver of the offer in
    // task 60. If the town still has one from the drifter's story, he will do.
    WaitObjects(t, kAnyDeputy);
    Actions(t, {Signal{"kidnapend"}});
    JournalRemove(t);
    return true;
}

bool Task60(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Hope River Finale");
    ObjectExists(t, "kidnapend");
    // The win stands behind this offer, so a false leaves the level open and the player free to go
    // on with the other stories. No other task in these scripts calls WinLevel.
    if (!Offer(t, {.giver = kAnyDeputy, .question = "Send your Deputy after Slick?"})) return false;
    WinLevel(t, "Hope River.");
    Narrate(
        t,
        "Hope River prospered. But Slick was loose on the frontier, and a deputy rode out on his trail...");
    return true;
}

// The abandoned homestead's henhouse still holds a chicken, which knows a way no map shows.
bool Task61(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Secret Level One");
    SelectedNamed(t, "oldhouse");
    Actions(t, {Spawn{.type = "chicken2", .name = kChicken, .at = spot::kChickenIn, .team = kOwnerPlayer}});
    Wait(t, 0.5);
    Say(t, kChicken, "Bawk! Bawk-bawk-bawk!");
    // The wait asks for the chicken by name, so people sent to Zone9 do not count. It was spawned
    // on the player's side, which lets the player lead it there.
    WaitInZone(t, kChicken, "Zone9");
    Say(t, kChicken, "Bawk? BAWK!");
    Actions(t, {Signal{"chickenzone"}});
    return true;
}

// Being apart from task 61, a false from the offer leaves the story at this point, with the
// chicken and its signal still in place, and not back at the henhouse.
bool Task62(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Secret Level One");
    ObjectExists(t, "chickenzone");
    if (!Offer(t, {.giver = kChicken, .question = "Follow the chicken? It seems to know the way."}))
        return false;
    Travel(t, "chickenrun");
    return true;
}

// Entries stay in id order without gaps, because the place in the list is the id less 27: Task60
// stands at 60 - 27 = 33. A new task belongs at the end unless all later ids are meant to move.
constexpr TaskScript kScripts[] = {Task27, Task28, Task29, Task30, Task31, Task32, Task33, Task34, Task35,
                                   Task36, Task37, Task38, Task39, Task40, Task41, Task42, Task43, Task44,
                                   Task45, Task46, Task47, Task48, Task49, Task50, Task51, Task52, Task53,
                                   Task54, Task55, Task56, Task57, Task58, Task59, Task60, Task61, Task62};
constexpr int32_t kFirstTask = 27;

}  // namespace

TaskScript HopeRiverScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    // The table has 36 entries, so 27 gives index 0 and 62 gives 35. An id of 26 gives -1 and 63
    // gives 36; both fall outside and yield nullptr, which the caller has to test for.
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
