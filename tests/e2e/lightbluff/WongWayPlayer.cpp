#include "tests/e2e/lightbluff/WongWayPlayer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/scripts/CellSpot.h"
#include "game/world/Building.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 15;
constexpr int32_t kOpening = 189;
constexpr int32_t kGangSeen = 192;
constexpr int32_t kFrontGate = 193;
constexpr int32_t kBoughtSheriff = 194;
constexpr int32_t kBackWay = 195;
constexpr int32_t kManor = 198;
constexpr int32_t kFinale = 199;
constexpr int32_t kEastPen = 200;
constexpr int32_t kNorthPen = 201;
constexpr int32_t kRoadPen = 202;

constexpr int32_t kSentries = 2;
constexpr int32_t kGang = 5;
constexpr int32_t kTurnedSheriff = 7;

const char* const kRuth = "ruth";
const char* const kReverend = "reverend";

using lesson::BuildingNamed;
using lesson::CellCentre;
using lesson::Named;
using lesson::WaitingStep;

// Where the party goes, a cell in each place it must reach.
struct Place {
    const char* goal;
    CellSpot at;
};
const Place kRoadPenAt{"pen zone7", {25, 27}};
const Place kOverlookAt{"overlook", {29, 20}};
const Place kEastPenAt{"pen zone6", {35, 10}};
const Place kNorthPenAt{"pen zone8", {28, 3}};
// After the pens: back by the east pen to the overlook, east of the courtyard.
const Place kEastAgain{"by the east pen", {34, 11}};
const Place kOverlookAgain{"overlook again", {30, 20}};
const Place kRidgeAt{"ridge", {18, 19}};
const Place kCourtyardAt{"courtyard", {16, 12}};
// The back way: west along the valley's south edge, far below the courtyard, then north to the old house.
const Place kSouthRoadAt{"south road", {22, 30}};
const Place kSouthWestAt{"south-west", {6, 29}};
const Place kBackWayAt{"back way", {4, 18}};
const Place kPlaces[] = {kRoadPenAt, kOverlookAt,  kEastPenAt,   kNorthPenAt,  kEastAgain, kOverlookAgain,
                         kRidgeAt,   kCourtyardAt, kSouthRoadAt, kSouthWestAt, kBackWayAt};
// The waypoints of each road after the pens, gathered at one after the other.
const Place* const kFrontGateRoad[] = {&kEastAgain, &kOverlookAgain, &kRidgeAt};
const Place* const kBackRoad[] = {&kEastAgain, &kOverlookAgain, &kSouthRoadAt, &kSouthWestAt, &kBackWayAt};
// Where Ruth and the Reverend go once wounded, out of every fight.
constexpr CellSpot kRoadStart{37, 30};
// How near a man of the boss's comes before the party turns on him, in cells; how near the party stands to
// its muster point before it goes on.
constexpr int32_t kSight = 6;
constexpr int32_t kMustered = 4;
// Ruth and the Reverend fight beside the gunslingers while they have this much health left.
constexpr int32_t kHale = 170 * 256;
// Five seconds: a retreat not yet under way is ordered again.
constexpr int32_t kRetreatPatience = 165;
// Half a minute: the party goes on from a waypoint without one of its own held up on the way.
constexpr int32_t kGatherPatience = 990;

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = screen.taskManager->FindTask(id);
    return task != nullptr && task->accepted;
}

template <typename Step>
const Step* WaitingFor(CGameplayScreen& screen, int32_t id) {
    return dynamic_cast<const Step*>(WaitingStep(screen, id));
}

bool Alive(const CMapCharacter* character) {
    return character != nullptr && !character->IsDead();
}

std::vector<const CWorldObject*> Side(const CGameMap& map, int32_t side) {
    std::vector<const CWorldObject*> people;
    for (const CMapCharacter* character : map.characters)
        if (Alive(character) && character->GetOwner() == side) people.push_back(character);
    return people;
}

bool Hale(const CMapCharacter* character) {
    return Alive(character) && character->health >= kHale;
}

// The player's people who fight: the freed gunslingers, and Ruth and the Reverend while they are hale.
std::vector<const CWorldObject*> Party(const CGameMap& map) {
    std::vector<const CWorldObject*> party;
    for (const CWorldObject* person : Side(map, kOwnerPlayer)) {
        const auto* character = static_cast<const CMapCharacter*>(person);
        const bool mustLive = lesson::Is(character->GetScriptName(), kRuth) ||
                              lesson::Is(character->GetScriptName(), kReverend);
        if (!mustLive || Hale(character)) party.push_back(person);
    }
    return party;
}

bool Near(const CGameMap& map, const CWorldObject& one, CellSpot at, int32_t cells) {
    const Vec2 point = CellCentre(map, at);
    const int64_t dx = one.CentreX() - point.x, dy = one.CentreY() - point.y;
    return dx * dx + dy * dy <= int64_t{cells} * cells * map.cellSize * map.cellSize;
}

bool AllNear(const CGameMap& map, const std::vector<const CWorldObject*>& party, CellSpot at) {
    for (const CWorldObject* one : party)
        if (!Near(map, *one, at, kMustered)) return false;
    return true;
}

}  // namespace

void CWongWayPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->taskManager == nullptr) return;
    if (retreatWait > 0) --retreatWait;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    // A wounded one of the two is sent out of the fight at once, before any other order.
    const CGameMap& map = *screen->map;
    for (const CMapCharacter* must : {Named(map, kRuth), Named(map, kReverend)}) {
        if (road == Road::RuthAlone || !Alive(must) || Hale(must) || Near(map, *must, kRoadStart, 2) ||
            retreatWait > 0)
            continue;
        runner.hand.KeepBack(must, CellCentre(map, kRoadStart));
        retreatWait = kRetreatPatience;
        return;
    }
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Act(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CWongWayPlayer::Goal(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    if (!Alive(Named(map, kRuth)) || !Alive(Named(map, kReverend))) return "";
    // One who speaks from under the fog (the boss running from the party's guns, or at his manor's door
    // while the party fights elsewhere) is gone to, to hear him.
    if (lesson::UnheardSpeaker(screen) != nullptr) return "hear";
    if (Started(screen, kFinale)) return "";
    const auto fight = [&map](int32_t side) {
        return "fight " + std::to_string(side) + " " + std::to_string(Side(map, side).size());
    };
    if (road == Road::RuthAlone)
        return "ruth alone " + std::to_string(Side(map, kSentries).size() + Side(map, kGang).size());
    const std::vector<const CWorldObject*> party = Party(map);
    // The boss's men who come near are fought first, wherever the party is going.
    // The boss comes out of his fallen manor on the sentries' side, unarmed: he is not shot at.
    std::vector<int32_t> hostile = {kGang, kTurnedSheriff};
    if (!Started(screen, kManor)) hostile.push_back(kSentries);
    if (const int32_t side = lesson::NearestThreat(map, Side(map, kOwnerPlayer), hostile, kSight); side > 0)
        return fight(side);
    if (!Started(screen, kRoadPen)) return kRoadPenAt.goal;
    if (WaitingFor<CWaitInZoneStep>(screen, kOpening) != nullptr) return kOverlookAt.goal;
    if (!Side(map, kSentries).empty() && !Started(screen, kManor)) return fight(kSentries);
    if (!Started(screen, kEastPen)) return kEastPenAt.goal;
    if (!Started(screen, kNorthPen)) return kNorthPenAt.goal;
    // The road's waypoints, each gathered at by the whole party before it goes on (or, should one of them be
    // held up, by those who came in half a minute); null once the last is behind.
    const auto along = [&](const Place* const* places, int32_t count) -> const Place* {
        ++gatherFrames;
        while (gathered < count &&
               (AllNear(map, party, places[gathered]->at) || gatherFrames > kGatherPatience)) {
            ++gathered;
            gatherFrames = 0;
        }
        return gathered < count ? places[gathered] : nullptr;
    };
    if (road == Road::FrontGate) {
        // Gathered on the ridge, the party goes in against the gang.
        if (const Place* next = along(kFrontGateRoad, static_cast<int32_t>(std::size(kFrontGateRoad))))
            return next->goal;
        if (!Side(map, kGang).empty() && !Started(screen, kBoughtSheriff)) return fight(kGang);
        // The gang, come out at the party, may fall before anyone sets foot in the courtyard, where its road
        // goes on.
        if (!Started(screen, kFrontGate)) return kCourtyardAt.goal;
        const bool countWaits = WaitingFor<CWaitCasualtiesStep>(screen, kFrontGate) != nullptr;
        frontGateHeld = countWaits ? frontGateHeld + 1 : 0;
        // With the gang beaten and its count still short (a count met elsewhere cleared it), the front gate
        // leads nowhere: the party goes round to the back of the manor.
        if (Started(screen, kBoughtSheriff) || frontGateHeld < kGatherPatience) return "";
        if (!Started(screen, kBackWay)) return kBackWayAt.goal;
    } else if (!Started(screen, kBackWay)) {
        const Place* next = along(kBackRoad, static_cast<int32_t>(std::size(kBackRoad)));
        return (next != nullptr ? next : &kBackWayAt)->goal;
    }
    const CMapCharacter* sheriff = Named(map, "sheriff");
    if (Alive(sheriff) && sheriff->GetOwner() == kTurnedSheriff) return fight(kTurnedSheriff);
    const CBuilding* manor = BuildingNamed(map, "townhall");
    if (WaitingFor<CWaitDestroyedStep>(screen, kManor) != nullptr && manor != nullptr &&
        manor->GetState() != kBuildingDestroyed)
        return "manor";
    return "";
}

void CWongWayPlayer::Act(CGameplayScreen& screen, const std::string& goal) {
    const CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CMapCharacter* ruth = Named(map, kRuth);
    const CMapCharacter* reverend = Named(map, kReverend);
    if (goal.rfind("ruth alone", 0) == 0) {
        // The Reverend stays at the road's start, too far off to come to her help.
        if (!Near(map, *reverend, kRoadStart, 2)) hand.KeepBack(reverend, CellCentre(map, kRoadStart));
        hand.FightNearest(screen, {ruth}, {kSentries, kGang});
        return;
    }
    const std::vector<const CWorldObject*> party = Party(map);
    for (const Place& place : kPlaces) {
        if (goal == place.goal) {
            hand.SendGroup(party, CellCentre(map, place.at));
            return;
        }
    }
    if (goal == "hear") {
        if (const CWorldObject* speaker = lesson::UnheardSpeaker(screen))
            hand.SendGroup(party, lesson::CentreOf(*speaker));
    } else if (goal.rfind("fight ", 0) == 0) {
        hand.FightNearest(screen, party, {std::stoi(goal.substr(6))});
    } else if (goal == "manor") {
        if (const CBuilding* manor = BuildingNamed(map, "townhall")) hand.AttackWith(party, manor);
    }
}
