// The interface pictures: buttons, dialog frames, action icons, HUD markers, logos, the scenario map's
// stage pictures and markers, the explosion and the terrain tools' pictures.
#include <cmath>

#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;

// Returns 2 * points corners as flat x, y pairs, the form FillPolygon takes, alternating between
// the outer and the inner radius. The angle starts at -pi/2 and y grows downwards, so corner 0 is
// the upper tip. With points = 5 the corners lie 36 degrees apart, which puts corner 5, an odd one
// and so a notch, straight below the centre.
std::vector<float> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + i * kPi / points, r = i % 2 ? inner : outer;
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    return xy;
}

// A sheet of frames laid in one row, each painted by the same function with its frame number.
CCanvas Frames(int count, int w, int h, const std::function<void(CCanvas&, int frame)>& paint) {
    // Frame f takes the columns from f * w up to (f + 1) * w, so a sheet of 3 frames 14 wide is 42
    // wide and its last frame starts at 28.
    CCanvas sheet(w * count, h);
    for (int f = 0; f < count; ++f) {
        // With a canvas of its own, each frame is painted in coordinates that start at 0, 0, and a
        // shape that reaches past the edge cannot spill into its neighbour. Every call of paint is
        // over before Frames returns, so a painter may hold references to its caller's locals.
        CCanvas frame(w, h);
        paint(frame, f);
        sheet.Draw(frame, f * w, 0);
    }
    return sheet;
}

// The town information's townsfolk, one 20 x 20 frame a kind in the order of its counts: settlers, their
// wives, townsmen, townswomen, the prospector, the covered wagon, the sheriff, the deputy, the gunslinger
// and the mayor. Each is told by its clothes and hat.
CCanvas PopulationIcons(int s) {
    // What tells one figure from the next: the coat colour also fills the skirt, the brim is a
    // wider strip under the crown of the hat, and the star is a badge on the chest.
    struct Figure {
        Rgba coat;
        Rgba hat;
        bool skirt;
        bool brim;
        bool star;
    };
    // The row number is the frame number, so there must be at least as many rows as the count
    // given to Frames. Row 5 is never drawn from, because the wagon's branch returns first; it
    // only holds the place that keeps the sheriff at frame 6.
    const Figure figures[] = {
        {kCloth, kSand, false, true, false},    {kRedLeaf, kParchment, true, false, false},
        {kLeather, kInk, false, false, false},  {kAmethyst, kBrass, true, false, false},
        {kDirt, kDarkWood, false, true, false}, {kParchment, kWood, false, false, false},
        {kBrass, kDarkWood, false, true, true}, {kCloth, kLeather, false, true, true},
        {kInk, kInk, false, true, false},       {kInk, kInk, false, false, false},
    };
    return Frames(10, 20 * s, 20 * s, [s, &figures](CCanvas& c, int frame) {
        const float k = static_cast<float>(s);
        if (frame == 5) {
            // The covered wagon: canvas hood over a box on two wheels.
            c.FillEllipse(10 * k, 9 * k, 8 * k, 6 * k, kParchment);
            c.FillRect(2 * k, 9 * k, 16 * k, 5 * k, kWood);
            c.FillEllipse(5 * k, 16 * k, 3 * k, 3 * k, kDarkWood);
            c.FillEllipse(15 * k, 16 * k, 3 * k, 3 * k, kDarkWood);
            return;
        }
        const Figure& f = figures[frame];
        // The body goes down first, so that the head, hat and badge painted after it lie on top.
        if (f.skirt)
            c.FillPolygon({10 * k, 8 * k, 16 * k, 19 * k, 4 * k, 19 * k}, f.coat);
        else
            c.FillRoundRect(6 * k, 8 * k, 8 * k, 11 * k, 2 * k, f.coat);
        c.FillEllipse(10 * k, 6 * k, 3 * k, 3 * k, kSkin);
        // The brim is 10 units wide against the crown's 6 and starts at y = 3, inside the crown's
        // span of 1 to 3.5, so the two join without a gap.
        if (f.brim) c.FillRect(5 * k, 3 * k, 10 * k, 1.5f * k, f.hat);
        c.FillRect(7 * k, 1 * k, 6 * k, 2.5f * k, f.hat);
        if (f.star) c.FillPolygon(Star(8.5f * k, 11.5f * k, 2.2f * k, 1.0f * k, 5), kGold);
        // Frames 8 and 9 share the same coat and hat colour. The brim marks the gunslinger, and
        // this strip down the chest marks the mayor.
        if (frame == 9) c.FillRect(9 * k, 9 * k, 2 * k, 6 * k, kApple);
    });
}

// Over the information's columns: what comes in points up in green, what goes out points down in red.
CCanvas ResourceArrows(int s) {
    return Frames(2, 12 * s, 12 * s, [s](CCanvas& c, int frame) {
        const float k = static_cast<float>(s);
        const bool up = frame == 0;
        const Rgba colour = up ? kLeaf : kApple;
        // The shaft runs one unit into the head so that no seam shows: upwards it covers y = 5 to
        // 11 and the head 0 to 6, downwards 1 to 7 and 6 to 12. The two frames mirror each other
        // about y = 6, so a change to one needs its counterpart in the other.
        c.FillRect(4 * k, up ? 5 * k : 1 * k, 4 * k, 6 * k, colour);
        if (up)
            c.FillPolygon({6 * k, 0, 12 * k, 6 * k, 0, 6 * k}, colour);
        else
            c.FillPolygon({0, 6 * k, 12 * k, 6 * k, 6 * k, 12 * k}, colour);
    });
}

