#include "engine/platform/Program.h"
#include "game/app/TheGameGame.h"

namespace {

CApplication* MakeGame() {
    return CTheGameGame::Create();
}

}  // namespace

int main() {
    return RunDesktopProgram(MakeGame);
}
