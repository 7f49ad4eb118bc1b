#include "tests/e2e/walkthrough/CampaignWalk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "game/app/TheGameGame.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/FirstTutorialPlayer.h"
#include "tests/e2e/MenuPlayer.h"
#include "tests/e2e/OracleStandIn.h"
#include "tests/e2e/SecondTutorialPlayer.h"
#include "tests/e2e/ThirdTutorialPlayer.h"
#include "tests/e2e/hoperiver/BridgePlayer.h"
#include "tests/e2e/hoperiver/ChickenRunPlayer.h"
#include "tests/e2e/hoperiver/FireTutorialPlayer.h"
#include "tests/e2e/hoperiver/HopeRiverTownPlayer.h"
#include "tests/e2e/hoperiver/PeddlersCanyonPlayer.h"
#include "tests/e2e/hoperiver/RubblePlayer.h"
#include "tests/e2e/lastchapters/BanditTraitorPlayer.h"
#include "tests/e2e/lastchapters/FinalShowdownPlayer.h"
#include "tests/e2e/lastchapters/ParadiseFloodPlayer.h"
#include "tests/e2e/lastchapters/RussiansValleyPlayer.h"
#include "tests/e2e/lightbluff/DefensePlayer.h"
#include "tests/e2e/lightbluff/LightningBluffChapter.h"
#include "tests/e2e/lightbluff/TrainTroublePlayer.h"
#include "tests/e2e/lightbluff/TrappeCanyonPlayer.h"
#include "tests/e2e/lightbluff/WongWayPlayer.h"
#include "tests/e2e/paradisefalls/BankJobPlayer.h"
#include "tests/e2e/paradisefalls/FertilizerPlayer.h"
#include "tests/e2e/paradisefalls/ParadiseFallsPlayer.h"
#include "tests/e2e/paradisefalls/PosseBackPlayer.h"
#include "tests/e2e/paradisefalls/SecretBridgePlayer.h"

