/*
 * Turns a task id into the function that describes that task, for three separate levels. Each
 * function sets a kind and title on its CTask, names what must be true for it to start, and then
 * lists its steps in play order. It returns true, or false where an offer did not go through.
 * Tasks hand over to each other through named signals: one sends a name, and another starts once
 * an object of that name exists. The order of steps therefore matters, and a name must be spelled
 * alike at both ends. The inner namespaces let each level keep its own spot alias and constants.
 */
#include "game/common/AlertKind.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/DefensemapSpots.h"
#include "level_spots/HidenseekSpots.h"
#include "level_spots/IrrigationSpots.h"

// The side levels Lightning Bluff opens that are written so far: the bank of Sweetwater Springs held against
// a gang (level 11, tasks 205 to 209), the irrigation lesson in McCready Valley (level 14, 186 to 188) and
// the secret hunt for the drunk in Happy Town's outhouses (level 16, 210 and 211). Each ends by travelling
// back to Lightning Bluff.

using namespace script;

namespace {

// Each winning script passes this to Travel as its last step, after the closing narration.
const char* const kHomeTown = "lightningbluff";

// --- Level 11, the bank of Sweetwater Springs ---------------------------------------------------------

namespace bank {

namespace spot = spots::defensemap;

const char* const kBanker = "banker";
// Shared by the gift to the player in Task205 and the losing condition in Task209, so that both
// mean the same building.
const char* const kBank = "bank";
// The gang that rides on the bank.
constexpr int32_t kGang = 6;

bool Task205(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Defend the Bank");
    ObjectExists(t, kBanker);
    // Loans are shut off before the first line is spoken, which fits the refusal the bank gives in
    // Task207.
    Actions(t, {DisableCommand{kBuildingCommandBorrow1000}});
    Say(t, kBanker, "Sheriff, every outlaw in the territory knows what sits in my vault.");
    SayAsType(t, kCharacterTypeSheriff, "Then we'd best have a town around it to stand guard.");
    Say(t, kBanker, "Grow Sweetwater Springs, and keep my bank standing. I'll make it worth your while.");
    Actions(t, {Give{"home", kOwnerPlayer}, Give{kBank, kOwnerPlayer}, Give{"saloon", kOwnerPlayer},
                Give{kBanker, kOwnerPlayer}});
    JournalAdd(t, "Grow the town to 15 people and keep the bank standing.");
    // No bandit is spawned until the town reaches 15 people, so the player's own growth decides
    // when the raid comes. The journal entry above writes the same figure by hand, and the two
    // have to be changed together.
    WaitResource(t, kResourcePeople, 15);
    Actions(t, {Spawn{.type = "bandit", .name = "banditmid1", .at = spot::kGang1, .team = kGang},
                Spawn{.type = "bandit", .name = "banditmid2", .at = spot::kGang2, .team = kGang},
                Spawn{.type = "bandit", .name = "banditmid3", .at = spot::kGang3, .team = kGang},
                Spawn{.type = "banditmale_f", .name = "banditmid4", .at = spot::kGang4, .team = kGang},
                Spawn{.type = "banditmale_f", .name = "banditmid5", .at = spot::kGang5, .team = kGang},
                Spawn{.type = "banditmale_f", .name = "banditmid6", .at = spot::kGang6, .team = kGang}});
    // The order goes to a team number and not to named bandits, so all six have to be spawned
    // before it.
    OrderAttack(t, kGang, kOwnerPlayer);
    Say(t, "banditmid5", "That vault's ours, boys. Burn down anybody who stands in the way!");
    // Five losses out of the six spawned are enough, so one bandit may still be alive when the
    // banker says they are running.
    WaitCasualties(t, kGang, 5);
    Wait(t, 1);
    Say(t, kBanker, "They're running! Sheriff, the bank and I are in your debt.");
    WinLevel(t, "Defend the Bank");
    Narrate(t, "The vault held, and Sweetwater Springs slept easy with a sheriff watching over it.");
    Travel(t, kHomeTown);
    return true;
}

bool Task206(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("There Can Be Only One.");
    PlayerHasUnit(t, kCharacterTypeMayor);
    // Once the player has a mayor the appointing command goes away, which keeps the town to one,
    // and the statue and gazebo open up.
    Actions(t, {DisableCommand{kBuildingCommandAppointMayor}});
    Actions(t, {Unlock{kBuildingTypeStatue}, Unlock{kBuildingTypeGazebo}});
    return true;
}

bool Task207(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Bank Loan");
    // Starts on the bank's building type being selected, where Task209 looks for one object by its
    // name.
    Selected(t, kBuildingTypeBank);
    SayAsBuildingType(t, kBuildingTypeBank, "No loans while the gang's about. The vault stays shut.");
    return true;
}

bool Task208(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Windmill");
    BuildingCount(t, kBuildingTypeSilo);
    // The silo type is the trigger. A factor of 1.25 means a quarter more food from farms: a yield
    // of 40 would become 50.
    Actions(t, {ProductionRate{.resource = kResourceFood, .factor = 1.25, .at = kBuildingTypeFarm}});
    return true;
}

bool Task209(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    // No signal ties this to Task205. The loss hangs on the bank alone, whether or not the raid
    // has begun.
    Destroyed(t, kBank);
    LoseLevel(t, "The bank is rubble and the banker ruined. Try again.");
    return true;
}

}  // namespace bank

// --- Level 14, the irrigation lesson --------------------------------------------------------------------

namespace irrigation {

namespace spot = spots::irrigation;

const char* const kReverend = "reverend";
const char* const kFarmOwner = "farmowner";
const char* const kTitle = "Irrigation";
constexpr int32_t kIrrigationTool = CToolsManager::kIrrigation;

bool Task186(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kTitle);
    ObjectExists(t, kReverend);
    Actions(t, {SuppressAlert{kAlertKindEmploy}});
    WaitTeamInZone(t, kOwnerPlayer, "farm");
    Say(t, kReverend, "The Lord gave this valley a river, and the drought took it back.");
    Say(t, kFarmOwner, "Nothing grows in dust, Reverend. Water's what this land needs.");
    JournalAdd(t, "Build a Well to feed the irrigation ditches.");
    TextBox(t, {"Build a Well."});
    WaitBuildingCount(t, kBuildingTypeWell);
    JournalRemove(t);
    ClearTextBox(t);
    Say(t, kFarmOwner, "Good water! Now we need the tools to dig ditches. The store down south has them.");
    JournalAdd(t, "Fetch supplies at the General Store in the south.");
    TextBox(t, {"Go south to the General Store."});
    WaitTeamInZone(t, kOwnerPlayer, "genstore");
    Actions(t, {Give{"generalstore", kOwnerNobody}});
    Say(t, "owner", "Irrigation gear? I've shovels and pipe aplenty, for a fair price.");
    // The unlock has to come before WaitToolCount below, which holds the task until the player has
    // one of these tools.
    Actions(t, {UnlockTool{kIrrigationTool}});
    JournalRemove(t);
    JournalAdd(t, "Buy Irrigation at the General Store, then head back to the farm.");
    TextBox(t, {"Purchase Irrigation from the General Store."});
    Say(t, kNoSpeaker, "Select the General Store and buy Irrigation. Its button shows on the bar.",
        Portrait{"assets/graphics/hud/icons/toy_irrigate.jpg"},
        Picture{"assets/graphics/hud/icons/up_alpha.png"});
    Say(t, kNoSpeaker, "Aim it at dry ground, and the ditch turns the dust round it into grass fit to farm.",
        Portrait{"irrigationland.jpg"});
    WaitToolCount(t, kIrrigationTool, 1);
    SayOnTap(t, kFarmOwner, "That's the gear! Meet me at the edge of my fields.");
    Actions(t, {Walk{.who = kFarmOwner, .to = spot::kOwnerWaits}});
    // The farm type opens only now, with the tool already bought, because Task187 asks for ditches
    // first and a farm after them.
    Actions(t, {Unlock{kBuildingTypeFarm}});
    JournalRemove(t);
    // Sent last, because Task187 starts on this name and counts on the farm being unlocked and the
    // old journal entry being gone.
    Actions(t, {Signal{"buildfarm"}});
    return true;
}

bool Task187(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle(kTitle);
    ObjectExists(t, "buildfarm");
    TextBox(t, {"Irrigate the dry ground,", "then build a Farm on it."});
    // The signal has served its purpose once this task is under way.
    Actions(t, {Remove{"buildfarm"}});
    JournalAdd(t, "Irrigate the dry riverbed fields and build the farm again.");
    // The wait looks at the number of farms, not at the irrigation the text box asks for first.
    WaitBuildingCount(t, kBuildingTypeFarm);
    Say(t, kFarmOwner, "Green shoots on McCready land again! I never thought I'd see it.");
    Say(t, kReverend, "Water and work, friend. That's most of any miracle.");
    Say(t, kFarmOwner, "Here's what I kept back for seed. Take it, for the town.");
    Say(t, kReverend, "Lightning Bluff will put it to good use.");
    Say(t, kFarmOwner, "You ride home whenever you like. I've a crop to tend.");
    Actions(t, {Signal{"farmbuilt"}});
    Reward(t, kResourceGold, 200);
    return true;
}

bool Task188(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle(kTitle);
    ObjectExists(t, "farmbuilt");
    // A false result leaves at once, before the win and the journey home are reached.
    if (!Offer(t, {.giver = kFarmOwner, .question = "Head back to Lightning Bluff, Reverend?"})) return false;
    WinLevel(t, kTitle);
    Narrate(t,
            "Water ran in McCready Valley again, and the reverend rode home with seed money for the town.");
    Travel(t, kHomeTown);
    return true;
}

}  // namespace irrigation

