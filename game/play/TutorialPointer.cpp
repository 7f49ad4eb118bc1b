/*
 * Draws a ring of star pictures that creeps clockwise around a HUD button or a top-bar counter.
 * PointAt turns a target kind into a rectangle in 24.8 pixels and decides whether the pointer
 * shows; Draw then walks that rectangle's edge. The make-camp and homeless-alert buttons are the
 * exception, since Draw aims at them afresh each time. Nothing appears before LoadStar has
 * supplied a picture and while there is no gameplay screen.
 */
#include "game/play/TutorialPointer.h"

#include <utility>

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiElement.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/play/GameplayScreen.h"

namespace {

constexpr int32_t kPulseTop = 255;

// The HUD button of each target kind that names one (index = kind).
constexpr const char* kTargetButtons[] = {nullptr,         "btn_hud_task", "btn_hud_map",
                                          "btn_hud_build", "btn_makecamp", "btn_alert_homeless",
                                          "btn_next_unit"};
constexpr int32_t kButtonKinds = sizeof(kTargetButtons) / sizeof(kTargetButtons[0]);

// The top-bar counters: their slot among the five counter metrics (population, food, water, gold, wood)
// and how far left of the counter's text the ring begins, for kinds 7 to 11.
struct CounterTarget {
    int32_t slot;
    int32_t iconWidth;
};
// Indexed by the kind less kPointerTargetGold, so the first row is gold's and the order must
// follow the target kinds.
constexpr CounterTarget kCounters[] = {{3, 22}, {4, 17}, {1, 24}, {2, 20}, {0, 20}};

}  // namespace

CTutorialPointer::CTutorialPointer(CApplication* application) : app(application) {}

CTutorialPointer::~CTutorialPointer() {
    delete star;
}

CGameplayScreen* CTutorialPointer::Screen() const {
    CGameServices* services = FindGameServices(app);
    return services != nullptr ? services->GetGameplayScreen() : nullptr;
}

bool CTutorialPointer::LoadStar(CSurface*& handed) {
    if (handed != nullptr) {
        delete star;
        // The exchange empties the caller's pointer, which leaves this object as the star's one
        // owner.
        star = std::exchange(handed, nullptr);
        return true;
    }
    if (app == nullptr) return false;
    CHeapString folder;
    app->GetImageDirectory(folder);
    CHeapString path;
    CHeapString::Concat(path, folder, CHeapString(kStarPicture));
    CSurface* loaded = LoadPicture(app, path.CStr(), nullptr);
    if (loaded == nullptr) return false;
    // The old star goes only after the new one has loaded, so a failed load keeps it.
    delete star;
    star = loaded;
    return true;
}

void CTutorialPointer::Pulse() {
    pulseValue += pulseStep;
    // From 255 with step 10 the first call reaches 265, is held at 255 and turns the step to -10.
    // Later 5 becomes -5, is held at 0 and turns it back.
    if (pulseValue > kPulseTop) {
        pulseValue = kPulseTop;
        pulseStep = -pulseStep;
    } else if (pulseValue < 0) {
        pulseValue = 0;
        pulseStep = -pulseStep;
    }
}

CUiElement* CTutorialPointer::FindTargetButton(int32_t targetKind) const {
    CGameplayScreen* screen = Screen();
    // Kind 0 has no button name, so the usable indices run from 1 to 6.
    if (screen == nullptr || targetKind < 1 || targetKind >= kButtonKinds) return nullptr;
    return screen->FindElement(kTargetButtons[targetKind]);
}

void CTutorialPointer::AimAt(CUiElement* button) {
    const UiPoint at = button->GetPosition();
    const UiSize size = button->GetSize();
    target.Set(at.x * 256, at.y * 256, size.w * 256, size.h * 256);
}

bool CTutorialPointer::AimAtCounter(int32_t targetKind) {
    const CGameServices* services = FindGameServices(app);
    const CBitmapFont* font = app != nullptr ? app->GetDefaultFont() : nullptr;
    if (services == nullptr || font == nullptr) return false;
    // Needs one of the five counter kinds, which PointAt's switch ensures.
    const CounterTarget& counter = kCounters[targetKind - kPointerTargetGold];
    const int32_t scale = app->GetDeviceType() == kDeviceVga ? 2 : 1;
    // The icon widths are for single scale: gold's 22 becomes 44 pixels on a VGA device.
    const int32_t x = services->GetHudMetric(kHudCounterX + counter.slot) - counter.iconWidth * scale;
    const int32_t w = services->GetHudMetric(kHudCounterRight + counter.slot) - x;
    const int32_t line = font->GetLineHeight();
    // One and a half text lines, rounded down: a line of 13 gives (12 + 26) / 2 = 19.
    const int32_t h = ((line & ~1) + 2 * line) / 2;
    target.Set(x * 256, 1 * 256, w * 256, h * 256);
    return true;
}

void CTutorialPointer::PointAt(int32_t targetKind) {
    // Hidden first, so that an unknown kind or a missing screen can simply return.
    visible = 0;
    kind = targetKind;
    pulseValue = kPulseTop;
    if (Screen() == nullptr) return;
    switch (targetKind) {
        case kPointerTargetTask:
        case kPointerTargetMap:
        case kPointerTargetBuild:
        case kPointerTargetNextUnit:
            // A button that does not exist yet leaves the pointer hidden.
            if (CUiElement* button = FindTargetButton(targetKind)) {
                AimAt(button);
                visible = 1;
            }
            return;
        case kPointerTargetMakeCamp:
        case kPointerTargetHomelessAlert:
            // These buttons come and go; each draw looks them up.
            visible = 1;
            return;
        case kPointerTargetGold:
        case kPointerTargetWood:
        case kPointerTargetFood:
        case kPointerTargetWater:
        case kPointerTargetPopulation:
            visible = AimAtCounter(targetKind) ? 1 : 0;
            return;
        default:
            return;
    }
}

void CTutorialPointer::Draw(CSurface* surface) {
    if (visible == 0 || star == nullptr || surface == nullptr || Screen() == nullptr) return;
    if (kind == kPointerTargetMakeCamp || kind == kPointerTargetHomelessAlert) {
        CUiElement* button = FindTargetButton(kind);
        // visible stays 1, so the ring comes back as soon as the button does.
        if (button == nullptr) return;
        AimAt(button);
    }
    const int32_t w = target.w / 256;
    const int32_t h = target.h / 256;
    const int32_t perimeter = 2 * (w + h);
    const int32_t even = star->GetWidth() & ~1;
    // One pixel further per draw. For a star 15 wide, even is 14: phase runs from 0 to 14 and the
    // stars stand 15 apart, so when phase wraps, the next star takes over without a jump.
    phase = phase >= even ? 0 : phase + 1;
    // Half a star back, so that the stars are centred on the edge.
    const int32_t left = target.x / 256 - star->GetWidth() / 2;
    const int32_t top = target.y / 256 - star->GetHeight() / 2;
    for (int32_t step = phase; step < perimeter; step += even + 1) {
        // Clockwise from the top-left corner: the top edge, the right, the bottom, the left.
        int32_t px = 0;
        int32_t py = 0;
        if (step < w) {
            px = step;
        } else if (step < w + h) {
            px = w;
            py = step - w;
        } else if (step < 2 * w + h) {
            // With w 40 and h 20, step 70 is 10 past the lower right corner, which gives px 30 on
            // the bottom edge.
            px = w - (step - w - h);
            py = h;
        } else {
            py = h - (step - 2 * w - h);
        }
        star->Draw(surface, left + px, top + py, 0, 0, 0, 0);
    }
}
