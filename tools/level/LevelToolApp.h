#pragma once

#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/Application.h"

// The application a level map is made on outside the game: no screen, packs or pictures. Its image list is
// empty, which is all the map's prop types ask for; sprites are only taken when the game loads a level.
class CLevelToolApp : public CApplication {
public:
    CLevelToolApp() = default;

    CImageResourceList* GetImageList() override { return &images; }
    void Pause() override {}
    bool CreateOptions() override { return false; }
    bool CreateFonts() override { return false; }
    void GetImageDirectory(CHeapString& out) override { out = ""; }
    void GetSoundDirectory(CHeapString& out) override { out = ""; }
    void GetSaveDirectory(CHeapString& out) override { out = ""; }
    void GetCommonPakName(CHeapString& out) override { out = ""; }
    void GetDevicePakName(CHeapString& out) override { out = ""; }

    CImageResourceList images{this, 1};
};
