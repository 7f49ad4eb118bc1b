/*
 * Turns what the map and task 83 of level 9 show into orders for the runner's hand. Play asks Goal
 * for a short text naming the present aim, lets the pace decide whether that text is due, and
 * passes it to Pursue, which tells the aims apart by their prefix. The aim is worked out afresh
 * from the screen, so only the frame count, the pace and the list of given aims carry over between
 * looks.
 */
#include "tests/e2e/hoperiver/ChickenRunPlayer.h"

#include <climits>

#include "game/app/TheGameGame.h"
#include "game/common/CharacterType.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 9;
constexpr int32_t kKillCount = 83;
// How long the junkie keeps one way past the rabbit before he turns: long enough to walk, too short to
// arrive.
constexpr int32_t kDodgeFrames = 20;
const char* const kJunkie = "junkie";
const char* const kRabbit = "bunny";

using lesson::WaitingStep;

bool Alive(const CMapCharacter* character) {
    return character != nullptr && !character->IsDead();
}

// The living bird of the flock nearest the hunter.
const CMapCharacter* NearestChicken(const CGameMap& map, const CMapCharacter& hunter) {
    const CMapCharacter* nearest = nullptr;
    int64_t best = INT64_MAX;
    for (const CMapCharacter* character : map.characters) {
        // The side alone does not make a bird: the prey flag of its type picks the flock out of
        // that owner's characters.
        if (!Alive(character) || character->GetOwner() != kOwnerFirstSide) continue;
        const CharacterType* type = character->GetType();
        if (type == nullptr || type->isPrey == 0) continue;
        const int64_t dx = character->CentreX() - hunter.CentreX();
        const int64_t dy = character->CentreY() - hunter.CentreY();
        // Squared distances order the same as real ones, and of two birds equally far the first in
        // the list is kept.
        if (dx * dx + dy * dy >= best) continue;
        best = dx * dx + dy * dy;
        nearest = character;
    }
    return nearest;
}

}  // namespace

void CChickenRunPlayer::Play(CTheGameGame& game) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr) return;
    // Counted before the idle check, so the dodge side goes on turning while the hand is busy.
    ++frames;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    const std::string goal = Goal(*screen);
    if (!pace.Due(goal)) return;
    Pursue(*screen, goal);
    if (done.empty() || done.back() != goal) done.push_back(goal);
}

std::string CChickenRunPlayer::Goal(CGameplayScreen& screen) const {
    const CMapCharacter* junkie = lesson::Named(*screen.map, kJunkie);
    if (!Alive(junkie) || junkie->GetOwner() != kOwnerPlayer) return "";
    // A living rabbit comes before the count, so no bird is ordered while it is there. When
    // yielding, the frame count picks the side: frame 45 gives 45 / 20 = 2, so "dodge 0", and
    // frame 60 gives 3, so "dodge 1".
    if (Alive(lesson::Named(*screen.map, kRabbit)))
        return yield ? "dodge " + std::to_string(frames / kDodgeFrames % 2) : "rabbit";
    const CTaskStep* step = WaitingStep(screen, kKillCount);
    // The cast also gives null when no step is waiting. The task is used unchecked below because
    // its own step was just found.
    if (dynamic_cast<const CWaitCasualtiesStep*>(step) == nullptr) return "";
    // Each kill the count waits for is a fresh goal.
    CTask* count = screen.taskManager->FindTask(kKillCount);
    return "chicken " + std::to_string(count->currentStep);
}

void CChickenRunPlayer::Pursue(CGameplayScreen& screen, const std::string& goal) {
    CGameMap& map = *screen.map;
    CTownPlayer& hand = runner.hand;
    const CMapCharacter* junkie = lesson::Named(map, kJunkie);
    const CMapCharacter* rabbit = lesson::Named(map, kRabbit);
    if (goal == "rabbit") {
        hand.Attack(junkie, rabbit);
    } else if (goal.rfind("dodge ", 0) == 0) {
        // Past the rabbit to one side, then the other: a man on the move never stops to draw.
        const int32_t side = goal.back() == '0' ? -1 : 1;
        hand.Select(junkie);
        // Two cells to the side of the rabbit's centre, at its height: lower x for "dodge 0",
        // higher x for "dodge 1".
        hand.TapWorld({rabbit->CentreX() + side * 2 * map.cellSize, rabbit->CentreY()});
    } else if (goal.rfind("chicken ", 0) == 0) {
        // With no living bird left no order goes out, though Play still notes the aim as given.
        if (const CMapCharacter* chicken = NearestChicken(map, *junkie)) hand.Attack(junkie, chicken);
    }
}
