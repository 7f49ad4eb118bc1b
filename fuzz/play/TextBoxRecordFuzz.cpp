#include <cstdint>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/graphics/BitmapFont.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/play/TextBox.h"
#include "tools/level/LevelToolApp.h"

namespace {

// An application whose main font has metrics but no glyph sheet: the box wraps its texts, nothing is drawn.
class CFuzzApp : public CLevelToolApp {
public:
    CFuzzApp() {
        std::vector<uint8_t> metrics;
        for (int32_t code = 32; code < 256; ++code)
            for (int32_t value : {0, 24, code % 9})
                for (int32_t shift = 0; shift < 32; shift += 8)
                    metrics.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
        font.sheetWidth = 256;
        font.sheetHeight = 224;
        font.ReadMetrics(metrics.data(), static_cast<int32_t>(metrics.size()));
        screenWidth = 240;
    }

    CBitmapFont* GetDefaultFont() override { return &font; }

    CBitmapFont font{nullptr};
};

}  // namespace

// The text box's part of a saved game. Whatever the bytes, reading must not overrun or loop on a count,
// a box read whole holds no empty text and no more than it may, its line count is its blocks' lines, and it
// writes and reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    static CFuzzApp app;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CTextBox box(&app);
    if (!box.Serialize(&stream, false)) return 0;
    if (box.GetTextCount() > CTextBox::kMaxTexts || box.GetBlockCount() != box.GetTextCount())
        __builtin_trap();
    int32_t lines = 0;
    for (int32_t i = 0; i < box.GetTextCount(); ++i) {
        if (box.texts[i]->IsEmpty()) __builtin_trap();
        lines += box.GetBlock(i)->GetLineCount();
    }
    if (box.lineCount != static_cast<uint8_t>(lines)) __builtin_trap();
    CTextBox again(&app);
    fuzz::CheckReadsBack(fuzz::Write(box), again);
    return 0;
}
