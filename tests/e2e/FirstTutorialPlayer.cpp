#include "tests/e2e/FirstTutorialPlayer.h"

#include "game/app/TheGameGame.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Character.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 0;
constexpr int32_t kLesson = 0;

// The cells the text box sends the men to, by the zone the lesson waits for; a man stands on each of three
// cells of the bank's front.
struct ZoneGoal {
    const char* zone;
    int32_t column;
    int32_t row;
};
constexpr ZoneGoal kZoneGoals[] = {{"gotozone", 10, 9}, {"deputyzone", 20, 10}, {"bankzone", 32, 10}};

using lesson::Is;
using lesson::Named;

}  // namespace

void CFirstTutorialPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    if (done.empty() || done.back() != goal) {
        done.push_back(goal);
        tries = 0;
    } else {
        ++tries;
    }
    Pursue(*screen, goal);
}

std::string CFirstTutorialPlayer::Goal(CGameplayScreen& screen) const {
    CTask* lesson = screen.taskManager != nullptr ? screen.taskManager->FindTask(kLesson) : nullptr;
    if (lesson == nullptr || !lesson->accepted || lesson->done || lesson->currentStep < 0 ||
        lesson->currentStep >= lesson->steps.count)
        return "";
    const CTaskStep* step = lesson->steps[lesson->currentStep];
    if (const auto* zone = dynamic_cast<const CWaitInZoneStep*>(step)) {
        for (const ZoneGoal& goal : kZoneGoals)
            if (Is(zone->zone, goal.zone) && zone->unitName != nullptr)
                return std::string(goal.zone) + " " + zone->unitName;
        return "";
    }
    if (dynamic_cast<const CWaitSelectionCountStep*>(step) != nullptr) return "lasso";
    if (dynamic_cast<const CWaitCasualtiesStep*>(step) != nullptr) {
        // A bandit is picked once; the next only when he has fallen.
        for (const char* name : {"bandit2", "bandit1"}) {
            const CCharacter* bandit = Named(*screen.map, name);
            if (bandit != nullptr && !bandit->IsDead()) return std::string("fight ") + name;
        }
    }
    return "";
}

void CFirstTutorialPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    if (goal == "lasso") {
        std::vector<const CWorldObject*> group;
        for (CCharacter* man : Posse(screen))
            group.push_back(man);
        if (group.size() == 3) runner.hand.Lasso(group);
    } else if (goal.rfind("fight ", 0) == 0) {
        if (goal != lastFight) Fight(screen, Named(*screen.map, goal.substr(6).c_str()));
        lastFight = goal;
    } else {
        const size_t space = goal.find(' ');
        WalkTo(screen, goal.substr(0, space).c_str(), goal.substr(space + 1).c_str());
    }
}

// A man of the player's who stands still is taken and sent to his cell of the zone.
void CFirstTutorialPlayer::WalkTo(CGameplayScreen& screen, const char* zone, const char* who) {
    CGameMap& map = *screen.map;
    CCharacter* man = Named(map, who);
    if (man == nullptr || man->GetOwner() != 1 || man->IsMoving()) return;
    for (const ZoneGoal& goal : kZoneGoals) {
        if (!Is(zone, goal.zone)) continue;
        const int32_t offset = Is(who, "deputy1") ? -1 : Is(who, "deputy2") ? 1 : 0;
        // A man who did not go (another stands there, or the way is blocked) is sent a cell up or down the
        // zone's column.
        constexpr int32_t kAside[3][2] = {{0, 0}, {0, 1}, {0, -1}};
        const int32_t* aside = kAside[tries % 3];
        const int32_t size = map.cellSize;
        runner.hand.Select(man);
        runner.hand.TapWorld(
            {(goal.column + offset + aside[0]) * size + size / 2, (goal.row + aside[1]) * size + size / 2});
    }
}

std::vector<CCharacter*> CFirstTutorialPlayer::Posse(CGameplayScreen& screen) const {
    std::vector<CCharacter*> posse;
    for (const char* name : {"sheriff", "deputy1", "deputy2"}) {
        CCharacter* man = Named(*screen.map, name);
        if (man != nullptr && !man->IsDead() && man->GetOwner() == 1) posse.push_back(man);
    }
    return posse;
}

// The posse taken by a lasso and a bandit still standing tapped: every lawman of it goes for him.
void CFirstTutorialPlayer::Fight(CGameplayScreen& screen, const CCharacter* target) {
    const std::vector<CCharacter*> posse = Posse(screen);
    if (target == nullptr || posse.empty()) return;
    std::vector<const CWorldObject*> group(posse.begin(), posse.end());
    runner.hand.Lasso(group);
    runner.hand.TapObject(target);
}
