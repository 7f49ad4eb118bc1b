#include "tests/e2e/walkthrough/BluffJourneysStandIn.h"

#include "game/app/TheGameGame.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStep.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 10;
// The north handed over once the boss is beaten.
constexpr int32_t kNorthHandedOver = 137;
constexpr int32_t kBankerRidesIn = 119;
constexpr int32_t kMissingMayor = 131;
constexpr int32_t kMayorsTrail = 132;
// Orders are given again after four seconds at the soonest.
constexpr int32_t kPatience = 132;
// The Gold that hires the mayor's posse, and how long the town may try before the oracle steps in.
constexpr int32_t kPosseGold = 300;
constexpr int32_t kLongestWait = 33 * 60 * 4;
// The square by the road sign.
constexpr Vec2 kSquare{39, 53};

}  // namespace

void CBluffJourneysStandIn::Play(CTheGameGame& game) {
    ++frame;
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->taskManager == nullptr) return;
    CTaskManager& tasks = *screen->taskManager;
    const CTask* north = tasks.FindTask(kNorthHandedOver);
    // Between the lines: a bubble left standing (a giver turned down for now) does not hold it back.
    if (north == nullptr || !north->accepted || screen->taskText.shown || screen->taskTextDialog != nullptr ||
        runner.hand.Busy())
        return;
    // One journey at a time: the banker's first, then the mayor's once the ride home from Sweetwater
    // Springs has been signalled.
    CTask* banker = tasks.FindTask(kBankerRidesIn);
    if (banker != nullptr && !banker->accepted) {
        banker->SetAccepted(true);
        acts.emplace_back("banker rides in");
        return;
    }
    if (banker == nullptr || !banker->done) return;
    CTask* mayor = tasks.FindTask(kMissingMayor);
    if (mayor == nullptr) return;
    if (mayor->done) {
        // The townswoman's offer to follow his trail, which a town resumed from its slot may not put up by
        // itself.
        CTask* trail = tasks.FindTask(kMayorsTrail);
        if (trail != nullptr && !trail->accepted && !trail->done && ++trailFrames > kPatience) {
            std::string why = trail->blocked ? " (blocked)" : "";
            trail->blocked = false;
            trail->SetAccepted(true);
            acts.push_back("mayor's trail offered" + why);
        }
        return;
    }
    if (!mayor->accepted) {
        mayor->SetAccepted(true);
        acts.emplace_back("mayor gone");
        return;
    }
    // His trail wants a sheriff and two deputies, hired by the hand; a town without the Gold digs for it
    // first, and where it cannot, the oracle ends the wait once it has gone on for minutes.
    if (mayorSince < 0) mayorSince = frame;
    if (frame - mayorSince > kLongestWait) {
        if (CTaskStep* step = mayor->currentStep >= 0 && mayor->currentStep < mayor->steps.count
                                  ? mayor->steps[mayor->currentStep]
                                  : nullptr;
            step != nullptr && !step->done) {
            step->done = true;
            acts.emplace_back("mayor's posse waited for");
        }
        return;
    }
    if (frame - lastOrders < kPatience) return;
    lastOrders = frame;
    CTownPlayer& hand = runner.hand;
    const Vec2 square = lesson::CellCentre(*screen->map, kSquare);
    if (!hand.Hire(*screen, kCharacterTypeSheriff, 1)) {
        if (!hand.Busy()) hand.Gather(*screen, kResourceGold, kPosseGold, square);
        if (done.empty() || done.back() != "sheriff") done.emplace_back("sheriff");
    } else if (!hand.Hire(*screen, kCharacterTypeDeputy, 2)) {
        if (!hand.Busy()) hand.Gather(*screen, kResourceGold, kPosseGold, square);
        if (done.empty() || done.back() != "deputies") done.emplace_back("deputies");
    }
}
