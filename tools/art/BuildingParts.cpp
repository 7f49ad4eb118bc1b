/*
 * Draws the pieces a building picture is put together from: walls, roofs, openings, porches, signs
 * and yard clutter, plus the burnt, collapsed and half-built states. Callers give places and sizes
 * in units of the 1x grid together with the factor s, and the multiplication by s happens just
 * before the canvas is called. Nothing is remembered here between calls: a part simply lands on
 * top of what the canvas holds, so back parts must be drawn before front ones. Uneven tints and
 * positions come from Hash01 and Noise fed with the caller's seed. Batter also reads the canvas
 * back, so it belongs after the building is painted.
 */
#include "tools/art/BuildingParts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/art/Palette.h"

namespace building {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

// Fresh-cut timber of the scaffolds, lighter than the weathered boards of standing buildings.
const Rgba kFreshWood = Shade(kWood, 0.35f);
const Rgba kCharcoal{44, 38, 34};
const Rgba kAsh{104, 98, 92};
const Rgba kScorch{104, 70, 44};

// Takes grid units and does the scaling itself, so a caller must not multiply by s first.
void Rect(CCanvas& c, float s, Box b, Rgba colour) {
    c.FillRect(b.x * s, b.y * s, b.w * s, b.h * s, colour);
}

// The points come in by value, so scaling them in place leaves the caller's list alone. They must
// be in grid units; points already multiplied by s would be scaled twice.
void Polygon(CCanvas& c, float s, std::vector<float> xy, Rgba colour) {
    for (float& v : xy)
        v *= s;
    c.FillPolygon(xy, colour);
}

// The plank starts at x, y and runs off at an angle in radians. As y grows downwards, a positive
// angle slopes down to the right and a negative one, like the campfire log's -0.3, rises.
void Plank(CCanvas& c, float s, float x, float y, float length, float angle, float width, Rgba colour) {
    c.Line(x * s, y * s, (x + std::cos(angle) * length) * s, (y + std::sin(angle) * length) * s, width * s,
           colour);
}

}  // namespace

// The 32-bit FNV-1a hash: xor in a byte, then multiply, relying on unsigned wrap-around. Reading
// the bytes as unsigned char keeps those above 127 from being sign-extended. Changing the
// arithmetic would change the seed, and so the look, of what is drawn from a name.
uint32_t SeedOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// The box bounds the shadow's ellipse, so the shadow touches the middle of each side and leaves
// the corners bare.
void GroundShadow(CCanvas& c, float s, Box area) {
    c.FillEllipse((area.x + area.w / 2) * s, (area.y + area.h / 2) * s, area.w / 2 * s, area.h / 2 * s,
                  kShadow);
}

// Lays boards 3 units high from the top down over a solid coat, which shows through the slightly
// transparent tints. A hash of 0.5 leaves a board's colour unchanged.
void Siding(CCanvas& c, float s, Box wall, Rgba colour, uint32_t seed) {
    Rect(c, s, wall, colour);
    const float board = 3.0f;
    int row = 0;
    for (float y = wall.y; y < wall.y + wall.h; y += board, ++row) {
        // The last board is cut to what is left of the wall: a wall 10 high gets three full boards
        // and one of 1.
        const float h = std::min(board, wall.y + wall.h - y);
        Rect(c, s, {wall.x, y, wall.w, h},
             WithAlpha(Shade(colour, (Hash01(row, 0, seed) - 0.5f) * 0.2f), 0.8f));
        Rect(c, s, {wall.x, y + h - 0.6f, wall.w, 0.6f}, WithAlpha(Shade(colour, -0.45f), 0.7f));
    }
}

