/*
 * Paints the sprite sheets and portraits of people, animals and the wagon from plain dots, lines
 * and boxes. AddCharacterArt reads the character type table, merges the animations that share a
 * sprite set into one plan, gives the plan its anchor points and queues closures that draw later
 * at the requested scale. Drawing a sheet paints each frame on a scratch canvas, measures it and
 * shifts it so that the feet meet the anchor. Figures are described by body points, which a View
 * projects for the facing, while a CScene sorts the parts by depth.
 */
#include "tools/art/Characters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/common/CharacterSpriteAnchors.h"
#include "game/common/CharacterTypeTable.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;

// Every frame is first painted on a scratch canvas of this size (1x grid) with the figure's ground point
// here, then measured and moved into its cell of the sheet.
constexpr int kScratchW = 170;
constexpr int kScratchH = 140;
constexpr int kGroundX = 85;
// There are 100 rows above the ground point, 40 below it and about 85 columns to either side, so a
// figure can be turned about its feet to lie flat either way without leaving the canvas.
constexpr int kGroundY = 100;
// Pixels at least this opaque are the figure; fainter ones are its shadow.
constexpr uint8_t kSolid = 128;

// The ground direction of each facing, in the order of the table's rows; screen y grows downwards.
constexpr float kR = 0.7071f;
// Read together with the next table, the rows face left, right, away from the viewer and towards
// the viewer, then the four diagonals. Row 4 is (-0.7071, -0.7071), away and to the left; the
// factor keeps diagonal directions at unit length.
constexpr float kFacingX[kFacingCount] = {-1, 1, 0, 0, -kR, kR, -kR, kR};
constexpr float kFacingY[kFacingCount] = {0, 0, -1, 1, -kR, -kR, kR, kR};

// A body point: along the facing, across it, and above the ground, in 1x pixels.
struct P {
    float fwd;
    // Positive values are the figure's right: when it faces the viewer they land on the left of
    // the screen, and when it faces right they are the near side.
    float side;
    float up;
};

// Projects body points onto the canvas, seen from the front and above: ground distances along the screen's
// y axis show at half length.
struct View {
    // The ground point in canvas pixels, then the scale, then the facing as a unit vector. Body
    // points stay in 1x pixels, and the scale is applied during projection.
    float gx;
    float gy;
    float s;
    float dx;
    float dy;

    float X(P p) const { return gx + (p.fwd * dx - p.side * dy) * s; }
    // Heights keep their full length and only ground distances are halved. Facing right at scale
    // 1, the point {0, 2, 10} lands at x = gx and y = gy + 1 - 10 = gy - 9.
    float Y(P p) const { return gy + ((p.fwd * dy + p.side * dx) * 0.5f - p.up) * s; }
    // Larger is nearer the viewer.
    float Depth(P p) const { return p.fwd * dy + p.side * dx; }
    // Side views have dy = 0 and so count as showing the face; of the sheet's rows, the one facing
    // straight away and the two diagonals beside it pass.
    bool FacesAway() const { return dy < -0.1f; }
    // Moves the origin along the facing while keeping scale and direction. Depths taken from the
    // new view start again at zero, so a caller mixing both views in one scene must add the
    // offset's own depth, as AddWagon does.
    View Ahead(float fwd) const { return {X({fwd, 0, 0}), Y({fwd, 0, 0}), s, dx, dy}; }
};

// Parts painted far to near, so that a near arm covers the body and the body covers the far arm.
class CScene {
public:
    // Nothing is drawn until Paint runs. The closures refer to the canvas, so it must outlive the
    // scene, while points and looks are captured by value because the functions that add them have
    // returned by then.
    void Add(float depth, std::function<void()> paint) { parts.push_back({depth, std::move(paint)}); }
    void Paint() {
        // A stable sort keeps parts of equal depth in the order they were added. Side views rely
        // on this: there, points on the centre line all have depth 0.
        std::stable_sort(parts.begin(), parts.end(),
                         [](const Part& a, const Part& b) { return a.depth < b.depth; });
        for (const Part& part : parts)
            part.paint();
    }

private:
    struct Part {
        float depth;
        std::function<void()> paint;
    };
    std::vector<Part> parts;
};

void Dot(CCanvas& c, const View& v, P p, float rx, float ry, Rgba colour) {
    // The radii are sizes on the screen and are not foreshortened, so a dot keeps its form
    // whatever the facing.
    c.FillEllipse(v.X(p), v.Y(p), rx * v.s, ry * v.s, colour);
}

void Limb(CCanvas& c, const View& v, P a, P b, float thickness, Rgba colour) {
    c.Line(v.X(a), v.Y(a), v.X(b), v.Y(b), thickness * v.s, colour);
}

// ---------------------------------------------------------------------------------------------------------
// People

enum class Hat { None, Stetson, Slouch, TopHat, Bowler, Bonnet, Bun, Straw };
enum class Item { None, Pistol, Rifle, Hammer, Bucket, Pick, Bottle, Fists };

// How one kind of person is dressed and what they carry.
struct Look {
    // In 1x pixels. The body's measures are shares of it, so changing this one value resizes the
    // whole person, as DrawSheet and DrawPortrait do.
    float height;
    Rgba skin;
    Rgba hair;
    Rgba shirt;
    Rgba coat;  // the torso's outer colour: vest, jacket or dress
    Rgba legs;
    Rgba boots;
    Rgba hat;
    // A colour with zero alpha switches the sash off and leaves a top hat's band unpainted; the
    // mayor uses this.
    Rgba accent;  // bandana, sash, ribbon or hat band
    Hat hatKind;
    Item item;
    bool skirt = false;
    bool longCoat = false;
    bool mask = false;
    bool beard = false;
    bool moustache = false;
    bool badge = false;
    bool vest = false;
    bool redNose = false;
    bool pickOnShoulder = false;
};

const Rgba kBlack{40, 34, 32};
const Rgba kDenim{70, 86, 120};
const Rgba kGrey{112, 108, 104};
const Rgba kDust{164, 140, 104};
const Rgba kBrownHair{92, 60, 36};
const Rgba kBlonde{206, 168, 96};
const Rgba kGreyHair{196, 192, 184};
const Rgba kGingham{178, 92, 84};
const Rgba kDress{72, 96, 150};
const Rgba kBoot{58, 40, 28};
const Rgba kTan{182, 142, 92};
const Rgba kBandit{70, 52, 48};

// The body's movement in one frame.
struct Motion {
    float stride = 0;  // -1..1, the left leg's swing forward; the right leg swings the other way
    float lift = 0;    // how far the body bobs up
    // The poses look at whether this number is odd or even, so a fight alternates between two
    // positions however many frames it has.
    int action = -1;   // frame of the fight, -1 when not fighting
    int actionFrames = 1;
    bool seated = false;  // on horseback: legs astride instead of under the body
    // Height of the hips above the ground while seated; it is read only when seated is set.
    float seatUp = 0;
};

struct Body {
    float h;
    float hw;  // half the shoulders' width across the facing
    float legLen;
    float shoulder;
    float head;
    float headR;
    float lift;
};

Body BodyOf(const Look& look, const Motion& m) {
    const float h = look.height;
    // At a height of 20 the shoulders reach 3.4 to each side, the legs are 9.2 long, the shoulders
    // sit at 15.6 and the head's centre at 17.5 with a radius of 2.3. The top of the head then
    // comes out at about 20.
    Body b{h, 0.17f * h, 0.46f * h, 0.78f * h, 0.875f * h, 0.115f * h, m.lift};
    // Hips are drawn at legLen + lift, so this puts them at seatUp plus any bob. With a height of
    // 19 the legs are 8.74 long, and a seat at 12.2 raises the body by 3.46.
    if (m.seated) b.lift += m.seatUp - b.legLen;
    return b;
}

