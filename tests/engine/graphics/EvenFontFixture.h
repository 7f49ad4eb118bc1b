#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/BitmapFont.h"

// A fixture with a font of metrics alone, for the wrapping tests: every character measures 10 (advance 8 +
// added width 2), a space 4, so widths are easy to reckon.
class EvenFontFixture : public testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> bytes;
        for (int32_t code = 32; code < 256; ++code) {
            PutInt32(bytes, 0);
            PutInt32(bytes, code == '_' ? 16 : 24);
            PutInt32(bytes, code == '_' ? 0 : 8);
        }
        font.sheetWidth = 256;
        font.sheetHeight = 224;
        font.ReadMetrics(bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    static void PutInt32(std::vector<uint8_t>& out, int32_t value) {
        for (int32_t shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    }

    CBitmapFont font{nullptr};
};
