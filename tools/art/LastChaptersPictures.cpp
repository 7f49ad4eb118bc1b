#include <vector>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"
#include "tools/art/PortraitPicture.h"

// The pictures beside the lines of the campaign's last chapters: the three barrels fished out of the flood
// at Paradise Falls, which put the town's offers of its stores. A see-through picture, so that the barrels
// stand on whatever the dialog shows behind them.

namespace {

using namespace palette;
using namespace portrait;

// One barrel standing, its staves, its two iron hoops and the lid's rim; `lean` tips it as if just set down.
void Barrel(CCanvas& c, float s, float x, float y, float lean) {
    const float w = 6.5f;
    const float h = 13;
    c.FillEllipse((x + lean) * s, (y + h) * s, (w + 1) * s, 1.6f * s, kShadow);
    c.FillPolygon({(x - w + lean) * s, y * s, (x + w + lean) * s, y * s, (x + w + 0.8f) * s, (y + h / 2) * s,
                   (x + w) * s, (y + h) * s, (x - w) * s, (y + h) * s, (x - w - 0.8f) * s, (y + h / 2) * s},
                  kWood);
    for (float dx = -w + 2.2f; dx < w - 1; dx += 2.6f)
        c.Line((x + dx + lean) * s, (y + 0.5f) * s, (x + dx) * s, (y + h - 0.5f) * s, 0.45f * s,
               Shade(kWood, -0.35f));
    for (const float hoop : {2.8f, h - 2.8f})
        c.Line((x - w - 0.3f + lean * (1 - hoop / h)) * s, (y + hoop) * s,
               (x + w + 0.3f + lean * (1 - hoop / h)) * s, (y + hoop) * s, 1.1f * s, kIron);
    c.FillEllipse((x + lean) * s, y * s, w * s, 1.8f * s, Shade(kWood, 0.15f));
    c.FillEllipse((x + lean) * s, y * s, (w - 1.2f) * s, 1.1f * s, kDarkWood);
}

// Three barrels side by side, still wet: a sheen on each lid and drops running down the staves.
CCanvas FloodBarrels(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kSize * scale, kSize * scale);
    Barrel(c, s, 20, 17, 0);
    Barrel(c, s, 9, 20, -0.6f);
    Barrel(c, s, 31, 20, 0.5f);
    for (const float x : {7.f, 18.f, 23.f, 33.f}) {
        c.FillEllipse(x * s, 27 * s, 0.55f * s, 0.9f * s, WithAlpha(kWhite, 0.7f));
        c.FillEllipse((x + 0.6f) * s, 31 * s, 0.45f * s, 0.7f * s, WithAlpha(kWhite, 0.6f));
    }
    c.Line(16 * s, 16.5f * s, 21 * s, 16 * s, 0.5f * s, WithAlpha(kWhite, 0.8f));
    return c;
}

}  // namespace

void AddLastChaptersPictures(std::vector<ArtFile>& files) {
    files.push_back({"characters/assets/graphics/props/barrels3_alpha", ArtFormat::Rgba, FloodBarrels});
}
