/*
 * Paints small teaching scenes from a few shared shapes and registers them as art files.
 * AddLessonPictures stores a painter with each name and format, and a painter does its work when
 * it is called with a scale. Coordinates are in portrait units, multiplied by the scale as they
 * are drawn. Most scenes start on Backdrop, add cabins, figures, tools or gold, and pass through
 * Framed as the last step, so that the frame is applied to the finished scene. The glow and the
 * arrows use neither, because they are laid over other pictures.
 */
#include <string>
#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/PortraitPicture.h"

// The pictures the tutor holds up beside the lines of the second and third tutorials, in the size and frame
// of a character portrait, and the see-through marks (an arrow, a bush's glow) shown over them.

namespace {

using namespace palette;
using namespace portrait;

const Rgba kGreen{60, 200, 70};

void Nuggets(CCanvas& c, float s, float x, float y) {
    c.FillEllipse(x * s, y * s, 4 * s, 2.5f * s, Shade(kGold, 0.25f));
    c.FillEllipse((x - 2) * s, (y - 1) * s, 2 * s, 1.5f * s, kGold);
    c.FillEllipse((x + 2) * s, (y - 1.5f) * s, 1.6f * s, 1.2f * s, kGold);
}

// The point x, y is the left end of the eaves, not the ground. The wall hangs 0.6 * w below it and
// the roof rises 0.4 * w above, so the cabin is as high as it is wide. With y = 16 and w = 20 the
// peak is at 8, the foot at 28, and the door runs from 23 to 28.
void Cabin(CCanvas& c, float s, float x, float y, float w, Rgba wall) {
    c.FillRect(x * s, y * s, w * s, 0.6f * w * s, wall);
    c.FillPolygon({(x - 1) * s, y * s, (x + w / 2) * s, (y - 0.4f * w) * s, (x + w + 1) * s, y * s},
                  kDarkWood);
    c.FillRect((x + w / 2 - 1.5f) * s, (y + 0.6f * w - 5) * s, 3 * s, 5 * s, kInk);
}

// The point x, y is the lower end of the handle, which rises to the upper right. Called with 24,
// 34, the handle ends at 33, 25 and the head covers x = 30 to 37 around it.
void Hammer(CCanvas& c, float s, float x, float y) {
    c.Line(x * s, y * s, (x + 9) * s, (y - 9) * s, 1.5f * s, kWood);
    c.FillRect((x + 6) * s, (y - 13) * s, 7 * s, 3.5f * s, kIron);
}

// A settler stepping onto a pile of gold.
CCanvas Pickup(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    Nuggets(c, s, 25, 33);
    Figure(c, s * 1.2f, 11, 29, kCloth);
    c.Line(22 * s, 22 * s, 26 * s, 27 * s, s, kWhite);
    return Framed(c, scale);
}

// A cracked wall with a hammer at work on it.
CCanvas Repair(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    Cabin(c, s, 6, 16, 20, kWood);
    // The crack runs from just under the eaves to the foot of the wall, y = 17 to 28, so it has to
    // move with the cabin.
    c.Line(12 * s, 17 * s, 16 * s, 24 * s, s, kInk);
    c.Line(16 * s, 24 * s, 13 * s, 28 * s, s, kInk);
    Hammer(c, s, 24, 34);
    return Framed(c, scale);
}

// A small gold vein in grey rock.
CCanvas SmallGoldVein(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillEllipse(20 * s, 26 * s, 16 * s, 10 * s, kDryRock);
    c.FillEllipse(16 * s, 22 * s, 9 * s, 6 * s, kRock);
    c.Line(9 * s, 27 * s, 30 * s, 21 * s, 1.6f * s, kGold);
    c.Line(14 * s, 30 * s, 25 * s, 27 * s, 1.2f * s, kGold);
    c.FillEllipse(27 * s, 22 * s, 1.5f * s, 1.5f * s, kWhite);
    return Framed(c, scale);
}

// The saw and hammer of the build button.
CCanvas Build(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillPolygon({6 * s, 30 * s, 28 * s, 10 * s, 31 * s, 13 * s, 9 * s, 33 * s}, kStone);
    c.FillRoundRect(27 * s, 7 * s, 7 * s, 5 * s, 1.5f * s, kWood);
    Hammer(c, s, 12, 34);
    return Framed(c, scale);
}

// A settler with no roof, under a rain cloud.
CCanvas Homeless(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillEllipse(20 * s, 9 * s, 11 * s, 4.5f * s, kStone);
    // Gives five drops, at x = 12, 16, 20, 24 and 28, all within the width of the cloud, which
    // reaches from 9 to 31.
    for (float x = 12; x < 30; x += 4)
        c.Line(x * s, 14 * s, (x - 1) * s, 18 * s, s, kSapphire);
    Figure(c, s * 1.2f, 16.5f, 29, kCloth);
    return Framed(c, scale);
}

// A settler at the door of a camp.
CCanvas House(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    Cabin(c, s, 14, 16, 20, kWood);
    Figure(c, s, 9, 35, kCloth);
    c.FillEllipse(24 * s, 6 * s, 3 * s, 3 * s, kGreen);
    return Framed(c, scale);
}

// A citizen idle under a question mark.
CCanvas Jobless(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    Figure(c, s * 1.2f, 16.5f, 29, kCloth);
    c.FillEllipse(20 * s, 7 * s, 5 * s, 5 * s, kWhite);
    // Two strokes and a dot make the question mark without any lettering. The dot ends at y =
    // 11.9, just inside the white disc that ends at 12.
    c.Line(18 * s, 5 * s, 22 * s, 5 * s, 1.5f * s, kInk);
    c.Line(22 * s, 5 * s, 20 * s, 9 * s, 1.5f * s, kInk);
    c.FillEllipse(20 * s, 11 * s, 0.9f * s, 0.9f * s, kInk);
    return Framed(c, scale);
}

// A citizen walking up to a camp with an axe.
CCanvas Hire(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    Cabin(c, s, 20, 16, 16, kWood);
    Figure(c, s, 11, 35, kCloth);
    c.Line(14 * s, 30 * s, 17 * s, 20 * s, s, kWood);
    c.FillRect(15.5f * s, 19 * s, 3 * s, 2.5f * s, kIron);
    c.Line(13 * s, 14 * s, 19 * s, 14 * s, 1.2f * s, kGreen);
    c.FillPolygon({19 * s, 12 * s, 22 * s, 14 * s, 19 * s, 16 * s}, kGreen);
    return Framed(c, scale);
}

// The counters of the top bar: people, food, water, gold and wood.
CCanvas ResourceBar(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kParchment);
    c.FillRect(0, 14 * s, kSize * s, 12 * s, kDarkWood);
    const Rgba icons[] = {kSkin, kApple, kWater, kGold, kWood};
    // The five dots stand 7.5 apart, at x = 5, 12.5, 20, 27.5 and 35, on the middle line of the
    // dark bar.
    for (int i = 0; i < 5; ++i)
        c.FillEllipse((5 + i * 7.5f) * s, 20 * s, 2.6f * s, 2.6f * s, icons[i]);
    return Framed(c, scale);
}

