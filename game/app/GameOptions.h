#pragma once

#include <cstdint>

#include "engine/core/GameKey.h"
#include "engine/core/GlobalOptions.h"

// The player's settings as the game keeps them in "global.opt": the engine's record, the game keys 6 to 9
// with their remapping, two gameplay switches, two rotating counters and a CRC-16 that guards the whole file.
//
// Game part of the body, little-endian: 188 and 190 reserved (int16); 192 reserved (int32); 196 scroll
// momentum; 197 instant jump; 198 tip index; 199 fun-fact index (8-bit each); 200 and 204 second key codes of
// game keys 8 and 9 (int32); 208 reserved (int32); 212 Crc16 of bytes 0..211 (uint16); 214 padding.
class CGameOptions : public CGlobalOptions {
public:
    static constexpr int32_t kRecordSize = 224;
    static constexpr int32_t kCheckedBytes = 212;
    static constexpr int32_t kLastGameKey = kGameKeyCancelSelection;

    CGameOptions();

    // Second codes cleared, the engine's keys 1 to 5, then keys 6 and 7 unbound and 8 and 9 on the digits 1
    // and 3, all four remappable.
    void ResetKeyBindings() override;
    void Reset() override;
    bool WriteBody(CStream* stream) override;

    // The lowest game key 1..9 bound to a host key code; 0 when none is. An unbound key matches no code.
    int GameKeyOfCode(int32_t code) const;

    int16_t reservedShortA = 0;
    int16_t reservedShortB = 0;
    int32_t reservedWord = 0;
    uint8_t scrollMomentum = 1;
    uint8_t instantJump = 1;
    // The next loading tip (0..72) and the next fun fact of the end-of-level statistics (0..23).
    uint8_t tipIndex = 0;
    uint8_t funFactIndex = 0;
    // Keys 8 and 9 may have a second code, which the gameplay screen accepts too; 0 = none.
    int32_t secondKeyCode8 = 0;
    int32_t secondKeyCode9 = 0;
    int32_t reservedTail = 0;
    uint16_t storedCrc = 0;

protected:
    void EncodeBody(uint8_t* body) const override;
    // Refuses a body whose check does not match, before any field changes; brings every field into its range.
    bool DecodeBody(const uint8_t* body) override;

private:
    uint16_t ComputeCrc() const;
};

// The rows of the controls page by game key: 6 gives 3, 8 gives 1, 9 gives 2, anything else 0; and back,
// where 1 gives 8, 2 gives 9, 3 gives 6 and anything else 7.
int KeyPromptIndex(int gameKey);
int KeyOfPrompt(int promptIndex);
