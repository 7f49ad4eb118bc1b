#include "engine/core/ModulePlayer.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>

namespace {

xmp_context Context(void* context) { return static_cast<xmp_context>(context); }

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

bool CModulePlayer::LoadFromMemory(const uint8_t* bytes, int32_t size) {
    if (context == nullptr || bytes == nullptr || size <= 0) return false;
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
        std::memset(out, 0, static_cast<size_t>(bytes));
        return false;
    }
    return true;
}

void CModulePlayer::SetVolume(int32_t value) {
    volume.store(std::clamp(value, 0, kMaxVolume), std::memory_order_relaxed);
}
