#include "engine/ui/UiImage.h"

#include "engine/graphics/Surface.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/UiDrawing.h"

CUiImage::~CUiImage() {
    picture.Release();
}

bool CUiImage::InitFromLayout() {
    if (!CUiElement::InitFromLayout() || description == nullptr) return false;
    return picture.Set(owner, static_cast<CImageDesc*>(description)->picture);
}

UiSize CUiImage::GetSize() {
    int32_t frameW = 0;
    int32_t frameH = 0;
    if (w <= 1 || h <= 1) picture.GetFrameSize(picture.frame, frameW, frameH);
    return UiSize{w <= 1 ? frameW : w, h <= 1 ? frameH : h};
}

void CUiImage::Draw() {
    CSurface* frame = picture.GetFrame();
    if (effectiveAlpha <= 0 || frame == nullptr) return;
    frame->Draw(BackBufferOf(*this), x, y, frame->GetWidth(), frame->GetHeight(), 0,
                AlphaOffset(effectiveAlpha));
}
