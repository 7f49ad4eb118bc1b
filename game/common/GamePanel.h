#pragma once

#include "engine/ui/UiDialog.h"

// A Dialog element of a game screen's layout: its children get the game's background pictures too.
class CGamePanel : public CUiDialog {
public:
    using CUiDialog::CUiDialog;

    CUiElement* CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) override;
};
