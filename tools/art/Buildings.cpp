/*
 * Paints the building pictures from shared parts and registers them as art files that are drawn
 * when asked for. AddBuildingArt makes one file from each table entry; called with a scale, it
 * runs DrawSet, which paints the intact frame and, for two-frame sets, a battered copy beside it.
 * Construction and rubble pictures go through AddNumbered and DrawFrame instead, one file per
 * frame. Painters work back to front, later shapes covering earlier ones, so the order of calls
 * decides what stays visible. A seed taken from the set's name steers the variation. Files that
 * paint words hold on to the lettering object, which has to outlive them.
 */
#include "tools/art/Buildings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/BuildingParts.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;
using building::Box;

using Painter = std::function<void(CCanvas& c, float s, uint32_t seed)>;

// One sprite set of a building type: its file below buildings/, its frame size on the 1x grid (the
// footprint's columns and rows times ten), and how frame 0 is painted. With two frames, frame 1 is frame 0
// battered; sets whose second frame is also their rubble are battered harder.
struct BuildingSet {
    // Serves twice: as the file name and, through SeedOf, as the source of the seed. Renaming a
    // set therefore also changes its grain and damage.
    const char* name;
    int width;
    int height;
    // Either 1 or 2. The sheet is this many frames wide, but DrawSet fills no more than the intact
    // and the battered one.
    int frames;
    // Passed to Batter for frame 1; not read when frames is 1, which is why those sets carry 0.
    float severity;
    Painter paint;
};

// These colours are shared between unrelated pictures. The whitewash, for one, is used for church
// walls, bank columns, windmill sails, wagon canvas and two sign boards, so a change here shows in
// all of them.
const Rgba kWhitewash{226, 218, 196};
const Rgba kBarnRed{150, 52, 40};
const Rgba kShingle{104, 74, 58};
const Rgba kTin{132, 138, 140};
const Rgba kGreenPaint{72, 104, 72};
const Rgba kBluePaint{78, 102, 138};
const Rgba kOchre{196, 150, 82};
const Rgba kBrick{156, 78, 56};
const Rgba kBandit{70, 52, 48};

// Takes 1x coordinates and scales them, like the building:: parts. The canvas's own calls
// (FillEllipse, Line, FillPolygon) are given scaled values, so in the painters below each of their
// coordinates, radii and line widths carries its own factor s.
void Rect(CCanvas& c, float s, Box b, Rgba colour) {
    c.FillRect(b.x * s, b.y * s, b.w * s, b.h * s, colour);
}

// Windows in a row across a wall, leaving a gap in the middle for the door when asked.
void WindowRow(CCanvas& c, float s, Box wall, int count, float y, float size, bool doorGap) {
    // The door takes a slot of its own, so the remaining slots still hold the full count. With two
    // windows and a door there are three slots: slot 1 is skipped and the windows are centred at
    // 1/6 and 5/6 of the wall's width. A count of 0 paints nothing, and the division by slots is
    // never reached.
    const int slots = doorGap ? count + 1 : count;
    for (int i = 0, placed = 0; i < slots && placed < count; ++i) {
        if (doorGap && i == slots / 2) continue;
        // The pane is 0.8 of size wide, so taking off 0.4 of size centres it in its slot.
        const float x = wall.x + wall.w * (i + 0.5f) / slots - size * 0.4f;
        building::Window(c, s, {x, y, size * 0.8f, size});
        ++placed;
    }
}

// A main-street building: a pitched roof behind, optionally a false front carrying the sign, windows on
// every floor, a door and a porch along the street.
struct Storefront {
    // Covers the whole building from the top of the roof to the ground line, not just the wall;
    // PaintStorefront splits it into roof and wall.
    Box body;
    Rgba wall;
    Rgba roof;
    // Counts the ground floor, so 1 means no upper windows. It has to be at least 1 when there is
    // no sign, because the floor height is divided by floors plus the sign's row.
    int floors;
    // Windows per floor; the ground floor gets the same number, spread around the door.
    int windows;
    bool falseFront;
    bool porch;
    // May be null: then no board is painted and no height is set aside for it. Just the pointer is
    // kept, so the text must live as long as the painter; the table uses string literals.
    const char* sign;
    Rgba signPaint;
    Rgba signLetters;
};

// Layers from back to front: shadow, roof, siding, false front, sign, windows, door, porch. The
// porch comes last because it stands before the door and the ground floor windows.
void PaintStorefront(CCanvas& c, float s, uint32_t seed, CLettering& lettering, const Storefront& f) {
    const Box b = f.body;
    building::GroundShadow(c, s, {b.x - 2, b.y + b.h - 6, b.w + 4, 12});
    // Behind a false front less of the roof can be seen, so it gets 30 percent of the height
    // instead of 40.
    const float roofH = f.falseFront ? b.h * 0.3f : b.h * 0.4f;
    building::Roof(c, s, {b.x, b.y, b.w, roofH}, f.roof, 1.5f);
    const Box wall{b.x, b.y + roofH, b.w, b.h - roofH};
    building::Siding(c, s, wall, f.wall, seed);
    Box front = wall;
    if (f.falseFront) {
        // 0.12 and 0.88 add up to 1, so the front rises above the wall's top yet ends on the same
        // ground line as the body. The floor heights below are measured from this box, or from the
        // plain wall when there is no false front.
        front = {b.x + 2, b.y + b.h * 0.12f, b.w - 4, b.h * 0.88f};
        building::FalseFront(c, s, front, f.wall, seed + 1);
    }
    // The caps keep a door at human size on big buildings, the fractions keep it in proportion on
    // small ones. The hotel's wall is 47.6 high, so 0.45 of it is 21.4 and the cap of 14 applies.
    const float doorH = std::min(14.0f, wall.h * 0.45f), doorW = std::min(8.0f, b.w * 0.16f);
    // The sign counts as one more floor. For the hotel the front runs from 10.16 to 70; less 4
    // that leaves 55.84, and three floors plus the sign give 13.96 each.
    const float floorH = (b.y + b.h - front.y - 4) / static_cast<float>(f.floors + (f.sign != nullptr));
    const float signH = f.sign != nullptr ? std::min(8.0f, floorH * 0.7f) : 0;
    if (f.sign != nullptr)
        building::SignBoard(c, s, lettering, {front.x + 3, front.y + 2, front.w - 6, signH}, f.sign,
                            f.signPaint, f.signLetters);
    // Top of the uppermost window row, clear of the sign. For the hotel it is 10.16 + 8 + 5 =
    // 23.16, and the second row follows one floor height lower at 37.12.
    const float firstFloor = front.y + (f.sign != nullptr ? signH + 5 : 3);
    // Upper floors only, from the top down. The ground floor is left out because its windows are
    // placed from the door's height and need the gap; with one floor this loop does not run.
    for (int floor = 0; floor + 1 < f.floors; ++floor) {
        WindowRow(c, s, front, f.windows, firstFloor + floor * floorH, std::min(7.0f, floorH * 0.6f), false);
    }
    const float ground = b.y + b.h;
    WindowRow(c, s, front, f.windows, ground - doorH + 1, std::min(7.0f, doorH * 0.6f), true);
    building::Door(c, s, {b.x + b.w / 2 - doorW / 2, ground - doorH, doorW, doorH}, Shade(kDarkWood, 0.1f));
    if (f.porch)
        building::Porch(c, s, {b.x - 1, ground - doorH - 3, b.w + 2, doorH + 6}, Shade(f.roof, 0.1f));
}

