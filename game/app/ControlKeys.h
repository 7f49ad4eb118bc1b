#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

class CGameOptions;

// What the controls page shows for a game key: its key's name, both names joined by " or " when key 8 or 9
// has a second code, "<empty>" for a key that is not bound.
CHeapString ControlKeyText(const CGameOptions& options, int gameKey);

// Binds a host key code to one of the remappable game keys 6 to 9. The soft keys and codes held by a key that
// may not be rebound are refused (false) and nothing changes; a code held by another remappable key swaps
// the two keys' codes. Binding key 8 or 9 drops its second code.
bool AssignControlKey(CGameOptions& options, int gameKey, int32_t code);