// The torso's half width on screen: the shoulders seen square on, the chest's depth seen from the side.
float TorsoHalfWidth(const View& v, const Body& b) {
    return b.hw * std::fabs(v.dy) + 0.1f * b.h * std::fabs(v.dx) + 0.02f * b.h;
}

void PaintLegs(CScene& scene, CCanvas& c, const View& v, const Look& look, const Body& b, const Motion& m) {
    for (int i : {-1, 1}) {
        const float side = i * b.hw * 0.5f;
        if (m.seated) {
            const P hip{0, side, b.legLen + b.lift}, knee{1.4f, i * (b.hw + 2.0f), b.legLen + b.lift - 3};
            const P foot{0.6f, i * (b.hw + 2.0f), b.legLen + b.lift - 6.5f};
            // The large offset paints both legs after the torso, arms and head, since they hang
            // outside the body when astride. Depth still decides between the two, so the near leg
            // comes last.
            scene.Add(v.Depth(knee) * 2 + 50, [&c, v, hip, knee, foot, look, b] {
                Limb(c, v, hip, knee, 0.13f * b.h, look.legs);
                Limb(c, v, knee, foot, 0.12f * b.h, look.legs);
                Dot(c, v, {foot.fwd + 0.4f, foot.side, foot.up}, 0.09f * b.h, 0.06f * b.h, look.boots);
            });
            continue;
        }
        // The two legs get opposite signs and so swing in opposition.
        const float swing = m.stride * i;
        // Only the leg swinging back is raised: at a height of 20 and full stride its foot goes
        // 3.4 back and 1 up, while the other stays on the ground.
        const float lifted = std::max(0.0f, -swing) * 0.05f * b.h;
        const P hip{0, side, b.legLen + b.lift};
        const P foot{swing * 0.17f * b.h, side, lifted};
        // The offset is larger than a foot's own depth can be, so both legs fall behind the torso
        // at depth 0 and a skirt or long coat can cover them.
        scene.Add(v.Depth(foot) - 10, [&c, v, hip, foot, look, b] {
            Limb(c, v, hip, {foot.fwd, foot.side, foot.up + 0.04f * b.h}, 0.12f * b.h, look.legs);
            Dot(c, v, {foot.fwd + 0.03f * b.h, foot.side, foot.up + 0.035f * b.h}, 0.075f * b.h, 0.045f * b.h,
                look.boots);
        });
    }
}

void PaintTorso(CCanvas& c, const View& v, const Look& look, const Body& b) {
    const float half = TorsoHalfWidth(v, b);
    const float cx = v.X({0, 0, 0});
    // The waist is set a little below the hips, so the torso overlaps the tops of the legs and
    // leaves no gap.
    const float top = v.Y({0, 0, b.shoulder + b.lift}), waist = v.Y({0, 0, b.legLen + b.lift - 0.03f * b.h});
    if (look.skirt) {
        const float hem = v.Y({0, 0, 0.09f * b.h + b.lift});
        const float hemHalf = half * 1.55f;
        c.FillPolygon({cx - half * 0.95f, waist - 0.06f * b.h * v.s, cx + half * 0.95f,
                       waist - 0.06f * b.h * v.s, cx + hemHalf, hem, cx - hemHalf, hem},
                      look.coat);
        // A darker band along the bottom edge, drawn after the skirt so that it lies on top.
        c.FillRect(cx - hemHalf, hem - 0.05f * b.h * v.s, 2 * hemHalf, 0.05f * b.h * v.s,
                   Shade(look.coat, -0.2f));
    }
    if (look.longCoat) {
        const float hem = v.Y({0, 0, 0.2f * b.h + b.lift});
        c.FillPolygon({cx - half, top + 0.05f * b.h * v.s, cx + half, top + 0.05f * b.h * v.s,
                       cx + half * 1.25f, hem, cx - half * 1.25f, hem},
                      Shade(look.coat, -0.08f));
    }
    // A vest, long coat or skirt makes the torso take the coat colour; without one of them the
    // shirt is the whole torso and the coat colour is not used here.
    const Rgba body = look.vest || look.longCoat || look.skirt ? look.coat : look.shirt;
    c.FillRoundRect(cx - half, top, 2 * half, waist - top, half * 0.5f, body);
    if (!v.FacesAway() && (look.vest || look.longCoat)) {
        // The shirt shows down the front between the open lapels.
        const float strip = half * (0.25f + 0.4f * std::fabs(v.dy));
        // Shifts the strip towards the way the figure faces; the shift is zero when it looks
        // straight at the viewer. The strip also narrows in side view, where less of the front
        // shows.
        const float front = v.X({0.08f * b.h, 0, 0}) - cx;
        c.FillRect(cx + front * 0.5f - strip / 2, top, strip, waist - top, look.shirt);
    }
    // The belt.
    c.FillRect(cx - half, waist - 0.06f * b.h * v.s, 2 * half, 0.05f * b.h * v.s, Shade(look.legs, -0.35f));
}

void PaintHat(CCanvas& c, const View& v, const Look& look, const Body& b) {
    const float h = b.h, up = b.head + b.lift;
    // The brim's height. Hats reach above the nominal height: at a height of 20 the brim sits at
    // 18.9 and a top hat ends at 23.5, one reason why frames may have to be shrunk to fit their
    // cells.
    const P top{0, 0, up + 0.07f * h};
    switch (look.hatKind) {
        case Hat::Stetson:
        case Hat::Straw:
            Dot(c, v, top, 0.25f * h, 0.075f * h, look.hat);
            c.FillRoundRect(v.X(top) - 0.13f * h * v.s, v.Y(top) - 0.13f * h * v.s, 0.26f * h * v.s,
                            0.14f * h * v.s, 0.06f * h * v.s, look.hat);
            c.FillRect(v.X(top) - 0.13f * h * v.s, v.Y(top) - 0.04f * h * v.s, 0.26f * h * v.s,
                       0.035f * h * v.s, look.accent);
            break;
        case Hat::Slouch:
            Dot(c, v, {0, 0, up + 0.05f * h}, 0.21f * h, 0.08f * h, look.hat);
            Dot(c, v, {0, 0, up + 0.1f * h}, 0.12f * h, 0.08f * h, Shade(look.hat, 0.08f));
            break;
        case Hat::TopHat:
            Dot(c, v, top, 0.17f * h, 0.045f * h, look.hat);
            c.FillRect(v.X(top) - 0.1f * h * v.s, v.Y(top) - 0.23f * h * v.s, 0.2f * h * v.s, 0.23f * h * v.s,
                       look.hat);
            c.FillRect(v.X(top) - 0.1f * h * v.s, v.Y(top) - 0.06f * h * v.s, 0.2f * h * v.s,
                       0.035f * h * v.s, look.accent);
            break;
        case Hat::Bowler:
            Dot(c, v, {0, 0, up + 0.06f * h}, 0.16f * h, 0.035f * h, look.hat);
            Dot(c, v, {0, 0, up + 0.1f * h}, 0.12f * h, 0.09f * h, look.hat);
            break;
        case Hat::Bun:
            // The hair over the forehead. From behind, PaintHead has already covered the head with
            // hair.
            if (!v.FacesAway()) Dot(c, v, {0, 0, up + 0.04f * h}, b.headR * 1.05f, b.headR * 0.7f, look.hair);
            break;
        // The bonnet is painted by PaintHeadwearBehind, as it must go partly under the face.
        case Hat::Bonnet:
        case Hat::None:
            break;
    }
}