// A berry bush.
CCanvas Bush(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillEllipse(20 * s, 25 * s, 13 * s, 9 * s, kDarkLeaf);
    c.FillEllipse(17 * s, 22 * s, 8 * s, 6 * s, kLeaf);
    // Flat x, y pairs for six berries. The loop steps by two and its limit is the count of
    // numbers, so one more berry means two more values and a limit of 14.
    const float berries[] = {12, 24, 19, 20, 26, 27, 15, 29, 28, 21, 22, 31};
    for (int i = 0; i < 12; i += 2)
        c.FillEllipse(berries[i] * s, berries[i + 1] * s, 1.5f * s, 1.5f * s, kRuby);
    return Framed(c, scale);
}

// The glow round the bush the player is to pick, over the bush's picture.
CCanvas BushGlow(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    // Shares its centre with the largest ellipse in Bush and reaches 4 units further on every
    // side. If the bush moves, the glow has to move with it.
    c.FillEllipse(20 * s, 25 * s, 17 * s, 13 * s, WithAlpha(kGreen, 0.45f));
    c.FillEllipse(20 * s, 25 * s, 14 * s, 10 * s, WithAlpha(kGreen, 0.0f));
    return c;
}

// An arrow pointing at the command to press, drawn where the command's button sits.
CCanvas UpArrow(int scale, float x) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    // The tip is at x and the head spans 7 units to each side, so the arrow at 12 covers 5 to 19
    // and the one at 28 covers 21 to 35.
    c.FillPolygon({x * s, 22 * s, (x + 7) * s, 30 * s, (x - 7) * s, 30 * s}, kFire);
    c.FillRect((x - 2.5f) * s, 30 * s, 5 * s, 8 * s, kFire);
    return c;
}

// The command icons of the action menu, in the portrait frame.
CCanvas Icon(int scale, Rgba ground, void (*mark)(CCanvas&, float)) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, ground);
    // The mark gets the scale as a float and draws straight onto the ground, before the frame is
    // applied.
    mark(c, s);
    return Framed(c, scale);
}

