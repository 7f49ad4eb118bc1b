// Leaves a saved game in a folder from which the real program reaches a later tutorial the way a player
// does: a new game is played on the headless host, the lessons by the oracle, up to the last line of the
// lesson before the tutorial asked for, and the program is closed there, which writes the level into the
// resume slot. The program started over that folder continues the level, shows that line, the win and the
// closing words, and opens the next tutorial fresh, with its introduction and its first lines.
// Usage: tutorial_saves <level to reach next: 1 or 2> <save folder> [<screen, 240x320 or 480x640>]
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HostSettings.h"
#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// The task that carries each tutorial's lesson, by level.
constexpr int32_t kLessons[] = {0, 10};
constexpr int32_t kLastReachable = 2;

int32_t nextLevel = 0;
std::string saveFolder;
int32_t screenWidth = CHostSettings::DefaultScreenWidth;
int32_t screenHeight = CHostSettings::DefaultScreenHeight;

int32_t WinStep(const CTask& lesson) {
    for (int32_t i = 0; i < lesson.steps.count; ++i)
        if (dynamic_cast<const CWinLevelStep*>(lesson.steps[i]) != nullptr) return i;
    return -1;
}

// True once the level before the one asked for shows the lesson's last line before its win. The runners
// play on until then, one per level, as the campaign opens each.
class StopBeforeTheWin {
public:
    bool Reached(CTheGameGame& game) {
        if (AtTheLastLine(game)) return true;
        if (runners.empty() || runners.back()->nextLevel >= 0)
            runners.push_back(
                std::make_unique<CCampaignRunner>(CampaignTaskScript, CCampaignRunner::Mode::Oracle));
        runners.back()->Step(game);
        return false;
    }

private:
    static bool AtTheLastLine(CTheGameGame& game) {
        const int32_t level = nextLevel - 1;
        CGameplayScreen* screen = game.gameplay;
        if (screen == nullptr || screen->IsLoading() || screen->levelIndex != level ||
            screen->taskManager == nullptr)
            return false;
        const CTask* lesson = screen->taskManager->FindTask(kLessons[level]);
        if (lesson == nullptr || !lesson->accepted) return false;
        const int32_t win = WinStep(*lesson);
        return win > 0 && lesson->currentStep == win - 1 && screen->taskText.shown;
    }

    std::vector<std::unique_ptr<CCampaignRunner>> runners;
};

}  // namespace

TEST(TutorialSaves, TheLessonBeforeTheNextTutorialIsSavedAtItsLastLine) {
    MenuPlay play(screenWidth, screenHeight);
    play.settings.saveFolder = (saveFolder + "/").c_str();
    play.settings.lockPath = (saveFolder + "/dustvale.lock").c_str();
    play.taskScripts = CampaignTaskScript;
    play.timeLimit = 30 * 60 * 1000;
    StopBeforeTheWin stop;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"),
              WaitFor([&stop](CTheGameGame& game) { return stop.Reached(game); })},
             [](CTheGameGame& game, CPlayerHost&) {
                 ASSERT_NE(game.gameplay, nullptr);
                 EXPECT_EQ(game.gameplay->levelIndex, nextLevel - 1);
             });
    EXPECT_TRUE(FileExists(saveFolder + "/saveresume.dat"));
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    nextLevel = argc >= 3 ? std::atoi(argv[1]) : 0;
    if (nextLevel < 1 || nextLevel > kLastReachable || argv[2][0] != '/') {
        std::fprintf(stderr, "usage: %s <level to reach next: 1 or 2> <absolute save folder> [<screen>]\n",
                     argv[0]);
        return 2;
    }
    saveFolder = argv[2];
    if (argc >= 4 && !CHostSettings::ParseScreen(argv[3], screenWidth, screenHeight)) {
        std::fprintf(stderr, "%s is not a screen the game was made for\n", argv[3]);
        return 2;
    }
    return RUN_ALL_TESTS();
}
