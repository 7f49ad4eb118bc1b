#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/PortraitPicture.h"

// The pictures of the Hope River chapter's lines, in the size and frame of a character portrait like the
// tutorials' pictures: the strangers' treasure map, first a torn corner of it and then the whole, the digging
// tree, and the bridge and dynamite the general store sells. Each mark drawn over one of them (a glow round
// the map, an arrow at the shore, the digging spot) is a see-through picture of its own.

namespace {

using namespace palette;
using namespace portrait;

const Rgba kGlow{250, 215, 90};

// Ink strokes of the river valley, in portrait units over a map that fills the frame.
void MapInk(CCanvas& c, float s) {
    // The river from the north edge down the middle, a ford across it, the canyons in the south-west.
    c.Line(19 * s, 2 * s, 20 * s, 14 * s, 1.6f * s, kSapphire);
    c.Line(20 * s, 14 * s, 23 * s, 24 * s, 1.6f * s, kSapphire);
    c.Line(23 * s, 24 * s, 22 * s, 38 * s, 1.6f * s, kSapphire);
    for (float x = 6; x < 34; x += 3)
        c.Line(x * s, 25 * s, (x + 1.5f) * s, 25.5f * s, 0.8f * s, kInk);
    for (int i = 0; i < 4; ++i)
        c.Line((4 + i * 3) * s, (30 + i) * s, (7 + i * 3) * s, (33 + i) * s, 0.8f * s, Shade(kClay, -0.3f));
    // The town on the east bank.
    c.FillRect(28 * s, 8 * s, 3 * s, 2.5f * s, kInk);
    c.FillRect(32 * s, 10 * s, 2.5f * s, 2 * s, kInk);
}

// A parchment ground with a darker rim.
void Parchment(CCanvas& c, float s, const std::vector<float>& outline) {
    std::vector<float> xy;
    xy.reserve(outline.size());
    for (float v : outline)
        xy.push_back(v * s);
    c.FillPolygon(xy, Shade(kParchment, -0.18f));
    std::vector<float> inner;
    for (size_t i = 0; i + 1 < outline.size(); i += 2) {
        inner.push_back((outline[i] + (outline[i] < 20 ? 0.8f : -0.8f)) * s);
        inner.push_back((outline[i + 1] + (outline[i + 1] < 20 ? 0.8f : -0.8f)) * s);
    }
    c.FillPolygon(inner, kParchment);
}

// The torn north-west corner of the map on the rough boards of a table.
CCanvas MapCorner(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kDarkWood);
    for (float y = 9; y < kSize; y += 10)
        c.Line(0, y * s, kSize * s, y * s, 0.8f * s, Shade(kDarkWood, -0.3f));
    Parchment(c, s, {4, 4, 30, 4, 28, 9, 31, 14, 27, 19, 30, 25, 24, 27, 19, 31, 13, 28, 8, 32, 4, 30});
    // Its share of the valley: the river's head and the woods of the north-west.
    c.Line(19 * s, 4 * s, 20 * s, 14 * s, 1.6f * s, kSapphire);
    c.Line(20 * s, 14 * s, 22 * s, 22 * s, 1.6f * s, kSapphire);
    for (int i = 0; i < 5; ++i) {
        // Three to a row.
        const int column = i % 3;
        const int row = i / 3;
        c.FillEllipse((8 + column * 3) * s, (10 + row * 4) * s, 1.6f * s, 1.6f * s, kDarkLeaf);
    }
    c.Line(7 * s, 21 * s, 12 * s, 19 * s, 0.8f * s, kInk);
    c.Line(12 * s, 19 * s, 15 * s, 23 * s, 0.8f * s, kInk);
    return Framed(c, scale);
}

// The glow round the torn corner, where it lies on the table.
CCanvas MapCornerGlow(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    Ring(c, s, 17, 17, 15.5f, 14.5f, 3, WithAlpha(kGlow, 0.5f));
    Ring(c, s, 17, 17, 15.5f, 14.5f, 1.2f, WithAlpha(kGlow, 0.9f));
    return c;
}

