/*
 * Draws a button from picture frames and a centred caption, and turns key and pointer input into
 * commands to its parent. InitFromLayout copies the description; afterwards the pressed flag and
 * the focus chain drive the choice of frame. A press sets the flag and sends kCommandPressed,
 * while Activate clears it and sends kCommandActivated. Drawing and hit testing share GetCenter,
 * which keeps picture, caption and touch area aligned.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>

#include "engine/core/GameKey.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/ButtonDesc.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiText.h"

CUiButton::~CUiButton() = default;

bool CUiButton::InitFromLayout() {
    if (!CUiImage::InitFromLayout()) return false;
    // The cast is unchecked, so description has to be a CButtonDesc.
    const auto* desc = static_cast<const CButtonDesc*>(description);
    shoulderSide = static_cast<int8_t>(desc->shoulder);
    // The loaded image's own frame count wins over the one in the layout.
    stateCount =
        static_cast<int8_t>(picture.image != nullptr ? picture.image->frameCount : desc->picture.frameCount);
    caption = desc->text.caption;
    CUiText::ChooseStyle(owner, desc->text, style);
    return true;
}

UiPoint CUiButton::GetCenter() {
    const UiSize size = GetSize();
    return UiPoint{x + (size.w >> 1), y + (size.h >> 1)};
}

bool CUiButton::IsInFocusChain() {
    return IsInFocusChain(this);
}

// Climbs from the node and requires each ancestor's focus to be the child it came from. The climb
// ends below the application, whose own focus is not compared; a node without a parent passes.
bool CUiButton::IsInFocusChain(CUiNode* start) {
    CUiNode* node = start;
    const CApplication* app = start->owner;
    for (CUiNode* ancestor = start->parent; ancestor != nullptr && ancestor != app;
         ancestor = ancestor->parent) {
        if (ancestor->focus != node) return false;
        node = ancestor;
    }
    return true;
}

// With four frames: 0 idle, 1 focused, 2 pressed, 3 disabled. With two, pressed shares frame 1;
// disabled overrides the rest only when a fourth frame exists.
int32_t CUiButton::GetStateFrame() {
    int32_t frame = 0;
    if (pressed)
        frame = stateCount >= 3 ? 2 : (stateCount == 2 ? 1 : 0);
    else if (IsInFocusChain() && stateCount >= 2)
        frame = 1;
    if (!enabled && stateCount >= 4) frame = 3;
    return frame;
}

UiSize CUiButton::GetSize() {
    // A width or height of 1 or less means the size comes from the current frame.
    if (w > 1 && h > 1) return UiSize{w, h};
    const CSurface* frame = picture.image != nullptr ? picture.image->GetFrame(GetStateFrame()) : nullptr;
    if (frame == nullptr) return UiSize{w, h};
    return UiSize{frame->GetWidth(), frame->GetHeight()};
}

bool CUiButton::HitTest(int32_t px, int32_t py) {
    int32_t fw = 0;
    int32_t fh = 0;
    if (picture.image != nullptr) {
        const CSurface* frame = picture.image->GetFrame(GetStateFrame());
        if (frame == nullptr) return false;
        fw = frame->GetWidth();
        fh = frame->GetHeight();
    } else {
        if (caption.IsEmpty() || style.font == nullptr) return false;
        fw = style.font->GetTextWidth(caption.CStr());
        fh = style.font->GetLineHeight();
    }
    const UiPoint center = GetCenter();
    // Left and top edges are inside, right and bottom outside: centre 100 and width 40 accept 80
    // to 119.
    return center.x - fw / 2 <= px && px < center.x + fw / 2 && center.y - fh / 2 <= py &&
           py < center.y + fh / 2;
}

bool CUiButton::PressShifted() {
    return pressed && !IsFadeBlocked();
}

void CUiButton::Draw() {
    if (effectiveAlpha <= 0) return;
    const bool fadeBlocked = IsFadeBlocked();
    int32_t frameNumber = pressed ? 2 : (IsInFocusChain() ? 1 : 0);
    // A frame the image does not have falls back to 0.
    if (picture.image == nullptr || frameNumber >= picture.image->frameCount) frameNumber = 0;
    if (fadeBlocked) frameNumber = 0;
    // Stored before the caption is drawn, because CaptionRoom measures this same picture frame.
    picture.frame = static_cast<int16_t>(frameNumber);
    CSurface* frame = picture.GetFrame();
    if (frame != nullptr) {
        const UiPoint center = GetCenter();
        const int32_t shift = pressShift && pressed && !fadeBlocked ? 1 : 0;
        frame->Draw(BackBufferOf(*this), center.x - frame->GetWidth() / 2 + shift,
                    center.y - frame->GetHeight() / 2 + shift, frame->GetWidth(), frame->GetHeight(), 0,
                    AlphaOffset(effectiveAlpha));
    }
    DrawCaption();
}

int32_t CUiButton::CaptionRoom() {
    const CSurface* frame = picture.GetFrame();
    // Half the height is kept free in total: a 120 by 40 frame leaves 100 pixels.
    return frame != nullptr ? frame->GetWidth() - frame->GetHeight() / 2 : 0;
}

namespace {

int32_t LetterGaps(const char* text) {
    int32_t gaps = 0;
    for (const char* p = text; *p != '\0' && p[1] != '\0'; ++p)
        ++gaps;
    return gaps;
}

}  // namespace

// Pixels to take out of each letter gap so that the caption fits, rounded up. Width 110 in a room
// of 100 with 4 gaps gives (10 + 3) / 4 = 3. The cap can leave a very long caption wider than the
// room.
int32_t CUiButton::CaptionTightening() {
    if (caption.IsEmpty() || style.font == nullptr) return 0;
    const int32_t room = CaptionRoom();
    const int32_t width = style.font->GetTextWidth(caption.CStr());
    const int32_t gaps = LetterGaps(caption.CStr());
    if (room <= 0 || width <= room || gaps == 0) return 0;
    // A pixel past the font's own spacing for every 14 pixels of its line height.
    const int32_t most = std::max(0, style.font->addWidth) + std::max(1, style.font->GetLineHeight() / 14);
    return std::min(most, (width - room + gaps - 1) / gaps);
}

int32_t CUiButton::DrawnCaptionWidth() {
    if (caption.IsEmpty() || style.font == nullptr) return 0;
    return style.font->GetTextWidth(caption.CStr()) - CaptionTightening() * LetterGaps(caption.CStr());
}

void CUiButton::DrawCaption() {
    if (caption.IsEmpty() || style.font == nullptr) return;
    const UiPoint center = GetCenter();
    const int32_t shift = PressShifted() ? 1 : 0;
    const int32_t tighter = CaptionTightening();
    // Centred on the tightened width, which has to match the steps taken by the letter loop below.
    int32_t penX = center.x - DrawnCaptionWidth() / 2 + shift;
    const int32_t penY = center.y - style.font->GetLineHeight() / 2 + shift;
    if (tighter == 0) {
        style.font->DrawText(BackBufferOf(*this), penX, penY, caption.CStr(), style.r, style.g, style.b,
                             style.effect, TextAlpha(effectiveAlpha), nullptr);
        return;
    }
    char letter[2] = {};
    for (const char* p = caption.CStr(); *p != '\0'; ++p) {
        letter[0] = *p;
        style.font->DrawText(BackBufferOf(*this), penX, penY, letter, style.r, style.g, style.b, style.effect,
                             TextAlpha(effectiveAlpha), nullptr);
        // The tightening is applied by hand between letters, which is why they are drawn one at a
        // time.
        penX += style.font->GetTextWidth(letter) - tighter;
    }
}

bool CUiButton::TakesInput() {
    return enabled && visible && !IsFadeBlocked();
}

// While the button takes input, other keys are reported as handled too, though they do nothing.
bool CUiButton::OnKey(int key, bool down) {
    if (!TakesInput()) return false;
    if (key == kGameKeyAction && down) {
        pressed = true;
        SendCommand(parent, kCommandPressed, GetName(), 0);
    } else if (key == kGameKeyAction) {
        Activate();
    }
    return true;
}

// Kind 1 presses and captures the pointer without a hit test, kind 3 under capture keeps pressed
// only while the point is inside, and kind 2 under capture releases and activates if inside.
bool CUiButton::OnPointer(int32_t px, int32_t py, int kind) {
    const bool captured = owner != nullptr && owner->GetPointerCapture() == this;
    if (kind == 2 && captured) {
        // Released whatever became of the button since the press, or the stylus stays bound to it.
        owner->ReleasePointerCapture();
        const bool takes = TakesInput();
        const bool inside = takes && HitTest(px, py);
        // Cleared only after HitTest, whose area depends on the frame that pressed selects.
        pressed = false;
        if (inside) Activate();
        return takes;
    }
    if (!TakesInput()) return false;
    if (kind == 1) {
        pressed = true;
        if (owner != nullptr) owner->SetPointerCapture(this);
        SendCommand(parent, kCommandPressed, GetName(), 0);
    } else if (kind == 3 && captured) {
        pressed = HitTest(px, py);
    }
    return true;
}

void CUiButton::Activate() {
    // Cleared before the command goes out, so the parent's handler finds the button released.
    pressed = false;
    SendCommand(parent, kCommandActivated, GetName(), 0);
}

bool CUiButton::IsEnabled() {
    return enabled;
}

bool CUiButton::IsShoulderButton() {
    return true;
}

int CUiButton::GetShoulderSide() {
    return shoulderSide;
}

bool CUiButton::IsFocusable() {
    return true;
}

bool CUiButton::IsButton() {
    return true;
}