// Normal, focused and pressed frames of a w x h button.
CCanvas Button(int s, int w, int h) {
    return Frames(3, w * s, h * s, [s](CCanvas& c, int frame) {
        const float cw = static_cast<float>(c.Width()), ch = static_cast<float>(c.Height());
        // The frame number picks the look: 0 is plain wood, 1 lightened brass and 2 darkened wood.
        // ListArrow repeats this choice, so both must change together to keep the buttons alike.
        const Rgba face = frame == 0 ? kWood : frame == 1 ? Shade(kBrass, 0.1f) : Shade(kWood, -0.3f);
        const Rgba rim = frame == 1 ? kGold : kDarkWood;
        c.FillRoundRect(0, 0, cw, ch, 5.0f * s, rim);
        // The face is inset by 1.5 units on each side and covers all of the first shape but a thin
        // rim. At s = 1 a 120 x 22 button gets a 117 x 19 face.
        c.FillRoundRect(1.5f * s, 1.5f * s, cw - 3.0f * s, ch - 3.0f * s, 4.0f * s, face);
        // The highlight sits near the top edge of a raised button and near the bottom of a pressed
        // one, which makes it look pushed in. At s = 1 and a height of 22 it moves from y = 3 to y
        // = 17, and it is fainter there too.
        const float shine = frame == 2 ? ch - 5.0f * s : 3.0f * s;
        c.FillRect(6.0f * s, shine, cw - 12.0f * s, 1.0f * s, WithAlpha(kWhite, frame == 2 ? 0.15f : 0.35f));
    });
}

// The nine pieces of the dialog frame: corners, edges and the centre that the dialog tiles between them.
CCanvas DialogPiece(int s, int col, int row) {
    const float n = 8.0f * s;
    CCanvas c(8 * s, 8 * s);
    // The whole piece is filled before the bands, so it has no see-through pixels and can be
    // stored as Rgb.
    c.FillRect(0, 0, n, n, kParchment);
    const float band = 3.0f * s;
    // Only the outer sides get a band: column 0 on the left, column 2 on the right, and likewise
    // for the rows. A corner passes two of these tests, an edge one, and the centre none, so the
    // centre stays plain parchment that can be repeated.
    if (row == 0) c.FillRect(0, 0, n, band, kLeather);
    if (row == 2) c.FillRect(0, n - band, n, band, kLeather);
    if (col == 0) c.FillRect(0, 0, band, n, kLeather);
    if (col == 2) c.FillRect(n - band, 0, band, n, kLeather);
    // Only the four corners have neither a middle row nor a middle column. Their stud is centred
    // where the two bands cross: at s = 1 the right one is at x = 8 - 1.5 = 6.5.
    if (row != 1 && col != 1)
        c.FillEllipse(col == 0 ? band / 2 : n - band / 2, row == 0 ? band / 2 : n - band / 2, band * 0.6f,
                      band * 0.6f, kBrass);
    return c;
}

// Paints a dark rounded square and a coloured one inset by 6% of the side, hence the 0.88. Only
// the width is measured, so the canvas must be square.
void Backdrop(CCanvas& c, Rgba colour) {
    const float w = static_cast<float>(c.Width());
    c.FillRoundRect(0, 0, w, w, w * 0.18f, kInk);
    c.FillRoundRect(w * 0.06f, w * 0.06f, w * 0.88f, w * 0.88f, w * 0.14f, colour);
}

// One row of the table that DrawIcon paints from. The strings are plain pointers kept when the row
// is copied, so they must live as long as the painters do; literals meet that.
struct Icon {
    // Goes behind "hud/" to make the name of the picture, so two rows must not share it.
    const char* name;
    Rgba colour;
    // Short text over the symbol. It must not be null, because DrawIcon reads its first character;
    // an empty string means no text.
    const char* label;
    int symbol;  // 0 none, 1 star, 2 coin, 3 axe, 4 pick, 5 tent, 6 drop, 7 dynamite, 8 planks, 9 cross,
                 // 10 up arrow, 11 crate, 12 gun, 13 bars
    bool sold;
};

