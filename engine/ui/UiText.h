#pragma once

#include "engine/core/HeapString.h"
#include "engine/ui/TextStyle.h"
#include "engine/ui/UiElement.h"

class CApplication;
struct TextDesc;

// One line of styled text with its top-left corner on the element's position.
class CUiText : public CUiElement {
public:
    CUiText(CUiNode* parentNode, CScreenLayout* screenLayout, CElementDesc* elementDesc,
            const Placement* elementPlacement);
    ~CUiText() override;

    bool InitFromLayout() override;
    UiSize GetSize() override;
    void Draw() override;

    // The style the text names in the application's style sheet, else the sheet's first, copied whole;
    // then the colour and the effect the text gives itself.
    static void ChooseStyle(CApplication* app, const TextDesc& text, TextStyle& style);

    CHeapString caption;
    TextStyle style;
};