// Binds a storefront and its optional extra details into a painter. The storefront and the details
// are copied, since the painter is run long after this call returns, but the lettering is held by
// reference. The details run last and so lie on top of everything, the porch included.
Painter Store(Storefront front, CLettering& lettering,
              const std::function<void(CCanvas&, float)>& extra = {}) {
    return [front, &lettering, extra](CCanvas& c, float s, uint32_t seed) {
        PaintStorefront(c, s, seed, lettering, front);
        if (extra) extra(c, s);
    };
}

// Like the other detail painters, this uses fixed positions in the set's own frame, not offsets
// from the storefront's body. Moving or resizing the body in the table means moving these numbers
// as well.
void SheriffDetails(CCanvas& c, float s) {
    building::Star(c, s, 84, 34, 7, kGold);
    // The cell window at the side, barred.
    Rect(c, s, {14, 32, 12, 9}, kInk);
    // Five bars, at 15.5, 18, 20.5, 23 and 25.5, over the dark opening that spans 14 to 26.
    for (float x = 15.5f; x < 26; x += 2.5f)
        Rect(c, s, {x, 32, 0.8f, 9}, kIron);
    // Two posts and the rail across them stand on the street: the body ends at y = 64 and the
    // posts start at 66.
    for (float x : {18.0f, 98.0f})
        building::Post(c, s, x, 66, 76, 1.5f, kDarkWood);
    Rect(c, s, {16, 68, 84, 1.2f}, kWood);
}

void SaloonDetails(CCanvas& c, float s) {
    // Set around the plain door PaintStorefront has already painted. That door comes out at x 36
    // to 44 and y 54 to 68, and this box reaches from 34 to 46 and from 53 to 68.
    building::BatwingDoors(c, s, {34, 53, 12, 15});
    // The balcony along the upper floor.
    Rect(c, s, {4, 37, 72, 1.5f}, kDarkWood);
    // Balusters fill the height between the handrail at 32.5 and the floor beam at 37.
    for (float x = 5; x < 76; x += 3)
        Rect(c, s, {x, 33, 0.8f, 4}, kDarkWood);
    Rect(c, s, {4, 32.5f, 72, 1}, kDarkWood);
    building::Barrel(c, s, 72, 76, 7);
}

void TradingPostDetails(CCanvas& c, float s) {
    // Pelts stretched on the front wall and a bundle of furs on the porch.
    for (float x : {20.0f, 82.0f}) {
        // Polygons are flat lists of x and y in turn. These six corners are given around x, so the
        // same pelt can be hung at both places; the bar it hangs from lies one unit above its top
        // edge.
        c.FillPolygon({(x - 4) * s, 38 * s, (x + 4) * s, 38 * s, (x + 5) * s, 44 * s, (x + 3) * s, 49 * s,
                       (x - 3) * s, 49 * s, (x - 5) * s, 44 * s},
                      Shade(kLeather, 0.45f));
        c.Line((x - 5) * s, 37 * s, (x + 5) * s, 37 * s, 0.8f * s, kDarkWood);
    }
    c.FillEllipse(90 * s, 72 * s, 6 * s, 3.5f * s, Shade(kLeather, 0.15f));
    building::Barrel(c, s, 14, 75, 7);
}

void StoreDetails(CCanvas& c, float s) {
    for (float x : {16.0f, 24.0f})
        building::Barrel(c, s, x, 67, 7);
    Rect(c, s, {66, 60, 9, 7}, kWood);
    // A translucent dark wash over the same box sets this crate apart from the lighter one beside
    // it, before the two diagonals are laid across it.
    Rect(c, s, {66, 60, 9, 7}, WithAlpha(kDarkWood, 0.3f));
    c.Line(66 * s, 60 * s, 75 * s, 67 * s, 0.7f * s, kDarkWood);
    c.Line(75 * s, 60 * s, 66 * s, 67 * s, 0.7f * s, kDarkWood);
    Rect(c, s, {76, 62, 7, 5}, Shade(kWood, 0.2f));
}

// Everything on the front lines up on x = 36, the middle of the wall that runs from 4 to 68: sign,
// columns, lintel, door and coin. A change to the wall's position has to shift them all.
void Bank(CCanvas& c, float s, uint32_t seed, CLettering& lettering) {
    building::GroundShadow(c, s, {2, 56, 68, 10});
    building::Roof(c, s, {4, 0, 64, 12}, kTin, 1);
    building::Masonry(c, s, {4, 10, 64, 50}, kBrick, seed);
    // This stone band from y = 8 to 11 hides the seam where the brickwork, starting at 10,
    // overlaps the roof, which ends at 12. It has to follow both.
    Rect(c, s, {2, 8, 68, 3}, kStone);
    building::SignBoard(c, s, lettering, {14, 13, 44, 8}, "BANK", kInk, kGold);
    for (float x : {14.0f, 46.0f})
        building::Window(c, s, {x, 27, 10, 12});
    // Stone columns either side of the door.
    for (float x : {27.0f, 43.0f})
        building::Post(c, s, x, 26, 58, 3, kWhitewash);
    // Painted after the columns, so the lintel covers their tops, which start at 26, one unit
    // above its lower edge.
    Rect(c, s, {24, 24, 24, 3}, kWhitewash);
    building::Door(c, s, {30, 43, 12, 15}, kDarkWood);
    Rect(c, s, {22, 58, 28, 2.5f}, kStone);
    c.FillEllipse(36 * s, 35 * s, 4 * s, 4 * s, kGold);
    // The letter height is cut to whole pixels: 7 at scale 1, 14 at scale 2. The centre is the
    // same as the gold disc's, which must be painted first.
    lettering.DrawCentred(c, "$", static_cast<int>(7 * s), 36 * s, 35 * s, kInk);
}

// The tower, gable and door share the centre line x = 55, the middle of the nave from 12 to 98.
// The steeple is painted after roof and gable because it rises in front of both; its seed is one
// higher so that its boards do not repeat the wall's pattern.
void Church(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {8, 82, 92, 14});
    building::Roof(c, s, {12, 28, 86, 22}, kShingle, 2);
    building::Siding(c, s, {12, 50, 86, 38}, kWhitewash, seed);
    building::Gable(c, s, {38, 50, 34, 38}, 12, kWhitewash, kShingle);
    // The steeple with its bell and cross.
    building::Siding(c, s, {46, 14, 18, 36}, kWhitewash, seed + 1);
    c.FillPolygon({44 * s, 15 * s, 55 * s, 2 * s, 66 * s, 15 * s}, kShingle);
    Rect(c, s, {51, 20, 8, 9}, kInk);
    c.FillEllipse(55 * s, 25 * s, 2.5f * s, 2.8f * s, kBrass);
    // The cross starts at y = -1, so its top unit lies above the frame and the picture shows it
    // from the edge down.
    Rect(c, s, {54.3f, -1, 1.4f, 6}, kGold);
    Rect(c, s, {52.5f, 0.6f, 5, 1.4f}, kGold);
    for (float x : {20.0f, 30.0f, 80.0f, 90.0f}) {
        // A corner radius of half the width makes the ends full half circles. The glass is inset
        // by 0.8 on each side, 6 - 1.6 = 4.4 wide with a radius of 2.2, which leaves an even white
        // frame.
        c.FillRoundRect((x - 3) * s, 58 * s, 6 * s, 14 * s, 3 * s, kWhite);
        c.FillRoundRect((x - 2.2f) * s, 58.8f * s, 4.4f * s, 12.4f * s, 2.2f * s, Shade(kSapphire, -0.1f));
    }
    c.FillRoundRect(49 * s, 70 * s, 12 * s, 18 * s, 5 * s, kDarkWood);
    Rect(c, s, {54.7f, 71, 0.6f, 17}, kInk);
    Rect(c, s, {46, 88, 18, 3}, kStone);
}

