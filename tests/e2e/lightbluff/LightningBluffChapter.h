#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/hoperiver/HopeRiverChapter.h"
#include "tests/e2e/lightbluff/LightningBluffSouthStandIn.h"

// Lightning Bluff played as a chapter: the players of each level made beside its runner, the town's and
// the side levels' that have them, the oracle for the others.
namespace lightbluff {

inline constexpr int32_t kTown = 10;
inline constexpr int32_t kDefence = 11;
inline constexpr int32_t kTrains = 12;
inline constexpr int32_t kFindMayor = 13;
inline constexpr int32_t kIrrigation = 14;
inline constexpr int32_t kWongWay = 15;
inline constexpr int32_t kHideAndSeek = 16;
inline constexpr int32_t kParadiseFalls = 17;

// The offers of the south's stories that travel to side levels: the bank's defence, the train, the mayor's
// trail and the farm owner's ditches.
inline constexpr int32_t kSouthSideOffers[] = {120, 116, 132, 134};

class CLightningBluffPlay {
public:
    // North: the south stood in for (see CLightningBluffSouthStandIn) and its side offers declined.
    // Chapter: the town's own player and the north's play the whole level from its start, every offer
    // taken.
    enum class Scope { North, Chapter };

    explicit CLightningBluffPlay(Scope what) : scope(what) {}

    hoperiver::CChapterPlay::Players Make();

    Scope scope;
    CLightningBluffSouthStandIn south;
    // Each level's players' intentions, by level, as the players wrote them down (the town's: the south's
    // and the north's together).
    std::map<int32_t, std::vector<std::string>> done;
    // The levels the oracle played.
    std::vector<int32_t> byTheOracle;
};

}  // namespace lightbluff
