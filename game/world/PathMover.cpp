/*
 * Moves a character over the map's half-cells along a searched path. FindPath clamps the goal,
 * shortens a distant one to a leg and fills two parallel lists, packed steps and their centre
 * points; AdvanceStep then claims the next half-cell in the grid and sets velocity and facing, and
 * Follow moves the character by that velocity until the waypoint is reached. When a shortened leg
 * runs out, ContinueToGoal searches again from where the character stands. Serialize saves the
 * steps and rebuilds the waypoints from them on reading.
 */
#include "game/world/PathMover.h"

#include <climits>
#include <cstdlib>

#include "engine/core/Serializer.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/world/PathOpenList.h"
#include "game/world/PathWalker.h"

namespace {

// The scroll metric that scales walking speeds to the device (8.8).
constexpr int32_t kMovementScaleMetric = 3;
// 1/sqrt(2) in 8.8, for the diagonal legs.
constexpr int32_t kDiagonalFactor = 183;
// A saved path's speeds and velocities stay below this (24.8 pixels per tick), so moving never overflows.
constexpr int32_t kMaxSavedSpeed = 1 << 16;

// Zero counts as positive; the callers here pass a nonzero difference.
int32_t Sign(int32_t v) {
    return v < 0 ? -1 : 1;
}

}  // namespace

// One list serves the best-first searches of all movers, so two such searches must not run at the
// same time.
CPathOpenList& CPathMover::SharedOpenList() {
    static CPathOpenList list;
    return list;
}

CPathMover::CPathMover(CApplication* application, CMapCharacter* mapCharacter, CGameMap* gameMap)
    : app(application),
      map(gameMap),
      character(mapCharacter),
      walker(dynamic_cast<CPathWalker*>(mapCharacter)) {
    if (map != nullptr) {
        cols = map->grid.width;
        rows = map->grid.height;
    }
    // For a character that is no walker, CharacterHalfCell fails and FindPath refuses to start.
    if (walker == nullptr) return;
    heading = static_cast<int8_t>(walker->GetFacing());
    speed = SpeedOf(walker->GetPaceType());
}

// The result is in 24.8 pixels per tick. With a walkSpeed of 2560 and the fallback scale of 128, a
// half in 8.8, it is 1280 >> 5 = 40. The product is taken in 64 bits so that it cannot overflow.
int32_t CPathMover::SpeedOf(const CharacterType* type) const {
    if (type == nullptr) return 0;
    CGameServices* services = FindGameServices(app);
    const int32_t scale = services != nullptr ? services->GetScrollMetric(kMovementScaleMetric) : 128;
    return static_cast<int32_t>((int64_t{type->walkSpeed} * scale) >> 8) >> 5;
}

Vec2 CPathMover::CharacterCentre() const {
    return {character->bounds.x + character->bounds.w / 2, character->bounds.y + character->bounds.h / 2};
}

void CPathMover::PlaceCharacter(const Vec2& position) {
    character->CenterOn(position.x, position.y);
}

bool CPathMover::CharacterHalfCell(CPathSearch::Cell& out) const {
    if (character == nullptr || walker == nullptr || map == nullptr) return false;
    out = {map->WorldToHalfCell(character->CentreX()), map->WorldToHalfCell(character->CentreY())};
    return map->grid.Contains(out.column, out.row);
}

// With a start cell given, the path is searched from there instead of from the character's own
// half-cell. A false result also covers a path that was found but whose first step could not be
// taken.
bool CPathMover::FindPath(int32_t toColumn, int32_t toRow, const CPathSearch::Cell* start) {
    CPathSearch::Cell from;
    if (!CharacterHalfCell(from) || cols < 1 || rows < 1) {
        finished = 1;
        return false;
    }
    if (start != nullptr) {
        if (!map->grid.Contains(start->column, start->row)) {
            finished = 1;
            return false;
        }
        from = *start;
    }
    // Cleared before LimitGoal, which sets it when it shortens the goal; a flag left from an
    // earlier leg would cause a needless further search.
    continueToGoal = 0;
    goalCol = static_cast<int16_t>(std::clamp(toColumn, 0, cols - 1));
    goalRow = static_cast<int16_t>(std::clamp(toRow, 0, rows - 1));
    bool found = Search(from, LimitGoal(from, {goalCol, goalRow}, kLegLength));
    // A shortened goal may lie in a spot that cannot be reached although the real one can, so the
    // player's characters get a second try with a longer leg. An unshortened goal would give the
    // same search again.
    if (!found && character->GetOwner() == kOwnerPlayer && continueToGoal != 0) {
        continueToGoal = 0;
        found = Search(from, LimitGoal(from, {goalCol, goalRow}, kLongLegLength));
    }
    if (!found) {
        continueToGoal = 0;
        finished = 1;
        return false;
    }
    if (start != nullptr) {
        const CPathSearch search(*map);
        // The given start becomes the first step, so the character walks to it before following
        // the path. Both lists get an entry at the same index, as they are read with one counter.
        if (!steps.InsertAt(0, CPathSearch::PackStep(from.column, from.row)) ||
            !waypoints.InsertAt(0, search.HalfCellCentre(from.column, from.row))) {
            finished = 1;
            return false;
        }
    }
    // AdvanceStep counts up before it reads, so -1 makes it begin with step 0.
    current = -1;
    finished = 0;
    return AdvanceStep();
}