// Starts from the common storefront without a false front, so the sign sits on the wall below the
// roof. The cupola, flag and barrels have to come after it, as the roof would otherwise cover the
// cupola and the foot of the flagpole.
void TownHall(CCanvas& c, float s, uint32_t seed, CLettering& lettering) {
    PaintStorefront(c, s, seed, lettering,
                    {{12, 12, 102, 68}, kOchre, kShingle, 2, 4, false, true, "TOWN HALL", kParchment, kInk});
    // Cupola with the clock and the flag.
    building::Siding(c, s, {50, 4, 20, 12}, kWhitewash, seed);
    c.FillPolygon({48 * s, 5 * s, 60 * s, -2 * s, 72 * s, 5 * s}, kShingle);
    c.FillEllipse(60 * s, 10 * s, 4 * s, 4 * s, kWhite);
    // The hands point up and to the right, with the upright one longer: three o'clock.
    c.Line(60 * s, 10 * s, 60 * s, 7.5f * s, 0.6f * s, kInk);
    c.Line(60 * s, 10 * s, 62 * s, 10 * s, 0.6f * s, kInk);
    building::Post(c, s, 20, 0, 14, 0.8f, kIron);
    Rect(c, s, {20.4f, 0.5f, 7, 4.5f}, kRuby);
    Rect(c, s, {20.4f, 0.5f, 3, 2.2f}, kSapphire);
    for (float x : {30.0f, 90.0f})
        building::Barrel(c, s, x, 86, 6);
}

// The wooden house takes the left part up to x = 62 and the open shed the rest, both under one tin
// roof. Forge, fire and anvil are painted into the dark opening, so they must follow it. The forge
// and the chimney get seeds of their own to keep their stones different.
void Blacksmith(CCanvas& c, float s, uint32_t seed, CLettering& lettering) {
    building::GroundShadow(c, s, {0, 64, 100, 12});
    building::Roof(c, s, {2, 6, 96, 24}, kTin, 1.5f);
    building::Siding(c, s, {2, 30, 60, 40}, kWood, seed);
    // The open forge shed on the right.
    Rect(c, s, {62, 30, 36, 40}, Shade(kInk, 0.1f));
    for (float x : {63.0f, 97.0f})
        building::Post(c, s, x, 30, 70, 2, kDarkWood);
    building::Masonry(c, s, {78, 42, 16, 16}, kStone, seed + 1);
    c.FillEllipse(86 * s, 50 * s, 5 * s, 3.5f * s, kFire);
    c.FillEllipse(86 * s, 50 * s, 2.5f * s, 2 * s, kGold);
    // Anvil on its block.
    Rect(c, s, {69, 60, 3, 8}, kDarkWood);
    c.FillPolygon({64 * s, 57 * s, 77 * s, 57 * s, 75 * s, 60 * s, 66 * s, 60 * s}, kIron);
    c.FillPolygon({77 * s, 57 * s, 80 * s, 58 * s, 77 * s, 59 * s}, kIron);
    // Chimney and smoke.
    building::Masonry(c, s, {82, 0, 8, 20}, kStone, seed + 2);
    // Centred on the frame's top edge, so the lower half of the puff is what shows.
    c.FillEllipse(88 * s, 0, 5 * s, 3 * s, WithAlpha(kStone, 0.5f));
    building::SignBoard(c, s, lettering, {8, 33, 48, 7}, "SMITHY", kInk, kBone);
    building::Window(c, s, {12, 46, 8, 8});
    building::Door(c, s, {36, 52, 10, 18}, Shade(kDarkWood, 0.1f));
    Rect(c, s, {0, 70, 100, 3}, kDryRock);
}

void LumberMill(CCanvas& c, float s, uint32_t seed, CLettering& lettering) {
    building::GroundShadow(c, s, {4, 74, 124, 14});
    building::Roof(c, s, {22, 4, 86, 26}, kShingle, 2);
    building::Siding(c, s, {22, 30, 86, 48}, Shade(kWood, 0.08f), seed);
    building::SignBoard(c, s, lettering, {34, 33, 62, 8}, "LUMBER MILL", kParchment, kInk);
    // The saw shed's wide opening with the big blade.
    Rect(c, s, {44, 48, 40, 30}, Shade(kInk, 0.15f));
    c.FillEllipse(64 * s, 62 * s, 11 * s, 11 * s, kRail);
    // Sixteen teeth an eighth of pi apart close the circle. They are centred on the blade's rim at
    // radius 11 and stick out by 1.3.
    for (int i = 0; i < 16; ++i) {
        const float a = i * 3.14159265f / 8;
        c.FillEllipse((64 + std::cos(a) * 11) * s, (62 + std::sin(a) * 11) * s, 1.3f * s, 1.3f * s, kRail);
    }
    c.FillEllipse(64 * s, 62 * s, 2.5f * s, 2.5f * s, kIron);
    // The bench from y = 72 to 76 goes over the blade, whose rim reaches down to 73, so the saw
    // seems to come up through it.
    Rect(c, s, {40, 72, 50, 4}, kWood);
    building::Window(c, s, {28, 50, 8, 8});
    building::Window(c, s, {92, 50, 8, 8});
    // Logs waiting on the left and sawn planks stacked on the right, in front of the work spots.
    building::LogPile(c, s, {2, 62, 20, 18}, seed + 3);
    // Each plank starts 0.7 further right and is 1.4 shorter, so the stack narrows evenly around x
    // = 113. Boards 2 high at steps of 2.2 leave a thin gap, and the upper ones are shaded darker.
    for (int i = 0; i < 4; ++i)
        Rect(c, s, {100 + i * 0.7f, 88 - i * 2.2f, 26 - i * 1.4f, 2}, Shade(kWood, 0.35f - 0.05f * i));
    building::LogPile(c, s, {104, 70, 24, 12}, seed + 4);
}

void House(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {2, 54, 56, 10});
    building::Roof(c, s, {6, 6, 48, 22}, kRedLeaf, 2);
    building::Siding(c, s, {6, 28, 48, 30}, kWood, seed);
    // Comes before the windows: this box spans x 6 to 20, and the left window at 12 to 20 lies on
    // it.
    building::Gable(c, s, {6, 28, 14, 30}, 0, kWood, kRedLeaf);
    Rect(c, s, {40, 2, 6, 10}, kStone);
    building::Window(c, s, {12, 36, 8, 8});
    building::Window(c, s, {40, 36, 8, 8});
    building::Door(c, s, {26, 42, 8, 16}, kGreenPaint);
    Rect(c, s, {22, 58, 16, 2.5f}, kWood);
}

