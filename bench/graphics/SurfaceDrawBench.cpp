// Full-screen draws at the two screen sizes the game runs at. Every benchmark counts destination pixels, so
// items_per_second reads as pixels per second across the table.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/graphics/SpriteRotator.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"

namespace {

// Alpha patterns: a ramp gives long predictable runs, noise gives a new alpha at every pixel.
enum AlphaPattern { kRamp = 0, kNoise = 1 };

// Mixes the bits of v so that neighbouring inputs give unrelated outputs. It keeps no state, so a
// pixel gets the same value on every run; an input of 0 stays 0.
uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    return v ^ (v >> 16);
}

// The ramp climbs by one per pixel along a row and wraps after 255: x 250, y 10 gives 260 & 255 =
// 4. The noise hashes the pixel's index in the picture, so its alpha depends on the width as well.
uint8_t AlphaAt(int32_t x, int32_t y, int32_t w, AlphaPattern pattern) {
    return static_cast<uint8_t>(pattern == kRamp ? (x + y) & 255
                                                 : Hash(static_cast<uint32_t>(y * w + x)) & 255);
}

// Makes a picture with hashed 16-bit colours and a separate alpha plane filled with the pattern.
// Both planes are indexed as y * w + x, that is, as rows of exactly w entries with no padding. The
// colours do not depend on the pattern, so ramp and noise runs of one size differ in alpha only.
std::unique_ptr<CSurface> MakeSource(int32_t w, int32_t h, AlphaPattern pattern) {
    auto s = std::make_unique<CSurface>(nullptr);
    s->Create(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            s->GetPixels16()[y * w + x] = static_cast<uint16_t>(Hash(static_cast<uint32_t>(x * 31 + y)));
            s->GetAlpha()[y * w + x] = AlphaAt(x, y, w, pattern);
        }
    }
    return s;
}

// The destination for the draws: a surface whose alpha plane is dropped, as a screen needs none,
// cleared to one known colour.
std::unique_ptr<CSurface> MakeScreen(int32_t w, int32_t h) {
    auto s = std::make_unique<CSurface>(nullptr);
    s->Create(w, h);
    s->FreeAlpha();
    s->Clear(40, 90, 160);
    return s;
}

// Relies on range(0) being the width and range(1) the height in every benchmark that calls it. At
// 240 x 320 an iteration counts 76,800 pixels and, at two bytes for a 16-bit pixel, 153,600 bytes.
// Call it after the timed loop, when the iteration count is final.
void CountPixels(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1) * 2);
}