// The four pieces laid together: the whole valley, with the treasure's cross in the south-west canyons.
CCanvas WholeMap(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kDarkWood);
    Parchment(c, s, {3, 3, 37, 3, 37, 37, 3, 37});
    MapInk(c, s);
    // The seams where the pieces meet.
    c.Line(20 * s, 3.5f * s, 20.5f * s, 36.5f * s, 0.6f * s, Shade(kParchment, -0.3f));
    c.Line(3.5f * s, 20 * s, 36.5f * s, 19.5f * s, 0.6f * s, Shade(kParchment, -0.3f));
    c.Line(5 * s, 31 * s, 9 * s, 35 * s, 1.4f * s, kRuby);
    c.Line(9 * s, 31 * s, 5 * s, 35 * s, 1.4f * s, kRuby);
    return Framed(c, scale);
}

// A ring round the cross of the treasure.
CCanvas WholeMapMark(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    Ring(c, s, 7, 33, 5.5f, 5, 1.6f, WithAlpha(kRuby, 0.9f));
    return c;
}

// The dead tree by the river, a mound of loose earth at its foot.
CCanvas DeadTree(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillEllipse(20 * s, 33 * s, 12 * s, 3 * s, kShadow);
    const Rgba bark = Shade(kStone, -0.25f);
    c.FillPolygon({17 * s, 34 * s, 18.5f * s, 14 * s, 21.5f * s, 14 * s, 24 * s, 34 * s}, bark);
    c.Line(19 * s, 20 * s, 10 * s, 11 * s, 1.8f * s, bark);
    c.Line(12 * s, 13 * s, 9 * s, 6 * s, 1.1f * s, bark);
    c.Line(21 * s, 17 * s, 30 * s, 8 * s, 1.8f * s, bark);
    c.Line(27 * s, 11 * s, 33 * s, 10 * s, 1.1f * s, bark);
    c.Line(20 * s, 15 * s, 21 * s, 5 * s, 1.3f * s, bark);
    c.FillEllipse(29 * s, 34 * s, 5 * s, 2.2f * s, Shade(kDirt, -0.15f));
    return Framed(c, scale);
}

// The spot to dig, a shovel standing in it; also the offer's picture on its own.
CCanvas DigMark(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    Ring(c, s, 29, 34, 6, 2.8f, 1.4f, WithAlpha(kGlow, 0.9f));
    c.Line(31 * s, 16 * s, 29 * s, 31 * s, 1.3f * s, kWood);
    c.Line(29 * s, 16 * s, 33 * s, 16.5f * s, 1.2f * s, kWood);
    c.FillPolygon(
        {26.5f * s, 30 * s, 31.5f * s, 30.5f * s, 30.5f * s, 35 * s, 28.5f * s, 36 * s, 26 * s, 34 * s},
        kIron);
    return c;
}

// Wooden planks over blue water: the bridge the general store sells.
CCanvas ToyBridge(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kWater);
    for (float y = 6; y < kSize; y += 7)
        c.Line(4 * s, y * s, 12 * s, (y + 1) * s, 0.8f * s, kFoam);
    c.FillRect(0, 15 * s, kSize * s, 11 * s, kDarkWood);
    for (float x = 1; x < kSize; x += 4)
        c.FillRect(x * s, 15.5f * s, 3.2f * s, 10 * s, kWood);
    c.FillRect(0, 13.5f * s, kSize * s, 1.5f * s, Shade(kWood, -0.3f));
    c.FillRect(0, 26 * s, kSize * s, 1.5f * s, Shade(kWood, -0.3f));
    return Framed(c, scale);
}

