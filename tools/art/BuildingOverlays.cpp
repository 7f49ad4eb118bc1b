// The pictures drawn over buildings and characters on the map: flames, the bucket's splash, the builder's
// hammer, the mine's headframe going up, the status icons, health bars, bubbles and the resource pop-ups'
// icons.
#include <cmath>
#include <functional>
#include <vector>

#include "tools/art/BuildingParts.h"
#include "tools/art/Buildings.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;

// One row of frames of w x h on the 1x grid, each painted with its frame number.
CCanvas Frames(int scale, int count, int w, int h, const std::function<void(CCanvas&, float, int)>& paint) {
    const float s = static_cast<float>(scale);
    CCanvas sheet(w * scale * count, h * scale);
    for (int f = 0; f < count; ++f) {
        CCanvas frame(w * scale, h * scale);
        paint(frame, s, f);
        sheet.Draw(frame, f * w * scale, 0);
    }
    return sheet;
}

void Flame(CCanvas& c, float s, float cx, float bottom, float w, float h, float lean, Rgba colour) {
    c.FillPolygon(
        {(cx - w / 2) * s, bottom * s, (cx - w * 0.45f) * s, (bottom - h * 0.45f) * s, (cx + lean) * s,
         (bottom - h) * s, (cx + w * 0.45f) * s, (bottom - h * 0.5f) * s, (cx + w / 2) * s, bottom * s},
        colour);
    c.FillEllipse(cx * s, (bottom - w * 0.35f) * s, w / 2 * s, w * 0.4f * s, colour);
}

// Flames licking up; each frame leans and stretches the tongues differently so the loop flickers.
CCanvas Fire(int scale) {
    return Frames(scale, 6, 14, 18, [](CCanvas& c, float s, int f) {
        const float phase = f * kPi / 3;
        const float lean = std::sin(phase) * 2, stretch = 1 + 0.15f * std::cos(phase * 2);
        Flame(c, s, 7, 17, 12, 14 * stretch, lean, WithAlpha(kRedLeaf, 0.9f));
        Flame(c, s, 4.5f, 17, 6, 9 + 3 * std::sin(phase + 1), lean * 0.5f - 1, kFire);
        Flame(c, s, 9.5f, 17, 6, 10 + 3 * std::cos(phase + 2), lean * 0.5f + 1, kFire);
        Flame(c, s, 7, 17, 5, 7 * stretch, lean * 0.3f, kGold);
        c.FillEllipse((7 + lean) * s, (2 + f % 3) * s, 1.2f * s, 1.2f * s, WithAlpha(kStone, 0.5f));
    });
}

// Water thrown from a bucket: a burst, droplets flying, the last drops falling.
CCanvas Splash(int scale) {
    return Frames(scale, 3, 24, 18, [](CCanvas& c, float s, int f) {
        const float spread = 4 + f * 3.5f, fade = 1 - f * 0.25f;
        c.FillEllipse(12 * s, 13 * s, (5 + f * 2) * s, (3 + f) * s, WithAlpha(kWater, 0.8f * fade));
        for (int i = 0; i < 8; ++i) {
            const float a = -kPi + i * kPi / 7;
            const float x = 12 + std::cos(a) * spread, y = 12 + std::sin(a) * spread * 0.9f + f * 1.5f;
            c.FillEllipse(x * s, y * s, 1.3f * s, 1.6f * s, WithAlpha(i % 2 ? kFoam : kSky, fade));
        }
        c.FillEllipse(12 * s, 12 * s, 2.5f * s, 2 * s, WithAlpha(kFoam, fade));
    });
}

// The hammer swinging down onto a nail; the last frame strikes, with a spark.
CCanvas Hammer(int scale) {
    return Frames(scale, 4, 16, 16, [](CCanvas& c, float s, int f) {
        const float angle = -1.2f + f * 0.45f, px = 4, py = 13;
        const float hx = px + std::cos(angle) * 10, hy = py + std::sin(angle) * 10;
        c.Line(px * s, py * s, hx * s, hy * s, 1.6f * s, kWood);
        const float nx = -std::sin(angle) * 3, ny = std::cos(angle) * 3;
        c.Line((hx - nx) * s, (hy - ny) * s, (hx + nx * 0.6f) * s, (hy + ny * 0.6f) * s, 2.6f * s, kIron);
        c.FillRect(12 * s, 12 * s, 3 * s, 1 * s, kDarkWood);
        if (f == 3) {
            for (int i = 0; i < 5; ++i) {
                const float a = -kPi / 2 + (i - 2) * 0.5f;
                c.Line(14 * s, 11 * s, (14 + std::cos(a) * 3) * s, (11 + std::sin(a) * 3) * s, 0.6f * s,
                       kGold);
            }
        }
    });
}

