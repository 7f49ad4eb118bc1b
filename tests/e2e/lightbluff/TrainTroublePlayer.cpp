#include "tests/e2e/lightbluff/TrainTroublePlayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterType.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/map/GameMap.h"
#include "game/map/MapCell.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/Economy.h"
#include "level_spots/TrainsSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

namespace spot = spots::trains;

constexpr int32_t kLevel = 12;
constexpr int32_t kTrain = 172;
constexpr int32_t kPlayer = 1;
constexpr int32_t kPair = 2;
constexpr int32_t kMesaGang = 3;
constexpr int32_t kCampGang = 4;
constexpr int32_t kChargePrice = 50;
// Before the mesa the town's gold hires two guns at the saloon, as long as a charge for the cutting stays
// paid for.
constexpr int32_t kGuns = 2;
constexpr int32_t kGunPrice = 75;
const char* const kSheriff = "sheriff";
const char* const kOuthouse = "outhouse";
const char* const kConductor = "conductor";
// The cells along the way, one a cell, from its first place to its last.
template <size_t N>
std::vector<CellSpot> Along(const CellSpot (&way)[N]) {
    std::vector<CellSpot> cells{way[0]};
    for (size_t i = 1; i < N; ++i) {
        const CellSpot from = way[i - 1], to = way[i];
        const int32_t steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int32_t step = 1; step <= steps; ++step)
            cells.push_back(
                {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    }
    return cells;
}

// The ways the posse rides, a cell in each place it passes, in order: up the trail from the town onto the
// mesa and along it into the lookout's stretch; west along the line through the cutting into the valley.
constexpr CellSpot kUpTheTrail[] = {{74, 12}, {74, 7}, {73, 3}, {66, 3}, {58, 3}, {48, 3}};
constexpr CellSpot kThroughTheCutting[] = {{75, 15}, {69, 14}, spot::kCuttingWest, {58, 14}};
const std::vector<CellSpot> upTheTrail = Along(kUpTheTrail);
const std::vector<CellSpot> throughTheCutting = Along(kThroughTheCutting);
// How many cells behind the riders the sheriff follows.
constexpr size_t kSheriffBehind = 4;
// The sheriff's place behind each fight: on the trail east of the mesa gang, at the cutting's west mouth
// for the camp and the pair.
constexpr CellSpot kMesaRear{58, 3};
// The first row below the mesa's rim.
constexpr int32_t kBelowTheRim = 11;
// The cutting through the ridge west of the town, where the boulders lie across the line.
constexpr int32_t kCuttingWest = 60;
constexpr int32_t kCuttingEast = 76;
// A charge takes what lies within three cells of it: the player keeps the boulders he aims at well inside.
constexpr int32_t kBlastReachSq = 8;
// Nobody of the posse stands this near (squared cells) a charge as it is laid.
constexpr int32_t kSafeSq = 36;

using lesson::BuildingNamed;
using lesson::CellCentre;
using lesson::CentreOf;
using lesson::Is;
using lesson::Named;
using lesson::WaitingStep;

struct Cell {
    int32_t column;
    int32_t row;
};

bool Alive(const CCharacter* character) {
    return character != nullptr && !character->IsDead();
}

bool Standing(const CBuilding* building) {
    return building != nullptr && building->GetState() != kBuildingDestroyed;
}

std::vector<CCharacter*> Side(const CGameMap& map, int32_t side) {
    std::vector<CCharacter*> people;
    for (CMapCharacter* listed : map.characters) {
        auto* character = dynamic_cast<CCharacter*>(listed);
        if (Alive(character) && character->GetOwner() == side) people.push_back(character);
    }
    return people;
}

int64_t DistanceSq(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

std::vector<const CWorldObject*> Objects(const std::vector<CCharacter*>& people) {
    return {people.begin(), people.end()};
}

// The boulders still lying in the cutting, as the player sees them along the line.
std::vector<Cell> Boulders(const CGameMap& map) {
    std::vector<Cell> found;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = kCuttingWest; column <= kCuttingEast && column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop != nullptr && prop->type != nullptr && prop->type->blastable != 0 &&
                prop->type->name != nullptr && std::string(prop->type->name).rfind("rock", 0) == 0)
                found.push_back({column, row});
        }
    }
    return found;
}

// The cell where one charge takes the most boulders, the nearest the town among equals.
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
                if (taken > most || (taken == most && column > best.column)) {
                    most = taken;
                    best = {column, row};
                }
            }
        }
    }
    return best;
}

