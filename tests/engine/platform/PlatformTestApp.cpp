#include "tests/engine/platform/PlatformTestApp.h"

bool CPlatformTestApp::Startup(int32_t width, int32_t height) {
    if (!CTestApplication::Startup(width, height)) return false;
    // Red on the left (or top), blue on the right (or bottom), so a test sees which border went where.
    for (int i = 0; i < 2; ++i) {
        if (borderSurfaces[i] != nullptr) borderSurfaces[i]->Clear(i == 0 ? 255 : 0, 0, i == 0 ? 0 : 255);
    }
    return true;
}

void CPlatformTestApp::Draw() {
    redrawAtFrame.push_back(redrawAll);
    const int32_t width = backBuffer->GetWidth();
    const int32_t height = backBuffer->GetHeight();
    const int32_t halfW = width / 2;
    const int32_t halfH = height / 2;
    backBuffer->FillRect(0, 0, halfW, halfH, 255, 0, 0);
    backBuffer->FillRect(halfW, 0, width - halfW, halfH, 0, 255, 0);
    backBuffer->FillRect(0, halfH, halfW, height - halfH, 0, 0, 255);
    backBuffer->FillRect(halfW, halfH, width - halfW, height - halfH, 255, 255, 255);
    backBuffer->FillRect(10, 10, 1, 1, 255, 255, 0);
    if (quitAfterFrames > 0 && static_cast<int32_t>(redrawAtFrame.size()) >= quitAfterFrames)
        RequestQuit(quitWith);
}

int CPlatformTestApp::TranslateKey(int32_t keyCode) {
    translatedCodes.push_back(keyCode);
    // Arrows are keys 1 to 4 and the action key 5, as the game's default key table has them.
    if (keyCode >= 37 && keyCode <= 40) return keyCode - 36;
    return keyCode == 13 ? 5 : -1;
}

bool CPlatformTestApp::OnKey(int key, bool down) {
    keys.emplace_back(key, down);
    return CTestApplication::OnKey(key, down);
}

bool CPlatformTestApp::OnPointer(int32_t px, int32_t py, int kind) {
    pointers.push_back({px, py, kind});
    return CTestApplication::OnPointer(px, py, kind);
}
