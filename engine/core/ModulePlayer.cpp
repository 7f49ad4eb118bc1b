/*
 * Plays one tracker module through libxmp and renders it as 16-bit mono samples. The bytes pass a
 * header check, go into the libxmp context, and a started player then fills buffers from them
 * until the music ends. The loaded and started flags mirror what the context holds, and teardown
 * runs in reverse order: player, then module, then context. Init has to succeed before a load, and
 * a load before Start.
 */
#include "engine/core/ModulePlayer.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>

namespace {

xmp_context Context(void* context) {
    return static_cast<xmp_context>(context);
}

// The order list starts right after these bytes, which also makes this the smallest size accepted.
constexpr int32_t kS3mHeaderSize = 96;
constexpr uint8_t kS3mSkipOrder = 254;
constexpr uint8_t kS3mEndOrder = 255;

uint16_t ReadLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr int32_t kS3mChannelCount = 32;
constexpr uint8_t kS3mChannelOff = 128;

// The kit plays ScreamTracker 3 modules. One whose order list names a pattern it does not hold, or whose
// channels are all switched off, is refused before the player sees it: the player runs past its tables
// on such a module.
bool IsPlayableS3m(const uint8_t* bytes, int32_t size) {
    if (size < kS3mHeaderSize || std::memcmp(bytes + 44, "SCRM", 4) != 0) return false;
    const uint8_t* channels = bytes + 64;
    if (std::none_of(channels, channels + kS3mChannelCount, [](uint8_t c) { return c < kS3mChannelOff; }))
        return false;
    const int32_t orderCount = ReadLe16(bytes + 32);
    const int32_t patternCount = ReadLe16(bytes + 36);
    // Bounds the scan below: a 100-byte module may claim at most 4 orders.
    if (orderCount > size - kS3mHeaderSize) return false;
    const uint8_t* orders = bytes + kS3mHeaderSize;
    // With 10 patterns, orders 0 to 9 pass, 10 to 253 are refused, and the two markers pass.
    return std::all_of(orders, orders + orderCount, [patternCount](uint8_t order) {
        return order < patternCount || order == kS3mSkipOrder || order == kS3mEndOrder;
    });
}

}  // namespace

CModulePlayer::~CModulePlayer() {
    if (context == nullptr) return;
    End();
    if (loaded) xmp_release_module(Context(context));
    xmp_free_context(Context(context));
}

bool CModulePlayer::Init() {
    if (context == nullptr) context = xmp_create_context();
    return context != nullptr;
}

// Bytes that fail the check leave the current module loaded and playing. Past that point the old
// module is gone, so a failed load leaves none.
bool CModulePlayer::LoadFromMemory(const uint8_t* bytes, int32_t size) {
    if (context == nullptr || bytes == nullptr || size <= 0 || !IsPlayableS3m(bytes, size)) return false;
    End();
    if (loaded) xmp_release_module(Context(context));
    loaded = xmp_load_module_from_memory(Context(context), bytes, size) == 0;
    return loaded;
}

int32_t CModulePlayer::OrderCount() const {
    if (!loaded) return 0;
    xmp_module_info info;
    xmp_get_module_info(Context(context), &info);
    return info.mod != nullptr ? info.mod->len : 0;
}

bool CModulePlayer::Start(int32_t order, bool loop) {
    if (!loaded || order < 0 || order >= OrderCount()) return false;
    End();
    if (xmp_start_player(Context(context), mixingRate, XMP_FORMAT_MONO) != 0) return false;
    started = true;
    looping = loop;
    // A null buffer makes libxmp drop samples left over from an earlier playback, so the first
    // Render begins cleanly.
    xmp_play_buffer(Context(context), nullptr, 0, 0);
    if (order > 0 && xmp_set_position(Context(context), order) < 0) {
        End();
        return false;
    }
    return true;
}

void CModulePlayer::End() {
    if (!started) return;
    xmp_end_player(Context(context));
    started = false;
}

bool CModulePlayer::Render(int16_t* out, int32_t count) {
    const int32_t bytes = count * static_cast<int32_t>(sizeof(int16_t));
    // libxmp counts loops itself: a limit of 1 ends playback where the music would start over.
    if (!started || xmp_play_buffer(Context(context), out, bytes, looping ? 0 : 1) != 0) {
        // The whole buffer is cleared, so a caller that ignores the answer still gets silence.
        std::memset(out, 0, static_cast<size_t>(bytes));
        return false;
    }
    return true;
}

void CModulePlayer::SetVolume(int32_t value) {
    // Relaxed order is enough because no other data is published along with the volume. A value of
    // 300 is stored as 191.
    volume.store(std::clamp(value, 0, kMaxVolume), std::memory_order_relaxed);
}
