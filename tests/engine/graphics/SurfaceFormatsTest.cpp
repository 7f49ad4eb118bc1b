// The formats the game itself never creates still draw as their routines say; one pixel per case.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/graphics/SurfaceTestSupport.h"

namespace {

// Only the pixel's own bytes are copied, so the upper bytes of 16 and 24-bit formats read as zero.
// On a little-endian machine the first byte in memory is the lowest, which makes byte 3 of an
// Rgb32 pixel the top one.
uint32_t PixelValue(const CSurface& s) {
    uint32_t value = 0;
    std::memcpy(&value, s.GetPixels(), static_cast<size_t>(s.GetBytesPerPixel()));
    return value;
}

void SetPixelValue(CSurface& s, uint32_t value) {
    std::memcpy(s.GetPixels(), &value, static_cast<size_t>(s.GetBytesPerPixel()));
}

struct FormatCase {
    const char* what;
    int32_t format;
    // Raw pixel values in the case's own format, not 8-bit colours.
    uint32_t source, destination;
    uint8_t alpha;  // for Rgb32 it goes into byte 3 of the source pixel
    uint32_t expected;
};

// Sets up a 1 x 1 source and destination of the case's format and runs one draw.
template <typename DrawFn>
void RunCases(std::initializer_list<FormatCase> cases, DrawFn draw) {
    for (const FormatCase& c : cases) {
        CTestHost host(c.format);
        auto source = MakeSurface(1, 1, &host);
        auto destination = MakeSurface(1, 1, &host);
        SetPixelValue(*source, c.source);
        SetPixelValue(*destination, c.destination);
        // This must follow SetPixelValue, which writes all four bytes of an Rgb32 pixel and would
        // overwrite the alpha.
        if (c.format == Rgb32) {
            source->GetPixels()[3] = c.alpha;
        } else {
            source->GetAlpha()[0] = c.alpha;
        }
        draw(*source, destination.get());
        EXPECT_EQ(PixelValue(*destination), c.expected) << c.what;
    }
}

TEST(SurfaceFormats, RegionDrawsOfFourBitChannels) {
    // At alpha 128 each channel becomes 15 * 128 >> 8 = 7. Alpha 240 already copies: a blend would
    // have lowered 0xA to 10 * 240 >> 8 = 9.
    RunCases({{"444 blend", Rgb444, 0x0FFF, 0x0000, 128, 0x0777},
              {"444 copy", Rgb444, 0x0ABC, 0x0000, 240, 0x0ABC},
              {"555 draws nothing", Rgb555, 0x7FFF, 0x0000, 255, 0x0000}},
             [](CSurface& s, CSurface* to) { s.DrawRegion(to, 0, 0, 0, 0, 0, 0, 0); });
    // The source is weighted before it is added: 4 at half weight is 2, plus 1 gives 3. In the
    // first case the sum passes 15 and is held there, without a carry into the next channel.
    RunCases({{"444 add saturates", Rgb444, 0x0F0F, 0x0808, 200, 0x0F0F},
              {"444 add", Rgb444, 0x0404, 0x0101, 128, 0x0303}},
             [](CSurface& s, CSurface* to) { s.DrawRegionAdditive(to, 0, 0, 0, 0, 0, 0, 0); });
    // Red 15 tinted by 8/16 is 7, then blended at weight 255 (tints never copy): 6.
    RunCases({{"444 tint", Rgb444, 0x0F00, 0x0000, 255, 0x0600}},
             [](CSurface& s, CSurface* to) { s.DrawRegionTinted(to, 128, 255, 255, 0, 0, 0, 0, 0, 0, 0); });

    CTestHost host(Rgb444);
    auto opaque = MakeSurface(1, 1, &host);
    auto destination = MakeSurface(1, 1, &host);
    opaque->Clear(255, 255, 255);
    // The pixels stay white, so only the lack of an alpha plane can keep the destination black.
    opaque->FreeAlpha();
    destination->Clear(0, 0, 0);
    opaque->DrawRegion(destination.get(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelValue(*destination), 0u) << "444 without alpha plane draws nothing";
}

TEST(SurfaceFormats, ByteFormatAlphaAndStretchRoutines) {
    // Over black, 255 * 128 >> 8 = 127, or 0x7F. Alpha 8 is skipped and 247 copies the value
    // unchanged. For Rgb32 the source's byte 3 only steers the draw, and the destination keeps its
    // own 0x55.
    RunCases({{"24 blend", Rgb24, 0xFFFFFF, 0x000000, 128, 0x7F7F7F},
              {"24 skip", Rgb24, 0xFFFFFF, 0x000000, 8, 0x000000},
              {"24 copy", Rgb24, 0x123456, 0x000000, 247, 0x123456},
              {"32 keeps its alpha byte", Rgb32, 0x00FFFFFF, 0x55000000, 255, 0x55FFFFFF}},
             [](CSurface& s, CSurface* to) { s.DrawFlipped(to, 0, 0, 0, 0, 0); });
    // The division blend: 0 + (128 * 255) / 255 = 128 in each byte.
    RunCases({{"24 stretch", Rgb24, 0xFFFFFF, 0x000000, 128, 0x808080},
              {"32 stretch", Rgb32, 0x00FFFFFF, 0x00000000, 128, 0x00808080}},
             [](CSurface& s, CSurface* to) { s.StretchDraw(to, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); });
    // Each five-bit channel becomes 31 * 128 >> 8 = 15, and 15 in all three places is 0x3DEF.
    RunCases({{"555 alpha draw blends", Rgb555, 0x7FFF, 0x0000, 128, 0x3DEF},
              {"555 alpha draw copies", Rgb555, 0x1234, 0x0000, 255, 0x1234}},
             [](CSurface& s, CSurface* to) { s.DrawAlpha(to, 0, 0); });
    // The source pixel is 0 because a mask draw uses only its alpha. Full red is 0x7C00 with five
    // bits a channel and 0x0F00 with four.
    RunCases({{"555 mask", Rgb555, 0, 0, 255, 0x7C00}, {"444 mask", Rgb444, 0, 0, 255, 0x0F00}},
             [](CSurface& s, CSurface* to) { s.DrawMaskColored(to, 255, 0, 0, 0, 0, 0, 0, 0, 0); });
    RunCases({{"444 has no fast mask", Rgb444, 0, 0, 255, 0}},
             [](CSurface& s, CSurface* to) { s.DrawMaskColoredFast(to, 255, 0, 0, 0, 0, 0, 0, 0, 0); });
}

TEST(SurfaceFormats, AlphaMasksAndHostColourKeys) {
    // A borrowed mask is never freed by the surface (the sanitizer build would report a bad free).
    uint8_t mask[4] = {0, 255, 0, 255};
    auto s = MakeSurface(2, 2);
    s->SetAlphaMask(mask);
    // The surface holds the caller's pointer and not a copy, so the array has to outlive its use.
    // It needs one byte for each of the 2 x 2 pixels.
    EXPECT_EQ(s->GetAlpha(), mask);
    s->FreeBuffers();
    EXPECT_EQ(s->GetAlpha(), nullptr);

    class CGreenKeyHost : public CTestHost {
    public:
        // Pure green is the key and 200 the alpha limit: a pixel with alpha 199 is overwritten
        // with the key, 0x07E0, while one with exactly 200 keeps its colour.
        ColourKeySettings GetColourKeySettings() const override { return ColourKeySettings{0, 255, 0, 200}; }
    } green;
    auto keyed = MakeSurface(2, 1, &green);
    FillPixels(*keyed, 0x1111);
    AlphaAt(*keyed, 0, 0) = 199;
    AlphaAt(*keyed, 1, 0) = 200;
    keyed->MakeColorKey();
    EXPECT_EQ(PixelAt(*keyed, 0, 0), 0x07E0);
    EXPECT_EQ(PixelAt(*keyed, 1, 0), 0x1111);
}

}  // namespace
