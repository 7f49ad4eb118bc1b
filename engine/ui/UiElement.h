#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/ui/Placement.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiPoint.h"

class CElementDesc;
class CScreenLayout;

// A UI node made from a layout description: it places and aligns itself in its parent and carries an
// alpha in 8.8 (0xFF00 opaque) that timed fades raise or lower once per frame, at 33 frames a second.
// Delays and durations are seconds in 24.8.
class CUiElement : public CUiNode {
public:
    static constexpr int32_t kOpaque = 0xFF00;

    // Without a placement the element's placement is empty and takes the description's name.
    CUiElement(CUiNode* parentNode, CScreenLayout* screenLayout, CElementDesc* elementDesc,
               const Placement* elementPlacement);
    ~CUiElement() override;

    void Update() override;
    void Hide() override;
    bool FocusNext(int key) override;
    bool FocusPrev(int key) override;
    bool IsElement() override;
    UiSize GetSize() override;

    virtual bool InitFromLayout();
    virtual bool IsFocusable();
    virtual bool IsButton();
    // A Dialog's alpha is not combined with its parent's.
    virtual bool IsAlphaIndependent();
    // A Root page sits at (0, 0) without alignment or fades, and its alpha stands alone.
    virtual bool IsTopLevel();
    virtual void ResetPosition();
    virtual void MoveBy(int32_t dx, int32_t dy);
    virtual UiPoint GetPosition();
    virtual Rect GetBounds();
    virtual bool IsFadingIn();
    virtual bool IsFadingOut();
    virtual void UpdateFade();
    virtual void SetAlpha(int32_t alpha);
    virtual int32_t GetAlpha();
    virtual void SetAlphaAll(int32_t alpha);
    virtual void Align();
    // A container's background element follows the container's alpha; plain elements have none.
    virtual CUiElement* GetBackground();

    CUiElement* FindElement(const char* elementName);
    // Null when the description has no name.
    const char* GetName() const;
    void StartFadeIn(int32_t delay, int32_t duration);
    void StartFadeOut(int32_t delay, int32_t duration);
    // This element or an element ancestor is fading, or waiting for a fade-in to begin.
    bool IsFadeBlocked();
    // side 1 left, 2 right.
    CUiElement* FindShoulderButton(int side);
    void UpdateEffectiveAlpha();
    void ApplyAlignment();

    // The container deletes the element at its next update once this is set.
    bool finished = false;
    CScreenLayout* layout;
    CElementDesc* description;
    Placement placement;
    bool ownsDescription = false;
    int32_t frameCounter = 0;
    int32_t ownAlpha = kOpaque;
    int32_t effectiveAlpha = kOpaque;
    bool fadingIn = false;
    // Frame-counter values. 32 bits, so that fades still start after the first 16 minutes of a screen.
    int32_t fadeInStart = 0;
    int32_t fadeInStep = 0;
    bool fadingOut = false;
    // Negative: never.
    int32_t fadeOutStart = 0;
    int32_t fadeOutStep = 0;
    // 0 left/top, 1 centre, 2 right/bottom.
    int8_t alignX = 0;
    int8_t alignY = 0;
    int8_t alignXInParent = 0;
    int8_t alignYInParent = 0;

private:
    bool IsFadeBlockedHere();
};
