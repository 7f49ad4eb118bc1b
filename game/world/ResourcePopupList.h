#pragma once

#include <cstdint>

#include "engine/core/OwningArray.h"
#include "game/world/ResourcePopup.h"

class CApplication;

// Every live resource pop-up of the level. The gameplay screen updates it each frame after the alert bar and
// draws it after the HUD's text box.
class CResourcePopupList {
public:
    explicit CResourcePopupList(CApplication* application) : app(application) {}
    CResourcePopupList(const CResourcePopupList&) = delete;
    CResourcePopupList& operator=(const CResourcePopupList&) = delete;

    // A new group rising from the world pixel (x, y); false, with nothing kept, when it cannot start.
    bool Add(int32_t x, int32_t y, int32_t count, const int8_t* resources, const int32_t* amounts);
    // Groups that have faded out are deleted.
    void Update();
    void Draw();
    int32_t GetCount() const { return popups.count; }

    COwningArray<CResourcePopup> popups{1};
    CApplication* app;
};
