/*
 * Slides a selection frame over equally spaced items and moves the view along when the frame would
 * leave it. A key press only sets a target, a mode and a velocity; Update then advances the
 * positions on each call until Arrive settles them and tells the slider and the parent. Pointer
 * presses and slider commands skip the slide and set the selection at once. Positions are
 * multiples of pitch, kept in itemOffsets, so Init has to fill that table before items can be hit
 * or scrolled. BindControls sets no maximum on the slider, so an item count must be set after
 * binding.
 */
#include "engine/ui/UiScrollList.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameKey.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiTuner.h"

namespace {

// The IsElement test guards the static_cast below: only an element can be searched by name.
CUiElement* FindInContainer(CUiNode* container, const CHeapString& name) {
    if (container == nullptr || !container->IsElement() || name.IsEmpty()) return nullptr;
    return static_cast<CUiElement*>(container)->FindElement(name.CStr());
}

}  // namespace

CUiScrollList::CUiScrollList(CUiNode* parentNode, UiSize itemSize, int32_t items, int32_t inView, int32_t px,
                             int32_t py)
    : CUiNode(parentNode, nullptr),
      visibleCount(inView),
      itemWidth(itemSize.w),
      itemHeight(itemSize.h),
      itemCount(items) {
    // The rectangle grows by the margin on every side, so the first item itself starts at px, py.
    // Items 20 high with a margin of 3 give a pitch of 26, and four in view a height of 104.
    margin = owner != nullptr ? owner->GetHudMetric(kMarginMetric) : 0;
    pitch = itemHeight + 2 * margin;
    SetRect(px - margin, py - margin, itemWidth + 2 * margin, visibleCount * pitch);
}

CUiScrollList::~CUiScrollList() = default;

bool CUiScrollList::Init() {
    if (parent == nullptr) return false;
    // The count goes in by value, so SetItemCount can clear the member and rebuild it together
    // with the offsets.
    SetItemCount(itemCount);
    // Moves need this value first: with a speed of 0 Update would add nothing and the target would
    // stay out of reach.
    speed = owner != nullptr ? owner->GetHudMetric(kSpeedMetric) : 0;
    ReportSelection(0);
    return true;
}

void CUiScrollList::BindControls(const char* previousName, const char* sliderNameText, const char* nextName) {
    previousButtonName = previousName;
    sliderName = sliderNameText;
    nextButtonName = nextName;
    // The names come from layout files, so an element of another kind binds nothing.
    slider = dynamic_cast<CUiTuner*>(FindInContainer(parent, sliderName));
    previousButton = dynamic_cast<CUiButton*>(FindInContainer(parent, previousButtonName));
    nextButton = dynamic_cast<CUiButton*>(FindInContainer(parent, nextButtonName));
    if (slider != nullptr) {
        // One slider step stands for one item, and sideKeys makes even a vertical slider accept
        // the left and right keys that OnCommand passes to it.
        slider->SetValue(0);
        slider->step = 1;
        slider->sideKeys = true;
    }
    if (previousButton != nullptr) previousButton->pressShift = true;
    if (nextButton != nullptr) nextButton->pressShift = true;
}

// If an offset cannot be stored, the list ends there, so itemCount matches the stored offsets. A
// count of 0 or less empties it. Selection and view are not touched.
void CUiScrollList::SetItemCount(int32_t n) {
    itemOffsets.RemoveAll();
    itemCount = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (!itemOffsets.Add(i * pitch)) break;
        itemCount = i + 1;
    }
    if (slider != nullptr) slider->SetMaximum(itemCount - 1);
}

int32_t CUiScrollList::ItemOffset(int32_t i) const {
    return i >= 0 && i < itemOffsets.count ? itemOffsets[i] : 0;
}

// The window is half open: with the first visible item 2 and four in view, items 2 to 5 count. The
// test against itemCount matters when the list is shorter than the window.
bool CUiScrollList::IsItemVisible(int32_t i) const {
    return i >= firstVisibleIndex && i < firstVisibleIndex + visibleCount && i >= 0 && i < itemCount;
}

// Finds the first item whose top lies below the pointer and returns the one before it. With a
// pitch of 26, a scrollOffset of 52 and a pointer 30 below y, the list position is 82; item 4
// starts at 104, so the result is 3. Space under the last item counts as that item.
int32_t CUiScrollList::GetItemAt(int32_t px, int32_t py, int kind) {
    if (mode != 0 || !PointInRect(px, py, GetRect()) || (kind != 1 && kind != 3)) return -1;
    if (itemCount <= 1) return itemCount - 1;
    for (int32_t i = 1; i < itemCount; ++i)
        if (py + scrollOffset - y < ItemOffset(i)) return i - 1;
    return itemCount - 1;
}

