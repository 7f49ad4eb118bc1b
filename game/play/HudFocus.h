#pragma once

#include <cstdint>

#include "game/common/AlertKind.h"

class CGameplayScreen;
class CUiElement;

// The sixteen HUD buttons that the direction keys walk between: the ten alert buttons by alert kind, then
// next unit, next combat unit, build, tools, tasks and map. The focused one is the screen's focused child.
class CHudFocus {
public:
    static constexpr int32_t kButtonCount = 16;
    static constexpr int32_t kAlertCount = kAlertKindCount;
    static constexpr int32_t kNextUnit = kAlertCount;
    static constexpr int32_t kNextCombat = 11;
    static constexpr int32_t kBuild = 12;
    static constexpr int32_t kTools = 13;
    static constexpr int32_t kTask = 14;
    static constexpr int32_t kMap = 15;

    explicit CHudFocus(CGameplayScreen& screen);
    ~CHudFocus();
    CHudFocus(const CHudFocus&) = delete;
    CHudFocus& operator=(const CHudFocus&) = delete;

    // The six buttons of the bottom bar's right and left ends; false at the first that cannot be made.
    bool CreateHudButtons();
    // 0-15, or -1 when no HUD button has the focus.
    int32_t GetFocusedHudButton() const;
    // The next index for a direction key (1 left, 2 right, 3 up, 4 down); -1 for any other key or index.
    static int32_t NextHudFocus(int32_t index, int32_t key);
    void MoveHudFocus(int32_t key);
    // True when a HUD button had the focus and lost it.
    bool ClearHudFocus();

    // Not owned by the focus: the alert bar makes and deletes its buttons and keeps these slots up to date.
    CUiElement* hudButtons[kButtonCount] = {};

private:
    CGameplayScreen& screen;
    // The six this class made, which it deletes.
    bool made[kButtonCount] = {};
};
