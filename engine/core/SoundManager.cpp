/*
 * Loads effects into numbered slots and one music module, and passes play, stop and volume
 * requests to the mixer it owns. A slot pairs a sample with the stream that holds its bytes, and a
 * non-null sample marks the slot as taken. Because the mixer reads samples and the module on
 * another thread, they are detached from it before they are deleted. Init has to succeed before
 * anything can sound, and Shutdown returns the manager to its empty state.
 */
#include "engine/core/SoundManager.h"

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/ModulePlayer.h"
#include "engine/core/OggDecoder.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/core/SoundMixer.h"
#include "engine/core/SoundSample.h"

namespace {

OemInfoQuery g_oemInfoQuery = nullptr;

// On the one recognised handset the kit's volumes are scaled down to this share of 256.
constexpr int32_t kHandsetVolumeScale = 38;

bool IsSlot(int32_t slot) {
    return slot >= 0 && slot < CSoundManager::kSlots;
}

}  // namespace

void SetOemInfoQuery(OemInfoQuery query) {
    g_oemInfoQuery = query;
}

CSoundManager::CSoundManager(CFileContext* application) : app(application) {
    for (int32_t& channel : channels)
        channel = -1;
}

CSoundManager::~CSoundManager() {
    Shutdown();
}

bool CSoundManager::Init() {
    volumeScale = 256;
    isMotoQ = false;
    // Drops the device, slots and music of an earlier Init, so calling Init again does not leak
    // them.
    Shutdown();
    device = new CSoundMixer;
    const bool handset = g_oemInfoQuery != nullptr && g_oemInfoQuery("MotoQ");
    sampleRate = kSampleRate;
    if (!device->Open(sampleRate)) {
        // Without an open device the manager stays silent: every operation that needs one does nothing.
        ReleaseOwned(device);
        return false;
    }
    isMotoQ = handset;
    if (isMotoQ) volumeScale = kHandsetVolumeScale;
    return true;
}

// The device goes first. With `device` null, FreeSlot and ReleaseMusic skip their mixer calls and
// only release memory.
void CSoundManager::Shutdown() {
    if (device != nullptr) device->Close();
    ReleaseOwned(device);
    FreeAllSlots();
    ReleaseMusic();
}

int32_t CSoundManager::FirstFreeSlot() const {
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (samples[slot] == nullptr) return slot;
    }
    return -1;
}

// The new sample marks the slot as taken before the file is opened, so a failed open has to go
// through FreeSlot to make the slot available again.
bool CSoundManager::OpenSlotFile(int32_t slot, const char* path) {
    samples[slot] = new CSoundSample;
    ReleaseOwned(sampleFiles[slot]);
    sampleFiles[slot] = new CMemoryStream;
    if (sampleFiles[slot]->Open(app, path, kOpenRead)) return true;
    FreeSlot(slot);
    return false;
}

void CSoundManager::FreeSlot(int32_t slot) {
    // ForgetSample waits until the mixer has finished any block that may still read this sample;
    // deleting it earlier would leave the audio thread with a dangling pointer.
    if (device != nullptr && samples[slot] != nullptr) device->ForgetSample(samples[slot]);
    ReleaseOwned(samples[slot]);
    ReleaseOwned(sampleFiles[slot]);
    channels[slot] = -1;
}

void CSoundManager::FreeAllSlots() {
    for (int32_t slot = 0; slot < kSlots; ++slot)
        FreeSlot(slot);
}

int32_t CSoundManager::LoadWave(const char* path) {
    const int32_t slot = FirstFreeSlot();
    if (slot < 0 || !OpenSlotFile(slot, path)) return -1;
    CMemoryStream& file = *sampleFiles[slot];
    // The sample points into the stream's buffer, which is why the stream stays open in the slot
    // after loading.
    if (samples[slot]->LoadFromWaveMemory(static_cast<const uint8_t*>(file.GetBuffer()), file.GetSize()))
        return slot;
    FreeSlot(slot);
    return -1;
}

int32_t CSoundManager::LoadOgg(const char* path) {
    const int32_t slot = FirstFreeSlot();
    if (slot < 0 || !OpenSlotFile(slot, path)) return -1;
    CMemoryStream& file = *sampleFiles[slot];
    int32_t size = 0;
    uint8_t* wave = DecodeOggToWave(file, &size);
    if (wave != nullptr && samples[slot]->LoadFromWaveMemory(wave, size)) {
        // The decoded sound stays in memory with the slot, in place of the file's bytes.
        file.Close();
        // The stream now owns the decoded bytes the sample points into, so FreeSlot releases both
        // together. On the failure path below nothing has adopted them and they are freed
        // directly.
        file.AdoptBuffer(wave, size);
        return slot;
    }
    MemFree(wave);
    FreeSlot(slot);
    return -1;
}

