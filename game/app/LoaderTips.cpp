#include "game/app/LoaderTips.h"

#include <iterator>

#include "game/app/GameOptions.h"

namespace {

// Written with the data set, one tip a line, and compiled in by the build.
constexpr const char* kTips[] = {
#include "game/app/LoaderTipsText.inc"
};
static_assert(std::size(kTips) == kLoaderTipCount, "the tip file must hold one tip for every index");

}  // namespace

const char* GetTipText(int32_t index) {
    return index >= 0 && index < kLoaderTipCount ? kTips[index] : nullptr;
}

void AdvanceTipIndex(CGameOptions& options) {
    const int32_t next = options.tipIndex + 1;
    options.tipIndex = static_cast<uint8_t>(next >= kLoaderTipCount ? 0 : next);
}
