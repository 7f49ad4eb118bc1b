#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSize.h"

class CSurface;
class CUiButton;
class CUiTuner;

// A vertical list of equally tall items, a fixed number of them in view, with a selection frame that
// slides from item to item and a view that scrolls one item at a time. It keeps a previous button, a next
// button and a slider of its container in step, and reports every new selection to its parent with 1011,
// the index in the command's extra value. Subclasses draw the items.
class CUiScrollList : public CUiNode {
public:
    static constexpr int32_t kSpeedMetric = 30;
    static constexpr int32_t kMarginMetric = 31;

    CUiScrollList(CUiNode* parentNode, UiSize itemSize, int32_t items, int32_t inView, int32_t px,
                  int32_t py);
    ~CUiScrollList() override;

    bool Init() override;
    void Update() override;
    void Draw() override;
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    // Left and right stay with the list, so that its container does not move the focus away on them.
    bool FocusNext(int key) override;
    bool FocusPrev(int key) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // Draws nothing here; a subclass cuts its drawing to the clip rectangle.
    virtual void DrawItem(CSurface* surface, int32_t index, const Rect& item, const Rect& clip);
    virtual int32_t GetItemHeight();

    // Finds the three elements by name in the parent container; an empty or absent name binds nothing.
    void BindControls(const char* previousName, const char* sliderName, const char* nextName);
    void SetItemCount(int32_t n);
    bool IsItemVisible(int32_t i) const;
    // The item under a stylus down or move, -1 for none or while the selection moves.
    int32_t GetItemAt(int32_t px, int32_t py, int kind);
    void ScrollDown();
    void ScrollUp();
    static void DrawSelectionFrame(CSurface* surface, int32_t fx, int32_t fy, int32_t fw, int32_t fh,
                                   int32_t thickness);

    CUiTuner* slider = nullptr;
    CUiButton* previousButton = nullptr;
    CUiButton* nextButton = nullptr;
    int32_t margin = 0;
    int32_t velocity = 0;
    int32_t speed = 0;
    int32_t visibleCount;
    int32_t itemWidth;
    int32_t itemHeight;
    int32_t itemCount;
    // Top of each item in list coordinates.
    CDynArray<int32_t> itemOffsets{1};
    int32_t pitch = 0;
    // 0 still, 1 the selection and the view move, 2 only the selection moves.
    int32_t mode = 0;
    int32_t scrollOffset = 0;
    int32_t selectedIndex = 0;
    int32_t selectionPosition = 0;
    int32_t firstVisibleIndex = 0;
    int32_t targetIndex = 0;
    int32_t targetScrollOffset = 0;
    CHeapString previousButtonName;
    CHeapString sliderName;
    CHeapString nextButtonName;

private:
    // 0 outside the items.
    int32_t ItemOffset(int32_t i) const;
    void Arrive(int32_t distance);
    void ContinueHeldMove();
    void SelectFromSlider(int32_t value);
    void ReportSelection(int32_t index);
    static bool NamedLike(const char* name, const CHeapString& bound);
};
