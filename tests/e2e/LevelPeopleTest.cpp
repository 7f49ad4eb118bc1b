#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/Surface.h"
#include "game/app/TheGameGame.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapCell.h"
#include "game/map/TileCacheEntry.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Character.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

struct HalfCell {
    int32_t column = 0;
    int32_t row = 0;

    bool operator==(const HalfCell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HalfCell& cell) {
    return out << "(" << cell.column << ", " << cell.row << ")";
}

HalfCell HalfCellOf(const CGameMap& map, const CMapCharacter& character) {
    return {map.WorldToHalfCell(character.CentreX()), map.WorldToHalfCell(character.CentreY())};
}

CCharacter* Named(CGameMap& map, const char* script) {
    for (CMapCharacter* character : map.characters) {
        if (std::string(character->GetScriptName()) == script) return dynamic_cast<CCharacter*>(character);
    }
    return nullptr;
}

// The half-cells a building or a prop stands on, as the grid holds them when the order is given.
class Obstacles {
public:
    explicit Obstacles(const CGameMap& map) : width(map.grid.width), height(map.grid.height) {
        blocked.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                const GridEntry* entry = map.grid.GetEntry(column, row);
                // A building's footprint also covers its porch, which is walked on; its solid part blocks.
                blocked[Index(column, row)] = entry->passability == 1;
            }
        }
    }

    bool Blocked(const HalfCell& cell) const {
        return cell.column < 0 || cell.row < 0 || cell.column >= width || cell.row >= height ||
               blocked[Index(cell.column, cell.row)];
    }

private:
    size_t Index(int32_t column, int32_t row) const { return static_cast<size_t>(row * width + column); }

    int32_t width;
    int32_t height;
    std::vector<bool> blocked;
};

// North of the town's buildings, which stand on the straight line from the sheriff's office.
constexpr HalfCell kGoal{50, 7};

// The sheriff's half-cell frame by frame, from the frame he was ordered or resumed on.
struct Walk {
    std::vector<HalfCell> cells;
    int32_t orders = 0;
};

// Every half-cell of the walk is open ground, and each frame moves him at most one half-cell on: no jump
// back to where he began, no frame skipped.
void CheckWalk(const Walk& walk, const Obstacles& obstacles, const char* what) {
    ASSERT_FALSE(walk.cells.empty()) << what;
    for (size_t i = 0; i < walk.cells.size(); ++i) {
        EXPECT_FALSE(obstacles.Blocked(walk.cells[i])) << what << ": frame " << i << " at " << walk.cells[i];
        if (i == 0) continue;
        const int32_t dx = std::abs(walk.cells[i].column - walk.cells[i - 1].column);
        const int32_t dy = std::abs(walk.cells[i].row - walk.cells[i - 1].row);
        EXPECT_LE(std::max(dx, dy), 1)
            << what << ": frame " << i << " jumps from " << walk.cells[i - 1] << " to " << walk.cells[i];
    }
}

// The straight line from the start to the goal crosses something that stands in the way.
bool LineBlocked(const Obstacles& obstacles, const HalfCell& start, const HalfCell& goal) {
    for (int32_t t = 0; t <= 100; ++t) {
        const HalfCell at{start.column + (goal.column - start.column) * t / 100,
                          start.row + (goal.row - start.row) * t / 100};
        if (obstacles.Blocked(at)) return true;
    }
    return false;
}

// A character drawn alone as the screen draws it, over magenta and over green: where both agree it left an
// opaque pixel of its own, with its world point and colour.
std::vector<std::pair<Vec2, uint16_t>> CharacterPixels(CTheGameGame& game, const CGameplayScreen& screen,
                                                       CCharacter& character, int32_t width, int32_t height) {
    std::vector<std::pair<Vec2, uint16_t>> found;
    const Rect& view = screen.viewRect;
    const int32_t originX = screen.cameraX / 256 - view.x;
    const int32_t originY = screen.cameraY / 256 - view.y;
    CSurface overMagenta(&game);
    CSurface overGreen(&game);
    if (!overMagenta.Create(width, height) || !overGreen.Create(width, height)) return found;
    overMagenta.Clear(255, 0, 255);
    overGreen.Clear(0, 255, 0);
    const uint8_t drawn = character.drawnThisFrame;
    for (CSurface* surface : {&overMagenta, &overGreen}) {
        character.drawnThisFrame = 0;
        character.Draw(surface, originX, originY, view);
    }
    character.drawnThisFrame = drawn;
    const uint16_t* first = overMagenta.GetPixels16();
    const uint16_t* second = overGreen.GetPixels16();
    for (int32_t y = view.y; y < view.y + view.h && y < height; ++y) {
        for (int32_t x = view.x; x < view.x + view.w && x < width; ++x) {
            const int32_t at = y * width + x;
            if (first[at] == second[at]) found.push_back({Vec2{x + originX, y + originY}, first[at]});
        }
    }
    return found;
}

