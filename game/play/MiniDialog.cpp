/*
 * Shares the work that pop-up dialogs have in common: loading a page, walking the focus and
 * painting clipped list rows. LoadPage builds the page from a layout chosen by device and screen
 * size and then lets input through its frames. Focus is a chain of focus pointers, one per
 * container, which FocusOn writes from the bottom up and DeepFocus reads from the top down. The
 * drawing helpers cut their output to the clip rectangle they are given, so rows half scrolled out
 * of a list stay inside it.
 */
#include "game/play/MiniDialog.h"

#include <algorithm>

#include "engine/core/GameKey.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"

bool CMiniDialog::FocusNext(int key) {
    return MoveFocus(key, 1);
}

bool CMiniDialog::FocusPrev(int key) {
    return MoveFocus(key, -1);
}

// Steps through the children in a ring. With nothing focused it takes the first child as it is,
// without asking whether it is focusable. False means that the walk came back to its start without
// finding another candidate.
bool CMiniDialog::MoveFocus(int key, int32_t step) {
    if (focus == nullptr) {
        if (children.count == 0) return true;
        SetFocus(children[0]);
        return true;
    }
    // A focused container moves the focus among its own elements first; the ring below is tried
    // only once it has no further one.
    if (step > 0 ? focus->FocusNext(key) : focus->FocusPrev(key)) return true;
    int32_t start = -1;
    for (int32_t i = 0; i < children.count; ++i) {
        if (children[i] == focus) start = i;
    }
    // The ring ends on returning to start, so a start of -1 could never be met again.
    if (start < 0) return false;
    // Adding the count before the remainder keeps a backward step from going negative: with 5
    // children, stepping back from 0 gives (0 - 1 + 5) % 5 = 4.
    for (int32_t i = (start + step + children.count) % children.count; i != start;
         i = (i + step + children.count) % children.count) {
        CUiNode* candidate = children[i];
        if (!candidate->IsElement() || !candidate->IsVisible()) continue;
        if (!static_cast<CUiElement*>(candidate)->IsFocusable()) continue;
        SetFocus(candidate);
        return true;
    }
    return false;
}

void CMiniDialog::DrawListRow(CSurface* /*surface*/, int32_t /*index*/, int32_t /*x*/,
                              const Rect& /*rowRect*/, const Rect& /*clip*/) {}

// Without a back buffer the layout is chosen for a size of 0 by 0. The frames are opened only
// after the layout has loaded, as their nodes come from it.
bool CMiniDialog::LoadPage(const char* rootName) {
    const CSurface* buffer = owner->backBuffer;
    const int32_t width = buffer != nullptr ? buffer->GetWidth() : 0;
    const int32_t height = buffer != nullptr ? buffer->GetHeight() : 0;
    if (!LoadLayout(LayoutFileName(owner->GetDeviceType(), width, height), rootName)) return false;
    OpenFramesToInput(*this);
    return true;
}

void CMiniDialog::OpenFramesToInput(CUiNode& page) {
    for (CUiNode* child : page.children) {
        if (child != nullptr && child->IsModal()) child->SetModal(false);
    }
}

CGameplayScreen* CMiniDialog::Screen() const {
    CGameServices* services = Services();
    return services != nullptr ? services->GetGameplayScreen() : nullptr;
}

int32_t CMiniDialog::Metric(int32_t index) const {
    return owner->GetHudMetric(index);
}

int32_t CMiniDialog::FrameShiftX() const {
    constexpr int32_t kLargeLayoutWidth = 480;
    const int32_t width = owner->screenWidth, height = owner->screenHeight;
    // A screen of 800 by 480 gives (800 - 480) / 2 = 160; one of 480 by 800 gives 0.
    return width >= kLargeLayoutWidth && width > height ? (width - height) / 2 : 0;
}

void CMiniDialog::DrawClipped(CSurface* picture, CSurface* surface, int32_t x, int32_t y, const Rect& clip) {
    if (picture == nullptr || surface == nullptr) return;
    const int32_t left = std::max(x, clip.x);
    const int32_t top = std::max(y, clip.y);
    const int32_t right = std::min(x + picture->GetWidth(), clip.x + clip.w);
    const int32_t bottom = std::min(y + picture->GetHeight(), clip.y + clip.h);
    if (left >= right || top >= bottom) return;
    // The last offsets skip the part of the picture cut off at the left and top. A picture 40 high
    // at y 90 under a clip starting at 100 is drawn from its row 10, 30 rows high.
    picture->DrawRegion(surface, left, top, right - left, bottom - top, left - x, top - y, 0);
}