// The bonnet's brim frames the face, so it goes behind the head seen from the front and over it from behind;
// a bun sits at the back of the head in the same way.
void PaintHeadwearBehind(CCanvas& c, const View& v, const Look& look, const Body& b, bool behind) {
    const float h = b.h, up = b.head + b.lift;
    // PaintHead calls this twice, before and after the face, and exactly one call passes this
    // test: the first when the face shows, the second when the figure looks away.
    if (behind == v.FacesAway()) return;
    if (look.hatKind == Hat::Bonnet) {
        Dot(c, v, {-0.02f * h, 0, up + 0.02f * h}, 0.16f * h, 0.15f * h, look.hat);
        Dot(c, v, {-0.02f * h, 0, up - 0.1f * h}, 0.05f * h, 0.05f * h, look.accent);
    }
    if (look.hatKind == Hat::Bun) Dot(c, v, {-0.09f * h, 0, up + 0.07f * h}, 0.07f * h, 0.07f * h, look.hair);
}

void PaintHead(CCanvas& c, const View& v, const Look& look, const Body& b) {
    const float h = b.h, r = b.headR, up = b.head + b.lift;
    const P centre{0, 0, up};
    // The order matters from here on: headwear behind the head, skin, hair, features, headwear in
    // front and the hat last, each covering part of what came before.
    PaintHeadwearBehind(c, v, look, b, true);
    Dot(c, v, centre, r, r * 1.08f, look.skin);
    if (v.FacesAway()) {
        // Slightly larger than needed for the scalp, so the hair hides nearly all the skin when
        // seen from behind.
        Dot(c, v, {0, 0, up + 0.01f * h}, r * 1.02f, r * 1.05f, look.hair);
    } else {
        Dot(c, v, {-0.03f * h, 0, up + 0.06f * h}, r * 0.98f, r * 0.55f, look.hair);
        for (int i : {-1, 1}) {
            const P eye{r * 0.85f, i * r * 0.4f, up + 0.01f * h};
            // Hides the eye on the far side. In side view the eyes have depths of 0.4r and -0.4r,
            // so one remains; on the diagonals towards the viewer both are above zero and both
            // show. The constant added to the radii keeps eyes visible on small figures.
            if (v.Depth(eye) > -0.2f * r) Dot(c, v, eye, 0.02f * h + 0.2f, 0.025f * h + 0.2f, kInk);
        }
        if (look.beard) Dot(c, v, {r * 0.45f, 0, up - 0.06f * h}, r * 0.85f, r * 0.55f, look.hair);
        if (look.moustache)
            Dot(c, v, {r * 0.8f, 0, up - 0.04f * h}, r * 0.75f, r * 0.2f, Shade(look.hair, -0.2f));
        if (look.mask) Dot(c, v, {r * 0.4f, 0, up - 0.045f * h}, r * 1.02f, r * 0.48f, look.accent);
        if (look.redNose) Dot(c, v, {r * 0.95f, 0, up - 0.015f * h}, r * 0.3f, r * 0.3f, Rgba{214, 70, 60});
    }
    PaintHeadwearBehind(c, v, look, b, false);
    PaintHat(c, v, look, b);
}

void PaintItem(CCanvas& c, const View& v, const Look& look, const Body& b, P hand, int action, int frames) {
    const float h = b.h;
    const P tip{hand.fwd + 0.18f * h, hand.side, hand.up};
    switch (look.item) {
        case Item::Pistol:
            Limb(c, v, hand, tip, 0.07f * h, kIron);
            // The flash falls on every other frame and never on the last one, whose number has the
            // opposite parity to the count: of four frames, 0 and 2 flash; of three, only 1. The
            // first test keeps the idle value of -1 out.
            if (action >= 0 && action % 2 == frames % 2) {
                Dot(c, v, {tip.fwd + 0.06f * h, tip.side, tip.up}, 0.09f * h, 0.09f * h, kFire);
                Dot(c, v, {tip.fwd + 0.06f * h, tip.side, tip.up}, 0.045f * h, 0.045f * h, kGold);
            }
            break;
        case Item::Rifle:
            Limb(c, v, {hand.fwd - 0.1f * h, hand.side, hand.up - 0.02f * h},
                 {hand.fwd + 0.32f * h, hand.side, hand.up}, 0.07f * h, kDarkWood);
            if (action >= 0 && action % 2 == frames % 2)
                Dot(c, v, {hand.fwd + 0.38f * h, hand.side, hand.up}, 0.1f * h, 0.1f * h, kFire);
            break;
        case Item::Hammer:
        case Item::Pick: {
            // Raised over the shoulder, then brought down in front.
            const bool raised = action >= 0 && action % 2 == 0;
            const P head = raised ? P{hand.fwd - 0.04f * h, hand.side, hand.up + 0.12f * h}
                                  : P{hand.fwd + 0.2f * h, hand.side, hand.up - 0.08f * h};
            Limb(c, v, {hand.fwd, hand.side, hand.up - 0.05f * h}, head, 0.06f * h, kWood);
            if (look.item == Item::Hammer)
                Limb(c, v, {head.fwd - 0.06f * h, head.side, head.up},
                     {head.fwd + 0.08f * h, head.side, head.up}, 0.09f * h, kIron);
            else
                Limb(c, v, {head.fwd - 0.14f * h, head.side, head.up - 0.05f * h},
                     {head.fwd + 0.14f * h, head.side, head.up - 0.02f * h}, 0.06f * h, kRock);
            break;
        }
        case Item::Bucket:
            // Drawn in canvas coordinates from the hand downwards, so the bucket hangs straight
            // whatever the facing.
            c.FillRect(v.X(hand) - 0.07f * h * v.s, v.Y(hand), 0.14f * h * v.s, 0.12f * h * v.s, kIron);
            // The water appears on odd frames, when PaintArms has lowered the arm.
            if (action >= 0 && action % 2 == 1) Dot(c, v, tip, 0.14f * h, 0.08f * h, WithAlpha(kSky, 0.85f));
            break;
        case Item::Bottle:
            Dot(c, v, {hand.fwd, hand.side, hand.up + 0.06f * h}, 0.04f * h, 0.09f * h, Rgba{84, 110, 60});
            break;
        case Item::Fists:
        case Item::None:
            break;
    }
}

void PaintArms(CScene& scene, CCanvas& c, const View& v, const Look& look, const Body& b, const Motion& m) {
    const Rgba sleeve = look.longCoat || look.skirt ? look.coat : look.shirt;
    for (int i : {-1, 1}) {
        const P shoulder{0, i * (b.hw + 0.01f * b.h), b.shoulder + b.lift - 0.03f * b.h};
        // At rest the hand swings against the leg on the same side, by up to 0.14 of the height.
        P hand{-m.stride * i * 0.14f * b.h, i * (b.hw + 0.04f * b.h), b.legLen + b.lift - 0.02f * b.h};
        // Only the right arm takes part in a fight; the left one keeps its walking pose.
        const bool active = m.action >= 0 && i == 1;
        if (active) {
            const bool swinging =
                look.item == Item::Hammer || look.item == Item::Pick || look.item == Item::Bucket;
            // Even frames lift a tool or thrust a fist or bottle forward, odd frames lower the
            // tool or draw the fist back. With other items the hand stays held out in front on
            // each frame.
            const bool up = m.action % 2 == 0;
            if (swinging)
                hand = {up ? 0.16f * b.h : 0.3f * b.h, b.hw * 0.5f,
                        up ? b.shoulder + b.lift - 0.02f * b.h : b.legLen + b.lift + 0.05f * b.h};
            else if (look.item == Item::Fists || look.item == Item::Bottle)
                hand = {up ? 0.34f * b.h : 0.12f * b.h, b.hw * 0.6f, b.shoulder + b.lift - 0.06f * b.h};
            else
                hand = {0.3f * b.h, b.hw * 0.5f, b.shoulder + b.lift - 0.08f * b.h};
        }
        // Guns and tools show only during a fight, while a bottle or bucket is in the hand in each
        // frame.
        const bool carries = i == 1 && look.item != Item::None && look.item != Item::Fists &&
                             (active || look.item == Item::Bottle || look.item == Item::Bucket);
        // The pick rests on the left shoulder until a fight begins; then the right hand holds it
        // as an item, so it is not painted twice.
        const bool shoulderPick = i == -1 && look.pickOnShoulder && m.action < 0;
        if (shoulderPick) hand = {0.05f * b.h, i * (b.hw + 0.02f * b.h), b.shoulder + b.lift - 0.05f * b.h};
        // Sorting by the hand's depth puts a reaching arm over the body when facing the viewer and
        // behind it when facing away. The small bonus brings the acting arm slightly forward.
        scene.Add(v.Depth(hand) + (active ? 0.5f : 0), [&c, v, look, b, m, shoulder, hand, carries,
                                                        shoulderPick, sleeve] {
            Limb(c, v, shoulder, hand, 0.1f * b.h, sleeve);
            Dot(c, v, hand, 0.05f * b.h, 0.05f * b.h, look.skin);
            if (carries) PaintItem(c, v, look, b, hand, m.action, m.actionFrames);
            if (shoulderPick) {
                const P back{hand.fwd - 0.3f * b.h, hand.side, hand.up + 0.12f * b.h};
                Limb(c, v, hand, back, 0.06f * b.h, kWood);
                Limb(c, v, {back.fwd - 0.02f * b.h, back.side, back.up + 0.12f * b.h},
                     {back.fwd + 0.02f * b.h, back.side, back.up - 0.12f * b.h}, 0.06f * b.h, kRock);
            }
        });
    }
}

