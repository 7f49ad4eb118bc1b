#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"

// One "onCommand" line of a container: the child's command that runs a named action.
struct CommandBinding {
    CHeapString action;
    CHeapString element;
    int16_t command = 0;
};
