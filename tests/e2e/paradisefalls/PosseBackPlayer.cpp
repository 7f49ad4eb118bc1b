/*
 * Steers the two brothers through one level by turning the state of its tasks and map into a short
 * goal string, then turning that string back into orders for the hand. Play passes its gates, asks
 * Goal what is wanted now, lets the pace decide whether to act on it, and has Pursue carry it out.
 * Progress is read afresh from the task manager and the props left on the map instead of being
 * remembered here, so a new player can take up a loaded game midway. The goal strings are a
 * contract between Goal and Pursue: a changed prefix must change in both.
 */
#include "tests/e2e/paradisefalls/PosseBackPlayer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/common/CharacterType.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/map/PropType.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 19;
constexpr int32_t kChickenCount = 252;
constexpr int32_t kDeputies = 254;
constexpr int32_t kHotelDone = 255;
constexpr int32_t kWoodsman = 256;
constexpr int32_t kHorseman = 257;
const char* const kBrothers[] = {"brother1", "brother2"};

using lesson::CellCentre;
using lesson::Named;
using lesson::WaitingStep;

// x is the column and y the row, the order in which CellCentre and GetPropAt are given them.
struct Cell {
    int32_t x;
    int32_t y;
};

// A cell of each errand's zone where both brothers can stand: the hotel's yard, the clearing's road, the
// pasture's gate.
struct Visit {
    CPosseBackPlayer::Errand errand;
    const char* zone;
    Cell at;
    // An errand is under way once startTask is accepted and until doneTask is done. The hotel's
    // spans two tasks, 254 to 255; the other two begin and end with one.
    int32_t startTask;
    int32_t doneTask;
};
const Visit kVisits[] = {
    {CPosseBackPlayer::Errand::Hotel, "hotelzone", {12, 17}, kDeputies, kHotelDone},
    {CPosseBackPlayer::Errand::Woodsman, "woodzone", {23, 6}, kWoodsman, kWoodsman},
    {CPosseBackPlayer::Errand::Horseman, "horsezone", {9, 30}, kHorseman, kHorseman},
};

// Null for a missing manager or an unknown id, which Started and Done then both read as false.
const CTask* Task(CGameplayScreen& screen, int32_t id) {
    return screen.taskManager != nullptr ? screen.taskManager->FindTask(id) : nullptr;
}

bool Started(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->accepted;
}

bool Done(CGameplayScreen& screen, int32_t id) {
    const CTask* task = Task(screen, id);
    return task != nullptr && task->done;
}

// False both when the task has no waiting step and when that step is of another kind, since the
// cast gives null for either.
template <typename Step>
bool WaitsFor(CGameplayScreen& screen, int32_t id) {
    return dynamic_cast<const Step*>(WaitingStep(screen, id)) != nullptr;
}

bool Alive(const CMapCharacter* character) {
    return character != nullptr && !character->IsDead();
}

// The living chicken nearest the hunter, other than the one his brother goes for.
const CMapCharacter* NearestChicken(const CGameMap& map, const CMapCharacter& hunter,
                                    const CMapCharacter* taken) {
    // Squared distances order the birds as true ones would: 3 across and 4 down gives 25. On a tie
    // the earlier in the list stays, and null comes back when no bird is left.
    const CMapCharacter* nearest = nullptr;
    int64_t best = INT64_MAX;
    for (const CMapCharacter* character : map.characters) {
        if (!Alive(character) || character == taken || character->GetOwner() != kOwnerFirstSide) continue;
        const CharacterType* type = character->GetType();
        if (type == nullptr || type->isPrey == 0) continue;
        const int64_t dx = character->CentreX() - hunter.CentreX();
        const int64_t dy = character->CentreY() - hunter.CentreY();
        if (dx * dx + dy * dy >= best) continue;
        best = dx * dx + dy * dy;
        nearest = character;
    }
    return nearest;
}

// The cells holding a prop of the name, nearest the character first.
std::vector<Cell> PropsByDistance(const CGameMap& map, const char* name, const CMapCharacter& from) {
    std::vector<std::pair<int64_t, Cell>> found;
    for (int32_t row = 0; row < map.rows; ++row)
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            if (prop == nullptr || prop->type == nullptr || std::strcmp(prop->type->name, name) != 0)
                continue;
            const Vec2 at = CellCentre(map, column, row);
            const int64_t dx = at.x - from.CentreX();
            const int64_t dy = at.y - from.CentreY();
            found.push_back({dx * dx + dy * dy, Cell{column, row}});
        }
    // Only the distances are compared, as Cell has no ordering of its own; cells equally far away
    // may come out in either order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Cell> cells;
    for (const auto& [distance, cell] : found)
        cells.push_back(cell);
    return cells;
}

