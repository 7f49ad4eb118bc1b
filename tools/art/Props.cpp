/*
 * Paints the map's props, such as trees, rocks, fences, animals and goodies, from simple shapes,
 * and lists the picture files they go to. PropPictures gives the file names with their alpha
 * names; DrawProp takes one entry, finds its style by the start of the file name, makes a canvas
 * of the style's size times the scale and runs the style's painter on it. The painter gets a seed
 * hashed from the file name, so numbered files can share a style and still differ, while the same
 * name gives the same picture on each run. Both the style table and the picture list are built
 * once, on first use, and then only read.
 */
#include "tools/art/Props.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/art/Palette.h"

namespace {

using namespace palette;

// Drawing happens on a 1x grid; each painter gets the canvas and the scale s to multiply coordinates by.
using Painter = std::function<void(CCanvas&, float s, uint32_t seed)>;

// One row of the style table: the file names it serves, by their beginning, the picture's size on
// the 1x grid, and the painter that fills it.
struct PropStyle {
    const char* prefix;
    int width;
    int height;
    Painter paint;
};

// A 32-bit FNV-1a hash of the name. The multiplication is meant to wrap, which is well defined for
// unsigned numbers, and reading the text as unsigned char keeps bytes above 127 from being
// sign-extended. Changing this function reshapes every prop whose painter uses its seed.
uint32_t Seed(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// The shadow is an ellipse 0.35 times as high as it is wide, as if seen at a slant. Painters that
// use it call it first, so that the object covers the shadow's middle.
void GroundShadow(CCanvas& c, float s, float cx, float cy, float rx) {
    c.FillEllipse(cx * s, cy * s, rx * s, rx * 0.35f * s, kShadow);
}

// A crown of leaves made of seven overlapping blobs, each in its own shade. With radius r a blob
// reaches at most about 1.07 r sideways from the centre, 0.45 r of offset plus 0.62 r of its own,
// so callers must leave a little more room than r.
void Canopy(CCanvas& c, float s, float cx, float cy, float r, Rgba leaf, uint32_t seed) {
    for (int i = 0; i < 7; ++i) {
        // Steps of 0.9 radians take the last blob to 5.4, most of a full turn, and the hash moves
        // each one a little further round.
        const float a = i * 0.9f + Hash01(i, 0, seed) * 0.5f;
        // The first blob stays in the middle, so that the ring of the other six has no hole.
        const float d = i == 0 ? 0 : r * 0.45f;
        c.FillEllipse((cx + std::cos(a) * d) * s, (cy + std::sin(a) * d * 0.8f) * s, r * 0.62f * s,
                      r * 0.55f * s, Shade(leaf, (Hash01(i, 1, seed) - 0.6f) * 0.3f));
    }
    // The highlight goes on last, up and to the left, and is see-through so the blobs still show
    // beneath it.
    c.FillEllipse((cx - r * 0.25f) * s, (cy - r * 0.3f) * s, r * 0.3f * s, r * 0.22f * s,
                  WithAlpha(Shade(leaf, 0.3f), 0.6f));
}

// Makes a painter for a tree with a trunk, a canopy and any number of fruits; 0 fruits skips the
// loop. The scale here only widens or narrows the canopy and has nothing to do with the pixel
// scale s. The lambda captures by value because it lives on in the style table after this call has
// returned.
Painter Tree(Rgba leaf, float scale, Rgba fruit, int fruits) {
    return [=](CCanvas& c, float s, uint32_t seed) {
        // Dividing by s brings the canvas back to grid units, so the shape follows whatever size
        // the style gives. At 30 by 38 the trunk runs from y 19 to 35 and the canopy is centred
        // near y 14.4, hiding the trunk's top.
        const float w = c.Width() / s, h = c.Height() / s;
        GroundShadow(c, s, w / 2, h - 3, w * 0.3f);
        c.FillRect((w / 2 - 2) * s, h * 0.5f * s, 4 * s, (h * 0.5f - 3) * s, kDarkWood);
        Canopy(c, s, w / 2, h * 0.38f, w * 0.42f * scale, leaf, seed);
        // Fruits come after the leaves or they would be hidden. Hash columns 5 and 6 keep their
        // places independent of the canopy, which uses 0 and 1. A draw of 0.5 puts a fruit in the
        // canopy's centre.
        for (int i = 0; i < fruits; ++i) {
            c.FillEllipse((w / 2 + (Hash01(i, 5, seed) - 0.5f) * w * 0.6f) * s,
                          (h * 0.38f + (Hash01(i, 6, seed) - 0.5f) * h * 0.35f) * s, 1.3f * s, 1.3f * s,
                          fruit);
        }
    };
}

// The bird's body is centred on (x, y) in grid units and its beak points right, reaching 3.5 units
// from the centre.
void Bird(CCanvas& c, float s, float x, float y) {
    c.FillEllipse(x * s, y * s, 2.2f * s, 1.5f * s, kSapphire);
    c.FillPolygon({(x + 1.8f) * s, (y - 0.4f) * s, (x + 3.5f) * s, y * s, (x + 1.8f) * s, (y + 0.4f) * s},
                  kGold);
}

// The seed is ignored, so stumps of one style look alike whatever their file name. The cut face is
// 0.28 of the width in radius, half the bark's 0.56, so its edges meet the sides of the trunk.
Painter Stump(Rgba bark) {
    return [=](CCanvas& c, float s, uint32_t) {
        const float w = c.Width() / s, h = c.Height() / s;
        GroundShadow(c, s, w / 2, h - 2, w * 0.45f);
        c.FillRect(w * 0.22f * s, h * 0.35f * s, w * 0.56f * s, h * 0.5f * s, bark);
        c.FillEllipse(w / 2 * s, h * 0.35f * s, w * 0.28f * s, h * 0.18f * s, Shade(kWood, 0.35f));
        c.FillEllipse(w / 2 * s, h * 0.35f * s, w * 0.12f * s, h * 0.08f * s, kWood);
    };
}

// A rough nine-cornered polygon with a highlight. The corners go round in order, which keeps the
// outline from crossing itself, and each lies 0.75 r to 1.05 r from the centre as its hash goes
// from 0 to 1; heights are flattened to 0.7.
void Boulder(CCanvas& c, float s, float cx, float cy, float r, Rgba stone, uint32_t seed) {
    std::vector<float> xy;
    for (int i = 0; i < 9; ++i) {
        const float a = i * 6.2831853f / 9;
        const float d = r * (0.75f + Hash01(i, 2, seed) * 0.3f);
        xy.push_back((cx + std::cos(a) * d) * s);
        xy.push_back((cy + std::sin(a) * d * 0.7f) * s);
    }
    c.FillPolygon(xy, stone);
    c.FillEllipse((cx - r * 0.25f) * s, (cy - r * 0.25f) * s, r * 0.35f * s, r * 0.2f * s,
                  WithAlpha(Shade(stone, 0.35f), 0.7f));
}

// One large rock in the middle, or several smaller ones scattered across the width. Rocks are
// painted in index order, so a later one overlaps an earlier one whichever of them stands lower.
Painter Rocks(int count, Rgba stone) {
    return [=](CCanvas& c, float s, uint32_t seed) {
        const float w = c.Width() / s, h = c.Height() / s;
        GroundShadow(c, s, w / 2, h * 0.75f, w * 0.45f);
        for (int i = 0; i < count; ++i) {
            const float r = (count == 1 ? 0.42f : 0.3f) * w * (0.8f + Hash01(i, 3, seed) * 0.3f);
            const float cx = count == 1 ? w / 2 : w * (0.28f + 0.44f * Hash01(i, 4, seed));
            // Boulder hashes the same columns on each call, so the seed moves on by i; with one
            // seed for all, the rocks would have the same outline at different sizes.
            Boulder(c, s, cx, h * (0.5f + 0.15f * Hash01(i, 8, seed)), r,
                    Shade(stone, (Hash01(i, 9, seed) - 0.5f) * 0.2f), seed + i);
        }
    };
}

// A rock face that fills the canvas below a jagged crest. On the 40 by 30 grid the crest has a
// point every 5 units, between y 4.5 and y 15.
void Cliff(CCanvas& c, float s, uint32_t seed) {
    const float w = c.Width() / s, h = c.Height() / s;
    // The outline starts at the bottom left, follows the crest from left to right and closes at
    // the bottom right. The points have to stay in this order for the polygon to be a single solid
    // shape.
    std::vector<float> xy = {0, h * s};
    for (int i = 0; i <= 8; ++i) {
        xy.push_back(w * i / 8 * s);
        xy.push_back(h * (0.15f + 0.35f * Hash01(i, 1, seed)) * s);
    }
    xy.insert(xy.end(), {w * s, h * s});
    c.FillPolygon(xy, kDryRock);
    // The cracks start at 0.55 of the height, just below 0.5, the lowest the crest can dip, so
    // none of them begins in the open air. The dark band at the foot is painted afterwards and
    // covers their lower ends.
    for (int i = 0; i < 6; ++i) {
        const float x = w * (0.1f + 0.8f * Hash01(i, 2, seed));
        c.Line(x * s, h * 0.55f * s, (x + 2) * s, (h - 2) * s, 1.2f * s, Shade(kDryRock, -0.35f));
    }
    c.FillRect(0, (h - 4) * s, w * s, 4 * s, Shade(kDryRock, -0.45f));
}

// The same canopy as a tree's, set low and without a trunk, so that it rests on its shadow.
Painter Bush(Rgba leaf) {
    return [=](CCanvas& c, float s, uint32_t seed) {
        const float w = c.Width() / s, h = c.Height() / s;
        GroundShadow(c, s, w / 2, h - 2, w * 0.45f);
        Canopy(c, s, w / 2, h * 0.55f, w * 0.45f, leaf, seed);
    };
}

// An arm goes 3 units out from the stem and then up by len. dir is -1 for left and 1 for right; y
// grows downwards, so going up means subtracting.
void CactusArm(CCanvas& c, float s, float x, float y, float len, float dir) {
    c.Line(x * s, y * s, (x + dir * 3) * s, y * s, 2.6f * s, kCactus);
    c.Line((x + dir * 3) * s, y * s, (x + dir * 3) * s, (y - len) * s, 2.6f * s, kCactus);
}

// Makes either pads with a red fruit on top, when pear is set, or upright stems with an arm on
// each side. Only the height of an upright stem depends on the seed, so pear cacti of one style
// come out the same.
Painter Cactus(int stems, bool pear) {
    return [=](CCanvas& c, float s, uint32_t seed) {
        const float w = c.Width() / s, h = c.Height() / s;
        GroundShadow(c, s, w / 2, h - 2, w * 0.4f);
        for (int i = 0; i < stems; ++i) {
            // A single stem stands in the middle, which also avoids dividing by stems - 1 when
            // that is zero. Two stems stand at 0.3 and 0.7 of the width: 5.4 and 12.6 on an
            // 18-wide grid.
            const float x = stems == 1 ? w / 2 : w * (0.3f + 0.4f * i / (stems - 1));
            if (pear) {
                c.FillEllipse(x * s, h * 0.6f * s, w * 0.2f * s, h * 0.25f * s, kCactus);
                c.FillEllipse((x + 2) * s, h * 0.32f * s, w * 0.14f * s, h * 0.16f * s,
                              Shade(kCactus, 0.15f));
                c.FillEllipse((x + 2) * s, h * 0.18f * s, 1.2f * s, 1.2f * s, kRuby);
                continue;
            }
            const float top = h * (0.1f + 0.2f * Hash01(i, 1, seed));
            c.Line(x * s, (h - 3) * s, x * s, top * s, 3.6f * s, kCactus);
            CactusArm(c, s, x, h * 0.55f, h * 0.2f, -1);
            CactusArm(c, s, x, h * 0.45f, h * 0.18f, 1);
        }
    };
}

// One barrel that nearly fills the picture, or a stack of three. The width divisor and the table
// of places are made for these two counts, and the table has just three rows, so a larger count
// would read past its end.
Painter Barrels(int count) {
    return [=](CCanvas& c, float s, uint32_t) {
        const float w = c.Width() / s, h = c.Height() / s;
        const float bw = w / (count == 3 ? 2.2f : 1.2f);
        // The first place is the barrel at the back, raised by a further 0.2 of the height below;
        // the other two are painted after it and overlap it. On the 20 by 18 grid the centres are
        // (10, 6.3), (6, 11.2) and (14, 11.2).
        const float places[3][2] = {{0.5f, 0.55f}, {0.3f, 0.62f}, {0.7f, 0.62f}};
        for (int i = 0; i < count; ++i) {
            const float cx = count == 1 ? w / 2 : w * places[i][0];
            const float cy = count == 1 ? h * 0.55f : h * places[i][1] - (i == 0 ? h * 0.2f : 0);
            c.FillRoundRect((cx - bw / 2) * s, (cy - h * 0.35f) * s, bw * s, h * 0.7f * s, 2 * s, kWood);
            c.FillRect((cx - bw / 2) * s, (cy - h * 0.2f) * s, bw * s, 1.2f * s, kIron);
            c.FillRect((cx - bw / 2) * s, (cy + h * 0.15f) * s, bw * s, 1.2f * s, kIron);
            c.FillEllipse(cx * s, (cy - h * 0.33f) * s, bw * 0.45f * s, 1.5f * s, Shade(kWood, 0.25f));
        }
    };
}

// Three bones lie one above another, each tilted by its hash: a draw of 1 lowers the right end by
// 2 units and raises the left by as much. The skull is painted after them, over their right ends.
Painter Bones(bool skull) {
    return [=](CCanvas& c, float s, uint32_t seed) {
        const float w = c.Width() / s, h = c.Height() / s;
        for (int i = 0; i < 3; ++i) {
            const float y = h * (0.35f + 0.2f * i);
            const float tilt = (Hash01(i, 1, seed) - 0.5f) * 4;
            c.Line(w * 0.2f * s, (y - tilt) * s, w * 0.8f * s, (y + tilt) * s, 1.6f * s, kBone);
            c.FillEllipse(w * 0.2f * s, (y - tilt) * s, 1.4f * s, 1.4f * s, kBone);
            c.FillEllipse(w * 0.8f * s, (y + tilt) * s, 1.4f * s, 1.4f * s, kBone);
        }
        if (!skull) return;
        c.FillEllipse(w * 0.75f * s, h * 0.35f * s, w * 0.16f * s, h * 0.22f * s, kBone);
        c.FillEllipse(w * 0.71f * s, h * 0.33f * s, 0.9f * s, 0.9f * s, kInk);
        c.FillEllipse(w * 0.79f * s, h * 0.33f * s, 0.9f * s, 0.9f * s, kInk);
        c.Line(w * 0.65f * s, h * 0.2f * s, w * 0.55f * s, h * 0.08f * s, 1.2f * s, kBone);
        c.Line(w * 0.85f * s, h * 0.2f * s, w * 0.95f * s, h * 0.08f * s, 1.2f * s, kBone);
    };
}

// A fence or stone wall that crosses the whole width, so that neighbouring pieces can meet at the
// edges. A positive slope runs down to the right, a negative one up, and 0 is level.
Painter Fence(float slope, bool stone) {
    return [=](CCanvas& c, float s, uint32_t) {
        const float w = c.Width() / s, h = c.Height() / s;
        const Rgba material = stone ? kStone : kWood;
        // A falling fence starts higher up to leave room for its drop. At height 20, slope 1 goes
        // from y 7 to 15, slope -1 from 11 to 3, and slope 0 stays at 11.
        const float y0 = h * (slope > 0 ? 0.35f : 0.55f), y1 = y0 + slope * h * 0.4f;
        if (stone) {
            c.FillPolygon({0, (y0 - 3) * s, w * s, (y1 - 3) * s, w * s, (y1 + 6) * s, 0, (y0 + 6) * s},
                          material);
            for (int i = 1; i < 4; ++i)
                c.Line(w * i / 4 * s, 0, w * i / 4 * s, h * s, 0.8f * s,
                       WithAlpha(Shade(kStone, -0.4f), 0.5f));
            return;
        }
        // Each post takes its height from the straight line between y0 and y1, so posts follow the
        // slope. The rails are drawn afterwards and pass in front of them.
        for (int i = 0; i < 4; ++i) {
            const float x = w * (0.1f + 0.27f * i), y = y0 + (y1 - y0) * x / w;
            c.FillRect((x - 1) * s, (y - 5) * s, 2 * s, 10 * s, kDarkWood);
        }
        c.Line(0, (y0 - 2) * s, w * s, (y1 - 2) * s, 1.5f * s, material);
        c.Line(0, (y0 + 2) * s, w * s, (y1 + 2) * s, 1.5f * s, material);
    };
}

// A four-cornered stone with a half-white triangle laid over its upper part. The white lets the
// colour through, so one shape serves gems of different colours.
void Gem(CCanvas& c, float s, Rgba colour) {
    const float w = c.Width() / s, h = c.Height() / s;
    c.FillPolygon({w * 0.5f * s, h * 0.1f * s, w * 0.9f * s, h * 0.4f * s, w * 0.5f * s, h * 0.9f * s,
                   w * 0.1f * s, h * 0.4f * s},
                  colour);
    c.FillPolygon({w * 0.5f * s, h * 0.1f * s, w * 0.7f * s, h * 0.4f * s, w * 0.3f * s, h * 0.4f * s},
                  WithAlpha(kWhite, 0.5f));
}

// Six coins heaped on a leather patch. The hashes keep their centres within the middle half of the
// width, and each coin gets its own shade of gold so that overlapping ones can be told apart.
void GoldCache(CCanvas& c, float s, uint32_t seed) {
    const float w = c.Width() / s, h = c.Height() / s;
    c.FillEllipse(w / 2 * s, h * 0.7f * s, w * 0.4f * s, h * 0.2f * s, kLeather);
    for (int i = 0; i < 6; ++i) {
        c.FillEllipse(w * (0.25f + 0.5f * Hash01(i, 1, seed)) * s,
                      h * (0.45f + 0.25f * Hash01(i, 2, seed)) * s, 2.2f * s, 1.4f * s,
                      Shade(kGold, (Hash01(i, 3, seed) - 0.5f) * 0.3f));
    }
}

// A parchment with a red mark. The pair (ax, ay) gives the direction the mark points in, with y
// growing downwards; (0, 0) means no direction and draws a cross instead. For (-1, 1) on the 16 by
// 12 grid the line runs from (11, 3) to (5, 9), with the dot at (5, 9), the lower left.
void MapScroll(CCanvas& c, float s, float ax, float ay) {
    const float w = c.Width() / s, h = c.Height() / s;
    c.FillRect(w * 0.15f * s, h * 0.2f * s, w * 0.7f * s, h * 0.6f * s, kParchment);
    c.FillEllipse(w * 0.15f * s, h * 0.5f * s, 1.5f * s, h * 0.32f * s, Shade(kParchment, -0.2f));
    c.FillEllipse(w * 0.85f * s, h * 0.5f * s, 1.5f * s, h * 0.32f * s, Shade(kParchment, -0.2f));
    const float cx = w / 2, cy = h / 2;
    if (ax == 0 && ay == 0) {
        c.Line((cx - 3) * s, (cy - 3) * s, (cx + 3) * s, (cy + 3) * s, 1.2f * s, kRuby);
        c.Line((cx + 3) * s, (cy - 3) * s, (cx - 3) * s, (cy + 3) * s, 1.2f * s, kRuby);
        return;
    }
    c.Line((cx - ax * 3) * s, (cy - ay * 3) * s, (cx + ax * 3) * s, (cy + ay * 3) * s, 1.2f * s, kRuby);
    c.FillEllipse((cx + ax * 3) * s, (cy + ay * 3) * s, 1.6f * s, 1.6f * s, kRuby);
}

// A standing figure, centred across the canvas. Upright positions follow the canvas height while
// most widths are fixed grid units, so a wider style leaves more space at the sides and does not
// broaden the body. facingRight only chooses the side on which the iron-coloured line sticks out;
// the rest is symmetrical.
void Figure(CCanvas& c, float s, Rgba shirt, bool hat, bool facingRight) {
    const float w = c.Width() / s, h = c.Height() / s, cx = w / 2;
    GroundShadow(c, s, cx, h - 2, w * 0.3f);
    c.FillRect((cx - 2.5f) * s, h * 0.6f * s, 2 * s, h * 0.35f * s, kIron);
    c.FillRect((cx + 0.5f) * s, h * 0.6f * s, 2 * s, h * 0.35f * s, kIron);
    c.FillRoundRect((cx - 3.5f) * s, h * 0.3f * s, 7 * s, h * 0.33f * s, 1.5f * s, shirt);
    c.FillEllipse(cx * s, h * 0.22f * s, 2.6f * s, 2.8f * s, kSkin);
    c.FillRect((cx - 2.6f) * s, h * 0.24f * s, 5.2f * s, 1.4f * s, kInk);  // bandanna
    if (hat) {
        c.FillEllipse(cx * s, h * 0.13f * s, 4.5f * s, 1.2f * s, kDarkWood);
        c.FillRect((cx - 2.3f) * s, h * 0.04f * s, 4.6f * s, h * 0.09f * s, kDarkWood);
    }
    const float dir = facingRight ? 1.0f : -1.0f;
    c.Line((cx + dir * 3) * s, h * 0.4f * s, (cx + dir * 6) * s, h * 0.5f * s, 1.4f * s, kIron);
}

// A four-legged animal seen from the side, whose markings tell the kinds apart: spots for one, a
// mane and tail for the other. The legs come first, so that the body covers their upper ends.
void Quadruped(CCanvas& c, float s, Rgba hide, bool facingRight, bool spots) {
    const float w = c.Width() / s, h = c.Height() / s;
    const float dir = facingRight ? 1.0f : -1.0f, cx = w / 2;
    GroundShadow(c, s, cx, h - 2, w * 0.4f);
    for (float lx : {-0.3f, -0.15f, 0.15f, 0.3f})
        c.Line((cx + lx * w) * s, h * 0.55f * s, (cx + lx * w) * s, (h - 2) * s, 1.8f * s,
               Shade(hide, -0.3f));
    c.FillEllipse(cx * s, h * 0.5f * s, w * 0.36f * s, h * 0.2f * s, hide);
    c.FillEllipse((cx + dir * w * 0.38f) * s, h * 0.35f * s, w * 0.12f * s, h * 0.12f * s, hide);
    // The two spots stay in place whichever way the animal faces. The mane and tail use dir, so
    // they swap sides along with the head.
    if (spots) {
        c.FillEllipse((cx - w * 0.1f) * s, h * 0.48f * s, w * 0.1f * s, h * 0.08f * s, kInk);
        c.FillEllipse((cx + w * 0.12f) * s, h * 0.52f * s, w * 0.07f * s, h * 0.06f * s, kInk);
    } else {
        c.Line((cx + dir * w * 0.28f) * s, h * 0.3f * s, (cx + dir * w * 0.18f) * s, h * 0.45f * s, 2 * s,
               kInk);  // mane
        c.Line((cx - dir * w * 0.36f) * s, h * 0.45f * s, (cx - dir * w * 0.45f) * s, h * 0.7f * s, 1.5f * s,
               kInk);
    }
}

// A column of water over the middle half of the width, with foam streaks and a pool of foam at its
// foot. The streaks fall between 0.3 and 0.7 of the width, inside the column's 0.25 to 0.75.
void Waterfall(CCanvas& c, float s, uint32_t seed, bool opaque) {
    const float w = c.Width() / s, h = c.Height() / s;
    if (opaque) c.FillRect(0, 0, w * s, h * s, kDryRock);
    c.FillRect(w * 0.25f * s, 0, w * 0.5f * s, h * 0.85f * s, kWater);
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.3f + 0.4f * Hash01(i, 1, seed));
        c.Line(x * s, 0, x * s, h * 0.8f * s, 0.8f * s, kFoam);
    }
    c.FillEllipse(w / 2 * s, h * 0.85f * s, w * 0.35f * s, h * 0.1f * s, kFoam);
}