// Draws one symbol in the middle of a square of side w. Every position and line width is a
// fraction of w, so the same shapes serve the 24-unit icons and the 16-unit Pick. Number 0, like a
// number without a case, draws nothing.
void Symbol(CCanvas& c, int symbol, float w) {
    const float m = w / 2;
    switch (symbol) {
        case 1:
            c.FillPolygon(Star(m, m, w * 0.32f, w * 0.14f, 5), kGold);
            break;
        case 2:
            c.FillEllipse(m, m, w * 0.28f, w * 0.28f, kGold);
            // The darker disc leaves a bright rim 0.08 of the side wide: for w = 24 the radii are
            // 6.72 and 4.8.
            c.FillEllipse(m, m, w * 0.2f, w * 0.2f, Shade(kGold, -0.2f));
            break;
        case 3:
            c.Line(w * 0.3f, w * 0.78f, w * 0.65f, w * 0.25f, w * 0.08f, kWood);
            c.FillPolygon({w * 0.55f, w * 0.2f, w * 0.8f, w * 0.3f, w * 0.7f, w * 0.45f}, kRail);
            break;
        case 4:
            c.Line(w * 0.3f, w * 0.78f, w * 0.6f, w * 0.3f, w * 0.08f, kWood);
            c.Line(w * 0.3f, w * 0.3f, w * 0.8f, w * 0.4f, w * 0.08f, kRail);
            break;
        case 5:
            c.FillPolygon({w * 0.2f, w * 0.75f, m, w * 0.22f, w * 0.8f, w * 0.75f}, kParchment);
            c.FillPolygon({w * 0.45f, w * 0.75f, m, w * 0.45f, w * 0.55f, w * 0.75f}, kInk);
            break;
        case 6:
            c.FillEllipse(m, w * 0.6f, w * 0.2f, w * 0.2f, kSky);
            // The triangle's base is 0.36 wide and lies inside the disc, which is about 0.39 wide
            // at that height, so the two merge into one drop without a corner showing.
            c.FillPolygon({w * 0.32f, w * 0.55f, m, w * 0.2f, w * 0.68f, w * 0.55f}, kSky);
            break;
        case 7:
            c.FillRect(w * 0.38f, w * 0.35f, w * 0.24f, w * 0.45f, kRuby);
            c.Line(m, w * 0.35f, w * 0.62f, w * 0.18f, w * 0.05f, kBone);
            c.FillEllipse(w * 0.64f, w * 0.16f, w * 0.06f, w * 0.06f, kFire);
            break;
        case 8:
            // The planks follow each other every 0.15 and are 0.1 thick, leaving gaps of 0.05. For
            // w = 24 their upper edges are at 7.2, 10.8 and 14.4.
            for (int i = 0; i < 3; ++i)
                c.FillRect(w * 0.2f, w * (0.3f + i * 0.15f), w * 0.6f, w * 0.1f, kWood);
            break;
        case 9:
            c.Line(w * 0.28f, w * 0.28f, w * 0.72f, w * 0.72f, w * 0.12f, kRuby);
            c.Line(w * 0.72f, w * 0.28f, w * 0.28f, w * 0.72f, w * 0.12f, kRuby);
            break;
        case 10:
            // The corners run from the tip down the right side, round the foot and back up the
            // left, as one outline, so head and shaft cannot come apart.
            c.FillPolygon({m, w * 0.2f, w * 0.78f, w * 0.5f, w * 0.6f, w * 0.5f, w * 0.6f, w * 0.8f, w * 0.4f,
                           w * 0.8f, w * 0.4f, w * 0.5f, w * 0.22f, w * 0.5f},
                          kGold);
            break;
        case 11:
            c.FillRect(w * 0.25f, w * 0.3f, w * 0.5f, w * 0.45f, kWood);
            c.Line(w * 0.25f, w * 0.3f, w * 0.75f, w * 0.75f, w * 0.05f, kDarkWood);
            break;
        case 12:
            c.FillRect(w * 0.18f, w * 0.4f, w * 0.6f, w * 0.1f, kIron);
            c.FillRect(w * 0.55f, w * 0.45f, w * 0.14f, w * 0.3f, kWood);
            break;
        case 13:
            for (int i = 0; i < 3; ++i)
                c.FillRect(w * (0.22f + i * 0.2f), w * (0.65f - i * 0.15f), w * 0.14f,
                           w * (0.15f + i * 0.15f), kGold);
            break;
        default:
            break;
    }
}

