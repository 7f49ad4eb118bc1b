#pragma once

#include <cstdint>

class CTask;
class CTaskHost;
class CWorldObject;

// One step of a task's story. The task runs its current step once per frame until the step is done, then
// moves to the next on the next frame. Nothing of a step is saved: a loaded game runs it again from its
// beginning.
class CTaskStep {
public:
    virtual ~CTaskStep() = default;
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

// The step of that kind code with its defaults; null for a kind that does not exist, one not built yet, or
// without memory.
CTaskStep* NewTaskStep(int32_t kind);