// The cached ground picture's pixel at a world point, where nothing but the ground would show: no prop on
// its cell and no fog over it. False where the point shows something else.
bool GroundPixel(const CGameMap& map, int32_t worldX, int32_t worldY, uint16_t& pixel) {
    const CFogOfWar fog(const_cast<CGameMap*>(&map));
    const int32_t column = map.WorldToCell(worldX);
    const int32_t row = map.WorldToCell(worldY);
    const MapCell* cell = map.GetCell(column, row);
    if (cell == nullptr || cell->image == nullptr || map.GetPropAt(column, row) != nullptr) return false;
    if (fog.IsHidden(map.WorldToHalfCell(worldX), map.WorldToHalfCell(worldY))) return false;
    const int32_t dx = worldX - column * map.cellSize;
    const int32_t dy = worldY - row * map.cellSize;
    pixel = cell->image->surface->GetPixels16()[dy * map.cellSize + dx];
    return true;
}

uint16_t FramePixel(CPlayerHost& host, const CGameplayScreen& screen, int32_t worldX, int32_t worldY) {
    const Rect& view = screen.viewRect;
    return host.Frames().back().Pixel(view.x + worldX - screen.cameraX / 256,
                                      view.y + worldY - screen.cameraY / 256);
}

}  // namespace

// The first tutorial's five people stand in its town, and those in the first view show on the screen: where
// a character's own picture differs from the ground under it, the presented frame shows the character.
TEST(LevelPeople, TheTutorialsPeopleStandInTheTownAndAreDrawn) {
    MenuPlay play;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(), Look([](CTheGameGame&) {})},
             [](CTheGameGame& game, CPlayerHost& host) {
                 CGameplayScreen* screen = game.gameplay;
                 ASSERT_NE(screen, nullptr);
                 CGameMap& map = *screen->map;
                 EXPECT_EQ(map.characters.count, 5);
                 for (const char* script : {"sheriff", "cryer", "mayor", "bandit1", "bandit2"})
                     EXPECT_NE(Named(map, script), nullptr) << script;
                 int32_t drawnPeople = 0;
                 for (CMapCharacter* character : map.characters) {
                     int32_t telling = 0;
                     int32_t shown = 0;
                     auto* person = dynamic_cast<CCharacter*>(character);
                     ASSERT_NE(person, nullptr);
                     const CHeadlessHost::Frame& frame = host.Frames().back();
                     for (const auto& [point, colour] :
                          CharacterPixels(game, *screen, *person, frame.width, frame.height)) {
                         uint16_t ground = 0;
                         if (!GroundPixel(map, point.x, point.y, ground) || ground == colour) continue;
                         ++telling;
                         if (FramePixel(host, *screen, point.x, point.y) == colour) ++shown;
                     }
                     if (telling == 0) continue;
                     ++drawnPeople;
                     // Another character or a building's front may cover some of it, never most.
                     EXPECT_GT(shown * 2, telling) << character->GetScriptName() << ": " << shown << " of "
                                                   << telling << " of its pixels on the screen";
                 }
                 EXPECT_GT(drawnPeople, 0) << "someone stands in the first view";
             });
}

namespace {

// Gives the sheriff the order on the first frame of play, then follows him frame by frame until he stands on
// the goal. A leg may end short of a far goal; he is ordered on as the game's AI would.
std::function<bool(CTheGameGame&)> OrderAndFollow(Walk& walk, std::unique_ptr<Obstacles>& obstacles,
                                                  HalfCell& start, bool toTheEnd, size_t stepsBeforeClose) {
    return [&walk, &obstacles, &start, toTheEnd, stepsBeforeClose](CTheGameGame& game) {
        if (!LevelOpen(game)) return false;
        CGameMap& map = *game.gameplay->map;
        CCharacter* sheriff = Named(map, "sheriff");
        if (sheriff == nullptr) {
            ADD_FAILURE() << "no sheriff on the map";
            return true;
        }
        const HalfCell at = HalfCellOf(map, *sheriff);
        if (obstacles == nullptr) {
            obstacles = std::make_unique<Obstacles>(map);
            start = at;
            EXPECT_TRUE(sheriff->MoveToCell(kGoal.column, kGoal.row));
            ++walk.orders;
            walk.cells.push_back(at);
            return false;
        }
        walk.cells.push_back(at);
        if (at == kGoal) return true;
        if (!toTheEnd) return walk.cells.size() >= stepsBeforeClose;
        if (!sheriff->IsMoving()) {
            if (walk.orders >= 50) {
                ADD_FAILURE() << "the sheriff stopped at " << at << " after " << walk.orders << " orders";
                return true;
            }
            EXPECT_TRUE(sheriff->MoveToCell(kGoal.column, kGoal.row));
            ++walk.orders;
        }
        return false;
    };
}

// A walk across the town takes minutes of play; the frames between are not looked at.
void LetWalk(MenuPlay& play) {
    play.timeLimit = 30 * 60 * 1000;
    play.keptFrames = 2;
}

}  // namespace