void PaintBadge(CCanvas& c, const View& v, const Look& look, const Body& b) {
    if (!look.badge || v.FacesAway()) return;
    const P chest{0.1f * b.h, -b.hw * 0.45f, b.shoulder + b.lift - 0.12f * b.h};
    // The badge is on the left breast, so it disappears when that side is turned away: facing
    // right at a height of 19 its depth is about -1.5, facing left about 1.5.
    if (v.Depth(chest) < -0.5f) return;
    Dot(c, v, chest, 0.055f * b.h, 0.055f * b.h, kGold);
    Dot(c, v, chest, 0.02f * b.h, 0.02f * b.h, Shade(kGold, -0.3f));
}

void PaintSash(CCanvas& c, const View& v, const Look& look, const Body& b) {
    // Accents also colour masks, bands and ribbons, so the sash is limited to top hats worn
    // without a mask or vest and with a visible accent. Among the looks in CharacterOf only the
    // one for "madrussian" passes.
    if (look.accent.a == 0 || look.mask || look.vest || v.FacesAway() || look.hatKind != Hat::TopHat) return;
    const float half = TorsoHalfWidth(v, b);
    const float cx = v.X({0, 0, 0});
    c.Line(cx - half, v.Y({0, 0, b.shoulder + b.lift - 0.04f * b.h}), cx + half,
           v.Y({0, 0, b.legLen + b.lift + 0.04f * b.h}), 0.08f * b.h * v.s, look.accent);
}

// Adds a person to a scene: legs and arms by depth around the torso, head and hat over everything.
void AddPerson(CScene& scene, CCanvas& c, const View& v, const Look& look, const Motion& m, float bias) {
    const Body b = BodyOf(look, m);
    // A person gets a scene of their own, so the depths of their limbs are compared with each
    // other and not with a horse's parts.
    CScene person;
    PaintLegs(person, c, v, look, b, m);
    PaintArms(person, c, v, look, b, m);
    // The torso is the reference at depth 0. It is added after the limbs, so an arm of exactly
    // equal depth, as when standing still and facing the viewer, goes underneath it.
    person.Add(0, [&c, v, look, b] {
        PaintTorso(c, v, look, b);
        PaintSash(c, v, look, b);
        PaintBadge(c, v, look, b);
    });
    // Just above the torso, so the head always follows it, while an arm nearer than this is still
    // painted afterwards.
    person.Add(0.01f, [&c, v, look, b] { PaintHead(c, v, look, b); });
    // The finished person enters the outer scene as a single part at the given depth. The inner
    // scene is copied into the closure, which must be mutable because Paint sorts its parts in
    // place.
    scene.Add(bias, [person]() mutable { person.Paint(); });
}

// ---------------------------------------------------------------------------------------------------------
// Horses, the wagon and small animals

const Rgba kBay{132, 80, 46};
const Rgba kMane{58, 36, 24};

// A horse standing on the view's ground point, head along the facing; stride swings diagonal leg pairs.
void AddHorse(CScene& scene, CCanvas& c, const View& v, float stride, Rgba coat, float bias) {
    for (int front : {-1, 1}) {
        for (int i : {-1, 1}) {
            // The product of the two signs is equal for legs at opposite corners, so those move
            // together and the other pair moves against them.
            const float swing = stride * front * i;
            const P top{front * 6.0f, i * 1.7f, 8.0f};
            // A hoof leaves the ground only while it swings back, by at most 0.8 pixels.
            const P hoof{front * 6.0f + swing * 1.8f, i * 1.7f, std::max(0.0f, -swing) * 0.8f};
            scene.Add(bias + v.Depth(hoof), [&c, v, top, hoof, coat] {
                Limb(c, v, top, {hoof.fwd, hoof.side, hoof.up + 0.6f}, 1.5f, Shade(coat, -0.12f));
                Dot(c, v, {hoof.fwd, hoof.side, hoof.up + 0.5f}, 0.8f, 0.55f, kInk);
            });
        }
    }
    // The barrel is a row of 17 overlapping dots instead of one ellipse: seen from the side they
    // spread into a long body, seen from the front they stack up, and each is sorted at its own
    // depth.
    for (float f = -8; f <= 8.01f; f += 1.0f) {
        const P p{f, 0, 9.5f};
        scene.Add(bias + v.Depth(p) + 0.1f, [&c, v, p, coat] { Dot(c, v, p, 3.4f, 3.3f, coat); });
    }
    const P rump{-8.5f, 0, 11}, tail{-10.3f, 0, 4.5f};
    scene.Add(bias + v.Depth(rump) + 0.2f, [&c, v, rump, tail] { Limb(c, v, rump, tail, 1.4f, kMane); });
    // When the horse comes towards the viewer, its neck and head get depth 40, past the rider's
    // 30, and cover him. In other facings their own depth stays below 30 and the rider covers
    // them.
    const bool headNear = v.dy > 0.3f;
    for (int k = 0; k <= 5; ++k) {
        const float t = k / 5.0f;
        const P neck{8.0f + 2.6f * t, 0, 10.5f + 4.5f * t};
        // The small share of t makes the dots overlap from the base of the neck upwards even when
        // their depths are equal; the head at 0.3 and ears at 0.35 then follow the neck at 0.2.
        scene.Add(bias + (headNear ? 40 : v.Depth(neck)) + 0.2f + t * 0.01f,
                  [&c, v, neck, t, coat] { Dot(c, v, neck, 2.3f - 0.7f * t, 2.3f - 0.7f * t, coat); });
    }
    for (int k = 0; k <= 4; ++k) {
        const float t = k / 4.0f;
        const P head{10.8f + 2.8f * t, 0, 15.5f - 2.2f * t};
        scene.Add(bias + (headNear ? 40 : v.Depth(head)) + 0.3f + t * 0.01f, [&c, v, head, t, coat] {
            // Only the last dot, at t = 1, passes the test and becomes the dark muzzle.
            Dot(c, v, head, 1.5f - 0.25f * t, 1.4f - 0.2f * t, t > 0.9f ? Shade(coat, -0.25f) : coat);
        });
    }
    const P ear{10.6f, 0, 17.3f};
    scene.Add(bias + (headNear ? 40 : v.Depth(ear)) + 0.35f, [&c, v, ear] {
        Dot(c, v, ear, 0.5f, 0.9f, kMane);
        Dot(c, v, {ear.fwd - 1.6f, 0, ear.up - 1.5f}, 0.9f, 1.6f, kMane);
    });
}

