#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/world/BuildingWorkSpot.h"

class CApplication;
class CBitmapFont;
class CImageResource;
class CSurface;

// One group of floating rows over a building or a character: per resource an icon and the signed amount,
// each row rising and fading out. Positions are fixed on the screen when the group starts, so moving the
// camera does not move it.
class CResourcePopup {
public:
    explicit CResourcePopup(CApplication* application) : app(application) {}
    virtual ~CResourcePopup();
    CResourcePopup(const CResourcePopup&) = delete;
    CResourcePopup& operator=(const CResourcePopup&) = delete;

    // (x, y) is the world pixel of the source; the rows stack upward from it. False, with nothing showing,
    // without a font or icons, for a resource that has no icon, or for no rows.
    bool Start(int32_t x, int32_t y, int32_t count, const int8_t* resources, const int32_t* amounts);
    virtual void Update();
    // Onto the application's back buffer.
    virtual void Draw();
    virtual void Reset() { alive = false; }
    bool IsAlive() const { return alive; }

    bool alive = false;
    CApplication* app;
    CBitmapFont* font = nullptr;
    CImageResource* iconSprites = nullptr;
    int32_t riseSpeed = 0;
    int32_t fadeStep = 0;
    int8_t rowCount = 0;
    CDynArray<int8_t> rowResources{1};
    COwningArray<CHeapString> rowTexts{1};
    CDynArray<PixelPoint> iconPositions{1};
    CDynArray<PixelPoint> textPositions{1};
    CDynArray<int16_t> rowAlphas{1};

private:
    bool AddRow(int32_t index, int32_t x, int32_t& runningY, int8_t resource, int32_t amount, int32_t cameraX,
                int32_t cameraY);
};

// The icon frame of "bld_hud_res" for a resource; -1 for one without an icon.
int32_t ResourceIconFrame(int32_t resource);
