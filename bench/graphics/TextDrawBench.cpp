/*
 * Times the drawing of a laid-out paragraph with the shipped main font, once for each effect
 * number from 0 to 5. The font is loaded and the text set in the block before the loop, so only
 * CTextBlock::Draw is measured, and the rate reads as characters per second.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FileContext.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/SurfaceHost.h"
#include "engine/graphics/TextBlock.h"

namespace {

// The shipped main font read as plain files.
class CBenchHost : public CImageHost, public CSurfaceHost, public CFileContext {
public:
    CBenchHost() { packsOn = false; }
    CSurfaceHost* GetSurfaceHost() override { return this; }
    CFileContext* GetFileContext() override { return this; }
    void GetImageDirectory(CHeapString& out) override { out = DV_FONT_DIR "/"; }
    CImageResourceList* GetImageList() override { return nullptr; }
    void GetSaveDirectory(CHeapString& folder) override { folder = ""; }
};

// 200 characters, as a dialogue box shows them.
constexpr char kParagraph[] =
    "The wagon reached the river at dusk. Settlers unloaded their tools, raised the first tents and "
    "counted what was left: forty sacks of flour, two barrels of water and a little gold for the new bank "
    "hall";
// 200 characters and the terminating null; it keeps the text in step with the 200 items counted
// per iteration.
static_assert(sizeof(kParagraph) == 201);

void DrawParagraph(benchmark::State& state) {
    CBenchHost host;
    CBitmapFont font(&host);
    CSurface screen(&host);
    CTextBlock block;
    block.width = 228;
    // The order matters: SetText is given the font, so the font has to load first, and a failure
    // skips the steps after it.
    if (!font.Load(DV_FONT_DIR "/font_main.jpg") || !screen.Create(240, 320) ||
        !block.SetText(228, &font, kParagraph)) {
        state.SkipWithError("the shipped font did not load");
        return;
    }
    screen.Clear(40, 60, 90);
    const auto effect = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        block.Draw(&screen, 6, 40, &font, 255, 230, 160, effect, 255, 2);
        benchmark::DoNotOptimize(screen.GetPixels());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}

}  // namespace

BENCHMARK(DrawParagraph)->DenseRange(0, 5)->ArgName("effect");