void CUiScrollList::ScrollDown() {
    if (selectedIndex >= itemCount - 1) return;
    targetIndex = selectedIndex + 1;
    // The view moves only when the target is the first item below it. With item 2 on top and four
    // in view, going from 5 to 6 scrolls to three pitches; going from 3 to 4 moves just the frame.
    if (firstVisibleIndex + visibleCount == targetIndex) {
        targetScrollOffset = pitch * (firstVisibleIndex + 1);
        mode = 1;
    } else {
        mode = 2;
    }
    velocity = speed;
}

void CUiScrollList::ScrollUp() {
    if (selectedIndex <= 0) return;
    targetIndex = selectedIndex - 1;
    // Mirrors ScrollDown: the view moves when the selection is its top item. That index is above 0
    // here, so the target offset cannot turn negative.
    if (selectedIndex == firstVisibleIndex) {
        targetScrollOffset = pitch * (firstVisibleIndex - 1);
        mode = 1;
    } else {
        mode = 2;
    }
    velocity = -speed;
}

// Left and right presses count as handled even during a move, when they start nothing; a key still
// held is picked up on arrival.
bool CUiScrollList::OnKey(int key, bool down) {
    if (key < kGameKeyLeft || key > kGameKeyDown || !down) return false;
    if (key == kGameKeyRight) {
        if (mode == 0) ScrollDown();
        return true;
    }
    if (key == kGameKeyLeft) {
        if (mode == 0) ScrollUp();
        return true;
    }
    return false;
}

void CUiScrollList::Update() {
    if (mode == 0) return;
    const int32_t distance = ItemOffset(targetIndex) - selectionPosition;
    // The last stretch, no longer than one step, is left to Arrive. At speed 8 a distance of 26
    // shrinks to 18, 10 and 2, then snaps, so the frame cannot overshoot.
    if (std::abs(distance) > std::abs(velocity)) {
        selectionPosition += velocity;
        if (mode == 1) scrollOffset += velocity;
        return;
    }
    Arrive(distance);
    // Must follow Arrive, since the next move starts from the new selectedIndex and sets the mode
    // that Arrive clears.
    ContinueHeldMove();
}

void CUiScrollList::Arrive(int32_t distance) {
    selectedIndex = targetIndex;
    if (mode == 1) {
        scrollOffset = targetScrollOffset;
        // Update stops stepping before the target is reached, so the remaining distance still has
        // the sign of the move.
        firstVisibleIndex += distance >= 0 ? 1 : -1;
    } else {
        // Not the offset the last scrolling move aimed at, which a slider selection since may have made
        // stale: the view stays on the first visible item.
        scrollOffset = ItemOffset(firstVisibleIndex);
    }
    selectionPosition = ItemOffset(selectedIndex);
    velocity = 0;
    mode = 0;
    // SetValue sends no command, so this does not come back as a slider selection.
    if (slider != nullptr) slider->SetValue(selectedIndex);
    ReportSelection(selectedIndex);
}

// Chains moves while a key or button is held; next wins when both are. At either end of the list
// the scroll call returns at once and the list rests.
void CUiScrollList::ContinueHeldMove() {
    const bool nextHeld = (owner != nullptr && owner->keyDown[kGameKeyRight] != 0) ||
                          (nextButton != nullptr && nextButton->pressed);
    const bool previousHeld = (owner != nullptr && owner->keyDown[kGameKeyLeft] != 0) ||
                              (previousButton != nullptr && previousButton->pressed);
    if (nextHeld)
        ScrollDown();
    else if (previousHeld)
        ScrollUp();
}

// Jumps without a slide and leaves the view where it is. GetItemAt returns -1 during a move, so a
// running slide is not disturbed.
bool CUiScrollList::OnPointer(int32_t px, int32_t py, int kind) {
    const int32_t i = GetItemAt(px, py, kind);
    if (i < 0) return false;
    selectedIndex = i;
    selectionPosition = ItemOffset(i);
    if (slider != nullptr) slider->SetValue(i);
    ReportSelection(i);
    return true;
}

bool CUiScrollList::FocusNext(int key) {
    return key == kGameKeyLeft || key == kGameKeyRight;
}

bool CUiScrollList::FocusPrev(int key) {
    return key == kGameKeyLeft || key == kGameKeyRight;
}

// An unbound control has an empty name, which must not match a command that carries an empty name
// too.
bool CUiScrollList::NamedLike(const char* name, const CHeapString& bound) {
    return name != nullptr && !bound.IsEmpty() && bound.Equals(name);
}

