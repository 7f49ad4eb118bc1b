#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/LostLevelRestart.h"

class CCampaignRunner;
class CGameplayScreen;
class COracleStandIn;
class CPlayerHost;
class CTheGameGame;

// The whole campaign walked through from a new game: one dispatcher hands every frame to the players of the
// level now open, each level with a runner of its own. A level with players is played fairly through the
// runner's hand; a level without them is the oracle's, with the few stand-ins that the oracle needs to reach
// the steps it cannot reach alone (each written down in `standIns` with its level).
namespace walkthrough {

// The campaign's levels, as the walk meets them.
inline constexpr int32_t kHopeRiver = 3;
inline constexpr int32_t kChickenRun = 9;
inline constexpr int32_t kLightningBluff = 10;
inline constexpr int32_t kParadiseFalls = 17;
inline constexpr int32_t kSecretBridge = 21;
inline constexpr int32_t kCredits = 26;

// A chapter's town, its winning task and the levels it leads to: a player who means to see them all leaves
// the win until he has.
struct Town {
    int32_t level;
    int32_t win;
    std::vector<int32_t> sideLevels;
};

class CCampaignWalk {
public:
    using Player = std::function<void(CTheGameGame&)>;

    // The world's random stream is seeded from `seed` at the start, when a level is left, and again for each
    // visit of a level, from the seed, the level and its visits so far: a change in one level's play does not
    // redraw the world of the levels after it, and a level lost and tried again draws anew.
    explicit CCampaignWalk(unsigned seed);
    ~CCampaignWalk();

    // One look a frame; true once the level played last has left for the territory map or the start menu.
    bool Step(CTheGameGame& game, CPlayerHost& host);

    // The walk as it went: "opened 3" (a level begun afresh), "resumed 3" (a town come back to from its side
    // level), "won 3", "left 3 for 4", "left 3 for the territory map", "left 26 for the start menu", and
    // "lost 11: <message>" for a level lost, which is then tried again from its start.
    std::vector<std::string> log;
    // Each runner's own log, one per level visited, in order.
    std::vector<std::vector<std::string>> Logs() const;
    // The levels visited by the oracle, in order, and the oracle's stand-ins: "17: offer 231".
    std::vector<int32_t> byTheOracle;
    std::vector<std::string> standIns;
    // The players' intentions, by level.
    std::map<int32_t, std::vector<std::string>> done;

private:
    struct Level;
    Level* Current(CTheGameGame& game);
    std::unique_ptr<Level> Make(int32_t level, bool resumed);
    void Watch(const CGameplayScreen& screen, Level& level);
    void StandIn(CGameplayScreen& screen);
    bool AllSeen(const Town& town) const;
    // How often the level has been lost so far.
    int32_t Losses(int32_t level) const;
    void Report(const CGameplayScreen& screen, uint32_t seconds) const;

    unsigned seed;
    std::vector<std::unique_ptr<Level>> levels;
    // The levels visited so far, whichever way.
    std::vector<int32_t> visited;
    std::unique_ptr<COracleStandIn> oracleStandIn;
    // A lost level begun again from its lost panel.
    CLostLevelRestart restart;
    // The walk followed on standard error (DV_WALK_LOG): the log entries and the oracle's acts written out
    // so far, and the ten minutes of play last reported on.
    size_t followed = 0;
    size_t followedStandIns = 0;
    uint32_t reported = 0;
    // Shared by the visits of Lightning Bluff: its players and the south's stand-in, made once per visit.
    struct Bluff;
    std::unique_ptr<Bluff> bluff;
};

}  // namespace walkthrough
