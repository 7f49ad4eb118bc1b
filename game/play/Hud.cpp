#include "game/play/Hud.h"

#include "engine/core/HeapString.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/DeviceType.h"
#include "game/map/ToolsManager.h"
#include "game/play/GameplayScreen.h"

CHud::CHud(CGameplayScreen& owner)
    : bar(owner), focus(owner), counters(owner), panel(owner), painter(owner, panel), screen(owner) {}

CHud::~CHud() {
    ReleaseOwned(hudBarPicture);
    ReleaseOwned(topBarPicture);
    ReleaseOwned(buildPanelPicture);
}

const char* CHud::PictureFolder() const {
    switch (screen.owner->GetDeviceType()) {
        case kDeviceSquare320:
            return "ui_320\\";
        case kDeviceLandscape:
            return "ui_320x240\\";
        default:
            return "ui\\";
    }
}

// The building panel's picture keeps a folder of its own on the screens that share the QVGA one.
const char* CHud::PanelFolder() const {
    const int type = screen.owner->GetDeviceType();
    return type == kDeviceSquare320 || type == kDeviceLandscape ? PictureFolder() : "build_panel\\";
}

CSurface* CHud::LoadFolderPicture(const char* folder, const char* name) const {
    CHeapString directory;
    screen.owner->GetImageDirectory(directory);
    CHeapString inFolder;
    CHeapString::Concat(inFolder, directory, CHeapString(folder));
    CHeapString path;
    CHeapString::Concat(path, inFolder, CHeapString(name));
    return LoadPicture(screen.owner, path.CStr(), nullptr);
}

bool CHud::LoadBottomBar() {
    hudBarPicture = LoadFolderPicture(PictureFolder(), "hud");
    if (hudBarPicture == nullptr) return false;
    screen.hudBarHeight = hudBarPicture->GetHeight();
    buildPanelPicture = LoadFolderPicture(PanelFolder(), "build_panel");
    if (buildPanelPicture == nullptr) return false;
    if (!focus.CreateHudButtons()) return false;
    return bar.ShowMenuBar();
}

bool CHud::LoadTopBar() {
    topBarPicture = LoadFolderPicture(PictureFolder(), "upper");
    return topBarPicture != nullptr;
}

int32_t CHud::TopBarHeight() const {
    return topBarPicture != nullptr && !topBarHidden ? topBarPicture->GetHeight() : 0;
}

void CHud::StartPlaying() {
    counters.Invalidate();
    bar.Forget();
    // The loading dialog took the bar's place; the menu bar comes back over the first frame of play.
    bar.ShowMenuBar();
}

void CHud::Update() {
    if (!topBarHidden) counters.Update();
    panel.UpdateLabels();
}

void CHud::DrawOverScene() {
    if (CSurface* surface = screen.owner->backBuffer) painter.RedrawSelectedCharacters(surface);
}

void CHud::DrawBottomHud() {
    CSurface* surface = screen.owner->backBuffer;
    if (surface == nullptr) return;
    if (hudBarPicture != nullptr) hudBarPicture->Draw(surface, 0, screen.GetHudTop(), 0, 0, 0, 0);
    painter.DrawPortrait(surface);
    painter.DrawBuildingPanel(surface, buildPanelPicture);
    painter.DrawCharacterTexts(surface);
    painter.DrawMultiSelection(surface);
    if (screen.tools != nullptr) screen.tools->Draw();
    DrawTopBar(surface);
}

void CHud::DrawFocusedCommandHighlight() {
    if (CSurface* surface = screen.owner->backBuffer) painter.DrawFocusedCommandHighlight(surface);
}

void CHud::DrawTopBar(CSurface* surface) {
    if (topBarHidden || topBarPicture == nullptr) return;
    topBarPicture->Draw(surface, screen.viewRect.x, 0, 0, 0, 0, 0);
    counters.Draw(surface);
}
