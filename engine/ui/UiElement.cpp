#include "engine/ui/UiElement.h"

#include <algorithm>

#include "engine/ui/ElementDesc.h"

namespace {

// 33 frames per second, in 24.8.
constexpr int64_t kFramesPerSecond = 0x2100;

// Seconds in 24.8 to frames in 24.8.
int64_t ToFrames(int32_t seconds) {
    return (static_cast<int64_t>(seconds) * kFramesPerSecond) >> 8;
}

// The frame-counter value a delay from `now` ends at.
int32_t StartFrame(int32_t delay, int32_t now) {
    const int64_t start = (ToFrames(delay) + static_cast<int64_t>(now) * 256) >> 8;
    return static_cast<int32_t>(std::clamp<int64_t>(start, INT32_MIN, INT32_MAX));
}

// About 0xFF00 divided by the fade's length in frames.
int32_t FadeStep(int32_t duration) {
    const int64_t divisor = ToFrames(duration) >> 4;
    if (divisor <= 0) return CUiElement::kOpaque;
    const int64_t step = 0xFF000 / divisor;
    return step > 0 ? static_cast<int32_t>(step) : CUiElement::kOpaque;
}

CUiElement* AsElement(CUiNode* node) {
    return node != nullptr && node->IsElement() ? static_cast<CUiElement*>(node) : nullptr;
}

}  // namespace

CUiElement::CUiElement(CUiNode* parentNode, CScreenLayout* screenLayout, CElementDesc* elementDesc,
                       const Placement* elementPlacement)
    : CUiNode(parentNode, nullptr), layout(screenLayout), description(elementDesc) {
    if (elementPlacement != nullptr)
        placement = *elementPlacement;
    else if (description != nullptr)
        placement.name = description->name;
}

CUiElement::~CUiElement() {
    if (ownsDescription) delete description;
}

void CUiElement::Update() {
    ++frameCounter;
    UpdateFade();
}

void CUiElement::Hide() {
    visible = false;
    if (parent != nullptr && parent->focus == this) parent->FocusNext(4);
}

bool CUiElement::FocusNext(int /*key*/) {
    return false;
}

bool CUiElement::FocusPrev(int /*key*/) {
    return false;
}

bool CUiElement::IsElement() {
    return true;
}

UiSize CUiElement::GetSize() {
    return UiSize{w, h};
}

bool CUiElement::InitFromLayout() {
    ResetPosition();
    if (IsTopLevel()) return true;
    if (placement.fadeIn) {
        fadingIn = true;
        fadeInStart = StartFrame(placement.inDelay, 0);
        // A fade-in without a length shows the element opaque once its start frame comes.
        fadeInStep = placement.inDuration > 0 ? FadeStep(placement.inDuration) : kOpaque;
    }
    if (placement.fadeOut) {
        fadingOut = true;
        fadeOutStart = StartFrame(placement.outDelay, 0);
        if (fadeOutStart > 0 && fadeOutStart < fadeInStart) fadeOutStart = fadeInStart;
        // Without a length the fade-out ends at once rather than never.
        fadeOutStep = FadeStep(placement.outDuration);
    }
    ownAlpha = fadingIn ? 0 : kOpaque;
    UpdateEffectiveAlpha();
    return true;
}

bool CUiElement::IsFocusable() {
    return false;
}

bool CUiElement::IsButton() {
    return false;
}

bool CUiElement::IsAlphaIndependent() {
    return false;
}

bool CUiElement::IsTopLevel() {
    return false;
}

void CUiElement::ResetPosition() {
    x = 0;
    y = 0;
    alignX = placement.alignX;
    alignY = placement.alignY;
    alignXInParent = placement.alignXInParent;
    alignYInParent = placement.alignYInParent;
    if (!IsTopLevel() && parent != nullptr) {
        UiPoint origin{parent->x, parent->y};
        if (CUiElement* container = AsElement(parent)) origin = container->GetPosition();
        x = placement.x + origin.x;
        y = placement.y + origin.y;
    }
    w = description != nullptr ? std::max<int32_t>(description->width, 1) : 1;
    h = description != nullptr ? std::max<int32_t>(description->height, 1) : 1;
}

void CUiElement::MoveBy(int32_t dx, int32_t dy) {
    x += dx;
    y += dy;
}

UiPoint CUiElement::GetPosition() {
    return UiPoint{x, y};
}

Rect CUiElement::GetBounds() {
    const UiPoint position = GetPosition();
    const UiSize size = GetSize();
    return Rect{position.x, position.y, size.w, size.h};
}

bool CUiElement::IsFadingIn() {
    return !IsFadingOut() && fadingIn && frameCounter >= fadeInStart && ownAlpha < kOpaque;
}

bool CUiElement::IsFadingOut() {
    return fadingOut && fadeOutStart >= 0 && frameCounter >= fadeOutStart;
}

