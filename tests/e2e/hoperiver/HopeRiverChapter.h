#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/LostLevelRestart.h"
#include "tests/e2e/OracleStandIn.h"

class CCampaignRunner;
class CGameplayScreen;
class CPlayerHost;
class CTheGameGame;

// What the Hope River chapter is made of, for the tests that play it as a whole: the town level and the side
// levels its tasks travel to, with the task of the town that travels to each and what it gives on the way
// back.
namespace hoperiver {

inline constexpr int32_t kTown = 3;
inline constexpr int32_t kFireLesson = 4;
inline constexpr int32_t kRubble = 5;
inline constexpr int32_t kBridge = 6;
inline constexpr int32_t kPeddlersCanyon = 7;
inline constexpr int32_t kPeddlersCanyon2 = 8;
inline constexpr int32_t kChickenRun = 9;
inline constexpr int32_t kLightningBluff = 10;

// The town's winning task, and the task that travels to the secret level.
inline constexpr int32_t kFinale = 60;
inline constexpr int32_t kSecretLevel = 62;

// The tools as the level's list of locked tools names them.
inline constexpr int8_t kToolDynamite = 1;
inline constexpr int8_t kToolBridge = 2;

// The town as a player would take stock of it: the stores, the people and buildings, and where each task
// stands.
struct TownState {
    struct TaskState {
        int32_t id = 0;
        bool accepted = false;
        bool done = false;
        int32_t step = 0;
        bool operator==(const TaskState&) const = default;
    };
    int32_t gold = 0;
    int32_t wood = 0;
    int32_t food = 0;
    int32_t water = 0;
    int32_t buildings = 0;
    int32_t characters = 0;
    std::vector<TaskState> tasks;
    std::vector<int8_t> lockedTools;

    static TownState Of(const CGameplayScreen& screen);
    const TaskState* Task(int32_t id) const;
    bool ToolLocked(int8_t tool) const;
};

// One leg of the chapter: the town left for a side level by one of its tasks, and the town found again.
struct Journey {
    // The town's task that travelled, and the index of its travel step.
    int32_t task = -1;
    int32_t travelStep = -1;
    // The levels played away from the town, in order (level 7 goes on to level 8).
    std::vector<int32_t> away;
    // Each level away opened afresh, as a side level of the town.
    std::vector<bool> openedAsSideLevel;
    TownState left;
    TownState found;
    // The town when the travelling task had run its last step, and the frame before.
    TownState beforeTheEnd;
    TownState atTheEnd;
    bool ended = false;
};

// Watches the campaign frame by frame, from the town begun afresh or resumed, and writes down every journey.
class CChapterWatch {
public:
    void Look(CTheGameGame& game);

    std::vector<Journey> journeys;
    // The town's last look, and whether the town was ever opened afresh.
    TownState town;
    bool townOpenedAfresh = false;
    // Every level opened, in order, "3 fresh", "4 side", "3 resumed", as the watch saw them.
    std::vector<std::string> opened;

private:
    const CGameplayScreen* screen = nullptr;
    bool away = false;
};

// The chapter played one runner a level, from the level it begins at to the town's win. A level with players
// is played fairly, its players acting through the runner's hand; a level without is played by the oracle,
// which, where the runner's oracle cannot reach a step by itself, stands in for the player once more:
// - an offer still unanswered after a few seconds is taken as accepted (the runner refuses one the town
//   cannot pay, and the oracle gathers nothing);
// - the speaker of a line who stands under the fog is heard (the oracle walks nobody there);
// - the town's winning task is held back until the chicken run has been visited: the oracle takes the tasks
//   in their list's order, and the secret level's comes after the win.
// A level lost is tried again from its start, as its lost panel offers, a few times at most: a fresh runner
// and fresh players each time.
class CChapterPlay {
public:
    // How often a lost level is tried again before the chapter gives up.
    static constexpr int32_t kTries = 3;

    using Player = std::function<void(CTheGameGame&)>;
    // The players of a level, made beside its runner; none for a level the oracle plays.
    using Players = std::function<std::vector<Player>(int32_t level, CCampaignRunner& runner)>;

    explicit CChapterPlay(Players players = nullptr, int32_t firstLevel = kTown);
    ~CChapterPlay();
    // One look a frame; true once the chapter has left for somewhere other than another level. Without the
    // host every level is the oracle's.
    bool Step(CTheGameGame& game);
    bool Step(CTheGameGame& game, CPlayerHost& host);
    std::vector<std::vector<std::string>> Logs() const;
    // The runner of the level being played.
    CCampaignRunner& Runner() { return *levels.back().runner; }

    CChapterWatch watch;
    std::vector<std::string> standIns;

private:
    struct Level {
        int32_t index = -1;
        std::unique_ptr<CCampaignRunner> runner;
        std::vector<Player> players;
    };
    Level& Current(bool fair);
    int32_t Losses(int32_t level) const;
    void StandIn(CTheGameGame& game);

    Players makePlayers;
    int32_t first;
    std::vector<Level> levels;
    COracleStandIn oracle;
    // The lost level is made again once its screen has reloaded.
    CLostLevelRestart restart;
    bool again = false;
};

}  // namespace hoperiver
