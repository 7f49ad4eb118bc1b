/*
 * Plays the canyon level by reading the world afresh on each look rather than remembering how far
 * the story has come. Play asks Goal for the one thing to do next, passes that string through the
 * pace, and hands it to Act, which turns it into taps and orders through the runner's hand. Goal
 * is a ladder of checks in order of urgency, so the first unmet condition wins. Since progress is
 * read from tasks, signals, gold and owners, a new player can take up a loaded save midway. The
 * strings are the contract between Goal and Act and must match exactly.
 */
#include "tests/e2e/lastchapters/BanditTraitorPlayer.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapEconomy.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/scenario/LevelTable.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/Economy.h"
#include "level_spots/TraitortestSpots.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

namespace spot = spots::traitortest;

constexpr int32_t kCanyon = 24;
constexpr int32_t kPlayer = 1;
constexpr int32_t kGang = 2;
// Task ids. The first is asked for its waiting step, the others for whether they are done or
// accepted.
constexpr int32_t kHorse = 319;
constexpr int32_t kBargain = 323;
constexpr int32_t kLandHo = 329;
constexpr int32_t kKillerBandits = 315;
// Two ends of the den's west side, clear of the boss's camp.
constexpr CellSpot kDenNorth{16, 13};
// The two rows also set the turning point of the ride to and fro: (13 + 25) / 2 = 19.
constexpr CellSpot kDenSouth{16, 25};
constexpr int32_t kGunsPrice = 50;
constexpr int32_t kBridgePrice = 100;
// The gang is fought when one of them comes within this many cells of the posse.
constexpr int32_t kSight = 7;
// The bridge's aim takes the top-left corner of the cell tapped: the west bank's last point of land, the
// water beginning on the cell's east side.
constexpr CellSpot kShore{47, 49};
// Where the sheriff and the boss ride to on the far bank.
constexpr CellSpot kFarBank{58, 50};

using lesson::CellCentre;
using lesson::CentreOf;
using lesson::Named;
using lesson::WaitingStep;

// A missing task manager or an unknown id counts as not done, so callers need no check of their
// own.
bool Done(CGameplayScreen& screen, int32_t id) {
    const CTask* task = screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
    return task != nullptr && task->done;
}

// Stays on acceptance alone, so a task that is accepted and already done still counts as started.
bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
    return task != nullptr && task->accepted;
}

bool Alive(const CCharacter* character) {
    return character != nullptr && !character->IsDead();
}

// The story's signals are units in the map's task list, matched by script name; one being there
// means that point of the story has been reached.
bool Exists(const CGameMap& map, const char* signal) {
    for (const CMapCharacter* unit : map.taskUnits)
        if (unit != nullptr && lesson::Is(unit->GetScriptName(), signal)) return true;
    return false;
}

std::vector<CCharacter*> Side(const CGameMap& map, int32_t side) {
    std::vector<CCharacter*> people;
    for (CMapCharacter* listed : map.characters) {
        // A listed character of another class casts to null, which Alive turns away along with the
        // dead.
        auto* character = dynamic_cast<CCharacter*>(listed);
        if (Alive(character) && character->GetOwner() == side) people.push_back(character);
    }
    return people;
}

