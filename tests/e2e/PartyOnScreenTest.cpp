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

// A screen and the levels checked on it: the levels on the two upright screens, whose views the levels'
// openings are set for; on the others the one level whose opening view is held there too.
struct ScreenLevels {
    int32_t width;
    int32_t height;
    std::vector<int32_t> levels;
};

// Every level but Sweetwater Springs (11), which opens on the bank the raiders come for, with the sheriff's
// party riding down to it from the north.
std::vector<int32_t> UprightLevels() {
    std::vector<int32_t> levels;
    for (int32_t level = 0; level < 27; ++level)
        if (level != 11) levels.push_back(level);
    return levels;
}

void PrintTo(const ScreenLevels& screen, std::ostream* out) {
    *out << screen.width << "x" << screen.height;
}

class PartyOnScreen : public testing::TestWithParam<ScreenLevels> {};

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, PartyOnScreen,
    testing::Values(ScreenLevels{240, 320, UprightLevels()}, ScreenLevels{480, 640, UprightLevels()},
                    ScreenLevels{320, 240, {24}}, ScreenLevels{640, 480, {24}}, ScreenLevels{240, 240, {24}}),
    [](const testing::TestParamInfo<ScreenLevels>& param) {
        return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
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
    for (const int32_t level : GetParam().levels) {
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

}  // namespace
