/*
 * Sets up the small worlds the path tests run in: a fresh map, walkers standing on its half-cells
 * and a mover for each walker that gets an order. A test makes the map first, then places walkers,
 * orders them and ticks them until the walk ends.
 */
#include "tests/game/world/PathFixture.h"

CWalker::CWalker(CApplication* application, const CharacterType* walkerType, int32_t walkerOwner)
    : CTestCharacter(application) {
    type = walkerType;
    owner = walkerOwner;
}

PathTest::PathTest() {
    settler.index = 7;
    settler.walkSpeed = 20480;
    wagon.index = 14;
    wagon.isWagon = 1;
    wagon.walkSpeed = 20480;
}

bool PathTest::NewMap(int32_t columns, int32_t rows) {
    // The walkers and their movers were built with pointers into the old map object, so they go
    // before it is replaced.
    walkers.clear();
    test = std::make_unique<CTestMap>();
    map = &test->map;
    // Movement at the small devices' scale: a walkSpeed of 20480 is 320, 1.25 pixels a tick.
    test->app.scrollMetrics[3] = 128;
    return test->Create(columns, rows);
}

void PathTest::MakeMap(const std::string& gridPicture) {
    const std::vector<std::string> lines = PictureLines(gridPicture);
    // Each character is a half-cell and two make a map cell: 18 by 6 characters give 9 by 3 cells.
    ASSERT_TRUE(NewMap(static_cast<int32_t>(lines[0].size()) / 2, static_cast<int32_t>(lines.size()) / 2));
    ASSERT_TRUE(SetGridPicture(*map, gridPicture));
}

void PathTest::MakeOpenMap(int32_t halfColumns, int32_t halfRows) {
    ASSERT_TRUE(NewMap(halfColumns / 2, halfRows / 2));
}

CWalker& PathTest::Place(int32_t column, int32_t row, int32_t owner, const CharacterType* type) {
    walkers.push_back(std::make_unique<CWalker>(&test->app, type != nullptr ? type : &settler, owner));
    CWalker& walker = *walkers.back();
    // Positions are in 1/256 pixel: column 2 has its centre at 25 pixels, stored as 6400.
    walker.CenterOn((5 + 10 * column) << 8, (5 + 10 * row) << 8);
    map->grid.GetEntry(column, row)->character = &walker;
    return walker;
}

bool PathTest::Order(CWalker& walker, int32_t column, int32_t row) {
    walker.mover = std::make_unique<CPathMover>(&test->app, &walker, map);
    return walker.mover->FindPath(column, row);
}

int32_t PathTest::WalkToEnd(CWalker& walker, int32_t limit) {
    int32_t ticks = 0;
    // A tick on which Follow fails is counted too. Reaching the limit raises no error, so callers
    // check where the walker stands.
    while (ticks < limit && walker.mover->finished == 0) {
        ++ticks;
        if (!walker.mover->Follow()) break;
    }
    return ticks;
}

CPathSearch::Cell PathTest::HalfCellOf(const CWalker& walker) const {
    return {map->WorldToHalfCell(walker.CentreX()), map->WorldToHalfCell(walker.CentreY())};
}

int32_t PathTest::CountMarkedMask() const {
    int32_t marked = 0;
    for (int32_t y = 0; y < map->grid.height; ++y) {
        for (int32_t x = 0; x < map->grid.width; ++x)
            marked += map->grid.MaskAt(x, y) != 0 ? 1 : 0;
    }
    return marked;
}