void AddWheel(CScene& scene, CCanvas& c, const View& v, P hub, float bias) {
    const float r = 3.1f;
    scene.Add(bias + v.Depth(hub), [&c, v, hub, r] {
        // The wheel is a full circle from the side and narrows as it turns: on a diagonal the half
        // width is about 2.4. Seen end on the formula gives 0.35, and the lower limit of 0.7 keeps
        // the wheel from vanishing.
        const float rx = std::max(0.7f, r * std::fabs(v.dx) + 0.35f * std::fabs(v.dy));
        Dot(c, v, hub, rx, r, kDarkWood);
        Dot(c, v, hub, rx * 0.7f, r * 0.72f, Shade(kWood, 0.15f));
        Dot(c, v, hub, std::max(0.4f, rx * 0.25f), 0.7f, kDarkWood);
    });
}

// The covered wagon: its bed and canvas centred on the view's ground point, the team ahead on its pole.
void AddWagon(CScene& scene, CCanvas& c, const View& v, float stride, float bob) {
    for (float f : {-7.0f, 7.0f}) {
        // The hub's height equals the wheel's radius, so wheels stand on the ground. They take no
        // bob, while the bed and canvas above them do.
        for (float side : {-5.6f, 5.6f})
            AddWheel(scene, c, v, {f, side, 3.1f}, 0);
    }
    // The bed's four sides, far to near.
    const P corners[4] = {{-9, -5, 0}, {9, -5, 0}, {9, 5, 0}, {-9, 5, 0}};
    for (int i = 0; i < 4; ++i) {
        // Joins each corner to the next, the remainder closing the ring after the fourth. Even
        // numbers are the long sides and odd ones the darker ends.
        const P a = corners[i], b = corners[(i + 1) % 4];
        const P mid{(a.fwd + b.fwd) / 2, (a.side + b.side) / 2, 0};
        scene.Add(v.Depth(mid) * 0.5f + 0.05f, [&c, v, a, b, i, bob] {
            c.FillPolygon(
                {v.X(a), v.Y({a.fwd, a.side, 3.5f + bob}), v.X(b), v.Y({b.fwd, b.side, 3.5f + bob}), v.X(b),
                 v.Y({b.fwd, b.side, 7.5f + bob}), v.X(a), v.Y({a.fwd, a.side, 7.5f + bob})},
                i % 2 == 0 ? kWood : Shade(kWood, -0.12f));
        });
    }
    // The canvas over its hoops, one cross-section after the other, its ends flaring up and out.
    for (float f = -8.5f; f <= 8.51f; f += 0.5f) {
        // Zero in the middle of the wagon and 1 at both ends; as a square it stays small until
        // near the ends, being 0.25 halfway along.
        const float flare = (f / 8.5f) * (f / 8.5f);
        const P p{f, 0, 9.5f + bob + 0.9f * flare};
        // With steps of half a pixel this holds at -8.5, 0 and 8.5, which get the darker shade.
        const bool hoop = std::fabs(std::fmod(f + 8.5f, 4.25f)) < 0.01f;
        const bool end = std::fabs(f) > 8.4f;
        // The offset keeps the whole canvas after the bed and wheels: its least depth is 20 - 8.5
        // = 11.5, while the farthest-forward wheel stays under 9.
        scene.Add(v.Depth(p) + 20, [&c, v, p, hoop, end, f, flare] {
            const float rx = (5.2f + 0.6f * flare) * std::fabs(v.dy) + 0.6f * std::fabs(v.dx);
            const float ry = 5.2f + 0.5f * flare;
            Dot(c, v, p, rx, ry, hoop ? Shade(kWhite, -0.18f) : Shade(kWhite, -0.04f));
            // The open ends of the tilt, seen when they face the viewer.
            if (end && f * v.dy > 0.3f) Dot(c, v, p, rx * 0.7f, ry * 0.7f, Shade(kDarkWood, -0.3f));
        });
    }
    const P pole{9, 0, 4.5f}, yoke{14.5f, 0, 6.5f};
    scene.Add(v.Depth(yoke) - 0.5f, [&c, v, pole, yoke] { Limb(c, v, pole, yoke, 0.8f, kDarkWood); });
    // The horse measures depth from its own origin 21 pixels ahead. Adding that origin's depth as
    // the bias makes its parts comparable with the wagon's in the shared scene.
    AddHorse(scene, c, v.Ahead(21), stride, kBay, v.Depth({21, 0, 0}));
}

// A hen, a little over five pixels tall at the QVGA scale.
void AddChicken(CScene& scene, CCanvas& c, const View& v, float stride, float peck, Rgba feathers) {
    for (int i : {-1, 1}) {
        const P foot{stride * i * 0.9f, i * 0.6f, 0};
        scene.Add(v.Depth(foot) - 1, [&c, v, foot] { Limb(c, v, {0, foot.side, 1.6f}, foot, 0.45f, kGold); });
    }
    // Tail, body, comb, head and beak are one part in a fixed order, as the bird is too small for
    // sorting them to matter.
    scene.Add(0, [&c, v, feathers, peck] {
        Dot(c, v, {-1.6f, 0, 3.6f}, 1.2f, 1.3f, Shade(feathers, -0.08f));
        Dot(c, v, {0, 0, 2.9f}, 2.1f, 1.5f, feathers);
        // A peck of 1 would lower the head by 2.2 pixels; the idle picture uses 0.5, which brings
        // it from 4.4 down to 3.3.
        const P head{1.7f, 0, 4.4f - peck * 2.2f};
        Dot(c, v, {head.fwd + 0.1f, 0, head.up + 0.9f}, 0.45f, 0.5f, kApple);
        Dot(c, v, head, 0.95f, 0.95f, feathers);
        Dot(c, v, {head.fwd + 1.0f, 0, head.up - 0.1f}, 0.5f, 0.3f, kGold);
    });
}

void AddRabbit(CScene& scene, CCanvas& c, const View& v, float hop, Rgba fur) {
    // The hop is added to each point's height, so the animal rises as a whole, while its shadow is
    // painted separately and stays on the ground.
    scene.Add(0, [&c, v, hop, fur] {
        Dot(c, v, {-1.2f, 0, 1.9f + hop}, 2.0f, 1.8f, fur);
        Dot(c, v, {-3.0f, 0, 2.3f + hop}, 0.8f, 0.8f, kWhite);
        Dot(c, v, {0.8f, 0, 1.6f + hop}, 1.4f, 1.3f, fur);
        const P head{2.0f, 0, 3.3f + hop};
        for (float side : {-0.4f, 0.4f})
            Limb(c, v, {head.fwd - 0.3f, side, head.up + 0.6f}, {head.fwd - 0.8f, side, head.up + 3.4f},
                 0.65f, Shade(fur, -0.1f));
        Dot(c, v, head, 1.2f, 1.1f, fur);
        Dot(c, v, {head.fwd + 0.8f, 0.35f, head.up + 0.2f}, 0.25f, 0.25f, kInk);
    });
}

// ---------------------------------------------------------------------------------------------------------
// Who is who

enum class Figure { Person, Rider, Wagon, Chicken, Rabbit };

struct Character {
    Figure figure;
    // Left empty for the wagon and the animals, whose sizes are fixed in their own painting
    // functions; FigureHeight therefore reads the height here for persons only.
    Look look;
};

Look Person(float height, Rgba skin, Rgba hair, Rgba shirt, Rgba coat, Rgba legs, Hat hat, Rgba hatColour,
            Rgba accent, Item item) {
    // Extras such as beard, vest or skirt start switched off, and the caller sets the ones it
    // wants.
    Look look{};
    look.height = height;
    look.skin = skin;
    look.hair = hair;
    look.shirt = shirt;
    look.coat = coat;
    look.legs = legs;
    look.boots = kBoot;
    look.hat = hatColour;
    look.accent = accent;
    look.hatKind = hat;
    look.item = item;
    return look;
}

