#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

#include "engine/graphics/Surface.h"
#include "engine/platform/Platform.h"
#include "engine/platform/host/headless/HeadlessHost.h"
#include "game/app/TheGameGame.h"
#include "game/common/AlertKind.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/GrowingMemoryStream.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/game/world/BusyTown.h"

// The campaign's busiest level, Lightning Bluff, as the whole game plays it on the headless host at
// 480 x 640: started from the start menu over the shipped packs, past its introduction, then grown into a
// full town (the busy-town rows of buildings and people added to the ones the level places). The level's
// story is left out, so that no task text holds the world still while it is measured, and nobody leaves for
// want of a home or of food. Every benchmark reports the same counters, taken outside its timed loop: the
// people and buildings on the map, the size of the level's resume record, and the process's peak resident
// memory so far.
namespace {

constexpr int32_t kLightningBluff = 10;
constexpr int32_t kScreenWidth = 480;
constexpr int32_t kScreenHeight = 640;
// Added to the level's twenty buildings and fifteen people.
constexpr int32_t kAddedBuildings = 60;
constexpr int32_t kAddedPeople = 300;
// Frames the grown town plays before it is measured, past the first look around.
constexpr int32_t kSettleFrames = 100;

bool Playing(CTheGameGame& game) {
    CGameplayScreen* screen = game.gameplay;
    return screen != nullptr && !screen->IsLoading() && !screen->LoadFailed() && screen->map != nullptr;
}

// Nothing holds the world: no introduction, task text or pop-up is up.
bool WorldRuns(CGameplayScreen& screen) {
    return screen.taskTextDialog == nullptr && !screen.taskText.shown && screen.currentPopup == nullptr &&
           !screen.IsPopupOpen();
}

// The player who starts the level, closes its introduction, grows the town and closes the window once it
// has played a while.
class CBusyLevelHost final : public CHeadlessHost {
public:
    void Present(const HostFrame& frame) override {
        CHeadlessHost::Present(frame);
        if (game != nullptr && !quitting) Step();
    }

    CTheGameGame* game = nullptr;
    bool grown = false;

private:
    void Step() {
        const uint32_t now = GetTicks();
        if (now < readyAt) return;
        if (game->gameplay == nullptr) {
            if (game->startMenu == nullptr || started) return;
            started = true;
            game->scenarioSelection.SelectPrimary(kLightningBluff);
            if (!game->StartLevel(kLightningBluff)) Quit(now);
            return;
        }
        CGameplayScreen& screen = *game->gameplay;
        if (screen.LoadFailed()) return Quit(now);
        if (!Playing(*game)) return;
        if (screen.taskTextDialog != nullptr && !screen.taskText.shown) {
            // The introduction's OK, once it stands still.
            CUiElement* ok = screen.taskTextDialog->FindElement("btnOk");
            if (ok == nullptr || !ok->IsVisible() || ok->IsFadeBlocked() || ok->IsFadingIn()) return;
            At(now + 1);
            TapKey(DesktopKey::F2);
            readyAt = now + 300;
            return;
        }
        if (!WorldRuns(screen)) return;
        if (!grown) {
            screen.DisableAlert(kAlertKindHomeless);
            screen.DisableAlert(kAlertKindFood);
            CGameMap& map = *screen.map;
            grown = busytown::AddBuildings(game, map, kAddedBuildings) == kAddedBuildings &&
                    busytown::AddPeople(map, kAddedPeople) == kAddedPeople;
            if (!grown) return Quit(now);
        }
        if (++settled >= kSettleFrames) Quit(now);
    }

    void Quit(uint32_t now) {
        quitting = true;
        At(now + 1);
        Send(HostEventType::Quit);
    }

    uint32_t readyAt = 0;
    int32_t settled = 0;
    bool started = false;
    bool quitting = false;
};

// The game run to the grown town, then kept open, its window closed, for the benchmark to drive by hand.
class CBusyLevel {
public:
    CBusyLevel() {
        settings.screenWidth = kScreenWidth;
        settings.screenHeight = kScreenHeight;
        settings.lockPath = saves.Path("dustvale.lock").c_str();
        settings.saveFolder = (saves.Folder() + "/").c_str();
        host.KeepLastFrames(1);
        host.SetTimeLimit(10 * 60 * 1000);
        game = CTheGameGame::Create();
        if (game == nullptr) return;
        game->taskScripts = [](int32_t) -> TaskScript { return nullptr; };
        platform = std::make_unique<CPlatform>(host, settings);
        if (!platform->Open(game)) return;
        host.game = game;
        platform->RunMessageLoop();
        host.game = nullptr;
        ready = host.grown && Playing(*game) && WorldRuns(*game->gameplay);
    }
    ~CBusyLevel() {
        if (platform != nullptr) platform->Close();
        platform.reset();
        delete game;
    }
    CBusyLevel(const CBusyLevel&) = delete;
    CBusyLevel& operator=(const CBusyLevel&) = delete;

    CGameplayScreen& Screen() { return *game->gameplay; }
    CGameMap& Map() { return *game->gameplay->map; }