// The mine's headframe and timbered mouth being raised before the mine opens.
CCanvas MineWorks(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(40 * scale, 40 * scale);
    const uint32_t seed = building::SeedOf("mineconstruct");
    c.FillEllipse(20 * s, 34 * s, 19 * s, 6 * s, kShadow);
    c.FillRoundRect(10 * s, 18 * s, 20 * s, 20 * s, 8 * s, kInk);
    const Rgba fresh = Shade(kWood, 0.35f);
    for (float x : {11.0f, 29.0f})
        building::Post(c, s, x, 16, 38, 2.4f, fresh);
    c.FillRect(8 * s, 15 * s, 24 * s, 3 * s, fresh);
    c.Line(6 * s, 38 * s, 20 * s, 2 * s, 1.6f * s, fresh);
    c.Line(34 * s, 38 * s, 20 * s, 2 * s, 1.6f * s, fresh);
    c.FillEllipse(20 * s, 4 * s, 3.5f * s, 3.5f * s, kIron);
    c.FillEllipse(20 * s, 4 * s, 2 * s, 2 * s, fresh);
    for (int i = 0; i < 3; ++i)
        c.FillRect((2 + i * 0.6f) * s, (36 - i * 1.4f) * s, 10 * s, 1.4f * s, Shade(fresh, -0.05f * i));
    c.FillEllipse(34 * s, 35 * s, 3 * s, 2 * s, Shade(kDryRock, (Hash01(1, 1, seed) - 0.5f) * 0.3f));
    return c;
}

void Board(CCanvas& c, float s) {
    c.FillRect(7.2f * s, 9 * s, 1.6f * s, 7 * s, kDarkWood);
    c.FillRoundRect(1 * s, 1 * s, 14 * s, 10 * s, 1.5f * s, kDarkWood);
    c.FillRoundRect(2 * s, 2 * s, 12 * s, 8 * s, 1 * s, kParchment);
}

// Frame 0, help wanted: a board with a worker's head and a plus. Frame 1, nothing left to gather: an axe
// and a pick struck through.
CCanvas HelpWanted(int scale) {
    return Frames(scale, 2, 16, 16, [](CCanvas& c, float s, int f) {
        Board(c, s);
        if (f == 0) {
            c.FillEllipse(6 * s, 5 * s, 1.8f * s, 1.8f * s, kSkin);
            c.FillRect(3.8f * s, 3 * s, 4.4f * s, 1 * s, kDarkWood);
            c.FillRoundRect(3.5f * s, 6.6f * s, 5 * s, 3 * s, 1 * s, kCloth);
            c.FillRect(10 * s, 5.5f * s, 3 * s, 1 * s, kGrass);
            c.FillRect(11 * s, 4.5f * s, 1 * s, 3 * s, kGrass);
            return;
        }
        c.Line(4 * s, 9 * s, 9 * s, 3 * s, 0.9f * s, kWood);
        c.FillPolygon({8 * s, 2.5f * s, 10.5f * s, 3 * s, 9.5f * s, 5 * s}, kRail);
        c.Line(12 * s, 9 * s, 7 * s, 3.5f * s, 0.9f * s, kWood);
        c.Line(5.5f * s, 4.5f * s, 9 * s, 2.5f * s, 0.9f * s, kIron);
        c.Line(3 * s, 3 * s, 13 * s, 9 * s, 1.2f * s, kRuby);
    });
}

// Frame 0 the empty bar, frame 1 the full one; the game cuts frame 1 to the health left.
CCanvas HealthBar(int scale, int w, int h) {
    return Frames(scale, 2, w, h, [w, h](CCanvas& c, float s, int f) {
        c.FillRect(0, 0, w * s, h * s, kInk);
        const Rgba inside = f == 0 ? Shade(kRuby, -0.5f) : kGrass;
        c.FillRect(0.8f * s, 0.8f * s, (w - 1.6f) * s, (h - 1.6f) * s, inside);
        if (f == 1) c.FillRect(0.8f * s, 0.8f * s, (w - 1.6f) * s, 0.8f * s, Shade(kGrass, 0.35f));
    });
}

void Bubble(CCanvas& c, float s) {
    c.FillPolygon({6 * s, 12 * s, 10 * s, 12 * s, 5 * s, 17 * s}, kInk);
    c.FillRoundRect(0.5f * s, 0.5f * s, 17 * s, 13 * s, 4 * s, kInk);
    c.FillRoundRect(1.3f * s, 1.3f * s, 15.4f * s, 11.4f * s, 3.4f * s, kWhite);
    c.FillPolygon({6.7f * s, 12 * s, 9.2f * s, 12 * s, 6 * s, 15.4f * s}, kWhite);
}