// Paints the whole wall in the darker mortar colour first, then bricks 0.6 short of their 6 by 3
// cell, so the joints are simply the mortar left uncovered.
void Masonry(CCanvas& c, float s, Box wall, Rgba colour, uint32_t seed) {
    Rect(c, s, wall, Shade(colour, -0.35f));
    const float course = 3.0f, brick = 6.0f;
    int row = 0;
    for (float y = wall.y; y < wall.y + wall.h; y += course, ++row) {
        // Odd courses begin half a brick, 3 units, left of the wall, which staggers the upright
        // joints.
        const float offset = (row % 2) * brick / 2;
        int col = 0;
        for (float x = wall.x - offset; x < wall.x + wall.w; x += brick, ++col) {
            // Trims the bricks to the wall's sides. With the wall at x 10, an odd course starts at
            // 7, and its first brick is drawn from 10 to 12.6.
            const float x0 = std::max(x, wall.x), x1 = std::min(x + brick - 0.6f, wall.x + wall.w);
            const float h = std::min(course - 0.6f, wall.y + wall.h - y);
            if (x1 > x0 && h > 0)
                Rect(c, s, {x0, y, x1 - x0, h}, Shade(colour, (Hash01(col, row, seed) - 0.5f) * 0.25f));
        }
    }
}

// The overhang is added on both sides, so a roof 40 wide with an overhang of 2 is painted 44 wide.
void Roof(CCanvas& c, float s, Box roof, Rgba colour, float overhang) {
    const Box plane{roof.x - overhang, roof.y, roof.w + 2 * overhang, roof.h};
    Rect(c, s, plane, colour);
    for (float y = roof.y + 2.5f; y < roof.y + roof.h; y += 2.5f)
        Rect(c, s, {plane.x, y, plane.w, 0.6f}, WithAlpha(Shade(colour, -0.35f), 0.6f));
    Rect(c, s, {plane.x, roof.y, plane.w, 1.2f}, Shade(colour, 0.3f));
    Rect(c, s, {plane.x, roof.y + roof.h - 1.2f, plane.w, 1.2f}, Shade(colour, -0.4f));
    // The shadow under the eaves falls below the roof box and is as wide as the wall, not the
    // overhang. The wall has to be on the canvas already, or it would cover this strip.
    Rect(c, s, {roof.x, roof.y + roof.h, roof.w, 1.5f}, WithAlpha(kInk, 0.35f));
}

// Only the wall's left edge, top and width are used; the triangle stands on top of the wall and
// its height is ignored. The roof lines start 1.5 outside the wall and 1 below its top, and are
// drawn last to cover the triangle's slanted edges.
void Gable(CCanvas& c, float s, Box wall, float peak, Rgba wallColour, Rgba roofColour) {
    const float mid = wall.x + wall.w / 2;
    Polygon(c, s, {wall.x, wall.y, mid, wall.y - peak, wall.x + wall.w, wall.y}, wallColour);
    c.Line((wall.x - 1.5f) * s, (wall.y + 1) * s, mid * s, (wall.y - peak - 0.5f) * s, 2.2f * s, roofColour);
    c.Line((wall.x + wall.w + 1.5f) * s, (wall.y + 1) * s, mid * s, (wall.y - peak - 0.5f) * s, 2.2f * s,
           roofColour);
}

// The raised middle part and its cap reach above the given box, up to front.y - step - 1, so the
// caller must leave room there.
void FalseFront(CCanvas& c, float s, Box front, Rgba colour, uint32_t seed) {
    Siding(c, s, front, colour, seed);
    // The step is a sixth of the front's height but at most 4: a front 18 high gets 3, one 30 high
    // gets 4 instead of 5.
    const float step = std::min(4.0f, front.h / 6);
    Rect(c, s, {front.x + front.w * 0.3f, front.y - step, front.w * 0.4f, step}, colour);
    Rect(c, s, {front.x - 1, front.y - 1, front.w + 2, 1.6f}, Shade(colour, -0.45f));
    Rect(c, s, {front.x + front.w * 0.3f - 0.5f, front.y - step - 1, front.w * 0.4f + 1, 1.6f},
         Shade(colour, -0.45f));
}