void Farm(CCanvas& c, float s, uint32_t seed) {
    // Fields in rows below the yard, where the footprint lets people walk.
    Rect(c, s, {4, 72, 142, 46}, Shade(kDirt, -0.1f));
    // Six rows, 7.5 apart from y = 75 to 112.5, the upper three green and the lower three dry.
    for (int row = 0; row < 6; ++row) {
        const float y = 75 + row * 7.5f;
        for (float x = 7; x < 144; x += 4.5f) {
            const Rgba crop = row < 3 ? kGrass : kDryGrass;
            // The shade depends on column, row and seed. Plants are 4.5 apart, so cutting x to a
            // whole number still gives each one in a row its own value. A hash of 0 shifts the
            // shade by -0.15, a hash of 1 by +0.15.
            c.FillEllipse(x * s, y * s, 2 * s, 2.2f * s,
                          Shade(crop, (Hash01(static_cast<int>(x), row, seed) - 0.5f) * 0.3f));
        }
    }
    // The farmhouse on the left, the red barn on the right.
    building::GroundShadow(c, s, {8, 62, 136, 12});
    building::Roof(c, s, {12, 24, 44, 18}, kShingle, 1.5f);
    building::Siding(c, s, {12, 42, 44, 26}, kWhitewash, seed);
    building::Window(c, s, {17, 48, 7, 7});
    building::Window(c, s, {44, 48, 7, 7});
    building::Door(c, s, {30, 52, 8, 16}, kBluePaint);
    building::Roof(c, s, {66, 6, 72, 26}, Shade(kBarnRed, -0.25f), 2);
    building::Siding(c, s, {66, 32, 72, 36}, kBarnRed, seed + 1);
    c.FillPolygon({94 * s, 6 * s, 102 * s, -1 * s, 110 * s, 6 * s}, kWhitewash);
    Rect(c, s, {90, 44, 24, 24}, kWhitewash);
    // Inset by 2 at the top and sides but not at the foot: both boxes end at y = 68, so the white
    // frame is open at the ground. The crossed boards run from corner to corner of this inner
    // panel.
    Rect(c, s, {92, 46, 20, 22}, Shade(kBarnRed, -0.2f));
    c.Line(92 * s, 46 * s, 112 * s, 68 * s, 1.2f * s, kWhitewash);
    c.Line(112 * s, 46 * s, 92 * s, 68 * s, 1.2f * s, kWhitewash);
    Rect(c, s, {96, 35, 12, 6}, kInk);
    c.FillEllipse(102 * s, 39 * s, 5 * s, 2 * s, kDryGrass);
    // Hay bales by the barn.
    for (float x : {124.0f, 132.0f})
        c.FillRoundRect((x - 3.5f) * s, 62 * s, 7 * s, 6 * s, 1.5f * s, kDryGrass);
}

void Ranch(CCanvas& c, float s, uint32_t seed) {
    // The corral on the left holds the cattle; house and stable on the right.
    Rect(c, s, {2, 12, 38, 56}, Shade(kPackedDirt, -0.05f));
    building::RailFence(c, s, {2, 10, 38, 6});
    building::RailFence(c, s, {2, 64, 38, 6});
    // Posts 6 long at steps of 8 close the corral's left side, leaving gaps of 2.
    for (float y = 10; y < 70; y += 8)
        building::Post(c, s, 2, y, y + 6, 1.4f, kDarkWood);
    // The three animals stand in a zigzag at (14, 26), (28, 40) and (14, 54), the middle one pale.
    // The head is offset to the right of the body and a translucent dark patch lies on the back.
    for (int i = 0; i < 3; ++i) {
        const float x = 14 + 14 * (i % 2), y = 26 + i * 14;
        c.FillEllipse(x * s, y * s, 6 * s, 3.5f * s, i == 1 ? kBone : kLeather);
        c.FillEllipse((x + 6) * s, (y - 2) * s, 2.2f * s, 2 * s, i == 1 ? kBone : kLeather);
        c.FillEllipse((x - 1) * s, (y - 0.5f) * s, 2 * s, 1.5f * s, WithAlpha(kInk, 0.6f));
    }
    building::GroundShadow(c, s, {44, 96, 104, 14});
    building::Roof(c, s, {66, 4, 78, 22}, kShingle, 2);
    building::Siding(c, s, {66, 26, 78, 30}, kBarnRed, seed);
    Rect(c, s, {92, 34, 26, 22}, Shade(kInk, 0.2f));
    c.FillEllipse(99 * s, 48 * s, 4 * s, 3 * s, kLeather);
    building::Roof(c, s, {46, 62, 96, 16}, kShingle, 2);
    building::Siding(c, s, {46, 78, 96, 26}, kWood, seed + 1);
    building::Window(c, s, {54, 84, 8, 8});
    building::Window(c, s, {124, 84, 8, 8});
    building::Door(c, s, {90, 88, 9, 16}, kDarkWood);
    building::Porch(c, s, {46, 84, 96, 24}, kWood);
    // The ranch's brand over the gate, a horseshoe.
    c.Line(30 * s, 116 * s, 30 * s, 86 * s, 1.6f * s, kDarkWood);
    c.Line(6 * s, 116 * s, 6 * s, 86 * s, 1.6f * s, kDarkWood);
    Rect(c, s, {5, 86, 26, 2}, kDarkWood);
    c.FillEllipse(18 * s, 92 * s, 3 * s, 3 * s, kIron);
    // The horseshoe's hollow is not cut out but painted over the iron disc, in the same shade as
    // the corral floor. The small box after it opens the lower end.
    c.FillEllipse(18 * s, 92.8f * s, 1.8f * s, 2.2f * s, Shade(kPackedDirt, -0.05f));
    Rect(c, s, {17, 93, 2, 2}, Shade(kPackedDirt, -0.05f));
    building::RailFence(c, s, {44, 116, 100, 6});
    building::Barrel(c, s, 138, 112, 6);
}

// The order gives the depth: posts, roof and bucket first, then the stone ring, which starts at y
// = 19 and hides the feet of the posts. The water ellipse is smaller than the rim's, leaving 2
// units of stone at the sides and 0.8 at front and back.
void Well(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {2, 22, 26, 8});
    for (float x : {6.0f, 24.0f})
        building::Post(c, s, x, 6, 22, 1.6f, kDarkWood);
    c.FillPolygon({2 * s, 8 * s, 15 * s, 1 * s, 28 * s, 8 * s}, kShingle);
    c.Line(6 * s, 10 * s, 24 * s, 10 * s, 1 * s, kDarkWood);
    c.Line(15 * s, 10 * s, 15 * s, 15 * s, 0.5f * s, kBone);
    building::Barrel(c, s, 15, 18, 3.5f);
    building::Masonry(c, s, {5, 19, 20, 8}, kStone, seed);
    c.FillEllipse(15 * s, 19.5f * s, 10 * s, 2.5f * s, kStone);
    c.FillEllipse(15 * s, 19.5f * s, 8 * s, 1.7f * s, kDeepWater);
}

void WaterTower(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {3, 44, 24, 6});
    // The legs lean inwards, from 5 to 8 on the left and from 25 to 22 on the right; the test on x
    // picks the matching upper end. They stop at y = 22, behind the tank that is painted next and
    // reaches down to 24.
    for (float x : {5.0f, 25.0f})
        c.Line(x * s, 48 * s, (x < 15 ? 8.0f : 22.0f) * s, 22 * s, 1.6f * s, kDarkWood);
    c.Line(6 * s, 40 * s, 24 * s, 30 * s, 0.8f * s, kDarkWood);
    c.Line(24 * s, 40 * s, 6 * s, 30 * s, 0.8f * s, kDarkWood);
    building::Siding(c, s, {5, 8, 20, 16}, kWood, seed);
    for (float y : {10.0f, 20.0f})
        Rect(c, s, {5, y, 20, 1}, kIron);
    c.FillPolygon({4 * s, 9 * s, 15 * s, 1 * s, 26 * s, 9 * s}, kShingle);
    Rect(c, s, {13, 24, 1.2f, 10}, kIron);
    c.FillEllipse(13.6f * s, 35 * s, 1 * s, 1.2f * s, kWater);
}