int32_t CSoundManager::PlaySample(int32_t slot, int32_t loop) {
    if (!soundOn || !IsSlot(slot) || samples[slot] == nullptr || device == nullptr) return -1;
    CSoundSample& sample = *samples[slot];
    const bool wasLooped = sample.loop;
    // The mixer copies the sample's loop flag into the channel when play starts, so the flag is
    // set just for this call and then restored. The same sample can thus be played looped once and
    // unlooped the next time.
    sample.loop = loop != 0;
    const int32_t channel = device->Play(&sample);
    sample.loop = wasLooped;
    // Holds -1 when all effect channels were busy, which is also the mark for a slot with no
    // channel.
    channels[slot] = channel;
    return channel;
}

int32_t CSoundManager::StopChannel(int32_t channel) {
    // Besides bounding the number, this keeps -1 from matching the first slot that has no channel.
    if (!IsSlot(channel)) return -1;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (channels[slot] != channel) continue;
        if (device != nullptr) device->StopChannel(channel);
        channels[slot] = -1;
        return slot;
    }
    return -1;
}

void CSoundManager::UnloadSample(int32_t slot) {
    if (!IsSlot(slot)) return;
    if (channels[slot] != -1 && device != nullptr) device->StopChannel(channels[slot]);
    FreeSlot(slot);
}

int32_t CSoundManager::StopAll() {
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // Two slots can hold the same channel number after one effect ended and another took its
        // channel. If slots 3 and 7 both hold 2, the call at slot 3 clears slot 3, and the call at
        // slot 7 then finds slot 7.
        if (channels[slot] != -1) StopChannel(channels[slot]);
    }
    StopMusic();
    return 0;
}

void CSoundManager::SetSoundVolume(int32_t volume) {
    if (device == nullptr) return;
    // The stored value is in mixer units before handset scaling: 50 becomes 32 of 64. Division
    // truncates, so 33 is stored as 21 and GetSoundVolume returns 32.
    soundVolume = volume * CSoundMixer::kMaxEffectsVolume / 100;
    device->SetEffectsVolume(HandsetScaled(soundVolume));
}

int32_t CSoundManager::GetSoundVolume() {
    return device != nullptr ? soundVolume * 100 / CSoundMixer::kMaxEffectsVolume : 100;
}

void CSoundManager::SetMusicVolume(int32_t volume) {
    if (device == nullptr) return;
    musicVolume = volume * CModulePlayer::kMaxVolume / 100;
    // At full volume 191 is passed on unchanged, or (191 * 38) >> 8 = 28 on the recognised
    // handset.
    if (music != nullptr) music->SetVolume(HandsetScaled(musicVolume) & 0xFF);
}

int32_t CSoundManager::GetMusicVolume() {
    return device != nullptr ? musicVolume * 100 / CModulePlayer::kMaxVolume : 100;
}

void CSoundManager::EnableMusic(bool flag) {
    musicOn = flag;
    // Switching music off stops the module but keeps it loaded; switching it on again does not
    // restart it, which takes a PlayMusic call.
    if (!flag && device != nullptr && music != nullptr) device->StopModule();
}

void CSoundManager::SetMute(bool flag) {
    // Only a change reaches the device, so repeated calls with the same flag do not pause or
    // resume it twice.
    if (device != nullptr && flag != muted) {
        if (flag) {
            device->Pause();
        } else {
            device->Resume();
        }
    }
    muted = flag;
}

int32_t CSoundManager::LoadMusic(const char* path) {
    // A path counts as loaded only while a module exists, so a path whose load failed is tried
    // again.
    if (music != nullptr && musicName.Equals(path)) return 0;
    musicName = path;
    ReleaseMusic();
    musicFile = new CMemoryStream;
    if (!musicFile->Open(app, path, kOpenRead)) return -1;
    const int32_t size = musicFile->GetSize();
    // Detaching moves the bytes out of the stream into musicData, which ReleaseMusic must then
    // free separately from musicFile.
    musicData = static_cast<uint8_t*>(musicFile->DetachBuffer());
    if (musicData == nullptr || size <= 0) return -1;
    return LoadModule(size) ? 0 : -1;
}

bool CSoundManager::LoadModule(int32_t size) {
    music = new CModulePlayer;
    if (music->Init()) {
        music->SetMixingRate(sampleRate);
        if (music->LoadFromMemory(musicData, size)) {
            music->SetVolume(HandsetScaled(musicVolume) & 0xFF);
            return true;
        }
    }
    // Clearing the player makes PlayMusic return -1 and lets LoadMusic retry the same path.
    ReleaseOwned(music);
    return false;
}

int32_t CSoundManager::PlayMusic(int32_t track, int32_t loop) {
    if (music == nullptr || !musicOn || device == nullptr) return -1;
    music->SetVolume(HandsetScaled(musicVolume) & 0xFF);
    return device->PlayModule(music, track, loop != 0) ? 0 : -1;
}

int32_t CSoundManager::StopMusic() {
    if (device != nullptr) device->StopModule();
    return 0;
}

void CSoundManager::UnloadMusic() {
    ReleaseMusic();
}

// The order matters: the mixer lets go of the module, then the module is deleted, and only then
// are the bytes it was loaded from freed.
void CSoundManager::ReleaseMusic() {
    if (device != nullptr) device->DetachModule();
    ReleaseOwned(music);
    ReleaseOwned(musicFile);
    MemFree(musicData);
    musicData = nullptr;
}
