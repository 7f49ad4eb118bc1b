/*
 * Runs the journal popup: a list of task titles, a view of the selected task's steps and a close
 * button. Init has to succeed first, since it takes the journal from the gameplay screen and
 * builds the list before the steps view, whose area depends on where the list ends. Update then
 * copies the list's selected row to the steps view. Arrow keys act on the part that holds the
 * focus, while pointer events and commands are offered to the list, then the steps view, then the
 * base dialog.
 */
#include "game/play/TasksDialog.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/GameKey.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TightText.h"
#include "engine/ui/Application.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiTuner.h"
#include "game/common/HudMetric.h"
#include "game/common/MessageFeed.h"
#include "game/play/GameplayScreen.h"
#include "game/play/MiniDialogList.h"
#include "game/scenario/JournalEntry.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskStepsView.h"

namespace {

// The order matters: entry 0 is used as the up button and entry 2 as the down button.
constexpr const char* kListControls[] = {"btnMiniDlgUp", "tuner_vt_tasks", "btnMiniDlgDown"};
constexpr const char* kStepsControls[] = {CTaskStepsView::kUpButtonName, CTaskStepsView::kTunerName,
                                          CTaskStepsView::kDownButtonName};

bool Named(const CUiNode* node, const char* name) {
    if (node == nullptr || !const_cast<CUiNode*>(node)->IsElement()) return false;
    const char* own = static_cast<const CUiElement*>(node)->GetName();
    return own != nullptr && std::strcmp(own, name) == 0;
}

}  // namespace

bool CTasksDialog::Init() {
    if (!LoadPage("root_MiniDlgTasks")) return false;
    CGameplayScreen* screen = Screen();
    journal = screen != nullptr ? screen->journal : nullptr;
    closeButton = FindElement("btnClose");
    if (journal == nullptr || journal->font == nullptr) return false;
    // An empty journal fails Init with a line in the feed, so no list is built for zero rows.
    if (journal->entries.count == 0) {
        if (screen->feed != nullptr) screen->feed->Post("No tasks");
        return false;
    }
    list = new (std::nothrow) CMiniDialogList(this, Metric(kHudListWidth), journal->font->GetLineHeight(),
                                              journal->entries.count, Metric(kHudTaskListVisibleRows),
                                              Metric(kHudListX) + FrameShiftX(), Metric(kHudListY));
    // On failure the pointer is cleared, so that the null tests in the other methods hold.
    if (KeepChild(list) == nullptr) {
        list = nullptr;
        return false;
    }
    list->BindControls(kListControls[0], kListControls[1], kListControls[2]);
    if (!list->Init()) return false;
    list->speed = Metric(kHudTaskListScrollSpeed);
    // The selected task's text begins below the list's last row, never under it, and keeps its foot.
    const Rect rows = list->GetRect();
    // The foot stays fixed while the top may be pushed down. With a view at y 100, 80 high, and
    // rows ending at 110, the area starts at 110 and is 70 high.
    const int32_t foot = Metric(kHudStepsViewY) + Metric(kHudStepsViewHeight);
    const int32_t top = std::max(Metric(kHudStepsViewY), rows.y + rows.h);
    const Rect area{Metric(kHudStepsViewX) + FrameShiftX(), top, Metric(kHudStepsViewWidth), foot - top};
    stepsView = new (std::nothrow)
        CTaskStepsView(this, dynamic_cast<CUiTuner*>(FindElement(CTaskStepsView::kTunerName)),
                       dynamic_cast<CUiButton*>(FindElement(CTaskStepsView::kUpButtonName)),
                       dynamic_cast<CUiButton*>(FindElement(CTaskStepsView::kDownButtonName)), journal, area);
    if (KeepChild(stepsView) == nullptr) {
        stepsView = nullptr;
        return false;
    }
    if (!stepsView->Init()) return false;
    stepsView->SelectTask(0);
    if (closeButton != nullptr) FocusOn(closeButton);
    return true;
}

void CTasksDialog::Update() {
    if (list != nullptr) list->Update();
    // The list updates first, so a row chosen in that update reaches the steps view at once;
    // comparing the two keeps SelectTask from running again for the same task.
    if (list != nullptr && stepsView != nullptr && list->selectedIndex != stepsView->SelectedTask())
        stepsView->SelectTask(list->selectedIndex);
    if (stepsView != nullptr) stepsView->Update();
    CMiniDialog::Update();
}

bool CTasksDialog::Holds(const char* const* names, int32_t count) const {
    const CUiNode* focused = DeepFocus();
    for (int32_t i = 0; i < count; ++i) {
        if (Named(focused, names[i])) return true;
    }
    return false;
}

// The arrows and the tuner count as part of the view they serve. Focus anywhere else, or nowhere,
// reads as Close.
CTasksDialog::Part CTasksDialog::FocusedPart() const {
    const CUiNode* focused = DeepFocus();
    if (focused != nullptr && focused == list) return Part::List;
    if (Holds(kListControls, 3)) return Part::List;
    if (focused != nullptr && focused == stepsView) return Part::Steps;
    if (Holds(kStepsControls, 3)) return Part::Steps;
    return Part::Close;
}

void CTasksDialog::FocusPart(Part part) {
    CUiNode* target = part == Part::List    ? static_cast<CUiNode*>(list)
                      : part == Part::Steps ? static_cast<CUiNode*>(stepsView)
                                            : static_cast<CUiNode*>(closeButton);
    if (target != nullptr) FocusOn(target);
}