// The white frame sticks out 0.8 beyond the pane on each side. The bars come last so that they
// cross the glint rather than lie under it.
void Window(CCanvas& c, float s, Box pane) {
    Rect(c, s, {pane.x - 0.8f, pane.y - 0.8f, pane.w + 1.6f, pane.h + 1.6f}, kWhite);
    Rect(c, s, pane, Shade(kSky, -0.35f));
    Rect(c, s, {pane.x, pane.y, pane.w * 0.45f, pane.h * 0.4f}, WithAlpha(kWhite, 0.35f));
    Rect(c, s, {pane.x + pane.w / 2 - 0.3f, pane.y, 0.6f, pane.h}, kWhite);
    Rect(c, s, {pane.x, pane.y + pane.h / 2 - 0.3f, pane.w, 0.6f}, kWhite);
}

void Door(CCanvas& c, float s, Box door, Rgba colour) {
    // The frame starts 0.8 above the door and is only 0.8 taller, so it ends level with the door's
    // foot and leaves no strip below.
    Rect(c, s, {door.x - 0.8f, door.y - 0.8f, door.w + 1.6f, door.h + 0.8f}, kDarkWood);
    Rect(c, s, door, colour);
    Rect(c, s, {door.x + door.w * 0.5f - 0.3f, door.y, 0.6f, door.h}, WithAlpha(kInk, 0.4f));
    c.FillEllipse((door.x + door.w * 0.8f) * s, (door.y + door.h * 0.55f) * s, 0.6f * s, 0.6f * s, kGold);
}

// The two leaves cover the opening from 25 to 70 percent of its height, with a gap of 0.8 between
// them, so the dark room shows above, below and between.
void BatwingDoors(CCanvas& c, float s, Box door) {
    Rect(c, s, door, kInk);
    const float top = door.y + door.h * 0.25f, h = door.h * 0.45f;
    Rect(c, s, {door.x, top, door.w / 2 - 0.4f, h}, kWood);
    Rect(c, s, {door.x + door.w / 2 + 0.4f, top, door.w / 2 - 0.4f, h}, kWood);
}

// Builds floor, posts and roof in that order, so the roof hides the tops of the posts. Floor and
// roof take 3 units each and the posts are porch.h - 5 long, so the box must be higher than 5.
void Porch(CCanvas& c, float s, Box porch, Rgba roofColour) {
    Rect(c, s, {porch.x, porch.y + porch.h - 3, porch.w, 3}, kWood);
    for (float x = porch.x; x < porch.x + porch.w; x += 2.5f)
        Rect(c, s, {x, porch.y + porch.h - 3, 0.5f, 3}, WithAlpha(kDarkWood, 0.6f));
    // At least two posts, since the spacing below divides by posts - 1. A porch 30 wide gets
    // three, at 1, 14.5 and 28 from its left edge.
    const int posts = std::max(2, static_cast<int>(porch.w / 14) + 1);
    for (int i = 0; i < posts; ++i) {
        const float x = porch.x + 1 + (porch.w - 3) * i / (posts - 1);
        Rect(c, s, {x, porch.y + 2, 1.2f, porch.h - 5}, kDarkWood);
    }
    Rect(c, s, {porch.x - 1, porch.y, porch.w + 2, 3}, roofColour);
    Rect(c, s, {porch.x - 1, porch.y + 2.4f, porch.w + 2, 0.8f}, Shade(roofColour, -0.4f));
}

// Lettering is sized in whole pixels, not grid units, so the board's size is multiplied by s
// before the word is fitted.
void SignBoard(CCanvas& c, float s, CLettering& lettering, Box board, const std::string& text, Rgba paint,
               Rgba letters) {
    Rect(c, s, {board.x - 0.7f, board.y - 0.7f, board.w + 1.4f, board.h + 1.4f}, kDarkWood);
    Rect(c, s, board, paint);
    // As tall as the board allows, then smaller until the word fits its width with a margin.
    int pixels = std::max(4, static_cast<int>(board.h * 0.95f * s));
    const int room = static_cast<int>(board.w * 0.9f * s);
    // A throwaway canvas: the fitting loop needs just the number DrawCentred returns, and trial
    // words must not land on the picture.
    CCanvas probe(1, 1);
    // Shrinks one pixel at a time and stops at 4 even if the word is still too wide, so a long
    // text on a narrow board can run past the margin.
    while (pixels > 4 && lettering.DrawCentred(probe, text, pixels, 0, 0, letters) > room)
        --pixels;
    lettering.DrawCentred(c, text, pixels, (board.x + board.w / 2) * s, (board.y + board.h / 2) * s, letters);
}

