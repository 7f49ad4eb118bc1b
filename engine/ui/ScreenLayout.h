#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "engine/ui/ElementDesc.h"
#include "engine/ui/LayoutAction.h"

// One loaded layout file: its element descriptions and named actions, in file order. It owns them all.
class CScreenLayout {
public:
    CScreenLayout() = default;
    CScreenLayout(const CScreenLayout&) = delete;
    CScreenLayout& operator=(const CScreenLayout&) = delete;
    virtual ~CScreenLayout() = default;

    // Null when absent or when the name is empty.
    CElementDesc* FindElement(const CHeapString& name) const;
    CElementDesc* GetFirstRoot() const;
    LayoutAction* FindAction(const CHeapString& name) const;

    // False when the description or the list's storage cannot be had.
    bool AddElement(int32_t type);
    bool AddAction();
    CElementDesc* GetLastElement() const;
    LayoutAction* GetLastAction() const;

    COwningArray<CElementDesc> descriptions{5};
    COwningArray<LayoutAction> actions{5};
};
