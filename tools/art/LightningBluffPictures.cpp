#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/PortraitPicture.h"

// The pictures of the Lightning Bluff chapter's lines, in the size and frame of a character portrait like the
// tutorials' pictures: the rabbit hole the pet rabbit digs at, the abandoned house searched for the treasure
// map, and the outhouse the train's conductor is locked in. Each mark drawn over one of them (a glint in the
// hole, the glow where the map lies, the shaking door) is a see-through picture of its own.

namespace {

using namespace palette;
using namespace portrait;

const Rgba kGlow{250, 215, 90};

// A four-pointed sparkle, as light catches a gem or a gold piece.
void Sparkle(CCanvas& c, float s, float x, float y, float size, Rgba colour) {
    c.FillPolygon({x * s, (y - size) * s, (x + size * 0.25f) * s, y * s, x * s, (y + size) * s,
                   (x - size * 0.25f) * s, y * s},
                  colour);
    c.FillPolygon({(x - size) * s, y * s, x * s, (y - size * 0.25f) * s, (x + size) * s, y * s, x * s,
                   (y + size * 0.25f) * s},
                  colour);
}

// Prairie under the portraits' sky: a burrow in a mound of loose earth, tufts of dry grass round it.
CCanvas RabbitHole(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillRect(0, 20 * s, kSize * s, 20 * s, kDryGrass);
    for (float x = 3; x < kSize; x += 5) {
        c.Line(x * s, 24 * s, (x - 1) * s, 21 * s, 0.7f * s, Shade(kDryGrass, -0.35f));
        c.Line(x * s, 24 * s, (x + 1.2f) * s, 21.5f * s, 0.7f * s, Shade(kDryGrass, -0.35f));
    }
    c.FillEllipse(20 * s, 29 * s, 14 * s, 6.5f * s, Shade(kDirt, 0.1f));
    c.FillEllipse(20 * s, 27.5f * s, 11 * s, 4.5f * s, kDirt);
    // The burrow's mouth, dark, with a rim of dug earth.
    c.FillEllipse(20 * s, 29 * s, 6.5f * s, 4 * s, Shade(kDirt, -0.45f));
    c.FillEllipse(20 * s, 29.8f * s, 4.8f * s, 2.8f * s, kInk);
    for (int i = 0; i < 5; ++i)
        c.FillEllipse((10 + i * 5) * s, (33 + (i % 2)) * s, 1.4f * s, 0.9f * s, Shade(kClay, -0.1f));
    // Paw prints leading in.
    for (int i = 0; i < 3; ++i) {
        const float x = 31 + i * 2.5f;
        const float y = 34 + i * 1.5f;
        c.FillEllipse(x * s, y * s, 0.7f * s, 0.5f * s, Shade(kDirt, -0.3f));
        c.FillEllipse((x + 0.9f) * s, (y - 0.8f) * s, 0.5f * s, 0.4f * s, Shade(kDirt, -0.3f));
    }
    return Framed(c, scale);
}

// Something glinting in the burrow's mouth, and a ring round it.
CCanvas RabbitHoleGlint(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    Ring(c, s, 20, 29.5f, 9, 5.5f, 1.4f, WithAlpha(kGlow, 0.9f));
    c.FillEllipse(18.5f * s, 30 * s, 1.4f * s, 1 * s, kRuby);
    c.FillEllipse(21.5f * s, 30.3f * s, 1.3f * s, 1 * s, kSapphire);
    Sparkle(c, s, 19, 28.6f, 2.4f, WithAlpha(kWhite, 0.95f));
    Sparkle(c, s, 22.3f, 29.2f, 1.6f, WithAlpha(kWhite, 0.9f));
    return c;
}

// The abandoned house: a board house with its roof fallen in, a window boarded and the door hanging.
CCanvas DamagedHouse(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillEllipse(20 * s, 35 * s, 16 * s, 2.5f * s, kShadow);
    // The walls, their boards.
    c.FillRect(7 * s, 17 * s, 26 * s, 18 * s, Shade(kWood, -0.1f));
    for (float y = 19; y < 35; y += 2.5f)
        c.Line(7 * s, y * s, 33 * s, y * s, 0.5f * s, Shade(kWood, -0.4f));
    // The roof, whole on the left, broken through on the right.
    c.FillPolygon({5 * s, 18 * s, 17 * s, 8 * s, 22 * s, 12 * s, 19 * s, 18 * s}, kDarkWood);
    c.FillPolygon({24 * s, 15 * s, 29 * s, 13 * s, 35 * s, 18 * s, 27 * s, 18 * s}, kDarkWood);
    c.Line(22 * s, 12 * s, 26 * s, 16 * s, 0.8f * s, Shade(kDarkWood, -0.3f));
    c.Line(20 * s, 16 * s, 25 * s, 20 * s, 1 * s, Shade(kDarkWood, 0.1f));
    // A window boarded across, the other broken and dark.
    c.FillRect(10 * s, 22 * s, 6 * s, 5 * s, kInk);
    c.Line(9.5f * s, 22.5f * s, 16.5f * s, 26.5f * s, 1.1f * s, kWood);
    c.Line(9.5f * s, 26.5f * s, 16.5f * s, 22.5f * s, 1.1f * s, kWood);
    c.FillRect(25 * s, 22 * s, 5 * s, 5 * s, kInk);
    c.FillPolygon({25 * s, 22 * s, 28 * s, 22 * s, 25 * s, 25 * s}, Shade(kSky, 0.2f));
    // The door, hanging open on one hinge.
    c.FillRect(18 * s, 26 * s, 5 * s, 9 * s, kInk);
    c.FillPolygon({18 * s, 26 * s, 20.5f * s, 27 * s, 20.5f * s, 35 * s, 18 * s, 35 * s}, Shade(kWood, 0.1f));
    // Rubble at the foot of the wall.
    for (int i = 0; i < 4; ++i)
        c.FillRect((27 + i * 1.5f) * s, (33 + (i % 2)) * s, 1.6f * s, 1.2f * s, Shade(kDarkWood, -0.2f));
    return Framed(c, scale);
}

// The glow of something lying in the dark beyond the hanging door.
CCanvas DamagedHouseMark(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    Ring(c, s, 20.5f, 30.5f, 4.5f, 5.5f, 1.3f, WithAlpha(kGlow, 0.9f));
    c.FillPolygon({19 * s, 32 * s, 22.5f * s, 31 * s, 23 * s, 33.5f * s, 19.5f * s, 34 * s},
                  WithAlpha(kParchment, 0.95f));
    Sparkle(c, s, 22, 30.5f, 1.8f, WithAlpha(kWhite, 0.9f));
    return c;
}

// The outhouse behind the gang's camp: a narrow board privy with a moon cut in its door, a plank nailed
// across to keep it shut.
CCanvas Outhouse(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillEllipse(20 * s, 35 * s, 10 * s, 2 * s, kShadow);
    c.FillRect(12 * s, 12 * s, 16 * s, 23 * s, Shade(kWood, -0.05f));
    for (float x = 12; x < 28; x += 2.6f)
        c.Line(x * s, 12 * s, x * s, 35 * s, 0.5f * s, Shade(kWood, -0.4f));
    c.FillPolygon({10 * s, 13 * s, 20 * s, 7 * s, 30 * s, 13 * s}, kDarkWood);
    // The door and its moon.
    c.FillRect(14.5f * s, 16 * s, 11 * s, 19 * s, kWood);
    c.FillEllipse(20 * s, 20 * s, 2.2f * s, 2.2f * s, kInk);
    c.FillEllipse(21 * s, 19.6f * s, 1.8f * s, 1.8f * s, kWood);
    // The plank across, its nails.
    c.FillPolygon({11 * s, 25 * s, 29 * s, 23 * s, 29 * s, 25.5f * s, 11 * s, 27.5f * s},
                  Shade(kDirt, -0.1f));
    c.FillEllipse(12.5f * s, 26.2f * s, 0.6f * s, 0.6f * s, kIron);
    c.FillEllipse(27.5f * s, 24.3f * s, 0.6f * s, 0.6f * s, kIron);
    return Framed(c, scale);
}

// The door shaking from a fist inside: strokes at its edges and a cry.
CCanvas OuthouseShaking(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    for (int i = 0; i < 3; ++i) {
        const float y = 17 + i * 5;
        c.Line(8 * s, y * s, 10.5f * s, (y + 1) * s, 0.9f * s, kWhite);
        c.Line(29.5f * s, (y + 1) * s, 32 * s, y * s, 0.9f * s, kWhite);
    }
    // An exclamation mark over the roof.
    c.FillRoundRect(30 * s, 1.5f * s, 3 * s, 6.5f * s, 1.2f * s, kFire);
    c.FillEllipse(31.5f * s, 10 * s, 1.5f * s, 1.5f * s, kFire);
    return c;
}

}  // namespace

void AddLightningBluffPictures(std::vector<ArtFile>& files) {
    files.push_back({"characters/assets/graphics/props/rabbithole", ArtFormat::Jpeg, RabbitHole});
    files.push_back({"characters/assets/graphics/props/rabbithole_alpha", ArtFormat::Rgba, RabbitHoleGlint});
    files.push_back({"characters/assets/graphics/buildings/house_dam", ArtFormat::Jpeg, DamagedHouse});
    files.push_back(
        {"characters/assets/graphics/buildings/house_dam_alpha", ArtFormat::Rgba, DamagedHouseMark});
    files.push_back({"characters/assets/graphics/props/outhouse", ArtFormat::Jpeg, Outhouse});
    files.push_back({"characters/assets/graphics/props/outhouse_alpha", ArtFormat::Rgba, OuthouseShaking});
}
