/*
 * Passes the painting of each list row on to the dialog, giving the row's left edge as a separate
 * argument beside its rectangle.
 */
#include "game/play/MiniDialogList.h"

#include "game/play/MiniDialog.h"

CMiniDialogList::CMiniDialogList(CMiniDialog* dialog, int32_t rowWidth, int32_t rowHeight, int32_t rows,
                                 int32_t visibleRows, int32_t px, int32_t py)
    : CUiScrollList(dialog, UiSize{rowWidth, rowHeight}, rows, visibleRows, px, py), owner(dialog) {}

void CMiniDialogList::DrawItem(CSurface* surface, int32_t index, const Rect& item, const Rect& clip) {
    owner->DrawListRow(surface, index, item.x, item, clip);
}
