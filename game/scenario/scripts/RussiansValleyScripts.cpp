/*
 * Builds the level's sixteen tasks, one function per task id, with a lookup at the end that turns
 * an id into its function. A task function sets a kind and a title, then adds the conditions that
 * start the task and the steps it goes through in order. The tasks reach one another through
 * signals, units placed on the map under a known name. A fallen house, smithy, bank, saloon, hotel
 * or town hall leaves one, Task293 and Task294 gather those into done1 and done2, and Task295
 * needs both. A signal's name must therefore be spelt alike where it is made, tested and removed.
 */
#include "game/common/AlertKind.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/ValleytestSpots.h"

// Level 22, the Mad Russian's Valley (tasks 281 to 296): the sheriff's posse rides into the Russian's own
// town and tears it down. Each of his buildings that falls calls out more of his gang; once the houses, the
// smithy and the bank are down and the saloon, the hotel and the town hall with them, the Russian himself
// comes out to see the ruin. The level has no journey of its own: its win goes on to the next level.
// The sheriff's death loses it.

using namespace script;

namespace {

namespace spot = spots::valleytest;

// Units are found by these names. The sheriff's serves the existence test, his spoken lines and
// the losing condition, so it has to match the unit on the map.
const char* const kSheriff = "sheriff";
const char* const kVillain = "madrussian";
const char* const kHouseTitle = "The Russian's Houses";
const char* const kEndTitle = "The Russian's End";

// The Russian's gang.
constexpr int32_t kGang = kOwnerFirstSide + 1;
// The call-outs below put 19 units on this side (third house 3, smithy 3, town hall 4, hotel 3,
// saloon 4, bank 2), so a toll of 20 takes at least one gang casualty besides them. Task281 and
// Task292 share the number, and changing it moves both.
constexpr int32_t kGangCount = 20;

bool Task281(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Trashing the Valley");
    ObjectExists(t, kSheriff);
    Actions(t, {DisableCommand{kBuildingCommandAppointMayor}, SuppressAlert{kAlertKindFood}});
    Say(t, kSheriff, "So this is the Russian's valley. Every plank of it built on stolen gold.");
    TextBox(t, {"", "Tear down the Russian's town.", "Beat his gang.", "Keep your Sheriff alive."});
    JournalAdd(t, "Keep the Sheriff alive.");
    JournalAdd(t, "Tear down every building of the Russian's town.");
    // Holds back the journal removal until the gang's toll is reached. The fall of the buildings
    // plays no part in this task's end.
    WaitCasualties(t, kGang, kGangCount);
    JournalRemove(t);
    return true;
}

bool Task282(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Public Interest");
    // Goes by type and gives no name, so no particular outhouse is asked for.
    DestroyedType(t, kBuildingTypeOuthouse);
    Wait(t, 2);
    Say(t, kSheriff, "Something shiny in the wreck of that privy. Don't ask me how it got there.");
    Actions(t, {Prop{"goodie_goldcashe1", spot::kPrivyGold}});
    return true;
}

bool Task283(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("The Vicious Gazebo");
    // The same word names two things in this task: the zone that one of the player's units enters
    // to start it, and the building whose fall the wait step below looks for.
    TeamInZone(t, kOwnerPlayer, "gazebo");
    Say(t, kSheriff, "A gazebo, in a bandit town? Knock it down and see what he keeps under it.");
    WaitDestroyed(t, "gazebo");
    Actions(t, {Prop{"goodie_crate_food", spot::kGazeboFoodWest},
                Prop{"goodie_crate_food", spot::kGazeboFoodEast}});
    Wait(t, 1);
    Say(t, kSheriff, "Food crates. The posse eats well tonight.");
    return true;
}

// One of the Russian's buildings down: one step gives its signal and calls out the gang members it holds.
bool Fallen(CTask& t, const char* title, const char* building, int32_t type,
            std::initializer_list<Command> signalAndCallOut) {
    t.SetKind(kObjective);
    t.SetTitle(title);
    // A name takes precedence and the type is then ignored, which is why the houses pass
    // kAnyBuilding. With a null name the type decides, as for the smithy or the bank.
    if (building != nullptr) {
        Destroyed(t, building);
    } else {
        DestroyedType(t, type);
    }
    Actions(t, signalAndCallOut);
    return true;
}

// The first two houses give their signal and nothing more; of the three, house3 alone also calls
// out gang members.
bool Task284(CTask& t) {
    return Fallen(t, kHouseTitle, "house1", kAnyBuilding, {Signal{"house1"}});
}

bool Task285(CTask& t) {
    return Fallen(t, kHouseTitle, "house2", kAnyBuilding, {Signal{"house2"}});
}

bool Task286(CTask& t) {
    return Fallen(t, kHouseTitle, "house3", kAnyBuilding,
                  {Signal{"house3"}, Spawn{"bandit", "guy1", spot::kHouseGuy, kGang},
                   Spawn{"banditmale_f", "chick1", spot::kHouseChickA, kGang},
                   Spawn{"banditmale_f", "chick2", spot::kHouseChickB, kGang}});
}

bool Task287(CTask& t) {
    return Fallen(t, "The Russian's Smithy", nullptr, kBuildingTypeBlacksmith,
                  {Signal{"smith"}, Spawn{"bandit", "guy1", spot::kSmithGuy, kGang},
                   Spawn{"banditmale_f", "chick1", spot::kSmithChickA, kGang},
                   Spawn{"banditmale_f", "chick2", spot::kSmithChickB, kGang}});
}

bool Task288(CTask& t) {
    return Fallen(t, "The Russian's Town Hall", nullptr, kBuildingTypeTownHall,
                  {Signal{"hall"}, Spawn{"bandit", "guy2", spot::kHallGuyA, kGang},
                   Spawn{"bandit", "guy3", spot::kHallGuyB, kGang},
                   Spawn{"banditmale_f", "chick3", spot::kHallChickA, kGang},
                   Spawn{"banditmale_f", "chick4", spot::kHallChickB, kGang}});
}

bool Task289(CTask& t) {
    return Fallen(t, "The Russian's Hotel", nullptr, kBuildingTypeHotel,
                  {Signal{"hotel1"}, Spawn{"bandit", "guy4", spot::kHotelGuy, kGang},
                   Spawn{"banditmale_f", "chick5", spot::kHotelChickA, kGang},
                   Spawn{"banditmale_f", "chick6", spot::kHotelChickB, kGang}});
}

bool Task290(CTask& t) {
    return Fallen(
        t, "The Russian's Saloon", nullptr, kBuildingTypeSaloon,
        {Signal{"drink"}, Spawn{"bandit", "guy4", spot::kSaloonGuyA, kGang},
         Spawn{"bandit", "guy5", spot::kSaloonGuyB, kGang}, Spawn{"bandit", "guy6", spot::kSaloonGuyC, kGang},
         Spawn{"banditmale_f", "chick7", spot::kSaloonChick, kGang}});
}

bool Task291(CTask& t) {
    return Fallen(t, "The Russian's Bank", nullptr, kBuildingTypeBank,
                  {Signal{"store"}, Spawn{"banditmale_f", "chick8", spot::kBankChickA, kGang},
                   Spawn{"banditmale_f", "chick9", spot::kBankChickB, kGang}});
}

bool Task292(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("The Russian's Goons");
    // The toll is a condition here, so it starts the task, while Task281 meets the same toll as a
    // wait step between its other steps.
    Casualties(t, kGang, kGangCount);
    Wait(t, 2);
    Actions(t, {Signal{"copper"}});
    return true;
}

// Joins the first group of buildings. Their signals stay on the map until this task removes them,
// so the five may fall in any order.
bool Task293(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kEndTitle);
    for (const char* signal : {"smith", "house1", "house2", "house3", "store"})
        ObjectExists(t, signal);
    // The names repeat the list in the loop above; a signal added to one list belongs in the other
    // too.
    Actions(t, {Remove{"smith"}, Remove{"house1"}, Remove{"house2"}, Remove{"house3"}, Remove{"store"}});
    Actions(t, {Signal{"done1"}});
    return true;
}