// Ten corners a tenth of a turn apart, alternating between the full radius and 0.45 of it,
// beginning with the point straight up. They are scaled as they are added, so they go straight to
// the canvas and not through Polygon.
void Star(CCanvas& c, float s, float cx, float cy, float radius, Rgba colour) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? radius * 0.45f : radius;
        xy.push_back((cx + std::cos(a) * r) * s);
        xy.push_back((cy + std::sin(a) * r) * s);
    }
    c.FillPolygon(xy, colour);
    c.FillEllipse(cx * s, cy * s, radius * 0.3f * s, radius * 0.3f * s, Shade(colour, 0.35f));
}

// x is the middle of the post, and top and bottom are both positions, not a height. The pale strip
// on the left third gives it a lit side.
void Post(CCanvas& c, float s, float x, float top, float bottom, float width, Rgba colour) {
    Rect(c, s, {x - width / 2, top, width, bottom - top}, colour);
    Rect(c, s, {x - width / 2, top, width * 0.35f, bottom - top}, WithAlpha(kWhite, 0.2f));
}

// Stands on bottom and grows upwards. The hoops are measured from the foot: at size 10 their upper
// edges lie 2.5 and 7.5 above it. The lid is centred on the top edge, so it rises slightly above
// the given size.
void Barrel(CCanvas& c, float s, float cx, float bottom, float size) {
    const float w = size * 0.8f;
    c.FillRoundRect((cx - w / 2) * s, (bottom - size) * s, w * s, size * s, size * 0.2f * s, kWood);
    for (float t : {0.25f, 0.75f})
        Rect(c, s, {cx - w / 2, bottom - size * t, w, size * 0.1f}, kIron);
    c.FillEllipse(cx * s, (bottom - size) * s, w * 0.45f * s, size * 0.12f * s, Shade(kWood, 0.3f));
}

// With r a quarter of the height, row centres lie 3r and then 1.3r below the top, and the next
// would be above it, so a pile of positive height has two rows. Each is 1.7r above the last, less
// than a log's thickness, so the rows nest, and the upper one is drawn in by r on both sides.
void LogPile(CCanvas& c, float s, Box pile, uint32_t seed) {
    const float r = pile.h / 4;
    int row = 0;
    for (float y = pile.y + pile.h - r; y > pile.y + r * 0.5f; y -= r * 1.7f, ++row) {
        const float inset = row * r;
        Rect(c, s, {pile.x + inset, y - r, pile.w - 2 * inset, 2 * r}, kWood);
        for (float x = pile.x + inset + r; x < pile.x + pile.w - inset; x += r * 2.1f) {
            c.FillEllipse(x * s, y * s, r * s, r * s, Shade(kWood, 0.3f + 0.1f * Hash01(row, 0, seed)));
            c.FillEllipse(x * s, y * s, r * 0.4f * s, r * 0.4f * s, Shade(kWood, 0.05f));
        }
    }
}

// The right-hand side is shaded over the full cloth triangle, then the dark opening is laid on
// top, covering the foot of the seam between the two sides. The pole sticks out 1.5 above the box.
void Tent(CCanvas& c, float s, Box tent, Rgba cloth) {
    const float mid = tent.x + tent.w / 2, bottom = tent.y + tent.h;
    Polygon(c, s, {tent.x, bottom, mid, tent.y, tent.x + tent.w, bottom}, cloth);
    Polygon(c, s, {mid, tent.y, tent.x + tent.w, bottom, mid + tent.w * 0.1f, bottom}, Shade(cloth, -0.2f));
    Polygon(c, s, {mid - tent.w * 0.12f, bottom, mid, tent.y + tent.h * 0.45f, mid + tent.w * 0.12f, bottom},
            Shade(cloth, -0.6f));
    c.Line(mid * s, (tent.y - 1.5f) * s, mid * s, (tent.y + 1) * s, 0.8f * s, kDarkWood);
}

