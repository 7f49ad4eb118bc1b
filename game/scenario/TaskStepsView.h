#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/ui/UiNode.h"

class CBitmapFont;
class CJournalEntry;
class CSurface;
class CTaskJournal;
class CUiButton;
class CUiTuner;

// The text area of the tasks dialog: the texts of one journal entry, each with a star bullet, scrolled a
// line at a time by the up and down keys, the dialog's two buttons and its slider. Everything it draws lies
// inside its rectangle: it shows whole lines only, as many as fit, and the last scroll position shows the
// entry's last line.
class CTaskStepsView : public CUiNode {
public:
    static constexpr const char* kTunerName = "tuner_vt_taskSteps";
    static constexpr const char* kUpButtonName = "btnMiniDlgUpTaskSteps";
    static constexpr const char* kDownButtonName = "btnMiniDlgDownTaskSteps";

    // The height is cut down to whole lines of the application's main font.
    CTaskStepsView(CUiNode* parentNode, CUiTuner* tuner, CUiButton* up, CUiButton* down, CTaskJournal* shown,
                   const Rect& area);
    ~CTaskStepsView() override;

    // Loads the star bullet; false when the picture is missing.
    bool Init() override;
    void Draw() override;
    bool OnKey(int key, bool down) override;
    // Up and down stay with the view.
    bool FocusNext(int key) override;
    bool FocusPrev(int key) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // An index beyond the entries shows the last one.
    void SelectTask(int32_t index);
    int32_t SelectedTask() const { return selectedEntry; }
    // The first line shown, from 0 to the entry's line count less the lines in view.
    void ScrollBy(int32_t lines);
    int32_t MaxScrollLine() const;

    CTaskJournal* journal;
    CUiTuner* scrollTuner;
    CUiButton* upButton;
    CUiButton* downButton;
    const CBitmapFont* font = nullptr;
    int32_t selectedEntry = 0;
    int32_t visibleLines = 1;
    int32_t scrollLine = 0;
    // Owned.
    CSurface* star = nullptr;

private:
    const CJournalEntry* SelectedEntry() const;
    void ClampScroll();
    void UpdateTuner();
    void DrawStar(CSurface* target, int32_t penY, int32_t lineHeight, const Rect& area);
};