// Squared distances spare a square root; they compare correctly only with other squared distances.
int64_t DistanceSq(Vec2 a, Vec2 b) {
    const int64_t dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The sheriff, in whichever coat he wears.
CCharacter* Sheriff(const CGameMap& map) {
    CCharacter* sheriff = Named(map, "sheriff");
    // Ownership is checked for the plain coat only; the disguised sheriff is accepted under any
    // owner.
    if (Alive(sheriff) && sheriff->GetOwner() == kPlayer) return sheriff;
    CCharacter* disguised = Named(map, "sheriffbandit");
    return Alive(disguised) ? disguised : nullptr;
}

// The posse's fighters: every one of the player's people but the sheriff, the boss and the boatman.
std::vector<CCharacter*> Fighters(const CGameMap& map) {
    const CCharacter* sheriff = Sheriff(map);
    std::vector<CCharacter*> fighters;
    for (CCharacter* one : Side(map, kPlayer)) {
        if (one == sheriff || lesson::Is(one->GetScriptName(), "boss") ||
            lesson::Is(one->GetScriptName(), "rescueboatman"))
            continue;
        fighters.push_back(one);
    }
    return fighters;
}

// The gang's man nearest any of the player's people, when one stands within sight.
CCharacter* Threat(const CGameMap& map) {
    // Multiplied in 64 bits and squared to match DistanceSq. A man 3 cells across and 4 down gives
    // 25 cell squares against 49, so he is in sight.
    const int64_t reach = int64_t{kSight} * map.cellSize * kSight * map.cellSize;
    CCharacter* nearest = nullptr;
    int64_t best = reach;
    const std::vector<CCharacter*> ours = Side(map, kPlayer);
    for (CCharacter* man : Side(map, kGang)) {
        for (const CCharacter* one : ours) {
            const int64_t distance = DistanceSq(CentreOf(*one), CentreOf(*man));
            // Starting from the reach makes this one test serve as both the range limit and the
            // search for the nearest; a man exactly at the limit still counts.
            if (distance > best) continue;
            best = distance;
            nearest = man;
        }
    }
    return nearest;
}

// The nearest of the gang who is not fighting.
const CCharacter* Loafer(const CGameMap& map, const CCharacter& sheriff) {
    const CCharacter* nearest = nullptr;
    int64_t best = INT64_MAX;
    for (const CCharacter* man : Side(map, kGang)) {
        // A man without an AI cannot be attacking, so he counts as idle.
        if (man->GetAI() != nullptr && man->GetAI()->IsAttacking()) continue;
        const int64_t distance = DistanceSq(CentreOf(sheriff), CentreOf(*man));
        if (distance >= best) continue;
        best = distance;
        nearest = man;
    }
    return nearest;
}

bool BridgeLaid(const CGameMap& map) {
    // Looks at columns 47 to 52 of the shore's row; one corner of bridge terrain in them is
    // enough.
    for (int32_t column = kShore.x; column <= kShore.x + 5; ++column)
        if (map.CountCornersOfTerrain(column, kShore.y, "bridge") > 0) return true;
    return false;
}

// Finds pickups of any kind, not gold in particular.
bool LyingAbout(const CGameMap& map) {
    for (int32_t row = 0; row < map.rows; ++row)
        for (int32_t column = 0; column < map.columns; ++column)
            if (map.HasPickupAt(column, row)) return true;
    return false;
}

std::vector<const CWorldObject*> Objects(const std::vector<CCharacter*>& people) {
    return {people.begin(), people.end()};
}

}  // namespace

void CBanditTraitorPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kCanyon);
    // Orders given while the runner answers or the hand is still working would mix with those
    // gestures.
    if (screen == nullptr || runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (goal.empty() || !pace.Due(goal)) return;
    Act(*screen, goal);
    // Repeats of the same goal are recorded once in a row, but a goal that returns after another
    // is added again.
    if (done.empty() || done.back() != goal) {
        done.push_back(goal);
    }
}

std::string CBanditTraitorPlayer::Goal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    const CCharacter* sheriff = Sheriff(map);
    // With no living sheriff there is nothing to order, and Act relies on this when it uses him
    // unchecked.
    if (sheriff == nullptr) return "";
    if (play == Tactics::SheriffIntoTheDen) {
        if (!Started(screen, kKillerBandits)) return "sheriff into the den";
        // He rides up to each of the gang who has not yet come at him, and then to and fro along the den's
        // west side, never standing to fight: the way back is ordered once he has passed the middle.
        if (const CCharacter* idle = Loafer(map, *sheriff)) {
            // The cell is part of the goal's name, so a new target or one who has moved a cell
            // makes a new goal for the pace.
            const int32_t cell = map.cellSize;
            return "ride to " + std::to_string(idle->CentreX() / cell) + "," +
                   std::to_string(idle->CentreY() / cell);
        }
        const int32_t middle = (kDenNorth.y + kDenSouth.y) / 2;
        // From row 13 he is sent south until he reaches row 20, then north until he is back at row
        // 19, so he turns before he can stop.
        return sheriff->CentreY() / map.cellSize <= middle ? "ride south" : "ride north";
    }
    // Without fighters the threat is passed over and the story goes on, since the sheriff and the
    // boss are not sent to fight.
    if (Threat(map) != nullptr && !Fighters(map).empty()) return "fight";
    if (!Exists(map, "changedtobandit")) return "disguise";
    if (!Exists(map, "talktowoman")) return "meet the boss";
    // The cast gives null when the task waits on no zone, and the ladder moves on.
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(WaitingStep(screen, kHorse)))
        return lesson::Is(zone->zone, "uniformback") ? "hitching rail" : "homestead";
    // The hotel's offer, put once the hotel is looked at, gives the sheriff back his own coat.
    if (!lesson::Is(sheriff->GetScriptName(), "sheriff")) return Exists(map, "getyourhorse") ? "hotel" : "";
    const int32_t gold = screen.economy->GetAmount(kResourceGold);
    const CCharacter* boss = Named(map, "boss");
    const CCharacter* boatman = Named(map, "rescueboatman");
    const CBuilding* store = lesson::BuildingNamed(map, "genstore");
    const bool bridgeBought = screen.GetToolCount(CToolsManager::kBridge) > 0;
    // A missing salesman counts as settled too, or the goal would stay on a purchase nobody can
    // make.
    const bool gunsFree = Done(screen, kBargain) || Named(map, "gunsellsman") == nullptr;
    // Gold is gathered up to 150 while the bridge is wanted, so at 60 the pickups come before the
    // guns; once nothing lies about, 60 is enough to buy them.
    const bool needGold = (!gunsFree && gold < kGunsPrice) ||
                          (!bridgeBought && !BridgeLaid(map) && gold < kBridgePrice + kGunsPrice);
    if (needGold && LyingAbout(map)) return "gold";
    if (!gunsFree && gold >= kGunsPrice) return "buy the guns";
    if (!Exists(map, "rescuestart")) return "fetch the boss";
    if (!Alive(boatman) || boatman->GetOwner() != kPlayer) return "rescue";
    if (store != nullptr && store->GetOwner() == kPlayer && store->GetWorkerCount() == 0)
        return "staff the store";
    // Below 100 here nothing is left to pick up, so the player waits for gold from elsewhere.
    if (!bridgeBought && !BridgeLaid(map)) return gold >= kBridgePrice ? "buy the bridge" : "";
    if (!Started(screen, kLandHo)) return "to the crossing";
    // A bridge held but not yet laid; once its terrain shows, the goal moves on to the far bank.
    if (bridgeBought && !BridgeLaid(map)) return "lay the bridge";
    return Alive(boss) ? "far bank" : "";
}

