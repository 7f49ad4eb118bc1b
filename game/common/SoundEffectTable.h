#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/common/SoundEffectList.h"

class CApplication;

struct SoundEffect {
    CHeapString name;
    CHeapString fileName;
    // 0 until loaded.
    int32_t useCount = 0;
    // The sound manager's sample slot; -1 for none.
    int32_t sampleHandle = -1;
};

// The named effects, loaded once through the application's sound manager from its sound folder and then
// played by index. Without a sound manager (no sound device) loading succeeds and playing does nothing.
class CSoundEffectTable {
public:
    explicit CSoundEffectTable(CApplication* app);
    CSoundEffectTable(const CSoundEffectTable&) = delete;
    CSoundEffectTable& operator=(const CSoundEffectTable&) = delete;
    virtual ~CSoundEffectTable() = default;

    bool Add(const char* name, const char* fileName);
    // Loads the effect the first time and counts a user; false for an index outside the table or a failed
    // load.
    bool AcquireByIndex(int32_t index);
    // The channel, or -1 for an index outside the table, an effect never acquired or no sound manager.
    int32_t Play(int32_t index);
    int32_t PlayLooped(int32_t index);
    void Stop(int32_t channel);

    CApplication* application;
    COwningArray<SoundEffect> effects;

private:
    int32_t PlayWith(int32_t index, int32_t loop);
};

// Adds the game's effects in index order; false at the first that cannot be added.
bool FillSoundTable(CSoundEffectTable& table);