// Parts overlap on purpose. In a wagon 20 high the cover reaches down to 12.4 while the bed runs
// from 11 to 15, hiding the cover's rounded lower corners, and the wheels, from 12 to 20, are
// drawn over the bed.
void CoveredWagon(CCanvas& c, float s, Box wagon, Rgba canvas) {
    const float bedTop = wagon.y + wagon.h * 0.55f, bedH = wagon.h * 0.2f;
    c.FillRoundRect((wagon.x + wagon.w * 0.08f) * s, wagon.y * s, wagon.w * 0.84f * s, wagon.h * 0.62f * s,
                    wagon.h * 0.3f * s, canvas);
    for (int i = 1; i < 4; ++i) {
        const float x = wagon.x + wagon.w * (0.08f + 0.21f * i);
        c.Line(x * s, (wagon.y + 0.8f) * s, x * s, bedTop * s, 0.6f * s, Shade(canvas, -0.25f));
    }
    Rect(c, s, {wagon.x + wagon.w * 0.04f, bedTop, wagon.w * 0.92f, bedH}, kWood);
    Rect(c, s, {wagon.x + wagon.w * 0.04f, bedTop + bedH - 0.8f, wagon.w * 0.92f, 0.8f}, kDarkWood);
    const float r = wagon.h * 0.2f;
    for (float x : {wagon.x + wagon.w * 0.22f, wagon.x + wagon.w * 0.78f}) {
        c.FillEllipse(x * s, (wagon.y + wagon.h - r) * s, r * s, r * s, kDarkWood);
        c.FillEllipse(x * s, (wagon.y + wagon.h - r) * s, r * 0.7f * s, r * 0.7f * s, WithAlpha(kWood, 0.5f));
        // Each line is a whole diameter, so four of them an eighth of a turn apart make eight
        // spokes.
        for (int k = 0; k < 4; ++k) {
            const float a = k * kPi / 4;
            c.Line((x - std::cos(a) * r) * s, (wagon.y + wagon.h - r - std::sin(a) * r) * s,
                   (x + std::cos(a) * r) * s, (wagon.y + wagon.h - r + std::sin(a) * r) * s, 0.5f * s,
                   kDarkWood);
        }
    }
}

// size is the ring's half width; the ring is squashed to half that in height to look as if it lies
// on the ground. A burning fire reaches 1.4 times size above cy.
void Campfire(CCanvas& c, float s, float cx, float cy, float size, bool burning) {
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        c.FillEllipse((cx + std::cos(a) * size) * s, (cy + std::sin(a) * size * 0.5f) * s, size * 0.3f * s,
                      size * 0.22f * s, kStone);
    }
    Plank(c, s, cx - size * 0.6f, cy + size * 0.2f, size * 1.2f, -0.3f, size * 0.25f, kDarkWood);
    // A cold fire gets ash and ends here, so no flames are drawn over it.
    if (!burning) {
        c.FillEllipse(cx * s, cy * s, size * 0.5f * s, size * 0.25f * s, kAsh);
        return;
    }
    Polygon(c, s, {cx - size * 0.5f, cy, cx, cy - size * 1.4f, cx + size * 0.5f, cy}, kFire);
    Polygon(c, s, {cx - size * 0.25f, cy, cx, cy - size * 0.8f, cx + size * 0.25f, cy}, kGold);
}

void RailFence(CCanvas& c, float s, Box area) {
    const float bottom = area.y + area.h;
    // Posts are 6 apart, or an eighth of the width if that is more. The extra 0.1 keeps rounding
    // in the repeated adding from dropping the last post of a wide fence. On a fence 20 wide the
    // posts stand at 0, 6, 12 and 18, and the rails run on to 20.
    for (float x = area.x; x <= area.x + area.w + 0.1f; x += std::max(6.0f, area.w / 8))
        Post(c, s, x, area.y, bottom, 1.4f, kDarkWood);
    for (float t : {0.2f, 0.6f})
        Rect(c, s, {area.x, area.y + area.h * t, area.w, 1.1f}, kWood);
}