// A string that matches no branch gives no order.
void CBanditTraitorPlayer::Act(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    CCharacter* sheriff = Sheriff(map);
    CCharacter* deputy = Named(map, "deputy");
    CCharacter* birch = Named(map, "birch");
    CCharacter* boss = Named(map, "boss");
    const std::vector<CCharacter*> fighters = Fighters(map);
    // Errands fall to birch first, then the deputy, and to the sheriff when neither lives.
    CCharacter* runner1 = Alive(birch) ? birch : (Alive(deputy) ? deputy : sheriff);
    std::vector<CCharacter*> posse = fighters;
    // The boss is left out here and added for the legs she must ride along on.
    posse.push_back(sheriff);
    if (goal == "sheriff into the den") {
        hand.SendGroup({sheriff}, CellCentre(map, kDenNorth));
    } else if (goal.rfind("ride to ", 0) == 0) {
        // The man is looked up again and his present centre used; the cell in the goal's name is
        // not read back.
        if (const CCharacter* idle = Loafer(map, *sheriff)) hand.SendGroup({sheriff}, CentreOf(*idle));
    } else if (goal == "ride south" || goal == "ride north") {
        hand.SendGroup({sheriff}, CellCentre(map, goal == "ride south" ? kDenSouth : kDenNorth));
    } else if (goal == "fight") {
        CCharacter* target = Threat(map);
        // Fighters already attacking are left out, so a repeated order does not disturb them.
        std::vector<CCharacter*> idle;
        for (CCharacter* fighter : fighters)
            if (fighter->GetAI() == nullptr || !fighter->GetAI()->IsAttacking()) idle.push_back(fighter);
        if (target != nullptr && !idle.empty()) hand.AttackWith(Objects(idle), target);
    } else if (goal == "disguise") {
        // The deputy is preferred here, unlike the other errands, where birch goes first.
        hand.SendInto(Alive(deputy) ? deputy : runner1, "switch");
    } else if (goal == "meet the boss") {
        if (Alive(deputy)) hand.SendInto(deputy, "camp");
        // The sheriff is sent even when the deputy is dead.
        hand.SendInto(sheriff, "camp");
    } else if (goal == "hitching rail") {
        hand.SendInto(runner1, "uniformback");
    } else if (goal == "homestead") {
        hand.SendGroup(Objects(posse), CellCentre(map, spot::kHorseStolen));
    } else if (goal == "hotel") {
        hand.TapObject(lesson::BuildingNamed(map, "hotel"));
    } else if (goal == "gold") {
        hand.PickUpNearest(runner1);
    } else if (goal == "buy the guns") {
        hand.SendInto(runner1, "freegunslingers");
    } else if (goal == "fetch the boss") {
        hand.SendGroup(Objects(posse), CellCentre(map, spot::kBossCamp));
    } else if (goal == "rescue") {
        if (Alive(boss)) posse.push_back(boss);
        hand.SendGroup(Objects(posse), CellCentre(map, spot::kBoatman));
    } else if (goal == "staff the store") {
        hand.Employ(Named(map, "rescueboatman"), lesson::BuildingNamed(map, "genstore"));
    } else if (goal == "buy the bridge") {
        hand.BuyAt(lesson::BuildingNamed(map, "genstore"), "btn_toy_bridge");
    } else if (goal == "to the crossing") {
        if (Alive(boss)) posse.push_back(boss);
        hand.SendGroup(Objects(posse), CellCentre(map, spot::kCrossing));
    } else if (goal == "lay the bridge") {
        hand.UseTool(CToolsManager::kBridge, CellCentre(map, kShore));
    } else if (goal == "far bank") {
        // Goal names this only while the boss lives, so both pointers hold.
        hand.SendGroup({sheriff, boss}, CellCentre(map, kFarBank));
    }
}
