#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"

// Where the runner's oracle cannot reach a step by itself on a level played without its players, one look a
// frame: an offer still unanswered after a few seconds is taken as accepted (the runner refuses one the
// town cannot pay, and the oracle gathers nothing), and the speaker of a line who stands under the fog,
// where no bubble shows, is heard (the oracle walks nobody over to him). Every act is written into `acts`.
class COracleStandIn {
public:
    void Look(CGameplayScreen& screen, std::vector<std::string>& acts) {
        if (screen.taskManager == nullptr) return;
        const std::string level = std::to_string(screen.levelIndex) + ": ";
        for (CTask* task : screen.taskManager->tasks) {
            if (task == nullptr || !task->accepted || task->done) continue;
            if (!task->offerDone && !screen.taskText.shown &&
                ++offerFrames[screen.levelIndex * 1000 + task->id] > kOfferPatience) {
                acts.push_back(level + "offer " + std::to_string(task->id));
                task->offerDone = true;
            }
            if (!task->offerDone || task->currentStep < 0 || task->currentStep >= task->steps.count) continue;
            auto* line = dynamic_cast<CDialogueStep*>(task->steps[task->currentStep]);
            if (line != nullptr && line->speaker != nullptr && !line->speaker->IsBubbleAnswered() &&
                !line->speaker->HasSpeechBubble() && !line->shown) {
                acts.push_back(level + "speaker of " + std::to_string(task->id));
                line->speaker->AnswerSpeechBubble();
            }
        }
    }

private:
    // Frames an offer may wait for its answer before the oracle takes it.
    static constexpr int32_t kOfferPatience = 300;
    std::map<int32_t, int32_t> offerFrames;
};
