#pragma once

#include <utility>

#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/Surface.h"

// The HUD's bar, top bar and building panel pictures and the tutorial pointer's star, which are the same on
// every level: handed from the level that closes to the one opened over it, so that they are not decoded
// again. Owned.
struct HudPictures {
    HudPictures() = default;
    ~HudPictures() { Free(); }
    HudPictures(const HudPictures&) = delete;
    HudPictures& operator=(const HudPictures&) = delete;

    void Free() {
        ReleaseOwned(bar);
        ReleaseOwned(topBar);
        ReleaseOwned(buildPanel);
        ReleaseOwned(star);
    }
    // The other's pictures become these, in place of any held before.
    void TakeFrom(HudPictures& other) {
        Free();
        bar = std::exchange(other.bar, nullptr);
        topBar = std::exchange(other.topBar, nullptr);
        buildPanel = std::exchange(other.buildPanel, nullptr);
        star = std::exchange(other.star, nullptr);
    }

    CSurface* bar = nullptr;
    CSurface* topBar = nullptr;
    CSurface* buildPanel = nullptr;
    CSurface* star = nullptr;
};
