/*
 * Task scripts for two levels, each set in a namespace with its own spots, names and table, and
 * one lookup that serves both. A script lays out a single task on the CTask it is given: an
 * opening condition, then speech, actions and waits in order. Tasks hand over to one another
 * through named signals. On the trail three errands each leave a done mark, and Task258 wins once
 * all three stand. At Bixby the camp leads to the conversion, the scouting, the raid and the last
 * fight, while two side tasks lose the level if either leader falls.
 */
#include "game/common/AlertKind.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/Banktest2Spots.h"
#include "level_spots/PossetestSpots.h"

// Two of the side levels Paradise Falls opens, ridden one after the other: the Ashby brothers gather their
// old posse along the Dillard Trail (level 19, tasks 251 to 258), then ride on to Bixby, where two women
// raise a band to wreck the villain's bank (level 20, 259 to 269), and the story travels back to Paradise
// Falls.

using namespace script;

namespace {

// --- Level 19, the Dillard Trail ------------------------------------------------------------------------

namespace posse {

namespace spot = spots::possetest;

// The brothers are replaced by new units in Tasks 254 and 255, but under these same two names, so
// dialogue and zone checks go on finding them.
const char* const kBrother1 = "brother1";
const char* const kBrother2 = "brother2";
const char* const kHotelOwner = "hotelowner";
const char* const kHotelWife = "hotelwife";
const char* const kWoodsman = "woodsman";
const char* const kHorseman = "horseman";
const char* const kHotelZone = "hotelzone";
const char* const kWoodZone = "woodzone";
const char* const kHorseZone = "horsezone";
const char* const kHorseshoe = "goodie_horseshoe";
const char* const kChickenHunt = "Here Chicky Chicky...";
// The hotel's chickens.
constexpr int32_t kChickens = 2;

bool Task251(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Puttin' the Posse Back Together");
    ObjectExists(t, kBrother1);
    Actions(t, {SuppressAlert{kAlertKindEmploy}, SuppressAlert{kAlertKindFood}});
    Say(t, kBrother1,
        "The old posse's scattered up and down this trail. Let's go knock on some doors, Caleb.");
    Actions(t, {RaiseRate{kResourceWood, 384}});
    JournalAdd(t, "Find the three old posse members along the trail and win each of them back.");
    JournalAdd(t, "Keep the two brothers together: every one of them wants to see you both.");
    // No bank can be built out here; the wait keeps the trail's objectives standing to the level's end.
    WaitBuildingCount(t, kBuildingTypeBank);
    return true;
}

bool Task252(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kChickenHunt);
    ObjectExists(t, "deputies");
    // kChickens is a side, not a number of birds; Task265 passes kVillain in the same place. Six
    // waits of one casualty each make up the six birds, and the text after each names what is
    // left: after the first, five more.
    WaitCasualties(t, kChickens, 1);
    TextBox(t, {"Kill five more Chickens."});
    WaitCasualties(t, kChickens, 1);
    TextBox(t, {"Kill four more Chickens."});
    WaitCasualties(t, kChickens, 1);
    TextBox(t, {"Kill three more Chickens."});
    Say(t, kBrother2, "Feathers everywhere. I've had cleaner gunfights.");
    WaitCasualties(t, kChickens, 1);
    TextBox(t, {"Kill two more Chickens."});
    WaitCasualties(t, kChickens, 1);
    TextBox(t, {"Kill one more Chicken."});
    WaitCasualties(t, kChickens, 1);
    ClearTextBox(t);
    Wait(t, 1);
    // The hunt's entry was added by Task254 with keep set, and that task does not remove it. Both
    // tasks carry the title passed here, so they must go on sharing it.
    JournalRemove(t, kChickenHunt);
    Actions(t, {Signal{"chickendeath"}});
    return true;
}

bool Task253(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Percy Fairweather");
    TeamInZone(t, kOwnerPlayer, kHotelZone);
    Actions(t, {RevealZone{kHotelZone}});
    Say(t, kHotelWife, "Percy! It's the Ashby boys, come up the trail after all these years!");
    Say(t, kBrother1, "We're putting the posse back together, Percy. We need your gun.");
    JournalAdd(t, "Bring both brothers to the hotel and suit them up for a hunt.");
    Say(t, kHotelOwner,
        "Help me first. Those chickens have wrecked my kitchen garden. Both of you, come here.");
    // Both brothers must be at the hotel before the stars are handed out. Task254 opens on the
    // same two conditions, so the change into deputies hangs on the same arrival.
    WaitInZone(t, kBrother1, kHotelZone);
    WaitInZone(t, kBrother2, kHotelZone);
    JournalRemove(t);
    Say(t, kHotelOwner, "Pin these stars on. A deputy's allowed to shoot what needs shooting.");
    return true;
}

bool Task254(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kChickenHunt);
    InZone(t, kBrother1, kHotelZone);
    InZone(t, kBrother2, kHotelZone);
    JournalAdd(t, {.text = "Shoot six of the chickens for the hotel owner.", .keep = true});
    TextBox(t, {"Kill six Chickens"});
    // The old units go in a step of their own before the new ones come. Remove works by name and
    // the deputies take over the same names, so the reverse order would put the new units at risk.
    Actions(t, {Remove{kBrother1}, Remove{kBrother2}});
    // The "deputies" signal goes out with the spawns, so the hunt in Task252 does not open before
    // the brothers have changed.
    Actions(t, {Spawn{.type = "deputy",
                      .name = kBrother1,
                      .at = spot::kDeputy1At,
                      .team = kOwnerPlayer,
                      .firstName = "Jonah",
                      .lastName = "Ashby"},
                Spawn{.type = "deputy",
                      .name = kBrother2,
                      .at = spot::kDeputy2At,
                      .team = kOwnerPlayer,
                      .firstName = "Caleb",
                      .lastName = "Ashby"},
                Signal{"deputies"}});
    Wait(t, 1);
    Say(t, kBrother2, "Deputies again, Jonah. Just like old times, only with poultry.");
    return true;
}

