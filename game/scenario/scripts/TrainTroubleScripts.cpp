#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/scenario/scripts/CampaignScripts.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "level_spots/TrainsSpots.h"

// Level 12, Train Trouble (tasks 171 to 177): no train has reached Lightning Bluff in a week, and the sheriff
// rides west along the line to find out why. The gang on the mesa is beaten first, which frees the
// shopkeeper's family and opens the store's dynamite to blast the boulders off the line; beyond the cutting
// stands the stalled train, and the gang's camp keeps its conductor locked in an outhouse. Freed, he takes
// the train and the sheriff home. The sheriff's death loses the level.

using namespace script;

namespace {

namespace spot = spots::trains;

const char* const kSheriff = "sheriff";
const char* const kShopkeeper = "shopkeeper";
const char* const kShopkeeperWife = "shopwife";
const char* const kLookout = "scout";
const char* const kConductor = "conductor";
const char* const kOuthouse = "outhouse";
const char* const kTrain = "train2";
const char* const kOuthousePortrait = "assets/graphics/props/outhouse.jpg";
const char* const kOuthousePicture = "assets/graphics/props/outhouse_alpha.png";
const char* const kHomeTown = "lightningbluff";

// The gangs, each a side of its own: the pair in the west hollow, the mesa gang, the camp.
constexpr int32_t kPair = kOwnerFirstSide;
constexpr int32_t kMesaGang = kOwnerFirstSide + 1;
constexpr int32_t kCampGang = kOwnerFirstSide + 2;

// The train comes in at the map's west edge and halts short of the blocked cutting.
constexpr int32_t kEntryColumn = 0;
constexpr int32_t kHaltColumn = 64;
// The pan to the pair in the hollow (18 pixels a tick).
constexpr double kPairPan = 300.0;

bool Task171(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Copperhead Catching");
    ObjectExists(t, kSheriff);
    SayOnTap(t, kShopkeeper,
             "Sheriff! The Copperhead gang's been at the line. Not one train got through all week.");
    return true;
}

bool Task172(CTask& t) {
    t.SetKind(kObjective);
    t.SetTitle("Train is a Coming");
    ObjectExists(t, kSheriff);
    Actions(t, {StartTrain{kTrain, 0, kEntryColumn}, TrainGo{kTrain}});
    Actions(t, {TrainStop{kTrain, kHaltColumn}});
    Say(t, kSheriff, "Hear that whistle? She's coming in from the west. Let's see why she never arrives.");
    JournalAdd(t, "Find out what is holding up the train.");
    WaitTeamInZone(t, kOwnerPlayer, "Zone4");
    Actions(t, {RevealAround{kLookout}});
    Say(t, kLookout, "Lawmen on the mesa! I'd best warn the boys!");
    Actions(t, {Walk{.who = kLookout, .to = spot::kScoutTo}});
    Actions(t, {Give{kLookout, kMesaGang}});
    WaitCasualties(t, kMesaGang, 4);
    Actions(t, {RevealAround{"cfarm"}, RevealAround{"chome"}});
    SayOnTap(t, kShopkeeperWife,
             "Bless you, Sheriff! With that gang gone we can go home to our farm at last.");
    JournalRemove(t);
    Actions(t, {Walk{.who = kShopkeeperWife, .to = spot::kWifeTo},
                Walk{.who = kShopkeeper, .to = spot::kShopkeeperTo}});
    JournalAdd(t, "Dynamite is for sale at the General Store.");
    JournalAdd(t, "Head west along the tracks to find the conductor.");
    Actions(t, {UnlockTool{CToolsManager::kDynamite}});
    Say(t, kSheriff, "The store's got dynamite now. That ought to shift whatever's blocking the line.");
    WaitTeamInZone(t, kOwnerPlayer, "Zone2");
    JournalRemove(t);
    Say(t, kSheriff, "There's the train, standing cold on the line. Not a soul in the cab.");
    JournalRemove(t);
    JournalAdd(t, "Defeat the gang at their camp to free the conductor.");
    Actions(t, {Give{"banditcamp", kCampGang}});
    WaitCasualties(t, kCampGang, 5);
    JournalRemove(t);
    Say(t, kSheriff, "That's the camp whipped. Now where'd they stash the conductor?");
    Actions(t, {RevealAround{kOuthouse}});
    Say(t, kNoSpeaker, "Help! Somebody get me out of this privy!", Portrait{kOuthousePortrait},
        Picture{kOuthousePicture});
    Say(t, kSheriff, "Conductor? Hold your nose and hold on. We'll have you out directly.");
    Say(t, kNoSpeaker, "Just hurry! They nailed the door shut from outside!", Portrait{kOuthousePortrait},
        Picture{kOuthousePicture});
    Actions(t, {Give{kOuthouse, kPair}});
    JournalAdd(t, "Destroy the outhouse to free the conductor.");
    WaitDestroyed(t, kOuthouse);
    Wait(t, 0.5);
    Actions(t, {Spawn{.type = "civilian_male",
                      .name = kConductor,
                      .at = spot::kConductorIn,
                      .team = kOwnerNobody,
                      .firstName = "Hiram",
                      .lastName = "Boggs"}});
    JournalRemove(t);
    SayOnTap(t, kConductor, "Fresh air! I'm obliged, Sheriff. They jumped me at the water stop.");
    Say(t, kSheriff, "Your train's standing east of here. Can you get her to Lightning Bluff?");
    Say(t, kConductor, "Soon as I'm in the cab. Meet me at the engine.");
    Actions(t, {Walk{.who = kConductor, .to = spot::kConductorTo}});
    return true;
}

bool Task173(CTask& t) {
    t.SetKind(kWinsLevel);
    t.SetTitle("Train Ride");
    InZone(t, kConductor, "Zone2");
    if (!Offer(t, {.giver = kConductor, .question = "All aboard for Lightning Bluff, Sheriff?"}))
        return false;
    Actions(t, {TrainGo{kTrain}});
    Wait(t, 1);
    Say(t, kSheriff, "Take her home, conductor. Lightning Bluff has waited long enough.");
    Actions(t, {Remove{kConductor}, Remove{kSheriff}});
    Wait(t, 1);
    Actions(t, {RetireTrain{kTrain}});
    WinLevel(t, "West of Lightning Bluff");
    Narrate(t, "The whistle blew, the train rolled east, and the trains ran to Lightning Bluff again.");
    Travel(t, kHomeTown);
    return true;
}

bool Task174(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Two Bandit Tango");
    ObjectExists(t, "fbandit");
    WaitTeamInZone(t, kOwnerPlayer, "Zone3");
    Actions(t, {RevealTeam{kPair}});
    Actions(t, {CameraTo{"fbandit", kPairPan}, Pause{0.5}});
    Say(t, "fbandit", "A lawman come calling? Then let's dance, tin star!");
    WaitCasualties(t, kPair, 1);
    Say(t, kSheriff, "That's one who won't be dancing again.");
    return true;
}

bool Task175(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("A Bit of Backup");
    Selected(t, kBuildingTypeSaloon);
    Say(t, kNoSpeaker, "Outnumbered, Sheriff? A gun can be hired here at the saloon.",
        Portrait{"gunslinger_portrait.jpg"});
    return true;
}

bool Task176(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Lose");
    Destroyed(t, kSheriff);
    LoseLevel(t, "The Sheriff is dead. Try again.");
    return true;
}

bool Task177(CTask& t) {
    t.SetKind(kSideTask);
    t.SetTitle("Blockade");
    TeamInZone(t, kOwnerPlayer, "Zone1");
    SayOnTap(t, kSheriff, "Boulders piled across the line. Somebody wants this train stopped.");
    return true;
}

constexpr int32_t kFirstTask = 171;
constexpr TaskScript kScripts[] = {Task171, Task172, Task173, Task174, Task175, Task176, Task177};

}  // namespace

TaskScript TrainTroubleScript(int32_t id) {
    const int32_t index = id - kFirstTask;
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kScripts) / sizeof(kScripts[0]))) return nullptr;
    return kScripts[index];
}
