// The gameplay HUD's pictures: the bottom bar and the top bar of each screen shape, the building panel, the
// soft-key and HUD buttons, the dotted line, the order cursors and the camera cursor. The bars are laid
// out from the game's own HUD metrics, so the panels sit where the game draws into them.
#include <cmath>

#include "game/common/ScreenMetrics.h"
#include "tools/art/Catalogue.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;

constexpr float kPi = 3.14159265f;

// The QVGA-scale metrics of a logical screen.
ScreenMetrics MetricsOf(int width, int height) {
    ScreenMetrics metrics;
    SetupScreenMetrics(metrics, width, height, 0);
    return metrics;
}

int M(const ScreenMetrics& metrics, int index) {
    return metrics.hudMetrics[index];
}

void Planks(CCanvas& c, float s) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.FillRect(0, 0, w, h, kDarkWood);
    for (float y = 0; y < h; y += 9 * s) {
        c.FillRect(0, y + 1 * s, w, 7 * s, Shade(kWood, -0.15f));
        c.FillRect(0, y + 1 * s, w, 1 * s, Shade(kWood, 0.1f));
    }
}

// A recessed panel with a rim, where the game writes or draws.
void Inset(CCanvas& c, float x, float y, float w, float h, float s, Rgba face) {
    c.FillRoundRect(x - 1 * s, y - 1 * s, w + 2 * s, h + 2 * s, 3 * s, kInk);
    c.FillRoundRect(x, y, w, h, 2 * s, face);
}

// The bottom bar of a screen shape: the portrait's frame at the left, the parchment for the name, the
// title and the counters in the middle, and the well of the four HUD buttons at the right. The 320-wide
// layout centres the 240-wide panel between wooden wings. The picture is pictureWidth wide; planks fill what
// lies beyond the screen shape's width.
CCanvas BottomBar(int s, int width, int height, int pictureWidth) {
    const ScreenMetrics m = MetricsOf(width, height);
    CCanvas c(pictureWidth * s, M(m, kHudBottomBarHeight) * s);
    const float f = static_cast<float>(s);
    Planks(c, f);
    const float left = static_cast<float>(M(m, kHudPortraitX));
    Inset(c, (left - 2) * f, (M(m, kHudPortraitY) - 2) * f, (M(m, kHudInfoPanelWidth) + 4) * f,
          (M(m, kHudInfoPanelHeight) + 4) * f, f, Shade(kLeather, -0.4f));
    const float nameX = static_cast<float>(M(m, kHudNameLabelX)) - 4;
    const float nameW = static_cast<float>(M(m, kHudNameLabelWidth)) + 8;
    Inset(c, nameX * f, (M(m, kHudNameLabelY) - 3) * f, nameW * f, 58 * f, f, kParchment);
    const float wellX = static_cast<float>(M(m, kHudBuildButtonX)) - 2;
    Inset(c, wellX * f, 3 * f, (width - wellX - (width - 240) / 2.0f - 2) * f, 50 * f, f,
          Shade(kLeather, -0.2f));
    Inset(c, (M(m, kHudNextUnitButtonX) - 2) * f, 0, 52 * f, 25 * f, f, Shade(kLeather, -0.2f));
    return c;
}

// The top bar, pictureWidth wide: a parchment strip with the icon of each counter just left of its text.
CCanvas TopBar(int s, int width, int height, int pictureWidth) {
    const ScreenMetrics m = MetricsOf(width, height);
    const float f = static_cast<float>(s);
    CCanvas c(pictureWidth * s, 18 * s);
    c.FillRect(0, 0, pictureWidth * f, 18 * f, kDarkWood);
    c.FillRect(0, 1 * f, pictureWidth * f, 15 * f, kParchment);
    for (int counter = 0; counter < 5; ++counter) {
        // Each icon keeps between the limit of the counter before it and its own text's x.
        const float x = (M(m, kHudCounterX + counter) - 5) * f, y = 8.5f * f, r = 3.5f * f;
        switch (counter) {
            case 0:  // people: a head and shoulders
                c.FillEllipse(x, y - 2 * f, 2.2f * f, 2.2f * f, kInk);
                c.FillEllipse(x, y + 4 * f, r, 3 * f, kInk);
                break;
            case 1:  // food: an apple
                c.FillEllipse(x, y + 0.5f * f, r * 0.8f, r * 0.8f, kApple);
                c.Line(x, y - 3 * f, x + 1.5f * f, y - 5 * f, 1.2f * f, kLeaf);
                break;
            case 2:  // water: a drop
                c.FillEllipse(x, y + 1.5f * f, r * 0.7f, r * 0.7f, kWater);
                c.FillPolygon({x - r * 0.62f, y + 0.5f * f, x, y - 5 * f, x + r * 0.62f, y + 0.5f * f},
                              kWater);
                break;
            case 3:  // gold: a coin
                c.FillEllipse(x, y, r * 0.85f, r * 0.85f, Shade(kGold, -0.25f));
                c.FillEllipse(x, y, r * 0.6f, r * 0.6f, kGold);
                break;
            default:  // wood: a log
                c.FillRoundRect(x - r, y - 2.5f * f, 2 * r, 5 * f, 2 * f, kWood);
                c.FillEllipse(x + r - 1 * f, y, 1.8f * f, 2.4f * f, kSand);
                break;
        }
    }
    return c;
}