// The side of the hostile man nearest the posse within its sight, 0 for none. The pair in the hollow lies
// below the mesa's rim, in sight of its far end but out of reach from it: only a rider down in the valley
// turns on them.
int32_t ThreateningSide(const CGameMap& map) {
    constexpr int32_t kSight = 7;
    int64_t nearest = int64_t{kSight} * map.cellSize * kSight * map.cellSize;
    int32_t side = 0;
    for (const CCharacter* rider : Side(map, kPlayer)) {
        const bool onTheMesa = rider->CentreY() / map.cellSize < kBelowTheRim;
        for (int32_t gang : {kPair, kMesaGang, kCampGang}) {
            if (gang == kPair && onTheMesa) continue;
            for (const CCharacter* man : Side(map, gang)) {
                const int64_t distance = DistanceSq(CentreOf(*rider), CentreOf(*man));
                if (distance > nearest) continue;
                nearest = distance;
                side = gang;
            }
        }
    }
    return side;
}

// How far along the way the player can see, where the posse is sent next: the fog lifts before it as it
// rides.
size_t FarthestInSight(const CGameMap& map, const std::vector<CellSpot>& cells) {
    size_t farthest = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        if (map.cellRows[cells[i].y][cells[i].x].fogMask == 0) farthest = i;
    return farthest;
}

// The gold (or food) lying about that the player can see, nearest the man; false when none shows.
bool NearestGold(const CGameMap& map, const CCharacter& man, Vec2& at) {
    int64_t best = -1;
    for (int32_t row = 0; row < map.rows; ++row) {
        for (int32_t column = 0; column < map.columns; ++column) {
            if (!map.HasPickupAt(column, row) || map.cellRows[row][column].fogMask != 0) continue;
            const Vec2 centre = CellCentre(map, column, row);
            const int64_t distance = DistanceSq(centre, CentreOf(man));
            if (best >= 0 && distance >= best) continue;
            best = distance;
            at = centre;
        }
    }
    return best >= 0;
}

bool GoldInSight(const CGameMap& map) {
    const std::vector<CCharacter*> posse = Side(map, kPlayer);
    Vec2 at;
    return !posse.empty() && NearestGold(map, *posse.front(), at);
}

int32_t Guns(const CGameMap& map) {
    int32_t guns = 0;
    for (const CCharacter* man : Side(map, kPlayer))
        guns += man->GetTypeIndex() == kCharacterTypeGunslinger ? 1 : 0;
    return guns;
}

// The town's building of the type (it has one of each), whoever's it is.
const CMapBuilding* OfType(const CGameMap& map, int32_t type) {
    for (const CMapBuilding* building : map.buildings)
        if (building != nullptr && building->GetTypeIndex() == type &&
            building->GetState() != kBuildingDestroyed)
            return building;
    return nullptr;
}

}  // namespace

void CTrainTroublePlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->taskManager == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::vector<CCharacter*> CTrainTroublePlayer::Posse(CGameplayScreen& screen) const {
    return Side(*screen.map, kPlayer);
}

