/*
 * Picks layout files by device type and back buffer size, both read anew at each call.
 */
#include "game/app/MenuLayouts.h"

#include <cstdint>

#include "engine/graphics/Surface.h"
#include "game/app/TheGameGame.h"
#include "game/common/DeviceType.h"

namespace {

// Without a back buffer the size counts as 0 x 0, and a layout name is still asked for.
int32_t BufferWidth(const CTheGameGame& game) {
    return game.backBuffer != nullptr ? game.backBuffer->GetWidth() : 0;
}

int32_t BufferHeight(const CTheGameGame& game) {
    return game.backBuffer != nullptr ? game.backBuffer->GetHeight() : 0;
}

}  // namespace

const char* MenuLayoutFile(CTheGameGame& game) {
    return LayoutFileName(game.GetDeviceType(), BufferWidth(game), BufferHeight(game));
}

const char* MapLayoutFile(CTheGameGame& game) {
    return MapLayoutFileName(game.GetDeviceType(), BufferWidth(game), BufferHeight(game));
}