void Windmill(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {8, 60, 60, 10});
    // A round grain silo behind, the mill tower in front with its sails.
    c.FillRoundRect(46 * s, 16 * s, 18 * s, 48 * s, 3 * s, kTin);
    for (float y = 22; y < 62; y += 6)
        Rect(c, s, {46, y, 18, 0.7f}, Shade(kTin, -0.3f));
    c.FillEllipse(55 * s, 16 * s, 9 * s, 5 * s, Shade(kTin, 0.25f));
    c.FillPolygon({16 * s, 66 * s, 22 * s, 24 * s, 34 * s, 24 * s, 40 * s, 66 * s}, kWood);
    // Board seams follow the tower's slanting sides. These move in 6 units over a height of 42,
    // about 0.14 per unit, and the width loses twice that. At y = 30 the seam starts at 21.04 and
    // is 13.92 long.
    for (float y = 30; y < 66; y += 3.5f)
        Rect(c, s, {16 + (66 - y) * 0.14f, y, 24 - (66 - y) * 0.28f, 0.6f}, WithAlpha(kDarkWood, 0.6f));
    c.FillPolygon({19 * s, 26 * s, 28 * s, 16 * s, 37 * s, 26 * s}, kShingle);
    building::Door(c, s, {25, 56, 6, 10}, kDarkWood);
    const float hubX = 28, hubY = 22;
    for (int i = 0; i < 4; ++i) {
        // Quarter turns starting from 0.5 radians, so the sails stand tilted instead of forming an
        // upright cross.
        const float a = 0.5f + i * 3.14159265f / 2;
        const float ex = hubX + std::cos(a) * 20, ey = hubY + std::sin(a) * 20;
        c.Line(hubX * s, hubY * s, ex * s, ey * s, 1.2f * s, kDarkWood);
        // The arm's direction turned by a right angle and stretched to 3.5, the width of the
        // cloth. The sail is the four-cornered shape on that one side of the arm, from 6 units off
        // the hub to the tip at 20.
        const float nx = -std::sin(a) * 3.5f, ny = std::cos(a) * 3.5f;
        const float mx = hubX + std::cos(a) * 6, my = hubY + std::sin(a) * 6;
        c.FillPolygon(
            {mx * s, my * s, ex * s, ey * s, (ex + nx) * s, (ey + ny) * s, (mx + nx) * s, (my + ny) * s},
            WithAlpha(kWhitewash, 0.95f));
    }
    c.FillEllipse(hubX * s, hubY * s, 2 * s, 2 * s, kIron);
    (void)seed;
}

void BanditCamp(CCanvas& c, float s, uint32_t seed) {
    // Trodden ground takes the place of a cast shadow in the camps. It is partly transparent and
    // painted first, so that tents and gear stand on it.
    c.FillEllipse(60 * s, 52 * s, 56 * s, 26 * s, WithAlpha(Shade(kDirt, -0.2f), 0.8f));
    building::Tent(c, s, {8, 14, 34, 34}, kBandit);
    building::Tent(c, s, {76, 10, 38, 38}, Shade(kBandit, 0.1f));
    building::Tent(c, s, {40, 30, 30, 30}, Shade(kLeather, -0.3f));
    building::Campfire(c, s, 60, 68, 5, true);
    // The skull flag that marks the camp.
    building::Post(c, s, 20, 50, 76, 1.3f, kDarkWood);
    building::Post(c, s, 100, 2, 60, 1.2f, kDarkWood);
    Rect(c, s, {100.5f, 3, 14, 9}, kInk);
    c.FillEllipse(107.5f * s, 7 * s, 2.6f * s, 2.4f * s, kBone);
    c.FillEllipse(106.5f * s, 6.8f * s, 0.7f * s, 0.7f * s, kInk);
    c.FillEllipse(108.6f * s, 6.8f * s, 0.7f * s, 0.7f * s, kInk);
    c.FillEllipse(20 * s, 49 * s, 3 * s, 3.2f * s, kBone);
    // Two crates side by side on the ground and a third on top, resting across both: its foot at y
    // = 62 is their upper edge.
    for (float x : {84.0f, 92.0f})
        Rect(c, s, {x, 62, 7, 6}, kWood);
    Rect(c, s, {87, 56, 7, 6}, Shade(kWood, -0.15f));
    (void)seed;
}

// The brick hall and the wooden wing meet at x = 44 and both end at y = 66, where the platform
// begins. The lamp posts come later because they stand in front, reaching down to 88, well below
// the platform's edge at 74.
void TrainStation(CCanvas& c, float s, uint32_t seed, CLettering& lettering) {
    building::GroundShadow(c, s, {4, 66, 152, 12});
    // The long platform in front under its canopy, the station house behind.
    Rect(c, s, {4, 66, 152, 8}, kStone);
    Rect(c, s, {4, 66, 152, 1.2f}, Shade(kStone, 0.3f));
    building::Roof(c, s, {44, 2, 110, 22}, kShingle, 2);
    building::Masonry(c, s, {44, 24, 110, 42}, Shade(kBrick, 0.1f), seed);
    building::Siding(c, s, {6, 16, 38, 50}, kOchre, seed + 1);
    building::Roof(c, s, {6, 6, 38, 10}, kShingle, 1);
    building::SignBoard(c, s, lettering, {70, 27, 60, 8}, "STATION", kInk, kBone);
    c.FillEllipse(100 * s, 14 * s, 5 * s, 5 * s, kWhite);
    c.FillEllipse(100 * s, 14 * s, 5.5f * s, 5.5f * s, WithAlpha(kInk, 0.0f));
    c.Line(100 * s, 14 * s, 100 * s, 10.5f * s, 0.7f * s, kInk);
    c.Line(100 * s, 14 * s, 102.5f * s, 14 * s, 0.7f * s, kInk);
    for (float x : {54.0f, 70.0f, 126.0f, 142.0f})
        building::Window(c, s, {x, 40, 8, 10});
    building::Door(c, s, {94, 44, 12, 22}, kGreenPaint);
    building::Window(c, s, {14, 30, 8, 8});
    building::Door(c, s, {28, 46, 9, 20}, kDarkWood);
    // Lamp posts on the platform's two ends, where the footprint stands them.
    for (float x : {15.0f, 135.0f}) {
        building::Post(c, s, x, 60, 88, 1.4f, kIron);
        c.FillEllipse(x * s, 59 * s, 2 * s, 2.4f * s, kGold);
    }
    building::Barrel(c, s, 50, 72, 6);
    Rect(c, s, {140, 66, 10, 6}, kWood);
}

// Ground first, then wagons and tent, then the small things in the foreground. The wagons and the
// tent do not depend on the seed; the log pile does.
void WagonCamp(CCanvas& c, float s, uint32_t seed) {
    c.FillEllipse(65 * s, 50 * s, 62 * s, 38 * s, WithAlpha(Shade(kPackedDirt, -0.1f), 0.8f));
    building::CoveredWagon(c, s, {4, 18, 52, 32}, kWhitewash);
    building::CoveredWagon(c, s, {70, 40, 56, 34}, Shade(kWhitewash, -0.05f));
    building::Tent(c, s, {58, 4, 32, 30}, kParchment);
    building::Campfire(c, s, 40, 68, 5, true);
    for (float x : {8.0f, 16.0f})
        building::Barrel(c, s, x, 84, 7);
    Rect(c, s, {22, 76, 10, 8}, kWood);
    c.Line(22 * s, 76 * s, 32 * s, 84 * s, 0.7f * s, kDarkWood);
    building::LogPile(c, s, {96, 12, 26, 12}, seed);
}

