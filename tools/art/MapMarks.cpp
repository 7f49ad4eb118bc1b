// The marks the gameplay screen draws over the map view: the objective marker's arrow, the rings under the
// player's people and the sign of where a selected one is headed, the lasso's rope, the tornado, the note of
// the town's debt and the two signs that drop in while a famine or a drought runs.
#include <cmath>
#include <functional>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;

// One row of frames of w x h on the 1x grid, each painted with its frame number.
CCanvas Frames(int scale, int count, int w, int h, const std::function<void(CCanvas&, float, int)>& paint) {
    CCanvas sheet(w * scale * count, h * scale);
    for (int f = 0; f < count; ++f) {
        CCanvas frame(w * scale, h * scale);
        paint(frame, static_cast<float>(scale), f);
        sheet.Draw(frame, f * w * scale, 0);
    }
    return sheet;
}

// The band between two ellipses about (cx, cy): radii rx, ry inside, thickness t outside them.
void EllipseBand(CCanvas& c, float cx, float cy, float rx, float ry, float t, Rgba colour) {
    const float ox = rx + t, oy = ry + t;
    c.Fill(
        cx - ox, cy - oy, cx + ox, cy + oy,
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            return dx * dx / (ox * ox) + dy * dy / (oy * oy) <= 1 &&
                   dx * dx / (rx * rx) + dy * dy / (ry * ry) > 1;
        },
        colour);
}

// The red arrow over an objective, pointing down at it; the game stands its left edge on the objective's
// point, so it is one map cell wide.
CCanvas MoveArrow(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(20 * scale, 24 * scale);
    const auto arrow = [&](float grow, Rgba colour) {
        c.FillPolygon(
            {(6 - grow) * s, (1 - grow) * s, (14 + grow) * s, (1 - grow) * s, (14 + grow) * s,
             (11 - grow * 0.4f) * s, (19 + grow) * s, (11 - grow * 0.4f) * s, 10 * s, (23 + grow * 0.6f) * s,
             (1 - grow) * s, (11 - grow * 0.4f) * s, (6 - grow) * s, (11 - grow * 0.4f) * s},
            colour);
    };
    arrow(0.9f, kInk);
    arrow(0, kRuby);
    // A lighter face down its left side, so it reads as raised.
    c.FillPolygon({7 * s, 2 * s, 9 * s, 2 * s, 9 * s, 12 * s, 4 * s, 12 * s, 10 * s, 20 * s, 3.5f * s, 12 * s,
                   7 * s, 12 * s},
                  Shade(kRuby, 0.3f));
    return c;
}

// Frame 0, the ring on the ground under each of the player's people; frame 1, the brighter ring under one
// that is selected; frame 2, the mark on the ground where a selected one is headed. The rings lie round the
// shadow at a person's feet.
CCanvas Selections(int scale) {
    return Frames(scale, 3, 20, 12, [](CCanvas& c, float s, int f) {
        const float cx = 10 * s, cy = 6 * s;
        if (f == 2) {
            EllipseBand(c, cx, cy, 3.2f * s, 1.6f * s, 1.4f * s, kInk);
            EllipseBand(c, cx, cy, 3.6f * s, 1.9f * s, 0.8f * s, kGold);
            for (float side : {-1.0f, 1.0f}) {
                c.Line(cx - 5.5f * s, cy - 2.8f * s * side, cx + 5.5f * s, cy + 2.8f * s * side, 2 * s, kInk);
                c.Line(cx - 5 * s, cy - 2.5f * s * side, cx + 5 * s, cy + 2.5f * s * side, 1 * s, kGold);
            }
            return;
        }
        const bool selected = f == 1;
        EllipseBand(c, cx, cy, 7 * s, 3.2f * s, (selected ? 2.6f : 2.2f) * s, WithAlpha(kInk, 0.8f));
        EllipseBand(c, cx, cy, 7.4f * s, 3.5f * s, (selected ? 1.8f : 1.4f) * s,
                    selected ? kGold : Shade(kGrass, 0.3f));
    });
}

// The lasso's rope: frames 0 to 3 the knots at its top-left, top-right, bottom-left and bottom-right corners,
// frame 4 a length of rope across (tiled along the top and the bottom edge), frame 5 one down (tiled along
// the sides). The twist repeats every frame, so the tiles join.
CCanvas Lasso(int scale) {
    return Frames(scale, 6, 6, 6, [](CCanvas& c, float s, int f) {
        const Rgba rope = Shade(kSand, -0.05f);
        if (f < 4) {
            c.FillEllipse(3 * s, 3 * s, 2.9f * s, 2.9f * s, kInk);
            c.FillEllipse(3 * s, 3 * s, 2.2f * s, 2.2f * s, rope);
            c.Line(1.8f * s, 4.2f * s, 4.2f * s, 1.8f * s, 0.7f * s, kWood);
            return;
        }
        const bool across = f == 4;
        if (across) {
            c.FillRect(0, 1.6f * s, 6 * s, 2.8f * s, kInk);
            c.FillRect(0, 2.1f * s, 6 * s, 1.8f * s, rope);
        } else {
            c.FillRect(1.6f * s, 0, 2.8f * s, 6 * s, kInk);
            c.FillRect(2.1f * s, 0, 1.8f * s, 6 * s, rope);
        }
        // Two strands a frame, each a short slant across the rope.
        for (float at : {1.5f, 4.5f}) {
            if (across)
                c.Line((at - 0.8f) * s, 3.9f * s, (at + 0.8f) * s, 2.1f * s, 0.6f * s, kWood);
            else
                c.Line(2.1f * s, (at - 0.8f) * s, 3.9f * s, (at + 0.8f) * s, 0.6f * s, kWood);
        }
    });
}

