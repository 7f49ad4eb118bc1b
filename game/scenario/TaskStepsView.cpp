/*
 * Shows the wrapped texts of one journal entry as a window of whole lines, with a star before each
 * text. The keys, the two buttons and the tuner all move the same scrollLine, which is kept within
 * the entry's length and written back to the tuner so that both agree. SelectTask chooses the
 * entry, and Draw walks its lines from the top and paints those inside the window. Init loads the
 * star, and Draw manages without it.
 */
#include "game/scenario/TaskStepsView.h"

#include <algorithm>
#include <cstring>

#include "engine/core/HeapString.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageLoader.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiTuner.h"
#include "game/common/WrappedText.h"
#include "game/scenario/JournalEntry.h"
#include "game/scenario/TaskJournal.h"

namespace {

constexpr int kKeyUp = 1;
constexpr int kKeyDown = 2;

bool Is(const char* name, const char* other) {
    return name != nullptr && std::strcmp(name, other) == 0;
}

}  // namespace

// Journal, tuner and buttons are only borrowed; the star is the one thing the destructor deletes.
CTaskStepsView::CTaskStepsView(CUiNode* parentNode, CUiTuner* tuner, CUiButton* up, CUiButton* down,
                               CTaskJournal* shown, const Rect& area)
    : CUiNode(parentNode, nullptr), journal(shown), scrollTuner(tuner), upButton(up), downButton(down) {
    x = area.x;
    y = area.y;
    w = area.w;
    h = area.h;
    font = owner != nullptr ? owner->GetDefaultFont() : nullptr;
    const int32_t lineHeight = font != nullptr ? font->GetLineHeight() : 0;
    // Without a usable line height there is nothing to divide by, so the area keeps its full
    // height, and Draw paints nothing.
    if (lineHeight <= 0) return;
    visibleLines = std::max(1, h / lineHeight);
    // Trims the height to whole lines: 100 pixels at 18 a line give 5 lines and a height of 90. An
    // area lower than one line still counts as one and keeps its height.
    h = std::min(h, visibleLines * lineHeight);
}

CTaskStepsView::~CTaskStepsView() {
    delete star;
}

bool CTaskStepsView::Init() {
    if (owner == nullptr) return false;
    CHeapString folder;
    owner->GetImageDirectory(folder);
    CHeapString path;
    // The folder is joined without a separator, so a non-empty one must end in its own.
    path.Format("%sui\\task_list_star", folder.IsEmpty() ? "" : folder.CStr());
    // Frees the earlier picture so that Init can be called again.
    delete star;
    star = LoadPicture(owner, path.CStr(), nullptr);
    if (star == nullptr) return false;
    if (scrollTuner != nullptr) scrollTuner->step = 1;
    if (upButton != nullptr) upButton->pressShift = true;
    if (downButton != nullptr) downButton->pressShift = true;
    return true;
}

// Gives null for a missing journal or an index out of range, so callers need only one test.
const CJournalEntry* CTaskStepsView::SelectedEntry() const {
    if (journal == nullptr || selectedEntry < 0 || selectedEntry >= journal->entries.count) return nullptr;
    return journal->entries[selectedEntry];
}

void CTaskStepsView::SelectTask(int32_t index) {
    selectedEntry = index;
    // An index past the end selects the last entry. In an empty journal that gives -1, which
    // SelectedEntry answers with null.
    if (journal != nullptr && selectedEntry >= journal->entries.count)
        selectedEntry = journal->entries.count - 1;
    // The scroll position is not reset but cut to the new entry's length.
    ClampScroll();
    UpdateTuner();
}

int32_t CTaskStepsView::MaxScrollLine() const {
    const CJournalEntry* entry = SelectedEntry();
    const int32_t lines = entry != nullptr ? entry->LineCount() : 0;
    return std::max(0, lines - visibleLines);
}

// Needed after any change to scrollLine or the entry. The limit is at least 0, as std::clamp
// requires.
void CTaskStepsView::ClampScroll() {
    scrollLine = std::clamp(scrollLine, 0, MaxScrollLine());
}