// Builds an icon in layers: ground, symbol, label and, for a sold upgrade, a tick over everything.
// The order matters because each layer may cover the one before it.
CCanvas DrawIcon(const Icon& icon, CLettering& lettering, int s) {
    CCanvas c(24 * s, 24 * s);
    const float w = static_cast<float>(c.Width());
    // A sold icon gets grey ground whatever the colour in its row, so that row's own colour is
    // never painted.
    Backdrop(c, icon.sold ? kStone : icon.colour);
    Symbol(c, icon.symbol, w);
    if (icon.label[0] != '\0') lettering.DrawCentred(c, icon.label, 9 * s, w / 2, w * 0.78f, kWhite);
    // The comma joins both strokes of the tick into one statement, so both depend on this test
    // although there are no braces. Splitting them at the comma would put the second stroke on
    // every icon.
    if (icon.sold)
        c.Line(w * 0.25f, w * 0.55f, w * 0.45f, w * 0.75f, w * 0.1f, kGrass),
            c.Line(w * 0.45f, w * 0.75f, w * 0.8f, w * 0.3f, w * 0.1f, kGrass);
    return c;
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Each _sold row repeats the colour and symbol of its unsold partner and differs in the
// flag alone; a new look for an upgrade has to be entered in both.
const std::vector<Icon>& Icons() {
    static const std::vector<Icon> icons = {
        {"i_hire_sheriff", kCloth, "", 1, false},
        {"i_hire_deputy", kCloth, "D", 1, false},
        {"i_breakcamp", kRedDirt, "", 5, false},
        {"i_lumbercamp", kLeaf, "", 3, false},
        {"i_minecamp", kDryRock, "", 4, false},
        {"i_sell", kGrass, "$", 2, false},
        {"i_sell_food", kGrass, "food", 0, false},
        {"i_sell_wood", kGrass, "wood", 8, false},
        {"i_buy", kBrass, "$", 2, false},
        {"i_toy_irrigate", kWater, "", 6, false},
        {"i_toy_dynamite", kRedDirt, "", 7, false},
        {"i_toy_bridge", kWater, "", 8, false},
        {"i_loan_100", kLeather, "100", 2, false},
        {"i_loan_1000", kLeather, "1000", 2, false},
        {"i_loan_pay", kLeather, "pay", 2, false},
        {"i_hire_mayor", kAmethyst, "M", 1, false},
        {"i_upgrade_combat", kRuby, "", 10, false},
        {"i_upgrade_lumber", kLeaf, "", 10, false},
        {"i_upgrade_mine", kDryRock, "", 10, false},
        {"i_harvest_lumber", kLeaf, "", 3, false},
        {"i_harvest_gold", kDryRock, "", 4, false},
        {"i_buy_food", kBrass, "food", 0, false},
        {"i_buy_wood", kBrass, "wood", 8, false},
        {"i_hire_gun", kCloth, "", 12, false},
        {"i_destroy", kInk, "", 9, false},
        {"i_cancel", kStone, "", 9, false},
        {"i_makecamp", kGrass, "", 5, false},
        {"i_quitjob", kStone, "", 11, false},
        {"i_upgrade_combat_sold", kRuby, "", 10, true},
        {"i_upgrade_lumber_sold", kLeaf, "", 10, true},
        {"i_upgrade_mine_sold", kDryRock, "", 10, true},
    };
    return icons;
}

// The roof is painted after the walls and covers their top unit: the walls start at y = 7 and the
// eaves are at y = 8. Only the roof colour differs between the pictures made from it.
CCanvas House(int s, Rgba roof) {
    CCanvas c(16 * s, 16 * s);
    const float f = static_cast<float>(s);
    c.FillRect(3 * f, 7 * f, 10 * f, 8 * f, kWood);
    c.FillPolygon({1 * f, 8 * f, 8 * f, 1 * f, 15 * f, 8 * f}, roof);
    c.FillRect(7 * f, 10 * f, 3 * f, 5 * f, kInk);
    return c;
}

// Uses the same shape as the mining icons, but without Backdrop behind it, and passes the canvas
// side of 16 * s as the symbol's size.
CCanvas Pick(int s) {
    CCanvas c(16 * s, 16 * s);
    Symbol(c, 4, 16.0f * s);
    return c;
}

CCanvas Explosion(int s) {
    return Frames(8, 32 * s, 32 * s, [s](CCanvas& c, int frame) {
        // The burst grows in eighths and fades in ninths, so the last frame is at full size but
        // not yet gone. Frame 3 has grow = 0.5 and fade = 0.67; frame 7 has grow = 1 and fade =
        // 0.22.
        const float m = 16.0f * s, grow = (frame + 1) / 8.0f, fade = 1.0f - frame / 9.0f;
        c.FillEllipse(m, m, 15.0f * s * grow, 15.0f * s * grow, WithAlpha(kShadow, fade * 2));
        c.FillPolygon(Star(m, m, 14.0f * s * grow, 7.0f * s * grow, 9), WithAlpha(kFire, fade));
        c.FillEllipse(m, m, 6.0f * s * grow, 6.0f * s * grow, WithAlpha(kGold, fade));
    });
}

CCanvas Crater(int s) {
    CCanvas c(24 * s, 16 * s);
    const float f = static_cast<float>(s);
    c.FillEllipse(12 * f, 8 * f, 11 * f, 7 * f, WithAlpha(Shade(kDirt, -0.4f), 0.9f));
    // The pit is centred one unit lower than the rim, so four units of rim show above it and only
    // two below, which gives the hole depth.
    c.FillEllipse(12 * f, 9 * f, 7 * f, 4 * f, WithAlpha(kInk, 0.8f));
    return c;
}

CCanvas Selector(int s) {
    return Frames(3, 20 * s, 20 * s, [s](CCanvas& c, int frame) {
        const Rgba colour = frame == 0 ? kWhite : frame == 1 ? kGold : kRuby;
        const float w = 20.0f * s, arm = 6.0f * s, t = 2.0f * s;
        for (float x : {0.0f, w - t})
            for (float y : {0.0f, w - t}) {
                c.FillRect(x, y, t, x == 0 ? arm : -arm, colour);
                c.FillRect(x == 0 ? x : w - arm, y, arm, t, colour);
                c.FillRect(x, y == 0 ? 0 : w - arm, t, arm, colour);
            }
    });
}

CCanvas TaskList(int s) {
    CCanvas c(24 * s, 24 * s);
    const float f = static_cast<float>(s);
    c.FillRect(4 * f, 2 * f, 16 * f, 20 * f, kParchment);
    // Each pass draws a tick and the line of text beside it, 5 units below the last. The first
    // tick turns at y = 9 and the third at y = 19, inside the sheet that ends at y = 22.
    for (int i = 0; i < 3; ++i) {
        c.Line(7 * f, (7 + i * 5.0f) * f, 9 * f, (9 + i * 5.0f) * f, 1.5f * f, kGrass);
        c.Line(9 * f, (9 + i * 5.0f) * f, 12 * f, (5 + i * 5.0f) * f, 1.5f * f, kGrass);
        c.FillRect(13 * f, (7 + i * 5.0f) * f, 5 * f, 1 * f, kInk);
    }
    return c;
}

// The plate is a fixed 200 units wide and does not grow with the word, so a longer word needs a
// smaller lettering size. The word and the rule under it share one colour.
CCanvas Logo(CLettering& lettering, const std::string& word, Rgba colour, int s) {
    CCanvas c(200 * s, 60 * s);
    const float f = static_cast<float>(s);
    c.FillRoundRect(0, 10 * f, 200 * f, 40 * f, 8 * f, WithAlpha(kInk, 0.85f));
    c.FillRect(12 * f, 44 * f, 176 * f, 2 * f, colour);
    lettering.DrawCentred(c, word, 30 * s, 100 * f, 28 * f, colour);
    return c;
}

// A region of the territory: frame 0 when the campaign reaches it, frame 1 laid over it once it is passed.
CCanvas Stage(int s, Rgba land, uint32_t seed) {
    return Frames(2, 56 * s, 44 * s, [s, land, seed](CCanvas& c, int frame) {
        const float f = static_cast<float>(s);
        // The second frame holds only the tick, since it is laid over the first; painting the land
        // here as well would cover the region twice.
        if (frame == 1) {
            c.Line(16 * f, 24 * f, 24 * f, 32 * f, 4 * f, kGrass);
            c.Line(24 * f, 32 * f, 40 * f, 12 * f, 4 * f, kGrass);
            return;
        }
        std::vector<float> xy;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, are pulled in by an amount that depends on the corner
            // number and the seed but not on s, so a region keeps its outline at every scale. A
            // hash of 0.5 gives r = 0.9 and puts corner 0 at x = 28 + 26 * 0.9 = 51.4.
            const float a = i * 2 * kPi / 10, r = 0.8f + 0.2f * Hash01(i, 0, seed);
            xy.push_back((28 + std::cos(a) * 26 * r) * f);
            xy.push_back((22 + std::sin(a) * 20 * r) * f);
        }
        c.FillPolygon(xy, WithAlpha(land, 0.85f));
    });
}

