#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "game/common/GameScreen.h"

class CApplication;
class CMessageFeed;

// The screen on which a level is played. The level itself (map, world, HUD and its loading) is not written
// yet: this screen starts no level, so Init and LoadResume answer false and the application treats the
// switch as failed.
class CGameplayScreen : public CGameScreen {
public:
    explicit CGameplayScreen(CApplication* app);
    ~CGameplayScreen() override;

    bool Init() override;
    bool LoadResume(int32_t slot);
    bool SaveResume(int32_t slot);
    void PauseOnFocusLoss();
    // The back key during play: false while the level is still loading.
    bool TogglePause();
    Rect GetViewRect() const { return view; }

    int32_t scenarioIndex = 0;
    bool stillLoading = true;
    // The gameplay view on the screen, in display pixels.
    Rect view;
    // Owned; made while the level loads.
    CMessageFeed* messageFeed = nullptr;
};
