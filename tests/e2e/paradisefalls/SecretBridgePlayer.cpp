#include "tests/e2e/paradisefalls/SecretBridgePlayer.h"

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Character.h"
#include "level_spots/SecretbridgeSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

namespace spot = spots::secretbridge;

constexpr int32_t kLevel = 21;
constexpr int32_t kTeeth = 361;
// Ten seconds of frames.
constexpr int32_t kPatience = 330;

using lesson::CellCentre;
using lesson::Named;

// A bridge from a shore cell across the water to the landing on the other side, on the same row, and the
// island it takes the way on to.
struct Crossing {
    const char* name;
    CellSpot shore;
    CellSpot landing;
    const char* island;
    // The crossing that must stand first, or null.
    const char* after;
};

const Crossing kCrossings[] = {
    {"west", spot::kHomeWest, spot::kWestLanding, "westisle", nullptr},
    {"far west", spot::kWestWest, spot::kFarwestLand, "farwestisle", "west"},
    {"east", spot::kHomeEast, spot::kEastLanding, "eastisle", nullptr},
    {"far east", spot::kEastNorth, spot::kFareastLand, "fareastisle", "east"},
};

const Crossing* CrossingNamed(const std::string& name) {
    for (const Crossing& crossing : kCrossings)
        if (name == crossing.name) return &crossing;
    return nullptr;
}

// The cell whose top-left corner the tool's aim takes: the shore's last point before the water, the water
// lying east of it for a bridge east and west of it for a bridge west.
CellSpot AimOf(const Crossing& crossing) {
    return crossing.landing.x > crossing.shore.x ? crossing.shore.Offset(1, 0) : crossing.shore.Offset(-1, 0);
}

bool Laid(const CGameMap& map, const Crossing& crossing) {
    const CellSpot aim = AimOf(crossing);
    return map.CountCornersOfTerrain(aim.x, aim.y, "bridge") > 0;
}

// The cell of the tooth still lying on the island, if one does.
bool ToothOn(const CGameMap& map, const char* island, Vec2& at) {
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop == nullptr || !lesson::Is(prop->type->name, "goodie_tooth") ||
                !map.IsCellInZone(column, row, island))
                continue;
            at = CellCentre(map, column, row);
            return true;
        }
    }
    return false;
}

// The dude goes west, his neighbour east.
CCharacter* FetcherFor(const CGameMap& map, const Crossing& crossing) {
    const bool west = crossing.landing.x < crossing.shore.x;
    return Named(map, west ? "dude" : "guy");
}

}  // namespace

void CSecretBridgePlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || idling) return;
    ++frame;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    for (const std::string& goal : Goals(*screen)) {
        const auto last = given.find(goal);
        if (last != given.end() && frame - last->second < kPatience) continue;
        given[goal] = frame;
        Pursue(*screen, goal);
        if (done.empty() || done.back() != goal) done.push_back(goal);
        return;
    }
}

std::vector<std::string> CSecretBridgePlayer::Goals(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    std::vector<std::string> goals;
    if (dynamic_cast<const CWaitGoodiesStep*>(lesson::WaitingStep(screen, kTeeth)) == nullptr) return goals;
    int32_t wanted = 0;
    for (const Crossing& crossing : kCrossings) {
        Vec2 tooth;
        const bool far = crossing.after != nullptr;
        // A crossing is wanted while a tooth lies beyond it: on its own island, or on the far island past it.
        bool needed = ToothOn(map, crossing.island, tooth);
        if (!far) {
            for (const Crossing& next : kCrossings)
                if (next.after != nullptr && lesson::Is(next.after, crossing.name))
                    needed = needed || ToothOn(map, next.island, tooth);
        }
        if (!needed || Laid(map, crossing)) continue;
        ++wanted;
        const Crossing* before = far ? CrossingNamed(crossing.after) : nullptr;
        if (screen.GetToolCount(CToolsManager::kBridge) > 0 && (before == nullptr || Laid(map, *before)))
            goals.push_back(std::string("lay ") + crossing.name);
    }
    if (wanted > screen.GetToolCount(CToolsManager::kBridge)) goals.insert(goals.begin(), "buy bridges");
    for (const Crossing& crossing : kCrossings) {
        Vec2 tooth;
        const Crossing* before = crossing.after != nullptr ? CrossingNamed(crossing.after) : nullptr;
        if (ToothOn(map, crossing.island, tooth) && Laid(map, crossing) &&
            (before == nullptr || Laid(map, *before)))
            goals.push_back(std::string("fetch ") + crossing.name);
    }
    return goals;
}

void CSecretBridgePlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    if (goal == "buy bridges") {
        int32_t wanted = 0;
        for (const Crossing& crossing : kCrossings)
            wanted += Laid(map, crossing) ? 0 : 1;
        hand.BuyAt(lesson::BuildingNamed(map, "store"), "btn_toy_bridge",
                   wanted - screen.GetToolCount(CToolsManager::kBridge));
    } else if (goal.rfind("lay ", 0) == 0) {
        const Crossing* crossing = CrossingNamed(goal.substr(4));
        hand.UseTool(CToolsManager::kBridge, CellCentre(map, AimOf(*crossing)));
    } else if (goal.rfind("fetch ", 0) == 0) {
        const Crossing* crossing = CrossingNamed(goal.substr(6));
        Vec2 tooth;
        CCharacter* fetcher = FetcherFor(map, *crossing);
        if (fetcher == nullptr || !ToothOn(map, crossing->island, tooth)) return;
        hand.Select(fetcher);
        hand.TapWorld(tooth);
    }
}