namespace walkthrough {

namespace {

// How often a lost level is tried again before the walk gives up.
constexpr int32_t kTries = 3;

const Town kTowns[] = {{kHopeRiver, 60, {4, 5, 6, 7, 8, kChickenRun}},
                       {kLightningBluff, 168, {11, 12, 13, 14, 15, 16}},
                       {kParadiseFalls, 248, {18, 19, 20, kSecretBridge}}};

const Town* TownOf(int32_t level) {
    for (const Town& town : kTowns)
        if (town.level == level) return &town;
    return nullptr;
}

template <typename P>
CCampaignWalk::Player Keep(std::shared_ptr<P> player, std::vector<std::string>* done) {
    return [player, done](CTheGameGame& game) {
        player->Play(game);
        for (const std::string& part : player->done)
            if (std::find(done->begin(), done->end(), part) == done->end()) done->push_back(part);
    };
}

// The level is being won: its winning task is done, or has come to its win or its travel.
bool BeingWon(const CGameplayScreen& screen) {
    for (const CTask* task : screen.taskManager->tasks) {
        if (task == nullptr || task->Kind() != 3 || !task->accepted || !task->offerDone) continue;
        if (task->done) return true;
        if (task->currentStep < 0 || task->currentStep >= task->steps.count) continue;
        const CTaskStep* step = task->steps[task->currentStep];
        if (dynamic_cast<const CWinLevelStep*>(step) != nullptr ||
            dynamic_cast<const CTravelStep*>(step) != nullptr)
            return true;
    }
    return false;
}

std::string Where(const std::string& end) {
    if (end.rfind("next level ", 0) == 0) return end.substr(11);
    if (end == "territory map") return "the territory map";
    if (end == "start menu") return "the start menu";
    return end;
}

}  // namespace

struct CCampaignWalk::Level {
    int32_t index = -1;
    // What this visit's draws start from: the stream's seed, and the place in the game's table of draws.
    unsigned draws = 0;
    bool oracle = false;
    std::unique_ptr<CCampaignRunner> runner;
    std::vector<Player> players;
    bool won = false;
    bool over = false;
    // The town's winning offer is turned down while its side levels are not all seen.
    bool winDeclined = false;
};

struct CCampaignWalk::Bluff {
    lightbluff::CLightningBluffPlay play{lightbluff::CLightningBluffPlay::Scope::Chapter};
    std::function<std::vector<hoperiver::CChapterPlay::Player>(int32_t, CCampaignRunner&)> players =
        play.Make();
};

CCampaignWalk::CCampaignWalk(unsigned walkSeed)
    : seed(walkSeed), oracleStandIn(std::make_unique<COracleStandIn>()), bluff(std::make_unique<Bluff>()) {
    std::srand(seed);
}
CCampaignWalk::~CCampaignWalk() = default;

std::unique_ptr<CCampaignWalk::Level> CCampaignWalk::Make(int32_t index, bool resumed) {
    auto level = std::make_unique<Level>();
    level->index = index;
    level->runner = std::make_unique<CCampaignRunner>(CampaignTaskScript, CCampaignRunner::Mode::FairPlay);
    CCampaignRunner& runner = *level->runner;
    std::vector<std::string>* intentions = &done[index];
    std::vector<Player>& players = level->players;
    switch (index) {
        case 0:
            players = {Keep(std::make_shared<CFirstTutorialPlayer>(runner), intentions)};
            break;
        case 1:
            players = {Keep(std::make_shared<CSecondTutorialPlayer>(runner), intentions)};
            break;
        case 2:
            players = {Keep(std::make_shared<CThirdTutorialPlayer>(runner), intentions)};
            break;
        case kHopeRiver:
            players = {Keep(std::make_shared<CHopeRiverTownPlayer>(runner), intentions)};
            break;
        case 4:
            players = {Keep(std::make_shared<CFireTutorialPlayer>(runner), intentions)};
            break;
        case 5:
            players = {Keep(std::make_shared<CRubblePlayer>(runner), intentions)};
            break;
        case 6:
            players = {Keep(std::make_shared<CBridgePlayer>(runner), intentions)};
            break;
        case 7:
        case 8:
            players = {Keep(std::make_shared<CPeddlersCanyonPlayer>(runner), intentions)};
            break;
        case kChickenRun:
            players = {Keep(std::make_shared<CChickenRunPlayer>(runner), intentions)};
            break;
        case kLightningBluff:
        case lightbluff::kIrrigation:
        case lightbluff::kHideAndSeek:
            for (auto& player : bluff->players(index, runner))
                players.push_back([player, this, index](CTheGameGame& game) {
                    player(game);
                    for (const std::string& part : bluff->play.done[index])
                        if (std::find(done[index].begin(), done[index].end(), part) == done[index].end())
                            done[index].push_back(part);
                });
            break;
        case lightbluff::kDefence:
            players = {Keep(std::make_shared<CDefensePlayer>(runner), intentions)};
            break;
        case lightbluff::kTrains:
            players = {Keep(std::make_shared<CTrainTroublePlayer>(runner), intentions)};
            break;
        case lightbluff::kFindMayor:
            players = {Keep(std::make_shared<CTrappeCanyonPlayer>(runner), intentions)};
            break;
        case lightbluff::kWongWay:
            players = {Keep(std::make_shared<CWongWayPlayer>(runner), intentions)};
            break;
        case kParadiseFalls:
            players = {Keep(std::make_shared<CParadiseFallsPlayer>(runner), intentions)};
            break;
        case 18:
            players = {Keep(std::make_shared<CFertilizerPlayer>(runner), intentions)};
            break;
        case 19:
            players = {Keep(std::make_shared<CPosseBackPlayer>(runner), intentions)};
            break;
        case 20:
            players = {Keep(std::make_shared<CBankJobPlayer>(runner), intentions)};
            break;
        case kSecretBridge:
            players = {Keep(std::make_shared<CSecretBridgePlayer>(runner), intentions)};
            break;
        case 22:
            players = {Keep(std::make_shared<CRussiansValleyPlayer>(runner), intentions)};
            break;
        case 23:
            players = {Keep(std::make_shared<CParadiseFloodPlayer>(runner), intentions)};
            break;
        case 24:
            players = {Keep(std::make_shared<CBanditTraitorPlayer>(runner), intentions)};
            break;
        case 25:
            players = {Keep(std::make_shared<CFinalShowdownPlayer>(runner), intentions)};
            break;
        case kCredits:
            // The credits roll by themselves: the runner answers their last line.
            break;
        default:
            level->oracle = true;
            level->runner =
                std::make_unique<CCampaignRunner>(CampaignTaskScript, CCampaignRunner::Mode::Oracle);
            byTheOracle.push_back(index);
            break;
    }
    log.push_back((resumed ? "resumed " : "opened ") + std::to_string(index));
    visited.push_back(index);
    // Each visit of a level draws from a stream of its own, from the seed, the level and how often it was
    // entered before.
    const auto visits = static_cast<unsigned>(std::count(visited.begin(), visited.end(), index));
    level->draws = seed * 1000003u + static_cast<unsigned>(index) * 1009u + visits;
    return level;
}

int32_t CCampaignWalk::Losses(int32_t level) const {
    const std::string lost = "lost " + std::to_string(level) + ":";
    return static_cast<int32_t>(std::count_if(
        log.begin(), log.end(), [&](const std::string& entry) { return entry.rfind(lost, 0) == 0; }));
}

bool CCampaignWalk::AllSeen(const Town& town) const {
    return std::all_of(town.sideLevels.begin(), town.sideLevels.end(), [&](int32_t side) {
        return std::find(visited.begin(), visited.end(), side) != visited.end();
    });
}

CCampaignWalk::Level* CCampaignWalk::Current(CTheGameGame& game) {
    if (!levels.empty() && !levels.back()->over) return levels.back().get();
    CGameplayScreen* screen = game.gameplay;
    if (screen == nullptr || screen->IsLoading() || screen->map == nullptr || screen->taskManager == nullptr)
        return nullptr;
    levels.push_back(Make(screen->levelIndex, screen->resuming));
    // The game's table of draws is filled once and read on from level to level: each visit reads it from a
    // place of its own as well, or one level's play more or less would redraw every level after it.
    std::srand(levels.back()->draws);
    game.randomIndex = static_cast<int32_t>(levels.back()->draws % CTheGameGame::kRandomTableSize);
    return levels.back().get();
}

bool CCampaignWalk::Step(CTheGameGame& game, CPlayerHost& host) {
    // DV_WALK_LOG set: the walk's log written out as it grows, to follow a long run.
    static const bool follow = std::getenv("DV_WALK_LOG") != nullptr;
    for (; follow && followed < log.size(); ++followed)
        std::fprintf(stderr, "walk: %s (%u s)\n", log[followed].c_str(), host.GetTicks() / 1000);
    for (; follow && followedStandIns < standIns.size(); ++followedStandIns)
        std::fprintf(stderr, "walk: oracle %s (%u s)\n", standIns[followedStandIns].c_str(),
                     host.GetTicks() / 1000);
    // And every ten minutes of play, the town's stores and the tasks under way.
    if (follow && game.gameplay != nullptr && host.GetTicks() / 600000 != reported) {
        reported = host.GetTicks() / 600000;
        Report(*game.gameplay, host.GetTicks() / 1000);
    }
    // The level tried again opens once its screen has loaded anew.
    if (restart.UnderWay(game, host)) return false;
    Level* level = Current(game);
    if (level == nullptr) return false;
    CGameplayScreen* screen = game.gameplay;
    const bool playing = screen != nullptr && !screen->IsLoading() && screen->taskManager != nullptr &&
                         screen->levelIndex == level->index;
    if (playing) Watch(*screen, *level);
    bool over = false;
    if (level->oracle) {
        if (playing) StandIn(*screen);
        over = level->runner->Step(game);
    } else {
        for (const Player& player : level->players)
            player(game);
        // A town whose side levels are not all seen yet: the player turns its winning offer down for now,
        // whatever its own players meant to answer, and takes it once he has seen them.
        if (const Town* town = TownOf(level->index); town != nullptr && !AllSeen(*town)) {
            level->runner->declined.insert(town->win);
            level->winDeclined = true;
        } else if (town != nullptr && level->winDeclined) {
            level->runner->declined.erase(town->win);
            level->winDeclined = false;
        }
        over = level->runner->Step(game, host);
    }
    if (level->runner->won && !level->won) {
        level->won = true;
        log.push_back("won " + std::to_string(level->index));
    }
    if (!over) return false;
    level->over = true;
    // The next level loads from the seed alone, whatever the last one drew.
    std::srand(seed);
    game.randomIndex = 0;
    // A hand may have been scrolling the view when its level was left: the keys come up before the next,
    // and the hands know them up when the level is played again.
    level->runner->LetGo(host);
    const std::vector<std::string>& seen = level->runner->log;
    if (level->runner->lost) {
        log.push_back("lost " + std::to_string(level->index) + (seen.empty() ? "" : seen.back().substr(4)));
        // A level lost is tried again from its start, as its lost panel offers, a few times at most.
        if (Losses(level->index) > kTries) {
            host.Send(HostEventType::Quit);
            return true;
        }
        restart.Begin();
        return false;
    }
    log.push_back("left " + std::to_string(level->index) + " for " + Where(seen.empty() ? "?" : seen.back()));
    return game.gameplay == nullptr;
}

void CCampaignWalk::Watch(const CGameplayScreen& screen, Level& level) {
    if (level.won || !BeingWon(screen)) return;
    level.won = true;
    log.push_back("won " + std::to_string(level.index));
}

// Where the oracle cannot go by itself: a town's winning task is held back until its side levels have been
// visited (the oracle takes the tasks in their list's order, and some side levels' come after the win), and
// the stand-ins every level the oracle plays needs (see COracleStandIn).
void CCampaignWalk::StandIn(CGameplayScreen& screen) {
    CTaskManager& tasks = *screen.taskManager;
    const int32_t index = screen.levelIndex;
    if (const Town* town = TownOf(index)) {
        if (CTask* win = tasks.FindTask(town->win)) {
            const bool allSeen = AllSeen(*town);
            if (win->blocked != !allSeen && !allSeen)
                standIns.push_back(std::to_string(index) + ": win held back");
            win->blocked = !allSeen;
        }
    }
    oracleStandIn->Look(screen, standIns);
}

void CCampaignWalk::Report(const CGameplayScreen& screen, uint32_t seconds) const {
    if (screen.IsLoading() || screen.economy == nullptr || screen.map == nullptr ||
        screen.taskManager == nullptr)
        return;
    const CEconomy& stores = *screen.economy;
    std::string open;
    for (const CTask* task : screen.taskManager->tasks)
        if (task != nullptr && task->accepted && !task->done) open += " " + std::to_string(task->id);
    std::fprintf(stderr, "walk:   level %d gold %d wood %d food %d people %d/%d, under way:%s (%u s)\n",
                 screen.levelIndex, stores.GetAmount(kResourceGold), stores.GetAmount(kResourceWood),
                 stores.GetAmount(kResourceFood), screen.map->CountPopulation(kOwnerPlayer),
                 stores.GetCap(kResourcePeople), open.c_str(), seconds);
}

std::vector<std::vector<std::string>> CCampaignWalk::Logs() const {
    std::vector<std::vector<std::string>> logs;
    for (const auto& level : levels)
        logs.push_back(level->runner->log);
    return logs;
}

}  // namespace walkthrough
