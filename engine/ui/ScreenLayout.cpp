/*
 * Searches and grows the two lists of a loaded layout. Searches run from front to back and return
 * pointers that the layout still owns, so the first of several equal names is found. Each add
 * appends one item, which the caller then fetches with the matching GetLast method and fills in.
 */
#include "engine/ui/ScreenLayout.h"

#include <new>

#include "engine/ui/ElementDescFactory.h"

CElementDesc* CScreenLayout::FindElement(const CHeapString& name) const {
    if (name.IsEmpty()) return nullptr;
    for (CElementDesc* description : descriptions) {
        if (description->name.Equals(name.CStr())) return description;
    }
    return nullptr;
}

CElementDesc* CScreenLayout::GetFirstRoot() const {
    for (CElementDesc* description : descriptions) {
        if (description->type == kElementRoot) return description;
    }
    return nullptr;
}

LayoutAction* CScreenLayout::FindAction(const CHeapString& name) const {
    if (name.IsEmpty()) return nullptr;
    for (LayoutAction* action : actions) {
        if (action->name.Equals(name.CStr())) return action;
    }
    return nullptr;
}

// The caller sets the type and name fields afterwards; GetFirstRoot and FindElement depend on
// them.
bool CScreenLayout::AddElement(int32_t type) {
    CElementDesc* description = CreateElementDesc(type);
    if (description == nullptr) return false;
    if (descriptions.Add(description)) return true;
    delete description;
    return false;
}

bool CScreenLayout::AddAction() {
    auto* action = new (std::nothrow) LayoutAction;
    if (action == nullptr) return false;
    if (actions.Add(action)) return true;
    delete action;
    return false;
}

// After a failed add this is still the item before, so the add's result has to be checked first.
CElementDesc* CScreenLayout::GetLastElement() const {
    return descriptions.count > 0 ? descriptions.items[descriptions.count - 1] : nullptr;
}

LayoutAction* CScreenLayout::GetLastAction() const {
    return actions.count > 0 ? actions.items[actions.count - 1] : nullptr;
}
