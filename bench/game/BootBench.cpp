#include <benchmark/benchmark.h>

#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "game/app/TheGameGame.h"
#include "tests/engine/core/ScratchFolder.h"

// The whole program on the headless host from its start through the loader into the start menu, over the
// shipped packs; the run ends after two virtual seconds, when the menu has long been up. The host keeps only
// the last frame, so the figures are the game's own.
namespace {

CApplication* MakeGame() {
    return CTheGameGame::Create();
}

void BootToTheStartMenu(benchmark::State& state) {
    CScratchFolder saves;
    CHostSettings settings;
    settings.screenWidth = static_cast<int32_t>(state.range(0));
    settings.screenHeight = static_cast<int32_t>(state.range(1));
    settings.lockPath = saves.Path("dustvale.lock").c_str();
    settings.saveFolder = (saves.Folder() + "/").c_str();
    size_t frames = 0;
    for (auto _ : state) {
        CHeadlessHost host;
        host.KeepLastFrames(1);
        host.SetTimeLimit(2000);
        CPlatform platform(host, settings);
        benchmark::DoNotOptimize(platform.Run(MakeGame));
        frames = host.PresentedCount();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BootToTheStartMenu)
    ->Args({240, 320})
    ->Args({240, 240})
    ->Args({480, 640})
    ->Unit(benchmark::kMillisecond);

}  // namespace
