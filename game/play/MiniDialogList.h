#pragma once

#include <cstdint>

#include "engine/ui/UiScrollList.h"

class CMiniDialog;

// The scrolling list of a mini dialog; its rows are painted by the dialog that owns it.
class CMiniDialogList : public CUiScrollList {
public:
    CMiniDialogList(CMiniDialog* dialog, int32_t rowWidth, int32_t rowHeight, int32_t rows,
                    int32_t visibleRows, int32_t px, int32_t py);

    void DrawItem(CSurface* surface, int32_t index, const Rect& item, const Rect& clip) override;

private:
    CMiniDialog* owner;
};