bool Task255(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Chicken Death");
    ObjectExists(t, "chickendeath");
    // The swap of Task254 in reverse: same names, same spots, civilians again. The "deputies" mark
    // comes down with it, as it no longer holds true.
    Actions(t, {Remove{kBrother1}, Remove{kBrother2}});
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kBrother1,
                      .at = spot::kDeputy1At,
                      .team = kOwnerPlayer,
                      .firstName = "Jonah",
                      .lastName = "Ashby"},
                Spawn{.type = "civilian_male",
                      .name = kBrother2,
                      .at = spot::kDeputy2At,
                      .team = kOwnerPlayer,
                      .firstName = "Caleb",
                      .lastName = "Ashby"},
                Remove{"deputies"}});
    Say(t, kHotelOwner, "Six birds, and my garden's safe. Give me an hour to close up, and I'm your man.");
    // He leaves the map only after his last line, which needs him as speaker. His done mark is one
    // of the three Task258 asks for.
    Actions(t, {Remove{kHotelOwner}, Signal{"hotelownerdone"}});
    return true;
}

bool Task256(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Silas Birch");
    InZone(t, kBrother1, kWoodZone);
    InZone(t, kBrother2, kWoodZone);
    Actions(t, {RevealZone{kWoodZone}});
    Wait(t, 1);
    Say(t, kWoodsman, "Well, if it ain't the Ashbys. I can't ride off and leave my orders unfilled.");
    Say(t, kBrother1, "Then we'll fill them for you, Silas. How much timber do you owe?");
    Actions(t, {Prop{"goodie_woodpile", spot::kWoodpile}});
    JournalAdd(t, "Collect 50 Wood so the woodsman can fill his orders.");
    TextBox(t, {"Collect 50 Wood"});
    Actions(t, {Give{"lumbercamp", kOwnerPlayer}});
    // This 50 is the amount tested; the journal and the text box repeat it as words and must be
    // changed along with it.
    WaitResource(t, kResourceWood, 50);
    Say(t, kWoodsman, "That squares my accounts. Saddle me a horse, boys.");
    Actions(t, {Remove{kWoodsman}, Signal{"woodsmandone"}});
    return true;
}

