#pragma once

#include <atomic>
#include <cstdint>

// One tracker module (ScreamTracker 3 and the other formats libxmp reads), loaded from memory and rendered
// as 16-bit mono. Start and End belong to the main thread; Render to the mixer, which never runs it at the
// same time as the other two (see CSoundMixer::PlayModule).
class CModulePlayer {
public:
    static constexpr int32_t kMaxVolume = 191;

    CModulePlayer() = default;
    CModulePlayer(const CModulePlayer&) = delete;
    CModulePlayer& operator=(const CModulePlayer&) = delete;
    ~CModulePlayer();

    // Creates the player; false when it cannot be had.
    bool Init();
    void SetMixingRate(int32_t rate) { mixingRate = rate; }
    // The bytes are copied by the player; false for anything it cannot read.
    bool LoadFromMemory(const uint8_t* bytes, int32_t size);
    bool IsLoaded() const { return loaded; }
    int32_t OrderCount() const;

    // Restarts playback at an order position. Without loop, playback ends the first time the music loops.
    bool Start(int32_t order, bool loop);
    void End();

    // Writes count samples; answers false once playback has ended (the rest of out is then silent).
    bool Render(int16_t* out, int32_t count);

    // 0..191, read by the mixer on every pass.
    void SetVolume(int32_t value);
    int32_t GetVolume() const { return volume.load(std::memory_order_relaxed); }

private:
    void* context = nullptr;
    int32_t mixingRate = 22050;
    bool loaded = false;
    bool started = false;
    bool looping = true;
    std::atomic<int32_t> volume{kMaxVolume};
};
