#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "game/common/GameScreen.h"

class CGameplayScreen;
class CImageResource;
class CSurface;

// The base of the small pop-up dialogs the gameplay screen opens over the map (the lists of buildings,
// residents, workers and tasks, and the information dialogs). At most one is open, in the screen's pop-up
// slot; while it is, the world waits. The arrow keys walk the focus over the page's focusable elements,
// asking the focused element first, and a list dialog paints its rows through DrawListRow.
class CMiniDialog : public CGameScreen {
public:
    explicit CMiniDialog(CApplication* app) : CGameScreen(app) {}

    // A page's frame is a container of its own, made modal as every container is; standing behind the
    // page's buttons, it must let the taps and keys through to them, so no child of the page stays modal.
    static void OpenFramesToInput(CUiNode& page);

    bool FocusNext(int key) override;
    bool FocusPrev(int key) override;
    // Paints one row of the dialog's list; the row's rectangle is in screen pixels, its left edge at x.
    virtual void DrawListRow(CSurface* surface, int32_t index, int32_t rowX, const Rect& rowRect,
                             const Rect& clip);

protected:
    // Loads the page of that root from the screen's layout file.
    bool LoadPage(const char* rootName);
    CGameplayScreen* Screen() const;
    int32_t Metric(int32_t index) const;
    // How far right of the metrics' x the page's frame stands: the large screens share one set of metrics,
    // made for the portrait screen, and on the landscape one the frame, centred, stands further right.
    int32_t FrameShiftX() const;
    // The page's elements stand in its frame: focusing one focuses each container on the way down to it, and
    // the focused node is found at the end of that chain.
    void FocusOn(CUiNode* node);
    CUiNode* DeepFocus() const;
    // The keys of a list under a Select and a Close button: left and right move the focus from one button to
    // the other, up and down move the list's selection. False for any other key.
    bool ListDialogKey(int key, bool down, CUiNode* list, CUiNode* selectButton, CUiNode* closeButton);
    // A list row's portrait: the frame centred in the border picture, then the border over it, both cut to
    // the clip rectangle.
    static void DrawFramedPortrait(CSurface* surface, CImageResource* portrait, int32_t frame,
                                   CSurface* border, int32_t x, int32_t y, const Rect& clip);
    // Greys a rectangle out with the parchment colour, inside the clip rectangle.
    static void CoverRect(CSurface* surface, const Rect& rect, const Rect& clip);
    // A node made with this dialog as its parent joins the children as it is made; one that could not be
    // added is deleted here. The node, or null.
    CUiNode* KeepChild(CUiNode* node);
    // Draws the whole picture at (x, y), cut to the clip rectangle.
    static void DrawClipped(CSurface* picture, CSurface* surface, int32_t x, int32_t y, const Rect& clip);

private:
    bool MoveFocus(int key, int32_t step);
};
