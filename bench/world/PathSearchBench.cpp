#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/world/PathOpenList.h"
#include "game/world/PathSearch.h"
#include "tests/game/map/MapPicture.h"
#include "tests/game/world/SortedOpenList.h"

namespace {

// The largest map: 127 x 127 cells, 254 x 254 half-cells.
constexpr int32_t kCells = 127;
constexpr int32_t kSide = 2 * kCells;

enum MapCase { kOpenGround, kMaze, kUnreachable };

void Block(CGameMap& map, int32_t x, int32_t y) {
    map.grid.GetEntry(x, y)->passability = 1;
}

// Open ground: corner to corner. Maze: walls every fourth column, each broken by a gap every 24 half-cells at
// a place that shifts from wall to wall, so the greedy search keeps running into walls and backing out of
// pockets on its way across. Unreachable: the goal sits inside a closed ring in the middle, so the search
// floods everything it can reach.
void BuildCase(CGameMap& map, MapCase mapCase, CPathSearch::Cell& start, CPathSearch::Cell& goal) {
    start = {1, 1};
    goal = {kSide - 2, kSide - 2};
    if (mapCase == kMaze) {
        for (int32_t x = 3, wall = 0; x < kSide - 1; x += 4, ++wall) {
            for (int32_t y = 0; y < kSide; ++y) {
                if ((y + wall * 7) % 24 != 0) Block(map, x, y);
            }
        }
        goal = {kSide - 2, 2};
    } else if (mapCase == kUnreachable) {
        goal = {kSide / 2, kSide / 2};
        for (int32_t i = -2; i <= 2; ++i) {
            Block(map, goal.column + i, goal.row - 2);
            Block(map, goal.column + i, goal.row + 2);
            Block(map, goal.column - 2, goal.row + i);
            Block(map, goal.column + 2, goal.row + i);
        }
    }
}

// Records what a search asks of its open list, so that the lists can be timed alone on the same sequence.
struct RecordingOpenList {
    struct Operation {
        bool push;
        PathOpenEntry entry;
    };
    void Clear() {
        inner.Clear();
        operations.push_back({false, PathOpenEntry{UINT16_MAX, 0, 0, 0}});
    }
    bool IsEmpty() const { return inner.IsEmpty(); }
    bool Push(const PathOpenEntry& entry) {
        operations.push_back({true, entry});
        return inner.Push(entry);
    }
    PathOpenEntry Pop() {
        operations.push_back({false, PathOpenEntry{}});
        return inner.Pop();
    }
    CPathOpenList inner;
    std::vector<Operation> operations;
};

// The case's figures, the same for every benchmark so that the CSV and JSON reports can list them in one
// header: the half-cells one search expands, whether it finds the goal, the path's steps and the operations
// it asks of its open list.
void ReportCase(benchmark::State& state, const RecordingOpenList& recorder,
                const std::vector<uint16_t>& expanded, bool found, const CDynArray<uint16_t>& steps) {
    state.counters["expanded"] = static_cast<double>(expanded.size());
    state.counters["found"] = found ? 1 : 0;
    state.counters["steps"] = found ? steps.count : 0;
    state.counters["operations"] = static_cast<double>(recorder.operations.size());
}

template <typename OpenList>
void BM_PathSearch(benchmark::State& state) {
    CTestMap test;
    if (!test.Create(kCells, kCells)) {
        state.SkipWithError("no map");
        return;
    }
    CPathSearch::Cell start;
    CPathSearch::Cell goal;
    BuildCase(test.map, static_cast<MapCase>(state.range(0)), start, goal);
    OpenList open;
    CPathSearch search(test.map);
    CDynArray<uint16_t> steps{10};
    CDynArray<Vec2> waypoints{10};
    RecordingOpenList recorder;
    std::vector<uint16_t> expanded;
    const bool found = search.BestFirst(recorder, start, goal, steps, waypoints, &expanded);
    ReportCase(state, recorder, expanded, found, steps);
    for (auto _ : state)
        benchmark::DoNotOptimize(search.BestFirst(open, start, goal, steps, waypoints));
}

// The open list's own share of a search: the offers and takes of the search replayed on the list alone.
template <typename OpenList>
void BM_OpenListAlone(benchmark::State& state) {
    CTestMap test;
    if (!test.Create(kCells, kCells)) {
        state.SkipWithError("no map");
        return;
    }
    CPathSearch::Cell start;
    CPathSearch::Cell goal;
    BuildCase(test.map, static_cast<MapCase>(state.range(0)), start, goal);
    RecordingOpenList recorder;
    CPathSearch search(test.map);
    CDynArray<uint16_t> steps{10};
    CDynArray<Vec2> waypoints{10};
    std::vector<uint16_t> expanded;
    const bool found = search.BestFirst(recorder, start, goal, steps, waypoints, &expanded);
    ReportCase(state, recorder, expanded, found, steps);
    OpenList open;
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const auto& operation : recorder.operations) {
            if (operation.push) {
                open.Push(operation.entry);
            } else if (operation.entry.distance == UINT16_MAX) {
                open.Clear();
            } else {
                sum += open.Pop().distance;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK_TEMPLATE(BM_OpenListAlone, CPathOpenList)
    ->ArgName("case")
    ->Arg(kOpenGround)
    ->Arg(kMaze)
    ->Arg(kUnreachable)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OpenListAlone, CSortedOpenList)
    ->ArgName("case")
    ->Arg(kOpenGround)
    ->Arg(kMaze)
    ->Arg(kUnreachable)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PathSearch, CPathOpenList)
    ->ArgName("case")
    ->Arg(kOpenGround)
    ->Arg(kMaze)
    ->Arg(kUnreachable)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PathSearch, CSortedOpenList)
    ->ArgName("case")
    ->Arg(kOpenGround)
    ->Arg(kMaze)
    ->Arg(kUnreachable)
    ->Unit(benchmark::kMicrosecond);
