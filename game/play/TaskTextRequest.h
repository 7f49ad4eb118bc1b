#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// What the tasks asked the task text dialog to show: a line of dialogue, an offer with its price, the
// level-lost message or the end-of-level header. It stays shown until the player closes it.
struct TaskTextRequest {
    enum Kind : int32_t { kNone = 0, kDialogue, kOffer, kLost, kLevelEnd };

    Kind kind = kNone;
    bool shown = false;
    CHeapString speaker;
    CHeapString portrait;
    CHeapString text;
    // An offer: its price, and whether the town can pay it now.
    int32_t costResource = -1;
    int32_t cost = 0;
    bool canAccept = true;
};