std::string CTrainTroublePlayer::Goal(CGameplayScreen& screen) {
    const CGameMap& map = *screen.map;
    if (!Alive(Named(map, kSheriff))) return "";
    const auto fight = [&map](int32_t side) {
        return "fight " + std::to_string(side) + " " + std::to_string(Side(map, side).size());
    };
    const CTaskStep* step = WaitingStep(screen, kTrain);
    if (tactics == Tactics::SheriffAlone) {
        if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step);
            zone != nullptr && Is(zone->zone, "Zone4"))
            return "sheriff alone up " + std::to_string(FarthestInSight(map, upTheTrail));
        return Side(map, kMesaGang).empty() ? "" : "sheriff alone " + fight(kMesaGang);
    }
    // Men of a gang standing near the posse are fought first, wherever it rides.
    if (const int32_t side = ThreateningSide(map); side > 0) return fight(side);
    if (step == nullptr) return "";
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step)) {
        if (Is(zone->zone, "Zone4")) {
            // Before riding out the posse takes up the gold lying about the town and hires guns with it.
            const int32_t gold = screen.economy->GetAmount(kResourceGold);
            if (GoldInSight(map)) return "gold " + std::to_string(gold);
            if (Guns(map) < kGuns && gold >= kGunPrice + kChargePrice &&
                OfType(map, kBuildingTypeSaloon) != nullptr)
                return "hire gun " + std::to_string(Guns(map));
            return "to Zone4 " + std::to_string(FarthestInSight(map, upTheTrail));
        }
        if (!Is(zone->zone, "Zone2")) return "";
        const size_t boulders = Boulders(map).size();
        if (boulders == 0) return "to Zone2 " + std::to_string(FarthestInSight(map, throughTheCutting));
        // A lit fuse is watched until it blows.
        if (screen.tools == nullptr || screen.tools->charges.count > 0) return "";
        const int32_t inHand = screen.tools->GetToolCount(CToolsManager::kDynamite);
        if (inHand > 0) return "blast " + std::to_string(boulders) + " with " + std::to_string(inHand);
        if (screen.economy->GetAmount(kResourceGold) >= kChargePrice) return "buy dynamite";
        if (!GoldInSight(map)) return "";
        return "gold " + std::to_string(screen.economy->GetAmount(kResourceGold));
    }
    if (const auto* count = dynamic_cast<const CWaitCasualtiesStep*>(step)) {
        if (!Side(map, count->owner).empty()) return fight(count->owner);
        return "";
    }
    if (dynamic_cast<const CWaitDestroyedStep*>(step) != nullptr && Standing(BuildingNamed(map, kOuthouse)))
        return "break outhouse";
    // The freed man speaks where he stepped out of the broken privy; if that lies under the fog, the posse
    // walks over to where it stood to find him.
    if (const auto* line = dynamic_cast<const CDialogueStep*>(step);
        line != nullptr && line->speaker != nullptr && !line->speaker->HasSpeechBubble() && !line->shown &&
        line->speaker == Named(map, kConductor))
        return "find the conductor";
    return "";
}

void CTrainTroublePlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    CCharacter* sheriff = Named(map, kSheriff);
    std::vector<CCharacter*> posse = Posse(screen);
    if (goal.rfind("sheriff alone up", 0) == 0) {
        hand.SendGroup({sheriff}, CellCentre(map, upTheTrail[FarthestInSight(map, upTheTrail)]));
    } else if (goal.rfind("sheriff alone ", 0) == 0) {
        const std::vector<CCharacter*> gang = Side(map, kMesaGang);
        const CCharacter* target = nullptr;
        for (const CCharacter* man : gang)
            if (target == nullptr || DistanceSq(CentreOf(*man), CentreOf(*sheriff)) <
                                         DistanceSq(CentreOf(*target), CentreOf(*sheriff)))
                target = man;
        if (target != nullptr) hand.Attack(sheriff, target);
    } else if (goal.rfind("to Zone4", 0) == 0) {
        Ride(screen, upTheTrail, FarthestInSight(map, upTheTrail));
    } else if (goal.rfind("to Zone2", 0) == 0) {
        Ride(screen, throughTheCutting, FarthestInSight(map, throughTheCutting));
    } else if (goal.rfind("fight ", 0) == 0) {
        const int32_t side = std::stoi(goal.substr(6, 1));
        Fight(screen, side, CellCentre(map, side == kMesaGang ? kMesaRear : spot::kCuttingWest));
    } else if (goal.rfind("hire gun", 0) == 0) {
        hand.BuyAt(OfType(map, kBuildingTypeSaloon), "btn_hire_gun");
    } else if (goal.rfind("gold ", 0) == 0) {
        // A deputy fetches the gold, the sheriff being spared the errands.
        CCharacter* fetcher = nullptr;
        for (CCharacter* man : posse)
            if (fetcher == nullptr || (fetcher == sheriff && man != sheriff)) fetcher = man;
        Vec2 at;
        if (fetcher != nullptr && NearestGold(map, *fetcher, at)) {
            hand.Select(fetcher);
            hand.TapWorld(at);
        }
    } else if (goal == "buy dynamite") {
        // One charge at a time: one laid on the middle boulder takes them all.
        hand.BuyAt(OfType(map, kBuildingTypeGeneralStore), "btn_toy_dynamite");
    } else if (goal.rfind("blast ", 0) == 0) {
        ClearTheCutting(screen);
    } else if (goal == "break outhouse") {
        // A privy does not shoot back: the sheriff lends his gun.
        const CBuilding* outhouse = BuildingNamed(map, kOuthouse);
        outhouseAt = CentreOf(*outhouse);
        hand.AttackWith(Objects(posse), outhouse);
    } else if (goal == "find the conductor") {
        // Where the privy stood, or, in a game loaded after it fell, by the gang's camp beside it.
        const CBuilding* camp = BuildingNamed(map, "banditcamp");
        const Vec2 to = outhouseAt.x >= 0 ? outhouseAt
                        : camp != nullptr ? CentreOf(*camp)
                                          : CentreOf(*sheriff);
        hand.SendGroup(Objects(posse), to);
    }
}

