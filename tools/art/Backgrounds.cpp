// Full-screen backgrounds, one per screen shape: portrait (240 x 320), square (240 x 240), landscape
// (320 x 240), and the two VGA screens, which at twice the size are 480 x 640 ("x") and 640 x 480 ("y"):
// a picture cropped to the other way up would lose its frame on two sides.
#include <cmath>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;

// The suffix ends the file name; width and height are for scale 1 and get multiplied when the
// picture is drawn.
struct ScreenShape {
    const char* suffix;
    int width;
    int height;
};

const ScreenShape kShapes[] = {
    {"p", 240, 320}, {"s", 240, 240}, {"l", 320, 240}, {"x", 240, 320}, {"y", 320, 240}};

void Sky(CCanvas& c, float horizon) {
    for (int y = 0; y < c.Height(); ++y) {
        // Blends from a darkened sky at the top row to a warm sand at the horizon. The rows below
        // it are covered later by the ground that Mesas paints.
        const Rgba row =
            Mix(Shade(kSky, -0.15f), Mix(kSand, kFire, 0.25f), SmoothStep(0, horizon, static_cast<float>(y)));
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, row);
    }
}

// The second argument of Hash01 keeps the draws apart: 0 picks flat or low, 1 the height, 2 and 3
// a speck's place. With a fixed seed the same size gives the same picture.
void Mesas(CCanvas& c, float horizon, uint32_t seed) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    std::vector<float> far = {0, h};
    // Thirteen points, so the outline runs from x = 0 to x = w; the corners at the bottom close
    // it.
    for (int i = 0; i <= 12; ++i) {
        const bool flat = Hash01(i, 0, seed) > 0.4f;
        far.push_back(w * i / 12);
        // With a draw of 0.5 the factor is 1.1, so a flat point rises 0.132 of the height above
        // the horizon and a low one 0.044.
        far.push_back(horizon - (flat ? h * 0.12f : h * 0.04f) * (0.6f + Hash01(i, 1, seed)));
    }
    far.insert(far.end(), {w, h});
    c.FillPolygon(far, Mix(kRedDirt, kSky, 0.35f));
    c.FillRect(0, horizon, w, h - horizon, kDirt);
    for (int i = 0; i < 40; ++i) {
        const float x = w * Hash01(i, 2, seed), y = horizon + (h - horizon) * Hash01(i, 3, seed);
        c.FillEllipse(x, y, w * 0.01f + 1, w * 0.004f + 0.5f, Shade(kDirt, -0.2f));
    }
}

void Cactus(CCanvas& c, float x, float ground, float height) {
    // Every measure follows from the height, so a cactus keeps its proportions: a trunk, one
    // upright arm to the left and a bar joining them at 0.45 of the height.
    const float t = height * 0.18f;
    c.Line(x, ground, x, ground - height, t, Shade(kCactus, -0.45f));
    c.Line(x - t * 1.6f, ground - height * 0.45f, x - t * 1.6f, ground - height * 0.75f, t * 0.8f,
           Shade(kCactus, -0.45f));
    c.Line(x - t * 1.6f, ground - height * 0.45f, x, ground - height * 0.45f, t * 0.8f,
           Shade(kCactus, -0.45f));
}

CCanvas Desert(int w, int h) {
    CCanvas c(w, h);
    const float horizon = h * 0.62f;
    Sky(c, horizon);
    // The disc goes in before Mesas, so that the peaks stand in front of it. Both radii come from
    // the width, which keeps it round on every screen shape.
    c.FillEllipse(w * 0.75f, horizon - h * 0.22f, w * 0.07f, w * 0.07f, WithAlpha(kWhite, 0.8f));
    Mesas(c, horizon, 11);
    // The cacti stand near the edges, clear of the loader's tip between them.
    Cactus(c, w * 0.06f, h * 0.92f, h * 0.16f);
    // Shorter and higher up the ground than the first, so it looks farther away.
    Cactus(c, w * 0.94f, h * 0.86f, h * 0.1f);
    return c;
}

CCanvas Parchment(int w, int h) {
    CCanvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Counted in pixels of the canvas, so at a larger scale the grain is finer against the
            // picture.
            const float n = Noise(x * 0.05f, y * 0.05f, 3);
            c.Set(x, y, Shade(kParchment, (n - 0.5f) * 0.12f));
        }
    }
    // Taken from the width for all four sides, so the frame is evenly thick: 7.2 pixels on a
    // canvas 240 wide.
    const float band = w * 0.03f;
    c.FillRect(0, 0, static_cast<float>(w), band, kLeather);
    c.FillRect(0, h - band, static_cast<float>(w), band, kLeather);
    c.FillRect(0, 0, band, static_cast<float>(h), kLeather);
    c.FillRect(w - band, 0, band, static_cast<float>(h), kLeather);
    return c;
}

CCanvas Territory(int w, int h) {
    CCanvas c = Parchment(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The river and the trail keep clear of the frame, of the title and of the soft-key bar at the bottom.
    auto riverY = [&](float t) { return fh * (0.1f + 0.74f * t); };
    for (int i = 0; i < 24; ++i) {
        // Each piece starts where the last one ended, so 24 straight lines pass for a curve. Down
        // the picture it runs from 0.1 to 0.84 of the height.
        const float t0 = i / 24.0f, t1 = (i + 1) / 24.0f;
        auto river = [&](float t) { return fw * (0.2f + 0.6f * t + 0.08f * std::sin(t * 9)); };
        c.Line(river(t0), riverY(t0), river(t1), riverY(t1), fw * 0.012f + 1, WithAlpha(kWater, 0.7f));
    }
    for (int i = 0; i < 7; ++i) {
        const float x = fw * (0.15f + 0.7f * Hash01(i, 0, 21)), y = fh * (0.15f + 0.7f * Hash01(i, 1, 21)),
                    r = fw * 0.035f;
        c.FillPolygon({x - r, y + r * 0.6f, x, y - r, x + r, y + r * 0.6f}, WithAlpha(kDryRock, 0.8f));
    }
    for (int i = 0; i < 30; ++i) {
        // The product with 0.8f is a float before the division by 30, so no step is rounded away.
        // The dots climb from the lower left to the upper right.
        const float x = fw * (0.1f + 0.8f * i / 30),
                    y = fh * (0.8f - 0.65f * i / 30 + 0.04f * std::sin(i * 1.3f));
        c.FillEllipse(x, y, fw * 0.006f + 0.5f, fw * 0.006f + 0.5f, WithAlpha(kRuby, 0.6f));
    }
    return c;
}

}  // namespace

// Adds three files for each shape, fifteen in all, and draws nothing yet. The callbacks copy w and
// h because these locals end with each turn of the loop, while the callbacks live on in the list.
void AddBackgrounds(std::vector<ArtFile>& files) {
    for (const ScreenShape& shape : kShapes) {
        const std::string suffix = shape.suffix;
        const int w = shape.width, h = shape.height;
        files.push_back(
            {"ui/bg_menu_" + suffix, ArtFormat::Jpeg, [w, h](int s) { return Desert(w * s, h * s); }});
        files.push_back(
            {"ui/bg_help_" + suffix, ArtFormat::Jpeg, [w, h](int s) { return Parchment(w * s, h * s); }});
        files.push_back(
            {"ui/bg_map_" + suffix, ArtFormat::Jpeg, [w, h](int s) { return Territory(w * s, h * s); }});
    }
}