// The table is searched from the top and the first prefix that fits wins, so a longer name must
// stand above any shorter one it begins with: "rocky" before "rock", "fence_diag2" before
// "fence_diag" before "fence", "tree1stump" before "tree1". In the other order the longer entry
// would never be reached. Painters from the factories above adapt to the size in their row, but
// lambdas with fixed coordinates are drawn for that size and must be changed together with it.
std::vector<PropStyle> Styles() {
    const float pi = 3.14159265f;
    std::vector<PropStyle> styles = {
        {"appletree_stump", 14, 10, Stump(kDarkWood)},
        {"appletree", 30, 38, Tree(kLeaf, 1, kApple, 7)},
        {"noappletree", 30, 38, Tree(kLeaf, 1, kApple, 0)},
        {"smredtree", 20, 26, Tree(kRedLeaf, 1, kApple, 0)},
        {"redtree_stump", 14, 10, Stump(Shade(kRedLeaf, -0.4f))},
        {"redtree", 30, 38, Tree(kRedLeaf, 1, kApple, 0)},
        {"tree_bluejay", 30, 38,
         [](CCanvas& c, float s, uint32_t seed) {
             // The tree's painter is built and run on the spot, with the same canvas and seed; the
             // bird follows, so it sits in front of the leaves.
             Tree(kDarkLeaf, 1, kApple, 0)(c, s, seed);
             Bird(c, s, 20, 10);
         }},
        {"treestump_bluejay", 14, 12,
         [](CCanvas& c, float s, uint32_t seed) {
             Stump(kDarkWood)(c, s, seed);
             Bird(c, s, 6, 3);
         }},
        {"tree1stump", 14, 10, Stump(kDarkWood)},
        {"tree2stumb", 14, 10, Stump(Shade(kDarkWood, 0.15f))},
        {"tree3stump", 14, 10, Stump(Shade(kDarkWood, -0.15f))},
        {"tree4stump", 14, 10, Stump(kWood)},
        {"tree1", 28, 40, Tree(kDarkLeaf, 0.9f, kApple, 0)},
        {"tree2", 30, 36, Tree(kLeaf, 1.1f, kApple, 0)},
        {"tree3", 24, 34, Tree(Shade(kLeaf, 0.15f), 0.9f, kApple, 0)},
        {"deadtreestump", 14, 10, Stump(kStone)},
        {"deadtree", 26, 36,
         [](CCanvas& c, float s, uint32_t seed) {
             GroundShadow(c, s, 13, 33, 8);
             c.Line(13 * s, 34 * s, 13 * s, 10 * s, 3 * s, kStone);
             // Bare branches leave the trunk at y 12, 17, 22 and 27, alternately left and right.
             // Each rises 6 units and reaches 6 to 9 units out, depending on the hash.
             for (int i = 0; i < 4; ++i) {
                 const float y = 12 + i * 5.0f, dir = i % 2 ? 1.0f : -1.0f;
                 c.Line(13 * s, y * s, (13 + dir * (6 + 3 * Hash01(i, 0, seed))) * s, (y - 6) * s, 1.5f * s,
                        kStone);
             }
         }},
        {"joshuatree", 26, 38,
         [pi](CCanvas& c, float s, uint32_t) {
             GroundShadow(c, s, 13, 35, 8);
             c.Line(13 * s, 36 * s, 13 * s, 16 * s, 3 * s, kDarkWood);
             for (int i = 0; i < 3; ++i) {
                 // An angle of -pi / 2 points straight up, as y grows downwards, and the three
                 // branches fan out 0.8 radians apart. The middle one ends at (13, 7), the outer
                 // ones near (6.5, 9.7) and (19.5, 9.7).
                 const float a = -pi / 2 + (i - 1) * 0.8f, ex = 13 + std::cos(a) * 9,
                             ey = 16 + std::sin(a) * 9;
                 c.Line(13 * s, 18 * s, ex * s, ey * s, 2.2f * s, kDarkWood);
                 c.FillEllipse(ex * s, ey * s, 3 * s, 3 * s, kCactus);
             }
         }},
        {"stump", 14, 10, Stump(kWood)},
        {"rock_grey", 18, 14, Rocks(1, kStone)},
        {"rocky", 26, 18, Rocks(3, kDryRock)},
        {"rock", 18, 14, Rocks(1, kDryRock)},
        {"cliff_", 40, 30, [](CCanvas& c, float s, uint32_t seed) { Cliff(c, s, seed); }},
        {"drybush", 18, 14, Bush(kDryGrass)},
        {"bush", 18, 14, Bush(kLeaf)},
        {"largecactus", 16, 30, Cactus(1, false)},
        {"smallcacti", 18, 14, Cactus(2, false)},
        {"cacti", 20, 22, Cactus(2, false)},
        {"pearcactus", 16, 20, Cactus(1, true)},
        {"barrels3", 20, 18, Barrels(3)},
        {"barrel", 10, 13, Barrels(1)},
        {"cowbones", 18, 12, Bones(true)},
        {"horsebones", 20, 12, Bones(true)},
        {"bones", 14, 10, Bones(false)},
        {"fence_diag2", 24, 20, Fence(-1, false)},
        {"fence_diag", 24, 20, Fence(1, false)},
        {"fence", 24, 14, Fence(0, false)},
        {"wallcorner", 20, 20,
         [](CCanvas& c, float s, uint32_t seed) {
             // The level wall comes first, then an upright strip over its left end turns it into a
             // corner.
             Fence(0, true)(c, s, seed);
             c.FillRect(0, 0, 8 * s, 20 * s, kStone);
         }},
        {"wallside", 10, 24,
         [](CCanvas& c, float s, uint32_t) { c.FillRect(1 * s, 0, 8 * s, 24 * s, kStone); }},
        {"wall", 24, 14, Fence(0, true)},
        {"goodie_crate", 14, 14,
         [](CCanvas& c, float s, uint32_t) {
             c.FillRect(1 * s, 2 * s, 12 * s, 11 * s, kWood);
             c.Line(1 * s, 2 * s, 13 * s, 13 * s, 1.2f * s, kDarkWood);
             c.Line(13 * s, 2 * s, 1 * s, 13 * s, 1.2f * s, kDarkWood);
         }},
        {"goodie_gemred", 10, 10, [](CCanvas& c, float s, uint32_t) { Gem(c, s, kRuby); }},
        {"goodie_gempurple", 10, 10, [](CCanvas& c, float s, uint32_t) { Gem(c, s, kAmethyst); }},
        {"goodie_gemblue", 10, 10, [](CCanvas& c, float s, uint32_t) { Gem(c, s, kSapphire); }},
        {"goodie_gemdiamond", 10, 10, [](CCanvas& c, float s, uint32_t) { Gem(c, s, kDiamond); }},
        {"goodie_goldcashe", 16, 12, [](CCanvas& c, float s, uint32_t seed) { GoldCache(c, s, seed); }},
        {"goodie_horseshoe", 12, 12,
         [](CCanvas& c, float s, uint32_t) {
             c.Fill(
                 0, 0, 12 * s, 12 * s,
                 [s](float x, float y) {
                     // The point arrives in pixels, so it is divided by s before being measured
                     // from the centre (6, 6). What stays is a ring between radius 3 and 5, cut
                     // off from 3.5 units below the centre: (6, 2) is painted and (6, 10) is not.
                     const float dx = x / s - 6, dy = y / s - 6, r = std::sqrt(dx * dx + dy * dy);
                     return r > 3 && r < 5 && dy < 3.5f;
                 },
                 kIron);
         }},
        {"goodie_mapall", 16, 12, [](CCanvas& c, float s, uint32_t) { MapScroll(c, s, 0, 0); }},
        {"goodie_mapdownleft", 16, 12, [](CCanvas& c, float s, uint32_t) { MapScroll(c, s, -1, 1); }},
        {"goodie_mapdownright", 16, 12, [](CCanvas& c, float s, uint32_t) { MapScroll(c, s, 1, 1); }},
        {"goodie_mapupleft", 16, 12, [](CCanvas& c, float s, uint32_t) { MapScroll(c, s, -1, -1); }},
        {"goodie_mapupright", 16, 12, [](CCanvas& c, float s, uint32_t) { MapScroll(c, s, 1, -1); }},
        {"goodie_pelt", 16, 12,
         [](CCanvas& c, float s, uint32_t) {
             c.FillEllipse(8 * s, 6 * s, 6 * s, 4 * s, kLeather);
             for (float x : {2.5f, 13.5f})
                 for (float y : {2.5f, 9.5f})
                     c.FillEllipse(x * s, y * s, 1.6f * s, 1.6f * s, kLeather);
         }},
        {"goodie_tooth", 10, 12,
         [](CCanvas& c, float s, uint32_t) {
             c.FillPolygon({2 * s, 2 * s, 8 * s, 2 * s, 5 * s, 11 * s}, kBone);
         }},
        {"goodie_wagon", 24, 18,
         [](CCanvas& c, float s, uint32_t) {
             c.FillRect(3 * s, 8 * s, 18 * s, 5 * s, kWood);
             c.FillEllipse(12 * s, 8 * s, 8 * s, 6 * s, kParchment);
             // The cover's ellipse reaches down over the wagon's bed, so the bed's top edge is
             // painted once more on top of it.
             c.FillRect(3 * s, 8 * s, 18 * s, 1 * s, kWood);
             for (float x : {6.0f, 18.0f})
                 c.FillEllipse(x * s, 14 * s, 3 * s, 3 * s, kDarkWood);
         }},
        {"goodie_wood", 18, 12,
         [](CCanvas& c, float s, uint32_t) {
             // The logs are stacked from the bottom up at y 9, 6 and 3. Each is 3 units thick, so
             // they touch, and the middle one is shifted 2 units to the right.
             for (int i = 0; i < 3; ++i) {
                 const float y = 9 - i * 3.0f, x = 3 + (i % 2) * 2.0f;
                 c.FillRect(x * s, (y - 1.5f) * s, 12 * s, 3 * s, kWood);
                 c.FillEllipse((x + 12) * s, y * s, 1.5f * s, 1.5f * s, Shade(kWood, 0.4f));
             }
         }},
        {"treasurechests", 18, 14,
         [](CCanvas& c, float s, uint32_t) {
             c.FillRect(2 * s, 5 * s, 14 * s, 8 * s, kWood);
             c.FillRoundRect(2 * s, 2 * s, 14 * s, 5 * s, 2 * s, Shade(kWood, 0.15f));
             c.FillRect(8 * s, 5 * s, 2 * s, 3 * s, kGold);
             c.FillRect(2 * s, 6 * s, 14 * s, 1 * s, kBrass);
         }},
        {"banditmale_prop", 14, 24,
         [](CCanvas& c, float s, uint32_t) { Figure(c, s, kRedLeaf, true, true); }},
        {"banditfem_prop", 14, 24,
         [](CCanvas& c, float s, uint32_t) { Figure(c, s, kAmethyst, false, false); }},
        {"cow_base", 26, 18, [](CCanvas& c, float s, uint32_t) { Quadruped(c, s, kWhite, false, true); }},
        {"horse_downleft", 26, 20,
         [](CCanvas& c, float s, uint32_t) { Quadruped(c, s, kLeather, false, false); }},
        {"horse_downright", 26, 20,
         [](CCanvas& c, float s, uint32_t) { Quadruped(c, s, kLeather, true, false); }},
        {"cemetery", 30, 20,
         [](CCanvas& c, float s, uint32_t) {
             for (int i = 0; i < 3; ++i) {
                 const float x = 6 + i * 9.0f;
                 c.FillEllipse(x * s, 16 * s, 3.5f * s, 1.5f * s, Shade(kDirt, -0.2f));
                 c.FillRect((x - 0.8f) * s, 4 * s, 1.6f * s, 11 * s, kWood);
                 c.FillRect((x - 3) * s, 7 * s, 6 * s, 1.6f * s, kWood);
             }
         }},
        {"firepit", 16, 14,
         [](CCanvas& c, float s, uint32_t) {
             // Six stones a sixth of a turn apart (1.047 radians) on a flattened ring. The flames
             // follow, so they rise in front of the stones at the back.
             for (int i = 0; i < 6; ++i)
                 c.FillEllipse((8 + 5 * std::cos(i * 1.047f)) * s, (9 + 2.5f * std::sin(i * 1.047f)) * s,
                               2 * s, 1.5f * s, kStone);
             c.FillPolygon({5 * s, 9 * s, 8 * s, 1 * s, 11 * s, 9 * s}, kFire);
             c.FillPolygon({6.5f * s, 9 * s, 8 * s, 4 * s, 9.5f * s, 9 * s}, kGold);
         }},
        {"gazebo", 32, 32,
         [](CCanvas& c, float s, uint32_t) {
             // The order is shadow, posts, roof, floor: the roof hides the tops of the posts and
             // the floor hides their feet.
             GroundShadow(c, s, 16, 28, 13);
             for (float x : {6.0f, 26.0f})
                 c.FillRect((x - 1) * s, 12 * s, 2 * s, 16 * s, kWhite);
             c.FillPolygon({2 * s, 13 * s, 16 * s, 3 * s, 30 * s, 13 * s}, kRedLeaf);
             c.FillRect(4 * s, 24 * s, 24 * s, 4 * s, kWood);
         }},
        {"geyser", 16, 24,
         [](CCanvas& c, float s, uint32_t) {
             c.FillEllipse(8 * s, 20 * s, 6 * s, 2.5f * s, kClay);
             c.FillPolygon({6 * s, 20 * s, 8 * s, 2 * s, 10 * s, 20 * s}, WithAlpha(kFoam, 0.8f));
             c.FillEllipse(8 * s, 5 * s, 4 * s, 3 * s, WithAlpha(kFoam, 0.6f));
         }},
        {"goldmine_new", 30, 24,
         [](CCanvas& c, float s, uint32_t seed) {
             // The rock takes its size from the canvas and is centred on it, so the entrance at
             // fixed coordinates, x 10 to 20 of 30, lands on its face.
             Rocks(1, kDryRock)(c, s, seed);
             c.FillRoundRect(10 * s, 10 * s, 10 * s, 12 * s, 4 * s, kInk);
             c.FillRect(9 * s, 9 * s, 12 * s, 2 * s, kWood);
             c.FillEllipse(15 * s, 19 * s, 2 * s, 1.5f * s, kGold);
         }},
        {"collapsedmine", 30, 24,
         [](CCanvas& c, float s, uint32_t seed) {
             Rocks(3, kDryRock)(c, s, seed);
             c.Line(8 * s, 8 * s, 22 * s, 16 * s, 2 * s, kWood);
         }},
        {"mayorstatue", 16, 32,
         [](CCanvas& c, float s, uint32_t) {
             c.FillRect(3 * s, 22 * s, 10 * s, 9 * s, kStone);
             c.FillRect(6 * s, 10 * s, 4 * s, 12 * s, kBrass);
             c.FillEllipse(8 * s, 8 * s, 2.6f * s, 2.6f * s, kBrass);
             c.FillRect(4.5f * s, 4 * s, 7 * s, 1.5f * s, kBrass);
             c.FillRect(6 * s, 1 * s, 4 * s, 3 * s, kBrass);
         }},
        {"outhouse", 14, 24,
         [](CCanvas& c, float s, uint32_t) {
             c.FillRect(2 * s, 6 * s, 10 * s, 17 * s, kWood);
             c.FillPolygon({1 * s, 7 * s, 7 * s, 2 * s, 13 * s, 7 * s}, kDarkWood);
             c.FillPolygon({7 * s, 9 * s, 8.5f * s, 11 * s, 7 * s, 13 * s, 5.5f * s, 11 * s},
                           kInk);  // the moon cut-out
         }},
        {"rabbithole", 12, 8,
         [](CCanvas& c, float s, uint32_t) {
             c.FillEllipse(6 * s, 5 * s, 5 * s, 2.5f * s, Shade(kDirt, 0.2f));
             c.FillEllipse(6 * s, 5 * s, 3 * s, 1.5f * s, kInk);
         }},
        {"log2", 24, 10,
         [](CCanvas& c, float s, uint32_t) {
             c.Line(3 * s, 7 * s, 21 * s, 3 * s, 4.5f * s, kWood);
             c.FillEllipse(21 * s, 3 * s, 2.2f * s, 2.2f * s, Shade(kWood, 0.4f));
         }},
        {"log", 24, 10,
         [](CCanvas& c, float s, uint32_t) {
             c.FillRect(3 * s, 3 * s, 18 * s, 5 * s, kWood);
             c.FillEllipse(21 * s, 5.5f * s, 2 * s, 2.5f * s, Shade(kWood, 0.4f));
         }},
        {"waterfall_", 20, 30, [](CCanvas& c, float s, uint32_t seed) { Waterfall(c, s, seed, false); }},
    };
    return styles;
}