// Shortens along the longer axis and scales the other to keep the direction. With a length of 10,
// a goal 30 columns and 15 rows away becomes one 10 columns and 10 * 15 / 30 = 5 rows away.
CPathSearch::Cell CPathMover::LimitGoal(CPathSearch::Cell start, CPathSearch::Cell goal, int32_t length) {
    if (start == goal) return goal;
    const int32_t dx = goal.column - start.column;
    const int32_t dy = goal.row - start.row;
    if (std::abs(dx) >= std::abs(dy) && std::abs(dx) > length) {
        const int32_t along = length * Sign(dx);
        goal = {start.column + along, start.row + along * dy / dx};
        continueToGoal = 1;
    } else if (std::abs(dy) > std::abs(dx) && std::abs(dy) > length) {
        const int32_t along = length * Sign(dy);
        goal = {start.column + along * dx / dy, start.row + along};
        continueToGoal = 1;
    }
    return SnapGoal(goal);
}

// Moves a blocked goal to the nearest open half-cell within the snap radius, measured as columns
// plus rows. If there is none, the goal comes back unchanged and the search has to deal with it.
CPathSearch::Cell CPathMover::SnapGoal(CPathSearch::Cell goal) const {
    const CPathSearch search(*map);
    if (search.IsPassable(goal.column, goal.row) && search.IsWalkable(goal.column, goal.row)) return goal;
    int32_t best = INT32_MAX;
    CPathSearch::Cell snapped = goal;
    const int32_t top = std::max(0, goal.row - kGoalSnapRadius);
    const int32_t bottom = std::min(rows - 1, goal.row + kGoalSnapRadius);
    const int32_t left = std::max(0, goal.column - kGoalSnapRadius);
    const int32_t right = std::min(cols - 1, goal.column + kGoalSnapRadius);
    for (int32_t row = top; row <= bottom; ++row) {
        for (int32_t column = left; column <= right; ++column) {
            if (!search.IsPassable(column, row) || !search.IsWalkable(column, row)) continue;
            const int32_t distance = std::abs(column - goal.column) + std::abs(row - goal.row);
            // The last of equally near half-cells wins.
            if (distance <= best) {
                best = distance;
                snapped = {column, row};
            }
        }
    }
    return snapped;
}

bool CPathMover::Search(CPathSearch::Cell start, CPathSearch::Cell goal) {
    searchGoalCol = goal.column;
    searchGoalRow = goal.row;
    CPathSearch search(*map);
    const CharacterType* type = character->GetType();
    // Wagons take the wavefront search, which does without the shared open list.
    if (type != nullptr && type->isWagon != 0) return search.Wavefront(start, goal, steps, waypoints);
    return search.BestFirst(SharedOpenList(), start, goal, steps, waypoints);
}

void CPathMover::Finish() {
    finished = 1;
    walker->SetAnimation(CharacterAnimKind::Idle);
}

