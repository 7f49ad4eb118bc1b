#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/RunLog.h"
#include "tests/e2e/hoperiver/HopeRiverChapter.h"

using namespace hoperiver;

namespace {

using runlog::Joined;
using runlog::PlayTheCampaign;

constexpr int32_t kFireBrigade = 36;
constexpr int32_t kBridgeStart = 47;
constexpr int32_t kHighSpirits = 49;
constexpr int32_t kRubbleTrouble = 53;
const Journey* JourneyOf(const std::vector<Journey>& journeys, int32_t task) {
    for (const Journey& journey : journeys)
        if (journey.task == task) return &journey;
    return nullptr;
}

bool CharacterNamed(CTheGameGame& game, const char* name) {
    return game.gameplay != nullptr && game.gameplay->FindCharacterByName(name, true) != nullptr;
}

}  // namespace

// The oracle takes the town through its story, and every task of the town that offers travel takes the
// player to its side level (level 7 goes on to level 8) as a side level begun afresh; each side level's win
// brings the town back as it was left, its travelling task at the step after its travel, which then runs:
// the fire brigade's volunteer says his line, leaves and is paid for; the bridge tool and the dynamite are
// unlocked only on the way back; the town's win opens the next chapter's territory map, which, that chapter
// not being in the game yet, returns to the start menu.
TEST(HopeRiverChapterTravel, EverySideLevelTravelsBackToTheTownAsItWasLeft) {
    MenuPlay play;
    PlayTheCampaign(play, 120);
    CChapterPlay oracle;
    bool fireVolunteerAtReturn = false;
    bool fireVolunteerAfter = true;
    bool crates = false;
    play.Run(
        {WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }), Look([](CTheGameGame& game) {
             // As the third tutorial's win leaves the campaign.
             game.scenarioSelection.SelectPrimary(kTown);
             ASSERT_TRUE(game.StartLevel(kTown));
         }),
         Drive([&](CTheGameGame& game, CPlayerHost&) {
             const bool over = oracle.Step(game);
             const auto& watched = oracle.watch.journeys;
             if (!watched.empty() && watched.back().task == kFireBrigade) {
                 const Journey& fire = watched.back();
                 if (!fire.ended && oracle.watch.opened.back() == "3 resumed")
                     fireVolunteerAtReturn = fireVolunteerAtReturn || CharacterNamed(game, "fireready");
                 if (fire.ended) fireVolunteerAfter = CharacterNamed(game, "fireready");
             }
             if (const Journey* bridge = JourneyOf(watched, kBridgeStart); bridge != nullptr && bridge->ended)
                 crates = crates || game.gameplay->map->GetPropAt(70, 9) != nullptr;
             return over;
         }),
         Look([](CTheGameGame& game) {
             EXPECT_NE(game.scenarioMap, nullptr) << "the town's win opens the territory map";
             EXPECT_EQ(game.scenarioSelection.primary, kLightningBluff);
             EXPECT_FALSE(game.scenarioSelection.IsSecondaryActive());
         }),
         // Riding on opens the next chapter's town.
         Tap("btn_mapscreen_play"),
         WaitFor([](CTheGameGame& game) { return lesson::OnLevel(game, kLightningBluff) != nullptr; })},
        [](CTheGameGame& game, CPlayerHost&) { EXPECT_NE(lesson::OnLevel(game, kLightningBluff), nullptr); });
    const CChapterWatch& watch = oracle.watch;
    EXPECT_EQ(watch.opened,
              (std::vector<std::string>{"3 fresh", "4 side", "3 resumed", "6 side", "3 resumed", "7 side",
                                        "8 side", "3 resumed", "5 side", "3 resumed", "9 side", "3 resumed"}))
        << Joined(watch.opened) << "\nstand-ins: " << Joined(oracle.standIns);
    const std::vector<std::vector<std::string>> logs = oracle.Logs();
    ASSERT_FALSE(logs.empty());
    const std::vector<std::string>& last = logs.back();
    ASSERT_GE(last.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(last.end() - 3, last.end()),
              (std::vector<std::string>{"won", "finished 60", "territory map"}))
        << Joined(last);

    struct Case {
        int32_t task;
        std::vector<int32_t> away;
    };
    const Case cases[] = {{kFireBrigade, {kFireLesson}},
                          {kBridgeStart, {kBridge}},
                          {kHighSpirits, {kPeddlersCanyon, kPeddlersCanyon2}},
                          {kRubbleTrouble, {kRubble}},
                          {kSecretLevel, {kChickenRun}}};
    ASSERT_EQ(watch.journeys.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Journey& journey = watch.journeys[i];
        SCOPED_TRACE("task " + std::to_string(cases[i].task));
        EXPECT_EQ(journey.task, cases[i].task);
        EXPECT_EQ(journey.away, cases[i].away);
        // The town comes back as it was left: its stores, its people and buildings, every other task where
        // it stood; only the traveller has moved on past its travel step. The last look at the town was a
        // frame before the task update that travelled, in which a task may have begun or gone a step on.
        const TownState& left = journey.left;
        const TownState& found = journey.found;
        EXPECT_EQ(found.gold, left.gold);
        EXPECT_EQ(found.wood, left.wood);
        EXPECT_EQ(found.food, left.food);
        EXPECT_EQ(found.water, left.water);
        EXPECT_EQ(found.buildings, left.buildings);
        EXPECT_EQ(found.characters, left.characters);
        EXPECT_EQ(found.lockedTools, left.lockedTools);
        ASSERT_EQ(found.tasks.size(), left.tasks.size());
        for (size_t t = 0; t < found.tasks.size(); ++t) {
            if (found.tasks[t].id == journey.task) {
                EXPECT_EQ(found.tasks[t].step, journey.travelStep + 1);
                continue;
            }
            const TownState::TaskState& was = left.tasks[t];
            const TownState::TaskState& is = found.tasks[t];
            const bool sameTask = is.id == was.id;
            const bool oneUpdateOn = sameTask && (is.accepted == was.accepted || is.step == 0) &&
                                     is.step - was.step <= 1 && is.step >= was.step;
            EXPECT_TRUE(is == was || oneUpdateOn)
                << "task " << is.id << " left at step " << was.step << (was.done ? " done" : "")
                << ", found at step " << is.step << (is.done ? " done" : "");
        }
        EXPECT_TRUE(journey.ended) << "the travelling task ends once the town is back";
    }

    // What each journey gives, given only once the town is back and the travelling task runs on.
    const Journey& fire = watch.journeys[0];
    EXPECT_TRUE(fireVolunteerAtReturn) << "the volunteer is still in town to say his line";
    EXPECT_FALSE(fireVolunteerAfter) << "and leaves after it";
    EXPECT_EQ(fire.atTheEnd.gold - fire.beforeTheEnd.gold, 50);
    const Journey& bridge = watch.journeys[1];
    EXPECT_TRUE(bridge.found.ToolLocked(kToolBridge));
    EXPECT_FALSE(bridge.atTheEnd.ToolLocked(kToolBridge));
    EXPECT_TRUE(crates) << "the food crates are dropped by the east road";
    const Journey& rubble = watch.journeys[3];
    EXPECT_TRUE(rubble.found.ToolLocked(kToolDynamite));
    EXPECT_FALSE(rubble.atTheEnd.ToolLocked(kToolDynamite));
    EXPECT_EQ(rubble.atTheEnd.gold - rubble.beforeTheEnd.gold, 150);
}
