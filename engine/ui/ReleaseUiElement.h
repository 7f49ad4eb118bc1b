#pragma once

#include "engine/ui/UiNode.h"

// Detaches a UI node from its parent, deletes it and clears the owning pointer, so that no parent keeps
// a dangling child.
template <typename T>
void ReleaseUiElement(T*& node) {
    if (node == nullptr) return;
    if (node->parent != nullptr) node->parent->RemoveChild(node);
    delete node;
    node = nullptr;
}