bool CPathMover::AdvanceStep() {
    ++current;
    if (current >= steps.count) {
        current = static_cast<int16_t>(steps.count);
        // Finishing first leaves the character idle if there is no further leg; a new one found by
        // ContinueToGoal clears the finished flag again.
        Finish();
        return ContinueToGoal();
    }
    // A step holds the column in its low byte and the row above it: 0x0503 is column 3, row 5.
    const int32_t column = steps[current] & 0xff;
    const int32_t row = steps[current] >> 8;
    GridEntry* entry = map->grid.GetEntry(column, row);
    if (entry == nullptr) {
        Finish();
        return false;
    }
    // Both the number 1 and the character '1' mark a blocked half-cell.
    const bool open = entry->passability != 1 && entry->passability != '1';
    // A path searched from a given start cell may begin on the character's own half-cell.
    if (open && (entry->character == nullptr || entry->character == character)) {
        CPathSearch::Cell here;
        if (CharacterHalfCell(here)) {
            GridEntry* old = map->grid.GetEntry(here.column, here.row);
            // Given up only while it still names this character, so that another's claim is not
            // wiped out.
            if (old->character == character) old->character = nullptr;
        }
        // Claimed before the character gets there, so that other movers already find the half-cell
        // taken.
        entry->character = character;
        SetHeading();
        walker->SetAnimation(CharacterAnimKind::Walk);
        walker->SetFacing(static_cast<Facing>(heading));
        return true;
    }
    // Blocked by the ground itself: the walk ends here without a search for the rest of the way.
    if (entry->character == nullptr) {
        Finish();
        return false;
    }
    const auto* blocker = dynamic_cast<const CPathWalker*>(entry->character);
    if (blocker != nullptr && blocker->IsWalking()) {
        if (IsHostileOwner(character->GetOwner())) {
            waitTicks = kWaitTicks;
            // Before the first step there is no waypoint to step back to: the character waits where it
            // stands and tries the first step again.
            --current;
            if (current >= 0) PlaceCharacter(waypoints[current]);
            walker->SetAnimation(CharacterAnimKind::Idle);
            return true;
        }
        // A moving blocker makes the path out of date, so even an unshortened walk is searched
        // anew. Behind a standing one the walk goes on only if its goal had been shortened.
        continueToGoal = 1;
    }
    Finish();
    return ContinueToGoal();
}

bool CPathMover::ContinueToGoal() {
    if (continueToGoal == 0) return false;
    current = 0;
    // The goal is kept in goalCol and goalRow, so the old leg can be dropped before the next is
    // searched.
    steps.RemoveAll();
    waypoints.RemoveAll();
    if (!FindPath(goalCol, goalRow)) {
        finished = 1;
        return false;
    }
    return true;
}

void CPathMover::SetHeading() {
    const Vec2 centre = CharacterCentre();
    const int32_t dx = waypoints[current].x - centre.x;
    const int32_t dy = waypoints[current].y - centre.y;
    // Both axes get this share, so a diagonal covers about the same distance a tick: a speed of 64
    // gives 45 on each axis, a length of about 63.6.
    const int32_t diagonal = speed * kDiagonalFactor >> 8;
    if (dx == 0 && dy == 0) {
        finished = 1;
    } else if (dy == 0) {
        velocity.Set(dx > 0 ? speed : -speed, 0);
        heading = static_cast<int8_t>(dx > 0 ? Facing::East : Facing::West);
    } else if (dx == 0) {
        velocity.Set(0, dy > 0 ? speed : -speed);
        heading = static_cast<int8_t>(dy > 0 ? Facing::South : Facing::North);
    } else if (dx == dy) {
        velocity.Set(diagonal * Sign(dx), diagonal * Sign(dx));
        heading = static_cast<int8_t>(dx < 0 ? Facing::NorthWest : Facing::SouthEast);
    } else if (dx == -dy) {
        velocity.Set(diagonal * Sign(dx), -diagonal * Sign(dx));
        heading = static_cast<int8_t>(dx < 0 ? Facing::SouthWest : Facing::NorthEast);
    } else {
        // Off the eight directions the velocity points straight at the waypoint, with the length
        // set to the speed.
        velocity.Set(dx, dy);
        velocity.Normalize();
        velocity.Scale(speed);
        heading = static_cast<int8_t>(Facing::SouthWest);
    }
}

bool CPathMover::Follow() {
    bool move = true;
    if (waitTicks > 0) {
        const int8_t was = waitTicks--;
        if (was > 1) return true;
        // The last waiting tick does not move the character but falls through to try the blocked
        // step again.
        move = false;
    }
    // A character that was blocked before its first step still has current at -1 and comes through
    // here.
    if (current < 0 || current >= steps.count) return AdvanceStep();
    const Vec2 centre = CharacterCentre();
    const Vec2 next = move ? Vec2{centre.x + velocity.x, centre.y + velocity.y} : centre;
    const Vec2& target = waypoints[current];
    // Goes on while at least one more tick's movement is left on both axes. At 40 a tick and 100
    // to go, the first tick leaves 60 and moves on; the second would leave 20 and snaps to the
    // waypoint instead. On a straight leg the still axis compares 0 with 0 and does not end it.
    if (std::abs(target.x - next.x) >= std::abs(velocity.x) &&
        std::abs(target.y - next.y) >= std::abs(velocity.y)) {
        PlaceCharacter(next);
        return true;
    }
    // Placed before advancing, because AdvanceStep measures the next heading from the character's
    // centre and may empty the list that target refers to.
    PlaceCharacter(target);
    return AdvanceStep();
}

