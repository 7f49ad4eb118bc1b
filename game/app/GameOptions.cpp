/*
 * Extends the engine's options record with the game's own fields, at fixed offsets in the body,
 * and guards it with a CRC. Writing computes the check first and then hands over to the engine's
 * writer; reading verifies the check before it touches a field, then brings odd values into range.
 * The key helpers at the end translate between host codes, game keys and prompt rows.
 */
#include "game/app/GameOptions.h"

#include <cstring>

#include "engine/core/Crc16.h"
#include "engine/core/GameKey.h"

namespace {

// Offsets count from the start of the body, after the record header. Changing one breaks the
// reading of files already saved.
constexpr int32_t kReservedShortAAt = 188;
constexpr int32_t kReservedShortBAt = 190;
constexpr int32_t kReservedWordAt = 192;
constexpr int32_t kScrollMomentumAt = 196;
constexpr int32_t kInstantJumpAt = 197;
constexpr int32_t kTipIndexAt = 198;
constexpr int32_t kFunFactIndexAt = 199;
constexpr int32_t kSecondCode8At = 200;
constexpr int32_t kSecondCode9At = 204;
constexpr int32_t kReservedTailAt = 208;
constexpr int32_t kCrcAt = 212;
constexpr int32_t kBodySize = CGameOptions::kRecordSize - CGlobalOptions::kRecordHeaderSize;
// Both last indices are themselves valid, so a counter of 72 is kept and 73 is read as 0.
constexpr uint8_t kLastTipIndex = 72;
constexpr uint8_t kLastFunFactIndex = 23;

// Game keys 6 to 9: unbound, unbound, digit 1, digit 3.
constexpr int32_t kRemappableKeyCodes[] = {0, 0, 49, 51};

// Copies bytes because an offset in the body need not be aligned for T; the value keeps the host's
// byte order.
template <typename T>
void Put(uint8_t* body, int32_t at, T value) {
    std::memcpy(body + at, &value, sizeof value);
}

template <typename T>
T Get(const uint8_t* body, int32_t at) {
    T value{};
    std::memcpy(&value, body + at, sizeof value);
    return value;
}

}  // namespace

CGameOptions::CGameOptions() : CGlobalOptions(kRecordSize) {}

void CGameOptions::ResetKeyBindings() {
    secondKeyCode8 = 0;
    secondKeyCode9 = 0;
    // The engine's defaults are set first, so that the entries for keys 6 to 9 written below are
    // the ones that stay.
    CGlobalOptions::ResetKeyBindings();
    for (int32_t i = 0; i < 4; ++i) {
        keyCodes[kGameKeyActivityMenu + i] = kRemappableKeyCodes[i];
        keyRemappable[kGameKeyActivityMenu + i] = 1;
    }
}

void CGameOptions::Reset() {
    CGlobalOptions::Reset();
    reservedShortA = 0;
    reservedShortB = 0;
    reservedWord = 0;
    scrollMomentum = 1;
    instantJump = 1;
    storedCrc = 0;
    tipIndex = 0;
    funFactIndex = 0;
    reservedTail = 0;
}

void CGameOptions::EncodeBody(uint8_t* body) const {
    CGlobalOptions::EncodeBody(body);
    Put(body, kReservedShortAAt, reservedShortA);
    Put(body, kReservedShortBAt, reservedShortB);
    Put(body, kReservedWordAt, reservedWord);
    body[kScrollMomentumAt] = scrollMomentum;
    body[kInstantJumpAt] = instantJump;
    body[kTipIndexAt] = tipIndex;
    body[kFunFactIndexAt] = funFactIndex;
    Put(body, kSecondCode8At, secondKeyCode8);
    Put(body, kSecondCode9At, secondKeyCode9);
    Put(body, kReservedTailAt, reservedTail);
    // Lies just past the checked bytes, so a stale storedCrc does not disturb the check computed
    // over this body.
    Put(body, kCrcAt, storedCrc);
}

bool CGameOptions::DecodeBody(const uint8_t* body) {
    const uint16_t stored = Get<uint16_t>(body, kCrcAt);
    if (Crc16(body, kCheckedBytes) != stored) return false;
    CGlobalOptions::DecodeBody(body);
    // Only game keys 1 to 9 exist; the other entries of the table stay unbound.
    keyCodes[0] = 0;
    for (int32_t k = kLastGameKey + 1; k < kKeyCount; ++k)
        keyCodes[k] = 0;
    reservedShortA = Get<int16_t>(body, kReservedShortAAt);
    reservedShortB = Get<int16_t>(body, kReservedShortBAt);
    reservedWord = Get<int32_t>(body, kReservedWordAt);
    // Any value but 0 counts as on and is stored as 1.
    scrollMomentum = body[kScrollMomentumAt] != 0 ? 1 : 0;
    instantJump = body[kInstantJumpAt] != 0 ? 1 : 0;
    tipIndex = body[kTipIndexAt] <= kLastTipIndex ? body[kTipIndexAt] : 0;
    funFactIndex = body[kFunFactIndexAt] <= kLastFunFactIndex ? body[kFunFactIndexAt] : 0;
    secondKeyCode8 = KeyCode(Get<int32_t>(body, kSecondCode8At));
    secondKeyCode9 = KeyCode(Get<int32_t>(body, kSecondCode9At));
    reservedTail = Get<int32_t>(body, kReservedTailAt);
    storedCrc = stored;
    return true;
}

uint16_t CGameOptions::ComputeCrc() const {
    // Zeroed first, so bytes that no encoder writes have a fixed value in the check.
    uint8_t body[kBodySize] = {};
    EncodeBody(body);
    return Crc16(body, kCheckedBytes);
}

bool CGameOptions::WriteBody(CStream* stream) {
    // Has to come before the engine's write, since the encoded body carries storedCrc.
    storedCrc = ComputeCrc();
    return CGlobalOptions::WriteBody(stream);
}

int CGameOptions::GameKeyOfCode(int32_t code) const {
    // Unbound keys hold 0, so without this test code 0 would find the first of them.
    if (code == 0) return 0;
    for (int key = 1; key <= kLastGameKey; ++key) {
        if (keyCodes[key] == code) return key;
    }
    return 0;
}

// Keys 6 to 9 survive the way there and back through KeyOfPrompt, with 7 using both defaults.
// Another key does not: 3 gives row 0, which comes back as 7.
int KeyPromptIndex(int gameKey) {
    switch (gameKey) {
        case 6:
            return 3;
        case 8:
            return 1;
        case 9:
            return 2;
        default:
            return 0;
    }
}

int KeyOfPrompt(int promptIndex) {
    switch (promptIndex) {
        case 1:
            return 8;
        case 2:
            return 9;
        case 3:
            return 6;
        default:
            return 7;
    }
}