void CUiElement::UpdateFade() {
    if (IsFadingOut()) {
        if (ownAlpha <= 0)
            finished = true;
        else
            SetAlpha(std::max(ownAlpha - fadeOutStep, 0));
    } else if (IsFadingIn()) {
        SetAlpha(std::min(ownAlpha + fadeInStep, kOpaque));
    }
}

void CUiElement::SetAlpha(int32_t alpha) {
    ownAlpha = alpha;
    UpdateEffectiveAlpha();
    for (int32_t i = 0; i < children.count; ++i)
        if (CUiElement* child = AsElement(children[i])) child->UpdateEffectiveAlpha();
    if (CUiElement* background = GetBackground()) background->SetAlpha(alpha);
}

int32_t CUiElement::GetAlpha() {
    return effectiveAlpha;
}

void CUiElement::SetAlphaAll(int32_t alpha) {
    ownAlpha = alpha;
    UpdateEffectiveAlpha();
    for (int32_t i = 0; i < children.count; ++i) {
        CUiElement* child = AsElement(children[i]);
        if (child == nullptr) continue;
        child->SetAlphaAll(alpha);
        child->UpdateEffectiveAlpha();
    }
    if (CUiElement* background = GetBackground()) background->SetAlphaAll(alpha);
}

void CUiElement::Align() {
    ResetPosition();
    ApplyAlignment();
}

CUiElement* CUiElement::GetBackground() {
    return nullptr;
}

CUiElement* CUiElement::FindElement(const char* elementName) {
    if (elementName == nullptr) return nullptr;
    if (description != nullptr && description->name.Equals(elementName)) return this;
    for (int32_t i = 0; i < children.count; ++i) {
        CUiElement* child = AsElement(children[i]);
        CUiElement* found = child != nullptr ? child->FindElement(elementName) : nullptr;
        if (found != nullptr) return found;
    }
    return nullptr;
}

const char* CUiElement::GetName() const {
    return description != nullptr ? description->name.CStr() : nullptr;
}

void CUiElement::StartFadeIn(int32_t delay, int32_t duration) {
    if (delay == 0 && duration == 0) return;
    fadingIn = true;
    fadeInStart = StartFrame(delay, frameCounter);
    if (duration > 0) fadeInStep = FadeStep(duration);
    SetAlpha(duration > 0 ? 0 : kOpaque);
}

void CUiElement::StartFadeOut(int32_t delay, int32_t duration) {
    if (delay == 0 && duration == 0) {
        finished = true;
        return;
    }
    fadeOutStart = StartFrame(delay, frameCounter);
    fadeOutStep = FadeStep(duration);
    fadingOut = true;
}

bool CUiElement::IsFadeBlocked() {
    for (CUiElement* element = this; element != nullptr; element = AsElement(element->parent))
        if (element->IsFadeBlockedHere()) return true;
    return false;
}

bool CUiElement::IsFadeBlockedHere() {
    return IsFadingOut() || IsFadingIn() || (fadingIn && frameCounter < fadeInStart);
}

CUiElement* CUiElement::FindShoulderButton(int side) {
    for (int32_t i = 0; i < children.count; ++i) {
        CUiElement* child = AsElement(children[i]);
        if (child != nullptr && child->IsVisible() && child->IsButton() && child->GetShoulderSide() == side)
            return child;
    }
    return nullptr;
}

void CUiElement::UpdateEffectiveAlpha() {
    CUiElement* container = AsElement(parent);
    if (IsTopLevel() || IsAlphaIndependent() || container == nullptr) {
        effectiveAlpha = ownAlpha;
    } else if (ownAlpha == kOpaque && container->effectiveAlpha == kOpaque) {
        effectiveAlpha = kOpaque;
    } else {
        effectiveAlpha =
            static_cast<int32_t>((static_cast<int64_t>(ownAlpha) * container->effectiveAlpha) >> 16);
    }
}

void CUiElement::ApplyAlignment() {
    if (!IsTopLevel()) {
        const UiSize size = GetSize();
        int32_t ox = alignX == 0 ? 0 : (alignX == 1 ? size.w >> 1 : size.w);
        int32_t oy = alignY == 0 ? 0 : (alignY == 1 ? size.h >> 1 : size.h);
        if (parent != nullptr) {
            const UiSize parentSize = parent->GetSize();
            if (alignXInParent == 1) ox -= parentSize.w >> 1;
            if (alignXInParent == 2) ox -= parentSize.w;
            if (alignYInParent == 1) oy -= parentSize.h >> 1;
            if (alignYInParent == 2) oy -= parentSize.h;
        }
        MoveBy(-ox, -oy);
    }
    for (int32_t i = 0; i < children.count; ++i)
        if (CUiElement* child = AsElement(children[i])) child->ApplyAlignment();
}