// Ordered across the town, the sheriff arrives by a way around the buildings and props that stand on the
// straight line, one half-cell at a time.
TEST(LevelPeople, TheSheriffOrderedAcrossTheTownWalksAroundWhatStandsInTheWay) {
    MenuPlay play;
    LetWalk(play);
    Walk walk;
    std::unique_ptr<Obstacles> obstacles;
    HalfCell start;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
              WaitFor(OrderAndFollow(walk, obstacles, start, true, 0))},
             [&](CTheGameGame& game, CPlayerHost&) {
                 ASSERT_NE(obstacles, nullptr);
                 EXPECT_TRUE(LineBlocked(*obstacles, start, kGoal))
                     << "nothing stands in the way from " << start;
                 CheckWalk(walk, *obstacles, "walk");
                 CCharacter* sheriff = Named(*game.gameplay->map, "sheriff");
                 ASSERT_NE(sheriff, nullptr);
                 EXPECT_EQ(HalfCellOf(*game.gameplay->map, *sheriff), kGoal);
             });
}

// The window is closed while the sheriff walks: Continue brings him back where he was, still walking, and he
// walks on to the goal with no new order.
TEST(LevelPeople, TheSheriffLeftMidWalkWalksOnToTheSameHalfCellAfterContinue) {
    MenuPlay play;
    LetWalk(play);
    Walk before;
    std::unique_ptr<Obstacles> obstacles;
    HalfCell start;
    int32_t leftX = 0;
    int32_t leftY = 0;
    HalfCell left;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), PastTheIntro(),
              WaitFor(OrderAndFollow(before, obstacles, start, false, 60))},
             [&](CTheGameGame& game, CPlayerHost&) {
                 CCharacter* sheriff = Named(*game.gameplay->map, "sheriff");
                 ASSERT_NE(sheriff, nullptr);
                 EXPECT_TRUE(sheriff->IsMoving()) << "closed mid-walk";
                 leftX = sheriff->CentreX();
                 leftY = sheriff->CentreY();
                 left = HalfCellOf(*game.gameplay->map, *sheriff);
             });
    ASSERT_NE(obstacles, nullptr);
    ASSERT_NE(left, start) << "he had walked off before the window closed";
    ASSERT_NE(left, kGoal);

    Walk after;
    play.Run({Tap("btnContinueGame"), WaitFor([&](CTheGameGame& game) {
                  if (!LevelOpen(game)) return false;
                  CGameMap& map = *game.gameplay->map;
                  CCharacter* sheriff = Named(map, "sheriff");
                  if (sheriff == nullptr) {
                      ADD_FAILURE() << "no sheriff after Continue";
                      return true;
                  }
                  if (after.cells.empty()) {
                      EXPECT_TRUE(game.gameplay->resuming);
                      EXPECT_EQ(sheriff->CentreX(), leftX);
                      EXPECT_EQ(sheriff->CentreY(), leftY);
                      EXPECT_TRUE(sheriff->IsMoving()) << "the resumed sheriff still has his path";
                  }
                  after.cells.push_back(HalfCellOf(map, *sheriff));
                  return !sheriff->IsMoving() || after.cells.size() > 100000;
              })},
             [&](CTheGameGame& game, CPlayerHost&) {
                 CCharacter* sheriff = Named(*game.gameplay->map, "sheriff");
                 ASSERT_NE(sheriff, nullptr);
                 EXPECT_EQ(HalfCellOf(*game.gameplay->map, *sheriff), kGoal);
             });
    ASSERT_FALSE(after.cells.empty());
    EXPECT_EQ(after.cells.front(), left);
    CheckWalk(after, *obstacles, "after Continue");
}
