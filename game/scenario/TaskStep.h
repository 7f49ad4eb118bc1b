#pragma once

#include <cstdint>

#include "game/scenario/TaskStepKind.h"

class CTask;
class CTaskHost;
class CWorldObject;

// One step of a task's story. The task runs its current step once per frame until the step is done, then
// moves to the next on the next frame. Nothing of a step is saved: a loaded game runs it again from its
// beginning.
class CTaskStep {
public:
    virtual ~CTaskStep() = default;
    // The kind the step was made as; CStepOfKind gives it.
    virtual TaskStepKind StepKind() const = 0;
    // The base step is done at once.
    virtual void Run() { done = true; }
    bool IsDone() const { return done; }
    virtual bool IsDialogue() const { return false; }
    // An object leaves play; a step that keeps it forgets it (a step waiting on it may finish).
    virtual void OnObjectRemoved(CWorldObject* /*object*/) {}

    // Set by the task's step factory.
    CTask* task = nullptr;
    CTaskHost* host = nullptr;
    bool done = false;
};

// The base of every step class: it names the class's kind once, for the factory, CTask::Add and the
// describer. Base is the step class it extends (CTaskStep, or a shared base of a few kinds).
template <TaskStepKind K, typename Base = CTaskStep>
class CStepOfKind : public Base {
public:
    static constexpr TaskStepKind kKind = K;
    TaskStepKind StepKind() const final { return K; }
};

// The step of that kind code with its defaults; null for a kind that does not exist, one not built yet, or
// without memory.
CTaskStep* NewTaskStep(int32_t kind);
