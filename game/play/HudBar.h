#pragma once

#include <cstdint>

class CGameplayScreen;
class CUiElement;

// The two buttons of the bottom action bar. Each mode names its left and right button; a mode change
// replaces both, and asking for the mode already shown changes nothing.
class CHudBar {
public:
    enum Mode : int32_t {
        kModeNone = -1,
        kModeMenu = 0,
        kModeAction = 1,
        kModeBuild = 2,
        kModeTool = 3,
        kModeHarvest = 4,
        // A terrain tool is aimed: use it or cancel. The tools put these buttons up themselves; the bar
        // still records the mode, so that going back to the tool bar replaces them.
        kModeUse = 5,
    };

    explicit CHudBar(CGameplayScreen& screen);
    ~CHudBar();
    CHudBar(const CHudBar&) = delete;
    CHudBar& operator=(const CHudBar&) = delete;

    // True when the bar shows the mode. A button that cannot be made leaves the mode as it was (the old
    // buttons are gone by then).
    bool SetBarMode(int32_t mode, const char* left, const char* right);
    bool ShowMenuBar() { return SetBarMode(kModeMenu, nullptr, "btn_bottom_menu"); }
    bool ShowActionBar() { return SetBarMode(kModeAction, "btn_bottom_action", "btn_bottom_menu"); }
    bool ShowBuildBar() { return SetBarMode(kModeBuild, "btn_bottom_build", "btn_bottom_cancel"); }
    bool ShowToolBar() { return SetBarMode(kModeTool, "btn_bottom_tool", "btn_bottom_cancel"); }
    bool ShowHarvestBar() { return SetBarMode(kModeHarvest, "btn_bottom_harvest", "btn_bottom_cancel"); }
    // The tools' use bar: these two, already made and placed, become the bar's buttons.
    void TakeUseButtons(CUiElement* left, CUiElement* right);
    // The mode is forgotten, so that the next mode asked for is built again.
    void Forget() { barMode = kModeNone; }

    int32_t barMode = kModeNone;
    CUiElement* barLeftButton = nullptr;
    CUiElement* barRightButton = nullptr;

private:
    void ReleaseButtons();
    // A bar button from the HUD's layout, standing on the screen's bottom edge; null when it cannot be made.
    CUiElement* MakeButton(const char* name, bool right);

    CGameplayScreen& screen;
};