// The shelf behind the building's command buttons, pictureWidth wide, with a socket for each of the six
// slots where the metrics of the screen put them.
CCanvas BuildPanel(int s, int width, int height, int pictureWidth) {
    const ScreenMetrics m = MetricsOf(width, height);
    const float f = static_cast<float>(s);
    CCanvas c(pictureWidth * s, M(m, kHudBuildingPanelHeight) * s);
    Planks(c, f);
    c.FillRect(0, 0, static_cast<float>(pictureWidth) * f, 1 * f, kInk);
    const int rowY = M(m, kHudCommandRowY) - M(m, kHudBuildPanelY);
    for (int slot = 0; slot < 6; ++slot)
        c.FillRoundRect((M(m, kHudCommandSlotX + slot) - M(m, kHudBuildPanelX) - 1) * f, (rowY - 1) * f,
                        26 * f, 26 * f, 3 * f, Shade(kDarkWood, -0.4f));
    return c;
}

// Normal and pressed frames of the soft-key buttons, whose captions the game writes.
CCanvas SoftKey(int s) {
    CCanvas sheet(2 * 52 * s, 15 * s);
    const float f = static_cast<float>(s);
    for (int frame = 0; frame < 2; ++frame) {
        const float x = frame * 52 * f;
        sheet.FillRoundRect(x, 0, 52 * f, 15 * f, 4 * f, kInk);
        sheet.FillRoundRect(x + 1 * f, 1 * f, 50 * f, 13 * f, 3 * f,
                            frame == 0 ? kLeather : Shade(kLeather, -0.35f));
        sheet.FillRect(x + 5 * f, frame == 0 ? 2.5f * f : 11 * f, 42 * f, 1 * f, WithAlpha(kWhite, 0.25f));
    }
    return sheet;
}

// What a HUD button shows.
enum class Glyph { Build, Tools, Task, Map, NextUnit, NextCombat };

