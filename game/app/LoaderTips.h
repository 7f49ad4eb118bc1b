#pragma once

#include <cstdint>

class CGameOptions;

// The loading tips, numbered 0..72; each is one line that begins with "TIP: ", "FACT: " or
// "Fortune Cookie Says: ".
constexpr int32_t kLoaderTipCount = 73;

// Null outside 0..72.
const char* GetTipText(int32_t index);
// The options record keeps the index of the next tip to show; past the last one it starts again at 0.
void AdvanceTipIndex(CGameOptions& options);
