/*
 * Measures what one call of the map's Tick costs at 100, 500 and 2000 objects. The map is filled
 * once before the timed loop, so the iterations of a run go on ticking the same map.
 */
#include <benchmark/benchmark.h>

#include "engine/core/HashName.h"
#include "tests/game/map/MapObjectKinds.h"
#include "tests/game/map/MapPicture.h"

namespace {

// One map tick of a busy level: every building and character updated, with no arrivals due.
void BM_MapTick(benchmark::State& state) {
    const auto objects = static_cast<int32_t>(state.range(0));
    CTestMap test;
    if (!test.Create(64, 64)) {
        state.SkipWithError("no map");
        return;
    }
    CTestFactory factory(&test.app);
    test.map.objectFactory = &factory;
    BuildingType house;
    MakeBuildingType(house, 5, {"2112", "1111"});
    // A quarter are buildings, 32 to a row with rows three apart: number 33 goes to (4, 3). Even
    // 500 of them start no lower than row 45, clear of the characters from row 64 on.
    for (int32_t i = 0; i < objects / 4; ++i)
        test.map.AddBuilding(new CTestBuilding(&test.app, &house), (i * 4) % 128, (i * 4) / 128 * 3, 1);
    SpawnInfo info;
    info.owner = 1;
    for (int32_t i = 0; i < objects - objects / 4; ++i)
        test.map.SpawnCharacter(HashName("settler_male"), i % 128, 64 + i / 128, info);
    for (auto _ : state)
        test.map.Tick();
    state.SetItemsProcessed(state.iterations() * objects);
}

}  // namespace

BENCHMARK(BM_MapTick)->Arg(100)->Arg(500)->Arg(2000);