void CTasksDialog::Draw() {
    // The base draws first so that the selection frame lands on top of the page. The close button
    // gets no frame here.
    CMiniDialog::Draw();
    CSurface* surface = owner->backBuffer;
    const int32_t thickness = Metric(kHudSelectionFrame);
    if (surface == nullptr || thickness <= 0) return;
    const Part part = FocusedPart();
    if (part == Part::List && list != nullptr) {
        const Rect r = list->GetRect();
        CUiScrollList::DrawSelectionFrame(surface, r.x, r.y, r.w, r.h, thickness);
    } else if (part == Part::Steps && stepsView != nullptr) {
        const Rect r = stepsView->GetRect();
        CUiScrollList::DrawSelectionFrame(surface, r.x, r.y, r.w, r.h, thickness);
    }
}

CTasksDialog::TitlePlace CTasksDialog::PlaceTitle(int32_t index) const {
    TitlePlace place;
    // An index outside the journal leaves the place at its defaults; DrawListRow draws nothing
    // when the font in it is null.
    if (journal == nullptr || journal->font == nullptr || index < 0 || index >= journal->entries.count)
        return place;
    const char* title = journal->entries[index]->title.CStr();
    place.font = journal->font;
    place.width = place.font->GetTextWidth(title);
    // With no list, the title's own width is the room, so it fits as it is.
    const int32_t room = list != nullptr ? list->itemWidth : place.width;
    CStyleSheet* styles = owner->GetStyleSheet();
    const CBitmapFont* smaller = styles != nullptr && styles->fontCount > 1 && styles->fonts[1] != nullptr
                                     ? styles->fonts[1]->font
                                     : nullptr;
    if (place.width <= room || smaller == nullptr) return place;
    // The smaller lettering, its letters drawn closer while that is not enough, a pixel at a time up to two.
    place.font = smaller;
    constexpr int32_t kMostTighter = 2;
    for (place.tighter = 0; place.tighter <= kMostTighter; ++place.tighter) {
        place.width = TightTextWidth(*smaller, place.tighter, title);
        if (place.width <= room) break;
    }
    // When no step fits, the loop leaves tighter at 3, so it is brought back to 2 and the width
    // measured again for that. In a room of 100, widths of 108, 103 and 98 at 0, 1 and 2 stop the
    // loop at 2 by themselves.
    place.tighter = std::min(place.tighter, kMostTighter);
    place.width = TightTextWidth(*smaller, place.tighter, title);
    return place;
}

// A title too long for its row in the journal's lettering takes the smaller one, centred on the row's line,
// as the HUD's counters do, and its letters stand closer when even that is too wide.
void CTasksDialog::DrawListRow(CSurface* surface, int32_t index, int32_t rowX, const Rect& rowRect,
                               const Rect& clip) {
    const TitlePlace place = PlaceTitle(index);
    if (surface == nullptr || place.font == nullptr) return;
    // A font in the place means that PlaceTitle found the journal, its font and the index valid,
    // so they are used unchecked from here. Line heights of 14 and 10 lower the smaller text by 2
    // pixels.
    const int32_t penY = rowRect.y + (journal->font->GetLineHeight() - place.font->GetLineHeight()) / 2;
    const char* title = journal->entries[index]->title.CStr();
    DrawTightText(*place.font, surface, rowX, penY, title, place.tighter, 0, 0, 0, 0, 255, &clip);
}

bool CTasksDialog::OnKey(int key, bool down) {
    const Part part = FocusedPart();
    // Left walks from Close to Steps to List and back to Close; Right walks the other way round.
    if (key == kGameKeyLeft || key == kGameKeyRight) {
        if (down) {
            if (key == kGameKeyLeft) {
                FocusPart(part == Part::Close ? Part::Steps : part == Part::Steps ? Part::List : Part::Close);
            } else {
                FocusPart(part == Part::Close ? Part::List : part == Part::List ? Part::Steps : Part::Close);
            }
        }
        // Releases are swallowed too, so the base dialog sees neither half of the key.
        return true;
    }
    if (key == kGameKeyUp || key == kGameKeyDown) {
        if (!down) return true;
        const bool up = key == kGameKeyUp;
        // Up and Down are passed on as presses of the on-screen arrow buttons, so keys and buttons
        // share one path. With the close button in focus they go to the steps view.
        if (part == Part::List && list != nullptr) {
            const char* name = up ? kListControls[0] : kListControls[2];
            list->OnCommand(FindElement(name), kCommandPressed, name, 0, 0);
        } else if (stepsView != nullptr) {
            const char* name = up ? CTaskStepsView::kUpButtonName : CTaskStepsView::kDownButtonName;
            stepsView->OnCommand(FindElement(name), kCommandPressed, name, 0, 0);
        }
        return true;
    }
    return CMiniDialog::OnKey(key, down);
}

bool CTasksDialog::OnPointer(int32_t px, int32_t py, int kind) {
    // The base dialog sees a pointer event only when both parts decline it.
    if (list != nullptr && list->OnPointer(px, py, kind)) return true;
    if (stepsView != nullptr && stepsView->OnPointer(px, py, kind)) return true;
    return CMiniDialog::OnPointer(px, py, kind);
}

int CTasksDialog::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    // Commands sent by the list itself are not handed back to it, and the steps view is guarded
    // the same way. A nonzero result ends the routing, so the close button is tested only after
    // both have declined.
    if (list != nullptr && sender != list) {
        const int handled = list->OnCommand(sender, command, name, data, extra);
        if (handled != 0) return handled;
    }
    if (stepsView != nullptr && sender != stepsView) {
        const int handled = stepsView->OnCommand(sender, command, name, data, extra);
        if (handled != 0) return handled;
    }
    if (command == kCommandActivated && name != nullptr && std::strcmp(name, "btnClose") == 0) {
        if (CGameplayScreen* screen = Screen()) screen->ClosePopups();
        return 1;
    }
    return CMiniDialog::OnCommand(sender, command, name, data, extra);
}