CCanvas Marker(int s, Rgba flag) {
    CCanvas c(16 * s, 16 * s);
    const float f = static_cast<float>(s);
    c.Line(4 * f, 2 * f, 4 * f, 15 * f, 1.5f * f, kDarkWood);
    // The flag starts at x = 4.5, inside the pole, which reaches to 4.75, so no gap shows between
    // them.
    c.FillPolygon({4.5f * f, 2 * f, 14 * f, 5 * f, 4.5f * f, 8 * f}, flag);
    return c;
}

// Normal, focused and pressed, each empty or ticked.
CCanvas CheckBox(int s, bool ticked) {
    return Frames(3, 14 * s, 14 * s, [s, ticked](CCanvas& c, int frame) {
        const float f = static_cast<float>(s);
        c.FillRoundRect(0, 0, 14 * f, 14 * f, 3 * f, frame == 1 ? kGold : kDarkWood);
        c.FillRoundRect(1.5f * f, 1.5f * f, 11 * f, 11 * f, 2 * f,
                        frame == 2 ? Shade(kParchment, -0.2f) : kParchment);
        // This ends the painting of one frame only. Box and rim are already done, so the empty and
        // ticked sheets match in everything but the tick.
        if (!ticked) return;
        c.Line(3.5f * f, 7 * f, 6 * f, 10 * f, 2 * f, kLeather);
        c.Line(6 * f, 10 * f, 11 * f, 3.5f * f, 2 * f, kLeather);
    });
}

// A radius of half the height gives round ends. Width and height are in unscaled units, and the
// inner shape is one unit smaller on each side: a 100 x 8 bar holds a 98 x 6 colour with radius 3.
// Track and fill are made with the same size so that one fits exactly over the other.
CCanvas Bar(int s, int w, int h, Rgba colour, Rgba rim) {
    CCanvas c(w * s, h * s);
    const float f = static_cast<float>(s);
    c.FillRoundRect(0, 0, w * f, h * f, h * f / 2, rim);
    c.FillRoundRect(1 * f, 1 * f, (w - 2) * f, (h - 2) * f, (h - 2) * f / 2, colour);
    return c;
}

