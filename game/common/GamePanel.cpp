#include "game/app/GamePanel.h"

#include "game/app/BackgroundImage.h"

CUiElement* CGamePanel::CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) {
    if (CBackgroundImage::IsBackgroundDesc(elementDesc))
        return CBackgroundImage::Create(*this, elementDesc, elementPlacement);
    return CUiDialog::CreateElement(elementDesc, elementPlacement);
}
