#include "engine/platform/host/DesktopInput.h"

#include "engine/core/HandheldKey.h"

namespace {

// In the table of sent codes: a key held that sent no code.
constexpr int32_t HeldSilent = -1;

bool IsDigit(DesktopKey key) {
    return key >= static_cast<DesktopKey>('0') && key <= static_cast<DesktopKey>('9');
}

bool IsLetter(DesktopKey key) {
    return key >= static_cast<DesktopKey>('a') && key <= static_cast<DesktopKey>('z');
}

// The handheld's symbol keys have no desktop key of their own; the characters that stand for them do.
int32_t SymbolKeyCode(char c) {
    switch (c) {
        case '*':
            return kKeyCodeStar;
        case '#':
            return kKeyCodeHash;
        case '+':
            return kKeyCodeVolumeUp;
        case '-':
            return kKeyCodeVolumeDown;
        default:
            return 0;
    }
}

// The back and escape keys type their control character, which desktop text input never delivers.
int32_t ControlCharOf(DesktopKey key) {
    if (key == DesktopKey::Backspace) return kKeyCodeBackspace;
    if (key == DesktopKey::Escape) return kKeyCodeBack;
    return 0;
}

void Emit(CDynArray<HostEvent>& out, HostEventType type, int32_t code, int32_t x = 0, int32_t y = 0) {
    out.Add(HostEvent{type, code, x, y});
}

}  // namespace

int32_t CDesktopInput::HandheldKeyCode(DesktopKey key) {
    if (IsDigit(key)) return static_cast<int32_t>(key);
    if (IsLetter(key)) return static_cast<int32_t>(key) - 'a' + 'A';
    switch (key) {
        case DesktopKey::Left:
            return kKeyCodeLeft;
        case DesktopKey::Right:
            return kKeyCodeRight;
        case DesktopKey::Up:
            return kKeyCodeUp;
        case DesktopKey::Down:
            return kKeyCodeDown;
        case DesktopKey::Enter:
        case DesktopKey::Space:
            return kKeyCodeAction;
        case DesktopKey::F1:
            return kKeyCodeSoftLeft;
        case DesktopKey::F2:
            return kKeyCodeSoftRight;
        case DesktopKey::Backspace:
            return kKeyCodeBackspace;
        case DesktopKey::Escape:
            return kKeyCodeBack;
        default:
            return 0;
    }
}

void CDesktopInput::PressKey(int32_t slot, DesktopKey key, bool shifted, CDynArray<HostEvent>& out) {
    dropRepeatText = false;
    if (slot < 0 || slot >= SlotCount) return;
    if (sentCodes[slot] != 0) return RepeatKey();
    const int32_t code = shifted && IsDigit(key) ? 0 : HandheldKeyCode(key);
    // A key that sends nothing is still held, so that its repeats are known as such.
    sentCodes[slot] = code != 0 ? code : HeldSilent;
    if (code == 0) return;
    Emit(out, HostEventType::KeyDown, code);
    const int32_t control = ControlCharOf(key);
    if (control != 0) Emit(out, HostEventType::Char, control);
}

void CDesktopInput::RepeatKey() {
    dropRepeatText = true;
}

void CDesktopInput::ReleaseKey(int32_t slot, CDynArray<HostEvent>& out) {
    dropRepeatText = false;
    if (slot < 0 || slot >= SlotCount || sentCodes[slot] == 0) return;
    if (sentCodes[slot] != HeldSilent) Emit(out, HostEventType::KeyUp, sentCodes[slot]);
    sentCodes[slot] = 0;
}

void CDesktopInput::TypeText(const char* text, CDynArray<HostEvent>& out) {
    if (dropRepeatText) {
        dropRepeatText = false;
        return;
    }
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        const int32_t symbol = SymbolKeyCode(*c);
        if (symbol != 0) {
            // Text carries no release, so the symbol key is a press and a release at once.
            Emit(out, HostEventType::KeyDown, symbol);
            Emit(out, HostEventType::KeyUp, symbol);
        } else if (*c >= ' ' && *c <= '~') {
            Emit(out, HostEventType::Char, *c);
        }
    }
}

void CDesktopInput::MouseDown(int32_t x, int32_t y, CDynArray<HostEvent>& out) {
    buttonHeld = true;
    Emit(out, HostEventType::StylusDown, 0, x, y);
}

void CDesktopInput::MouseMove(int32_t x, int32_t y, CDynArray<HostEvent>& out) {
    if (buttonHeld) Emit(out, HostEventType::StylusMove, 0, x, y);
}

void CDesktopInput::MouseUp(int32_t x, int32_t y, CDynArray<HostEvent>& out) {
    if (!buttonHeld) return;
    buttonHeld = false;
    Emit(out, HostEventType::StylusUp, 0, x, y);
}
