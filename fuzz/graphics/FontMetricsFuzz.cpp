/*
 * Takes the input as a font's metrics, then draws, lays out and measures text with them. No result
 * is compared, so a run fails only by crashing or by a sanitizer's report. The sheet and the text
 * stay the same, leaving the metrics and the effect to vary.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TextBlock.h"
#include "fuzz/graphics/FuzzImageHost.h"

namespace {

// Every code once, so each glyph's spacing is measured and drawn.
std::vector<char> AllCodes() {
    std::vector<char> text;
    // Starts at 1 because a 0 would end the text early.
    for (int code = 1; code < 256; ++code)
        text.push_back(static_cast<char>(code));
    text.push_back('\0');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One byte for each pixel of a 192 by 168 sheet; the font gets only a pointer, so these sizes
    // must match the ones set below.
    static const std::vector<uint8_t> sheetMask(192 * 168, 200);
    static const std::vector<char> text = AllCodes();
    CFuzzImageHost host(0);
    CBitmapFont font(&host);
    font.mask = sheetMask.data();
    font.sheetWidth = 192;
    font.sheetHeight = 168;
    font.ReadMetrics(data, static_cast<int32_t>(size > 100000 ? 100000 : size));
    CSurface surface(&host);
    if (!surface.Create(48, 32)) return 0;
    const Rect clip{-5, 3, 100, 20};
    // One effect per input keeps the runs fast; the input's length picks it.
    const auto effect = static_cast<int32_t>(size % 7);
    // Starting at -20 and, below, at -6 puts glyphs across the edges of the 48 by 32 surface.
    font.DrawText(&surface, -20, 4, text.data(), 200, 100, 50, effect, 255, nullptr);
    font.DrawText(&surface, 30, -6, text.data(), 0, 100, 250, effect, 130, &clip);
    CTextBlock block;
    block.alignment = 2;
    if (block.SetText(60, &font, "Twelve words go here\\nand a second line\nwith a third"))
        block.Draw(&surface, 5, 5, &font, 255, 255, 255, 3, 255, 1);
    volatile int32_t width = font.GetTextWidth(text.data());
    (void)width;
    return 0;
}