int CUiScrollList::OnCommand(CUiNode* /*sender*/, int command, const char* name, int data,
                             int32_t /*extra*/) {
    // Buttons act through the slider, whose FocusNext or FocusPrev changes its value and sends
    // that to its own parent. Without a slider the press is still reported as handled.
    if (command == kCommandPressed && NamedLike(name, nextButtonName)) {
        if (slider != nullptr) slider->FocusNext(kGameKeyRight);
        return 1;
    }
    if (command == kCommandPressed && NamedLike(name, previousButtonName)) {
        if (slider != nullptr) slider->FocusPrev(kGameKeyLeft);
        return 1;
    }
    if ((command == kCommandValueChanged || command == kCommandGrabbed) && NamedLike(name, sliderName)) {
        SelectFromSlider(data);
        return 1;
    }
    return 0;
}

void CUiScrollList::SelectFromSlider(int32_t value) {
    // A slider may reach further than the items; the selection stays on them.
    selectedIndex = std::clamp(value, 0, std::max(itemCount - 1, 0));
    selectionPosition = ItemOffset(selectedIndex);
    // Shifts the view just far enough: selecting item 9 with four in view puts item 6 on top.
    if (selectedIndex >= firstVisibleIndex + visibleCount)
        firstVisibleIndex = selectedIndex - visibleCount + 1;
    else if (selectedIndex < firstVisibleIndex)
        firstVisibleIndex = selectedIndex;
    // Keeps the view from running past the end: ten items with four in view allow 6 at most, a
    // shorter list only 0.
    firstVisibleIndex = std::min(firstVisibleIndex, std::max(itemCount - visibleCount, 0));
    scrollOffset = ItemOffset(firstVisibleIndex);
    // Cancels a running slide, which would otherwise carry the selection on to its old target.
    mode = 0;
    ReportSelection(selectedIndex);
}

void CUiScrollList::ReportSelection(int32_t index) {
    SendCommand(parent, kCommandListSelection, nullptr, 0, index);
}

void CUiScrollList::DrawItem(CSurface* /*surface*/, int32_t /*index*/, const Rect& /*item*/,
                             const Rect& /*clip*/) {}

int32_t CUiScrollList::GetItemHeight() {
    return itemHeight;
}

void CUiScrollList::Draw() {
    CSurface* target = owner != nullptr ? owner->backBuffer : nullptr;
    if (!visible || target == nullptr) return;
    const Rect clip{x + margin, y, itemWidth, h - margin};
    for (int32_t i = 0; i < itemCount; ++i) {
        const int32_t pos = margin + i * pitch;
        // The upper test uses the list's height, not the item's, so DrawItem is also called for
        // items entirely above the view and has to respect the clip.
        if (pos >= scrollOffset + h || pos + h < scrollOffset) continue;
        DrawItem(target, i, Rect{x + margin, y + pos - scrollOffset, itemWidth, itemHeight}, clip);
        // The frame is placed by selectionPosition, not by the item's own offset, so it glides
        // while selectedIndex still names the old item.
        if (i == selectedIndex)
            DrawSelectionFrame(target, x + margin - 1, y + margin + selectionPosition - scrollOffset - 1,
                               itemWidth + 2, itemHeight + 2, margin);
    }
}

// Nests up to four outlines from the inside out, one for each unit of thickness. The first is
// drawn even for 0, and values above 4 add nothing.
void CUiScrollList::DrawSelectionFrame(CSurface* surface, int32_t fx, int32_t fy, int32_t fw, int32_t fh,
                                       int32_t thickness) {
    if (surface == nullptr) return;
    surface->DrawRect(fx, fy, fw, fh, 214, 178, 66);
    if (thickness >= 2) surface->DrawRect(fx - 1, fy - 1, fw + 2, fh + 2, 231, 195, 107);
    if (thickness >= 3) surface->DrawRect(fx - 2, fy - 2, fw + 4, fh + 4, 222, 199, 99);
    if (thickness < 4) return;
    // The outermost outline is lighter at the top and left than at the bottom and right, which
    // gives a raised edge.
    const int32_t l = fx - 3;
    const int32_t t = fy - 3;
    const int32_t r = fx + fw + 3;
    const int32_t b = fy + fh + 3;
    surface->DrawHLine(l, r, t, 255, 255, 255, 255);
    surface->DrawVLine(l, t, b, 255, 255, 255, 255);
    surface->DrawHLine(l, r, b, 181, 130, 57, 255);
    surface->DrawVLine(r, t, b, 181, 130, 57, 255);
}
