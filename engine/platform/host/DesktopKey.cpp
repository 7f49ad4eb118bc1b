/*
 * Folds capitals onto lower-case keys, so 'A' and 'a' both give 97; punctuation gives None.
 */
#include "engine/platform/host/DesktopKey.h"

DesktopKey DesktopKeyOfChar(char c) {
    if (c >= '0' && c <= '9') return static_cast<DesktopKey>(c);
    if (c >= 'a' && c <= 'z') return static_cast<DesktopKey>(c);
    if (c >= 'A' && c <= 'Z') return static_cast<DesktopKey>(c - 'A' + 'a');
    return DesktopKey::None;
}