int32_t CountProps(const CGameMap& map, const char* name) {
    int32_t count = 0;
    for (int32_t row = 0; row < map.rows; ++row)
        for (int32_t column = 0; column < map.columns; ++column) {
            const MapProp* prop = map.GetPropAt(column, row);
            count += prop != nullptr && prop->type != nullptr && std::strcmp(prop->type->name, name) == 0;
        }
    return count;
}

}  // namespace

void CPosseBackPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->taskManager == nullptr) return;
    // Pursue can give several selections and taps in one call, so no new goal is even worked out
    // until the hand has finished them.
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    // Only repeats in a row are dropped: a walk to the woods broken off by the hunt is listed
    // again afterwards.
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CPosseBackPlayer::Goal(CGameplayScreen& screen) const {
    const CGameMap& map = *screen.map;
    // Pursue dereferences both brothers, so no goal may be given unless both are found and alive.
    for (const char* brother : kBrothers)
        if (!Alive(Named(map, brother))) return "";
    // The errand under way, at the step that waits for the brothers' work.
    if (WaitsFor<CWaitCasualtiesStep>(screen, kChickenCount))
        return "chicken " + std::to_string(Task(screen, kChickenCount)->currentStep);
    // These waits must be tested before the check for an errand under way, which would answer with
    // an empty goal for the same tasks. The count makes the goal change with progress: four piles
    // give "wood 4", and one picked up gives "wood 3".
    if (WaitsFor<CWaitResourceStep>(screen, kWoodsman))
        return "wood " + std::to_string(CountProps(map, "goodie_woodpile"));
    if (WaitsFor<CWaitGoodiesStep>(screen, kHorseman))
        return "horseshoe " + std::to_string(CountProps(map, "goodie_horseshoe"));
    // An errand begun and not finished is talking, or changing the brothers' clothes: wait for it.
    for (const Visit& visit : kVisits)
        if (Started(screen, visit.startTask) && !Done(screen, visit.doneTask)) return "";
    // The first unfinished errand in the given order wins; one left out of the order is never
    // ridden to.
    for (Errand errand : order)
        for (const Visit& visit : kVisits)
            if (visit.errand == errand && !Done(screen, visit.doneTask))
                return std::string("to ") + visit.zone;
    return "";
}

void CPosseBackPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CMapCharacter* first = Named(map, kBrothers[0]);
    const CMapCharacter* second = Named(map, kBrothers[1]);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. An empty goal matches no branch and gives no order.
    if (goal.rfind("to ", 0) == 0) {
        for (const Visit& visit : kVisits)
            if (goal == std::string("to ") + visit.zone)
                hand.SendGroup({first, second}, CellCentre(map, visit.at.x, visit.at.y));
    } else if (goal.rfind("chicken ", 0) == 0) {
        // Each brother on a bird of his own.
        const CMapCharacter* mine = NearestChicken(map, *first, nullptr);
        // With a single bird left the first brother takes it and the second gets no order.
        if (mine != nullptr) hand.Attack(first, mine);
        if (const CMapCharacter* his = NearestChicken(map, *second, mine)) hand.Attack(second, his);
    } else if (goal.rfind("wood ", 0) == 0 || goal.rfind("horseshoe ", 0) == 0) {
        // Each brother sent to pick up a pile (or a shoe) of his own: the nearest, and the next for the
        // other.
        const char* name = goal[0] == 'w' ? "goodie_woodpile" : "goodie_horseshoe";
        const std::vector<Cell> mine = PropsByDistance(map, name, *first);
        if (mine.empty()) return;
        hand.Select(first);
        hand.TapWorld(CellCentre(map, mine.front().x, mine.front().y));
        // Sorted by the second brother's own distance, passing over the pile already given away.
        // If both stand nearest the same pile, the first gets it and the second his next nearest;
        // with one pile left the loop ends without an order for him.
        for (const Cell& cell : PropsByDistance(map, name, *second)) {
            if (cell.x == mine.front().x && cell.y == mine.front().y) continue;
            hand.Select(second);
            hand.TapWorld(CellCentre(map, cell.x, cell.y));
            break;
        }
    }
}