// The person or animal a sprite set or portrait shows, by the first word of its name.
Character CharacterOf(const std::string& name) {
    // Without an underscore, find gives npos and the whole name is taken, so "sheriff" and a name
    // beginning with "sheriff_" lead to the same look.
    std::string who = name.substr(0, name.find('_'));
    // The portraits spell the women's word out.
    if (who == "civfemale") who = "civfem";
    if (who == "settlerfemale") who = "settlerfem";
    const Rgba fair = kSkin, tanned = Shade(kSkin, -0.12f), weathered = Shade(kSkin, -0.2f);
    if (who == "banditmale") {
        Look l = Person(19, tanned, kBlack, Shade(kRedDirt, -0.2f), kBandit, kGrey, Hat::Stetson, kBlack,
                        Rgba{176, 36, 40}, Item::Pistol);
        l.longCoat = l.mask = true;
        return {Figure::Person, l};
    }
    if (who == "banditfem") {
        Look l = Person(18, fair, Rgba{150, 60, 34}, Rgba{150, 40, 44}, kBandit, kBandit, Hat::Stetson,
                        Shade(kBandit, -0.2f), Rgba{176, 36, 40}, Item::Pistol);
        l.mask = l.vest = true;
        return {Figure::Person, l};
    }
    if (who == "gunslinger") {
        Look l = Person(19, tanned, kBrownHair, kParchment, kBlack, Shade(kGrey, -0.2f), Hat::Stetson, kBlack,
                        kBrass, Item::Pistol);
        l.vest = true;
        l.moustache = true;
        return {Figure::Person, l};
    }
    if (who == "civmale") {
        Look l = Person(17, fair, kBrownHair, kWhite, Shade(kLeather, 0.1f), kDenim, Hat::Bowler, kLeather,
                        kLeather, Item::Hammer);
        l.vest = true;
        return {Figure::Person, l};
    }
    if (who == "civfem") {
        Look l = Person(17, fair, kBlonde, kWhite, kDress, kDress, Hat::Bun, kBlonde, kBlonde, Item::Bucket);
        l.skirt = true;
        return {Figure::Person, l};
    }
    if (who == "settlermale") {
        Look l = Person(16, tanned, kBrownHair, Rgba{190, 110, 70}, kDenim, kDenim, Hat::Straw, kSand,
                        Shade(kSand, -0.3f), Item::None);
        l.beard = true;
        return {Figure::Person, l};
    }
    if (who == "settlerfem") {
        Look l = Person(16, fair, kBrownHair, kParchment, kGingham, kGingham, Hat::Bonnet, kParchment,
                        kGingham, Item::None);
        l.skirt = true;
        return {Figure::Person, l};
    }
    if (who == "sheriff") {
        Look l = Person(19, tanned, kGreyHair, kParchment, kTan, kDenim, Hat::Stetson, Shade(kTan, 0.25f),
                        kLeather, Item::Rifle);
        l.longCoat = l.badge = l.moustache = true;
        // The only look on horseback. It still describes a person, who is painted without the
        // horse in portraits and when falling.
        return {Figure::Rider, l};
    }
    if (who == "deputy") {
        Look l = Person(17, tanned, kBrownHair, kCloth, kLeather, kDust, Hat::Stetson, kTan, kDarkWood,
                        Item::Pistol);
        l.vest = l.badge = true;
        return {Figure::Person, l};
    }
    if (who == "mayor") {
        Look l = Person(18, fair, kGreyHair, kWhite, kBlack, kGrey, Hat::TopHat, kBlack, Rgba{0, 0, 0, 0},
                        Item::None);
        l.longCoat = l.moustache = true;
        return {Figure::Person, l};
    }
    if (who == "drunk") {
        Look l = Person(17, weathered, kGreyHair, Rgba{150, 140, 110}, Rgba{120, 100, 80}, Rgba{110, 96, 80},
                        Hat::Slouch, Rgba{100, 86, 70}, kDust, Item::Bottle);
        l.beard = l.redNose = true;
        return {Figure::Person, l};
    }
    if (who == "madrussian") {
        Look l = Person(19, Shade(kSkin, 0.05f), kBlack, Shade(kWhite, -0.1f), kBlack, kBlack, Hat::TopHat,
                        kBlack, kRuby, Item::None);
        l.longCoat = l.moustache = true;
        return {Figure::Person, l};
    }
    if (who == "prospector") {
        Look l = Person(16, weathered, kGreyHair, Rgba{170, 60, 50}, Rgba{170, 60, 50}, kLeather, Hat::Slouch,
                        Shade(kDust, -0.25f), kDust, Item::Pick);
        l.beard = l.pickOnShoulder = true;
        return {Figure::Person, l};
    }
    if (who == "wagon") return {Figure::Wagon, {}};
    if (who == "chicken") return {Figure::Chicken, {}};
    if (who == "rabbit") return {Figure::Rabbit, {}};
    // An unknown name still gets a figure, a hatless person in a white shirt, so a type new to the
    // table gives a sheet rather than a failure.
    return {Figure::Person,
            Person(17, fair, kBrownHair, kWhite, kWhite, kDenim, Hat::None, kBlack, kBlack, Item::None)};
}

// ---------------------------------------------------------------------------------------------------------
// Sheets

// One sprite set as the type table uses it.
struct SetPlan {
    std::string name;
    CharacterAnimKind kind = CharacterAnimKind::Idle;
    int perRow = 1;  // frames a facing runs through
    // The total over the sheet, which need not fill the last row.
    int frames = 1;
    // The table's point per row in 480x640 pixels; rows that no facing starts on take the first one known.
    int anchorX[kFacingCount] = {};
    int anchorY[kFacingCount] = {};
};

int RowCount(const SetPlan& plan) {
    // Rounds up, so a partly filled row counts: 33 frames at 4 a row need 9 rows.
    return (plan.frames + plan.perRow - 1) / plan.perRow;
}

CCanvas Rotated(const CCanvas& src, float cx, float cy, float angle) {
    CCanvas out(src.Width(), src.Height());
    const float co = std::cos(angle), si = std::sin(angle);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            const float px = x + 0.5f - cx, py = y + 0.5f - cy;
            // Works backwards from each target pixel to its source, so turning leaves no holes;
            // targets whose source lies outside stay transparent. With y growing downwards a
            // positive angle turns clockwise, taking a head above the centre to the right.
            const int sx = static_cast<int>(std::floor(co * px + si * py + cx));
            const int sy = static_cast<int>(std::floor(-si * px + co * py + cy));
            if (sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height()) out.Set(x, y, src.Get(sx, sy));
        }
    }
    return out;
}

void GroundShadow(CCanvas& c, const View& v, float rx, float ry) {
    // Painted at once rather than queued, so the shadow lies beneath the parts the scene paints
    // later.
    c.FillEllipse(v.gx, v.gy, rx * v.s, ry * v.s, kShadow);
}

// Paints one frame's figure standing on the scratch canvas's ground point.
void PaintFigure(CCanvas& c, const Character& who, const View& v, const Motion& m, float still) {
    CScene scene;
    switch (who.figure) {
        case Figure::Person:
            GroundShadow(c, v, who.look.height * 0.28f, who.look.height * 0.1f);
            AddPerson(scene, c, v, who.look, m, 0);
            break;
        case Figure::Rider: {
            GroundShadow(c, v, 10, 4);
            AddHorse(scene, c, v, m.stride, kBay, 0);
            Motion seated = m;
            seated.seated = true;
            seated.seatUp = 12.2f;
            // The horse's legs use the stride; the rider's arms must not swing with them.
            seated.stride = 0;
            // Depth 30 places the rider after the horse's body but before a head that is coming
            // towards the viewer.
            AddPerson(scene, c, v, who.look, seated, 30);
            break;
        }
        case Figure::Wagon:
            c.FillEllipse(v.gx, v.gy, 11 * v.s, 6 * v.s, kShadow);
            AddWagon(scene, c, v, m.stride, m.lift * 2);
            break;
        case Figure::Chicken:
            GroundShadow(c, v, 2.2f, 0.9f);
            // The last argument of this function is used for the hen alone, as the depth of its
            // peck.
            AddChicken(scene, c, v, m.stride, still, Rgba{236, 230, 216});
            break;
        case Figure::Rabbit:
            GroundShadow(c, v, 2.6f, 1.0f);
            AddRabbit(scene, c, v, m.lift, Rgba{150, 128, 104});
            break;
    }
    scene.Paint();
}