// Normal, focused and grabbed; the focused handle has a gold rim, as focused buttons do.
CCanvas Handle(int s) {
    return Frames(3, 10 * s, 16 * s, [s](CCanvas& c, int frame) {
        const float f = static_cast<float>(s);
        c.FillRoundRect(0, 0, 10 * f, 16 * f, 3 * f, frame == 1 ? kGold : kDarkWood);
        c.FillRoundRect(1.5f * f, 1.5f * f, 7 * f, 13 * f, 2 * f,
                        frame == 2 ? Shade(kBrass, -0.25f) : kBrass);
    });
}

// The terrain tools' pictures on the map: a lit bundle of dynamite, the bridge aim (no way, east, west), the
// irrigation aim, the dig's spray of earth and the greyed place of a tool without uses.
CCanvas Charge(int s) {
    CCanvas c(12 * s, 12 * s);
    const float f = static_cast<float>(s);
    // The sticks stand side by side without gaps, at x = 2.5, 5 and 7.5, each 2.5 wide. The middle
    // one is lighter, so that they can be told apart.
    for (int i = 0; i < 3; ++i)
        c.FillRoundRect((2.5f + i * 2.5f) * f, 4 * f, 2.5f * f, 7 * f, 1 * f,
                        Shade(kRuby, i == 1 ? 0.1f : -0.1f));
    c.FillRect(2 * f, 7 * f, 8 * f, 1.2f * f, kDarkWood);
    c.Line(6 * f, 4 * f, 8 * f, 1.5f * f, 0.8f * f, kBone);
    c.FillEllipse(8.5f * f, 1.5f * f, 1.4f * f, 1.4f * f, kFire);
    c.FillEllipse(8.5f * f, 1.5f * f, 0.6f * f, 0.6f * f, kGold);
    return c;
}

CCanvas BridgeAim(int s) {
    return Frames(3, 20 * s, 20 * s, [s](CCanvas& c, int frame) {
        const float f = static_cast<float>(s);
        // Four planks of 3.5 units follow every 4.5, leaving gaps of 1, from x = 1 to 18. They are
        // painted in all three frames, under the cross or the arrow.
        for (int i = 0; i < 4; ++i)
            c.FillRect((1 + i * 4.5f) * f, 6 * f, 3.5f * f, 8 * f, WithAlpha(kWood, 0.8f));
        c.FillRect(0, 5 * f, 20 * f, 1 * f, kDarkWood);
        c.FillRect(0, 14 * f, 20 * f, 1 * f, kDarkWood);
        if (frame == 0) {
            c.Line(5 * f, 5 * f, 15 * f, 15 * f, 2 * f, kRuby);
            c.Line(15 * f, 5 * f, 5 * f, 15 * f, 2 * f, kRuby);
            return;
        }
        // West is east mirrored about x = 10. East has its shaft from 3 to 12 and its tip at 18;
        // west has its shaft from 8 to 17 and its tip at 2. The base is where the shaft ends and
        // the head begins.
        const float tip = frame == 1 ? 18 : 2, base = frame == 1 ? 12 : 8;
        c.FillRect(frame == 1 ? 3 * f : 8 * f, 9 * f, 9 * f, 2 * f, kGold);
        c.FillPolygon({tip * f, 10 * f, base * f, 6.5f * f, base * f, 13.5f * f}, kGold);
    });
}

CCanvas IrrigationAim(int s) {
    CCanvas c(16 * s, 16 * s);
    const float f = static_cast<float>(s);
    c.FillEllipse(8 * f, 10 * f, 4 * f, 4 * f, kSky);
    c.FillPolygon({4.6f * f, 8.5f * f, 8 * f, 1 * f, 11.4f * f, 8.5f * f}, kSky);
    c.FillEllipse(6.5f * f, 10 * f, 1.2f * f, 1.6f * f, WithAlpha(kWhite, 0.6f));
    // These two strokes meet in the lower left corner and form an angle mark there, apart from the
    // drop.
    c.Line(0, 15 * f, 5 * f, 15 * f, 1 * f, kInk);
    c.Line(0.5f * f, 10 * f, 0.5f * f, 15.5f * f, 1 * f, kInk);
    return c;
}

CCanvas DrillSpray(int s) {
    return Frames(4, 20 * s, 20 * s, [s](CCanvas& c, int frame) {
        const float f = static_cast<float>(s);
        c.FillEllipse(10 * f, 17 * f, 7 * f, 2.5f * f, Shade(kDirt, -0.3f));
        // The tool's foot stays at x = 10 while its top moves one unit to the right with each
        // frame, and the head below uses the same shift, so the two swing together.
        c.Line(10 * f, 16 * f, (8 + frame) * f, 6 * f, 1.4f * f, kWood);
        c.FillRect((6.5f + frame) * f, 4 * f, 3 * f, 2.5f * f, kRail);
        for (int i = 0; i < 5; ++i) {
            // Five clods fly out on fixed rays from 27 to about 149 degrees. Each moves through
            // distances 3, 6, 9 and 12 and then starts again; adding i staggers them, so frame 0
            // has them at 3, 6, 9, 12 and 3. The remainder by 4 must match the frame count for the
            // loop to close.
            const float a = kPi * (0.15f + 0.17f * i), r = (3.0f + 3.0f * ((frame + i) % 4)) * f;
            c.FillEllipse(10 * f + std::cos(a) * r, 15 * f - std::sin(a) * r, 1.2f * f, 1.2f * f,
                          Shade(kDirt, i % 2 ? 0.15f : -0.1f));
        }
    });
}