// Does for the saloon, the hotel and the town hall what Task293 does for the first five, so the
// two groups can finish in either order.
bool Task294(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kEndTitle);
    for (const char* signal : {"drink", "hotel1", "hall"})
        ObjectExists(t, signal);
    Actions(t, {Remove{"drink"}, Remove{"hotel1"}, Remove{"hall"}});
    Actions(t, {Signal{"done2"}});
    return true;
}

bool Task295(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("The Russian's Revenge");
    ObjectExists(t, "done1");
    ObjectExists(t, "done2");
    Wait(t, 3);
    // He comes out before his lines, which name him as the speaker. His owner is nobody and not
    // kGang, so he does not join the gang's side.
    Actions(t, {Spawn{.type = "madrussian",
                      .name = kVillain,
                      .at = spot::kVillainOut,
                      .team = kOwnerNobody,
                      .firstName = "Dmitri",
                      .lastName = "Korsak"}});
    Say(t, kVillain, "My beautiful town! You will pay for every board of it, Sheriff!");
    Say(t, kSheriff, "Send the bill to the territorial judge. He's keen to meet you.");
    Say(t, kVillain, "Catch me first! My train waits, and Paradise Falls will drown for this!");
    WinLevel(t, "Destroying the Valley.");
    Narrate(t, "The Russian fled east by rail, and his threat hung over Paradise Falls like a storm cloud.");
    return true;
}

bool Task296(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kSheriff);
    LoseLevel(t, "The Sheriff has fallen in the Russian's valley. Try again.");
    return true;
}

// The table below is indexed by id minus this number, so its entries must stay in id order without
// gaps: 284 gives index 3, which is Task284.
constexpr int32_t kFirstTask = 281;
constexpr TaskScript kScripts[] = {Task281, Task282, Task283, Task284, Task285, Task286, Task287, Task288,
                                   Task289, Task290, Task291, Task292, Task293, Task294, Task295, Task296};

}  // namespace

TaskScript RussiansValleyScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    // Ids outside the table give nullptr, which the caller has to expect. With 16 entries, 296
    // maps to index 15 and is the last one found; 280 gives -1 and 297 gives 16, and both are
    // refused. The size is cast to a signed type so that it compares properly with an index that
    // can be negative.
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