// What a person (or a building) has to say: 0 speech, 1 homeless, 2 jobless, 3 hungry.
CCanvas Bubbles(int scale) {
    return Frames(scale, 4, 18, 18, [](CCanvas& c, float s, int f) {
        Bubble(c, s);
        switch (f) {
            case 0:
                // An exclamation point: the one who speaks has something to tell.
                c.FillPolygon(
                    {7.3f * s, 2.2f * s, 10.7f * s, 2.2f * s, 9.7f * s, 7.6f * s, 8.3f * s, 7.6f * s}, kRuby);
                c.FillEllipse(9 * s, 10.4f * s, 1.3f * s, 1.3f * s, kRuby);
                break;
            case 1:
                c.FillRect(5 * s, 6 * s, 8 * s, 5 * s, kWood);
                c.FillPolygon({4 * s, 6.5f * s, 9 * s, 2.5f * s, 14 * s, 6.5f * s}, kRedLeaf);
                c.Line(4 * s, 3 * s, 14 * s, 11 * s, 1.1f * s, kRuby);
                break;
            case 2:
                c.Line(5 * s, 11 * s, 11 * s, 4 * s, 1 * s, kWood);
                c.Line(7 * s, 3.5f * s, 14 * s, 6 * s, 1.1f * s, kIron);
                break;
            default:
                c.FillEllipse(8 * s, 7 * s, 3.5f * s, 2.6f * s, kLeather);
                c.Line(10.5f * s, 8.5f * s, 13.5f * s, 10.5f * s, 1.2f * s, kBone);
                c.FillEllipse(13.8f * s, 10.8f * s, 0.9f * s, 0.9f * s, kBone);
                break;
        }
    });
}

// The resources as the pop-ups over a producing building show them: food (an apple), water (a drop), gold (a
// coin) and wood (a log), each on a dark rim so it reads over any ground.
CCanvas ResourceIcons(int scale) {
    return Frames(scale, 4, 10, 10, [](CCanvas& c, float s, int f) {
        switch (f) {
            case 0:
                c.FillEllipse(5 * s, 6 * s, 4 * s, 3.6f * s, kInk);
                c.FillEllipse(5 * s, 6 * s, 3.2f * s, 2.9f * s, kApple);
                c.Line(5 * s, 3 * s, 6 * s, 0.8f * s, 0.9f * s, kDarkWood);
                c.FillEllipse(7 * s, 1.8f * s, 1.4f * s, 0.8f * s, kLeaf);
                c.FillEllipse(3.8f * s, 5 * s, 0.8f * s, 0.8f * s, Shade(kApple, 0.5f));
                break;
            case 1:
                c.FillPolygon({5 * s, 0.3f * s, 1.6f * s, 6 * s, 8.4f * s, 6 * s}, kInk);
                c.FillEllipse(5 * s, 6.4f * s, 3.5f * s, 3.3f * s, kInk);
                c.FillPolygon({5 * s, 1.5f * s, 2.4f * s, 6 * s, 7.6f * s, 6 * s}, kWater);
                c.FillEllipse(5 * s, 6.4f * s, 2.7f * s, 2.6f * s, kWater);
                c.FillEllipse(4 * s, 6 * s, 0.8f * s, 1.2f * s, kFoam);
                break;
            case 2:
                c.FillEllipse(5 * s, 5 * s, 4.5f * s, 4.5f * s, kInk);
                c.FillEllipse(5 * s, 5 * s, 3.7f * s, 3.7f * s, kGold);
                c.FillEllipse(5 * s, 5 * s, 2.4f * s, 2.4f * s, kBrass);
                c.FillRect(4.5f * s, 3.2f * s, 1 * s, 3.6f * s, kGold);
                break;
            default:
                c.FillRoundRect(0.5f * s, 3 * s, 9 * s, 4.6f * s, 2 * s, kInk);
                c.FillRoundRect(1.2f * s, 3.7f * s, 7.6f * s, 3.2f * s, 1.5f * s, kWood);
                c.FillEllipse(8 * s, 5.3f * s, 1.5f * s, 1.5f * s, kPackedDirt);
                c.FillEllipse(8 * s, 5.3f * s, 0.6f * s, 0.6f * s, kDarkWood);
                c.Line(2 * s, 4.6f * s, 6.5f * s, 4.6f * s, 0.5f * s, kDarkWood);
                break;
        }
    });
}

}  // namespace

void AddBuildingOverlays(std::vector<ArtFile>& files) {
    files.push_back({"fx/fire_effect", ArtFormat::Rgba, Fire});
    files.push_back({"fx/firebucket", ArtFormat::Rgba, Splash});
    files.push_back({"fx/construction_anim", ArtFormat::Rgba, Hammer});
    files.push_back({"buildings/mineconstruct", ArtFormat::Rgba, MineWorks});
    files.push_back({"hud/helpwanted", ArtFormat::Rgba, HelpWanted});
    files.push_back({"hud/bldg_heathbar", ArtFormat::Rgba, [](int s) { return HealthBar(s, 40, 5); }});
    files.push_back({"hud/char_heathbar", ArtFormat::Rgba, [](int s) { return HealthBar(s, 20, 4); }});
    files.push_back({"hud/bubblehero", ArtFormat::Rgba, Bubbles});
    files.push_back({"hud/bld_hud_res", ArtFormat::Rgba, ResourceIcons});
}
