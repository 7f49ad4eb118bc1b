#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/common/CharacterType.h"
#include "game/world/PathMover.h"
#include "game/world/PathWalker.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"

// A character that a path mover can move: records its facing and animation and stands on the grid.
class CWalker : public CTestCharacter, public CPathWalker {
public:
    CWalker(CApplication* application, const CharacterType* walkerType, int32_t walkerOwner);

    Facing GetFacing() const override { return facing; }
    void SetFacing(Facing newFacing) override { facing = newFacing; }
    void SetAnimation(CharacterAnimKind kind) override { animation = kind; }
    bool IsWalking() const override { return mover != nullptr && mover->finished == 0; }
    const CharacterType* GetPaceType() const override { return type; }

    Facing facing = Facing::South;
    CharacterAnimKind animation = CharacterAnimKind::Idle;
    std::unique_ptr<CPathMover> mover;
};

// A map whose half-cells come from a grid picture, with walkers placed on it. The map's cells are 20 pixels,
// so half-cells are 10 and their centres lie at 5 + 10 x index.
class PathTest : public ::testing::Test {
protected:
    PathTest();

    // Sizes the map to the picture ('.' free, '#' blocked, '+' passable).
    void MakeMap(const std::string& gridPicture);
    void MakeOpenMap(int32_t halfColumns, int32_t halfRows);
    // A walker of that type (settler by default) standing on the half-cell, owned by the test.
    CWalker& Place(int32_t column, int32_t row, int32_t owner = 1, const CharacterType* type = nullptr);
    // Gives the walker a fresh mover and searches towards the goal.
    bool Order(CWalker& walker, int32_t column, int32_t row);
    // Ticks the walker until its mover finishes or fails, at most `limit` ticks; answers the ticks used.
    int32_t WalkToEnd(CWalker& walker, int32_t limit = 5000);
    CPathSearch::Cell HalfCellOf(const CWalker& walker) const;
    // Every half-cell whose search-mask byte is not 0.
    int32_t CountMarkedMask() const;

    // A fresh map for the test, or for each round of a test that loops.
    bool NewMap(int32_t columns, int32_t rows);

    std::unique_ptr<CTestMap> test = std::make_unique<CTestMap>();
    CGameMap* map = &test->map;
    CharacterType settler;
    CharacterType wagon;
    std::vector<std::unique_ptr<CWalker>> walkers;
};
