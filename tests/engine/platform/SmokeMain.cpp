// The desktop host around the test application, for the virtual-display smoke tests and for measuring
// what the program costs while idle. The optional argument is the number of frames after which it quits.
// Every key code, character, stylus event and volume that reaches the application is printed, one a line.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Program.h"
#include "tests/engine/platform/PlatformTestApp.h"

namespace {

class CSmokeApp : public CPlatformTestApp {
public:
    int TranslateKey(int32_t keyCode) override {
        Print("code %d", keyCode);
        return CPlatformTestApp::TranslateKey(keyCode);
    }
    bool OnChar(int character) override {
        Print("char %d", character);
        return CPlatformTestApp::OnChar(character);
    }
    bool OnPointer(int32_t px, int32_t py, int kind) override {
        Print("pointer %d %d %d", px, py, kind);
        return CPlatformTestApp::OnPointer(px, py, kind);
    }
    void SetSoundVolume(int32_t volume) override {
        Print("volume %d", volume);
        CPlatformTestApp::SetSoundVolume(volume);
    }

private:
    static void Print(const char* format, ...) __attribute__((format(printf, 1, 2))) {
        va_list args;
        va_start(args, format);
        std::vprintf(format, args);
        va_end(args);
        std::printf("\n");
        std::fflush(stdout);
    }
};

constexpr ProgramIdentity kSmoke{"Platform Smoke", "dv-platform-smoke", "DV_SMOKE_SCREEN", nullptr};

int32_t g_quitAfterFrames = 0;

CApplication* MakeTestApplication() {
    auto* app = new CSmokeApp();
    app->quitAfterFrames = g_quitAfterFrames;
    return app;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_quitAfterFrames = std::atoi(argv[1]);
    return RunDesktopProgram(kSmoke, MakeTestApplication);
}
