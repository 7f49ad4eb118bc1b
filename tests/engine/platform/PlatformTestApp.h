#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/graphics/Surface.h"
#include "tests/support/TestApplication.h"

// The test application as the platform layer sees it: it records the key codes, keys and stylus events
// that reach it, keeps its volumes, and draws a frame that shows its orientation and scale at a glance:
// red, green, blue and white quarters with one yellow pixel at (10, 10).
class CPlatformTestApp : public CTestApplication {
public:
    struct Pointer {
        int32_t x;
        int32_t y;
        int kind;
    };

    bool Startup(int32_t width, int32_t height) override;
    void Draw() override;
    int TranslateKey(int32_t keyCode) override;
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    bool SupportsFullResolution() override { return fullResolution; }
    CBitmapFont* GetDefaultFont() override { return defaultFont; }
    int32_t GetSoundVolume() override { return soundVolume; }
    int32_t GetMusicVolume() override { return musicVolume; }
    void SetSoundVolume(int32_t volume) override { soundVolume = volume; }
    void SetMusicVolume(int32_t volume) override { musicVolume = volume; }

    bool fullResolution = true;
    CBitmapFont* defaultFont = nullptr;
    int32_t soundVolume = 50;
    int32_t musicVolume = 50;
    // Quits by itself after this many frames, with quitWith as its quit code; 0 runs until the window closes.
    int32_t quitAfterFrames = 0;
    int32_t quitWith = 0;
    std::vector<int32_t> translatedCodes;
    std::vector<std::pair<int, bool>> keys;
    std::vector<Pointer> pointers;
    // Whether each frame drawn was a full redraw.
    std::vector<bool> redrawAtFrame;
};
