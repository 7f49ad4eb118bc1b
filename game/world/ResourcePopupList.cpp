/*
 * Keeps the level's rising pop-ups: Add starts one and hands it to the array, Update advances them
 * and deletes the finished ones, and Draw shows the rest.
 */
#include "game/world/ResourcePopupList.h"

#include <new>

bool CResourcePopupList::Add(int32_t x, int32_t y, int32_t count, const int8_t* resources,
                             const int32_t* amounts) {
    auto* popup = new (std::nothrow) CResourcePopup(app);
    if (popup == nullptr) return false;
    // Until the array takes it, the pop-up belongs to this method, hence the delete.
    if (!popup->Start(x, y, count, resources, amounts) || !popups.Add(popup)) {
        delete popup;
        return false;
    }
    return true;
}

void CResourcePopupList::Update() {
    // Going backwards, a removal shifts only entries already updated.
    for (int32_t i = popups.count - 1; i >= 0; --i) {
        CResourcePopup* popup = popups.items[i];
        popup->Update();
        if (popup->IsAlive()) continue;
        popups.RemoveAt(i);
        delete popup;
    }
}

void CResourcePopupList::Draw() {
    for (int32_t i = popups.count - 1; i >= 0; --i)
        popups.items[i]->Draw();
}
