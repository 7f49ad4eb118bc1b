#include "tests/e2e/walkthrough/BluffJourneysStandIn.h"

#include "game/app/TheGameGame.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/map/GameMap.h"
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
// The Gold that hires the mayor's posse, and how long the town may try before the oracle steps in: four
// minutes for the posse, twenty for a journey's start.
constexpr int32_t kPosseGold = 300;
constexpr int32_t kLongestWait = 33 * 60 * 4;
constexpr int32_t kLongestGrowth = 33 * 60 * 20;
// The square by the road sign.
constexpr Vec2 kSquare{39, 53};
// The town the banker comes to.
constexpr int32_t kBankersTown = 16;
// Where the town's newcomers are put to work.
const std::vector<int32_t> kJobs = {kBuildingTypeLumberCamp, kBuildingTypeMiningCamp,
                                    kBuildingTypeFarm,       kBuildingTypeTradingPost,
                                    kBuildingTypeMine,       kBuildingTypeLumberMill};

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
    // Springs has been signalled. The banker comes to a town of sixteen with a bank standing: the town
    // builds one and grows to it; should it not get there in minutes, the oracle starts his ride.
    CTask* banker = tasks.FindTask(kBankerRidesIn);
    if (banker != nullptr && !banker->accepted) {
        if (bankerSince < 0) bankerSince = frame;
        if (frame - bankerSince > kLongestGrowth) {
            banker->SetAccepted(true);
            acts.emplace_back("banker rides in");
        } else if (frame - lastOrders >= kPatience) {
            lastOrders = frame;
            GrowForTheBanker(*screen);
        }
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
    // The mayor goes missing once he is appointed and his gazebo and statue stand.
    if (!mayor->accepted) {
        if (appointedSince < 0) appointedSince = frame;
        if (frame - appointedSince > kLongestGrowth) {
            mayor->SetAccepted(true);
            acts.emplace_back("mayor gone");
        } else if (frame - lastOrders >= kPatience) {
            lastOrders = frame;
            AppointTheMayor(*screen);
        }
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
        Note("sheriff");
    } else if (!hand.Hire(*screen, kCharacterTypeDeputy, 2)) {
        if (!hand.Busy()) hand.Gather(*screen, kResourceGold, kPosseGold, square);
        Note("deputies");
    }
}

void CBluffJourneysStandIn::Note(const char* part) {
    if (done.empty() || done.back() != part) done.emplace_back(part);
}

void CBluffJourneysStandIn::GrowForTheBanker(CGameplayScreen& screen) {
    // The bank's chain, each building once its own prerequisites stand: the sheriff's office and the mill
    // for the town hall, the mine and the mill for the blacksmith, the hall and the smith for the bank.
    if (!Raise(screen,
               {kBuildingTypeSheriffsOffice, kBuildingTypeLumberMill, kBuildingTypeMine,
                kBuildingTypeTownHall, kBuildingTypeBlacksmith, kBuildingTypeBank},
               "bank"))
        return;
    const Vec2 square = lesson::CellCentre(*screen.map, kSquare);
    if (!runner.hand.GrowTown(screen, kBankersTown, square, kJobs, 1)) Note("grow");
}

void CBluffJourneysStandIn::AppointTheMayor(CGameplayScreen& screen) {
    CTownPlayer& hand = runner.hand;
    // The town hall appoints him; raiders may have burnt it, or the sheriff's office it wants.
    if (!Raise(screen, {kBuildingTypeSheriffsOffice, kBuildingTypeLumberMill, kBuildingTypeTownHall},
               "town hall"))
        return;
    if (!hand.Hire(screen, kCharacterTypeMayor, 1)) {
        Note("mayor");
        if (!hand.Busy())
            hand.Gather(screen, kResourceGold, kPosseGold, lesson::CellCentre(*screen.map, kSquare));
        return;
    }
    Raise(screen, {kBuildingTypeGazebo, kBuildingTypeStatue}, "gazebo and statue");
}

bool CBluffJourneysStandIn::Raise(CGameplayScreen& screen, std::initializer_list<int32_t> chain,
                                  const char* part) {
    CTownPlayer& hand = runner.hand;
    // A site nobody builds gets a builder first.
    if (hand.StaffSites(screen)) {
        Note("sites");
        return false;
    }
    const Vec2 square = lesson::CellCentre(*screen.map, kSquare);
    for (const int32_t type : chain) {
        if (hand.BuildWhereItFits(screen, type, square)) continue;
        Note(part);
        if (!hand.Busy()) Supply(screen, type);
        return false;
    }
    return true;
}

// Gold and wood dug and cut for the building's price while the stores lack it.
void CBluffJourneysStandIn::Supply(CGameplayScreen& screen, int32_t typeIndex) {
    const CGameServices* services = FindGameServices(screen.owner);
    const BuildingType* type = services != nullptr ? services->GetBuildingType(typeIndex) : nullptr;
    if (type == nullptr || screen.economy == nullptr) return;
    const Vec2 square = lesson::CellCentre(*screen.map, kSquare);
    CTownPlayer& hand = runner.hand;
    if (!hand.Gather(screen, kResourceGold, type->goldCost, square, 1) || hand.Busy()) return;
    hand.Gather(screen, kResourceWood, type->woodCost, square, 1);
}
