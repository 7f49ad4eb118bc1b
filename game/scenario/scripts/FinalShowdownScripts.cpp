/*
 * Supplies the level's 24 tasks as plain functions and hands one out by its id. A task function
 * fills in the CTask it is given: kind and title first, then the conditions it starts on, then its
 * steps in order. Tasks do not call one another; they hand over through named objects on the map,
 * so a Signal in one meets an ObjectExists or WaitObjects in another. The main chain runs
 * freetown, boomstick, boughttnt, then northpeakfree and southpeakfree, then northtnt and
 * southtnt, and a misspelt name breaks it without a compile error.
 */
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/FinaltrainSpots.h"

// Level 25, Final Showdown (tasks 336 to 359): two sheriffs free a town that the Mad Russian's gang holds
// and trap his train. Nine of the occupiers down, the townsfolk go back to work and the gang's three camps
// turn on the town; up north the prospector's uncle makes a special charge for 600 Gold. Each cliff top over
// the canyon the railway runs through has its guards; with both charges set the wall comes down on the line,
// the train halts, and the Russian and his last five men come out to fight. The campaign's story ends there
// and rides on to the credits. Either sheriff's death loses the level.

using namespace script;

namespace {

namespace spot = spots::finaltrain;

// Scripts find people by these names and not by pointers, so a unit that is removed and spawned
// again has to come back under the same one.
const char* const kSheriff1 = "sheriff1";
const char* const kSheriff2 = "sheriff2";
const char* const kEscapee = "escape";
const char* const kMiner = "miner";
const char* const kTownsman = "guy1";
const char* const kHotelKeeper = "civfemale";
const char* const kUncle = "dynamiteguy";
const char* const kScout = "scout";
const char* const kVillain = "madrussian";
const char* const kTrain = "passenger2";
const char* const kCredits = "credits";

// The sides: the gang in town, the south and the north peaks' guards, and the Russian's own men.
constexpr int32_t kOccupiers = kOwnerFirstSide;
// Each group whose losses are counted has a side of its own, since WaitCasualties asks about a
// side: 9 for the town, 3 for either peak, 5 for the last stand. With two groups on one side, the
// losses of one could meet the wait meant for the other.
constexpr int32_t kSouthGuards = kOwnerFirstSide + 1;
constexpr int32_t kNorthGuards = kOwnerFirstSide + 2;
constexpr int32_t kLastStand = kOwnerFirstSide + 3;

// The markers of the cliff-top charges and of the blast: kinds the map draws nothing for.
constexpr int32_t kChargeMarker = 4;
constexpr int32_t kBlastMarker = 5;

// The camera's pans over the canyon, in pixels a tick.
constexpr double kToTheCanyon = 600.0;
constexpr double kAlongTheCliffs = 300.0;
constexpr double kBackToTheSheriff = 700.0;
constexpr double kToTheVillain = 550.0;

bool Task336(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Train Counter");
    ObjectExists(t, "trainstart");
    Wait(t, 3);
    return true;
}

bool Task337(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Free The People");
    ObjectExists(t, kSheriff1);
    JournalAdd(t, "Keep the 2 Sheriffs alive.");
    Say(t, kSheriff1, "The Russian's gang holds the whole town. Folks are working for them at gunpoint.");
    Actions(t, {Walk{.who = kEscapee, .to = spot::kEscapeTo}});
    SayOnTap(t, kEscapee, "Sheriffs! Thank the Lord. They've got my neighbours in chains down there!");
    Say(t, kSheriff2, "Keep your head down, friend. We'll have them loose by sundown.");
    JournalAdd(t, "Free the townsfolk from the Bandits.");
    // Nine losses on the occupiers' side end the fight for the town. The camps are not on that
    // side yet: task 340 hands them over, and it starts only on the signal raised at the end of
    // this task.
    WaitCasualties(t, kOccupiers, 9);
    Say(t, kSheriff2, "That's the last of the guards. The town's ours again.");
    Say(t, kSheriff1, "Let's see to the townsfolk before the rest of the gang comes back.");
    JournalRemove(t);
    Actions(t, {Signal{"freetown"}});
    return true;
}

bool Task338(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Helpful Hint");
    Destroyed(t, kScout);
    Say(t, kEscapee, "You got their scout! Now they won't see you coming from the hills.");
    return true;
}

// Runs beside task 338 on the same scout. There his loss is the starting condition; here the task
// starts with the sheriff and the loss is a wait among its steps, so this one stands open while
// the scout lives.
bool Task339(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Take Down The Scout");
    ObjectExists(t, kSheriff1);
    WaitDestroyed(t, kScout);
    Say(t, kSheriff2, "Their lookout's down. Nobody'll ride to warn the Russian now.");
    Say(t, kSheriff2, "We'd best keep moving all the same.");
    return true;
}

bool Task340(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Back to Work");
    ObjectExists(t, "freetown");
    Actions(t, {Remove{"freetown"}});
    JournalAdd(t, "Talk to the townsfolk and see that they are all right.");
    SayOnTap(t, kMiner, "Free at last! They had us digging gold for that Russian day and night.");
    Say(t, kSheriff2, "Where's he hiding himself?");
    Say(t, kMiner,
        "He rides in on the train through the canyon. But he'd blast any man who tried to stop it.");
    Say(t, kSheriff1, "Then we'll do the blasting. Who makes powder round here?");
    Say(t, kMiner, "My uncle, up north. Strongest charges in the territory.");
    Actions(t, {Give{kMiner, kOwnerPlayer}, Give{kTownsman, kOwnerPlayer}});
    // The camps change sides by name, and they are the same three that task 341 waits to see
    // destroyed.
    Actions(t, {Give{"camp1", kOccupiers}, Give{"camp2", kOccupiers}, Give{"camp3", kOccupiers}});
    Actions(t, {Give{"well", kOwnerPlayer}, Give{"store", kOwnerPlayer}, Give{"home1", kOwnerPlayer},
                Give{"home2", kOwnerPlayer}, Give{"mine", kOwnerPlayer}});
    // These four get no name because no later step speaks of them. The townsman keeps his, since
    // task 341 still gives him lines.
    Actions(t, {Spawn{"settler_male", nullptr, spot::kSettlerA, kOwnerPlayer},
                Spawn{"settler_male", nullptr, spot::kSettlerB, kOwnerPlayer},
                Spawn{"settler_female", nullptr, spot::kSettlerC, kOwnerPlayer},
                Spawn{"settler_female", nullptr, spot::kSettlerD, kOwnerPlayer}});
    JournalRemove(t);
    JournalAdd(t, "Find the Prospector's uncle up north.");
    WaitTeamInZone(t, kOwnerPlayer, "tnt");
    Actions(t, {RevealZone{"tnt"}});
    SayOnTap(t, kUncle, "Lawmen, up here? If it's that Russian you're after, I've a charge that'll do it.");
    Say(t, kSheriff1, "Enough to bring the canyon wall down on his railway?");
    Say(t, kUncle, "Enough for both walls. It'll cost you 600 Gold; the makings don't come cheap.");
    Say(t, kSheriff1, "Then we'll find the gold. Set it aside for us.");
    JournalRemove(t);
    JournalAdd(t, "Collect 600 Gold to buy the special TNT.");
    // Has to come before the wait below. Task 342 starts on boomstick and raises boughttnt, while
    // this task ends only on boughttnt, so with the two steps the other way round neither task
    // could move on.
    Actions(t, {Signal{"boomstick"}});
    WaitObjects(t, "boughttnt");
    JournalRemove(t);
    return true;
}

// Starts on the same freetown signal as task 340. The three waits stand one after another, so the
// 200 Wood is paid only once all three camps are gone.
bool Task341(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Bandit Clean Up");
    ObjectExists(t, "freetown");
    SayOnTap(t, kTownsman, "Their camps are still in town. Burn them out and I'll pay you in timber.");
    JournalAdd(t, "Destroy the three bandit camps in town.");
    WaitDestroyed(t, "camp1");
    WaitDestroyed(t, "camp2");
    WaitDestroyed(t, "camp3");
    SayOnTap(t, kTownsman, "That's the last of their camps. Here's the wood, as promised.");
    Reward(t, kResourceWood, 200);
    return true;
}

bool Task342(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Set the Trap");
    ObjectExists(t, "boomstick");
    // The purchase is the gate to the rest of the level. When Offer returns false the function
    // returns before boughttnt is raised, and tasks 347 and 350 to 355 have that signal among
    // their starting conditions.
    if (!Offer(t, {.giver = kUncle,
                   .question = "600 Gold for the special TNT?",
                   .cost = 600,
                   .resource = kResourceGold}))
        return false;
    Say(t, kUncle, "Handle it gentle. Set one charge on each cliff top above the canyon.");
    SayOnTap(t, kSheriff1, "One on each side, and the Russian's train goes nowhere.");
    Actions(t, {Signal{"boughttnt"}});
    return true;
}

bool Task343(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Town");
    TeamInZone(t, kOwnerPlayer, "town");
    Actions(t, {RevealZone{"town"}, RevealZone{"hotel"}});
    return true;
}

bool Task344(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Hotel Hospitality");
    TeamInZone(t, kOwnerPlayer, "town");
    if (!Offer(t, {.giver = kHotelKeeper,
                   .question = "A bed and a hot bath for 50 Gold?",
                   .cost = 50,
                   .resource = kResourceGold}))
        return false;
    Say(t, kHotelKeeper, "Send your sheriffs round to the front of the hotel, and I'll fix them up.");
    // One payment of 50 Gold serves both sheriffs: tasks 345 and 346 each start on this signal,
    // and neither removes it.
    Actions(t, {Signal{"hotelstay"}});
    return true;
}

// A night at the hotel: the sheriff comes out a fresh man, and the grateful town pays his way.
bool HotelStay(CTask& t, const char* sheriff, CellSpot out, const char* firstName, const char* lastName) {
    t.SetKind(kSideTask);
    t.SetTitle("Hotel Hospitality");
    ObjectExists(t, "hotelstay");
    JournalAdd(t, "Bring each sheriff to the front of the hotel to heal him.");
    WaitInZone(t, sheriff, "hotel");
    Say(t, sheriff, "A soft bed at last. Wake me when the Russian comes.");
    // The sheriff is healed by being replaced: the old unit goes and a new one appears outside
    // under the same name. The name must not change, because the charges, the cliff-top lines and
    // the loss tasks 358 and 359 all ask for him by it.
    Actions(t, {Remove{sheriff}});
    // Each stay pays 150 Gold, so two sheriffs bring in 300 against the 50 the offer took, a gain
    // of 250.
    GrantResource(t, kResourceGold, 150);
    Actions(t, {Spawn{"sheriff", sheriff, out, kOwnerPlayer, firstName, lastName}});
    return true;
}

bool Task345(CTask& t) {
    return HotelStay(t, kSheriff1, spot::kHealedFirst, "Wyatt", "Cole");
}

bool Task346(CTask& t) {
    return HotelStay(t, kSheriff2, spot::kHealedSecond, "Jesse", "Hale");
}

bool Task347(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("TNT Trap");
    ObjectExists(t, "boughttnt");
    // These signals serve as points for the camera, so they are placed before the first CameraTo
    // that names them.
    Actions(t, {Signal{"cameracenter", spot::kCameraCenter}, Signal{"cameraup", spot::kCameraUp},
                Signal{"cameradown", spot::kCameraDown}});
    Actions(t, {RevealZone{"camerazone"}, RevealZone{"dynamitezone1"}, RevealZone{"dynamitezone2"}});
    Actions(t, {CameraTo{"cameracenter", kToTheCanyon}, Pause{1}});
    Say(t, kSheriff1, "There's the canyon his train runs through. A charge on each cliff top will close it.");
    Actions(t, {Marker{.at = spot::kNorthTop, .offset = {5, 5}},
                Marker{.at = spot::kSouthTop, .offset = {5, 5}}});
    Actions(t, {CameraTo{"cameraup", kAlongTheCliffs}, Pause{1}});
    Actions(t, {CameraTo{"cameradown", kAlongTheCliffs}, Pause{1}});
    Actions(t, {CameraTo{kSheriff1, kBackToTheSheriff}});
    Actions(t, {RemoveMarker{}});
    // Only the two cliff points are cleared away. The cameracenter point has to stay, since task
    // 356 pans back to it for the blast.
    Actions(t, {Remove{"cameraup"}, Remove{"cameradown"}});
    return true;
}

// The guards of a cliff top turn on the posse that climbs to it.
struct Peak {
    const char* zone;
    // Three names, matching the three Give actions and the casualty count of 3 in PeakGuards; a
    // fourth guard means changing all of them together.
    const char* guards[3];
    // Speaks the answer to the guards. He need not be the one who climbed, as the scene opens for
    // any unit of the player's in the zone.
    const char* sheriff;
    int32_t side;
    const char* objective;
    // The signal raised when the peak is won; the Charge tasks of that side start on it, and the
    // one that runs removes it.
    const char* freed;
};

bool PeakGuards(CTask& t, const Peak& peak) {
    t.SetKind(kObjective);
    t.SetTitle("Bandit Trouble");
    TeamInZone(t, kOwnerPlayer, peak.zone);
    JournalAdd(t, "Have a sheriff walk to the cliff edge to place the special TNT.");
    Say(t, peak.guards[0], "Lawmen on the peak! Nobody touches the boss's canyon!");
    Say(t, peak.sheriff, "Then you'll have to stop us. Take cover, boys!");
    // The guards join the fighting side only after the talk. With three of them on it, the wait
    // for 3 casualties is met when the last one falls.
    Actions(t, {Give{peak.guards[0], peak.side}, Give{peak.guards[1], peak.side},
                Give{peak.guards[2], peak.side}});
    JournalAdd(t, peak.objective);
    WaitCasualties(t, peak.side, 3);
    JournalRemove(t);
    Actions(t, {Signal{peak.freed}});
    return true;
}

bool Task348(CTask& t) {
    return PeakGuards(t, {"Zone9",
                          {"t1", "t2", "t3"},
                          kSheriff1,
                          kNorthGuards,
                          "Defeat the bandits guarding the north canyon peak.",
                          "northpeakfree"});
}

bool Task349(CTask& t) {
    return PeakGuards(t, {"Zone8",
                          {"d1", "d2", "d3"},
                          kSheriff2,
                          kSouthGuards,
                          "Defeat the bandits guarding the south canyon peak.",
                          "southpeakfree"});
}

// A charge set on a cliff top by whichever sheriff reaches it first; the pair's other task is blocked.
bool Charge(CTask& t, const char* title, int32_t partner, const char* freed, const char* sheriff,
            const char* zone, CellSpot mark, const char* set) {
    // InZone asks about one named sheriff, so each cliff top has two tasks, one for either man,
    // with the same mark and the same signal. LinkedWith ties them by task id, 350 naming 351 and
    // 351 naming 350, so these numbers must follow if the tasks are renumbered.
    t.SetKind(kSideTask);
    t.SetTitle(title);
    LinkedWith(t, partner);
    ObjectExists(t, freed);
    // Both signals have to stand, the peak won and the TNT bought. The order is the player's
    // choice, since PeakGuards does not ask for boughttnt.
    ObjectExists(t, "boughttnt");
    InZone(t, sheriff, zone);
    JournalAdd(t, "Have a sheriff walk to the cliff edge to place the special TNT.");
    Say(t, sheriff, "Charge is set. Fuse is tied to the other side's. Now we wait for the train.");
    Actions(t, {Marker{.at = mark, .kind = kChargeMarker}});
    Actions(t, {Remove{freed}});
    // Whichever sheriff set the charge, the signal is the same, so tasks 354 to 357 need not know
    // who it was.
    Actions(t, {Signal{set}});
    return true;
}

bool Task350(CTask& t) {
    return Charge(t, "TNT North", 351, "northpeakfree", kSheriff1, "dynamitezone1", spot::kNorthCharge,
                  "northtnt");
}

bool Task351(CTask& t) {
    return Charge(t, "TNT North", 350, "northpeakfree", kSheriff2, "dynamitezone1", spot::kNorthCharge,
                  "northtnt");
}

bool Task352(CTask& t) {
    return Charge(t, "TNT South", 353, "southpeakfree", kSheriff1, "dynamitezone2", spot::kSouthCharge,
                  "southtnt");
}

bool Task353(CTask& t) {
    return Charge(t, "TNT South", 352, "southpeakfree", kSheriff2, "dynamitezone2", spot::kSouthCharge,
                  "southtnt");
}

// Keeps a journal entry open from the purchase until the charge on its side is set. The work
// itself is done in the Charge tasks.
bool SideObjective(CTask& t, const char* title, const char* text, const char* set) {
    t.SetKind(kSideTask);
    t.SetTitle(title);
    ObjectExists(t, "boughttnt");
    JournalAdd(t, text);
    WaitObjects(t, set);
    JournalRemove(t);
    return true;
}

bool Task354(CTask& t) {
    return SideObjective(t, "Northside TNT",
                         "A sheriff must set the special TNT on the north side of the canyon.", "northtnt");
}

bool Task355(CTask& t) {
    return SideObjective(t, "Southside TNT",
                         "A sheriff must set the special TNT on the south side of the canyon.", "southtnt");
}

// Starts on the same two signals as task 357 and only shows the blast; the train and the last
// fight are that task's business, so the two scripts run side by side.
bool Task356(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("BOOM");
    ObjectExists(t, "southtnt");
    ObjectExists(t, "northtnt");
    Wait(t, 0.8);
    Say(t, kSheriff2, "Fire in the hole!");
    Actions(t, {CameraTo{"cameracenter", kToTheCanyon}, Pause{0.5}});
    Actions(t, {Marker{.at = spot::kBlastNorth, .kind = kBlastMarker},
                Marker{.at = spot::kBlastSouth, .kind = kBlastMarker}});
    Actions(t, {RemoveMarker{}});
    Wait(t, 0.2);
    // The blast comes in two pairs 0.2 apart, north and south first, then east and west. The rocks
    // follow both pairs, so the line is not blocked before the wall has blown.
    Actions(t, {Marker{.at = spot::kBlastEast, .kind = kBlastMarker},
                Marker{.at = spot::kBlastWest, .kind = kBlastMarker}});
    Actions(t, {Prop{"rock1", spot::kRockMiddle}, Prop{"rock1", spot::kRockEast},
                Prop{"rock1", spot::kRockWest}});
    return true;
}

bool Task357(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Train's a'Coming.");
    ObjectExists(t, "southtnt");
    ObjectExists(t, "northtnt");
    Actions(t, {RevealZone{"stop"}});
    Actions(t, {StartTrain{kTrain, 0, 0}});
    Actions(t, {TrainStop{kTrain, 60}});
    Wait(t, 30);
    // The Russian comes in on no side, so he has no part in the last stand's count. The 5
    // casualties awaited are the five bandits spawned below, and a sixth bandit would need the
    // wait raised with him.
    Actions(t, {Spawn{.type = "madrussian",
                      .name = kVillain,
                      .at = spot::kVillain,
                      .team = kOwnerNobody,
                      .firstName = "Dmitri",
                      .lastName = "Korsak"}});
    Actions(t, {CameraTo{kVillain, kToTheVillain}, Pause{0.5}});
    SayOnTap(t, kVillain, "Who dares block my railway? Men! Shoot these tin stars down!");
    Actions(t, {Spawn{"bandit", nullptr, spot::kLastStandA, kLastStand},
                Spawn{"bandit", nullptr, spot::kLastStandB, kLastStand},
                Spawn{"bandit", nullptr, spot::kLastStandC, kLastStand},
                Spawn{"bandit", nullptr, spot::kLastStandD, kLastStand},
                Spawn{"bandit", nullptr, spot::kLastStandE, kLastStand}});
    WaitCasualties(t, kLastStand, 5);
    SayOnTap(t, kVillain, "My men... my railway... You have not heard the last of me!");
    Say(t, kSheriff2, "Oh, I reckon we have. You're under arrest, mister.");
    WinLevel(t, "The Final Showdown.");
    Narrate(
        t,
        "With the Russian in irons, peace came to the territory, and the frontier towns grew and prospered.");
    Travel(t, kCredits);
    return true;
}

// Destroyed takes a single name, so each sheriff has a loss task of his own, and either one is
// enough to lose the level.
bool Task358(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kSheriff1);
    LoseLevel(t, "Your Sheriff has been taken down. Try again.");
    return true;
}

bool Task359(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kSheriff2);
    LoseLevel(t, "Your Sheriff has been taken down. Try again.");
    return true;
}

constexpr int32_t kFirstTask = 336;
// The place in this table is the task's id less 336: Task350 stands at index 14, and 336 + 14 =
// 350. An entry put in the middle shifts all ids after it, and the partner ids written into tasks
// 350 to 353 would then be wrong.
constexpr TaskScript kScripts[] = {Task336, Task337, Task338, Task339, Task340, Task341, Task342, Task343,
                                   Task344, Task345, Task346, Task347, Task348, Task349, Task350, Task351,
                                   Task352, Task353, Task354, Task355, Task356, Task357, Task358, Task359};

}  // namespace

TaskScript FinalShowdownScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    // An id outside 336 to 359 gives nullptr: 335 becomes -1, and 360 becomes 24, the size of the
    // table. A caller has to test the result before using it. The size is cast so that both sides
    // of the comparison are signed.
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
