#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/OwningArray.h"
#include "game/scenario/StartCondition.h"
#include "game/scenario/TaskOffer.h"
#include "game/scenario/TaskReward.h"
#include "game/scenario/TaskStep.h"

class CTaskHost;
class CTaskManager;
class CWorldObject;
struct Serializer;

// One scripted task of a level: it waits for its start conditions, puts its offer, runs its steps and pays
// its rewards. A script fills a new task in the order of its table row (kind, title, conditions, offer,
// link, steps, rewards); the builders never fail loudly, they mark the task broken and the factory drops it.
class CTask {
public:
    explicit CTask(CTaskHost* taskHost);
    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;
    virtual ~CTask();

    // --- What the scripts call ----------------------------------------------------------------------------
    void SetKind(int32_t newKind) { kind = newKind; }
    int32_t Kind() const { return kind; }
    void SetTitle(const char* text) { title = text; }
    // A new offer with its defaults in place of any old one; the task then waits for it.
    TaskOffer* CreateOffer();
    CTaskCondition* AddCondition(int32_t conditionKind);
    CTaskStep* AddStep(int32_t stepKind);
    CTaskStep* AddStep(TaskStepKind stepKind) { return AddStep(static_cast<int32_t>(stepKind)); }
    // The typed way: a new step of the class (of its own kind), or null when it cannot be made.
    template <typename Step>
    Step* Add() {
        return static_cast<Step*>(AddStep(Step::kKind));
    }
    // A dialogue step with only its text; its speaker is then set on the step.
    bool AddDialogueLine(const char* text);
    bool AddReward(int32_t resource, int32_t amount);
    static void Reward(CTask* task, int32_t resource, int32_t amount);

    void AddObjectCondition(int32_t unitType, const char* name);
    void AddNamedObjectCondition(int32_t unitType, const char* name) { AddObjectCondition(unitType, name); }
    void AddBuildingStandsCondition(int32_t buildingType);
    void AddSelectedCondition(int32_t buildingType, const char* name);
    void AddGoodieCondition(const char* goodieName, int32_t ignored);
    void AddZoneCondition(const char* name, int32_t owner, const char* zone);
    void NoOperation(int32_t /*a*/, int32_t /*b*/) {}
    void AddResourceCondition(int32_t resource, int32_t amount);
    void AddBuildingCountCondition(int32_t buildingType);
    void AddIntactBuildingCondition(int32_t buildingType);
    void AddDestroyedCondition(const char* name, int32_t buildingType);
    void AddEmployedCondition(int32_t buildingType, const char* name);
    void AddJoblessCondition(const char* name);
    void AddCasualtiesCondition(int32_t extra, int32_t owner, int32_t count);
    // A builder could not make what it was asked for.
    bool IsBroken() const { return broken; }

    // --- What the task manager calls ----------------------------------------------------------------------
    // Accepting blocks the linked task of the same manager.
    void SetAccepted(bool flag);
    void RunOffer();
    void RunSteps();
    void Complete();
    void ResolveGiver();
    bool CanPayOffer() const;
    void NotifyObjectRemoved(CWorldObject* object);
    bool Serialize(Serializer& ser);

    COwningArray<CTaskCondition> conditions{1};
    int16_t id = 0;
    TaskOffer* offer = nullptr;
    bool giverLookupPending = true;
    bool offerDeclined = false;
    CWorldObject* giverUnit = nullptr;
    CWorldObject* giverBuilding = nullptr;
    bool offerAsked = false;
    bool giverLost = false;
    CTaskHost* host = nullptr;
    // The manager whose list holds the task; null for a task being built or tested alone.
    CTaskManager* manager = nullptr;
    COwningArray<CTaskStep> steps{1};
    int32_t currentStep = 0;
    const char* title = "Task";
    int32_t kind = 0;
    bool blocked = false;
    bool accepted = false;
    bool offerDone = true;
    CDynArray<TaskReward> rewards{1};
    bool done = false;
    int16_t linkedTaskId = -1;

private:
    // Gives the giver its bubble, or marks it lost when another object now bears its name; true when a
    // giver was found.
    bool GreetGiver(CWorldObject* previous, CWorldObject* found);
    void AnswerOffer();
    bool broken = false;
};
