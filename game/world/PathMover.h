#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/Vec2.h"
#include "game/common/CharacterType.h"
#include "game/world/PathSearch.h"

class CApplication;
class CGameMap;
class CMapCharacter;
class CPathOpenList;
class CPathWalker;
struct Serializer;

// A character's path: searches a route over the map's half-cells to a goal, keeps it as steps and world
// waypoints, and moves the character along it one tick at a time, claiming each half-cell as it enters it.
// A far goal is reached in legs: each search goes at most a few half-cells towards it and the next leg is
// searched when one ends. The character owns its mover and deletes it once it finishes or fails.
class CPathMover {
public:
    // How far one leg reaches, and how far a player's character retries when the short leg finds no way.
    static constexpr int32_t kLegLength = 12;
    static constexpr int32_t kLongLegLength = 26;
    // How far round a blocked goal a free half-cell is looked for.
    static constexpr int32_t kGoalSnapRadius = 10;
    // A computer character gives a walking one in its way this long to move on.
    static constexpr int8_t kWaitTicks = 30;

    // The character must also be a CPathWalker; otherwise the mover finds no path.
    CPathMover(CApplication* application, CMapCharacter* character, CGameMap* map);
    CPathMover(const CPathMover&) = delete;
    CPathMover& operator=(const CPathMover&) = delete;
    virtual ~CPathMover() = default;

    // Searches from the character's half-cell, or from `start` when given (it then becomes the first step),
    // and starts walking. False, with the mover finished, when no path is found.
    bool FindPath(int32_t goalColumn, int32_t goalRow, const CPathSearch::Cell* start = nullptr);
    // One tick of walking; false when the path ended without reaching its goal.
    bool Follow();
    // The character stops at the end of the step it walks now.
    void CutAfterCurrent();
    // Steps read back are checked against the grid and against each other; false on anything else.
    bool Serialize(Serializer& serializer);

    CDynArray<Vec2> waypoints{10};
    CDynArray<uint16_t> steps{10};
    int16_t current = 0;
    uint8_t finished = 0;
    int32_t speed = 0;
    Vec2 velocity;
    int8_t heading = 0;
    CApplication* app;
    CGameMap* map;
    CMapCharacter* character;
    int32_t cols = 0;
    int32_t rows = 0;
    int8_t waitTicks = 0;
    uint8_t continueToGoal = 0;
    int16_t goalCol = 0;
    int16_t goalRow = 0;
    int32_t searchGoalCol = 0;
    int32_t searchGoalRow = 0;

    // The open list every mover's search shares; only one search runs at a time.
    static CPathOpenList& SharedOpenList();

private:
    bool CharacterHalfCell(CPathSearch::Cell& out) const;
    Vec2 CharacterCentre() const;
    void PlaceCharacter(const Vec2& position);
    int32_t SpeedOf(const CharacterType* type) const;
    // Moves the goal at most `length` half-cells from the start and onto a half-cell that can be entered.
    CPathSearch::Cell LimitGoal(CPathSearch::Cell start, CPathSearch::Cell goal, int32_t length);
    CPathSearch::Cell SnapGoal(CPathSearch::Cell goal) const;
    bool Search(CPathSearch::Cell start, CPathSearch::Cell goal);
    bool AdvanceStep();
    void Finish();
    bool ContinueToGoal();
    void SetHeading();
    bool ReadSteps(Serializer& serializer, int16_t count);

    CPathWalker* walker;
};
