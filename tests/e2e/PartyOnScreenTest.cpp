#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/TaskScript.h"
#include "game/world/Character.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

struct Screen {
    int32_t width;
    int32_t height;
};

// Every level but Sweetwater Springs (11), which opens on the bank the raiders come for, with the sheriff's
// party riding down to it from the north.
std::vector<int32_t> LevelsOpeningOnTheirPeople() {
    std::vector<int32_t> levels;
    for (int32_t level = 0; level < 27; ++level)
        if (level != 11) levels.push_back(level);
    return levels;
}

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.width << "x" << screen.height;
}

// The two upright screens, whose views the levels' cameras are laid out for, and the landscape and square
// ones, whose views are shorter.
class PartyOnScreen : public testing::TestWithParam<Screen> {};

INSTANTIATE_TEST_SUITE_P(EveryScreen, PartyOnScreen,
                         testing::Values(Screen{240, 320}, Screen{480, 640}, Screen{320, 240},
                                         Screen{640, 480}, Screen{240, 240}),
                         [](const testing::TestParamInfo<Screen>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// Each of the player's people on the map at a level's first frame that the opening view does not show: out
// of the view, or standing under fog.
std::vector<std::string> PeopleOutOfSight(CGameplayScreen& screen) {
    std::vector<std::string> missed;
    const CGameMap& map = *screen.map;
    const Rect view = screen.viewRect;
    for (const CMapCharacter* object : map.characters) {
        const auto* character = dynamic_cast<const CCharacter*>(object);
        if (character == nullptr || character->owner != 1 || character->IsTaskUnitType()) continue;
        const int32_t x = screen.WorldToScreenX(character->CentreX());
        const int32_t y = screen.WorldToScreenY(character->CentreY());
        // A cell's room at every edge: one standing on the view's border is as good as lost to the player.
        const int32_t room = map.cellSize;
        const bool inView = x - room >= view.x && x + room <= view.x + view.w && y - room >= view.y &&
                            y + room <= view.y + view.h;
        const bool fogged =
            screen.fog != nullptr && screen.fog->IsHidden(map.WorldToHalfCell(character->CentreX()),
                                                          map.WorldToHalfCell(character->CentreY()));
        if (inView && !fogged) continue;
        const char* script = character->GetScriptName();
        const std::string name = script != nullptr && script[0] != 0 ? script : "someone";
        missed.push_back(name + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")" +
                         (inView ? " under fog" : " out of the view"));
    }
    return missed;
}

// A level opens with the player's people where the player looks, at its first line (or a second into play
// when it has none): in the map view with a cell to spare at every edge, clear of fog, however the camera is
// held into the map.
TEST_P(PartyOnScreen, EveryLevelOpensOnThePlayersPeople) {
    for (const int32_t level : LevelsOpeningOnTheirPeople()) {
        SCOPED_TRACE("level " + std::to_string(level));
        MenuPlay play(GetParam().width, GetParam().height);
        play.taskScripts = CampaignTaskScript;
        auto frames = std::make_shared<int32_t>(0);
        std::vector<std::string> missed;
        int32_t people = 0;
        play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                  Look([level](CTheGameGame& game) {
                      game.SelectPrimaryLevel(level);
                      ASSERT_TRUE(game.StartLevel(level));
                  }),
                  PastTheIntro(), WaitFor([frames](CTheGameGame& game) {
                      return game.gameplay->taskTextDialog != nullptr || ++*frames > 60;
                  })},
                 [&](CTheGameGame& game, CPlayerHost&) {
                     ASSERT_NE(game.gameplay, nullptr);
                     CGameplayScreen& screen = *game.gameplay;
                     ASSERT_FALSE(screen.IsLoading());
                     ASSERT_NE(screen.map, nullptr);
                     for (const CMapCharacter* object : screen.map->characters)
                         if (object != nullptr && object->owner == 1) ++people;
                     missed = PeopleOutOfSight(screen);
                 });
        EXPECT_TRUE(missed.empty()) << people << " people; " << testing::PrintToString(missed);
    }
}

// A game saved on a short screen comes back with the view where the player had moved it, not moved again to
// the people of the level's opening.
TEST(PartyOnScreenResumed, AResumedLevelKeepsTheViewItWasSavedWith) {
    MenuPlay play(320, 240);
    auto saved = std::make_shared<Vec2>();
    auto opened = std::make_shared<Vec2>();
    std::vector<Move> moves = IntoLevelFromTheStartMenu(13);
    moves.push_back(PastTheIntro());
    moves.push_back(Look([opened](CTheGameGame& game) { *opened = game.gameplay->GetCamera(); }));
    moves.push_back(Hold(DesktopKey::Up, 1500));
    // The view comes to rest over the cursor before the game is saved.
    auto frames = std::make_shared<int32_t>(0);
    moves.push_back(WaitFor([frames](CTheGameGame&) { return ++*frames > 90; }));
    SaveFromThePauseMenu(moves, Look([saved](CTheGameGame& game) { *saved = game.gameplay->GetCamera(); }));
    play.Run(moves, [](CTheGameGame& game, CPlayerHost&) { ASSERT_NE(game.gameplay, nullptr); });
    ASSERT_NE(saved->y, opened->y) << "the player moved the view before saving";
    auto resumed = std::make_shared<Vec2>();
    play.Run(LoadFromTheStartMenu([resumed](CTheGameGame& game, CPlayerHost&) {
                 if (!LevelOpen(game)) return false;
                 *resumed = game.gameplay->GetCamera();
                 return true;
             }),
             [](CTheGameGame& game, CPlayerHost&) { ASSERT_NE(game.gameplay, nullptr); });
    EXPECT_EQ(resumed->x, saved->x);
    EXPECT_EQ(resumed->y, saved->y);
}

}  // namespace