void PaintGlyph(CCanvas& c, Glyph glyph, float x0, float f) {
    const float cx = x0 + 12 * f, cy = 11 * f;
    switch (glyph) {
        case Glyph::Build: {
            // A saw and a hammer crossed: the saw's blade rising to the right from its handle, the hammer's
            // handle rising to the left under its iron head.
            const std::vector<float> blade = {cx - 5 * f,    cy + 2.5f * f, cx + 7.5f * f, cy - 6.5f * f,
                                              cx + 8.5f * f, cy - 4.5f * f, cx - 3 * f,    cy + 5 * f};
            c.FillPolygon(blade, kInk);
            c.FillPolygon({cx - 4.4f * f, cy + 2.7f * f, cx + 7.3f * f, cy - 5.7f * f, cx + 7.8f * f,
                           cy - 4.7f * f, cx - 3.2f * f, cy + 4.2f * f},
                          kRail);
            for (int tooth = 0; tooth < 5; ++tooth) {
                const float tx = cx - 2 * f + tooth * 2.2f * f, ty = cy + 3.4f * f - tooth * 1.6f * f;
                c.FillPolygon({tx, ty, tx + 1.4f * f, ty - 1 * f, tx + 1.2f * f, ty + 0.9f * f}, kIron);
            }
            c.FillRoundRect(cx - 9 * f, cy + 1.5f * f, 5.5f * f, 5.5f * f, 1.5f * f, kInk);
            c.FillRoundRect(cx - 8.4f * f, cy + 2.1f * f, 4.3f * f, 4.3f * f, 1.2f * f, kRedLeaf);
            c.Line(cx + 6 * f, cy + 7 * f, cx - 3 * f, cy - 4 * f, 2.6f * f, kInk);
            c.Line(cx + 6 * f, cy + 7 * f, cx - 3 * f, cy - 4 * f, 1.4f * f, kBone);
            c.FillPolygon({cx - 8 * f, cy - 3 * f, cx - 3 * f, cy - 8 * f, cx, cy - 5 * f, cx - 5 * f, cy},
                          kInk);
            c.FillPolygon({cx - 7 * f, cy - 3 * f, cx - 3 * f, cy - 7 * f, cx - 1 * f, cy - 5 * f, cx - 5 * f,
                           cy - 1 * f},
                          kIron);
            break;
        }
        case Glyph::Tools:
            c.FillRect(cx - 3 * f, cy - 3 * f, 6 * f, 9 * f, kRuby);
            c.Line(cx, cy - 3 * f, cx + 3 * f, cy - 7 * f, 1 * f, kBone);
            c.FillEllipse(cx + 3.5f * f, cy - 7.5f * f, 1.5f * f, 1.5f * f, kFire);
            break;
        case Glyph::Task:
            c.FillRect(cx - 6 * f, cy - 7 * f, 12 * f, 14 * f, kParchment);
            for (int i = 0; i < 4; ++i)
                c.FillRect(cx - 4 * f, cy - 5 * f + i * 3 * f, 8 * f, 1 * f, kInk);
            break;
        case Glyph::Map:
            c.FillPolygon({cx - 8 * f, cy - 5 * f, cx - 3 * f, cy - 7 * f, cx + 3 * f, cy - 5 * f, cx + 8 * f,
                           cy - 7 * f, cx + 8 * f, cy + 5 * f, cx + 3 * f, cy + 7 * f, cx - 3 * f, cy + 5 * f,
                           cx - 8 * f, cy + 7 * f},
                          kSand);
            c.Line(cx - 4 * f, cy + 2 * f, cx + 4 * f, cy - 3 * f, 1.2f * f, kRuby);
            break;
        case Glyph::NextUnit:
        case Glyph::NextCombat: {
            const Rgba body = glyph == Glyph::NextUnit ? kCloth : kRuby;
            c.FillEllipse(cx - 3 * f, cy - 5 * f, 2.5f * f, 2.5f * f, kSkin);
            c.FillRoundRect(cx - 6 * f, cy - 2 * f, 6 * f, 9 * f, 2 * f, body);
            c.FillPolygon({cx + 2 * f, cy - 4 * f, cx + 8 * f, cy + 1 * f, cx + 2 * f, cy + 6 * f}, kGold);
            break;
        }
    }
}

// Normal, focused and pressed frames of a 24 x 22 HUD button.
CCanvas HudButton(int s, Glyph glyph) {
    const float f = static_cast<float>(s);
    CCanvas sheet(3 * 24 * s, 22 * s);
    for (int frame = 0; frame < 3; ++frame) {
        const float x = frame * 24 * f;
        sheet.FillRoundRect(x, 0, 24 * f, 22 * f, 4 * f, frame == 1 ? kGold : kInk);
        sheet.FillRoundRect(x + 1.5f * f, 1.5f * f, 21 * f, 19 * f, 3 * f,
                            frame == 2 ? Shade(kWood, -0.35f) : kWood);
        PaintGlyph(sheet, glyph, x, f);
    }
    return sheet;
}

// The price tag over a command button: a dark card for two short rows of text and their icons.
CCanvas PriceTag(int s) {
    const float f = static_cast<float>(s);
    CCanvas c(29 * s, 22 * s);
    c.FillRoundRect(0, 0, 29 * f, 22 * f, 3 * f, kInk);
    c.FillRoundRect(1 * f, 1 * f, 27 * f, 20 * f, 2 * f, Shade(kLeather, -0.45f));
    return c;
}

// One dot of a dotted line.
CCanvas Dot(int s) {
    CCanvas c(4 * s, 4 * s);
    const float f = static_cast<float>(s);
    c.FillEllipse(2 * f, 2 * f, 1.8f * f, 1.8f * f, kInk);
    c.FillEllipse(2 * f, 2 * f, 1.1f * f, 1.1f * f, kBone);
    return c;
}

// What an order cursor shows, frame by frame: the hover action codes of the gameplay screen.
enum class OrderMark {
    House,
    Employ,
    Attack,
    PickUp,
    Repair,
    FightFire,
    Nothing,
    Wood,
    Invalid,
    Gold,
    Reform
};