    CScratchFolder saves;
    CHostSettings settings;
    CBusyLevelHost host;
    CTheGameGame* game = nullptr;
    std::unique_ptr<CPlatform> platform;
    bool ready = false;
};

double PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // Linux gives kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ReportLevel(benchmark::State& state, CBusyLevel& level) {
    const bool saved = level.game->SaveResume();
    const std::vector<uint8_t> record = ReadWholeFile(level.saves.Path("saveresume.dat"));
    state.counters["people"] = static_cast<double>(level.Map().characters.count);
    state.counters["buildings"] = static_cast<double>(level.Map().buildings.count);
    state.counters["save_bytes"] = saved ? static_cast<double>(record.size()) : 0.0;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

std::unique_ptr<CBusyLevel> OpenLevel(benchmark::State& state) {
    auto level = std::make_unique<CBusyLevel>();
    if (level->ready) return level;
    state.SkipWithError("the busy level did not open and grow");
    return nullptr;
}

// The map view of a frame as the gameplay screen draws it: the cell pictures that came into view composed,
// then the cached cells, buildings, people, trains and bubbles drawn over them. range(0): pixels the camera
// moves right and down each frame, back and forth over the town.
void BM_BusyLevelMapFrame(benchmark::State& state) {
    std::unique_ptr<CBusyLevel> level = OpenLevel(state);
    if (level == nullptr) return;
    CGameplayScreen& screen = level->Screen();
    CGameMap& map = level->Map();
    CSurface* buffer = level->game->backBuffer;
    const Rect view = screen.viewRect;
    const int32_t spanX = map.columns * map.cellSize - view.w;
    const int32_t spanY = map.rows * map.cellSize - view.h;
    const auto step = static_cast<int32_t>(state.range(0));
    int32_t x = screen.cameraX / 256;
    int32_t y = screen.cameraY / 256;
    int32_t dx = step;
    int32_t dy = step;
    for (auto _ : state) {
        x += dx;
        y += dy;
        if (x < 0 || x > spanX) dx = -dx;
        if (y < 0 || y > spanY) dy = -dy;
        const Rect camera{x, y, view.w, view.h};
        map.RefreshTileCache(buffer, view.x, view.y, camera);
        map.Draw(buffer, view.x, view.y, camera);
        benchmark::ClobberMemory();
    }
    ReportLevel(state, *level);
}
BENCHMARK(BM_BusyLevelMapFrame)->ArgName("scroll")->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

// One frame of the level's world as the gameplay screen runs it: every building and person with their AI,
// the economy, the trains, the disasters, the tools and the HUD.
void BM_BusyLevelWorldTick(benchmark::State& state) {
    std::unique_ptr<CBusyLevel> level = OpenLevel(state);
    if (level == nullptr) return;
    CGameplayScreen& screen = level->Screen();
    for (auto _ : state)
        screen.Update();
    if (!WorldRuns(screen)) {
        state.SkipWithError("a pop-up held the world while it was measured");
        return;
    }
    ReportLevel(state, *level);
}
BENCHMARK(BM_BusyLevelWorldTick)->Unit(benchmark::kMicrosecond);

// The level written to the resume slot, as the game saves it when the player leaves it.
void BM_BusyLevelSave(benchmark::State& state) {
    std::unique_ptr<CBusyLevel> level = OpenLevel(state);
    if (level == nullptr) return;
    for (auto _ : state) {
        if (!level->game->SaveResume()) {
            state.SkipWithError("the level was not saved");
            return;
        }
    }
    ReportLevel(state, *level);
}
BENCHMARK(BM_BusyLevelSave)->Unit(benchmark::kMicrosecond);

// The record alone, as the gameplay screen writes it into memory before the slot is written.
void BM_BusyLevelSaveRecord(benchmark::State& state) {
    std::unique_ptr<CBusyLevel> level = OpenLevel(state);
    if (level == nullptr) return;
    for (auto _ : state) {
        CGrowingMemoryStream stream;
        if (!stream.AllocBuffer(65000) || !level->Screen().SerializeResume(&stream, true)) {
            state.SkipWithError("the record was not written");
            return;
        }
        benchmark::DoNotOptimize(stream);
    }
    ReportLevel(state, *level);
}
BENCHMARK(BM_BusyLevelSaveRecord)->Unit(benchmark::kMicrosecond);

// The level resumed from that slot: a new gameplay screen made and taken through its loading steps up to
// play. With range(0) 1 only the step that reads the record into the new map and play state is timed.
void BM_BusyLevelResume(benchmark::State& state) {
    std::unique_ptr<CBusyLevel> level = OpenLevel(state);
    if (level == nullptr) return;
    const bool recordOnly = state.range(0) == 1;
    if (!level->game->SaveResume()) {
        state.SkipWithError("the level was not saved");
        return;
    }
    for (auto _ : state) {
        if (recordOnly) state.PauseTiming();
        if (!level->game->LoadResume()) {
            state.SkipWithError("the resume did not start");
            return;
        }
        CGameplayScreen* screen = level->game->gameplay;
        while (screen != nullptr && screen->IsLoading() && !screen->LoadFailed()) {
            // The step after step 1 reads the record.
            const bool reads = screen->loadStep == 1;
            if (recordOnly && reads) state.ResumeTiming();
            screen->Update();
            if (recordOnly && reads) state.PauseTiming();
        }
        if (recordOnly) state.ResumeTiming();
        if (screen == nullptr || screen->LoadFailed() || screen->map == nullptr) {
            state.SkipWithError("the resumed level did not load");
            return;
        }
    }
    ReportLevel(state, *level);
}
BENCHMARK(BM_BusyLevelResume)->ArgName("record_only")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
