/*
 * Sets a caption on whichever of two element kinds the cast finds; null fails both casts and
 * returns early.
 */
#include "game/app/ElementText.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

void SetElementText(CUiElement* element, const char* text) {
    if (auto* label = dynamic_cast<CUiText*>(element)) {
        label->caption = text;
    } else if (auto* button = dynamic_cast<CUiButton*>(element)) {
        button->caption = text;
    } else {
        return;
    }
    element->Align();
}