bool Task257(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Buck Tolliver");
    InZone(t, kBrother1, kHorseZone);
    InZone(t, kBrother2, kHorseZone);
    Actions(t, {RevealZone{kHorseZone}});
    Wait(t, 1);
    Say(t, kHorseman, "I ain't riding anywhere. Some fool scattered my four lucky horseshoes.");
    Say(t, kBrother1, "Lucky horseshoes, Buck? You ain't changed a bit.");
    Say(t, kHorseman, "Find all four, and I'll ride with you to the end of the territory.");
    // Props and waits must agree in number: with only three shoes laid here, nothing in this task
    // would supply the fourth.
    Actions(t, {Prop{kHorseshoe, spot::kShoe1}, Prop{kHorseshoe, spot::kShoe2},
                Prop{kHorseshoe, spot::kShoe3}, Prop{kHorseshoe, spot::kShoe4}});
    JournalAdd(t, "Find the horseman's four lucky horseshoes around his pasture.");
    TextBox(t, {"Find 4 Horseshoes."});
    // The count is a running total, 1 to 4, where the chicken hunt asks for 1 each time. The text
    // shows four less the total: with 2 found, it asks for 2 more.
    WaitGoodies(t, kHorseshoe, 1);
    TextBox(t, {"Find 3 more Horseshoes."});
    WaitGoodies(t, kHorseshoe, 2);
    TextBox(t, {"Find 2 more Horseshoes."});
    WaitGoodies(t, kHorseshoe, 3);
    TextBox(t, {"Find 1 more Horseshoe."});
    WaitGoodies(t, kHorseshoe, 4);
    ClearTextBox(t);
    Wait(t, 1);
    Say(t, kHorseman, "All four, shining like new. My luck's back, and so's your posse.");
    Actions(t, {Remove{kHorseman}, Signal{"horsemandone"}});
    return true;
}

bool Task258(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Getting the Posse Back Together");
    // The three errands can be finished in any order, as the task needs all their marks together.
    ObjectExists(t, "woodsmandone");
    ObjectExists(t, "horsemandone");
    ObjectExists(t, "hotelownerdone");
    Wait(t, 1);
    Say(t, kBrother1, "That's the whole posse, brother. Percy, Silas and Buck, same as the old days.");
    Say(t, kBrother2, "Then we ride for Bixby. The gang's gold won't stay in that bank for long.");
    WinLevel(t, "Getting the Posse Back Together.");
    Narrate(t, "The old posse rode out together down the Dillard Trail, bound for Bixby and its bank.");
    Travel(t, "bankjob");
    return true;
}

constexpr TaskScript kScripts[] = {Task251, Task252, Task253, Task254, Task255, Task256, Task257, Task258};
constexpr int32_t kFirstTask = 251;

}  // namespace posse

// --- Level 20, the bank of Bixby ------------------------------------------------------------------------

