#include <string>
#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/PortraitPicture.h"

// The pictures the tutor holds up beside a line of the first tutorial: each shows the thing the line
// explains, in the size and frame of a character portrait.

namespace {

using namespace palette;
using namespace portrait;

// Somebody with a word for the player: the exclamation point over his head.
CCanvas Task(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    Figure(c, s, 20, 36, kCloth);
    c.FillEllipse(20 * s, 9 * s, 7 * s, 7 * s, kWhite);
    c.FillRoundRect(18.6f * s, 4 * s, 2.8f * s, 7 * s, 1.2f * s, kRuby);
    c.FillEllipse(20 * s, 13.2f * s, 1.5f * s, 1.5f * s, kRuby);
    return Framed(c, scale);
}

// The green ring that marks a selected man.
CCanvas GreenCircle(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillEllipse(20 * s, 33 * s, 11 * s, 4.5f * s, Rgba{60, 200, 70});
    c.FillEllipse(20 * s, 33 * s, 8.5f * s, 3 * s, Shade(kPackedDirt, 0.1f));
    Figure(c, s * 1.4f, 14.3f, 24, kCloth);
    return Framed(c, scale);
}

// The town from above, as the map button shows it.
CCanvas MiniMap(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kGrass);
    c.FillRect(0, 22 * s, kSize * s, 5 * s, kPackedDirt);
    c.FillRect(0, 30 * s, kSize * s, 10 * s, kSand);
    for (int i = 0; i < 5; ++i)
        c.FillRect((5 + i * 7) * s, 14 * s, 5 * s, 6 * s, kWood);
    c.FillEllipse(34 * s, 24.5f * s, 1.8f * s, 1.8f * s, kRuby);
    c.FillEllipse(8 * s, 24.5f * s, 1.8f * s, 1.8f * s, Rgba{60, 200, 70});
    c.Line(4 * s, 4 * s, 36 * s, 4 * s, s, kWhite);
    c.Line(4 * s, 36 * s, 36 * s, 36 * s, s, kWhite);
    c.Line(4 * s, 4 * s, 4 * s, 36 * s, s, kWhite);
    c.Line(36 * s, 4 * s, 36 * s, 36 * s, s, kWhite);
    return Framed(c, scale);
}

// Three men inside the lasso's dotted box.
CCanvas Lasso(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    Figure(c, s, 11, 33, kCloth);
    Figure(c, s, 20, 35, kLeather);
    Figure(c, s, 29, 33, kCloth);
    for (float x = 4; x < 36; x += 4) {
        c.Line(x * s, 12 * s, (x + 2) * s, 12 * s, s, kWhite);
        c.Line(x * s, 37 * s, (x + 2) * s, 37 * s, s, kWhite);
    }
    for (float y = 12; y < 37; y += 4) {
        c.Line(4 * s, y * s, 4 * s, (y + 2) * s, s, kWhite);
        c.Line(36 * s, y * s, 36 * s, (y + 2) * s, s, kWhite);
    }
    return Framed(c, scale);
}

// A six-gun, for the line on fighting.
CCanvas Gun(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillRect(8 * s, 13 * s, 22 * s, 4 * s, kIron);
    c.FillRect(17 * s, 12 * s, 9 * s, 8 * s, Shade(kIron, 0.2f));
    c.FillPolygon({24 * s, 19 * s, 30 * s, 19 * s, 33 * s, 32 * s, 27 * s, 33 * s}, kWood);
    c.Line(22 * s, 20 * s, 22 * s, 24 * s, 1.2f * s, kIron);
    c.Line(18 * s, 20 * s, 23 * s, 25 * s, s, kIron);
    c.FillEllipse(6 * s, 15 * s, 2.5f * s, 2 * s, kFire);
    return Framed(c, scale);
}

// The tutor himself: a grey-bearded old hand under a wide hat.
CCanvas Tutor(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    c.FillRoundRect(9 * s, 27 * s, 22 * s, 14 * s, 4 * s, kLeather);
    c.FillEllipse(20 * s, 19 * s, 7 * s, 8 * s, kSkin);
    c.FillEllipse(20 * s, 24 * s, 6 * s, 4.5f * s, kStone);
    c.FillEllipse(17.5f * s, 18 * s, 0.9f * s, 0.9f * s, kInk);
    c.FillEllipse(22.5f * s, 18 * s, 0.9f * s, 0.9f * s, kInk);
    c.FillEllipse(20 * s, 12 * s, 14 * s, 2.5f * s, kDarkWood);
    c.FillRoundRect(13 * s, 4 * s, 14 * s, 8 * s, 2 * s, kDarkWood);
    c.FillRect(13 * s, 9 * s, 14 * s, 1.5f * s, kBrass);
    return Framed(c, scale);
}

}  // namespace

void AddTutorialPictures(std::vector<ArtFile>& files) {
    files.push_back({"characters/tut_task", ArtFormat::Jpeg, Task});
    files.push_back({"characters/tut_greencircle", ArtFormat::Jpeg, GreenCircle});
    files.push_back({"characters/tut_minimap", ArtFormat::Jpeg, MiniMap});
    files.push_back({"characters/tut_lasso", ArtFormat::Jpeg, Lasso});
    files.push_back({"characters/tut_gun", ArtFormat::Jpeg, Gun});
    files.push_back({"characters/tutorial_portrait", ArtFormat::Jpeg, Tutor});
}