// The posse sent on to the place along the way, the sheriff a place behind it.
void CTrainTroublePlayer::Ride(CGameplayScreen& screen, const std::vector<CellSpot>& way, size_t to) {
    const CGameMap& map = *screen.map;
    CCharacter* sheriff = Named(map, kSheriff);
    std::vector<CCharacter*> riders;
    for (CCharacter* man : Posse(screen))
        if (man != sheriff) riders.push_back(man);
    if (!riders.empty()) runner.hand.SendGroup(Objects(riders), CellCentre(map, way[to]));
    if (Alive(sheriff))
        runner.hand.SendGroup({sheriff}, CellCentre(map, way[to > kSheriffBehind ? to - kSheriffBehind : 0]));
}

// A charge laid where it takes the most boulders, once nobody of the posse stands near it; those who do are
// first sent east into the town.
void CTrainTroublePlayer::ClearTheCutting(CGameplayScreen& screen) {
    CGameMap& map = *screen.map;
    const std::vector<Cell> boulders = Boulders(map);
    if (boulders.empty()) return;
    const Cell at = BestCharge(boulders);
    const Vec2 charge = CellCentre(map, at.column, at.row);
    std::vector<const CWorldObject*> near;
    for (const CCharacter* man : Posse(screen))
        if (DistanceSq(CentreOf(*man), charge) < int64_t{kSafeSq} * map.cellSize * map.cellSize)
            near.push_back(man);
    if (!near.empty()) {
        runner.hand.SendGroup(near, CellCentre(map, at.column + 10, at.row + 4));
        return;
    }
    runner.hand.Deselect();
    runner.hand.UseTool(CToolsManager::kDynamite, charge);
    ++charges;
}

// The posse set on the gang's man nearest it, the sheriff among them while he is near whole or the gang
// nearly beaten, and otherwise sent back to the rear.
void CTrainTroublePlayer::Fight(CGameplayScreen& screen, int32_t side, Vec2 rear) {
    const CGameMap& map = *screen.map;
    CCharacter* sheriff = Named(map, kSheriff);
    const std::vector<CCharacter*> gang = Side(map, side);
    std::vector<CCharacter*> fighters;
    for (CCharacter* rider : Posse(screen))
        if (rider != sheriff) fighters.push_back(rider);
    const CharacterType* type = Alive(sheriff) ? sheriff->GetType() : nullptr;
    const int32_t whole = type != nullptr ? type->maxHealth * 256 : 1;
    // Every gang shoots at the sheriff first, and his death loses the level: he stays back and rides in only
    // against a gang's last man while he has a third of his health, or when nobody else is left to.
    const bool sheriffFights =
        Alive(sheriff) && ((sheriff->health * 10 >= whole * 3 && gang.size() <= 1) || fighters.empty());
    if (sheriffFights) fighters.push_back(sheriff);
    if (!fighters.empty() && !gang.empty()) {
        Vec2 centre{0, 0};
        for (const CCharacter* fighter : fighters) {
            centre.x += fighter->CentreX();
            centre.y += fighter->CentreY();
        }
        const auto count = static_cast<int32_t>(fighters.size());
        centre = {centre.x / count, centre.y / count};
        const CCharacter* target = nullptr;
        for (const CCharacter* man : gang)
            if (target == nullptr ||
                DistanceSq(CentreOf(*man), centre) < DistanceSq(CentreOf(*target), centre))
                target = man;
        // Those already shooting are left to it; the others are set on the man.
        std::vector<CCharacter*> idle;
        for (CCharacter* fighter : fighters)
            if (fighter->GetAI() == nullptr || !fighter->GetAI()->IsAttacking()) idle.push_back(fighter);
        if (!idle.empty()) runner.hand.AttackWith(Objects(idle), target);
    }
    if (!sheriffFights && Alive(sheriff) &&
        DistanceSq(CentreOf(*sheriff), rear) > int64_t{4} * map.cellSize * map.cellSize)
        runner.hand.KeepBack(sheriff, rear);
}
