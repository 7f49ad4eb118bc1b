#pragma once

#include <cstdint>

// What the tasks change of the campaign the application keeps between levels: the scenario selection and
// the resume slot. The game's application implements it; the screen that runs the tasks finds it on its
// owner, and without one the selection stays the level being played.
class CTaskCampaignHost {
public:
    // The side level when one is being played, else the primary level.
    virtual int32_t GetActiveLevel() = 0;
    // A side level being played is replaced as the side level; otherwise the level becomes the primary one.
    virtual void SetActiveLevel(int32_t level) = 0;
    virtual void SelectPrimaryLevel(int32_t level) = 0;
    virtual void SelectSideLevel(int32_t level) = 0;
    // The running level into the resume slot.
    virtual void SaveLevelToResumeSlot() = 0;
    // Drops the side level's record from the resume slot and writes its header for the selection.
    virtual void RewriteResumeHeader() = 0;
    // The resume slot holds a readable header and the primary level's record.
    virtual bool HasResumedPrimaryLevel() = 0;

protected:
    ~CTaskCampaignHost() = default;
};