// Damages a finished picture in three passes: scorch marks, holes, then loose boards. A higher
// severity widens and darkens the burns and adds more holes and boards.
void Batter(CCanvas& c, float s, uint32_t seed, float severity) {
    // Five grid units to one step of noise, so burn marks keep their size relative to the building
    // at any scale.
    const float scale = 5.0f * s;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            Rgba p = c.Get(x, y);
            // Ground patches painted see-through stay as they are; only the building itself scorches.
            if (p.a < 250) continue;
            const float n = Noise(x / scale, y / scale, seed);
            // Severity lowers both thresholds: at 0 soot starts at a noise of 0.8 and is full at
            // 0.97, at 1 it starts at 0.55 and is full at 0.82.
            const float soot = SmoothStep(0.8f - 0.25f * severity, 0.97f - 0.15f * severity, n);
            if (soot <= 0) continue;
            // Scorched brown at the edge of a burn, charcoal at its heart.
            const Rgba scorch = Mix(kScorch, kCharcoal, SmoothStep(0.35f, 1, soot));
            const Rgba burnt = Mix(p, scorch, soot * (0.6f + 0.3f * severity));
            // The old alpha is put back because the passes below use it to tell building from
            // background.
            c.Set(x, y, {burnt.r, burnt.g, burnt.b, p.a});
        }
    }
    // Holes: broken boards and gaps in the roof, only where the picture is solid.
    const float w = c.Width() / s, h = c.Height() / s;
    // At severity 1 a picture of 60 by 50 gets 2 + (3 + 1) = 6 holes.
    const int holes = 2 + static_cast<int>(severity * 3 + w * h / 3000);
    // Misses cost a try but do not count as placed. The limit of eight tries per hole ends the
    // loop on a picture that is mostly transparent, which may then get fewer holes.
    for (int i = 0, placed = 0; i < holes * 8 && placed < holes; ++i) {
        const float hx = w * (0.12f + 0.76f * Hash01(i, 1, seed)),
                    hy = h * (0.1f + 0.7f * Hash01(i, 2, seed));
        // Only the hole's centre is tested, so its ragged rim can still reach over the building's
        // edge.
        if (c.Get(static_cast<int>(hx * s), static_cast<int>(hy * s)).a < 255) continue;
        const float r = 1.2f + std::min(w, h) / 60 * (0.5f + Hash01(i, 3, seed));
        // A ragged hole with a burnt rim around it.
        for (const auto& [grow, colour] :
             {std::pair{1.6f, WithAlpha(kScorch, 0.75f)}, {1.0f, WithAlpha(kInk, 0.92f)}}) {
            std::vector<float> xy;
            for (int k = 0; k < 7; ++k) {
                // The hash depends on corner and hole but not on grow, so the scorched rim has the
                // same jagged outline as the dark hole, 1.6 times as large.
                const float a = k * 2 * kPi / 7, d = r * grow * (0.55f + 0.5f * Hash01(k, i, seed));
                xy.push_back(hx + std::cos(a) * d);
                xy.push_back(hy + std::sin(a) * d * 0.8f);
            }
            Polygon(c, s, xy, colour);
        }
        ++placed;
    }
    // Boards torn loose, hanging across the front.
    for (int i = 0; i < 2 + static_cast<int>(severity * 2); ++i) {
        const float x = w * (0.15f + 0.7f * Hash01(i, 5, seed)), y = h * (0.45f + 0.4f * Hash01(i, 6, seed));
        // A board that would start off the solid building is dropped without another try, so fewer
        // may appear than the loop counts.
        if (c.Get(static_cast<int>(x * s), static_cast<int>(y * s)).a < 255) continue;
        Plank(c, s, x, y, w * 0.12f, 0.5f + Hash01(i, 7, seed), 1.3f, Shade(kDarkWood, -0.2f));
    }
}