// A bridge being laid from the left bank out over the river.
CCanvas BridgeLeft(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kWater);
    c.FillPolygon({0, 0, 12 * s, 0, 10 * s, 14 * s, 13 * s, 26 * s, 11 * s, kSize * s, 0, kSize * s}, kGrass);
    c.FillPolygon({12 * s, 0, 14 * s, 0, 12 * s, 14 * s, 15 * s, 26 * s, 13 * s, kSize * s, 11 * s, kSize * s,
                   13 * s, 26 * s, 10 * s, 14 * s},
                  kSand);
    for (float x = 11; x < 27; x += 4)
        c.FillRect(x * s, 16 * s, 3.2f * s, 8 * s, kWood);
    c.FillRect(11 * s, 15 * s, 16 * s, 1.2f * s, kDarkWood);
    c.FillRect(11 * s, 24 * s, 16 * s, 1.2f * s, kDarkWood);
    for (float y = 7; y < kSize; y += 8)
        c.Line(29 * s, y * s, 35 * s, (y + 1) * s, 0.8f * s, kFoam);
    return Framed(c, scale);
}

// An arrow at the shore where the bridge starts, and the dotted way it will run across the water.
CCanvas BridgeLeftArrow(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    for (float x = 28; x < 37; x += 3)
        c.FillRect(x * s, 19.4f * s, 1.6f * s, 1.2f * s, kWhite);
    c.FillPolygon({12 * s, 14 * s, 6 * s, 6 * s, 18 * s, 6 * s}, kFire);
    c.FillRect(10 * s, 1 * s, 4 * s, 5.5f * s, kFire);
    return c;
}

// A bundle of dynamite, its fuse alight.
CCanvas ToyDynamite(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kRedDirt);
    c.FillEllipse(20 * s, 31 * s, 13 * s, 3 * s, kShadow);
    for (int i = 0; i < 3; ++i) {
        const float x = 11 + i * 6;
        c.FillRoundRect(x * s, 14 * s, 6 * s, 17 * s, 2 * s, kRuby);
        c.FillRect(x * s, 16 * s, 6 * s, 1 * s, Shade(kRuby, -0.35f));
    }
    c.FillRect(10 * s, 22 * s, 20 * s, 2 * s, Shade(kLeather, -0.2f));
    c.Line(20 * s, 14 * s, 24 * s, 8 * s, 1 * s, kInk);
    c.Line(24 * s, 8 * s, 28 * s, 7 * s, 1 * s, kInk);
    c.FillEllipse(29 * s, 6.5f * s, 2.2f * s, 2.2f * s, kFire);
    c.FillEllipse(29 * s, 6.5f * s, 1 * s, 1 * s, kWhite);
    return Framed(c, scale);
}

}  // namespace

void AddHopeRiverPictures(std::vector<ArtFile>& files) {
    files.push_back({"characters/assets/graphics/props/goodie_mapupleft", ArtFormat::Rgba, MapCorner});
    files.push_back(
        {"characters/assets/graphics/props/goodie_mapupleft_alpha", ArtFormat::Rgba, MapCornerGlow});
    files.push_back({"characters/assets/graphics/props/goodie_mapall", ArtFormat::Rgba, WholeMap});
    files.push_back({"characters/assets/graphics/props/goodie_mapall_alpha", ArtFormat::Rgba, WholeMapMark});
    files.push_back({"characters/assets/graphics/props/deadtree", ArtFormat::Rgba, DeadTree});
    files.push_back({"characters/assets/graphics/props/deadtree_alpha", ArtFormat::Rgba, DigMark});
    files.push_back({"characters/assets/graphics/hud/icons/toy_bridge", ArtFormat::Jpeg, ToyBridge});
    files.push_back({"characters/assets/graphics/hud/icons/bridgeleft", ArtFormat::Jpeg, BridgeLeft});
    files.push_back(
        {"characters/assets/graphics/hud/icons/bridgeleft_alpha", ArtFormat::Rgba, BridgeLeftArrow});
    files.push_back({"characters/assets/graphics/hud/icons/toy_dynamite", ArtFormat::Jpeg, ToyDynamite});
}