// Finds the style for a file name, so "cliff_07" gets "cliff_" and "barrel2" gets "barrel". The
// table is static, which keeps the returned reference valid after the call.
const PropStyle& StyleOf(const std::string& file) {
    static const std::vector<PropStyle> styles = Styles();
    for (const PropStyle& style : styles) {
        // rfind with position 0 can match only at the very start, so this asks whether the name
        // begins with the prefix.
        if (file.rfind(style.prefix, 0) == 0) return style;
    }
    // A name that fits no prefix gets the first row, the apple tree's stump, and no error. A new
    // picture therefore needs a row of its own, or a prefix that already covers it.
    return styles.front();
}

}  // namespace

// The full list of prop pictures, in the order they are added below. An empty alpha name marks a
// picture without an alpha file, which DrawProp then paints on solid ground.
const std::vector<PropPicture>& PropPictures() {
    static const std::vector<PropPicture> pictures = [] {
        std::vector<PropPicture> all;
        // Adds a picture unless its file name is already listed; the first entry wins, and a later
        // one with a different alpha name is dropped.
        auto add = [&](const std::string& file, const std::string& alpha) {
            for (const PropPicture& p : all) {
                if (p.file == file) return;
            }
            all.push_back({file, alpha});
        };
        const char* const plain[] = {"appletree_stump",
                                     "appletree",
                                     "banditmale_prop",
                                     "banditfem_prop",
                                     "barrel",
                                     "barrel2",
                                     "barrels3",
                                     "bones",
                                     "bush",
                                     "cacti1",
                                     "cacti2",
                                     "cemetery",
                                     "cowbones",
                                     "cow_base",
                                     "goodie_crate",
                                     "deadtree",
                                     "deadtreestump",
                                     "drybush2",
                                     "fence",
                                     "fence2",
                                     "fence_diag",
                                     "fence_diag2",
                                     "firepit",
                                     "gazebo",
                                     "goodie_gemred",
                                     "goodie_gempurple",
                                     "goodie_gemblue",
                                     "goodie_gemdiamond",
                                     "geyser",
                                     "goodie_goldcashe1",
                                     "goodie_goldcashe2",
                                     "goldmine_new",
                                     "collapsedmine",
                                     "treasurechests",
                                     "horsebones",
                                     "horse_downleft",
                                     "horse_downright",
                                     "goodie_horseshoe",
                                     "joshuatree",
                                     "largecactus1",
                                     "largecactus2",
                                     "log",
                                     "log2",
                                     "goodie_mapall",
                                     "goodie_mapdownleft",
                                     "goodie_mapdownright",
                                     "goodie_mapupleft",
                                     "goodie_mapupright",
                                     "noappletree",
                                     "outhouse",
                                     "pearcactus",
                                     "goodie_pelt",
                                     "rabbithole",
                                     "redtree",
                                     "redtree_stump",
                                     "rock_grey",
                                     "rock1",
                                     "rock2",
                                     "rock3",
                                     "rocky1",
                                     "rocky2",
                                     "smallcacti",
                                     "smallcacti2",
                                     "smredtree",
                                     "mayorstatue",
                                     "stump",
                                     "goodie_tooth",
                                     "tree_bluejay",
                                     "tree1",
                                     "tree3",
                                     "tree2",
                                     "treestump_bluejay",
                                     "tree1stump",
                                     "tree3stump",
                                     "tree4stump",
                                     "goodie_wagon",
                                     "wall",
                                     "wallcorner",
                                     "wallside",
                                     "goodie_wood"};
        for (const char* file : plain)
            add(file, std::string(file) + "_alpha");
        // Added by hand because its alpha name is not the file name with "_alpha" after it: the
        // two are spelled differently.
        add("tree2stumb", "tree2stump_alpha");
        auto twoDigits = [](int i) {
            // Twelve characters hold any 32-bit int with its sign and the closing zero; a single
            // digit gets a leading zero, so 7 becomes "07".
            char text[12];
            std::snprintf(text, sizeof text, "%02d", i);
            return std::string(text);
        };
        // Here the number comes after "alpha", so cliff_01 goes with cliff_alpha_01. Number 13 has
        // no alpha file.
        for (int i = 1; i <= 29; ++i) {
            const std::string n = twoDigits(i);
            add("cliff_" + n, i == 13 ? "" : "cliff_alpha_" + n);
        }
        // Numbered like the cliffs; 3, 6 and 7 have no alpha file.
        for (int i = 1; i <= 7; ++i) {
            const std::string n = twoDigits(i);
            add("waterfall_" + n, (i == 3 || i == 6 || i == 7) ? "" : "waterfall_alpha_" + n);
        }
        return all;
    }();
    return pictures;
}

// Paints one prop at the given scale: "tree1", 28 by 40 on the grid, becomes 112 by 160 pixels at
// scale 4. The scale must be above zero, since painters divide by it to get back to grid units.
CCanvas DrawProp(const PropPicture& prop, int scale) {
    const PropStyle& style = StyleOf(prop.file);
    CCanvas canvas(style.width * scale, style.height * scale);
    // Without an alpha file nothing can mark the background as clear, so the whole canvas is
    // filled with earth. This has to happen before the painter runs or it would cover the prop.
    if (prop.alphaFile.empty())
        canvas.FillRect(0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()), kDirt);
    // Seeding from the file name gives rock1, rock2 and rock3 different outlines although they
    // share a style; renaming a file can therefore change its picture.
    style.paint(canvas, static_cast<float>(scale), Seed(prop.file));
    return canvas;
}
