#include "engine/ui/UiProgressBar.h"

#include <algorithm>

#include "engine/graphics/Surface.h"
#include "engine/ui/ProgressBarDesc.h"
#include "engine/ui/UiDrawing.h"

CUiProgressBar::~CUiProgressBar() {
    emptyPicture.Release();
    fullPicture.Release();
}

bool CUiProgressBar::InitFromLayout() {
    if (!CUiElement::InitFromLayout() || description == nullptr) return false;
    const auto* desc = static_cast<const CProgressBarDesc*>(description);
    if (!emptyPicture.Set(owner, desc->emptyPicture) || !fullPicture.Set(owner, desc->fullPicture))
        return false;
    fullOffsetX = desc->fullOffsetX;
    fullOffsetY = desc->fullOffsetY;
    clip = desc->fullOffsetFlag > 0;
    return true;
}

UiSize CUiProgressBar::GetSize() {
    UiSize size{w, h};
    int32_t emptyW = 0;
    int32_t emptyH = 0;
    int32_t fullW = 0;
    int32_t fullH = 0;
    emptyPicture.GetFrameSize(emptyPicture.frame, emptyW, emptyH);
    fullPicture.GetFrameSize(fullPicture.frame, fullW, fullH);
    if (size.w <= 1) size.w = emptyW > 1 ? emptyW : fullW;
    if (size.h <= 1) size.h = emptyH > 1 ? emptyH : fullH;
    return size;
}

void CUiProgressBar::SetProgress(int32_t value) {
    const int32_t clamped = std::clamp(value, 0, kFull);
    const CSurface* frame = fullPicture.GetFrame();
    if (clamped == progress || frame == nullptr) return;
    progress = clamped;
    fillWidth = (clamped * frame->GetWidth()) >> 8;
}

void CUiProgressBar::Draw() {
    if (effectiveAlpha <= 0) return;
    CSurface* target = BackBufferOf(*this);
    const int32_t alphaOffset = AlphaOffset(effectiveAlpha);
    DrawEmpty(target, alphaOffset);
    DrawFull(target, alphaOffset);
}

void CUiProgressBar::DrawEmpty(CSurface* target, int32_t alphaOffset) {
    CSurface* frame = emptyPicture.GetFrame();
    if (frame == nullptr) return;
    const int32_t start = clip ? fillWidth + fullOffsetX : 0;
    const int32_t width = frame->GetWidth() - start;
    if (width > 0) frame->DrawRegion(target, x + start, y, width, frame->GetHeight(), start, 0, alphaOffset);
}

void CUiProgressBar::DrawFull(CSurface* target, int32_t alphaOffset) {
    CSurface* frame = fullPicture.GetFrame();
    if (frame == nullptr || fillWidth <= 0) return;
    frame->DrawRegion(target, x + fullOffsetX, y + fullOffsetY, fillWidth, frame->GetHeight(), 0, 0,
                      alphaOffset);
}