namespace bankjob {

namespace spot = spots::banktest2;

const char* const kRingleader = "ringleader";
const char* const kPartner = "partner";
const char* const kRallySign = "rallysign";
const char* const kBank = "bank";
// The villain's deputies.
constexpr int32_t kVillain = 2;

bool Task259(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Ladies' Night");
    ObjectExists(t, kRingleader);
    Actions(t, {DisableCommand{kBuildingCommandBorrow100}, DisableCommand{kBuildingCommandBorrow1000},
                DisableCommand{kBuildingCommandRepayLoan}});
    Say(t, kRingleader, "That crook's bank has bled every family in Bixby dry. Time somebody bled it back.");
    // Opens Task267, where Ada answers Nell's impatience. The mark stays up until Task263 removes
    // it at the conversion.
    Actions(t, {Signal{"unconverted"}});
    Say(t, kPartner, "Two of us can't rob a bank, Ada. We need women we can count on.");
    Say(t, kRingleader, "Then we build a camp worth joining. Folks come where there's work.");
    JournalAdd(t, "Build a Farm, a Lumber Camp and a Mining Camp to draw women to the camp.");
    // Each of these buildings also opens a task of its own, 260 to 262, which brings in the
    // settlers. Here they only decide when the journal entry goes.
    WaitBuildings(t, "miningcamp");
    WaitBuildings(t, "farm");
    WaitBuildings(t, "lumbercamp");
    JournalRemove(t);
    WaitObjects(t, "converted");
    return true;
}

bool Task260(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Building a Farm");
    // Tasks 260 to 262 share a pattern: a building of the right type brings two women to the first
    // two camp spots, and a done mark closes the task. None waits for another, so the camp can be
    // built in any order.
    BuildingCount(t, kBuildingTypeFarm);
    Actions(t, {Spawn{.type = "settler_female",
                      .name = "set1",
                      .at = spot::kCamp1,
                      .team = kOwnerPlayer,
                      .firstName = "Lottie",
                      .lastName = "Briggs"},
                Spawn{.type = "settler_female",
                      .name = "set2",
                      .at = spot::kCamp2,
                      .team = kOwnerPlayer,
                      .firstName = "Hester",
                      .lastName = "Vail"}});
    Say(t, "set1", "We heard there's honest work at this camp. My sister and I can plough.");
    Say(t, kRingleader, "Welcome, both of you. Wait for me by the sign.");
    Actions(t, {Walk{.who = "set1", .toward = kRallySign}, Signal{"farmdone"}});
    return true;
}

bool Task261(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Building a Lumber Camp");
    BuildingCount(t, kBuildingTypeLumberCamp);
    // These names are used again: Task264 turns set3 into a bandit and Task266 does the same for
    // set4, set5 and set6, so a renamed settler would be missed there.
    Actions(t, {Spawn{.type = "settler_female", .name = "set3", .at = spot::kCamp1, .team = kOwnerPlayer},
                Spawn{.type = "settler_female", .name = "set4", .at = spot::kCamp2, .team = kOwnerPlayer}});
    Say(t, "set3", "We can swing an axe as well as any man. Where do you want us?");
    Actions(t, {Walk{.who = "set3", .toward = kRallySign}, Walk{.who = "set4", .toward = kRallySign},
                Signal{"wooddone"}});
    return true;
}

bool Task262(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Building a Mining Camp");
    BuildingCount(t, kBuildingTypeMiningCamp);
    Actions(t, {Spawn{.type = "settler_female", .name = "set5", .at = spot::kCamp1, .team = kOwnerPlayer},
                Spawn{.type = "settler_female", .name = "set6", .at = spot::kCamp2, .team = kOwnerPlayer}});
    Say(t, "set5", "Word is you need strong backs for the mine. We've dug before.");
    Actions(t, {Walk{.who = "set5", .toward = kRallySign}, Walk{.who = "set6", .toward = kRallySign},
                Signal{"minedone"}});
    return true;
}

bool Task263(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Conversion");
    ObjectExists(t, "farmdone");
    ObjectExists(t, "wooddone");
    ObjectExists(t, "minedone");
    // No cost or resource is set; the offer only asks for consent. If it fails, the rest of the
    // task is left out, from the conversion on.
    if (!Offer(t, {.giver = kPartner, .question = "Trade our aprons for gun belts?"})) return false;
    Say(t, kRingleader, "Bonnets off, girls. From here on we ride as outlaws.");
    // The leaders are spawned again below as bandits under their old names, which must not change:
    // Tasks 268 and 269 watch them for the loss, and Task264 sends recruits toward the ringleader
    // by hers.
    Actions(t, {Remove{kRingleader}, Remove{kPartner}, Remove{"unconverted"}});
    Actions(t, {Spawn{.type = "banditfem_yours",
                      .name = kRingleader,
                      .at = spot::kCamp1,
                      .team = kOwnerPlayer,
                      .firstName = "Ada",
                      .lastName = "Pruitt"},
                Spawn{.type = "banditfem_yours",
                      .name = kPartner,
                      .at = spot::kCamp2,
                      .team = kOwnerPlayer,
                      .firstName = "Nell",
                      .lastName = "Haskins"}});
    Actions(t, {Walk{.who = kRingleader, .toward = kRallySign}, Walk{.who = kPartner, .toward = kRallySign}});
    Say(t, "set1", "Look at the two of you! Show us how it's done, and we'll follow.");
    JournalAdd(t, "Keep Ada and Nell alive: the others learn the outlaw's trade from them.");
    TextBox(t, {"Keep Ada and Nell alive."});
    // Two tasks take turns from here. This mark opens Task264, and the wait below is for the
    // "scoutdone" that Task264 sends back; raising it after that wait would leave both stuck. It
    // also releases the wait at the end of Task259.
    Actions(t, {Signal{"converted"}});
    Say(t, kPartner, "First we look the bank over. The ridge west of town sees the whole street.");
    JournalAdd(t, "Scout the approaches to the bank from the ridge west of Bixby.");
    TextBox(t, {"Scout the bank from the ridge."});
    WaitObjects(t, "scoutdone");
    JournalRemove(t);
    ClearTextBox(t);
    // Bixby's town hall is the villain's, and no other can be raised here: the wait holds to the end.
    WaitBuildingCount(t, kBuildingTypeTownHall);
    return true;
}

bool Task264(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Casing the Joint");
    ObjectExists(t, "converted");
    TeamInZone(t, kOwnerPlayer, "scout");
    Actions(t, {RevealAround{kBank}});
    Say(t, kRingleader, "There she is. Deputies on the door, and the vault right behind them.");
    // Sent before the recruits are swapped, so Task263 can clear its scouting entry without
    // waiting for the talk below.
    Actions(t, {Signal{"scoutdone"}});
    // Only set1 and set3 change over now; set4, set5 and set6 stay settlers until the backup
    // arrives in Task266.
    Actions(t, {Remove{"set1"}, Remove{"set3"}});
    Actions(t, {Spawn{.type = "banditfem_yours",
                      .name = "set1",
                      .at = spot::kCamp1,
                      .team = kOwnerPlayer,
                      .firstName = "Lottie",
                      .lastName = "Briggs"},
                Spawn{.type = "banditfem_yours", .name = "set3", .at = spot::kCamp3, .team = kOwnerPlayer}});
    Actions(t, {Walk{.who = "set1", .toward = kRingleader}, Walk{.who = "set3", .toward = kRingleader}});
    Say(t, "set1", "Two more guns for you, Ada. We're done waiting by the sign.");
    Say(t, kRingleader, "Good. Now we've a raiding party.");
    Actions(t, {Signal{"conversion"}});
    return true;
}

bool Task265(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Raiding Party");
    ObjectExists(t, "conversion");
    JournalAdd(t, "Take down the deputies who guard the villain's bank.");
    TextBox(t, {"Deal with the bank's deputies."});
    Say(t, kPartner, "Two deputies stand between us and that vault.");
    Say(t, kRingleader, "Then let's see how they like looking down the other end of a gun.");
    // Two is the number of guards the dialogue speaks of. No step here spawns them, so they have
    // to be in the level already, on the villain's side.
    WaitCasualties(t, kVillain, 2);
    JournalRemove(t);
    ClearTextBox(t);
    Say(t, kPartner, "The door's clear. Now tear that bank down to the floorboards!");
    Actions(t, {Give{kBank, kVillain}});
    JournalAdd(t, "Wreck the villain's bank.");
    TextBox(t, {"Destroy the Bank."});
    WaitDestroyed(t, kBank);
    ClearTextBox(t);
    Actions(t, {Signal{"bankdown"}});
    return true;
}

bool Task266(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Into the Sunset");
    ObjectExists(t, "bankdown");
    // All four join kVillain, the side that OrderAttack sends against the player and whose losses
    // are counted below. A deputy on another side would be left out of both.
    Actions(t, {Spawn{.type = "deputy", .name = "deputy3", .at = spot::kBackup1, .team = kVillain},
                Spawn{.type = "deputy", .name = "deputy4", .at = spot::kBackup2, .team = kVillain},
                Spawn{.type = "deputy", .name = "deputy5", .at = spot::kBackup3, .team = kVillain},
                Spawn{.type = "deputy", .name = "deputy6", .at = spot::kBackup4, .team = kVillain}});
    Actions(t, {RevealZone{"backup"}});
    Say(t, "deputy3", "Somebody's flattened the boss's bank! Ride them down, boys!");
    Say(t, kRingleader, "Here come his hired guns. Everybody fights now!");
    OrderAttack(t, kVillain, kOwnerPlayer);
    // The last three settlers change over while the attack is under way, removed first and spawned
    // second because the names are reused. They reappear at the camp spots, wherever they stood
    // before.
    Actions(t, {Remove{"set4"}, Remove{"set5"}, Remove{"set6"}});
    Actions(t, {Spawn{.type = "banditfem_yours", .name = "set4", .at = spot::kCamp2, .team = kOwnerPlayer},
                Spawn{.type = "banditfem_yours", .name = "set5", .at = spot::kCamp3, .team = kOwnerPlayer},
                Spawn{.type = "banditfem_yours", .name = "set6", .at = spot::kCamp4, .team = kOwnerPlayer}});
    // Matches the four deputies spawned at the top of this task. With a fifth added there and this
    // number left alone, the win could come with one still riding.
    WaitCasualties(t, kVillain, 4);
    Say(t, kRingleader, "That's the last of his deputies. Bixby's free of him.");
    Say(t, "set3", "And not a one of us hurt. Who says we can't ride with the best?");
    Say(t, kPartner, "Paradise Falls has a posse waiting for news. Let's not keep them.");
    WinLevel(t, "Ladies Night Out.");
    Narrate(t, "The women of Bixby rode out into the sunset, and the villain's bank never opened again.");
    Travel(t, "paradisefalls");
    return true;
}

bool Task267(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Not Yet");
    ObjectExists(t, "unconverted");
    Say(t, kRingleader, "Not yet, Nell. First the camp, then the women, then the bank.");
    return true;
}

bool Task268(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    // Each leader has a loss task of her own, so either death is enough. Conditions set together
    // in one task, as in Task263, must all hold, and a joint task would wait for both to fall.
    Destroyed(t, kPartner);
    LoseLevel(t, "Nell has been shot, and the band scatters without her. Try again.");
    return true;
}

bool Task269(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kRingleader);
    LoseLevel(t, "Ada has been shot, and the band scatters without her. Try again.");
    return true;
}

constexpr TaskScript kScripts[] = {Task259, Task260, Task261, Task262, Task263, Task264,
                                   Task265, Task266, Task267, Task268, Task269};
constexpr int32_t kFirstTask = 259;

}  // namespace bankjob

// Count is taken from the array itself, so a table can grow with no separate length to keep in
// step. The index is tested at both ends: on the trail, id 250 gives -1 and nullptr, while 258
// gives 7, the last entry.
template <size_t Count>
TaskScript Lookup(const TaskScript (&scripts)[Count], int32_t first, int32_t id) {
    const int32_t index = id - first;
    return index >= 0 && index < static_cast<int32_t>(Count) ? scripts[index] : nullptr;
}

}  // namespace

// The trail's table is asked first, then the bank's; their ranges meet without overlapping. For
// 259 the first lookup finds index 8 in a table of eight and gives nullptr, and the second finds
// index 0, Task259. A number in neither table, such as 270, comes back as nullptr.
TaskScript PosseAndBankScript(int32_t id) {
    if (const TaskScript script = Lookup(posse::kScripts, posse::kFirstTask, id)) return script;
    return Lookup(bankjob::kScripts, bankjob::kFirstTask, id);
}