void CMiniDialog::DrawFramedPortrait(CSurface* surface, CImageResource* portrait, int32_t frame,
                                     CSurface* border, int32_t x, int32_t y, const Rect& clip) {
    // The border sets the size of the box, so without it the portrait is not drawn either.
    if (border == nullptr) return;
    CSurface* picture = portrait != nullptr ? portrait->GetFrame(frame) : nullptr;
    const int32_t boxW = border->GetWidth();
    const int32_t boxH = border->GetHeight();
    if (picture != nullptr && picture->GetWidth() <= boxW && picture->GetHeight() <= boxH) {
        DrawClipped(picture, surface, x + (boxW - picture->GetWidth()) / 2,
                    y + (boxH - picture->GetHeight()) / 2, clip);
    } else if (picture != nullptr && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        // A building's picture is larger than the frame: its longer side fills it. A scaled picture is drawn
        // only while its whole row shows, so nothing of it falls outside the list.
        const int32_t w = picture->GetWidth();
        const int32_t h = picture->GetHeight();
        // Compares the two aspect ratios without dividing. A picture of 80 by 40 in a box of 50 by
        // 50 gives 4000 > 2000, so it is wide: drawn 50 wide and 40 * 50 / 80 = 25 high.
        const bool wide = w * boxH > h * boxW;
        const int32_t drawnW = wide ? boxW : w * boxH / h;
        const int32_t drawnH = wide ? h * boxW / w : boxH;
        const Rect drawn{x + (boxW - drawnW) / 2, y + (boxH - drawnH) / 2, drawnW, drawnH};
        if (drawn.x >= clip.x && drawn.y >= clip.y && drawn.x + drawn.w <= clip.x + clip.w &&
            drawn.y + drawn.h <= clip.y + clip.h)
            StretchDrawOriented(surface, picture, drawn.x, drawn.y, drawn.w, drawn.h, 0, 0, 0, 0);
    }
    DrawClipped(border, surface, x, y, clip);
}

void CMiniDialog::CoverRect(CSurface* surface, const Rect& rect, const Rect& clip) {
    constexpr int32_t kR = 231, kG = 195, kB = 107, kAlpha = 160;
    if (surface == nullptr) return;
    const int32_t left = std::max(rect.x, clip.x);
    // The right end is the last column covered, hence the minus one, while bottom is one past the
    // last row. A rectangle one column wide has left equal to right and is still drawn.
    const int32_t right = std::min(rect.x + rect.w, clip.x + clip.w) - 1;
    const int32_t top = std::max(rect.y, clip.y);
    const int32_t bottom = std::min(rect.y + rect.h, clip.y + clip.h);
    if (left > right) return;
    for (int32_t row = top; row < bottom; ++row)
        surface->DrawHLine(left, right, row, kR, kG, kB, kAlpha);
}

// Callers must go on with the returned pointer, because the node passed in no longer exists when
// the result is null.
CUiNode* CMiniDialog::KeepChild(CUiNode* node) {
    if (node == nullptr) return nullptr;
    for (CUiNode* child : children) {
        if (child == node) return node;
    }
    delete node;
    return nullptr;
}

void CMiniDialog::FocusOn(CUiNode* node) {
    for (CUiNode* at = node; at != nullptr && at != this && at->parent != nullptr; at = at->parent)
        at->parent->SetFocus(at);
}

CUiNode* CMiniDialog::DeepFocus() const {
    CUiNode* at = focus;
    while (at != nullptr && at->focus != nullptr)
        at = at->focus;
    return at;
}

bool CMiniDialog::ListDialogKey(int key, bool down, CUiNode* list, CUiNode* selectButton,
                                CUiNode* closeButton) {
    if (key == kGameKeyLeft || key == kGameKeyRight) {
        if (down) {
            // Both keys do the same: from the Close button to Select, and from anywhere else to
            // Close. A missing or hidden target leaves the focus where it is.
            CUiNode* next = DeepFocus() == closeButton ? selectButton : closeButton;
            if (next != nullptr && next->IsVisible()) FocusOn(next);
        }
        return true;
    }
    if (key == kGameKeyUp || key == kGameKeyDown) {
        if (down && list != nullptr) {
            const char* name = key == kGameKeyUp ? "btnMiniDlgUp" : "btnMiniDlgDown";
            // Hands the list the same command as a press of its arrow button, so keys and taps
            // share one path. The release of the key is consumed without effect.
            list->OnCommand(FindElement(name), kCommandPressed, name, 0, 0);
        }
        return true;
    }
    return false;
}
