/*
 * Sends background descriptions to CBackgroundImage and leaves the rest to the dialog's own
 * element creation.
 */
#include "game/common/GamePanel.h"

#include "game/common/BackgroundImage.h"

CUiElement* CGamePanel::CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) {
    if (CBackgroundImage::IsBackgroundDesc(elementDesc))
        return CBackgroundImage::Create(*this, elementDesc, elementPlacement);
    return CUiDialog::CreateElement(elementDesc, elementPlacement);
}
