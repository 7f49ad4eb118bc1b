/*
 * Lets the base class resolve the style first, then replaces the layout's caption with an
 * application text; the order matters because the base class sets the caption too.
 */
#include "engine/ui/UiTextInfo.h"

#include "engine/ui/Application.h"
#include "engine/ui/TextInfoDesc.h"

bool CUiTextInfo::InitFromLayout() {
    if (!CUiText::InitFromLayout() || owner == nullptr) return false;
    infoType = static_cast<const CTextInfoDesc*>(description)->infoType;
    switch (infoType) {
        case 0:
            caption = owner->versionText;
            return true;
        case 1:
            caption = owner->buildDateText;
            return true;
        case 3:
            caption = owner->shopLink;
            return true;
        default:
            return false;
    }
}
