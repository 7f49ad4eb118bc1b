/*
 * Chooses and gives one order at a time for the hunt level, working each choice out afresh from
 * the state of the game. Play passes its gates first, then Goal names the next intention as a
 * string, and Pursue turns that string into an order for the runner's hand. No stage of the plan
 * is remembered, so a charge that leaves the outhouse standing simply leads back to buying or
 * laying another. The strings are shared between Goal, Pursue and the done log, so a changed
 * spelling must be changed in both methods.
 */
#include "tests/e2e/lightbluff/HideAndSeekPlayer.h"

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 16;
constexpr int32_t kHunt = 210;
const char* const kStore = "generalstore";
const char* const kOuthouse = "outhouse";
const char* const kDude = "dude";
const char* const kMiner = "miner";
// A charge takes what stands within three cells of it: a decoy this far off leaves the outhouse whole.
constexpr int32_t kWellApartCells = 8;

using lesson::BuildingNamed;
using lesson::CentreOf;
using lesson::WaitingStep;

// A shed of the street still standing that is not the outhouse and stands well out of a blast's reach of
// it, in the map's order.
const CBuilding* WrongShed(const CGameMap& map) {
    const CBuilding* outhouse = BuildingNamed(map, kOuthouse);
    if (outhouse == nullptr) return nullptr;
    // Distances are compared squared and in 64 bits, which needs no square root and keeps the
    // products from overflowing. In cells, a shed 6 across and 6 down gives 72 against 64 and is
    // taken; one 5 across and 6 down gives 61 and is passed over.
    const int64_t apart = int64_t{kWellApartCells} * map.cellSize;
    for (CMapBuilding* listed : map.buildings) {
        const auto* building = dynamic_cast<const CBuilding*>(listed);
        if (building == nullptr || building == outhouse || building->GetOwner() == kOwnerPlayer ||
            building->GetState() == kBuildingDestroyed)
            continue;
        const int64_t dx = building->CentreX() - outhouse->CentreX();
        const int64_t dy = building->CentreY() - outhouse->CentreY();
        if (dx * dx + dy * dy > apart * apart) return building;
    }
    return nullptr;
}

}  // namespace

void CHideAndSeekPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    // This comes before Goal because an order still being carried out has not yet changed what
    // Goal reads.
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CHideAndSeekPlayer::Goal(CGameplayScreen& screen) const {
    // The cast of a null step is null too, so this also covers the time when the hunt is not
    // waiting on anything.
    if (dynamic_cast<const CWaitDestroyedStep*>(WaitingStep(screen, kHunt)) == nullptr ||
        screen.tools == nullptr)
        return "";
    // A lit fuse is watched until it blows.
    if (screen.tools->charges.count > 0) return "";
    if (screen.tools->GetToolCount(CToolsManager::kDynamite) < 1) {
        // The store sells only with somebody behind its counter.
        const CBuilding* store = BuildingNamed(*screen.map, kStore);
        return store != nullptr && store->GetWorkerCount() > 0 ? "buy dynamite" : "staff store";
    }
    // With no shed left far enough off, the player gives no more orders.
    if (how == Tactics::WrongSheds) return WrongShed(*screen.map) != nullptr ? "blast shed" : "";
    return "blast outhouse";
}

void CHideAndSeekPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    if (goal == "staff store") {
        for (const char* keeper : {kDude, kMiner}) {
            const CCharacter* person = lesson::Named(map, keeper);
            // The dude is preferred, and the miner is asked only when the dude is absent or not
            // seeking work. The return below keeps it to one hire a look.
            if (person == nullptr || !person->SeeksJob()) continue;
            hand.Employ(person, BuildingNamed(map, kStore));
            return;
        }
    } else if (goal == "buy dynamite") {
        hand.BuyAt(BuildingNamed(map, kStore), "btn_toy_dynamite", 2);
    } else if (goal == "blast outhouse" || goal == "blast shed") {
        const CBuilding* target = goal == "blast shed" ? WrongShed(map) : BuildingNamed(map, kOuthouse);
        if (target == nullptr) return;
        hand.UseTool(CToolsManager::kDynamite, CentreOf(*target));
        // Counts the orders to lay a charge, whether or not the blast brings the target down.
        ++charges;
    }
}
