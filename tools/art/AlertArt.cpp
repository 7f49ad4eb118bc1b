// The alert buttons above the bottom HUD: one small badge per kind of trouble or news in the town.
#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;

// The badge's side at the QVGA scale: the row spaces its buttons 16 pixels apart.
constexpr int kBadge = 14;

// Frame 0 as shown, 1 focused (a gold rim), 2 pressed (darker).
void Badge(CCanvas& c, int frame, Rgba colour) {
    const float w = static_cast<float>(c.Width());
    const Rgba rim = frame == 1 ? kGold : kInk;
    c.FillRoundRect(0, 0, w, w, w * 0.25f, rim);
    c.FillRoundRect(w * 0.1f, w * 0.1f, w * 0.8f, w * 0.8f, w * 0.2f,
                    frame == 2 ? Shade(colour, -0.3f) : colour);
}

void Glyph(CCanvas& c, int kind) {
    const float w = static_cast<float>(c.Width());
    const float m = w / 2;
    switch (kind) {
        case 0:  // attack: crossed blades
            c.Line(w * 0.28f, w * 0.28f, w * 0.72f, w * 0.72f, w * 0.1f, kBone);
            c.Line(w * 0.72f, w * 0.28f, w * 0.28f, w * 0.72f, w * 0.1f, kBone);
            break;
        case 1:  // drunk: a bottle
            c.FillRect(w * 0.42f, w * 0.22f, w * 0.16f, w * 0.2f, kLeaf);
            c.FillRoundRect(w * 0.34f, w * 0.4f, w * 0.32f, w * 0.38f, w * 0.08f, kLeaf);
            break;
        case 2:  // employ: a pick
            c.Line(w * 0.32f, w * 0.75f, w * 0.62f, w * 0.3f, w * 0.1f, kWood);
            c.Line(w * 0.3f, w * 0.32f, w * 0.78f, w * 0.42f, w * 0.1f, kRail);
            break;
        case 3:  // food: an apple
            c.FillEllipse(m, w * 0.56f, w * 0.24f, w * 0.22f, kApple);
            c.Line(m, w * 0.36f, w * 0.58f, w * 0.22f, w * 0.07f, kDarkWood);
            break;
        case 4:  // hire: a sign on a post
            c.FillRect(w * 0.46f, w * 0.5f, w * 0.08f, w * 0.3f, kDarkWood);
            c.FillRect(w * 0.24f, w * 0.24f, w * 0.52f, w * 0.3f, kParchment);
            break;
        case 5:  // homeless: a house
            c.FillRect(w * 0.3f, w * 0.48f, w * 0.4f, w * 0.3f, kWood);
            c.FillPolygon({w * 0.2f, w * 0.5f, m, w * 0.2f, w * 0.8f, w * 0.5f}, kRedLeaf);
            break;
        case 6:  // info: an exclamation mark
            c.FillRect(w * 0.43f, w * 0.2f, w * 0.14f, w * 0.38f, kWhite);
            c.FillEllipse(m, w * 0.72f, w * 0.08f, w * 0.08f, kWhite);
            break;
        case 7:  // repair: a hammer
            c.Line(w * 0.3f, w * 0.75f, w * 0.6f, w * 0.4f, w * 0.1f, kWood);
            c.FillRect(w * 0.44f, w * 0.2f, w * 0.36f, w * 0.18f, kIron);
            break;
        case 8:  // thirst: a drop
            c.FillEllipse(m, w * 0.6f, w * 0.2f, w * 0.2f, kSky);
            c.FillPolygon({w * 0.32f, w * 0.56f, m, w * 0.2f, w * 0.68f, w * 0.56f}, kSky);
            break;
        default:  // harvest: an axe
            c.Line(w * 0.3f, w * 0.78f, w * 0.62f, w * 0.28f, w * 0.1f, kWood);
            c.FillPolygon({w * 0.52f, w * 0.2f, w * 0.8f, w * 0.3f, w * 0.68f, w * 0.48f}, kRail);
            break;
    }
}

CCanvas AlertBadge(int s, int kind, Rgba colour) {
    const int side = kBadge * s;
    CCanvas sheet(side * 3, side);
    for (int frame = 0; frame < 3; ++frame) {
        CCanvas c(side, side);
        Badge(c, frame, colour);
        Glyph(c, kind);
        sheet.Draw(c, frame * side, 0);
    }
    return sheet;
}

}  // namespace

void AddAlertArt(std::vector<ArtFile>& files) {
    struct Kind {
        const char* name;
        Rgba colour;
    };
    const Kind kinds[] = {{"attack", kRuby},  {"drunk", kAmethyst}, {"employ", kBrass},  {"food", kRedDirt},
                          {"hire", kLeather}, {"homeless", kCloth}, {"info", kSapphire}, {"repair", kStone},
                          {"thirst", kWater}, {"harvest", kGrass}};
    for (int kind = 0; kind < 10; ++kind) {
        const Rgba colour = kinds[kind].colour;
        files.push_back({std::string("hud/btn_alert_") + kinds[kind].name, ArtFormat::Rgba,
                         [kind, colour](int s) { return AlertBadge(s, kind, colour); }});
    }
}
