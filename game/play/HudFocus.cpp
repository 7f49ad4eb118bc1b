#include "game/play/HudFocus.h"

#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/play/GameplayScreen.h"

namespace {

// clang-format off
// Next index by direction key (rows left, right, up, down) for each focused index 0-15. The alerts form a
// row; next unit and next combat a pair; build, tools, task and map a two-by-two block.
constexpr int8_t kNextFocus[4][CHudFocus::kButtonCount] = {
    {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 10,  9, 12,  9, 14},
    { 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 11, 0, 13, 13, 15, 15},
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 12, 13, 12, 13},
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 11, 14, 15, 14, 15},
};
// clang-format on

struct HudButtonPlace {
    const char* name;
    int32_t metricX;
    int32_t index;
};

// In the order they are made.
constexpr HudButtonPlace kHudButtonPlaces[] = {
    {"btn_hud_build", kHudBuildButtonX, CHudFocus::kBuild},
    {"btn_hud_tools", kHudToolsButtonX, CHudFocus::kTools},
    {"btn_hud_task", kHudTaskButtonX, CHudFocus::kTask},
    {"btn_hud_map", kHudMapButtonX, CHudFocus::kMap},
    {"btn_next_unit", kHudNextUnitButtonX, CHudFocus::kNextUnit},
    {"btn_next_combat", kHudNextCombatButtonX, CHudFocus::kNextCombat},
};

constexpr int32_t kFirstKey = 1;
constexpr int32_t kLastKey = 4;

}  // namespace

CHudFocus::CHudFocus(CGameplayScreen& owner) : screen(owner) {}

CHudFocus::~CHudFocus() {
    for (int32_t i = 0; i < kButtonCount; ++i)
        if (made[i]) ReleaseUiElement(hudButtons[i]);
}

bool CHudFocus::CreateHudButtons() {
    CGameServices* services = screen.Services();
    const int32_t top = screen.GetHudTop();
    for (const HudButtonPlace& place : kHudButtonPlaces) {
        // Each y metric follows its x.
        const int32_t x = services != nullptr ? services->GetHudMetric(place.metricX) : 0;
        const int32_t y = top + (services != nullptr ? services->GetHudMetric(place.metricX + 1) : 0);
        CUiElement* button = screen.CreateElementFromFile(CGameplayScreen::kHudLayoutFile, place.name, x, y,
                                                          0, false, 0, 0, false, 0, 0);
        if (button == nullptr) return false;
        if (auto* plain = dynamic_cast<CUiButton*>(button)) plain->pressShift = true;
        hudButtons[place.index] = button;
        made[place.index] = true;
    }
    ClearHudFocus();
    return true;
}

int32_t CHudFocus::GetFocusedHudButton() const {
    const CUiNode* focused = screen.focus;
    if (focused == nullptr) return -1;
    for (int32_t i = 0; i < kButtonCount; ++i)
        if (hudButtons[i] != nullptr && hudButtons[i] == focused) return i;
    return -1;
}

int32_t CHudFocus::NextHudFocus(int32_t index, int32_t key) {
    if (index < 0 || index >= kButtonCount || key < kFirstKey || key > kLastKey) return -1;
    return kNextFocus[key - kFirstKey][index];
}

void CHudFocus::MoveHudFocus(int32_t key) {
    const int32_t start = GetFocusedHudButton();
    if (start < 0) {
        if (hudButtons[kNextUnit] != nullptr) screen.SetFocus(hudButtons[kNextUnit]);
        return;
    }
    // Buttons not shown are passed over; a walk that comes round, or reaches an index that maps to itself,
    // leaves the focus where it was.
    int32_t at = start;
    for (int32_t steps = 0; steps < kButtonCount; ++steps) {
        const int32_t next = NextHudFocus(at, key);
        if (next < 0) {
            screen.SetFocus(nullptr);
            return;
        }
        if (next == start || next == at) return;
        if (hudButtons[next] != nullptr) {
            screen.SetFocus(hudButtons[next]);
            return;
        }
        at = next;
    }
}

bool CHudFocus::ClearHudFocus() {
    if (GetFocusedHudButton() < 0) return false;
    screen.SetFocus(nullptr);
    return true;
}
