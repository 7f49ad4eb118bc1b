#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/platform/HostEvent.h"
#include "engine/platform/host/DesktopKey.h"

// Turns desktop keys, typed text and the mouse into the handheld's events, the same way for every
// host. Keys are told apart by a slot (the host's scan code, below SlotCount), so a release always
// sends the code its press sent.
class CDesktopInput {
public:
    static constexpr int32_t SlotCount = 512;

    // Shifted digits type symbols, which arrive as text, so they send no key of their own. A key that is
    // already down sends nothing again.
    void PressKey(int32_t slot, DesktopKey key, bool shifted, CDynArray<HostEvent>& out);
    // The operating system's auto-repeat of a held key: the engine repeats held keys itself, so one
    // physical press is one press. The repeat sends nothing, and the text it types is dropped too.
    void RepeatKey();
    void ReleaseKey(int32_t slot, CDynArray<HostEvent>& out);
    void TypeText(const char* text, CDynArray<HostEvent>& out);

    // The mouse is the stylus: it moves only while the left button is held.
    void MouseDown(int32_t x, int32_t y, CDynArray<HostEvent>& out);
    void MouseMove(int32_t x, int32_t y, CDynArray<HostEvent>& out);
    void MouseUp(int32_t x, int32_t y, CDynArray<HostEvent>& out);

    // The handheld's virtual-key code of a desktop key; 0 when it has none.
    static int32_t HandheldKeyCode(DesktopKey key);

private:
    int32_t sentCodes[SlotCount] = {};
    bool buttonHeld = false;
    // The text that follows a repeat belongs to it.
    bool dropRepeatText = false;
};
