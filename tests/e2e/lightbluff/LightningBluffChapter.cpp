/*
 * Maps each level number to the players that look at the game there, wrapped as plain functions
 * for the chapter to call. Keep ties a player's lifetime to its function and copies the player's
 * log into this object's done map under the level. The players hold a reference to the runner, and
 * the functions point back into this object, so both must outlive them.
 */
#include "tests/e2e/lightbluff/LightningBluffChapter.h"

#include <algorithm>
#include <memory>

#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/lightbluff/DefensePlayer.h"
#include "tests/e2e/lightbluff/HideAndSeekPlayer.h"
#include "tests/e2e/lightbluff/IrrigationPlayer.h"
#include "tests/e2e/lightbluff/LightningBluffNorthPlayer.h"
#include "tests/e2e/lightbluff/LightningBluffTownPlayer.h"
#include "tests/e2e/lightbluff/TrainTroublePlayer.h"
#include "tests/e2e/lightbluff/TrappeCanyonPlayer.h"
#include "tests/e2e/lightbluff/WongWayPlayer.h"

namespace lightbluff {

namespace {

// The player made beside the runner, whose intentions are copied out after each look.
template <typename P>
hoperiver::CChapterPlay::Player Keep(std::shared_ptr<P> player, std::vector<std::string>* done) {
    // The shared pointer is captured by value, so the player lives as long as the function. The
    // find covers the whole list, not just its end: a player's "buy, blast, buy" is kept as "buy,
    // blast", also across repeated tries of a level.
    return [player, done](CTheGameGame& game) {
        player->Play(game);
        for (const std::string& part : player->done)
            if (std::find(done->begin(), done->end(), part) == done->end()) done->push_back(part);
    };
}

}  // namespace

hoperiver::CChapterPlay::Players CLightningBluffPlay::Make() {
    // Capturing this means the object must not be moved or destroyed while the chapter runs.
    return [this](int32_t level, CCampaignRunner& runner) -> std::vector<hoperiver::CChapterPlay::Player> {
        switch (level) {
            case kTown: {
                auto north = std::make_shared<CLightningBluffNorthPlayer>(runner);
                // The north's player looks first: when the boss's men come, the posse goes before the town's
                // errands.
                if (scope == Scope::Chapter)
                    return {Keep(north, &done[level]),
                            Keep(std::make_shared<CLightningBluffTownPlayer>(runner), &done[level])};
                // The offers are entered before any player is handed back, so the refusals stand
                // from the first look.
                runner.declined.insert(std::begin(kSouthSideOffers), std::end(kSouthSideOffers));
                return {[this, &runner](CTheGameGame& game) { south.Look(game, runner); },
                        Keep(north, &done[level])};
            }
            case kDefence:
                return {Keep(std::make_shared<CDefensePlayer>(runner), &done[level])};
            case kTrains:
                return {Keep(std::make_shared<CTrainTroublePlayer>(runner), &done[level])};
            case kFindMayor:
                return {Keep(std::make_shared<CTrappeCanyonPlayer>(runner), &done[level])};
            case kWongWay:
                return {Keep(std::make_shared<CWongWayPlayer>(runner), &done[level])};
            case kIrrigation:
                return {Keep(std::make_shared<CIrrigationPlayer>(runner), &done[level])};
            case kHideAndSeek:
                return {Keep(std::make_shared<CHideAndSeekPlayer>(runner), &done[level])};
            default:
                // An empty list of players marks a level without one of its own; the level is
                // noted each time it is asked for.
                byTheOracle.push_back(level);
                return {};
        }
    };
}

}  // namespace lightbluff
