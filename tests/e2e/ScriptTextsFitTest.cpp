#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/app/TheGameGame.h"
#include "game/map/LevelFiles.h"
#include "game/play/GameplayScreen.h"
#include "game/play/TaskTextDialog.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/scenario/scripts/ScriptVocabulary.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

// A text of a level's tasks as the task text dialog shows it: a line of dialogue, or an offer's question
// with its accept buttons.
struct ShownText {
    int32_t task = 0;
    const char* speaker = nullptr;
    const char* portrait = nullptr;
    const char* text = nullptr;
    bool offer = false;
};

// Every dialogue line and offer of the level's tasks, in the wording of the touch answer given.
std::vector<ShownText> TextsOfLevel(int32_t level, bool touch) {
    const script::CTouchScreenAnswer answer(touch);
    std::vector<ShownText> texts;
    int32_t first = 0;
    int32_t last = -1;
    LevelTaskRange(level, first, last);
    for (int32_t id = first; id <= last; ++id) {
        std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
        if (task == nullptr) continue;
        if (const TaskOffer* offer = task->offer)
            texts.push_back({id, offer->giverUnitName, offer->portrait, offer->question, true});
        for (const CTaskStep* step : task->steps) {
            const auto* line = dynamic_cast<const CDialogueStep*>(step);
            if (line != nullptr) texts.push_back({id, line->speakerName, line->portrait, line->text, false});
        }
    }
    return texts;
}

}  // namespace

// On the narrowest screens, portrait and square, every line of dialogue and every offer of the scripted
// levels fits the task text dialog above its buttons (in its small font, if the main one is too large), as
// the game wraps it: a text that did not would run out of its frame. A speaker whom the level file does not
// place (a unit a task spawns) is given a portrait's room, as the game gives him once he stands on the map.
TEST(ScriptTextsFit, EveryLineAndOfferFitsTheTaskTextDialogOnTheNarrowestScreens) {
    for (const auto& [width, height] : {std::pair{240, 320}, std::pair{240, 240}}) {
        for (int32_t level = 0; level < kCampaignEnd; ++level) {
            if (TextsOfLevel(level, false).empty()) continue;
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", level " +
                         std::to_string(level));
            // A level not shipped yet (its source waits out of the packs) shows its texts in the first
            // tutorial's dialog, where none of its speakers stands and each gets a portrait's room.
            const bool shipped = std::filesystem::exists(
                std::filesystem::path(DV_LEVEL_SOURCE_DIR) /
                (std::filesystem::path(GetLevelFileName(level)).stem().string() + ".txt"));
            const int32_t open = shipped ? level : 0;
            MenuPlay play(width, height);
            play.Run({WaitFor([](CTheGameGame& game) { return game.startMenu != nullptr; }),
                      Look([open](CTheGameGame& game) { ASSERT_TRUE(game.StartLevel(open)); }),
                      WaitFor([open](CTheGameGame& game) {
                          return LevelOpen(game) && game.gameplay->levelIndex == open;
                      })},
                     [level](CTheGameGame& game, CPlayerHost&) {
                         CGameplayScreen& screen = *game.gameplay;
                         for (const bool touch : {false, true}) {
                             for (const ShownText& shown : TextsOfLevel(level, touch)) {
                                 const bool placed =
                                     shown.speaker == nullptr ||
                                     std::string(shown.speaker) == CTaskTextDialog::kTeacher ||
                                     screen.FindCharacterByName(shown.speaker, false) != nullptr;
                                 const char* portrait = shown.portrait != nullptr || placed
                                                            ? shown.portrait
                                                            : "tutorial_portrait.jpg";
                                 ASSERT_TRUE(screen.ShowTaskText(shown.speaker, portrait, shown.text,
                                                                 shown.offer, 0, 0));
                                 auto* dialog = dynamic_cast<CTaskTextDialog*>(screen.taskTextDialog);
                                 ASSERT_NE(dialog, nullptr);
                                 EXPECT_TRUE(dialog->TextFits())
                                     << "task " << shown.task << (touch ? " (touch wording)" : "") << ": \""
                                     << shown.text << "\"";
                             }
                         }
                     });
        }
    }
}
