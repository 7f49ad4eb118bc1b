#include "game/app/ControlKeys.h"

#include "engine/core/GameKey.h"
#include "engine/core/HandheldKey.h"
#include "engine/ui/KeyNames.h"
#include "game/app/GameOptions.h"

namespace {

// The entries searched for a code's holder: entry 0 and the nine game keys.
constexpr int kSearchedEntries = 10;

CHeapString NameOrEmpty(int32_t code) {
    return code == 0 ? CHeapString("<empty>") : GetKeyName(code);
}

int32_t SecondCode(const CGameOptions& options, int gameKey) {
    if (gameKey == kGameKeyControlPanel) return options.secondKeyCode8;
    return gameKey == kGameKeyCancelSelection ? options.secondKeyCode9 : 0;
}

int FindHolder(const CGameOptions& options, int32_t code) {
    for (int entry = 0; entry < kSearchedEntries; ++entry)
        if (options.keyCodes[entry] == code) return entry;
    return -1;
}

// The soft key that acts as this game key whatever the map holds: the left one selects the action, the right
// one opens the activity menu. 0 for the other keys.
int32_t SoftKeyCode(int gameKey) {
    if (gameKey == kGameKeySelectAction) return kKeyCodeSoftLeft;
    return gameKey == kGameKeyActivityMenu ? kKeyCodeSoftRight : 0;
}

}  // namespace

// A key that acts is named, never shown as empty: the soft keys of the select and menu keys follow the code
// the map holds for them, or stand alone when it holds none.
CHeapString ControlKeyText(const CGameOptions& options, int gameKey) {
    if (gameKey < 0 || gameKey >= CGlobalOptions::kKeyCount) return NameOrEmpty(0);
    const int32_t code = options.keyCodes[gameKey];
    const int32_t soft = SoftKeyCode(gameKey);
    if (soft != 0 && (code == 0 || code == soft)) return GetKeyName(soft);
    CHeapString text = NameOrEmpty(code);
    const int32_t second = soft != 0 ? soft : SecondCode(options, gameKey);
    if (second == 0) return text;
    CHeapString joined;
    joined.Format("%s or %s", text.CStr(), GetKeyName(second).CStr());
    return joined;
}

bool AssignControlKey(CGameOptions& options, int gameKey, int32_t code) {
    if (gameKey < kGameKeyActivityMenu || gameKey > CGameOptions::kLastGameKey) return false;
    if (code == kKeyCodeSoftLeft || code == kKeyCodeSoftRight) return false;
    const int holder = FindHolder(options, code);
    if (holder >= 0) {
        if (options.keyRemappable[holder] == 0) return false;
        options.keyCodes[holder] = options.keyCodes[gameKey];
    }
    options.keyCodes[gameKey] = code;
    if (gameKey == kGameKeyControlPanel) options.secondKeyCode8 = 0;
    if (gameKey == kGameKeyCancelSelection) options.secondKeyCode9 = 0;
    return true;
}