// --- Level 16, the hunt in Happy Town's outhouses ---------------------------------------------------------

namespace boom {

namespace spot = spots::hidenseek;

const char* const kMiner = "miner";
const char* const kDude = "dude";
const char* const kDrunk = "drunk";
const char* const kTitle = "Hide and BOOM!";
constexpr int32_t kDynamite = CToolsManager::kDynamite;

bool Task210(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle(kTitle);
    ObjectExists(t, kDude);
    Actions(t, {SuppressAlert{kAlertKindEmploy}});
    // Dynamite stays locked through the briefing, so the player cannot buy it before the clock
    // starts.
    Actions(t, {LockTool{kDynamite}});
    SayOnTap(t, kMiner, "Old Barney's hid himself again, drunk as a lord, and the mayor wants him found.");
    Say(t, kDude, "Hid where?");
    Say(t, kMiner, "In one of these sheds, and he won't come out for calling. So we blast him out.");
    Say(t, kMiner, "You've three minutes before he sobers up and slips away. Buy dynamite at the store!");
    JournalAdd(t, "Blow up the town's sheds to find the hiding drunk.");
    // Starts the countdown in Task211 just before the dynamite is unlocked. The talk comes
    // earlier, so reading it slowly costs the player no time.
    Actions(t, {Signal{"timestart"}});
    Actions(t, {UnlockTool{kDynamite}});
    WaitDestroyed(t, "outhouse");
    // The drunk is spawned only after the outhouse is destroyed. The camera move and his line find
    // him by name, so both must follow this step.
    Actions(t, {Spawn{.type = "drunk", .name = kDrunk, .at = spot::kDrunkOut, .team = kOwnerNobody}});
    Actions(t, {RevealZone{"drunkzone"}});
    Actions(t, {CameraTo{kDrunk, 300}});
    SayOnTap(t, kDrunk, "Hic! Can't a feller have some peace in an outhouse?");
    JournalRemove(t);
    WinLevel(t, "Hide N Boom");
    Narrate(t, "Barney was found, a little singed, and Happy Town had new outhouses by the spring.");
    Travel(t, kHomeTown);
    return true;
}

// The losing side of the hunt, started by the signal from Task210. Each text box says what is left
// after the waits so far: 60 + 60 + 30 makes 150 of the 180 seconds, and the box then shows 30. A
// changed wait means changing the texts after it too.
bool Task211(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle(kTitle);
    ObjectExists(t, "timestart");
    TextBox(t, {"3 Minutes Left."});
    Wait(t, 60);
    TextBox(t, {"2 Minutes Left."});
    Wait(t, 60);
    TextBox(t, {"1 Minutes Left."});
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
    TextBox(t, {"1 Second Left."});
    LoseLevel(t, "Barney sobered up and slipped away. You took too long.");
    return true;
}

}  // namespace boom

constexpr int32_t kFirstTask = 186;
constexpr int32_t kLastTask = 211;

// The ids are not continuous. Those from 189 to 204 pass the range check in
// LightningBluffSideScript, have no case here, and get nullptr from the default.
TaskScript ScriptOf(int32_t id) {
    switch (id) {
        case 186:
            return irrigation::Task186;
        case 187:
            return irrigation::Task187;
        case 188:
            return irrigation::Task188;
        case 205:
            return bank::Task205;
        case 206:
            return bank::Task206;
        case 207:
            return bank::Task207;
        case 208:
            return bank::Task208;
        case 209:
            return bank::Task209;
        case 210:
            return boom::Task210;
        case 211:
            return boom::Task211;
        default:
            return nullptr;
    }
}

}  // namespace

TaskScript LightningBluffSideScript(int32_t id) {
    // Turns away ids outside 186 to 211 before the switch is reached. A new task beyond either end
    // needs the limit moved as well as a case added, or it will never be found.
    if (id < kFirstTask || id > kLastTask) return nullptr;
    return ScriptOf(id);
}