void LumberCamp(CCanvas& c, float s, uint32_t seed) {
    c.FillEllipse(60 * s, 40 * s, 58 * s, 36 * s, WithAlpha(Shade(kForestFloor, 0.1f), 0.8f));
    building::Tent(c, s, {44, 4, 34, 32}, kParchment);
    building::LogPile(c, s, {6, 30, 34, 22}, seed);
    building::LogPile(c, s, {82, 34, 32, 20}, seed + 1);
    // A sawhorse with a log and an axe in a chopping block.
    c.Line(48 * s, 66 * s, 54 * s, 56 * s, 1.2f * s, kDarkWood);
    c.Line(60 * s, 66 * s, 54 * s, 56 * s, 1.2f * s, kDarkWood);
    c.Line(66 * s, 66 * s, 72 * s, 56 * s, 1.2f * s, kDarkWood);
    c.Line(78 * s, 66 * s, 72 * s, 56 * s, 1.2f * s, kDarkWood);
    c.Line(46 * s, 56 * s, 80 * s, 56 * s, 4 * s, kWood);
    c.FillEllipse(80 * s, 56 * s, 1.6f * s, 2 * s, Shade(kWood, 0.4f));
    c.FillEllipse(30 * s, 68 * s, 6 * s, 3 * s, Shade(kWood, 0.4f));
    Rect(c, s, {24, 68, 12, 5}, kWood);
    c.Line(30 * s, 67 * s, 36 * s, 58 * s, 1.2f * s, kWood);
    c.FillPolygon({27 * s, 66 * s, 31 * s, 64 * s, 32 * s, 69 * s}, kRail);
    building::Campfire(c, s, 96, 68, 4, false);
}

void MiningCamp(CCanvas& c, float s, uint32_t seed) {
    c.FillEllipse(60 * s, 42 * s, 58 * s, 38 * s, WithAlpha(Shade(kDryRock, -0.1f), 0.8f));
    building::Tent(c, s, {66, 4, 36, 32}, kParchment);
    // Ore cart on its rails, a heap of rock with gold in it, and picks.
    for (float y : {60.0f, 66.0f})
        c.Line(8 * s, y * s, 60 * s, y * s, 0.8f * s, kRail);
    for (float x = 10; x < 60; x += 5)
        Rect(c, s, {x, 58, 1.6f, 10}, kDarkWood);
    c.FillPolygon({18 * s, 48 * s, 44 * s, 48 * s, 41 * s, 60 * s, 21 * s, 60 * s}, kIron);
    c.FillEllipse(31 * s, 48 * s, 11 * s, 3 * s, kDryRock);
    c.FillEllipse(28 * s, 47 * s, 1.5f * s, 1 * s, kGold);
    c.FillEllipse(34 * s, 48 * s, 1.2f * s, 0.9f * s, kGold);
    // The second argument of Hash01 keeps the draws apart: 1 for x, 2 for y, 3 for the shade.
    // Using one number twice would tie those values together and line the rocks up. Rocks 0, 3 and
    // 6 carry gold.
    for (int i = 0; i < 7; ++i) {
        const float x = 80 + 22 * Hash01(i, 1, seed), y = 52 + 12 * Hash01(i, 2, seed);
        c.FillEllipse(x * s, y * s, 4 * s, 3 * s, Shade(kDryRock, (Hash01(i, 3, seed) - 0.5f) * 0.3f));
        if (i % 3 == 0) c.FillEllipse((x + 1) * s, (y - 1) * s, 1 * s, 0.8f * s, kGold);
    }
    for (float x : {50.0f, 58.0f}) {
        c.Line(x * s, 44 * s, (x + 4) * s, 26 * s, 1.1f * s, kWood);
        c.Line((x + 0.5f) * s, 27 * s, (x + 8) * s, 28 * s, 1.3f * s, kIron);
    }
    building::Barrel(c, s, 12, 44, 8);
    building::Campfire(c, s, 104, 30, 4, false);
}

void GoldMine(CCanvas& c, float s, uint32_t seed) {
    // The rock hill the mine is cut into, the timbered adit, an ore cart out on the tracks.
    std::vector<float> hill = {0, 108 * s};
    for (int i = 0; i <= 10; ++i) {
        const float x = 120.0f * i / 10, rise = std::sin(i * 3.14159265f / 10);
        hill.push_back(x * s);
        // The random part is multiplied by the sine, which is zero at both ends, so the slopes
        // meet the sides at y = 90 whatever the seed. In the middle the peak lies between y = 30
        // for a hash of 0 and y = 10 for a hash of 1.
        hill.push_back((90 - 80 * rise * (0.75f + 0.25f * Hash01(i, 1, seed))) * s);
    }
    hill.insert(hill.end(), {120 * s, 108 * s});
    c.FillPolygon(hill, kDryRock);
    // Draws 2 to 5 give place, width and shade of each patch; draw 1 already belongs to the
    // outline.
    for (int i = 0; i < 14; ++i) {
        const float x = 10 + 100 * Hash01(i, 2, seed), y = 30 + 60 * Hash01(i, 3, seed);
        c.FillEllipse(x * s, y * s, (3 + 4 * Hash01(i, 4, seed)) * s, 2.5f * s,
                      WithAlpha(Shade(kDryRock, (Hash01(i, 5, seed) - 0.5f) * 0.5f), 0.8f));
    }
    c.FillRoundRect(44 * s, 52 * s, 32 * s, 40 * s, 12 * s, kInk);
    for (float x : {44.0f, 74.0f})
        building::Post(c, s, x + 1, 54, 94, 3, kWood);
    Rect(c, s, {40, 52, 40, 4}, kWood);
    c.FillEllipse(54 * s, 80 * s, 2 * s, 1.5f * s, kGold);
    c.FillEllipse(64 * s, 84 * s, 1.6f * s, 1.2f * s, kGold);
    for (float x : {54.0f, 66.0f})
        c.Line(x * s, 94 * s, x * s, 118 * s, 0.9f * s, kRail);
    for (float y = 96; y < 118; y += 4)
        Rect(c, s, {51, y, 18, 1.4f}, kDarkWood);
    // The cart goes over rails and sleepers, and its load over the cart's rim, so these three
    // steps have to keep their order.
    c.FillPolygon({50 * s, 100 * s, 70 * s, 100 * s, 68 * s, 110 * s, 52 * s, 110 * s}, kIron);
    c.FillEllipse(60 * s, 100 * s, 9 * s, 2.5f * s, kDryRock);
    c.FillEllipse(58 * s, 99 * s, 1.4f * s, 1 * s, kGold);
}

