// The desktop host around the test application, for the virtual-display smoke test and for measuring
// what the program costs while idle. The optional argument is the number of frames after which it quits.
#include <cstdlib>

#include "engine/platform/Program.h"
#include "tests/engine/platform/PlatformTestApp.h"

namespace {

int32_t g_quitAfterFrames = 0;

CApplication* MakeTestApplication() {
    auto* app = new CPlatformTestApp();
    app->quitAfterFrames = g_quitAfterFrames;
    return app;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_quitAfterFrames = std::atoi(argv[1]);
    return RunDesktopProgram(MakeTestApplication);
}
