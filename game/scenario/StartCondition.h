#pragma once

#include <cstdint>

class CTask;
class CTaskHost;
class CWorldObject;

// One start condition of a task: asked once per frame while its task waits, and only when every condition
// before it held in the same frame, so a kind may take a first count when it is first asked.
class CTaskCondition {
public:
    virtual ~CTaskCondition() = default;
    virtual bool IsMet() { return false; }
    // An object leaves play; a condition that keeps it forgets it.
    virtual void OnObjectRemoved(CWorldObject* /*object*/) {}

    // Set by the task's condition factory.
    CTask* task = nullptr;
    CTaskHost* host = nullptr;
};

// The condition of that kind code with its defaults; null for a kind that does not exist or without memory.
CTaskCondition* NewTaskCondition(int32_t kind);
