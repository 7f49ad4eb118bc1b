#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "game/play/MiniDialog.h"

class CSurface;

// The mini-map: the whole map drawn one row of chunks a frame into the application's mini-map picture, with
// the current view outlined on it. A tap on the picture moves the outline once the picture is complete, and
// closing the dialog takes the camera there. Its Info button switches to the town information.
class CMapDialog : public CMiniDialog {
public:
    explicit CMapDialog(CApplication* app) : CMiniDialog(app) {}
    ~CMapDialog() override;

    bool Init() override;
    void Update() override;
    void Draw() override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // Draws the next row of chunks; false when the map cannot be drawn.
    bool RenderStep();
    // Centres the outline on the screen point, kept inside the picture, and aims the camera at it.
    void MoveViewTo(int32_t px, int32_t py);

    // Not owned: the application's.
    CSurface* picture = nullptr;
    // Owned while the picture is drawn.
    CSurface* scratch = nullptr;
    int32_t pictureX = 0;
    int32_t pictureY = 0;
    int32_t usedWidth = 0;
    int32_t usedHeight = 0;
    // The view's outline on the picture, in screen pixels from the picture's corner.
    Rect view;
    // 16.16: picture pixels per map pixel.
    int32_t scale = 0;
    int32_t scaleX = 0;
    int32_t scaleY = 0;
    int32_t nextChunkRow = 0;
    bool done = false;
    // Map pixels.
    int32_t targetX = 0;
    int32_t targetY = 0;

private:
    void MoveCameraToTarget();
    bool DrawChunk(int32_t column, int32_t row, int32_t mapWidth, int32_t mapHeight);
    void DrawChunkObjects(CSurface* buffer, const Rect& camera);
    void PlaceView();
    void FreeScratch();
};
