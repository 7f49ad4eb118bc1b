#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/PortraitPicture.h"

// The pictures of the irrigation lesson in McCready Valley, in the size and frame of a character portrait
// like the tutorials' pictures: the irrigation gear the general store sells, and a dry field half turned to
// grass by a ditch.

namespace {

using namespace palette;
using namespace portrait;

// A spade and a length of pipe over cracked ground, water spilling from the pipe's mouth.
CCanvas ToyIrrigate(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kDryRock);
    for (float x = 3; x < kSize; x += 7) {
        c.Line(x * s, 4 * s, (x + 3) * s, 12 * s, 0.6f * s, Shade(kDryRock, -0.3f));
        c.Line((x + 2) * s, 24 * s, (x - 1) * s, 33 * s, 0.6f * s, Shade(kDryRock, -0.3f));
    }
    // The pipe across the ground, its joints darker, the water running out at the right.
    c.FillEllipse(20 * s, 26 * s, 15 * s, 2.5f * s, kShadow);
    c.FillRoundRect(5 * s, 19 * s, 24 * s, 5 * s, 2 * s, kIron);
    for (float x = 11; x < 28; x += 8)
        c.FillRect(x * s, 18.5f * s, 1.6f * s, 6 * s, Shade(kIron, -0.35f));
    c.FillEllipse(30 * s, 21.5f * s, 2 * s, 3 * s, Shade(kIron, -0.5f));
    c.FillPolygon({31 * s, 20 * s, 37 * s, 25 * s, 36 * s, 31 * s, 31 * s, 23 * s}, kWater);
    c.Line(32 * s, 22 * s, 36 * s, 29 * s, 0.8f * s, kFoam);
    // The spade leaning over the pipe.
    c.Line(9 * s, 4 * s, 17 * s, 17 * s, 1.6f * s, kWood);
    c.FillRect(7.5f * s, 3 * s, 4 * s, 1.5f * s, kDarkWood);
    c.FillPolygon({15 * s, 15 * s, 20 * s, 13 * s, 23 * s, 20 * s, 18 * s, 22 * s}, kStone);
    return Framed(c, scale);
}

// The valley's field seen from above: dust and cracks on the left, a ditch of water down the middle, and
// green grass with young rows of crops where the water has reached.
CCanvas IrrigationLand(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    c.FillRect(0, 0, kSize * s, kSize * s, kDryRock);
    for (float y = 3; y < kSize; y += 6)
        c.Line(2 * s, y * s, 12 * s, (y + 2) * s, 0.6f * s, Shade(kDryRock, -0.3f));
    c.FillPolygon({17 * s, 0, kSize * s, 0, kSize * s, kSize * s, 14 * s, kSize * s}, kGrass);
    for (float x = 22; x < kSize; x += 5)
        for (float y = 4; y < kSize; y += 6)
            c.FillEllipse(x * s, y * s, 1.4f * s, 1.4f * s, kLeaf);
    c.FillPolygon({15 * s, 0, 18 * s, 0, 16 * s, kSize * s, 13 * s, kSize * s}, kWater);
    c.Line(16 * s, 2 * s, 15 * s, 36 * s, 0.6f * s, kFoam);
    return Framed(c, scale);
}

}  // namespace

void AddBluffSidePictures(std::vector<ArtFile>& files) {
    files.push_back({"characters/assets/graphics/hud/icons/toy_irrigate", ArtFormat::Jpeg, ToyIrrigate});
    files.push_back({"characters/irrigationland", ArtFormat::Jpeg, IrrigationLand});
}
