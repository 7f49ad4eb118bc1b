#pragma once

// Deletes an object held by one owning pointer and clears the pointer.
template <typename T>
void ReleaseOwned(T*& owner) {
    if (owner != nullptr) {
        delete owner;
        owner = nullptr;
    }
}