// Takes its layout from the canvas size rather than a box, as fractions of width and height. It
// looks at nothing already there, so it suits a fresh canvas rather than a painted building.
void RubblePile(CCanvas& c, float s, uint32_t seed) {
    const float w = c.Width() / s, h = c.Height() / s, cx = w / 2, cy = h * 0.62f;
    c.FillEllipse(cx * s, cy * s, w * 0.48f * s, h * 0.34f * s, WithAlpha(kShadow, 0.9f));
    c.FillEllipse(cx * s, cy * s, w * 0.42f * s, h * 0.28f * s, kAsh);
    c.FillEllipse(cx * s, (cy + h * 0.04f) * s, w * 0.3f * s, h * 0.18f * s, Shade(kAsh, -0.3f));
    // Stub of the back wall and a corner post still standing.
    Polygon(c, s,
            {w * 0.2f, h * 0.52f, w * 0.2f, h * 0.34f, w * 0.25f, h * 0.28f, w * 0.29f, h * 0.36f, w * 0.34f,
             h * 0.3f, w * 0.4f, h * 0.4f, w * 0.42f, h * 0.52f},
            Shade(kDarkWood, -0.45f));
    for (float x = 0.22f; x < 0.4f; x += 0.045f)
        Rect(c, s, {w * x, h * 0.36f, 0.5f, h * 0.15f}, WithAlpha(kCharcoal, 0.8f));
    Post(c, s, w * 0.72f, h * 0.26f, h * 0.58f, 2.2f, kCharcoal);
    Plank(c, s, w * 0.72f, h * 0.3f, w * 0.12f, 0.6f, 1.6f, kCharcoal);
    // Larger plots get more debris: 60 by 50 gives 6 + 12 = 18 pieces.
    const int pieces = 6 + static_cast<int>(w * h / 250);
    for (int i = 0; i < pieces; ++i) {
        const float a = Hash01(i, 1, seed) * kPi, d = Hash01(i, 2, seed);
        const float px = cx + (Hash01(i, 3, seed) - 0.5f) * w * 0.7f;
        const float py = cy + (Hash01(i, 4, seed) - 0.5f) * h * 0.4f;
        // Every third piece is a stone, the others are planks. Different second arguments to
        // Hash01 keep slant, size and position from following one another.
        if (i % 3 == 0) {
            c.FillEllipse(px * s, py * s, (1 + d * 2) * s, (0.8f + d * 1.2f) * s,
                          Shade(kStone, (Hash01(i, 5, seed) - 0.5f) * 0.4f));
        } else {
            Plank(c, s, px, py, w * (0.08f + 0.1f * d), a, 1.5f + d,
                  i % 2 ? kCharcoal : Shade(kDarkWood, -0.2f));
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Embers are drawn after the debris so that they glow on top of it. Subtracting 0.3
        // instead of 0.5 moves them a little below the middle of the heap.
        const float px = cx + (Hash01(i, 8, seed) - 0.5f) * w * 0.4f,
                    py = cy + (Hash01(i, 9, seed) - 0.3f) * 4;
        c.FillEllipse(px * s, py * s, 0.9f * s, 0.7f * s, kFire);
    }
    c.FillEllipse(cx * s, h * 0.2f * s, w * 0.08f * s, h * 0.1f * s, WithAlpha(kAsh, 0.45f));
    c.FillEllipse((cx + w * 0.06f) * s, h * 0.1f * s, w * 0.06f * s, h * 0.07f * s, WithAlpha(kAsh, 0.3f));
}

// Works from back to front: shadow, wall boards, stone footing, beams, posts, rafters, then the
// ladder and spare planks. bays and floors are both divisors, so each must be at least 1.
void Scaffold(CCanvas& c, float s, Box frame, int bays, int floors, uint32_t seed) {
    const float bottom = frame.y + frame.h;
    GroundShadow(c, s, {frame.x - 2, bottom - 6, frame.w + 4, 9});
    // The top 28 percent is roof and the lowest 4 units are footing. For a frame 50 high, the
    // walls start 14 below its top and end at 46, so two floors are 16 high each.
    const float roofRise = frame.h * 0.28f, wallTop = frame.y + roofRise, floorLine = bottom - 4;
    const float floorH = (floorLine - wallTop) / floors, bay = frame.w / bays;
    // The first boards of the walls go on bay by bay, so some bays are closed and others still open.
    for (int b = 0; b < bays; ++b) {
        const float filled = Hash01(b, 0, seed);
        // A hash of 0.5 boards up 0.25 + 0.3 = 0.55 of the wall's height, counted from the footing
        // up.
        const float top = floorLine - floorH * floors * (0.25f + 0.6f * filled);
        // Even bays get boards whatever the hash says; odd ones need more than 0.6. The seed is
        // shifted by the bay number so neighbouring bays differ in their board tints.
        if (b % 2 == 0 || filled > 0.6f)
            Siding(c, s, {frame.x + b * bay, top, bay, floorLine - top}, kFreshWood, seed + b);
    }
    Masonry(c, s, {frame.x - 1, floorLine, frame.w + 2, 4}, kStone, seed);
    const Rgba beam = Shade(kFreshWood, -0.15f), outline = Shade(kWood, -0.35f);
    // Starts at 1 because the footing already marks the ground line; the last beam falls on
    // wallTop. The wide dark line under the narrower pale one leaves an outline of 0.4 on both
    // sides.
    for (int f = 1; f <= floors; ++f) {
        const float y = floorLine - f * floorH;
        c.Line(frame.x * s, y * s, (frame.x + frame.w) * s, y * s, 2.2f * s, outline);
        c.Line(frame.x * s, y * s, (frame.x + frame.w) * s, y * s, 1.4f * s, beam);
    }
    // One post more than there are bays, to close the right-hand end.
    for (int b = 0; b <= bays; ++b) {
        const float x = frame.x + b * bay;
        Post(c, s, x, wallTop - 1, floorLine, 2.6f, outline);
        Post(c, s, x, wallTop - 1, floorLine, 1.8f, beam);
        // Braces go into odd bays, the ones that may have been left open. The last post has no bay
        // to its right, hence the check against bays.
        if (b < bays && b % 2 == 1)
            c.Line(x * s, floorLine * s, (x + bay) * s, (floorLine - floorH) * s, 1.2f * s, beam);
    }
    // Rafters meeting at the ridge beam, and a few roof boards nailed across them.
    const float mid = frame.x + frame.w / 2;
    for (int b = 0; b <= bays; ++b) {
        const float x = frame.x + b * bay;
        c.Line(x * s, wallTop * s, mid * s, frame.y * s, 1.8f * s, outline);
        c.Line(x * s, wallTop * s, mid * s, frame.y * s, 1.1f * s, beam);
    }
    c.Line((mid - 1) * s, frame.y * s, (mid + 1) * s, frame.y * s, 2.4f * s, outline);
    for (int i = 1; i <= 2; ++i) {
        // Shrinking the half width by the same share as the climb keeps the board's outer end on
        // the outermost rafter. These boards cover only the left slope.
        const float t = i * 0.28f, y = wallTop - roofRise * t, half = frame.w / 2 * (1 - t);
        c.Line((mid - half) * s, y * s, (mid - half * 0.1f) * s, y * s, 1.6f * s, kWood);
    }
    // A ladder leaning on the front and planks waiting to go up.
    const float lx = frame.x + frame.w * 0.62f, lw = std::max(3.0f, frame.w * 0.05f);
    // Both rails lean 4 units to the right on their way up to wallTop + 2.
    for (float off : {0.0f, lw})
        c.Line((lx + off) * s, bottom * s, (lx + off + 4) * s, (wallTop + 2) * s, 1.0f * s, kDarkWood);
    // Rungs follow the same lean, x moving by 4 * t. The steps of 0.12 give seven rungs, the last
    // at 0.84, leaving the rail ends free.
    for (float t = 0.12f; t < 0.95f; t += 0.12f) {
        const float y = bottom - (bottom - wallTop - 2) * t, x = lx + 4 * t;
        c.Line(x * s, y * s, (x + lw) * s, y * s, 0.8f * s, kDarkWood);
    }
    for (int i = 0; i < 3; ++i)
        Rect(c, s, {frame.x + frame.w * 0.72f + i * 0.6f, bottom - 1.6f - i * 1.6f, frame.w * 0.26f, 1.6f},
             Shade(kFreshWood, -0.08f * i));
}

}  // namespace building