void MakeCampMark(CCanvas& c, float s) {
    c.FillPolygon({8 * s, 32 * s, 20 * s, 8 * s, 32 * s, 32 * s}, kParchment);
    c.FillPolygon({17 * s, 32 * s, 20 * s, 22 * s, 23 * s, 32 * s}, kInk);
}

// The logs are 5 high and follow every 6 units, at y = 14, 20 and 26. A radius of half the height
// rounds their ends.
void LumberCampMark(CCanvas& c, float s) {
    for (int i = 0; i < 3; ++i)
        c.FillRoundRect(7 * s, (14 + i * 6) * s, 26 * s, 5 * s, 2.5f * s, kWood);
    c.Line(24 * s, 6 * s, 30 * s, 14 * s, 1.5f * s, kIron);
}

void MineCampMark(CCanvas& c, float s) {
    c.Line(10 * s, 30 * s, 28 * s, 12 * s, 2 * s, kWood);
    c.FillPolygon({20 * s, 8 * s, 34 * s, 14 * s, 32 * s, 16 * s, 22 * s, 11 * s}, kIron);
    // Painted last, so that the gold lies over the foot of the handle.
    Nuggets(c, s, 14, 31);
}

void QuitJobMark(CCanvas& c, float s) {
    Figure(c, s, 14, 34, kCloth);
    c.Line(22 * s, 20 * s, 33 * s, 20 * s, 2 * s, kRuby);
    c.FillPolygon({33 * s, 15 * s, 38 * s, 20 * s, 33 * s, 25 * s}, kRuby);
}

// A fenced field under rows of crops, the farm's own portrait.
CCanvas Farm(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillRect(3 * s, 22 * s, 34 * s, 14 * s, kDirt);
    // Gives four rows, at y = 24, 27, 30 and 33, inside the field that ends at 36.
    for (float y = 24; y < 36; y += 3)
        c.Line(4 * s, y * s, 36 * s, y * s, 1.2f * s, kLeaf);
    Cabin(c, s, 22, 10, 12, kRedDirt);
    return Framed(c, scale);
}

}  // namespace

// The glow and the arrows are stored as Rgba because a JPEG keeps no alpha.
void AddLessonPictures(std::vector<ArtFile>& files) {
    files.push_back({"characters/tut_pickup", ArtFormat::Jpeg, Pickup});
    files.push_back({"characters/tut_repair", ArtFormat::Jpeg, Repair});
    files.push_back({"characters/tut_smallgoldvein", ArtFormat::Jpeg, SmallGoldVein});
    files.push_back({"characters/tut_build", ArtFormat::Jpeg, Build});
    files.push_back({"characters/tut_homeless", ArtFormat::Jpeg, Homeless});
    files.push_back({"characters/tut_house", ArtFormat::Jpeg, House});
    files.push_back({"characters/tut_jobless", ArtFormat::Jpeg, Jobless});
    files.push_back({"characters/tut_hire", ArtFormat::Jpeg, Hire});
    files.push_back({"characters/tut_resourcebar", ArtFormat::Jpeg, ResourceBar});
    files.push_back({"characters/assets/graphics/props/bush", ArtFormat::Rgba, Bush});
    files.push_back({"characters/assets/graphics/props/bush_alpha", ArtFormat::Rgba, BushGlow});
    // The small functions here fix the ground colour and the mark, since a stored painter takes
    // nothing but the scale.
    files.push_back({"characters/assets/graphics/hud/icons/makecamp", ArtFormat::Rgba,
                     [](int scale) { return Icon(scale, kGrass, MakeCampMark); }});
    files.push_back({"characters/assets/graphics/hud/icons/lumbercamp", ArtFormat::Jpeg,
                     [](int scale) { return Icon(scale, kForestFloor, LumberCampMark); }});
    files.push_back({"characters/assets/graphics/hud/icons/minecamp", ArtFormat::Jpeg,
                     [](int scale) { return Icon(scale, kDryRock, MineCampMark); }});
    files.push_back({"characters/assets/graphics/hud/icons/quitjob", ArtFormat::Rgba,
                     [](int scale) { return Icon(scale, kParchment, QuitJobMark); }});
    files.push_back({"characters/assets/graphics/hud/icons/up_alpha", ArtFormat::Rgba,
                     [](int scale) { return UpArrow(scale, 12); }});
    files.push_back({"characters/assets/graphics/hud/icons/up2_alpha", ArtFormat::Rgba,
                     [](int scale) { return UpArrow(scale, 28); }});
    files.push_back({"characters/assets/graphics/buildings/farm_portrait", ArtFormat::Jpeg, Farm});
}
