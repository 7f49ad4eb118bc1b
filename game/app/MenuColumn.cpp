/*
 * Collects the heights of all element children, hidden ones included, then deals the first of them
 * to the shown elements in order.
 */
#include "game/app/MenuColumn.h"

#include <vector>

#include "engine/ui/UiElement.h"

void CloseColumnGaps(CUiElement* page) {
    if (page == nullptr) return;
    std::vector<CUiElement*> shown;
    std::vector<int32_t> places;
    for (CUiNode* child : page->children) {
        if (!child->IsElement()) continue;
        auto* element = static_cast<CUiElement*>(child);
        places.push_back(element->placement.y);
        if (element->IsVisible()) shown.push_back(element);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        CUiElement& element = *shown[i];
        // Back to the layout position first, or the moves of repeated calls would add up.
        element.ResetPosition();
        element.ApplyAlignment();
        element.MoveBy(0, places[i] - element.placement.y);
    }
}
