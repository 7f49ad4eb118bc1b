/*
 * Turns a host key code into text to show the player. A fixed table names the known keys, and
 * GetKeyName falls back to the number itself, so it has a text for every code while FindKeyName
 * can answer null.
 */
#include "engine/ui/KeyNames.h"

#include <iterator>

#include "engine/core/HandheldKey.h"

namespace {

// Pairs one key code with its shown text; digits, star and hash carry angle brackets, letters and
// named keys do not.
struct KeyName {
    int32_t code;
    const char* name;
};

// clang-format off
constexpr KeyName kKeyNames[] = {
    {48, "<0>"},
    {49, "<1>"},
    {50, "<2>"},
    {51, "<3>"},
    {52, "<4>"},
    {53, "<5>"},
    {54, "<6>"},
    {55, "<7>"},
    {56, "<8>"},
    {57, "<9>"},
    {kKeyCodeStar, "<*>"},
    {kKeyCodeHash, "<#>"},
    {kKeyCodeLeft, "Left"},
    {kKeyCodeRight, "Right"},
    {kKeyCodeUp, "Up"},
    {kKeyCodeDown, "Down"},
    {kKeyCodeAction, "Action"},
    {kKeyCodeSoftLeft, "Soft1"},
    {kKeyCodeSoftRight, "Soft2"},
    {kKeyCodeTalk, "Talk"},
    {kKeyCodeEnd, "End"},
    {kKeyCodeHome, "Home"},
    {kKeyCodeBack, "Back"},
    {kKeyCodeRecord, "Rec"},
    {kKeyCodePower, "Power"},
    {kKeyCodeCamera, "Camera"},
    {kKeyCodeRewind, "Rewind"},
    {kKeyCodePlay, "Play"},
    {kKeyCodeForward, "Forward"},
    {65, "A"},
    {66, "B"},
    {67, "C"},
    {68, "D"},
    {69, "E"},
    {70, "F"},
    {71, "G"},
    {72, "H"},
    {73, "I"},
    {74, "J"},
    {75, "K"},
    {76, "L"},
    {77, "M"},
    {78, "N"},
    {79, "O"},
    {80, "P"},
    {81, "Q"},
    {82, "R"},
    {83, "S"},
    {84, "T"},
    {85, "U"},
    {86, "V"},
    {87, "W"},
    {88, "X"},
    {89, "Y"},
    {90, "Z"},
};
// clang-format on
static_assert(std::size(kKeyNames) == 55);

}  // namespace

const char* FindKeyName(int32_t keyCode) {
    // A plain search in table order, so rows need no sorting, and if two rows had the same code
    // the earlier would win.
    for (const KeyName& entry : kKeyNames) {
        if (entry.code == keyCode) return entry.name;
    }
    // Null lets a caller tell an unnamed key from a named one; a found name is a string literal
    // and must not be freed.
    return nullptr;
}

CHeapString GetKeyName(int32_t keyCode) {
    const char* name = FindKeyName(keyCode);
    if (name != nullptr) return CHeapString(name);
    CHeapString unnamed;
    // Code 65 is in the table and gives "A"; a code without a row, say 300, would give "<300>".
    unnamed.Format("<%d>", keyCode);
    return unnamed;
}