void CTaskStepsView::UpdateTuner() {
    if (scrollTuner == nullptr) return;
    // The maximum goes first because the value is clamped to it on the next line.
    scrollTuner->SetMaximum(MaxScrollLine());
    scrollTuner->SetValue(std::clamp(scrollLine, 0, scrollTuner->maximum));
}

void CTaskStepsView::ScrollBy(int32_t lines) {
    scrollLine += lines;
    ClampScroll();
    UpdateTuner();
}

bool CTaskStepsView::OnKey(int key, bool down) {
    if (key != kKeyUp && key != kKeyDown) return false;
    // A release is consumed as well but does not scroll, so each press moves one line.
    if (down) ScrollBy(key == kKeyUp ? -1 : 1);
    return true;
}

// Answers true for the same two keys that OnKey handles, whichever the direction, as does
// FocusPrev.
bool CTaskStepsView::FocusNext(int key) {
    return key == kKeyUp || key == kKeyDown;
}

bool CTaskStepsView::FocusPrev(int key) {
    return key == kKeyUp || key == kKeyDown;
}

// Senders are told apart by name, not by pointer. Returns 1 for a command it handled and 0 for the
// rest.
int CTaskStepsView::OnCommand(CUiNode* /*sender*/, int command, const char* name, int /*data*/,
                              int32_t /*extra*/) {
    if (command == kCommandPressed && Is(name, kUpButtonName)) {
        ScrollBy(-1);
        return 1;
    }
    if (command == kCommandPressed && Is(name, kDownButtonName)) {
        ScrollBy(1);
        return 1;
    }
    if ((command == kCommandValueChanged || command == kCommandGrabbed) && Is(name, kTunerName)) {
        // The tuner's value must be read before UpdateTuner, which would otherwise overwrite the
        // player's move with the old scrollLine.
        if (scrollTuner != nullptr) scrollLine = scrollTuner->value;
        UpdateTuner();
        return 1;
    }
    return 0;
}

// Only the part of the star inside the view is drawn.
void CTaskStepsView::DrawStar(CSurface* target, int32_t penY, int32_t lineHeight, const Rect& area) {
    if (star == nullptr) return;
    // Centres the star on the line: 12 pixels high on an 18 pixel line, it starts 3 lower. A star
    // taller than the line starts above it, which is why it is clipped at the top too.
    const int32_t starY = penY + (lineHeight - star->GetHeight()) / 2;
    const int32_t top = std::max(starY, area.y);
    const int32_t bottom = std::min(starY + star->GetHeight(), area.y + area.h);
    const int32_t width = std::min(star->GetWidth(), area.w);
    if (bottom <= top || width <= 0) return;
    // The source starts as many rows down as were cut off at the top, so the visible part stays in
    // place.
    star->DrawRegion(target, area.x, top, width, bottom - top, 0, top - starY, 0);
}

void CTaskStepsView::Draw() {
    CSurface* target = owner != nullptr ? owner->backBuffer : nullptr;
    const CJournalEntry* entry = SelectedEntry();
    if (font == nullptr || target == nullptr || entry == nullptr) return;
    const int32_t lineHeight = font->GetLineHeight();
    if (lineHeight <= 0) return;
    const Rect area{x, y, w, h};
    // The text begins one space in, plus the star's width and a pixel when there is a star, so
    // wrapped lines align with the first.
    int32_t textX = x + font->GetCharAdvance(' ');
    if (star != nullptr) textX += star->GetWidth() + 1;
    const int32_t lastLine = scrollLine + visibleLines;
    int32_t line = 0;
    int32_t penY = y;
    for (const CWrappedText* text : entry->texts) {
        if (text == nullptr) continue;
        for (int32_t i = 0; i < text->GetLineCount(); ++i, ++line) {
            if (line >= lastLine) return;
            if (line < scrollLine) continue;
            // A text's bullet marks its first line; a text scrolled partly out of view shows none.
            if (i == 0) DrawStar(target, penY, lineHeight, area);
            const CHeapString* words = text->GetLine(i);
            // An empty line draws nothing but still takes up its row.
            if (words != nullptr && !words->IsEmpty())
                font->DrawText(target, textX, penY, words->CStr(), 0, 0, 0, kEffectNone, 255, &area);
            penY += lineHeight;
        }
    }
}
