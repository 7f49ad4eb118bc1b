/*
 * Places and draws a line of text that slides to and fro when it does not fit its box. Init sets
 * the owner and speed, SetText the text and box; then each Update works out drawX for the next
 * Draw.
 */
#include "engine/ui/ScrollingLabel.h"

#include <algorithm>

#include "engine/core/Rect.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/ui/Application.h"

namespace {

constexpr int32_t kStepMetric = 14;
constexpr int32_t kLeftRestMetric = 15;
constexpr int32_t kRightRestMetric = 16;
constexpr int32_t kFractionBits = 0xFF;

}  // namespace

void CScrollingLabel::Init(CApplication* app) {
    owner = app;
    step = app != nullptr ? app->GetScrollMetric(kStepMetric) : 0;
    position = 0;
    drawX = 0;
}

// Position and step are kept, so a new text carries on from the old one's place in the travel.
bool CScrollingLabel::SetText(const char* newText, int32_t px, int32_t py, int32_t width) {
    text = newText;
    boxX = px;
    boxY = py;
    boxWidth = width;
    centerX = px + (width >> 1);
    return true;
}

void CScrollingLabel::Clear() {
    text = CHeapString();
}

void CScrollingLabel::Update() {
    const CBitmapFont* font = owner != nullptr ? owner->GetDefaultFont() : nullptr;
    if (text.IsEmpty() || font == nullptr) return;
    const int32_t textWidth = font->GetTextWidth(text.CStr());
    if (textWidth < boxWidth) {
        drawX = centerFlag ? centerX - textWidth / 2 : boxX;
        return;
    }
    // Zero or negative here, as the clamp below needs: a box of 100 and a text of 140 give -40,
    // the shift that shows the text's end.
    const int32_t slack = boxWidth - textWidth;
    MoveOneStep(slack);
    drawX = boxX + std::clamp(position >> 8, slack, 0);
}

// The position runs past each end of the text's travel by a metric's length, which is the rest there.
void CScrollingLabel::MoveOneStep(int32_t slack) {
    if (step > 0) {
        const int32_t limit = owner->GetScrollMetric(kLeftRestMetric) & ~kFractionBits;
        position += step;
        if (position >= limit) {
            position = limit;
            step = -step;
        }
    } else {
        // With slack -40 and a metric of 2560 the limit is -12800, or -50 pixels. Update clamps
        // that to -40, so the text stands still for the last 10 pixels out and the first 10 back.
        const int32_t limit = (slack * 256 - owner->GetScrollMetric(kRightRestMetric)) & ~kFractionBits;
        position += step;
        if (position <= limit) {
            position = limit;
            step = -step;
        }
    }
}

void CScrollingLabel::Draw() {
    const CBitmapFont* font = owner != nullptr ? owner->GetDefaultFont() : nullptr;
    if (text.IsEmpty() || font == nullptr || owner->backBuffer == nullptr) return;
    const Rect clip{boxX, 0, boxWidth, 1000};
    font->DrawText(owner->backBuffer, drawX, boxY, text.CStr(), 0, 0, 0, 0, 255, &clip);
}