float FigureHeight(const Character& who) {
    switch (who.figure) {
        case Figure::Person:
            return who.look.height;
        case Figure::Rider:
            return 26;
        case Figure::Wagon:
            return 18;
        case Figure::Chicken:
            return 5.5f;
        case Figure::Rabbit:
            return 6.5f;
    }
    return 17;
}

// The figure of one frame on a scratch canvas; the ground point is at (kGroundX, kGroundY) times the scale.
CCanvas PaintFrame(const SetPlan& plan, const Character& who, int row, int step, int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(kScratchW * scale, kScratchH * scale);
    // Rows past the last facing are painted with the last one instead of reading beyond the
    // direction tables.
    const int facing = std::min(row, kFacingCount - 1);
    const View v{kGroundX * s, kGroundY * s, s, kFacingX[facing], kFacingY[facing]};
    // Dividing by the frame count leaves the closing position out, so a loop does not show it
    // twice: four frames stand at 0, 90, 180 and 270 degrees, with strides of 1, 0, -1 and 0.
    const float phase = 2 * kPi * step / plan.perRow;
    Motion m;
    float tilt = 0;
    switch (plan.kind) {
        case CharacterAnimKind::Walk:
            m.stride = std::cos(phase);
            // A rabbit is in the air for the first half of the cycle and on the ground for the
            // second. The others bob twice a cycle, highest when the legs pass each other.
            m.lift = who.figure == Figure::Rabbit ? 1.2f * std::max(0.0f, std::sin(phase))
                                                  : 0.25f * std::fabs(std::sin(phase));
            break;
        case CharacterAnimKind::Fight:
            m.action = step;
            m.actionFrames = plan.perRow;
            m.stride = 0.3f;
            break;
        case CharacterAnimKind::Fall:
            // The first frame is already tilted and the last one lies flat: four frames give 22.5,
            // 45, 67.5 and 90 degrees.
            tilt = 0.5f * kPi * (step + 1) / plan.perRow;
            break;
        case CharacterAnimKind::GetUp:
            // Starts a little above flat and stops short of upright: four frames give 72, 54, 36
            // and 18 degrees.
            tilt = 0.5f * kPi * (plan.perRow - step) / (plan.perRow + 1);
            break;
        case CharacterAnimKind::Idle:
            break;
    }
    // The drunk never stands quite straight.
    const bool drunk = plan.name.rfind("drunk", 0) == 0;
    // A rider who falls is thrown from the saddle; the horse runs off.
    Character figure = who;
    if (tilt != 0 && figure.figure == Figure::Rider) figure.figure = Figure::Person;
    // Sways only when no fall has set a tilt. At step 0 the lean is 0.1 radians; at step 1 of 4 it
    // is -0.08 + 0.04 = -0.04.
    if (drunk && tilt == 0) tilt = (step % 2 == 0 ? 0.1f : -0.08f) + 0.04f * std::sin(phase);
    PaintFigure(c, figure, v, m,
                plan.kind == CharacterAnimKind::Idle && who.figure == Figure::Chicken ? 0.5f : 0);
    // An exact test works because tilt is still the literal 0 if nothing set it; returning here
    // spares upright frames the coarser edges of a resampled picture.
    if (tilt == 0) return c;
    // Falling figures topple away from the frame's near edge, so that a figure lying down fits its frame.
    const bool headRight = plan.anchorX[row] / 2.0f < FigureHeight(figure) + 2;
    return Rotated(c, v.gx, v.gy, headRight ? tilt : -tilt);
}

struct Extent {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int lowestSolid = -1;
};

Extent Measure(const CCanvas& c) {
    // Starts inside out, so the first visible pixel sets the sides. A blank picture keeps right,
    // bottom and lowestSolid at -1.
    Extent e{c.Width(), c.Height(), -1, -1, -1};
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const uint8_t a = c.Get(x, y).a;
            if (a == 0) continue;
            e.left = std::min(e.left, x);
            e.top = std::min(e.top, y);
            e.right = std::max(e.right, x);
            e.bottom = std::max(e.bottom, y);
            // The shadow counts towards the box, so it is not cut off, but not towards the feet,
            // which would otherwise be placed too low.
            if (a >= kSolid) e.lowestSolid = std::max(e.lowestSolid, y);
        }
    }
    return e;
}

// The anchor at this scale, as the game brings the table's 480x640 value to the device.
int Scaled(int vga, int scale) {
    // At scale 2 the value is unchanged; at scale 1 it is halved and rounded down, so 33 becomes
    // 16.
    return (vga * 128 * scale) >> 8;
}

struct Placed {
    CCanvas picture;
    // The scratch picture's corner within its cell, usually negative because the wide empty margin
    // hangs outside.
    int x;
    int y;
};

// Paints every frame of a set and places it on its anchor. Returns the share of its size a person must shrink
// to, so that no frame reaches over the top of its cell; 1 when all fit.
float PlaceFrames(const SetPlan& plan, const Character& who, int scale, std::vector<Placed>& placed,
                  int& width, int& height) {
    float fit = 1;
    // The results are reset at the start because DrawSheet may call this a second time with a
    // smaller figure.
    width = height = 1;
    placed.clear();
    for (int f = 0; f < plan.frames; ++f) {
        const int row = f / plan.perRow;
        CCanvas picture = PaintFrame(plan, who, row, f % plan.perRow, scale);
        const Extent e = Measure(picture);
        const int ax = Scaled(plan.anchorX[row], scale), ay = Scaled(plan.anchorY[row], scale);
        // People and animals stand with their lowest solid pixel on the anchor's row; the wagon's point is
        // the middle of the ground under it.
        const int ground =
            who.figure == Figure::Wagon || e.lowestSolid < 0 ? kGroundY * scale : e.lowestSolid;
        // Brings the ground point onto the anchor. With an anchor of (20, 30) and feet on row 101
        // at scale 1, the picture goes to (-65, -71).
        int x = ax - kGroundX * scale, y = ay - ground;
        // The figure needs more rows above its feet than the anchor leaves. With the anchor on row
        // 24, feet on row 101 and the top on row 74, it is 28 rows high and must shrink to 24/28,
        // about 0.86.
        if (y + e.top < 0 && ground > e.top)
            fit = std::min(fit, static_cast<float>(ay) / (ground - e.top + 1));
        // If something would still stick out at the left or top, the frame is pushed into the
        // cell, which gives up the exact anchor position rather than cutting off pixels.
        x = std::max(x, -e.left);
        y = std::max(y, -e.top);
        // One cell size serves the whole sheet, so it grows to the largest frame and takes in the
        // anchor as well.
        width = std::max({width, x + e.right + 1, ax + 1});
        height = std::max({height, y + e.bottom + 1, ay + 1});
        placed.push_back({std::move(picture), x, y});
    }
    return fit;
}

