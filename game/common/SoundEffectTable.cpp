/*
 * Holds the effects in a list where an effect's position is its number, and loads samples on
 * demand. FillSoundTable should run on an empty table, so that positions agree with
 * SoundEffectIndex. AcquireByIndex then loads a sample and stores its handle, which the play
 * methods pass to the sound manager.
 */
#include "game/common/SoundEffectTable.h"

#include <new>

#include "engine/core/SoundInterface.h"
#include "engine/ui/Application.h"

CSoundEffectTable::CSoundEffectTable(CApplication* app) : application(app), effects(1) {}

bool CSoundEffectTable::Add(const char* name, const char* fileName) {
    auto* effect = new (std::nothrow) SoundEffect;
    if (effect == nullptr) return false;
    effect->name = name;
    effect->fileName = fileName;
    // The list owns the effect once it is added; after a failed add it has to be deleted here.
    if (effects.Add(effect)) return true;
    delete effect;
    return false;
}

bool CSoundEffectTable::AcquireByIndex(int32_t index) {
    if (index < 0 || index >= effects.count) return false;
    // Without a sound device the game runs silent; its loading steps still succeed.
    CSoundInterface* sound = application != nullptr ? application->soundManager : nullptr;
    if (sound == nullptr) return true;
    SoundEffect& effect = *effects[index];
    // Later users share the loaded sample and only raise the count.
    if (effect.useCount == 0) {
        CHeapString folder;
        application->GetSoundDirectory(folder);
        CHeapString path;
        CHeapString::Concat(path, folder, effect.fileName);
        const int32_t handle = sound->LoadOgg(path.CStr());
        // Leaves the count at 0, so the next acquire tries the load again.
        if (handle == -1) return false;
        effect.sampleHandle = handle;
    }
    ++effect.useCount;
    return true;
}

int32_t CSoundEffectTable::PlayWith(int32_t index, int32_t loop) {
    CSoundInterface* sound = application != nullptr ? application->soundManager : nullptr;
    if (index < 0 || index >= effects.count || sound == nullptr) return -1;
    return sound->PlaySample(effects[index]->sampleHandle, loop);
}

int32_t CSoundEffectTable::Play(int32_t index) {
    return PlayWith(index, 0);
}

int32_t CSoundEffectTable::PlayLooped(int32_t index) {
    return PlayWith(index, 1);
}

void CSoundEffectTable::Stop(int32_t channel) {
    CSoundInterface* sound = application != nullptr ? application->soundManager : nullptr;
    // -1 is what the play methods return when they cannot start, so their result may be passed
    // here unchecked.
    if (channel == -1 || sound == nullptr) return;
    sound->StopChannel(channel);
}

bool FillSoundTable(CSoundEffectTable& table) {
    for (const SoundEffectFile& effect : kSoundEffectFiles) {
        if (!table.Add(effect.name, effect.fileName)) return false;
    }
    return true;
}