// The roof is painted after the posts and covers their tops, which start at y = 20 under an eave
// at 22.
void Gazebo(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {2, 40, 36, 9});
    c.FillEllipse(20 * s, 42 * s, 17 * s, 5 * s, kWood);
    c.FillEllipse(20 * s, 41 * s, 15 * s, 4 * s, Shade(kWood, 0.2f));
    for (float x : {5.0f, 14.0f, 26.0f, 35.0f})
        building::Post(c, s, x, 20, 42, 1.6f, kWhite);
    Rect(c, s, {4, 32, 32, 1.2f}, kWhite);
    for (float x = 6; x < 35; x += 2.5f)
        Rect(c, s, {x, 33, 0.6f, 6}, kWhite);
    c.FillPolygon({1 * s, 22 * s, 8 * s, 10 * s, 20 * s, 4 * s, 32 * s, 10 * s, 39 * s, 22 * s}, kRedLeaf);
    // The left half of the roof again, a little lighter, up to the ridge at x = 20; it gives the
    // flat shape a lit side.
    c.FillPolygon({8 * s, 10 * s, 20 * s, 4 * s, 20 * s, 22 * s, 1 * s, 22 * s}, Shade(kRedLeaf, 0.15f));
    Rect(c, s, {1, 21, 38, 1.6f}, kWhite);
    c.FillEllipse(20 * s, 3 * s, 1.6f * s, 1.6f * s, kGold);
    (void)seed;
}

// Built from the plinth upwards. The coat comes after the legs and hides their upper ends, and the
// pale translucent strip at the end is a highlight down the left side, so it has to stay on top.
void Statue(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {6, 42, 28, 7});
    building::Masonry(c, s, {9, 30, 22, 15}, kStone, seed);
    Rect(c, s, {7, 29, 26, 2.5f}, Shade(kStone, 0.2f));
    Rect(c, s, {13, 36, 14, 5}, kBrass);
    // The mayor in bronze: frock coat, top hat, a hand raised over the town.
    const Rgba bronze = Shade(kBrass, -0.15f);
    Rect(c, s, {16, 22, 3, 8}, bronze);
    Rect(c, s, {21, 22, 3, 8}, bronze);
    c.FillRoundRect(14 * s, 11 * s, 12 * s, 13 * s, 2 * s, bronze);
    c.Line(25 * s, 13 * s, 29 * s, 5 * s, 2 * s, bronze);
    c.FillEllipse(20 * s, 8 * s, 3 * s, 3.2f * s, Shade(kBrass, 0.05f));
    Rect(c, s, {17, 0.5f, 6, 5}, Shade(kBrass, -0.3f));
    Rect(c, s, {15.5f, 4.5f, 9, 1.3f}, Shade(kBrass, -0.3f));
    Rect(c, s, {14, 11, 2.2f, 12}, WithAlpha(kWhite, 0.25f));
}

// Posts, board and star are placed evenly about x = 40, the middle of the 80 wide frame.
void WelcomeSign(CCanvas& c, float s, uint32_t seed, CLettering& lettering) {
    building::GroundShadow(c, s, {2, 42, 76, 8});
    for (float x : {8.0f, 72.0f})
        building::Post(c, s, x, 4, 46, 3, kDarkWood);
    building::SignBoard(c, s, lettering, {6, 10, 68, 16}, "WELCOME", kParchment, kRedLeaf);
    Rect(c, s, {4, 6, 72, 2}, kDarkWood);
    building::Star(c, s, 40, 34, 4, kGold);
    for (float x : {22.0f, 58.0f})
        c.FillEllipse(x * s, 43 * s, 6 * s, 3 * s, kCactus);
    (void)seed;
}

// A road sign: the post stands twelve pixels in, where the one-column footprint puts it once the type's
// offset has moved the picture to the left.
void RoadSign(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {11, 36, 12, 4});
    building::Post(c, s, 17, 4, 39, 2.4f, kDarkWood);
    c.FillPolygon({2 * s, 10 * s, 6 * s, 6 * s, 28 * s, 6 * s, 28 * s, 14 * s, 6 * s, 14 * s}, kWood);
    // Five short dashes stand in for writing, so this painter needs no lettering object.
    for (float x = 9; x < 26; x += 4)
        Rect(c, s, {x, 9.4f, 2.4f, 1.2f}, kParchment);
    c.FillEllipse(17 * s, 10 * s, 0.7f * s, 0.7f * s, kIron);
    (void)seed;
}

// The upper board points left with its tip at x = 1, the lower one right with its tip at 19, which
// nearly fills the 20 wide frame. The lower board is a shade darker to tell them apart.
void TwoArmSign(CCanvas& c, float s, uint32_t seed) {
    building::GroundShadow(c, s, {4, 26, 12, 4});
    building::Post(c, s, 10, 2, 29, 2.2f, kDarkWood);
    c.FillPolygon({1 * s, 6 * s, 3.5f * s, 3 * s, 17 * s, 3 * s, 17 * s, 9 * s, 3.5f * s, 9 * s}, kWood);
    c.FillPolygon({3 * s, 12 * s, 16.5f * s, 12 * s, 19 * s, 15 * s, 16.5f * s, 18 * s, 3 * s, 18 * s},
                  Shade(kWood, -0.1f));
    for (float y : {5.4f, 14.4f})
        Rect(c, s, {6, y, 8, 1.1f}, kParchment);
    (void)seed;
}

void BogusRock(CCanvas& c, float s, uint32_t seed) {
    c.FillEllipse(5 * s, 8 * s, 4.8f * s, 1.8f * s, kShadow);
    std::vector<float> xy;
    for (int i = 0; i < 8; ++i) {
        // Eight corners with an uneven distance from the centre: 3.36 for a hash of 0, 4.41 for a
        // hash of 1. Height is pressed to three quarters below, so the stone looks flat and stays
        // inside its 10 by 10 frame.
        const float a = i * 6.2831853f / 8, d = 4.2f * (0.8f + 0.25f * Hash01(i, 1, seed));
        xy.push_back((5 + std::cos(a) * d) * s);
        xy.push_back((5.5f + std::sin(a) * d * 0.75f) * s);
    }
    c.FillPolygon(xy, kRock);
    c.FillEllipse(4 * s, 4.5f * s, 1.6f * s, 1 * s, WithAlpha(Shade(kRock, 0.35f), 0.8f));
}

