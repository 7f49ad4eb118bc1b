/*
 * Scripts the tasks with ids 130 to 170, each as a routine that sets a kind and a title on its
 * CTask, states what the task opens on and then lists its steps in order. The routines never call
 * one another: they hand over through named signals, which one raises with Signal and another
 * finds with ObjectExists or WaitObjects. The longest chain runs from banditbeat through the
 * repairs to northrepaired, northtrip_done and the win. A signal stands until a Remove takes it,
 * so moving either step changes what other tasks see. LightningBluffNorthScript finds a routine by
 * its position in kScripts, which makes the order of that list binding.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/LightbluffSpots.h"

// Lightning Bluff's tasks from the mayor's gazebo on: the mayor who vanishes and the posse sent after him,
// Hattie Lund's dry farm, the two raids of the crooked boss's men and the fall of their saloon, the north's
// repair building by building, the ride after the boss that ends the level, and the outhouses' secret.

using namespace script;
namespace spot = spots::lightbluff;

namespace {

// The people of the level file, by the names its scripts use.
const char* const kHomecomer = "cole";
const char* const kTownswoman = "ruth";
const char* const kReverend = "josiah";
// The people these tasks bring.
const char* const kFarmOwner = "farmowner";
// Only the first of the four raiders needs a constant, because he alone speaks.
const char* const kRaider = "banditmid1";
const char* const kBoss = "banditboss";
// Speaks for the second wave; he is a separate unit from kBoss, who comes with the first.
const char* const kSecondBoss = "banditboss2";
const char* const kSaloonBandit = "saloonbandit";
const char* const kBanker = "bank1";
// Names that are type keys: the first unit or building of the type answers to them. The level file places
// no mayor, sheriff, deputy or outhouse, so each finds the player's own.
const char* const kAnyMayor = "mayor";
const char* const kAnySheriff = "sheriff";
// Task131 waits for two units under this key, so it serves for counting as well as for finding
// one.
const char* const kAnyDeputy = "deputy";
const char* const kAnyOuthouse = "outhouse";
// The bandits' saloon north of the tracks.
const char* const kBanditSaloon = "banditsaloon";

// The teams of the town's fights: the first raid, then the boss's two waves.
constexpr int32_t kRaiders = 6;
constexpr int32_t kFirstWave = 4;
// The second wave needs a number of its own because casualties are waited for by team: men of the
// first wave still alive when it arrives would otherwise fall into its count.
constexpr int32_t kSecondWave = 5;

// Shared by two tasks: Task135 adds its journal entry under this title and Task136 removes that
// entry by it, so both must use the same text.
const char* const kFirstRaidTitle = "Unwelcome Company";

bool Task130(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Mayor Improvements");
    BuildingCount(t, kBuildingTypeGazebo);
    SayAsBuildingType(t, kBuildingTypeGazebo,
                      "A fine gazebo! The mayor can make his speeches from it till the cows come home.");
    Actions(t, {Signal{"mayorgazebo"}});
    return true;
}

// The statue and the gazebo stand, and the mayor is gone: a sheriff and two deputies pick up his trail.
bool Task131(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Missing Mayor");
    ObjectExists(t, "mayortask");
    // The key takes a mayor by type, whatever his own name; Task132 later spawns one under the
    // same name to fill the gap.
    Actions(t, {Remove{kAnyMayor}});
    Say(t, kReverend, "Has anybody seen the mayor? His chair at the town hall sat empty all morning.");
    Say(t, kTownswoman, "His horse is gone and his door stood open. Something's wrong, Reverend.");
    JournalAdd(t, "Hire a Sheriff to look into the Mayor's disappearance.");
    WaitObjects(t, kAnySheriff);
    // Each errand's line goes before the next is added, so the journal shows the sheriff's or the
    // deputies', not both.
    JournalRemove(t);
    SayAsType(t, kCharacterTypeSheriff, "Tracks lead west, and more than one horse. I'll want two deputies.");
    JournalAdd(t, "Hire two Deputies to back up the Sheriff.");
    WaitObjects(t, kAnyDeputy, 2);
    Actions(t, {CameraTo{kTownswoman, 450}});
    JournalRemove(t);
    // Raised last, so Task132 can't offer the pursuit before the sheriff and both deputies are
    // there.
    Actions(t, {Signal{"mayorgone"}});
    return true;
}

// Opens on the signal that ends Task131. When Offer gives false the routine stops there with
// false, so the trip, the mayor's return and the reward all hang on the offer being taken.
bool Task132(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Mayor's Trail");
    ObjectExists(t, "mayorgone");
    if (!Offer(t, {.giver = kTownswoman, .question = "Send the Sheriff and his Deputies after the Mayor?"}))
        return false;
    Travel(t, "findmayor");
    // Spawned only after the trip, and on the player's team. The mayor has to stand before the
    // next step, which lets a unit of his type speak.
    Actions(t, {Spawn{.type = "mayor",
                      .name = kAnyMayor,
                      .at = spot::kMayorBack,
                      .team = kOwnerPlayer,
                      .firstName = "Horace",
                      .lastName = "Pettibone"}});
    SayAsType(t, kCharacterTypeMayor,
              "Home at last, and I owe the law my hide. Take this from the town purse.");
    Reward(t, kResourceGold, 200);
    return true;
}

// A widow's farm has gone dry; her ditches, dug on the irrigation trip, bring the tool home.
bool Task133(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Irrigation Irritation");
    BuildingStands(t, kBuildingTypeGeneralStore);
    Resource(t, kResourcePeople, 15);
    // She belongs to nobody's team and carries a name because three things need to find her: the
    // walk, her lines here and the offer in Task134, which also takes her away.
    Actions(t, {Spawn{.type = "settler_female",
                      .name = kFarmOwner,
                      .at = spot::kFarmownerIn,
                      .team = kOwnerNobody,
                      .firstName = "Hattie",
                      .lastName = "Lund"},
                Walk{.who = kFarmOwner, .to = spot::kFarmownerStop}});
    SayOnTap(t, kFarmOwner, "Good day! Hattie Lund. My farm's gone dry as a bone since the creek moved.");
    Say(t, kTownswoman, "Hattie Lund! We all thought you'd gone back east.");
    Say(t, kFarmOwner, "Not yet. With a ditch or two, that land could feed this whole town.");
    Say(t, kReverend, "Then let's lend her a hand. The Lord helps them as dig ditches.");
    // This task and Task134 work as a pair. The signal opens Task134, which makes the trip and
    // answers with irrigationdone; until then this routine holds the journal's line and waits.
    Actions(t, {Signal{"irrigationstart"}});
    JournalAdd(t, "Help Hattie Lund bring water to her farm.");
    WaitObjects(t, "irrigationdone");
    JournalRemove(t);
    // The tool is unlocked before the Reverend says it is for sale, so his words are already true
    // when they appear.
    Actions(t, {UnlockTool{CToolsManager::kIrrigation}});
    Say(t, kReverend, "Hattie's fields are green again. Irrigation's for sale now, for our own farms too.");
    // This task is the one that uses the signal, so it clears it once the wait has been met and
    // the tool given.
    Actions(t, {Remove{"irrigationdone"}});
    return true;
}

// The travelling half of Task133, under the same title. It adds no journal line, since Task133
// keeps one up for the whole errand.
bool Task134(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Irrigation Irritation");
    ObjectExists(t, "irrigationstart");
    if (!Offer(t, {.giver = kFarmOwner, .question = "Ride out and help Hattie dig her ditches?"}))
        return false;
    // Both go only once the offer is taken. If Offer gives false, the signal and Hattie stay, and
    // she is still there as the giver. Removing the signal before the trip also means the task's
    // opening condition no longer holds afterwards.
    Actions(t, {Remove{"irrigationstart"}, Remove{kFarmOwner}});
    Travel(t, "irrigation");
    Actions(t, {Signal{"irrigationdone"}});
    return true;
}

// The first raid, at five northern townsfolk.
bool Task135(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kFirstRaidTitle);
    ObjectExists(t, "launchmidfight");
    // The four must exist before the next steps: one of them speaks, and the attack order goes to
    // the whole team.
    Actions(t,
            {
                Spawn{.type = "bandit", .name = kRaider, .at = spot::kRaider1In, .team = kRaiders},
                Spawn{.type = "bandit", .name = "banditmid2", .at = spot::kRaider2In, .team = kRaiders},
                Spawn{.type = "bandit", .name = "banditmid3", .at = spot::kRaider3In, .team = kRaiders},
                Spawn{.type = "banditmale_f", .name = "banditmid4", .at = spot::kRaider4In, .team = kRaiders},
            });
    Say(t, kRaider, "This here's the boss's town now. Folks who don't like it can leave in a box!");
    OrderAttack(t, kRaiders, kOwnerPlayer);
    JournalAdd(t, "Defend the town against the bandits.");
    // Four came and four must fall, so the raid counts as beaten only when none of it is left.
    // Changing the number of spawns means changing this count too.
    WaitCasualties(t, kRaiders, 4);
    Say(t, kTownswoman, "They're running scared! The boss won't take that lying down, mark me.");
    return true;
}

// At ten northern townsfolk the boss sends his two waves, then holes up in the saloon. A met casualty wait
// clears every side's count, so the first raid must not be counted beside the waves: whoever of it still
// stands joins the first wave, whose count those men then help to reach, and the raid's entry goes.
bool Task136(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Showdown at the Tracks");
    ObjectExists(t, "townattraction");
    // GiveTeam moves the raid's survivors in the same step that brings the wave, ahead of the
    // attack order, so they get that order as well. Only the boss is named, for his line; the rest
    // are reached through their team.
    Actions(t, {
                   Spawn{.type = "banditmale_f", .name = kBoss, .at = spot::kTracks29, .team = kFirstWave},
                   Spawn{.type = "bandit", .at = spot::kTracks30, .team = kFirstWave},
                   Spawn{.type = "banditmale_f", .at = spot::kTracks31, .team = kFirstWave},
                   Spawn{.type = "bandit", .at = spot::kTracks32, .team = kFirstWave},
                   Spawn{.type = "banditmale_f", .at = spot::kTracks34, .team = kFirstWave},
                   Spawn{.type = "bandit", .at = spot::kTracks35, .team = kFirstWave},
                   GiveTeam{kRaiders, kFirstWave},
               });
    JournalRemove(t, kFirstRaidTitle);
    Say(t, kBoss, "Nice little town you're building. Shame if it burned. Get 'em, boys!");
    OrderAttack(t, kFirstWave, kOwnerPlayer);
    JournalAdd(t, "Defeat the boss's hired guns.");
    // Six is the number spawned above, not the number that may be standing. If two raiders were
    // left over, the wave has eight men, and the second wave comes after any six of them fall,
    // with two still fighting.
    WaitCasualties(t, kFirstWave, 6);
    Actions(t, {
                   Spawn{.type = "banditmale_f", .at = spot::kTracks29, .team = kSecondWave},
                   Spawn{.type = "bandit", .name = kSecondBoss, .at = spot::kTracks30, .team = kSecondWave},
                   Spawn{.type = "banditmale_f", .at = spot::kTracks31, .team = kSecondWave},
                   Spawn{.type = "bandit", .at = spot::kTracks32, .team = kSecondWave},
                   Spawn{.type = "banditmale_f", .at = spot::kTracks33, .team = kSecondWave},
                   Spawn{.type = "bandit", .at = spot::kTracks34, .team = kSecondWave},
                   Spawn{.type = "bandit", .at = spot::kTracks35, .team = kSecondWave},
               });
    Say(t, kSecondBoss, "That was just the warm-up, townsfolk. Now you face the real outfit!");
    OrderAttack(t, kSecondWave, kOwnerPlayer);
    // Seven were spawned and six must fall, so the story goes on with one man of this wave
    // possibly alive.
    WaitCasualties(t, kSecondWave, 6);
    JournalRemove(t);
    Say(t, kReverend, "They're falling back to their saloon across the tracks. Burn out that nest!");
    // The saloon joins the team the player has just been fighting before the journal asks for its
    // destruction.
    Actions(t, {Give{kBanditSaloon, kSecondWave}});
    JournalAdd(t, "Destroy the bandits' saloon north of the tracks.");
    WaitDestroyed(t, kBanditSaloon);
    JournalRemove(t);
    Actions(t, {Spawn{.type = "bandit", .name = kSaloonBandit, .at = spot::kSaloonbanditIn}});
    SayOnTap(t, kSaloonBandit, "Don't shoot! I quit! The boss lit out and left us holding the bag.");
    Say(t, kReverend, "Then go in peace, son, and tell your friends this town is spoken for.");
    Say(t, kTownswoman, "The north side's ours again! Those poor folks can come home.");
    Say(t, kReverend, "Their houses are in a sorry state. It'll take a heap of mending.");
    Say(t, kTownswoman, "Then we'd best start as soon as the trains run again.");
    Actions(t, {Remove{kSaloonBandit}});
    // Opens Task137 and the twenty repair tasks, 138 to 157, so it comes after the last of the
    // talk and after the surrendered bandit is gone.
    Actions(t, {Signal{"banditbeat"}});
    return true;
}

// The ten buildings of the north: each is repaired, or rebuilt when it falls (tasks 138 to 166).
struct NorthBuilding {
    // The name the building goes by in the level, used to give it to the player and to watch for
    // its repair or its fall.
    const char* building;
    // Raised by either way of making the building good, Repair or Rebuild, so Task137 can wait for
    // one name without knowing which of them happened.
    const char* signal;
};
constexpr NorthBuilding kNorthHouse1{"northhouse1", "northhouse1fix"};
constexpr NorthBuilding kNorthHouse2{"northhouse2", "northhouse2fix"};
constexpr NorthBuilding kNorthHouse3{"northhouse3", "northhouse3fix"};
constexpr NorthBuilding kNorthHotel1{"northhotel1", "northhotel1fix"};
constexpr NorthBuilding kNorthHotel2{"northhotel2", "northhotel2fix"};
constexpr NorthBuilding kNorthRanch{"northranch", "northranchfix"};
constexpr NorthBuilding kNorthStore{"northstore", "northstorefix"};
constexpr NorthBuilding kNorthSilo{"northsilo", "northsilofix"};
constexpr NorthBuilding kNorthPost{"northpost", "northpostfix"};
// A signal, despite its wording: Task157 raises it, and no building is looked up by this name.
constexpr const char* kNewSaloon = "northbuildsaloon";

// Frames the whole repair: it hands the buildings over, waits for ten signals and then sends the
// player to the Reverend. It needs both the beaten bandits and t_trouble_done before it opens.
bool Task137(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Repair the North Town.");
    ObjectExists(t, "banditbeat");
    ObjectExists(t, "t_trouble_done");
    JournalAdd(t, "Repair the buildings north of the tracks.");
    // The buildings become the player's before the waiting starts. The northmill changes hands
    // too, but neither table below names it, so nothing here waits for its repair.
    Actions(t, {
                   Give{kNorthHouse1.building, kOwnerPlayer},
                   Give{kNorthHouse2.building, kOwnerPlayer},
                   Give{kNorthHouse3.building, kOwnerPlayer},
                   Give{kNorthRanch.building, kOwnerPlayer},
                   Give{kNorthHotel1.building, kOwnerPlayer},
                   Give{kNorthHotel2.building, kOwnerPlayer},
                   Give{"northmill", kOwnerPlayer},
                   Give{kNorthSilo.building, kOwnerPlayer},
                   Give{kNorthStore.building, kOwnerPlayer},
                   Give{kNorthPost.building, kOwnerPlayer},
               });
    // The waits run one after another, yet the player may repair in any order. If the trading post
    // is done first, its signal simply stands until the loop has passed the others and reaches it.
    // That is why no signal is removed before the loop has ended.
    for (const char* signal : {kNorthHouse1.signal, kNorthHouse2.signal, kNorthHouse3.signal,
                               kNorthHotel1.signal, kNorthHotel2.signal, kNorthRanch.signal,
                               kNorthStore.signal, kNorthPost.signal, kNorthSilo.signal, kNewSaloon})
        WaitObjects(t, signal);
    JournalRemove(t);
    JournalRemove(t);
    Actions(t, {
                   Remove{kNorthHouse1.signal},
                   Remove{kNorthHouse2.signal},
                   Remove{kNorthHouse3.signal},
                   Remove{kNorthHotel1.signal},
                   Remove{kNorthHotel2.signal},
                   Remove{kNorthRanch.signal},
                   Remove{kNorthStore.signal},
                   Remove{kNorthPost.signal},
                   Remove{kNorthSilo.signal},
                   Remove{kNewSaloon},
               });
    Say(t, kReverend, "The north side stands proud again. But the boss who ruined it is still out there.");
    // The repair tasks open on banditbeat, so it has to last until all ten signals are in. The new
    // signal opens Task167.
    Actions(t, {Remove{"banditbeat"}, Signal{"northrepaired"}});
    JournalAdd(t, "Talk to the Reverend about going after the boss.");
    // Raised by Task167 after the ride. Task168 opens on the same signal, and no routine here
    // removes it, so both can find it.
    WaitObjects(t, "northtrip_done");
    return true;
}

// Tasks 138 to 157 go in pairs: the first keeps the journal's line until the signal, the second waits for the
// repair and gives it.
struct NorthRepair {
    // Shown by both tasks of a pair, so the two halves read as one job.
    const char* title;
    const char* journal;
    NorthBuilding north;
};
// The row number is the template index below. The last row has no building, only a signal:
// RepairEntry<9> reads just the texts and the signal, while Repair<9> would pass a null name to
// WaitRepaired, so Task157 takes its place. The windmill of the texts is the building northsilo.
constexpr NorthRepair kRepairs[] = {
    {"North Town Repair: 1st House", "Repair the 1st House.", kNorthHouse1},
    {"North Town Repair: 2nd House", "Repair the 2nd House.", kNorthHouse2},
    {"North Town Repair: 3rd House", "Repair the 3rd House.", kNorthHouse3},
    {"North Town Repair: 1st Hotel", "Repair the 1st Hotel.", kNorthHotel1},
    {"North Town Repair: 2nd Hotel", "Repair the 2nd Hotel.", kNorthHotel2},
    {"North Town Repair: Ranch", "Repair the Ranch.", kNorthRanch},
    {"North Town Repair: General Store", "Repair the General Store.", kNorthStore},
    {"North Town Repair: Windmill", "Repair the Windmill.", kNorthSilo},
    {"North Town Repair: Trading Post", "Repair the Trading Post.", kNorthPost},
    {"North Town Repair: Saloon", "Build the Northside a new Saloon.", {nullptr, kNewSaloon}},
};
constexpr int32_t kFirstRepairTask = 138;

// The index is a template argument because a routine in kScripts receives nothing but its task.
// Row Index has id 138 + 2 * Index: row 3, the first hotel, is task 144.
template <int32_t Index>
bool RepairEntry(CTask& t) {
    const NorthRepair& repair = kRepairs[Index];
    t.SetKind(kObjective);
    t.SetTitle(repair.title);
    ObjectExists(t, "banditbeat");
    JournalAdd(t, repair.journal);
    WaitObjects(t, repair.north.signal);
    return true;
}

// The second half of the pair, at id 139 + 2 * Index. Its signal ends the wait in RepairEntry for
// the same row and counts towards Task137, so both must read the same row.
template <int32_t Index>
bool Repair(CTask& t) {
    const NorthRepair& repair = kRepairs[Index];
    t.SetKind(kObjective);
    t.SetTitle(repair.title);
    ObjectExists(t, "banditbeat");
    WaitRepaired(t, repair.north.building);
    Actions(t, {Signal{repair.north.signal}});
    return true;
}

// The old saloon is gone for good: the north wants a new one.
bool Task157(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kRepairs[9].title);
    ObjectExists(t, "banditbeat");
    // Counts by type, since the row has no named building whose repair could be watched.
    WaitBuildingCount(t, kBuildingTypeSaloon);
    Actions(t, {Signal{kNewSaloon}});
    return true;
}

// Tasks 158 to 166: a northern building that falls is made good by a new one of its type.
struct NorthRebuild {
    const char* title;
    const char* journal;
    // The type a replacement must have. It has to match the building named in the same row, or
    // putting up the wrong kind would settle the loss.
    int32_t type;
    NorthBuilding north;
};
// One row for each northern building that can be repaired, leaving out the saloon, which is built
// new in any case. The three houses share their texts and differ only in the building watched and
// the signal raised.
constexpr NorthRebuild kRebuilds[] = {
    {"House destroyed", "Rebuild the House that was destroyed.", kBuildingTypeHouse, kNorthHouse1},
    {"House destroyed", "Rebuild the House that was destroyed.", kBuildingTypeHouse, kNorthHouse2},
    {"House destroyed", "Rebuild the House that was destroyed.", kBuildingTypeHouse, kNorthHouse3},
    {"Hotel destroyed", "Rebuild the Hotel that was destroyed.", kBuildingTypeHotel, kNorthHotel1},
    {"Hotel destroyed", "Rebuild the Hotel that was destroyed.", kBuildingTypeHotel, kNorthHotel2},
    {"Ranch Destroyed", "Rebuild the Ranch that was destroyed.", kBuildingTypeRanch, kNorthRanch},
    {"General Store Destroyed", "Rebuild the General Store that was destroyed.", kBuildingTypeGeneralStore,
     kNorthStore},
    {"Windmill Destroyed", "Rebuild the Windmill that was destroyed.", kBuildingTypeSilo, kNorthSilo},
    {"Trading Post Destroyed", "Rebuild the Trading Post that was destroyed.", kBuildingTypeTradingPost,
     kNorthPost},
};
constexpr int32_t kFirstRebuildTask = 158;

// Opens on the fall of its own building, not on banditbeat. Row Index has id 158 + Index, so the
// ranch in row 5 is task 163.
template <int32_t Index>
bool Rebuild(CTask& t) {
    const NorthRebuild& rebuild = kRebuilds[Index];
    t.SetKind(kObjective);
    t.SetTitle(rebuild.title);
    Destroyed(t, rebuild.north.building);
    JournalAdd(t, rebuild.journal);
    // Waits by type because the named building is gone, then raises the signal Repair would have
    // raised. Without that, Task137 would keep waiting for a building that no longer stands.
    WaitBuildingCount(t, rebuild.type);
    Actions(t, {Signal{rebuild.north.signal}});
    return true;
}

// Opens on the signal of Task137, which stays open with its journal line during the ride and ends
// on northtrip_done. If Offer gives false, neither the ride nor that signal follows.
bool Task167(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Road North");
    ObjectExists(t, "northrepaired");
    if (!Offer(t,
               {.giver = kReverend, .question = "Ride north with the Reverend to run the boss to ground?"}))
        return false;
    Say(t, kTownswoman, "Go on, the pair of you. We'll keep the lamps lit till you're home.");
    Travel(t, "wongway");
    Actions(t, {Signal{"northtrip_done"}});
    return true;
}

// The banker settles the town's books: the level is won.
bool Task168(CTask& t) {
    // This kind sets the closing task apart from the objectives and side tasks around it.
    t.SetKind(kWinsLevel);
    t.SetTitle("The Right Way");
    ObjectExists(t, "northtrip_done");
    if (!Offer(t, {.giver = kBanker, .question = "Close the town's books on a year well spent?"}))
        return false;
    // Reached only once the offer is taken; if Offer gives false, the level stays open. The
    // closing narration follows the win, and the text box is cleared after it.
    WinLevel(t, "Lightning Bluff");
    Narrate(t,
            "Lightning Bluff stood whole again, north and south of the tracks. But the boss had friends in "
            "other towns, and the trail led on...");
    ClearTextBox(t);
    return true;
}

// Five outhouses, and the drunks of the county come calling; one of them knows a way no map shows.
bool Task169(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Drunk Roundup");
    ObjectExists(t, kHomecomer);
    // The outhouses are waited for inside the task and are not part of its opening condition,
    // which asks only that kHomecomer exists.
    WaitBuildings(t, kAnyOuthouse, 5);
    Actions(t, {Signal{"secretstart"}});
    return true;
}

// The offer comes from a building, not a person: the type key finds an outhouse, which Task169 has
// made sure of by waiting for five before raising the signal.
bool Task170(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Outhouse portal");
    ObjectExists(t, "secretstart");
    if (!Offer(t, {.question = "Something's rattling about in the outhouse. Take a peek inside?",
                   .giverBuilding = kAnyOuthouse}))
        return false;
    // Cleared before the trip, so the opening condition is gone by the time the player leaves; if
    // Offer gives false, it stays.
    Actions(t, {Remove{"secretstart"}});
    Travel(t, "hidenboom");
    return true;
}

// Position decides the id: entry 0 is task 130, entry 8 is task 138. An entry put in or taken out
// shifts each one after it to another id.
constexpr TaskScript kScripts[] = {
    Task130,        Task131,    Task132,        Task133,    Task134,        Task135,
    Task136,        Task137,    RepairEntry<0>, Repair<0>,  RepairEntry<1>, Repair<1>,
    RepairEntry<2>, Repair<2>,  RepairEntry<3>, Repair<3>,  RepairEntry<4>, Repair<4>,
    RepairEntry<5>, Repair<5>,  RepairEntry<6>, Repair<6>,  RepairEntry<7>, Repair<7>,
    RepairEntry<8>, Repair<8>,  RepairEntry<9>, Task157,    Rebuild<0>,     Rebuild<1>,
    Rebuild<2>,     Rebuild<3>, Rebuild<4>,     Rebuild<5>, Rebuild<6>,     Rebuild<7>,
    Rebuild<8>,     Task167,    Task168,        Task169,    Task170,
};
constexpr int32_t kFirstTask = 130;
// Ties the two first ids to eight single tasks and twenty repair tasks ahead of them. It compares
// the constants only, so two swapped entries in the list would still compile.
static_assert(kFirstRepairTask == kFirstTask + 8 && kFirstRebuildTask == kFirstTask + 28,
              "the repairs and the rebuilds stand at their ids in the list");
// Catches an entry added or dropped: 170 - 130 + 1 makes 41.
static_assert(sizeof(kScripts) / sizeof(kScripts[0]) == 170 - kFirstTask + 1,
              "one routine a task, 130 to 170");

}  // namespace

// Gives the routine for an id, or null for an id outside this stretch, so the caller must test the
// result. Id 129 gives index -1 and id 171 gives 41, one past the last entry; both return null.
// The size is cast to a signed type to compare like with like.
TaskScript LightningBluffNorthScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
