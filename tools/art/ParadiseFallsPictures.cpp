#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/PortraitPicture.h"

// The pictures beside the lines of Paradise Falls, in the size and frame of a character portrait like the
// tutorials' pictures: the town's well, with the scaffold over it that hauls the fallen boy out.

namespace {

using namespace palette;
using namespace portrait;

// A stone well on the road under the sky, a timber scaffold astride it and a rope down into the dark, a
// small figure in a hat hauling on the rope beside it.
CCanvas WellRescue(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c = Backdrop(scale);
    // The well: a round wall of stones, dark water inside.
    c.FillEllipse(20 * s, 34 * s, 10 * s, 2.5f * s, kShadow);
    c.FillRect(11 * s, 25 * s, 18 * s, 9 * s, kStone);
    for (float y = 26; y < 34; y += 3)
        for (float x = (static_cast<int>(y) % 2 == 0 ? 11.0f : 12.5f); x < 29; x += 3)
            c.FillRect(x * s, y * s, 2.4f * s, 2.2f * s, Shade(kStone, -0.15f));
    c.FillEllipse(20 * s, 25 * s, 9 * s, 2.2f * s, Shade(kStone, 0.15f));
    c.FillEllipse(20 * s, 25 * s, 7 * s, 1.5f * s, kDeepWater);
    // The scaffold: two legs each side, a beam across the top and a pulley.
    c.Line(9 * s, 34 * s, 15 * s, 6 * s, 1.4f * s, kWood);
    c.Line(14 * s, 34 * s, 16 * s, 6 * s, 1.2f * s, kDarkWood);
    c.Line(31 * s, 34 * s, 25 * s, 6 * s, 1.4f * s, kWood);
    c.Line(26 * s, 34 * s, 24 * s, 6 * s, 1.2f * s, kDarkWood);
    c.FillRect(12 * s, 5 * s, 16 * s, 2 * s, kWood);
    c.FillEllipse(20 * s, 8 * s, 1.8f * s, 1.8f * s, kIron);
    // The rope down into the well, and over to the man who hauls.
    c.Line(20 * s, 9 * s, 20 * s, 25 * s, 0.6f * s, kCloth);
    c.Line(21 * s, 8 * s, 35 * s, 24 * s, 0.6f * s, kCloth);
    Figure(c, s, 35, 35, kClay);
    return Framed(c, scale);
}

}  // namespace

void AddParadiseFallsPictures(std::vector<ArtFile>& files) {
    files.push_back({"characters/assets/graphics/buildings/well_portrait", ArtFormat::Jpeg, WellRescue});
}
