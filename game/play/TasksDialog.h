#pragma once

#include <cstdint>

#include "game/play/MiniDialog.h"

class CBitmapFont;
class CMiniDialogList;
class CTaskJournal;
class CTaskStepsView;
class CUiElement;

// The player's tasks: the titles of the journal's entries in a list, and the texts of the chosen one in the
// task-steps view below it. Left and right walk between the close button, the list and the view; up and
// down scroll whichever of the two has the focus.
class CTasksDialog : public CMiniDialog {
public:
    explicit CTasksDialog(CApplication* app) : CMiniDialog(app) {}

    bool Init() override;
    void Update() override;
    void Draw() override;
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    // How row index's title is drawn: its lettering (null for no such row), how many pixels closer its
    // letters stand, and the width it then takes.
    struct TitlePlace {
        const CBitmapFont* font = nullptr;
        int32_t tighter = 0;
        int32_t width = 0;
    };
    TitlePlace PlaceTitle(int32_t index) const;
    void DrawListRow(CSurface* surface, int32_t index, int32_t rowX, const Rect& rowRect,
                     const Rect& clip) override;

    // Which of the three parts holds the focus.
    enum class Part { Close, List, Steps };
    Part FocusedPart() const;

    CMiniDialogList* GetList() const { return list; }
    CTaskStepsView* GetStepsView() const { return stepsView; }

private:
    bool Holds(const char* const* names, int32_t count) const;
    void FocusPart(Part part);

    CTaskJournal* journal = nullptr;
    CMiniDialogList* list = nullptr;
    CTaskStepsView* stepsView = nullptr;
    CUiElement* closeButton = nullptr;
};