// A plain copy of one screen's bytes, the yardstick for the draws below.
void Memcpy(benchmark::State& state) {
    const auto bytes = static_cast<size_t>(state.range(0) * state.range(1) * 2);
    std::vector<uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

// SDL blending an ARGB8888 surface with per-pixel alpha onto an RGB565 one of the same size.
void SdlBlitArgbOnto565(benchmark::State& state) {
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    const auto pattern = static_cast<AlphaPattern>(state.range(2));
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565);
    for (int32_t y = 0; y < h; ++y) {
        // SDL gives the pitch in bytes and may pad rows, so the row address is worked out on a
        // byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(source->pixels) + y * source->pitch);
        for (int32_t x = 0; x < w; ++x) {
            // Alpha goes in the top byte. The colour hashes the same key as MakeSource but keeps
            // 24 bits of it where that keeps 16.
            row[x] = (uint32_t{AlphaAt(x, y, w, pattern)} << 24) |
                     (Hash(static_cast<uint32_t>(x * 31 + y)) & 0xFFFFFF);
        }
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_BlitSurface(source, nullptr, screen, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(screen);
    CountPixels(state);
}

// Passed as range(2) of DrawRegion, where it picks both the preparation of the source and the call
// that is timed.
enum RegionDraw { kOpaque, kAlpha, kAlphaFaded, kColourKey, kTinted, kAdditive };

void DrawRegion(benchmark::State& state) {
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    const auto draw = static_cast<RegionDraw>(state.range(2));
    auto source = MakeSource(w, h, static_cast<AlphaPattern>(state.range(3)));
    auto screen = MakeScreen(w, h);
    // Opaque and colour-keyed draws are set up by changing the source here, outside the timed
    // loop; the other kinds keep the alpha plane as MakeSource filled it.
    if (draw == kOpaque) {
        source->FreeAlpha();
    } else if (draw == kColourKey) {
        source->MakeColorKey();
    }
    for (auto _ : state) {
        switch (draw) {
            case kTinted:
                source->DrawRegionTinted(screen.get(), 200, 200, 255, 0, 0, w, h, 0, 0, 0);
                break;
            case kAdditive:
                source->DrawRegionAdditive(screen.get(), 0, 0, w, h, 0, 0, 0);
                break;
            case kAlphaFaded:
                // Differs from the plain alpha draw only in the last argument.
                source->DrawRegion(screen.get(), 0, 0, w, h, 0, 0, -100);
                break;
            // Opaque, alpha and colour-key draws share this call; what sets them apart is the
            // state of the source.
            default:
                source->DrawRegion(screen.get(), 0, 0, w, h, 0, 0, 0);
                break;
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void FillRect(benchmark::State& state) {
    auto screen = MakeScreen(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        screen->FillRect(0, 0, screen->GetWidth(), screen->GetHeight(), 10, 20, 30);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void DrawMaskColored(benchmark::State& state) {
    auto source = MakeSource(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                             static_cast<AlphaPattern>(state.range(2)));
    auto screen = MakeScreen(source->GetWidth(), source->GetHeight());
    for (auto _ : state) {
        source->DrawMaskColored(screen.get(), 0, 0, 0, 0, 0, 0, 0, 0, 0);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

// A half-size picture scaled up to fill the screen.
void StretchDraw(benchmark::State& state) {
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    // At 240 x 320 the source is 120 x 160, so one source pixel covers four on the screen.
    // CountPixels still counts the screen's pixels.
    auto source = MakeSource(w / 2, h / 2, static_cast<AlphaPattern>(state.range(2)));
    auto screen = MakeScreen(w, h);
    for (auto _ : state) {
        source->StretchDraw(screen.get(), 0, 0, w, h, 0, 0, w / 2, h / 2, 0, 0);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

// A screen-sized sprite turned by 30 degrees about the screen centre.
void RotatedSprite(benchmark::State& state) {
    const auto w = static_cast<int32_t>(state.range(0));
    const auto h = static_cast<int32_t>(state.range(1));
    auto source = MakeSource(w, h, static_cast<AlphaPattern>(state.range(2)));
    auto screen = MakeScreen(w, h);
    CSurfaceHost host;
    CSpriteRotator rotator(&host, 360);
    // The tables are built once, ahead of the timed loop, so their cost stays out of the figures.
    rotator.BuildTables();
    rotator.SetEnabled(1);
    for (auto _ : state) {
        // Centre and angle are in 1/256 units: for a width of 240, w * 128 is 30720, or 120
        // pixels, and 30 * 256 is 30 degrees.
        rotator.DrawRotated(source.get(), screen.get(), w * 128, h * 128, 30 * 256, 256);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void ScreenSizes(benchmark::internal::Benchmark* b) {
    b->Args({240, 320})->Args({480, 640});
}

// Crosses both sizes with both patterns, four runs in all. The "noise" column shows the enum's
// value, 0 for the ramp and 1 for noise.
void ScreenSizesAndPatterns(benchmark::internal::Benchmark* b) {
    for (int64_t pattern : {kRamp, kNoise}) {
        b->Args({240, 320, pattern})->Args({480, 640, pattern});
    }
    b->ArgNames({"w", "h", "noise"});
}

// Six draws with two patterns, less the one pair skipped below, make 11 cases, or 22 runs over the
// two sizes.
void RegionCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "draw", "noise"});
    for (int64_t draw : {kOpaque, kAlpha, kAlphaFaded, kColourKey, kTinted, kAdditive}) {
        for (int64_t pattern : {kRamp, kNoise}) {
            // The opaque source has its alpha freed, so a second pattern would time the same draw
            // twice.
            if (draw == kOpaque && pattern == kNoise) {
                continue;
            }
            b->Args({240, 320, draw, pattern})->Args({480, 640, draw, pattern});
        }
    }
}

}  // namespace

// The argument list has to match what the function reads: Memcpy and FillRect use two ranges,
// DrawRegion four, and the rest three with the pattern last.
BENCHMARK(Memcpy)->Apply(ScreenSizes);
BENCHMARK(SdlBlitArgbOnto565)->Apply(ScreenSizesAndPatterns);
BENCHMARK(DrawRegion)->Apply(RegionCases);
BENCHMARK(FillRect)->Apply(ScreenSizes);
BENCHMARK(DrawMaskColored)->Apply(ScreenSizesAndPatterns);
BENCHMARK(StretchDraw)->Apply(ScreenSizesAndPatterns);
BENCHMARK(RotatedSprite)->Apply(ScreenSizesAndPatterns);
