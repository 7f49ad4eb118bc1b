#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/app/TheGameScreen.h"

class CUiProgressBar;

// The first screen after start-up: the makers' logos fade one after another over a loading tip while the
// rest of the game's data loads, one small step per frame so that the screen stays alive, behind a
// progress bar. After the last step it asks for the start menu; a failed step ends the program.
class CLoaderScreen : public CTheGameScreen {
public:
    // The steps besides the preloads: music, prop sheets, sprite anchors and the 21 effects.
    static constexpr int32_t kFixedSteps = 24;

    explicit CLoaderScreen(CTheGameGame* app);

    bool Init() override;
    void Update() override;

    bool LoadStep(int32_t index);
    // What the bar counts; the done step comes after these, with this index.
    int32_t StepCount() const { return preloadNames.count + kFixedSteps; }

    CUiProgressBar* progressBar = nullptr;
    // The first update after Init loads nothing.
    bool skipFrame = true;
    int32_t step = 0;
    bool done = false;
    COwningArray<CHeapString> preloadNames{1};

private:
    bool PreloadImages();
    bool AddPreloadName(const char* name);
    void ShowTip();
    bool StartLogoFades();
    bool LoadMusic();
    bool PreloadImage(int32_t index);
    bool LoadEffect(int32_t index);
};