// Every type's own set, in the order of the type table; types sharing a set (the two camps, the signs)
// take the first one's picture.
std::vector<BuildingSet> BuildingSets(CLettering& lettering) {
    // The painters made here are called after this function has returned. They copy this pointer,
    // not a reference to the local variable, so just the lettering object itself has to stay
    // alive.
    CLettering* l = &lettering;
    // Fits painters that need lettering to the three-argument Painter form. Functions without
    // words already match it and go into the table directly.
    auto with = [l](void (*paint)(CCanvas&, float, uint32_t, CLettering&)) -> Painter {
        return [l, paint](CCanvas& c, float s, uint32_t seed) { paint(c, s, seed, *l); };
    };
    return {
        {"sheriffoffice", 110, 90, 2, 0.5f,
         Store({{8, 4, 98, 60}, kWood, kShingle, 2, 3, true, true, "SHERIFF", kInk, kGold}, lettering,
               SheriffDetails)},
        {"wagoncamp", 130, 90, 2, 0.9f, WagonCamp},
        {"signone", 34, 40, 2, 0.5f, RoadSign},
        {"saloon", 80, 80, 2, 0.5f,
         Store({{4, 2, 72, 66}, kRedDirt, kShingle, 2, 3, true, true, "SALOON", kParchment, kRuby}, lettering,
               SaloonDetails)},
        {"tradingpost", 100, 80, 2, 0.5f,
         Store({{10, 10, 88, 58}, kLeather, kShingle, 1, 2, true, true, "TRADING POST", kParchment, kInk},
               lettering, TradingPostDetails)},
        {"generalstore", 90, 70, 2, 0.5f,
         Store({{10, 2, 78, 56}, kGreenPaint, kTin, 1, 2, true, true, "GENERAL STORE", kWhitewash, kInk},
               lettering, StoreDetails)},
        {"bank", 70, 80, 2, 0.5f, with(Bank)},
        {"church", 100, 100, 2, 0.5f, Church},
        {"townhall", 120, 100, 2, 0.5f, with(TownHall)},
        {"blacksmith", 100, 80, 2, 0.5f, with(Blacksmith)},
        {"lumbermill", 130, 100, 2, 0.5f, with(LumberMill)},
        {"lumbercamp", 120, 90, 2, 0.9f, LumberCamp},
        {"miningcamp", 120, 90, 2, 0.9f, MiningCamp},
        {"goldmine", 120, 120, 2, 0.5f, GoldMine},
        {"house", 60, 70, 2, 0.5f, House},
        {"hotel", 60, 80, 2, 0.5f,
         Store({{2, 2, 56, 68}, kBluePaint, kShingle, 3, 2, true, true, "HOTEL", kWhitewash, kSapphire},
               lettering)},
        {"farm", 150, 120, 2, 0.5f, Farm},
        {"ranch", 150, 130, 2, 0.5f, Ranch},
        {"well", 30, 30, 2, 0.9f, Well},
        {"watertower", 30, 50, 2, 0.9f, WaterTower},
        {"silo", 70, 70, 2, 0.9f, Windmill},
        {"banditcamp", 120, 80, 2, 0.9f, BanditCamp},
        {"trainstation", 160, 90, 2, 0.5f, with(TrainStation)},
        {"gazebo_bld", 40, 50, 1, 0, Gazebo},
        {"mayorstatue", 40, 50, 2, 0.5f, Statue},
        {"welcome", 80, 50, 1, 0, with(WelcomeSign)},
        {"signtwo", 20, 30, 2, 0.5f, TwoArmSign},
        {"bogusrock", 10, 10, 2, 0.6f, BogusRock},
    };
}

// Paints a set at a whole-number scale with its frames side by side. The saloon, 80 by 80 with two
// frames, becomes a 320 by 160 sheet at scale 2, with the damaged frame starting at x = 160.
CCanvas DrawSet(const BuildingSet& set, int scale) {
    const float s = static_cast<float>(scale);
    const int w = set.width * scale, h = set.height * scale;
    // The scale plays no part in the seed, so the same boards, stones and rocks are chosen at each
    // size.
    const uint32_t seed = building::SeedOf(set.name);
    CCanvas intact(w, h);
    set.paint(intact, s, seed);
    CCanvas sheet(w * set.frames, h);
    sheet.Draw(intact, 0, 0);
    if (set.frames > 1) {
        // Damage is applied to a copy of the finished picture, not to a second painting, so both
        // frames show the same building. The shifted seed keeps the damage apart from the pattern
        // of the walls.
        CCanvas damaged = intact;
        building::Batter(damaged, s, seed + 7, set.severity);
        sheet.Draw(damaged, w, 0);
    }
    return sheet;
}

// A picture of one frame of a numbered set: its size on the 1x grid and how it is painted.
struct Frame {
    int width;
    int height;
    Painter paint;
};

// The single-frame counterpart of DrawSet: no sheet and no battered copy. The seed comes from the
// caller, since a frame has no name of its own.
CCanvas DrawFrame(const Frame& frame, int scale, uint32_t seed) {
    CCanvas c(frame.width * scale, frame.height * scale);
    frame.paint(c, static_cast<float>(scale), seed);
    return c;
}

Painter Scaffolding(int bays, int floors) {
    return [bays, floors](CCanvas& c, float s, uint32_t seed) {
        // The size is worked back from the canvas, so one painter fits any frame. At scale 2 a 70
        // wide frame has 140 pixels, giving 70 again, and the scaffold gets 62 of it with a margin
        // of 4 on each side.
        const float w = c.Width() / s, h = c.Height() / s;
        building::Scaffold(c, s, {4, 4, w - 8, h - 8}, bays, floors, seed);
    };
}

void WagonUnpacking(CCanvas& c, float s, uint32_t seed) {
    c.FillEllipse(55 * s, 48 * s, 52 * s, 30 * s, WithAlpha(Shade(kPackedDirt, -0.1f), 0.7f));
    building::CoveredWagon(c, s, {8, 20, 52, 34}, kWhitewash);
    // Tent poles up, the canvas still rolled beside them, crates being unloaded.
    for (float x : {72.0f, 100.0f})
        building::Post(c, s, x, 14, 50, 1.4f, Shade(kWood, 0.3f));
    c.Line(72 * s, 14 * s, 86 * s, 6 * s, 1.2f * s, Shade(kWood, 0.3f));
    c.Line(100 * s, 14 * s, 86 * s, 6 * s, 1.2f * s, Shade(kWood, 0.3f));
    c.FillRoundRect(70 * s, 54 * s, 32 * s, 6 * s, 3 * s, kParchment);
    for (float x : {20.0f, 32.0f, 44.0f})
        Rect(c, s, {x, 62, 9, 8}, x == 32 ? Shade(kWood, -0.15f) : kWood);
    building::Barrel(c, s, 92, 76, 7);
    (void)seed;
}

// A frame's place in the list becomes its file number, as in construction_0 to construction_2, so
// reordering the list renames the pictures. The number is also added to the seed, which makes
// frames with the same painter differ by more than size.
void AddNumbered(std::vector<ArtFile>& files, const std::string& name, const std::vector<Frame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        const uint32_t seed = building::SeedOf(name) + static_cast<uint32_t>(i);
        // The frame and seed are captured by copy because the list is a temporary that is gone
        // when the file is drawn.
        files.push_back({"buildings/" + name + "_" + std::to_string(i), ArtFormat::Rgba,
                         [frame, seed](int scale) { return DrawFrame(frame, scale, seed); }});
    }
}

// Passes no box: the pile learns the frame's size from the canvas alone, which lets one painter
// serve all the rubble frames.
void Rubble(CCanvas& c, float s, uint32_t seed) {
    building::RubblePile(c, s, seed);
}

}  // namespace

// Only adds entries to the list; nothing is painted until a file's function is called with a
// scale. Each function owns a copy of its set, as the table is a temporary, but the lettering
// inside is shared and must still exist at that time.
void AddBuildingArt(std::vector<ArtFile>& files, CLettering& lettering) {
    for (const BuildingSet& set : BuildingSets(lettering))
        files.push_back({std::string("buildings/") + set.name, ArtFormat::Rgba,
                         [set](int scale) { return DrawSet(set, scale); }});
    // Scaffolds and rubble come in a medium, a large and a farm-sized frame, the buildings' table choosing
    // per type; each is drawn centred on the building.
    AddNumbered(files, "construction",
                {{70, 70, Scaffolding(3, 1)}, {110, 90, Scaffolding(4, 2)}, {150, 120, Scaffolding(6, 2)}});
    AddNumbered(files, "constructionsmall", {{40, 40, Scaffolding(2, 1)}});
    AddNumbered(files, "wagonconstruct", {{110, 80, WagonUnpacking}});
    AddNumbered(files, "destroyed", {{80, 70, Rubble}, {110, 90, Rubble}, {150, 120, Rubble}});
    AddNumbered(files, "destroyedsmall", {{40, 36, Rubble}});
    AddBuildingOverlays(files);
}
