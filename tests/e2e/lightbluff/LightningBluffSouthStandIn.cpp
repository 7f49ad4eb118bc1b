/*
 * Brings the level's southern story to the point where the northern fights can begin, without
 * playing it. Look runs once a frame and hands over to Act only while the runner has nothing to
 * answer and its hand is idle. Act then takes one stage a look, in order: the walk to the reverend
 * until the welcome is done, the town's growth with two signals, and a last signal after the first
 * raid. The stage comes from the level's tasks together with the `acts` list, which also keeps
 * one-time acts from being repeated.
 */
#include "tests/e2e/lightbluff/LightningBluffSouthStandIn.h"

#include <algorithm>

#include "engine/core/HashName.h"
#include "game/app/TheGameGame.h"
#include "game/common/BuildingCommandKind.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/SpawnInfo.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskManager.h"
#include "game/scenario/TaskStepKinds.h"
#include "game/world/Building.h"
#include "game/world/Economy.h"
#include "tests/e2e/CampaignRunner.h"
#include "tests/e2e/LessonNames.h"

namespace {

constexpr int32_t kLevel = 10;
constexpr int32_t kWelcome = 92;
constexpr int32_t kRaid = 135;
constexpr int32_t kShowdown = 136;
// What a grown south holds when the boss first strikes: the gold of its mines and the wood of its camps.
constexpr int32_t kGold = 4000;
constexpr int32_t kWood = 1500;
constexpr int32_t kFood = 300;
// The northern townsfolk the south's new buildings brought, the banker and his wife among them.
constexpr int32_t kTownsfolk = 8;
constexpr Vec2 kRallyCell{39, 53};

}  // namespace

void CLightningBluffSouthStandIn::Look(CTheGameGame& game, CCampaignRunner& runner) {
    CGameplayScreen* screen = lesson::OnLevel(game, kLevel);
    if (screen == nullptr || screen->taskManager == nullptr || screen->economy == nullptr) return;
    if (runner.Answering(game) || runner.hand.Busy()) return;
    Act(*screen, runner);
}

bool CLightningBluffSouthStandIn::Did(const std::string& act) const {
    return std::find(acts.begin(), acts.end(), act) != acts.end();
}

void CLightningBluffSouthStandIn::Signal(CGameplayScreen& screen, const char* name) {
    SpawnInfo info;
    info.scriptTag = name;
    screen.map->SpawnTaskUnit(HashName("task_unit"), 2, 2, info);
    // Act looks for this exact text, prefix included, to learn whether a signal has gone out.
    acts.push_back(std::string("signal ") + name);
}

void CLightningBluffSouthStandIn::Act(CGameplayScreen& screen, CCampaignRunner& runner) {
    CGameMap& map = *screen.map;
    CTaskManager& tasks = *screen.taskManager;
    // What the level shows of the stand-in's acts counts as done: a town loaded from a slot holds them.
    const CTask* raid = tasks.FindTask(kRaid);
    const CTask* showdown = tasks.FindTask(kShowdown);
    const bool raided = raid != nullptr && raid->accepted;
    const CTask* welcome = tasks.FindTask(kWelcome);
    if (!raided && (welcome == nullptr || !welcome->done)) {
        // He walks into town and up to the reverend, whose greeting waits to be seen.
        const CCharacter* homecomer = lesson::Named(map, "cole");
        const CCharacter* reverend = lesson::Named(map, "josiah");
        // The counter moves only while both people are found: the first such look gives the order,
        // then every 150th, so a walk under way is not restarted each frame.
        if (homecomer == nullptr || reverend == nullptr || frames++ % 150 != 0) return;
        if (dynamic_cast<const CWaitInZoneStep*>(lesson::WaitingStep(screen, kWelcome)) != nullptr ||
            dynamic_cast<const CDialogueStep*>(lesson::WaitingStep(screen, kWelcome)) != nullptr) {
            runner.hand.Select(homecomer);
            runner.hand.TapWorld(
                {reverend->CentreX() + map.cellSize * 2, reverend->CentreY() + map.cellSize});
            // The tap may be given several times, but the act is listed once.
            if (!Did("walk into town")) acts.emplace_back("walk into town");
        }
        return;
    }
    // A raid already accepted skips the growth, so a loaded town does not get its stores and
    // people twice.
    if (!raided && !Did("the south grown")) {
        if (CBuilding* office = lesson::BuildingNamed(map, "sheriffs")) {
            // Health is kept in 256ths of a point, unlike the maximum.
            office->SetHealth(office->GetMaxHealth() * 256);
            office->SetState(kBuildingIntact);
        }
        // Only these two bits are cleared; other disabled commands stay so.
        screen.DisabledCommands() &=
            ~((1u << kBuildingCommandHireSheriff) | (1u << kBuildingCommandHireDeputy));
        screen.AddResource(kResourceGold, kGold);
        screen.AddResource(kResourceWood, kWood);
        screen.AddResource(kResourceFood, kFood);
        for (int32_t i = 0; i < kTownsfolk; ++i) {
            // Half cells, twice the cell's numbers, in rows of four: person 5 starts from 79, 109.
            Vec2 cell{2 * kRallyCell.x + (i % 4), 2 * kRallyCell.y + 2 + i / 4};
            if (!map.FindFreeHalfCell(cell)) continue;
            SpawnInfo info;
            info.owner = kOwnerPlayer;
            info.loadSpritesNow = true;
            info.scriptTag = i == 0 ? "bank1" : i == 1 ? "bank2" : nullptr;
            map.SpawnCharacter(HashName(i % 2 == 0 ? "settler_male" : "settler_female"), cell.x, cell.y,
                               info);
        }
        acts.emplace_back("the south grown");
        Signal(screen, "t_trouble_done");
        Signal(screen, "launchmidfight");
        return;
    }
    // The raid must be over and the showdown not yet begun; the list stops a second signal while
    // the showdown is still to be accepted.
    if (!Did("signal townattraction") && raid != nullptr && raid->done && showdown != nullptr &&
        !showdown->accepted)
        Signal(screen, "townattraction");
}