// Lets the character finish the step it is on and then stop. With current at 2, steps 0 to 2
// remain; at -1 none do. Clearing the flag keeps the shortened list from being taken for a leg to
// continue.
void CPathMover::CutAfterCurrent() {
    const int32_t keep = std::clamp<int32_t>(current + 1, 0, steps.count);
    steps.count = keep;
    waypoints.count = keep;
    continueToGoal = 0;
}

bool CPathMover::Serialize(Serializer& serializer) {
    serializer.Short(&current);
    serializer.UChar(&finished);
    serializer.Int(&speed);
    serializer.Int(&velocity.x);
    serializer.Int(&velocity.y);
    serializer.Char(&heading);
    serializer.Char(&waitTicks);
    serializer.Short(&goalCol);
    serializer.Short(&goalRow);
    serializer.UChar(&continueToGoal);
    int16_t count = static_cast<int16_t>(steps.count);
    serializer.Short(&count);
    if (!serializer.ok) return false;
    if (!serializer.writing) return ReadSteps(serializer, count);
    if (count == 0) return true;
    // The first step is written as a full cell, the later ones as a byte with the change from the
    // one before.
    int16_t column = static_cast<int16_t>(steps[0] & 0xff);
    int16_t row = static_cast<int16_t>(steps[0] >> 8);
    serializer.Short(&column);
    serializer.Short(&row);
    for (int32_t i = 1; i < count; ++i) {
        const int32_t dx = (steps[i] & 0xff) - (steps[i - 1] & 0xff);
        const int32_t dy = (steps[i] >> 8) - (steps[i - 1] >> 8);
        // Adding 1 makes both changes 0 to 2, one in each half of the byte: a step of +1 column
        // and -1 row is 2 * 16 + 0 = 32.
        int8_t change = static_cast<int8_t>((dx + 1) * 16 + (dy + 1));
        serializer.Char(&change);
    }
    return serializer.ok;
}

// Checks the values already read by Serialize before they are used as indices or speeds. A false
// result can leave part of the path in the lists.
bool CPathMover::ReadSteps(Serializer& serializer, int16_t count) {
    steps.RemoveAll();
    waypoints.RemoveAll();
    if (map == nullptr || count < 0 || count > cols * rows) return false;
    // Both ends are legal: -1 is a path before its first step, and a value equal to count is one
    // that has run out.
    if (current < -1 || current > count || heading < 0 || heading >= kFacingCount) return false;
    if (std::abs(speed) > kMaxSavedSpeed || std::abs(velocity.x) > kMaxSavedSpeed ||
        std::abs(velocity.y) > kMaxSavedSpeed)
        return false;
    goalCol = static_cast<int16_t>(std::clamp<int32_t>(goalCol, 0, cols - 1));
    goalRow = static_cast<int16_t>(std::clamp<int32_t>(goalRow, 0, rows - 1));
    if (count == 0) return true;
    int16_t column = 0;
    int16_t row = 0;
    serializer.Short(&column);
    serializer.Short(&row);
    const CPathSearch search(*map);
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            int8_t change = 0;
            serializer.Char(&change);
            const int32_t dx = ((change >> 4) & 0x0f) - 1;
            const int32_t dy = (change & 0x0f) - 1;
            // Consecutive steps are neighbours; anything else is not a path this game wrote.
            if (change < 0 || dx > 1 || dy > 1 || (dx == 0 && dy == 0)) return false;
            column = static_cast<int16_t>(column + dx);
            row = static_cast<int16_t>(row + dy);
        }
        // Tested before the cell is stored, so neither a failed read nor a step off the grid gets
        // into the path.
        if (!serializer.ok || !map->grid.Contains(column, row)) return false;
        if (!steps.Add(CPathSearch::PackStep(column, row)) ||
            !waypoints.Add(search.HalfCellCentre(column, row)))
            return false;
    }
    return true;
}