// The tornado's three frames: a funnel of dust from the sky to a point on the ground, swaying a little from
// frame to frame, with debris whirling round it. The game stands the point where the funnel meets the ground
// (24, 56 at this scale) on the tornado's position.
CCanvas Tornado(int scale) {
    return Frames(scale, 3, 48, 64, [](CCanvas& c, float s, int f) {
        const float phase = f * 2 * kPi / 3;
        c.FillEllipse(24 * s, 57 * s, 16 * s, 5 * s, WithAlpha(kDirt, 0.45f));
        c.FillEllipse(24 * s, 57 * s, 10 * s, 3 * s, WithAlpha(kDirt, 0.6f));
        // Rings of the funnel from the tip up, each wider and leaning with the frame.
        constexpr int kRings = 14;
        for (int i = kRings - 1; i >= 0; --i) {
            const float t = static_cast<float>(i) / (kRings - 1);
            const float y = 56 - t * 50;
            const float x = 24 + std::sin(phase + t * 3) * 2.5f * t;
            const float rx = 2 + t * t * 17, ry = 1 + t * 3.5f;
            const Rgba body = Mix(Shade(kDryRock, -0.2f), kStone, t);
            c.FillEllipse(x * s, y * s, (rx + 0.8f) * s, (ry + 0.8f) * s, WithAlpha(kIron, 0.75f));
            c.FillEllipse(x * s, y * s, rx * s, ry * s, body);
            c.Line((x - rx * 0.7f) * s, (y + ry * 0.3f) * s, (x + rx * 0.5f) * s, (y - ry * 0.2f) * s,
                   0.7f * s, Shade(body, 0.25f));
        }
        // Bits of wood and dirt flung round the funnel.
        for (int i = 0; i < 6; ++i) {
            const float a = phase + i * kPi / 3;
            const float y = 46 - i * 7.0f;
            const float r = 6 + i * 2.2f;
            c.FillRect((24 + std::cos(a) * r) * s, (y + std::sin(a) * 1.5f) * s, 1.6f * s, 1.2f * s,
                       i % 2 ? kDarkWood : kDirt);
        }
    });
}

// The note of the town's debt at the top right of the view: a dark tag with a money bag at its left; the game
// writes the debt in white over the tag's right part.
CCanvas LoanIcon(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(48 * scale, 15 * scale);
    c.FillRoundRect(0, 0, 48 * s, 15 * s, 3 * s, kInk);
    c.FillRoundRect(1 * s, 1 * s, 46 * s, 13 * s, 2.5f * s, Shade(kRuby, -0.45f));
    c.FillEllipse(8 * s, 9 * s, 5 * s, 4.5f * s, kInk);
    c.FillEllipse(8 * s, 9 * s, 4.2f * s, 3.8f * s, kSand);
    c.FillPolygon({5.5f * s, 2 * s, 10.5f * s, 2 * s, 9 * s, 5 * s, 7 * s, 5 * s}, kSand);
    c.FillRect(6 * s, 4.6f * s, 4 * s, 1 * s, kDarkWood);
    c.FillRect(7.4f * s, 6.8f * s, 1.2f * s, 4.6f * s, kRuby);
    c.FillRect(6.2f * s, 7.4f * s, 3.6f * s, 1 * s, kRuby);
    c.FillRect(6.2f * s, 9.8f * s, 3.6f * s, 1 * s, kRuby);
    return c;
}

// The two signs that drop down over the top of the view: frame 0 while a famine runs, frame 1 while a
// drought does; a painted board hung on two ropes.
CCanvas FlipSigns(CLettering& lettering, int scale) {
    const float s = static_cast<float>(scale);
    const char* words[] = {"FAMINE", "DROUGHT"};
    const Rgba paint[] = {kApple, kFire};
    CCanvas sheet(2 * 60 * scale, 24 * scale);
    for (int f = 0; f < 2; ++f) {
        CCanvas c(60 * scale, 24 * scale);
        for (float x : {11.0f, 49.0f})
            c.Line(x * s, 0, x * s, 8 * s, 1.2f * s, kDarkWood);
        c.FillRoundRect(1 * s, 7 * s, 58 * s, 16 * s, 2.5f * s, kInk);
        c.FillRoundRect(2 * s, 8 * s, 56 * s, 14 * s, 2 * s, kWood);
        c.FillRoundRect(3.5f * s, 9.5f * s, 53 * s, 11 * s, 1.2f * s, kParchment);
        for (float x : {11.0f, 49.0f})
            c.FillEllipse(x * s, 10 * s, 1 * s, 1 * s, kIron);
        lettering.DrawCentred(c, words[f], 8 * scale, 30 * s + 0.5f * s, 15.5f * s, kInk);
        lettering.DrawCentred(c, words[f], 8 * scale, 30 * s, 15 * s, paint[f]);
        sheet.Draw(c, f * 60 * scale, 0);
    }
    return sheet;
}

}  // namespace

void AddMapMarks(std::vector<ArtFile>& files, CLettering& lettering) {
    files.push_back({"hud/movearrow", ArtFormat::Rgba, MoveArrow});
    files.push_back({"hud/selections", ArtFormat::Rgba, Selections});
    files.push_back({"hud/lasso", ArtFormat::Rgba, Lasso});
    files.push_back({"fx/tornado", ArtFormat::Rgba, Tornado});
    files.push_back({"hud/loan_icon", ArtFormat::Rgba, LoanIcon});
    files.push_back(
        {"hud/flipsigns", ArtFormat::Rgba, [&lettering](int s) { return FlipSigns(lettering, s); }});
}
