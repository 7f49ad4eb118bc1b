#pragma once

#include <cstdint>

#include "engine/ui/UiPoint.h"
#include "game/app/MapPictures.h"
#include "game/app/TheGameScreen.h"

class CImageResource;
class CUiElement;

// The territory map between the chapters of the campaign: the stage pictures of the regions reached so far,
// the markers of those passed, and two buttons, play the scenario and back to the menu. Opening it writes the
// resume slot, so that Continue brings the player back here. It is the campaign's overview between levels,
// not the tile map of a level, which lives in game/map.
class CMapScreen : public CTheGameScreen {
public:
    CMapScreen(CTheGameGame* app, int32_t mode);
    ~CMapScreen() override;

    bool Init() override;
    void Draw() override;
    bool OnKey(int key, bool down) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // Held while the screen lives; null where none was taken.
    CImageResource* stagePictures[kMapStageCount] = {};
    UiPoint stagePositions[kMapStageCount] = {};
    CImageResource* markers[kMapMarkerCount] = {};
    UiPoint markerPositions[kMapMarkerCount] = {};
    int32_t scenario;
    CUiElement* playButton = nullptr;
    CUiElement* menuButton = nullptr;
    // The screen was reopened from a saved slot.
    bool resumed = false;

private:
    bool TakePictures(const MapPicture* entries, int32_t count, CImageResource** pictures,
                      UiPoint* positions);
    void DrawFrame(const CImageResource* picture, int32_t frame, const UiPoint& at);
    void SwapFocus();
};
