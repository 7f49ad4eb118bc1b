/*
 * Checks that what the map view and the mini-map should show really reaches the screen, by
 * comparing pixels of the newest frame with the sprites and places the game's own state gives.
 * Both tests run a list of moves through a menu play: into the first tutorial, a change to the
 * live level, a wait of some frames, then a reading of the frame. The marks test fills a Scene in
 * one move and reads it back in a later one, so the scene has to outlive the run. The mini-map
 * test takes the picture twice, with and without people, and compares the two after the run. Every
 * test runs at two screen sizes, and pixel offsets and thresholds grow with the width.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/UiCommand.h"
#include "game/app/TheGameGame.h"
#include "game/common/DisasterDefinition.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/ObjectiveMarker.h"
#include "game/play/GameplayScreen.h"
#include "game/play/MapDialog.h"
#include "game/world/Character.h"
#include "game/world/Disaster.h"
#include "game/world/DisasterManager.h"
#include "game/world/DisasterTornado.h"
#include "game/world/Economy.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// The width should be a multiple of 240, since the checks use width / 240 as a whole-number scale:
// 480 gives 2, but 320 would round down to 1.
struct ScreenSize {
    int32_t width;
    int32_t height;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// Used both in picture file names and as the test's parameter name, where GoogleTest accepts only
// letters, digits and underscores; hence the plain "x" in 240x320.
std::string Name(const ScreenSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

constexpr int32_t kHomelessAlert = 5;
constexpr int32_t kJoblessAlert = 2;

// The last wait reads game.gameplay without a null check, so it relies on the moves before it
// having opened the level. It holds the play until no task text covers the map.
std::vector<Move> IntoTheFirstTutorial() {
    return {Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
            WaitFor([](CTheGameGame& game) { return game.gameplay->taskTextDialog == nullptr; })};
}

// The counter is shared so that copies of the stored function go on counting together. With frames
// = 60 the first 60 calls return false and the 61st lets the play go on.
Move AfterFrames(int32_t frames) {
    auto seen = std::make_shared<int32_t>(0);
    return WaitFor([seen, frames](CTheGameGame&) { return ++*seen > frames; });
}

// Null when the level has no such sprite set; callers assert on the result before they use its
// size.
CSurface* LevelFrame(CGameplayScreen& screen, const char* set, int32_t frame) {
    CImageResource* sprites = screen.GetLevelSprites(set);
    return sprites != nullptr ? sprites->GetFrame(frame) : nullptr;
}

// The share of a picture's opaque pixels that the frame shows unchanged with the picture's top-left at
// (x, y); 0 for a missing picture.
double Shown(const CHeadlessHost::Frame& frame, const CSurface* picture, int32_t x, int32_t y) {
    if (picture == nullptr) return 0;
    // A picture without an alpha plane counts as opaque throughout.
    const uint8_t* alpha = picture->GetAlpha();
    int32_t opaque = 0;
    int32_t same = 0;
    for (int32_t j = 0; j < picture->GetHeight(); ++j) {
        for (int32_t i = 0; i < picture->GetWidth(); ++i) {
            // Rows are stepped by the buffer's width, which need not equal the picture's; stepping
            // by GetWidth() could slant the comparison.
            const int32_t at = j * picture->GetBufferWidth() + i;
            // Partly transparent pixels are left out along with the clear ones: blended with what
            // lies beneath, they would not show the picture's own colour.
            if (alpha != nullptr && alpha[at] != 255) continue;
            ++opaque;
            const int32_t fx = x + i;
            const int32_t fy = y + j;
            // A pixel that falls outside the frame has already been counted as opaque, so a
            // picture cut off by the screen's edge scores lower instead of being judged by its
            // visible part.
            if (fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height &&
                frame.Pixel(fx, fy) == picture->GetPixels16()[at])
                ++same;
        }
    }
    // With 100 opaque pixels of which 92 match, the share is 0.92. A picture with no opaque pixel
    // gives 0 and no division by zero.
    return opaque > 0 ? static_cast<double>(same) / opaque : 0;
}

// The three helpers widen a 5-6-5 pixel to nearly eight bits without filling the low bits, so pure
// white, 0xFFFF, reads as 248, 252, 248 and thresholds must stay below those.
int32_t Red(uint16_t p) {
    return (p >> 11) << 3;
}
int32_t Green(uint16_t p) {
    return ((p >> 5) & 63) << 2;
}
int32_t Blue(uint16_t p) {
    return (p & 31) << 3;
}

// Takes a screen point and goes through world pixels to a half-cell. Null when no free half-cell
// is found or when what was spawned is not a CCharacter, so the caller has to check.
CCharacter* SpawnSettler(CGameplayScreen& screen, int32_t sx, int32_t sy) {
    CGameMap& map = *screen.map;
    Vec2 cell{map.WorldToHalfCell(screen.ScreenToWorldX(sx)), map.WorldToHalfCell(screen.ScreenToWorldY(sy))};
    if (!map.FindFreeHalfCell(cell)) return nullptr;
    SpawnInfo info;
    info.owner = 1;
    info.loadSpritesNow = true;
    return dynamic_cast<CCharacter*>(map.SpawnCharacter(HashName("settler_male"), cell.x, cell.y, info));
}

// What the player is shown, set up over the first tutorial's town in view: a marker over a cell, a settler
// of the player with something to say, a lasso being drawn, a tornado, a famine and a loan.
struct Scene {
    // These three point at objects of the running level, which the scene does not own; they are of
    // use only while that level is open.
    CObjectiveMarker* marker = nullptr;
    CCharacter* settler = nullptr;
    CTornado* tornado = nullptr;
    // The world point where the lasso began: its top-left corner.
    Vec2 lasso;
    // The disasters are started from raw pointers to these definitions, so the scene owns them and
    // keeps them alive until the run is over.
    std::unique_ptr<CDisasterDefinition> tornadoKind =
        std::make_unique<CDisasterDefinition>(kDisasterTornado);
    std::unique_ptr<CDisasterDefinition> famine = std::make_unique<CDisasterDefinition>(kDisasterFamine);
};

// Places are fractions of the view, so the marks stay apart at either size: in a view 240 wide the
// marker is asked for at x 30, the settler at 90, the tornado at 180, and the lasso spans 24 to
// 60. The function returns void because the ASSERT macros leave it with a bare return.
void SetUpScene(CTheGameGame& game, Scene& scene) {
    CGameplayScreen& screen = *game.gameplay;
    CGameMap& map = *screen.map;
    const Rect view = screen.viewRect;
    screen.DisableAlert(kHomelessAlert);
    screen.DisableAlert(kJoblessAlert);
    const CFogOfWar fog(&map);
    // Asks the fog about the half-cell under a screen point, since a figure placed in hidden
    // ground could not be looked for in the frame.
    const auto visible = [&](int32_t sx, int32_t sy) {
        return !fog.IsHidden(map.WorldToHalfCell(screen.ScreenToWorldX(sx)),
                             map.WorldToHalfCell(screen.ScreenToWorldY(sy)));
    };

    const int32_t markerX = view.x + view.w / 8;
    const int32_t markerY = view.y + view.h / 3;
    map.AddObjectiveMarker(2, map.WorldToCell(screen.ScreenToWorldX(markerX)),
                           map.WorldToCell(screen.ScreenToWorldY(markerY)), 0, 0);
    // Index 0 is the marker just added only if the level had none before, which this count makes
    // sure of.
    ASSERT_EQ(map.markers.count, 1);
    scene.marker = map.markers[0];

    const int32_t settlerX = view.x + view.w * 3 / 8;
    const int32_t settlerY = view.y + view.h * 3 / 5;
    ASSERT_TRUE(visible(settlerX, settlerY));
    scene.settler = SpawnSettler(screen, settlerX, settlerY);
    ASSERT_NE(scene.settler, nullptr);
    scene.settler->ShowSpeechBubble(false);

    scene.lasso = {screen.ScreenToWorldX(view.x + view.w / 10),
                   screen.ScreenToWorldY(view.y + view.h * 4 / 5)};
    screen.selector.StartLasso(scene.lasso.x, scene.lasso.y);
    screen.selector.StretchLasso(screen.ScreenToWorldX(view.x + view.w / 4),
                                 screen.ScreenToWorldY(view.y + view.h * 9 / 10));
    // Held where it is drawn: no pointer or cursor stretches it further.
    screen.selector.lassoActive = false;

    // Neither disaster ends by itself, moves or does harm.
    screen.levelInfo->maxDisasters = 4;
    ASSERT_TRUE(screen.disasters->Start(scene.tornadoKind.get()));
    ASSERT_TRUE(screen.disasters->Start(scene.famine.get()));
    ASSERT_EQ(screen.disasters->active.count, 2);
    // The tornado was started first and is expected first in the list; the cast gives null if
    // another kind of disaster stands there.
    scene.tornado = dynamic_cast<CTornado*>(screen.disasters->active[0]);
    ASSERT_NE(scene.tornado, nullptr);
    const int32_t tornadoX = view.x + view.w * 3 / 4;
    const int32_t tornadoY = view.y + view.h * 3 / 5;
    ASSERT_TRUE(visible(tornadoX, tornadoY));
    // Positions are kept in 1/256 of a pixel: world x 100 is stored as 25600. CheckMarks shifts
    // back by the same 8 bits.
    scene.tornado->position.Set(screen.ScreenToWorldX(tornadoX) << 8, screen.ScreenToWorldY(tornadoY) << 8);

    screen.economy->SetDebt(110);
}

// Works out each mark's place anew from the camera and the objects as they stand now, not from the
// points asked for in SetUpScene, because a cell or a free half-cell may lie a little off those.
// The state read here must therefore belong to the newest frame.
void CheckMarks(CTheGameGame& game, CPlayerHost& host, const Scene& scene, const ScreenSize size) {
    CGameplayScreen& screen = *game.gameplay;
    const CHeadlessHost::Frame& frame = host.Frames().back();
    // Written before the checks, so the picture is there to look at even when an ASSERT below ends
    // the function early.
    EXPECT_TRUE(host.WriteFramePng(frame, ("map_marks_" + Name(size) + ".png").c_str()));
    const Rect view = screen.viewRect;
    const int32_t camX = screen.cameraX / 256;
    const int32_t camY = screen.cameraY / 256;

    CSurface* arrow = LevelFrame(screen, "MoveArrow", 0);
    ASSERT_NE(arrow, nullptr);
    const int32_t arrowX = view.x + (scene.marker->bounds.x >> 8) - camX;
    // The arrow is raised by half its height, with an odd height first rounded down to even. Times
    // 128 is half in 1/256 of a pixel: a height of 21 becomes 20, then 2560, which is 10 pixels.
    const int32_t arrowY = view.y + (scene.marker->bobOffset >> 8) +
                           ((scene.marker->bounds.y - (arrow->GetHeight() & ~1) * 128) >> 8) - camY;
    EXPECT_GT(Shown(frame, arrow, arrowX, arrowY), 0.9) << "the objective's arrow";

    CCharacter& settler = *scene.settler;
    const int32_t sx = screen.WorldToScreenX(settler.CentreX());
    const int32_t sy = screen.WorldToScreenY(settler.CentreY());
    CSurface* ring = LevelFrame(screen, "Selections", 0);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(settler.selectionImages[0], ring);
    EXPECT_GT(Shown(frame, ring, sx - ring->GetWidth() / 2, sy - ring->GetHeight() / 2), 0.5)
        << "the ring round the settler's feet, which stand on part of it";
    CSurface* bubble = LevelFrame(screen, "BubbleHero", 0);
    ASSERT_NE(bubble, nullptr);
    const int32_t cell = screen.map->cellSize;
    const int32_t bx = sx - bubble->GetWidth() / 2;
    // The bubble's top lies half its own height and one and a half cells above the settler's
    // centre: with cells of 16 and a bubble 20 high, 10 + 8 + 16 = 34 pixels.
    const int32_t by = sy - bubble->GetHeight() / 2 - cell / 2 - cell;
    EXPECT_GT(Shown(frame, bubble, bx, by), 0.9) << "the speech bubble";
    // An exclamation point down the bubble's middle: red in its stroke and its dot, the bubble's white
    // between them and where the dots of "..." would be.
    const int32_t s = size.width / 240;
    const auto red = [](uint16_t p) { return Red(p) > 150 && Green(p) < 80; };
    const auto white = [](uint16_t p) { return Red(p) > 220 && Green(p) > 220 && Blue(p) > 200; };
    // Offsets are given for the 240-wide screen and multiplied by s, with s / 2 added to stay
    // inside a doubled pixel row: the dot is read at (9, 10) when s is 1 and at (18, 21) when it
    // is 2.
    EXPECT_TRUE(red(frame.Pixel(bx + 9 * s, by + 4 * s)));
    EXPECT_TRUE(red(frame.Pixel(bx + 9 * s, by + 10 * s + s / 2)));
    EXPECT_TRUE(white(frame.Pixel(bx + 9 * s, by + 8 * s + s / 2)));
    EXPECT_TRUE(white(frame.Pixel(bx + 5 * s, by + 7 * s)));

    CSurface* knot = LevelFrame(screen, "Lasso", 0);
    ASSERT_NE(knot, nullptr);
    const int32_t lx = screen.WorldToScreenX(scene.lasso.x);
    const int32_t ly = screen.WorldToScreenY(scene.lasso.y);
    EXPECT_GT(Shown(frame, knot, lx - knot->GetWidth() / 2, ly - knot->GetHeight() / 2), 0.5)
        << "the lasso's top-left knot, half under the rope";
    CSurface* rope = LevelFrame(screen, "Lasso", 4);
    ASSERT_NE(rope, nullptr);
    // The piece of rope is looked for one of its own widths to the right of the corner, its lowest
    // row just above the lasso's top line.
    EXPECT_GT(Shown(frame, rope, lx + rope->GetWidth(), ly - rope->GetHeight()), 0.9) << "its rope";

    // The animation counter also carries 8 fraction bits: 640 means frame 2, halfway to frame 3.
    CSurface* funnel = LevelFrame(screen, "tornado", scene.tornado->animFrame >> 8);
    ASSERT_NE(funnel, nullptr);
    const int32_t tx = screen.WorldToScreenX(scene.tornado->position.x >> 8);
    const int32_t ty = screen.WorldToScreenY(scene.tornado->position.y >> 8);
    // The anchor metrics give the point inside the picture that rests on the tornado's position,
    // so they are taken off to reach its top-left corner.
    EXPECT_GT(Shown(frame, funnel, tx - game.GetHudMetric(kHudTornadoAnchorX),
                    ty - game.GetHudMetric(kHudTornadoAnchorY)),
              0.9)
        << "the tornado";

    CSurface* famine = LevelFrame(screen, "flipsigns", 0);
    ASSERT_NE(famine, nullptr);
    // Looking at y = 0 makes this a check of the slide as well: a sign still on its way down would
    // be drawn higher and fail to match.
    EXPECT_GT(Shown(frame, famine, game.GetHudMetric(kHudFlipSignX) - famine->GetWidth() / 2, 0), 0.9)
        << "the famine sign, all the way down";
    CSurface* drought = LevelFrame(screen, "flipsigns", 1);
    // The limit is above zero because a few pixels of the background may match the sign by chance.
    EXPECT_LT(Shown(frame, drought, game.GetHudMetric(kHudFlipSignX + 1) - drought->GetWidth() / 2, 0), 0.2)
        << "no drought, no drought sign";

    CSurface* note = LevelFrame(screen, "loan_icon", 0);
    ASSERT_NE(note, nullptr);
    const int32_t noteX = view.x + view.w - note->GetWidth();
    EXPECT_GT(Shown(frame, note, noteX, view.y), 0.6) << "the debt note, the debt written on its right";
    // Counts pure white only in the right two thirds of the note, where the number is written. The
    // limit grows with the area: more than 4 pixels at scale 1, more than 16 at scale 2.
    int32_t whiteOnNote = 0;
    for (int32_t y = view.y; y < view.y + note->GetHeight(); ++y)
        for (int32_t x = noteX + note->GetWidth() / 3; x < view.x + view.w; ++x)
            whiteOnNote += frame.Pixel(x, y) == 0xFFFF ? 1 : 0;
    EXPECT_GT(whiteOnNote, 4 * s * s) << "the debt in white";

    // The build button's saw and hammer show their steel, which a house has none of.
    CUiElement* build = screen.FindElement("btn_hud_build");
    ASSERT_NE(build, nullptr);
    const Rect box = build->GetBounds();
    int32_t steel = 0;
    for (int32_t y = box.y; y < box.y + box.h; ++y)
        for (int32_t x = box.x; x < box.x + box.w; ++x) {
            // Steel is a fairly bright grey leaning to blue: 160, 168, 176 passes, while white at
            // 248, 252, 248 fails the upper limit on blue and warm colours fail by having more red
            // than blue.
            const uint16_t p = frame.Pixel(x, y);
            steel += Red(p) > 150 && Blue(p) >= Red(p) && Green(p) >= Red(p) && Blue(p) < 220 ? 1 : 0;
        }
    EXPECT_GT(steel, 6 * s * s) << "the saw's blade";
}

class MapMarksOnScreen : public testing::TestWithParam<ScreenSize> {};

INSTANTIATE_TEST_SUITE_P(TwoScreens, MapMarksOnScreen,
                         testing::Values(ScreenSize{240, 320}, ScreenSize{480, 640}),
                         [](const testing::TestParamInfo<ScreenSize>& param) { return Name(param.param); });

// Each mark is read back from the frame where it is drawn: the objective's arrow over its cell, the ring
// under the player's settler and the exclamation point of his bubble, the lasso's knot at its corner, the
// tornado standing on its point, the famine sign slid down over the top bar, the debt note at the view's
// top right with the debt written on it, and the build button's saw and hammer.
TEST_P(MapMarksOnScreen, EveryMarkOverTheMapIsDrawnWhereThePlayerLooks) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    // One kept frame is enough, as the checks read only the newest.
    play.keptFrames = 1;
    Scene scene;
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look([&scene](CTheGameGame& game) { SetUpScene(game, scene); }));
    // Long enough for the famine sign to slide all the way down.
    moves.push_back(AfterFrames(60));
    // A Drive move is used because the check needs the host's frames; returning true at once makes
    // it last a single step.
    moves.push_back(Drive([&](CTheGameGame& game, CPlayerHost& host) {
        CheckMarks(game, host, scene, size);
        return true;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
}

// The mini-map draws the town's people where they stand: the picture it renders differs from the one
// rendered once every person has been moved off the map around every spot where someone in sight stood.
TEST_P(MapMarksOnScreen, TheMiniMapShowsThePeopleWhereTheyStand) {
    const ScreenSize size = GetParam();
    MenuPlay play(size.width, size.height);
    play.keptFrames = 1;
    // Shared by the moves below: each opening stores the new dialog here, and the waits and
    // captures read whichever was stored last. Like the vectors, it is captured by reference and
    // has to live until the run ends.
    CMapDialog* dialog = nullptr;
    std::vector<uint16_t> withPeople;
    std::vector<uint16_t> without;
    std::vector<Vec2> spots;
    int32_t width = 0;
    const auto open = [&dialog](CTheGameGame& game) {
        // Sends the command of the HUD's map button straight to the screen, without a tap, then
        // takes the popup that results.
        game.gameplay->OnCommand(nullptr, kCommandActivated, "btn_hud_map", 0, 0);
        dialog = dynamic_cast<CMapDialog*>(game.gameplay->currentPopup);
        ASSERT_NE(dialog, nullptr);
    };
    // Makes a move that copies the dialog's picture row by row from the frame, so pixel (x, y)
    // ends up at y * width + x. The vector is filled only when the move runs, not when it is made.
    const auto keep = [&dialog, &width](std::vector<uint16_t>& into) {
        return Drive([&dialog, &width, &into](CTheGameGame&, CPlayerHost& host) {
            const CHeadlessHost::Frame& frame = host.Frames().back();
            width = dialog->usedWidth;
            for (int32_t y = 0; y < dialog->usedHeight; ++y)
                for (int32_t x = 0; x < dialog->usedWidth; ++x)
                    into.push_back(frame.Pixel(dialog->pictureX + x, dialog->pictureY + y));
            return true;
        });
    };
    std::vector<Move> moves = IntoTheFirstTutorial();
    moves.push_back(Look(open));
    moves.push_back(WaitFor([&dialog](CTheGameGame&) { return dialog->done; }));
    moves.push_back(AfterFrames(2));
    moves.push_back(keep(withPeople));
    moves.push_back(Drive([size](CTheGameGame&, CPlayerHost& host) {
        EXPECT_TRUE(host.WriteFramePng(host.Frames().back(), ("mini_map_" + Name(size) + ".png").c_str()));
        return true;
    }));
    // Notes the spots first and shifts the people afterwards, since the spots are to be where they
    // stood in the first picture. The dead and those under fog give no spot but are moved too.
    moves.push_back(Look([&](CTheGameGame& game) {
        CGameplayScreen& screen = *game.gameplay;
        const CFogOfWar fog(screen.map);
        for (CMapCharacter* character : screen.map->characters) {
            if (character == nullptr) continue;
            const int32_t x = character->CentreX();
            const int32_t y = character->CentreY();
            // The scales have 16 fraction bits: world 800 at a scale of 8192, one eighth, lands on
            // 100. The product is taken in 64 bits because a large world coordinate times the
            // scale could overflow 32.
            if (!character->IsDead() &&
                !fog.IsHidden(screen.map->WorldToHalfCell(x), screen.map->WorldToHalfCell(y)))
                spots.push_back({static_cast<int32_t>((static_cast<int64_t>(x) * dialog->scaleX) >> 16),
                                 static_cast<int32_t>((static_cast<int64_t>(y) * dialog->scaleY) >> 16)});
            // Bounds are in 1/256 of a pixel, so this moves a person 1048576 pixels to the right,
            // far beyond the map.
            character->bounds.x += 1 << 28;
        }
        // The old dialog is closed through the stored pointer before open replaces it; only a
        // newly opened dialog renders the map without the people.
        dialog->OnCommand(nullptr, kCommandActivated, "btnClose", 0, 0);
        open(game);
    }));
    moves.push_back(WaitFor([&dialog](CTheGameGame&) { return dialog->done; }));
    moves.push_back(AfterFrames(2));
    moves.push_back(keep(without));
    // Takes off exactly what was added, so the level ends the run with its people back in place.
    moves.push_back(Look([](CTheGameGame& game) {
        for (CMapCharacter* character : game.gameplay->map->characters)
            if (character != nullptr) character->bounds.x -= 1 << 28;
    }));
    play.Run(moves, [](CTheGameGame&, CPlayerHost&) {});
    // Without these checks an empty list of spots would pass the loop below untested, and pictures
    // of different sizes could not be compared index by index.
    ASSERT_FALSE(spots.empty()) << "the town has people in sight";
    ASSERT_EQ(withPeople.size(), without.size());
    ASSERT_FALSE(withPeople.empty());
    ASSERT_GT(width, 0);
    // A person is drawn within a few of the picture's pixels of where he stands.
    const int32_t reach = 3 * size.width / 240 + 2;
    const auto changedNear = [&](const Vec2& spot) {
        // The window reaches well above the spot but only one row below it, and equally far to
        // both sides: 7 rows by 11 columns when reach is 5.
        for (int32_t y = spot.y - reach; y <= spot.y + 1; ++y)
            for (int32_t x = spot.x - reach; x <= spot.x + reach; ++x) {
                // A negative coordinate can turn into a huge index here, but the tests on x, y and
                // the size come before either picture is read.
                const size_t at = static_cast<size_t>(y * width + x);
                if (x >= 0 && y >= 0 && x < width && at < withPeople.size() && withPeople[at] != without[at])
                    return true;
            }
        return false;
    };
    for (const Vec2& spot : spots)
        EXPECT_TRUE(changedNear(spot)) << "a person at " << spot.x << ", " << spot.y << " of the picture";
}

}  // namespace