CCanvas DrawSheet(const SetPlan& plan, int scale) {
    Character who = CharacterOf(plan.name);
    std::vector<Placed> placed;
    int width = 1, height = 1;
    const float fit = PlaceFrames(plan, who, scale, placed, width, height);
    // A person taller than the table's points allow is drawn a little smaller, feet still on the point.
    if (fit < 1 && who.figure != Figure::Wagon && who.figure != Figure::Chicken &&
        who.figure != Figure::Rabbit) {
        // The extra 3 percent leaves a margin for rounding: a height of 17 with a fit of 0.857
        // becomes about 14.1. For a rider this shrinks the person and not the horse.
        who.look.height *= fit * 0.97f;
        // The new share is ignored, so there is one round of shrinking; a small remaining overrun
        // is handled by the push into the cell.
        PlaceFrames(plan, who, scale, placed, width, height);
    }
    CCanvas sheet(width * plan.perRow, height * RowCount(plan));
    for (int f = 0; f < plan.frames; ++f) {
        const Placed& p = placed[static_cast<size_t>(f)];
        // The picture is larger than its cell, but what hangs over into the neighbours is
        // transparent, and drawing it leaves their pixels alone.
        sheet.Draw(p.picture, (f % plan.perRow) * width + p.x, (f / plan.perRow) * height + p.y);
    }
    return sheet;
}

// ---------------------------------------------------------------------------------------------------------
// Portraits

constexpr int kPortrait = 40;

CCanvas DrawPortrait(const std::string& name, int scale) {
    const float s = static_cast<float>(scale), size = kPortrait * s;
    CCanvas c(kPortrait * scale, kPortrait * scale);
    c.Paint(
        0, 0, size, size, [](float, float) { return true; },
        [size](float, float y) { return Mix(Shade(kSky, 0.2f), kSand, y / size); });
    c.FillRect(0, size * 0.72f, size, size * 0.28f, Shade(kPackedDirt, 0.1f));
    const Character who = CharacterOf(name);
    CScene scene;
    switch (who.figure) {
        case Figure::Person:
        case Figure::Rider: {
            const float h = 62;
            // The ground point is far below the picture, at 17 + 0.875 * 62 = 71.25 of 40 rows.
            // That puts the head's centre on row 17 and leaves only head and chest in view, turned
            // slightly to the right.
            const View v{20 * s, (17 + 0.875f * h) * s, s, 0.25f, 0.97f};
            Look look = who.look;
            look.height = h;
            AddPerson(scene, c, v, look, Motion{}, 0);
            break;
        }
        case Figure::Wagon: {
            const View v{25 * s, 27 * s, s * 0.85f, -kR, kR};
            AddWagon(scene, c, v, 0, 0);
            break;
        }
        case Figure::Chicken:
            // Animals a few pixels tall are enlarged through the view's scale, as their painters
            // have no height to set.
            AddChicken(scene, c, View{18 * s, 34 * s, s * 4.2f, -1, 0}, 0, 0, Rgba{236, 230, 216});
            break;
        case Figure::Rabbit:
            AddRabbit(scene, c, View{22 * s, 34 * s, s * 3.6f, -1, 0}, 0, Rgba{150, 128, 104});
            break;
    }
    scene.Paint();
    // A dark frame, as the building portraits have.
    for (int i = 0; i < scale; ++i) {
        // The frame goes on after the scene and overwrites pixels, so it covers any part of the
        // figure that reaches the border. It is as many pixels thick as the scale.
        const int e = kPortrait * scale - 1 - i;
        for (int k = 0; k < kPortrait * scale; ++k) {
            c.Set(k, i, kDarkWood);
            c.Set(k, e, kDarkWood);
            c.Set(i, k, kDarkWood);
            c.Set(e, k, kDarkWood);
        }
    }
    return c;
}

// ---------------------------------------------------------------------------------------------------------
// What the type table asks for

SetPlan* FindPlan(std::vector<SetPlan>& plans, const char* name) {
    for (SetPlan& plan : plans) {
        // The pointer returned goes into the vector and is lost once another plan is added, so
        // AddUse looks it up afresh for each animation.
        if (plan.name == name) return &plan;
    }
    return nullptr;
}

void AddUse(std::vector<SetPlan>& plans, const CharacterAnimation& animation, CharacterAnimKind kind) {
    const char* name = animation.spriteSet->CStr();
    SetPlan* plan = FindPlan(plans, name);
    if (plan == nullptr) {
        plans.push_back({});
        plan = &plans.back();
        plan->name = name;
        plan->kind = kind;
    }
    // An animation with no frames per facing still counts as a single frame, which keeps perRow
    // from being zero in later divisions. The caller has already checked that the sprite set is
    // not null.
    const int per = std::max<int>(1, animation.framesPerDirection);
    // The animation with the longest run decides the row length and how the frames are painted; on
    // a tie the first one stays. A standing pose that shares a walking set thus shows a frame of
    // the walk.
    if (per > plan->perRow) {
        plan->perRow = per;
        plan->kind = kind;
    }
    // A full set has one run for each facing, so 4 frames across 8 facings make 32. The loop below
    // extends this if a run begins later: one starting at 32 needs 36.
    int frames = animation.framesPerDirection > 0 ? kFacingCount * per : 1;
    for (int8_t first : animation.firstFrame)
        frames = std::max(frames, first + per);
    plan->frames = std::max(plan->frames, frames);
}

// Each row takes the point of a facing that starts on it; the others the first point known.
void SetAnchors(SetPlan& plan, const CCharacterTypeTable& table) {
    bool known[kFacingCount] = {};
    for (const CharacterType* type : table) {
        for (const CharacterAnimation& animation : type->animations) {
            if (animation.spriteSet == nullptr || !animation.spriteSet->Equals(plan.name.c_str())) continue;
            for (int d = 0; d < kFacingCount; ++d) {
                // Depends on the final row length, so it must run after AddUse has seen the whole
                // table.
                const int row = animation.firstFrame[d] / plan.perRow;
                // A run starting in the middle of a row has no row of its own to give a point to.
                if (animation.firstFrame[d] % plan.perRow != 0 || row >= kFacingCount) continue;
                // A point of (0, 0) is taken as not filled in. Where several animations give a
                // point for one row, the last one read stays.
                if (animation.anchorX[d] == 0 && animation.anchorY[d] == 0) continue;
                plan.anchorX[row] = animation.anchorX[d];
                plan.anchorY[row] = animation.anchorY[d];
                known[row] = true;
            }
        }
    }
    int first = 0;
    // If no row has a point, first ends at kFacingCount, the loop below does nothing and the
    // anchors remain zero.
    while (first < kFacingCount && !known[first])
        ++first;
    for (int row = 0; row < kFacingCount && first < kFacingCount; ++row) {
        if (known[row]) continue;
        plan.anchorX[row] = plan.anchorX[first];
        plan.anchorY[row] = plan.anchorY[first];
    }
}

}  // namespace

void AddCharacterArt(std::vector<ArtFile>& files) {
    CCharacterTypeTable table;
    // If the table cannot be made, no character files are listed at all.
    if (!CreateCharacterTypes(table)) return;
    // Comes before the plans, since SetAnchors reads its points from this same table.
    SetCharacterSpriteAnchors(table, 256);
    std::vector<SetPlan> plans;
    std::vector<std::string> portraits;
    for (const CharacterType* type : table) {
        for (int kind = 0; kind < kCharacterAnimKindCount; ++kind) {
            if (type->animations[kind].spriteSet != nullptr)
                AddUse(plans, type->animations[kind], static_cast<CharacterAnimKind>(kind));
        }
        const std::string portrait = type->portraitSprite.CStr();
        // Types may share a portrait; the search lists each name once and keeps the table's order.
        if (std::find(portraits.begin(), portraits.end(), portrait) == portraits.end())
            portraits.push_back(portrait);
    }
    for (SetPlan& plan : plans) {
        // A separate pass, because only now are row lengths and frame counts settled. The closure
        // copies the plan, as the vector and the table are gone by the time it draws.
        SetAnchors(plan, table);
        files.push_back({"characters/" + plan.name, ArtFormat::Rgba,
                         [plan](int scale) { return DrawSheet(plan, scale); }});
    }
    for (const std::string& portrait : portraits) {
        // Needs no alpha, since the background fills the whole square.
        files.push_back({"characters/" + portrait, ArtFormat::Rgb,
                         [portrait](int scale) { return DrawPortrait(portrait, scale); }});
    }
}