void PaintOrderMark(CCanvas& c, OrderMark mark, float cx, float cy, float f) {
    switch (mark) {
        case OrderMark::House:
            c.FillRect(cx - 3.5f * f, cy - 0.5f * f, 7 * f, 4.5f * f, kWood);
            c.FillPolygon({cx - 5 * f, cy, cx, cy - 4.5f * f, cx + 5 * f, cy}, kRedLeaf);
            c.FillRect(cx - 1 * f, cy + 1.5f * f, 2 * f, 2.5f * f, kInk);
            break;
        case OrderMark::Employ:
            // A pick: the handle across, the iron head at its top.
            c.Line(cx - 3.5f * f, cy + 3.5f * f, cx + 2.5f * f, cy - 2.5f * f, 1.3f * f, kWood);
            c.Line(cx - 1 * f, cy - 4 * f, cx + 4 * f, cy + 1 * f, 1.5f * f, kIron);
            break;
        case OrderMark::Attack:
            // A gun sight.
            c.FillEllipse(cx, cy, 4 * f, 4 * f, kBone);
            c.FillEllipse(cx, cy, 2.8f * f, 2.8f * f, kRuby);
            c.FillRect(cx - 0.6f * f, cy - 5.5f * f, 1.2f * f, 11 * f, kBone);
            c.FillRect(cx - 5.5f * f, cy - 0.6f * f, 11 * f, 1.2f * f, kBone);
            break;
        case OrderMark::PickUp:
            // A sack tied at the neck.
            c.FillEllipse(cx, cy + 1 * f, 3.5f * f, 3 * f, kSand);
            c.FillPolygon({cx - 1.5f * f, cy - 2 * f, cx, cy - 4.5f * f, cx + 1.5f * f, cy - 2 * f}, kSand);
            c.FillRect(cx - 1.5f * f, cy - 2.5f * f, 3 * f, 0.8f * f, kInk);
            break;
        case OrderMark::Repair:
            // A hammer: the handle down, the head across its top.
            c.Line(cx + 2.5f * f, cy + 4 * f, cx - 1 * f, cy - 1.5f * f, 1.3f * f, kWood);
            c.FillPolygon({cx - 4.5f * f, cy - 1 * f, cx - 0.5f * f, cy - 4.5f * f, cx + 1.5f * f,
                           cy - 2.5f * f, cx - 2.5f * f, cy + 1 * f},
                          kIron);
            break;
        case OrderMark::FightFire:
            // A drop of water.
            c.FillEllipse(cx, cy + 1.5f * f, 3 * f, 3 * f, kFoam);
            c.FillPolygon({cx - 2.7f * f, cy + 0.5f * f, cx, cy - 4.5f * f, cx + 2.7f * f, cy + 0.5f * f},
                          kFoam);
            c.FillEllipse(cx - 1 * f, cy + 1.5f * f, 0.8f * f, 1 * f, kWhite);
            break;
        case OrderMark::Nothing:
            break;
        case OrderMark::Wood:
            c.FillRect(cx - 0.8f * f, cy + 0.5f * f, 1.6f * f, 4 * f, kDarkWood);
            c.FillEllipse(cx, cy - 1.5f * f, 3.5f * f, 3.5f * f, kDarkLeaf);
            break;
        case OrderMark::Invalid:
            c.Line(cx - 3.5f * f, cy - 3.5f * f, cx + 3.5f * f, cy + 3.5f * f, 1.8f * f, kWhite);
            c.Line(cx + 3.5f * f, cy - 3.5f * f, cx - 3.5f * f, cy + 3.5f * f, 1.8f * f, kWhite);
            break;
        case OrderMark::Gold:
            c.FillPolygon({cx - 4 * f, cy + 2 * f, cx - 2 * f, cy - 2.5f * f, cx + 1.5f * f, cy - 3 * f,
                           cx + 4 * f, cy + 0.5f * f, cx + 2 * f, cy + 3 * f},
                          kGold);
            c.FillEllipse(cx - 0.5f * f, cy - 1 * f, 1 * f, 0.8f * f, kWhite);
            break;
        case OrderMark::Reform:
            // The preacher's cross.
            c.FillRect(cx - 0.9f * f, cy - 4.5f * f, 1.8f * f, 9 * f, kBone);
            c.FillRect(cx - 3 * f, cy - 2.5f * f, 6 * f, 1.8f * f, kBone);
            break;
    }
}

