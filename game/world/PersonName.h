#pragma once

#include "engine/core/HeapString.h"

// A character's name in its parts; the full name is composed from the other four.
struct PersonName {
    CHeapString fullName;
    CHeapString overrideName;
    CHeapString firstName;
    CHeapString lastName;
    CHeapString nickname;
};
