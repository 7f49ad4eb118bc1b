/*
 * Hands the platform layer the game's identity and a factory for it, and returns its result as
 * exit code.
 */
#include "engine/platform/Program.h"
#include "game/app/TheGameGame.h"

namespace {

constexpr ProgramIdentity kDustvale{"Dustvale", "dustvale", "DUSTVALE_SCREEN",
                                    "https://www.example.com/dustvale/shop"};

CApplication* MakeGame() {
    return CTheGameGame::Create();
}

}  // namespace

int main() {
    return RunDesktopProgram(kDustvale, MakeGame);
}
