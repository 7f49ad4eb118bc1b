#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "tests/game/world/AiFixture.h"
#include "tests/game/world/BusyTown.h"

namespace {

constexpr int32_t kBuildings = 100;
// 128 x 128 half-cells: room for a hundred buildings and five hundred people.
constexpr int32_t kMapCells = 64;

std::unique_ptr<AiWorld> BusyLevel(int32_t people, benchmark::State& state) {
    std::srand(1);
    auto world = std::make_unique<AiWorld>(kMapCells, kMapCells);
    world->app.randomValues = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7};
    if (!world->Ready() || busytown::AddBuildings(&world->app, world->Map(), kBuildings) != kBuildings ||
        busytown::AddPeople(world->Map(), people) != people) {
        state.SkipWithError("the busy level could not be laid out");
        return nullptr;
    }
    // The town keeps its people however long the run: nobody leaves for want of a home or of food.
    world->screen->DisableAlert(kAlertKindHomeless);
    world->screen->DisableAlert(kAlertKindFood);
    // Past the first look around, into the town's everyday life.
    world->Tick(100);
    return world;
}

// Both benchmarks give the same counters, as the CSV and JSON reports need every run to: the people on the
// map and the size of the level's saved record, both taken outside the timed loop.
void ReportTown(benchmark::State& state, AiWorld& world, size_t recordBytes) {
    state.counters["people"] = static_cast<double>(world.Map().characters.count);
    state.counters["record_bytes"] = static_cast<double>(recordBytes);
}

// One frame of the level's world: the map with every building and character and their AI, the economy,
// the pop-ups and the disasters.
void BM_WorldTick(benchmark::State& state) {
    const auto people = static_cast<int32_t>(state.range(0));
    std::unique_ptr<AiWorld> world = BusyLevel(people, state);
    if (world == nullptr) return;
    for (auto _ : state)
        world->Tick();
    state.SetItemsProcessed(state.iterations() * people);
    ReportTown(state, *world, world->Save().size());
}

// The level written as a saved game's record and read back into a fresh world.
void BM_SaveAndResume(benchmark::State& state) {
    const auto people = static_cast<int32_t>(state.range(0));
    std::unique_ptr<AiWorld> world = BusyLevel(people, state);
    if (world == nullptr) return;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto resumed = std::make_unique<AiWorld>(kMapCells, kMapCells);
        state.ResumeTiming();
        const std::vector<uint8_t> record = world->Save();
        if (record.empty() || !resumed->Resume(record)) {
            state.SkipWithError("the record did not read back");
            return;
        }
        bytes = record.size();
        state.PauseTiming();
        resumed.reset();
        state.ResumeTiming();
    }
    ReportTown(state, *world, bytes);
}

}  // namespace

BENCHMARK(BM_WorldTick)->Arg(60)->Arg(120)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAndResume)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);
