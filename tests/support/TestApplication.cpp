/*
 * Stands in for the game beneath the engine's application class. Most start-up steps log their
 * call and then answer from a field, so a test can stop the start at a chosen step and read the
 * order back from calls. Commands are recorded and still passed to the engine. The helpers at the
 * end feed keys, stylus events, text and frames through the same entry points a test could call
 * itself.
 */
#include "tests/support/TestApplication.h"

#include <new>

#include "engine/core/GlobalOptions.h"

CTestApplication::CTestApplication() {
    owner = this;
    // Without the game there are no packs; a test that brings its own turns them on.
    packsOn = false;
}

void CTestApplication::Pause() {
    ++pauses;
}

bool CTestApplication::SetupScreenMetrics(int32_t width, int32_t height) {
    // Logged before the answer, so a step set to fail still appears in calls.
    calls.push_back("metrics " + std::to_string(width) + "x" + std::to_string(height));
    return metricsResult;
}

bool CTestApplication::CanStart() {
    calls.emplace_back("canStart");
    return canStartResult;
}

bool CTestApplication::CreateOptions() {
    calls.emplace_back("createOptions");
    // A forced failure leaves options as it was. Otherwise the allocation decides, because the
    // nothrow form gives null instead of throwing.
    if (!optionsResult) return false;
    options = new (std::nothrow) CGlobalOptions;
    return options != nullptr;
}

bool CTestApplication::CreateFonts() {
    calls.emplace_back("fonts");
    return fontsResult;
}

bool CTestApplication::LoadStyles() {
    calls.emplace_back("styles");
    return stylesResult;
}

bool CTestApplication::LoadQuitButton() {
    calls.emplace_back("quitButton");
    return quitButtonResult;
}

// Has no result field: a test can see this step in calls but cannot make it fail.
bool CTestApplication::OnSoundCreated() {
    calls.emplace_back("soundCreated");
    return true;
}

bool CTestApplication::OnChar(int character) {
    chars.push_back(character);
    return charResult;
}

int CTestApplication::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    // A std::string cannot be built from null, so the record holds an empty name; the engine still
    // gets the original pointer.
    commands.push_back({sender, command, name != nullptr ? name : "", data, extra});
    return CApplication::OnCommand(sender, command, name, data, extra);
}

int CTestApplication::ComputeDeviceType(int32_t width, int32_t height) {
    calls.push_back("deviceType " + std::to_string(width) + "x" + std::to_string(height));
    return deviceTypeResult;
}

// The border queries are not logged, so they never show up in calls.
int32_t CTestApplication::GetBorderWidth(int32_t /*width*/, int32_t /*height*/) {
    return borderWidthResult;
}

int32_t CTestApplication::GetBorderHeight() {
    return borderHeightResult;
}

void CTestApplication::GetAppDirectory(CHeapString& out) {
    if (appDirectory.empty()) {
        CApplication::GetAppDirectory(out);
    } else {
        out = appDirectory.c_str();
    }
}

void CTestApplication::GetImageDirectory(CHeapString& out) {
    out = "q\\";
}

void CTestApplication::GetSoundDirectory(CHeapString& out) {
    out = "Sounds\\";
}

void CTestApplication::GetSaveDirectory(CHeapString& out) {
    out = saveDirectory.c_str();
}

void CTestApplication::GetCommonPakName(CHeapString& out) {
    out = commonPakName.c_str();
}

void CTestApplication::GetDevicePakName(CHeapString& out) {
    out = devicePakName.c_str();
}

void CTestApplication::PressKey(int key) {
    OnKey(key, true);
    OnKey(key, false);
}

void CTestApplication::Tap(int32_t px, int32_t py) {
    // Kind 1 is the stylus going down and kind 2 its release.
    OnPointer(px, py, 1);
    OnPointer(px, py, 2);
}

void CTestApplication::TypeText(const char* text) {
    // The cast keeps bytes above 127 positive: 0xE9 arrives as 233, not as -23 where char is
    // signed.
    for (const char* c = text; *c != '\0'; ++c)
        OnChar(static_cast<unsigned char>(*c));
}

void CTestApplication::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}