// The order cursors, one 16 x 16 frame per hover action: a coloured token with the mark of the order.
// Frames 2 and 3 (attack, pick up) also stand over the people who carry those orders out.
CCanvas OrderCursors(int s) {
    struct Token {
        OrderMark mark;
        Rgba face;
    };
    const Token tokens[] = {
        {OrderMark::House, kGrass},
        {OrderMark::Employ, kGold},
        {OrderMark::Attack, kRuby},
        {OrderMark::PickUp, kSky},
        {OrderMark::Repair, kBrass},
        {OrderMark::FightFire, kWater},
        {OrderMark::Nothing, kStone},
        {OrderMark::Wood, kGrass},
        {OrderMark::Invalid, Shade(kRuby, -0.3f)},
        {OrderMark::Gold, kGrass},
        {OrderMark::Reform, kAmethyst},
    };
    const float f = static_cast<float>(s);
    constexpr int kFrames = sizeof(tokens) / sizeof(tokens[0]);
    CCanvas sheet(kFrames * 16 * s, 16 * s);
    for (int frame = 0; frame < kFrames; ++frame) {
        const float cx = (frame * 16 + 8) * f, cy = 8 * f;
        sheet.FillEllipse(cx, cy, 7.5f * f, 7.5f * f, kInk);
        sheet.FillEllipse(cx, cy, 6.3f * f, 6.3f * f, tokens[frame].face);
        PaintOrderMark(sheet, tokens[frame].mark, cx, cy, f);
    }
    return sheet;
}

// The eye shown in the middle of the view while a scripted camera move runs.
CCanvas CameraCursor(int s) {
    const float f = static_cast<float>(s);
    CCanvas c(20 * s, 14 * s);
    std::vector<float> eye;
    for (int i = 0; i < 24; ++i) {
        const float a = i * 2 * kPi / 24;
        eye.push_back(10 * f + std::cos(a) * 9 * f);
        eye.push_back(7 * f + std::sin(a) * 5 * f);
    }
    c.FillPolygon(eye, kInk);
    c.FillEllipse(10 * f, 7 * f, 3.5f * f, 3.5f * f, kBone);
    c.FillEllipse(10 * f, 7 * f, 1.8f * f, 1.8f * f, kInk);
    return c;
}

}  // namespace

void AddHudArt(std::vector<ArtFile>& files) {
    // The VGA screens share one bottom bar, one top bar and one building panel both ways up, with their
    // panels, counters and command columns where the portrait QVGA screen has them at half the size: as wide
    // as the landscape screen, of which the portrait one shows the left 480 pixels.
    files.push_back(
        {"ui/hud", ArtFormat::Jpeg, [](int s) { return BottomBar(s, 240, 320, s == 1 ? 240 : 320); }});
    files.push_back({"ui_320x240/hud", ArtFormat::Jpeg, [](int s) { return BottomBar(s, 320, 240, 320); }});
    files.push_back(
        {"ui/upper", ArtFormat::Jpeg, [](int s) { return TopBar(s, 240, 320, s == 1 ? 240 : 320); }});
    files.push_back({"ui_320x240/upper", ArtFormat::Jpeg, [](int s) { return TopBar(s, 320, 240, 320); }});
    files.push_back({"build_panel/build_panel", ArtFormat::Jpeg,
                     [](int s) { return BuildPanel(s, 240, 320, s == 1 ? 240 : 320); }});
    files.push_back(
        {"ui_320x240/build_panel", ArtFormat::Jpeg, [](int s) { return BuildPanel(s, 320, 240, 320); }});
    files.push_back({"hud/btn_softkey", ArtFormat::Rgba, SoftKey});
    const std::pair<const char*, Glyph> buttons[] = {
        {"hud/btn_hud_build", Glyph::Build},    {"hud/btn_hud_tools", Glyph::Tools},
        {"hud/btn_hud_task", Glyph::Task},      {"hud/btn_hud_map", Glyph::Map},
        {"hud/btn_next_unit", Glyph::NextUnit}, {"hud/btn_next_combat", Glyph::NextCombat},
    };
    for (const auto& [path, glyph] : buttons)
        files.push_back({path, ArtFormat::Rgba, [glyph = glyph](int s) { return HudButton(s, glyph); }});
    files.push_back({"hud/i_ratepanel", ArtFormat::Rgba, PriceTag});
    files.push_back({"hud/dottedline", ArtFormat::Rgba, Dot});
    files.push_back({"hud/gameplay_cursors", ArtFormat::Rgba, OrderCursors});
    files.push_back({"hud/camera_cursor", ArtFormat::Rgba, CameraCursor});
}
