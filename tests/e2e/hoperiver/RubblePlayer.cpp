#include "tests/e2e/hoperiver/RubblePlayer.h"

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "level_spots/Granitepass2Spots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 5;
constexpr int32_t kErrands = 75;
constexpr int32_t kDynamite = 76;
const char* const kFounder = "will";
const char* const kStore = "generalstore";
const char* const kDeadEnd = "deadendzone";
// The boulders of the slide lie up the pass from its foot, no farther than this.
constexpr int32_t kSlideReach = 10;
// A charge takes what lies within three cells of it: the player keeps the boulders he aims at well inside.
constexpr int32_t kBlastReachSq = 8;

using lesson::BuildingNamed;
using lesson::Is;
using lesson::WaitingStep;

struct Cell {
    int32_t column;
    int32_t row;
};

// The boulders still shutting the pass, as the player sees them up the slope from its foot.
std::vector<Cell> Boulders(const CGameMap& map) {
    namespace spot = spots::granitepass2;
    std::vector<Cell> found;
    for (int32_t row = spot::kSlideSouth.y - kSlideReach; row <= spot::kSlideSouth.y; ++row) {
        for (int32_t column = spot::kSlideSouth.x - kSlideReach; column <= spot::kSlideSouth.x + kSlideReach;
             ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop != nullptr && prop->type != nullptr && prop->type->blastable != 0)
                found.push_back({column, row});
        }
    }
    return found;
}

// The cell where one charge takes the most boulders, the nearest the foot of the slide among equals.
Cell BestCharge(const std::vector<Cell>& boulders) {
    Cell best = boulders.front();
    int32_t most = -1;
    for (const Cell& around : boulders) {
        for (int32_t row = around.row - 2; row <= around.row + 2; ++row) {
            for (int32_t column = around.column - 2; column <= around.column + 2; ++column) {
                int32_t taken = 0;
                for (const Cell& boulder : boulders) {
                    const int32_t dx = boulder.column - column, dy = boulder.row - row;
                    if (dx * dx + dy * dy <= kBlastReachSq) ++taken;
                }
                if (taken > most || (taken == most && row > best.row)) {
                    most = taken;
                    best = {column, row};
                }
            }
        }
    }
    return best;
}

}  // namespace

void CRubblePlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CRubblePlayer::Goal(CGameplayScreen& screen) const {
    const CTaskStep* step = WaitingStep(screen, kErrands);
    if (step == nullptr) step = WaitingStep(screen, kDynamite);
    if (step == nullptr) return "";
    if (const auto* either = dynamic_cast<const CWaitInEitherZoneStep*>(step))
        return std::string("to ") + either->otherZone;
    if (dynamic_cast<const CWaitBuildingSelectedStep*>(step) != nullptr) return "buy dynamite";
    const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step);
    if (zone == nullptr || zone->zone == nullptr) return "";
    if (Is(zone->zone, kDeadEnd) && screen.tools != nullptr) {
        const size_t boulders = Boulders(*screen.map).size();
        if (boulders > 0) {
            // A lit fuse is watched until it blows.
            if (screen.tools->charges.count > 0) return "";
            return "blast " + std::to_string(boulders) + " with " +
                   std::to_string(screen.tools->GetToolCount(CToolsManager::kDynamite));
        }
    }
    return std::string("to ") + zone->zone;
}

void CRubblePlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    if (goal.rfind("to ", 0) == 0) {
        hand.SendInto(lesson::Named(map, kFounder), goal.substr(3));
    } else if (goal == "buy dynamite") {
        // Two charges clear the slide; the level's gold pays for four.
        hand.BuyAt(BuildingNamed(map, kStore), "btn_toy_dynamite", 2);
    } else if (goal.rfind("blast ", 0) == 0) {
        ClearThePass(screen);
    }
}

// A charge laid where it takes the most boulders; with none left in hand, one more bought at the store.
void CRubblePlayer::ClearThePass(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    if (screen.tools->GetToolCount(CToolsManager::kDynamite) < 1) {
        runner.hand.BuyAt(BuildingNamed(map, kStore), "btn_toy_dynamite");
        return;
    }
    const std::vector<Cell> boulders = Boulders(map);
    if (boulders.empty()) return;
    const Cell at = BestCharge(boulders);
    runner.hand.UseTool(CToolsManager::kDynamite, {at.column * map.cellSize + map.cellSize / 2,
                                                   at.row * map.cellSize + map.cellSize / 2});
    ++charges;
}