// The small pop-up lists: the frame around a row's portrait, the list's arrow buttons (normal, focused,
// pressed), its upright slider track and handle, and the dialogs' small buttons.
CCanvas PortraitBorder(int s) {
    CCanvas c(42 * s, 42 * s);
    const float f = static_cast<float>(s), w = 42.0f * f, rim = 2.0f * f;
    // Only the four sides are painted, each 2 units thick, so a 38 x 38 opening is left for the
    // portrait.
    c.FillRect(0, 0, w, rim, kDarkWood);
    c.FillRect(0, w - rim, w, rim, kDarkWood);
    c.FillRect(0, 0, rim, w, kDarkWood);
    c.FillRect(w - rim, 0, rim, w, kDarkWood);
    for (float cx : {rim / 2, w - rim / 2}) {
        for (float cy : {rim / 2, w - rim / 2})
            c.FillEllipse(cx, cy, rim, rim, kBrass);
    }
    return c;
}

CCanvas ListArrow(int s, bool up) {
    return Frames(3, 14 * s, 14 * s, [s, up](CCanvas& c, int frame) {
        const float f = static_cast<float>(s);
        const Rgba face = frame == 0 ? kWood : frame == 1 ? Shade(kBrass, 0.1f) : Shade(kWood, -0.3f);
        c.FillRoundRect(0, 0, 14 * f, 14 * f, 3 * f, frame == 1 ? kGold : kDarkWood);
        c.FillRoundRect(1.5f * f, 1.5f * f, 11 * f, 11 * f, 2 * f, face);
        // The two directions mirror each other about the middle at y = 7: tip 3.5 and base 10 for
        // up, tip 10.5 and base 4 for down.
        const float tip = up ? 3.5f * f : 10.5f * f, base = up ? 10 * f : 4 * f;
        c.FillPolygon({7 * f, tip, 3 * f, base, 11 * f, base}, kParchment);
    });
}

// The length is in unscaled units and includes the rim: 24 gives a groove 22 long. The ends keep
// their radius whatever the length.
CCanvas UprightTrack(int s, int length) {
    CCanvas c(8 * s, length * s);
    const float f = static_cast<float>(s), l = static_cast<float>(length);
    c.FillRoundRect(0, 0, 8 * f, l * f, 4 * f, kDarkWood);
    c.FillRoundRect(1 * f, 1 * f, 6 * f, (l - 2) * f, 3 * f, Shade(kLeather, -0.3f));
    return c;
}

CCanvas UprightHandle(int s) {
    return Frames(3, 12 * s, 10 * s, [s](CCanvas& c, int frame) {
        const float f = static_cast<float>(s);
        c.FillRoundRect(0, 0, 12 * f, 10 * f, 3 * f, frame == 1 ? kGold : kDarkWood);
        c.FillRoundRect(1.5f * f, 1.5f * f, 9 * f, 7 * f, 2 * f, frame == 2 ? Shade(kBrass, -0.25f) : kBrass);
    });
}

CCanvas EmptyToolButton(int s) {
    CCanvas c(24 * s, 24 * s);
    Backdrop(c, Shade(kStone, -0.35f));
    const float w = static_cast<float>(c.Width());
    // Repeats the inner square of Backdrop to lay a shadow over the face and leave the edge as it
    // is. These fractions must stay the same as the ones in Backdrop.
    c.FillRoundRect(w * 0.06f, w * 0.06f, w * 0.88f, w * 0.88f, w * 0.14f, WithAlpha(kShadow, 0.5f));
    return c;
}

}  // namespace

// Appends one entry for each picture: its name, its format and a painter that takes the scale. No
// picture is drawn here. The icon and logo painters keep a reference to lettering, so it must
// outlive their use.
void AddInterfaceArt(std::vector<ArtFile>& files, CLettering& lettering) {
    files.push_back({"ui/button_normal", ArtFormat::Rgba, [](int s) { return Button(s, 120, 22); }});
    files.push_back({"ui/button_slot", ArtFormat::Rgba, [](int s) { return Button(s, 104, 20); }});
    files.push_back({"ui/checkbox", ArtFormat::Rgba, [](int s) { return CheckBox(s, false); }});
    files.push_back({"ui/checkbox_checked", ArtFormat::Rgba, [](int s) { return CheckBox(s, true); }});
    files.push_back({"ui/tuner_track", ArtFormat::Rgba,
                     [](int s) { return Bar(s, 100, 8, Shade(kLeather, -0.3f), kDarkWood); }});
    files.push_back(
        {"ui/tuner_fill", ArtFormat::Rgba, [](int s) { return Bar(s, 100, 8, kGold, kDarkWood); }});
    files.push_back({"ui/tuner_handle", ArtFormat::Rgba, Handle});
    files.push_back({"ui/progress_empty", ArtFormat::Rgba,
                     [](int s) { return Bar(s, 160, 10, Shade(kLeather, -0.3f), kInk); }});
    files.push_back(
        {"ui/progress_full", ArtFormat::Rgba, [](int s) { return Bar(s, 160, 10, kGold, kInk); }});
    // The outer index is the row, from top to bottom, and the inner one the column. DialogPiece
    // takes them the other way round, column first.
    const char* const pieces[3][3] = {{"LT", "T", "RT"}, {"L", "Center", "R"}, {"LB", "B", "RB"}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            files.push_back({std::string("ui/dlgframe") + pieces[row][col], ArtFormat::Rgb,
                             [row, col](int s) { return DialogPiece(s, col, row); }});
        }
    }
    for (const Icon& icon : Icons()) {
        // The row is copied into the painter, while lettering is shared by reference.
        files.push_back({std::string("hud/") + icon.name, ArtFormat::Rgba,
                         [icon, &lettering](int s) { return DrawIcon(icon, lettering, s); }});
    }
    files.push_back({"hud/char_sel_btn_housed", ArtFormat::Rgba, [](int s) { return House(s, kRedLeaf); }});
    files.push_back({"hud/char_sel_btn_employed", ArtFormat::Rgba, Pick});
    files.push_back({"hud/bld_hud_housed", ArtFormat::Rgba, [](int s) { return House(s, kCloth); }});
    files.push_back({"hud/bld_hud_employ", ArtFormat::Rgba, Pick});
    files.push_back({"hud/dlgtasks", ArtFormat::Rgba, TaskList});
    files.push_back({"ui/task_list_star", ArtFormat::Rgba, [](int s) {
                         CCanvas c(8 * s, 8 * s);
                         const float m = 4.0f * static_cast<float>(s);
                         // The outer radius equals half the canvas, so the upper tip touches the
                         // edge.
                         c.FillPolygon(Star(m, m, m, m * 0.45f, 5), kGold);
                         return c;
                     }});
    files.push_back({"ui/build_portrait_border", ArtFormat::Rgba, PortraitBorder});
    files.push_back({"ui/btn_list_up", ArtFormat::Rgba, [](int s) { return ListArrow(s, true); }});
    files.push_back({"ui/btn_list_down", ArtFormat::Rgba, [](int s) { return ListArrow(s, false); }});
    files.push_back({"ui/tuner_vt_track", ArtFormat::Rgba, [](int s) { return UprightTrack(s, 100); }});
    files.push_back({"ui/tuner_vt_short", ArtFormat::Rgba, [](int s) { return UprightTrack(s, 24); }});
    files.push_back({"ui/tuner_vt_handle", ArtFormat::Rgba, UprightHandle});
    files.push_back({"ui/button_small", ArtFormat::Rgba, [](int s) { return Button(s, 84, 20); }});
    files.push_back({"hud/population_icons", ArtFormat::Rgba, PopulationIcons});
    files.push_back({"hud/resource_arrows", ArtFormat::Rgba, ResourceArrows});
    files.push_back({"fx/explosion", ArtFormat::Rgba, Explosion});
    files.push_back({"hud/tool_dynamite", ArtFormat::Rgba, Charge});
    files.push_back({"hud/tool_bridge", ArtFormat::Rgba, BridgeAim});
    files.push_back({"hud/tool_irrigation", ArtFormat::Rgba, IrrigationAim});
    files.push_back({"hud/btn_tool_empty", ArtFormat::Rgba, EmptyToolButton});
    files.push_back({"fx/drill_effect", ArtFormat::Rgba, DrillSpray});
    files.push_back({"fx/crater", ArtFormat::Rgba, Crater});
    files.push_back({"fx/5waysel", ArtFormat::Rgba, Selector});
    const std::pair<const char*, Rgba> logos[] = {
        {"Brindle", kGold}, {"Pelmora", kSky}, {"Torvane", kRedSand}};
    for (const auto& [word, colour] : logos) {
        std::string file = "ui/logo_" + std::string(word);
        // The file name is lowered, while the word drawn keeps its capital. The cast to unsigned
        // char is needed because tolower is undefined for negative values other than EOF.
        for (char& ch : file)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        files.push_back(
            {file, ArtFormat::Rgba, [&lettering, word = std::string(word), colour = colour](int s) {
                 return Logo(lettering, word, colour, s);
             }});
    }
    const std::pair<const char*, Rgba> stages[] = {
        {"cc", kPrairie}, {"hr", kGrass}, {"lb", kSand}, {"pf", kRedSand}};
    // Each region's outline follows from its place in the table. Adding one at the end leaves the
    // others as they are; adding one in front changes the shape of all that come after it.
    uint32_t seed = 1;
    for (const auto& [region, land] : stages) {
        files.push_back({std::string("map/map_stage_") + region, ArtFormat::Rgba,
                         [land = land, seed](int s) { return Stage(s, land, seed); }});
        ++seed;
    }
    const std::pair<const char*, Rgba> markers[] = {
        {"cc", kRuby}, {"hr", kRuby}, {"lb", kRuby}, {"pf1", kRuby}, {"pf2", kGold}};
    for (const auto& [region, flag] : markers) {
        files.push_back({std::string("map/map_done_") + region, ArtFormat::Rgba,
                         [flag = flag](int s) { return Marker(s, flag); }});
    }
}
