/*
 * Forms the root of the UI tree and holds what a whole program shares: surfaces, packs, sound,
 * options and input state. Startup builds these step by step and stops at the first failure,
 * leaving its code in errorCode. RunFrame then updates the focused node, draws, and shows the
 * borders again when redrawAll asks for it. Keys and pointer events enter through OnKey and
 * OnPointer, which filter and map them before passing them to the node base or to the node holding
 * the capture. Options have to be loaded before Startup, which reads the orientation and sound
 * settings from them. Many methods are neutral defaults for a program to replace.
 */
#include "engine/ui/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/FileStream.h"
#include "engine/core/GlobalOptions.h"
#include "engine/core/HandheldKey.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/PakFile.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/core/SoundManager.h"
#include "engine/graphics/Surface.h"

namespace {

// Keys 1 to 4 are the ones RepeatHeldKeys repeats when repeatArrowsOnly is set.
constexpr int32_t kLastArrowKey = 4;

// These hooks may stay null: then no registry value is read, the borders are not presented, and
// message boxes go to ShowErrorMessage.
RegistryReader g_registryReader = nullptr;
BorderPresenter g_borderPresenter = nullptr;
MessageBoxPresenter g_messageBoxPresenter = nullptr;

bool FolderExists(const CHeapString& folder) {
    struct stat info {};
    return !folder.IsEmpty() && stat(folder.CStr(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A setting names an operating-system folder; the engine keeps it with backslashes and no trailing one.
CHeapString ToEnginePath(const CHeapString& value) {
    // "/home/me/save//" becomes "\home\me\save". A lone "/" keeps its one backslash, as the loop
    // stops at length 1.
    CHeapString result(value);
    if (result.IsEmpty()) return result;
    int32_t length = result.Length();
    for (int32_t i = 0; i < length; ++i) {
        if (result.text[i] == '/') result.text[i] = '\\';
    }
    while (length > 1 && result.text[length - 1] == '\\')
        result.text[--length] = '\0';
    return CHeapString(result.CStr());
}

// The engine writes paths with backslashes; the system wants slashes.
CHeapString ToSystemPath(const char* path, size_t length) {
    // Takes a length so that CreateDirectories can pass just the beginning of a longer path.
    // Without memory the result is empty, which FolderExists and CreateFolderIfMissing both treat
    // as no folder.
    CHeapString result;
    auto* block = static_cast<char*>(MemAlloc(static_cast<int32_t>(length + 1)));
    if (block == nullptr) return result;
    for (size_t i = 0; i < length; ++i)
        block[i] = path[i] == '\\' ? '/' : path[i];
    block[length] = '\0';
    result.Attach(block);
    return result;
}

// Anything already at the path, a file included, ends the attempt. The result of mkdir is not
// passed on, so a caller that needs the folder has to look for it afterwards, as
// GetRegistryDirectory does.
void CreateFolderIfMissing(const char* path, size_t length) {
    const CHeapString folder = ToSystemPath(path, length);
    struct stat info {};
    if (folder.IsEmpty() || stat(folder.CStr(), &info) == 0) return;
    mkdir(folder.CStr(), 0755);
}

}  // namespace

void SetRegistryReader(RegistryReader reader) {
    g_registryReader = reader;
}

void SetBorderPresenter(BorderPresenter presenter) {
    g_borderPresenter = presenter;
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    g_messageBoxPresenter = presenter;
}

void PresentMessageBox(const char* caption, const char* text) {
    if (g_messageBoxPresenter != nullptr) {
        g_messageBoxPresenter(caption, text);
    } else {
        // The fallback has no place for a caption, so only the text is shown.
        ShowErrorMessage(text);
    }
}

CApplication::CApplication() : CUiNode(nullptr, nullptr) {}

CApplication::~CApplication() {
    // Everything released here is owned by the application, including the quit button and border
    // pictures; code that sets those must not free them itself.
    ReleaseOwned(soundManager);
    for (CSurface*& picture : quitButtonPictures)
        ReleaseOwned(picture);
    for (CSurface*& border : borderSurfaces)
        ReleaseOwned(border);
    ReleaseOwned(backBuffer);
    ReleaseOwned(commonPack);
    ReleaseOwned(devicePack);
    ReleaseOwned(extraPack);
    for (CSurface*& picture : borderPictures)
        ReleaseOwned(picture);
    ReleaseOwned(options);
    // The node base must not look at this application's capture once the application part is gone.
    pointerCapture = nullptr;
    owner = nullptr;
}

// Only the focused node is updated, not the whole tree. Repeated presses go out first, so their
// effect is there for the Update of the same frame.
void CApplication::Update() {
    if (keyRepeat) RepeatHeldKeys();
    if (focus != nullptr) focus->Update();
}

void CApplication::RepeatHeldKeys() {
    // Both limits are inclusive, and key 0 never repeats.
    const int32_t last = repeatArrowsOnly ? kLastArrowKey : kKeyCount - 1;
    for (int32_t i = 1; i <= last; ++i) {
        if (keyDown[i] == 0 || keyBlocked[i] != 0) continue;
        // Counts calls of Update, not milliseconds: with a repeatDelay of 5 a held key is sent
        // again on every fifth call.
        if (++repeatCount[i] >= repeatDelay) {
            repeatCount[i] = 0;
            // Goes straight to the node base, because this class's own OnKey drops a press of a
            // key that is already down.
            CUiNode::OnKey(i, true);
        }
    }
}

bool CApplication::OnKey(int key, bool down) {
    if (!IsKeyIndex(key)) return false;
    // A blocked key is silent until it is let go, and that release lifts the blocks of all keys:
    // with 1 and 2 blocked, letting go of 1 frees 2 as well.
    if (keyBlocked[key] != 0) {
        if (!down) {
            ClearKeyBlocks();
            // The release is swallowed, but the key is up: left down, its next press would be lost too.
            keyDown[key] = 0;
            repeatCount[key] = 0;
        }
        return true;
    }
    // A second press without a release in between is swallowed; repeats come only from
    // RepeatHeldKeys, at the application's own pace.
    if (down && keyDown[key] != 0) return true;
    keyDown[key] = down ? 1 : 0;
    if (!down) repeatCount[key] = 0;
    return CUiNode::OnKey(key, down);
}

// Kind 1 is a press and kind 2 a release. The point is first turned into the logical screen, where
// the quit button is tested, and only then moved into the back buffer, since the button may lie on
// a border outside it.
bool CApplication::OnPointer(int32_t px, int32_t py, int kind) {
    if (kind == 4) return true;
    int32_t lx = px;
    int32_t ly = py;
    MapFromDisplay(lx, ly);
    if (HandleQuitButton(lx, ly, kind)) return true;
    // A press that began on the quit button keeps every later event from the nodes until the
    // release. Let go outside the button, it quits nothing and the button is drawn at rest again.
    if (quitButtonPressed) {
        if (kind == 2) {
            quitButtonPressed = false;
            redrawAll = true;
        }
        return true;
    }
    MapIntoBackBuffer(lx, ly);
    if (kind == 1) stylusDown = true;
    if (kind == 2) stylusDown = false;
    if (pointerCapture != nullptr) return pointerCapture->OnPointer(lx, ly, kind);
    return CUiNode::OnPointer(lx, ly, kind);
}

void CApplication::MapFromDisplay(int32_t& px, int32_t& py) const {
    // Both results need the old values, hence the copies. On a 240 x 320 display the point (10,
    // 300) becomes (19, 10) in orientation 1 and (300, 229) in orientation 2.
    const int32_t dx = px;
    const int32_t dy = py;
    if (orientation == 1) {
        px = screenHeight - 1 - dy;
        py = dx;
    } else if (orientation == 2) {
        px = dy;
        py = screenWidth - 1 - dx;
    }
}

void CApplication::MapIntoBackBuffer(int32_t& px, int32_t& py) const {
    // On a turned screen the two border sizes change places. Negative sizes count as no border.
    const int32_t across = std::max(orientation == 0 ? borderWidth : borderHeight, 0);
    const int32_t down = std::max(orientation == 0 ? borderHeight : borderWidth, 0);
    px -= across;
    py -= down;
    if (backBuffer != nullptr) {
        // Points on a border are pulled to the nearest edge: with a border of 40, x = 10 gives -30
        // and then 0.
        px = std::clamp(px, 0, std::max(backBuffer->GetWidth() - 1, 0));
        py = std::clamp(py, 0, std::max(backBuffer->GetHeight() - 1, 0));
    }
}

bool CApplication::HandleQuitButton(int32_t px, int32_t py, int kind) {
    // The button needs both pictures, and the first sets its size. It sits in the top right
    // corner: 20 wide on a screen of 240, it takes x from 220 to 239.
    const CSurface* picture = quitButtonPictures[0];
    if (picture == nullptr || quitButtonPictures[1] == nullptr) return false;
    const int32_t logicalWidth = orientation == 0 ? screenWidth : screenHeight;
    const bool inside =
        px >= logicalWidth - picture->GetWidth() && px < logicalWidth && py >= 0 && py < picture->GetHeight();
    if (!inside) return false;
    if (kind == 1) {
        quitButtonPressed = true;
        redrawAll = true;
        return true;
    }
    if (kind == 2 && quitButtonPressed) {
        RequestQuit(2);
        return true;
    }
    return false;
}

int CApplication::OnCommand(CUiNode* /*sender*/, int /*command*/, const char* /*name*/, int /*data*/,
                            int32_t /*extra*/) {
    return 0;
}

// Stores the code and answers false, so each step of Startup can fail in one statement.
bool CApplication::StartupFails(StartupError code) {
    errorCode = code;
    return false;
}

// The order matters: borders and orientation are known before the metrics and surfaces that depend
// on them, and packs and sound are ready before CanStart, styles, fonts and the quit button, which
// may want to use them.
bool CApplication::Startup(int32_t width, int32_t height) {
    screenWidth = width;
    screenHeight = height;
    borderWidth = GetBorderWidth(width, height);
    borderHeight = GetBorderHeight();
    orientation = ChooseOrientation(width, height);
    // The value may come straight from the options record, so it can be out of range.
    if (orientation < 0 || orientation > 2) return StartupFails(kErrorScreen);
    // The metrics get the size as the player sees it: a turned 240 x 320 screen is passed as 320 x
    // 240.
    const bool upright = orientation == 0;
    if (!SetupScreenMetrics(upright ? width : height, upright ? height : width))
        return StartupFails(kErrorScreen);
    if (!CreateBackBuffer(width, height, borderWidth, borderHeight)) return StartupFails(kErrorBackBuffer);
    if ((borderWidth > 0 || borderHeight > 0) &&
        !CreateBorderSurfaces(width, height, borderWidth, borderHeight)) {
        return StartupFails(kErrorBorders);
    }
    if (packsOn) {
        const StartupError packError = OpenPacks();
        if (packError != kStartupOk) return StartupFails(packError);
    }
    // No result is checked, as missing sound does not stop the program.
    StartSound();
    if (!CanStart()) return StartupFails(kErrorCannotStart);
    ResetKeyState();
    if (!LoadStyles()) return StartupFails(kErrorStyles);
    if (!CreateFonts()) return StartupFails(kErrorFonts);
    if (!LoadQuitButton()) return StartupFails(kErrorQuitButton);
    errorCode = kStartupOk;
    return true;
}

int32_t CApplication::ChooseOrientation(int32_t width, int32_t height) {
    const bool rotatable = (width == 480 && height == 640) || (width == 240 && height == 320);
    if (!allowRotation || !rotatable) return 0;
    // Without an options record the choice counts as unset.
    int32_t unused = -2;
    // A reference, so the choices below are written back into the options record, or into the
    // throwaway variable. They reach storage only when SaveGlobalOptions runs.
    int32_t& chosen = options != nullptr ? options->orientation : unused;
    int32_t result;
    // A stored 0 is treated like -2, unset, and follows the program's preference. With forced
    // rotation and a preference of 0, the result becomes 1 and 1 is stored. A stored 2 that was
    // really loaded is kept.
    if (chosen == -2 || chosen == 0) {
        result = preferredOrientation;
        chosen = -2;
    } else if (optionsWereReset) {
        result = preferredOrientation;
        chosen = preferredOrientation;
    } else {
        result = chosen;
    }
    if (forceRotation && result == 0) {
        result = 1;
        chosen = 1;
    }
    return result;
}

bool CApplication::CreateBackBuffer(int32_t width, int32_t height, int32_t borderW, int32_t borderH) {
    // Borders take their size from both sides: width 320 with borders of 40 leaves 240.
    const int32_t bufferW = width - 2 * std::max(borderW, 0);
    const int32_t bufferH = height - 2 * std::max(borderH, 0);
    if (backBuffer == nullptr) backBuffer = NewSurface();
    // Borders that leave no screen between them are as much a failure as missing memory.
    if (backBuffer == nullptr || bufferW <= 0 || bufferH <= 0 || !backBuffer->Create(bufferW, bufferH))
        return false;
    backBuffer->FreeAlpha();
    backBuffer->Clear(0, 0, 0);
    return true;
}

bool CApplication::CreateBorderSurfaces(int32_t width, int32_t height, int32_t borderW, int32_t borderH) {
    // The surfaces are either columns at the sides or strips above and below. When both border
    // sizes are set the columns win: 320 x 240 with borderW 40 gives surfaces of 40 x 240.
    const int32_t surfaceW = borderW > 0 ? borderW : width;
    const int32_t surfaceH = borderW > 0 ? height : borderH;
    for (CSurface*& border : borderSurfaces) {
        if (border == nullptr) border = NewSurface();
        if (border == nullptr || !border->Create(surfaceW, surfaceH)) return false;
        border->FreeAlpha();
        border->Clear(0, 0, 0);
    }
    return true;
}

// The folder already ends in a backslash, so the name is simply appended. The pack comes in by
// reference, so a failed open releases the caller's own pointer.
bool CApplication::OpenPack(CPakFile*& pack, const CHeapString& name) {
    CHeapString folder;
    GetAppDirectory(folder);
    CHeapString path;
    CHeapString::Concat(path, folder, name);
    if (pack->Open(path.CStr()) == kPakSuccess) return true;
    ReleaseOwned(pack);
    return false;
}

// Packs from an earlier call are let go first. In single-pack mode the common pack is the only
// one, with error codes of its own. If the device pack fails, the common one stays open.
CApplication::StartupError CApplication::OpenPacks() {
    CHeapString name;
    ReleaseOwned(commonPack);
    ReleaseOwned(devicePack);
    commonPack = new (std::nothrow) CPakFile(this);
    if (commonPack == nullptr) return singlePack ? kErrorSinglePackMemory : kErrorCommonPackMemory;
    GetCommonPakName(name);
    if (!OpenPack(commonPack, name)) return singlePack ? kErrorSinglePack : kErrorCommonPack;
    if (singlePack) return kStartupOk;
    devicePack = new (std::nothrow) CPakFile(this);
    if (devicePack == nullptr) return kErrorDevicePackMemory;
    GetDevicePakName(name);
    return OpenPack(devicePack, name) ? kStartupOk : kErrorDevicePack;
}

void CApplication::StartSound() {
    if (soundManager == nullptr) soundManager = NewSoundManager();
    if (soundManager == nullptr) return;
    // Called before Init, so a program can prepare the new manager; its answer is not used.
    OnSoundCreated();
    if (!soundManager->Init()) {
        // No sound device: the program runs silent.
        ReleaseOwned(soundManager);
        return;
    }
    soundManager->EnableSound(IsSoundEnabled());
    soundManager->EnableMusic(IsMusicEnabled());
    soundManager->SetSoundVolume(GetSoundVolume());
    soundManager->SetMusicVolume(GetMusicVolume());
}

bool CApplication::RunFrame() {
    Update();
    Draw();
    DrawQuitButton();
    // The pictures are drawn over the border surfaces, so the quit button has to be drawn again on
    // top of them before the borders are presented. The flag is cleared last because
    // DrawQuitButton still reads it.
    if (redrawAll) {
        CentreBorderPictures();
        DrawQuitButton();
        if (g_borderPresenter != nullptr) g_borderPresenter(*this);
        redrawAll = false;
    }
    return true;
}

void CApplication::DrawQuitButton() {
    CSurface* picture = quitButtonPictures[quitButtonPressed ? 1 : 0];
    if (picture == nullptr) return;
    // Without borders the button lies in the back buffer and is drawn anew each frame, over
    // whatever Draw put there.
    CSurface* target = backBuffer;
    if (borderWidth > 0 || borderHeight > 0) {
        // On a border the button is drawn only when the borders are shown again.
        if (!redrawAll) return;
        target = borderSurfaces[1];
    }
    if (target == nullptr) return;
    picture->Draw(target, target->GetWidth() - picture->GetWidth(), 0, 0, 0, 0, 0);
}

void CApplication::CentreBorderPictures() {
    CSurface* first = borderSurfaces[0];
    CSurface* second = borderSurfaces[1];
    CSurface* side = borderPictures[0];
    CSurface* top = borderPictures[1];
    CSurface* bottom = borderPictures[3];
    // Pictures sit against the edge next to the screen and are centred along it. A side picture 30
    // wide on columns of 40 starts at x = 10 on the first and at 0 on the second. Top and bottom
    // pictures take precedence over the side one.
    if (first != nullptr) {
        if (top != nullptr) {
            top->Draw(first, (first->GetWidth() - top->GetWidth()) / 2, first->GetHeight() - top->GetHeight(),
                      0, 0, 0, 0);
        } else if (side != nullptr) {
            side->Draw(first, first->GetWidth() - side->GetWidth(),
                       (first->GetHeight() - side->GetHeight()) / 2, 0, 0, 0, 0);
        }
    }
    if (second != nullptr) {
        if (bottom != nullptr) {
            bottom->Draw(second, (second->GetWidth() - bottom->GetWidth()) / 2, 0, 0, 0, 0, 0);
        } else if (side != nullptr) {
            side->Draw(second, 0, (second->GetHeight() - side->GetHeight()) / 2, 0, 0, 0, 0);
        }
    }
}

int CApplication::TranslateKey(int32_t /*keyCode*/) {
    // -1 is not a key index, so OnKey ignores it.
    return -1;
}

bool CApplication::SaveResume() {
    return true;
}

bool CApplication::LoadResume() {
    return true;
}

bool CApplication::SetupScreenMetrics(int32_t /*width*/, int32_t /*height*/) {
    // With this answer Startup ends in kErrorScreen, so a program must supply its own version.
    return false;
}

bool CApplication::LoadQuitButton() {
    // Having no quit button is no failure: with the pictures null, drawing and hit testing both do
    // nothing.
    return true;
}

bool CApplication::SupportsFullResolution() {
    return true;
}

bool CApplication::CanStart() {
    return true;
}

void CApplication::GetDefaultName(CHeapString& out) {
    out = "empty";
}

bool CApplication::DefaultTrueQueryA() {
    return true;
}

bool CApplication::DefaultTrueQueryB() {
    return true;
}

CStyleSheet* CApplication::GetStyleSheet() {
    return nullptr;
}

CImageResourceList* CApplication::GetImageList() {
    return nullptr;
}

bool CApplication::DefaultFalseQueryA() {
    return false;
}

bool CApplication::DefaultFalseQueryB() {
    return false;
}

bool CApplication::OnSoundCreated() {
    return true;
}

bool CApplication::IsSoundEnabled() {
    // muteAll silences sound and music without changing their own switches. With no options record
    // both are off.
    return options != nullptr && options->soundOn && !options->muteAll;
}

bool CApplication::IsMusicEnabled() {
    return options != nullptr && options->musicOn && !options->muteAll;
}

int32_t CApplication::GetSoundVolume() {
    return options != nullptr ? options->soundVolume : 0;
}

int32_t CApplication::GetMusicVolume() {
    return options != nullptr ? options->musicVolume : 0;
}

// The record and the running manager are each set if they exist, so a volume chosen while there is
// no sound device is still remembered. Nothing is saved here.
void CApplication::SetSoundVolume(int32_t volume) {
    if (options != nullptr) options->soundVolume = volume;
    if (soundManager != nullptr) soundManager->SetSoundVolume(volume);
}

void CApplication::SetMusicVolume(int32_t volume) {
    if (options != nullptr) options->musicVolume = volume;
    if (soundManager != nullptr) soundManager->SetMusicVolume(volume);
}

bool CApplication::LoadStyles() {
    return true;
}

void CApplication::GetAppDirectory(CHeapString& out) {
    char path[4096];
    // The link names the running program. readlink adds no terminator, so one byte is left free
    // for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    out = "";
    if (length <= 0) return;
    path[length] = '\0';
    char* lastSlash = std::strrchr(path, '/');
    if (lastSlash == nullptr) return;
    // Keeps the last slash: "/opt/game/run" ends up as "\opt\game\". On any failure the result
    // stays empty, and paths built on it are relative.
    lastSlash[1] = '\0';
    for (char* c = path; *c != '\0'; ++c) {
        if (*c == '/') *c = '\\';
    }
    out = path;
}

void CApplication::CreateDirectories(const CHeapString& path) {
    CHeapString appDirectory;
    GetAppDirectory(appDirectory);
    if (path.IsEmpty() || path == appDirectory) return;
    const char* text = path.CStr();
    // Creates the parents first, since mkdir makes one level at a time: "\home\me\save" tries
    // \home, then \home\me, and after the loop the whole path. The leading backslash is skipped
    // because nothing comes before it.
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\\' && c > text) CreateFolderIfMissing(text, static_cast<size_t>(c - text));
    }
    CreateFolderIfMissing(text, std::strlen(text));
}

bool CApplication::LoadGlobalOptions() {
    if (options == nullptr && !CreateOptions()) return false;
    // CreateOptions may report success without having made a record, so the pointer is checked
    // again.
    if (options == nullptr) return false;
    options->Reset();
    // A Load that fails may have filled some of the fields, hence the second Reset. Missing
    // options still count as success; ChooseOrientation uses the flag to prefer the program's
    // orientation over the stored one.
    optionsWereReset = !options->Load(this);
    if (optionsWereReset) options->Reset();
    return true;
}

bool CApplication::SaveGlobalOptions() {
    return options != nullptr && options->Save(this);
}

void CApplication::GetUiDirectory(CHeapString& out) {
    out = "";
}

bool CApplication::OnChar(int /*character*/) {
    return true;
}

bool CApplication::TogglePauseDialog() {
    return true;
}

int CApplication::ComputeDeviceType(int32_t /*width*/, int32_t /*height*/) {
    return 0;
}

int CApplication::GetDeviceType() {
    // 0 means not yet known, so a ComputeDeviceType that answers 0 is asked again each time; any
    // other answer is kept. Before the back buffer exists there is no size to judge by.
    if (deviceType == 0 && backBuffer != nullptr) {
        deviceType = ComputeDeviceType(backBuffer->GetWidth(), backBuffer->GetHeight());
    }
    return deviceType;
}

int32_t CApplication::GetBorderWidth(int32_t /*width*/, int32_t /*height*/) {
    // With 0 here and in GetBorderHeight the back buffer covers the whole screen and no border
    // surfaces are made.
    return 0;
}

int32_t CApplication::GetBorderHeight() {
    return 0;
}

CBitmapFont* CApplication::GetDefaultFont() {
    return nullptr;
}

int32_t CApplication::GetHudMetric(int32_t /*index*/) const {
    return 0;
}

int32_t CApplication::GetScrollMetric(int32_t /*index*/) const {
    return 0;
}

int32_t CApplication::GetScreenOrientation() const {
    return orientation;
}

ColourKeySettings CApplication::GetColourKeySettings() const {
    return ColourKeySettings{colourKey[0], colourKey[1], colourKey[2], colourKeyThreshold};
}

CSurface* CApplication::NewSurface() {
    // Null when memory runs out, like the other factories here, so callers test the result.
    return new (std::nothrow) CSurface(this);
}

bool CApplication::OpenExtraPak(const char* path) {
    // The previous extra pack is gone even if the new one cannot be opened. Unlike in OpenPack,
    // the path is used as given, without the program's folder in front.
    ReleaseOwned(extraPack);
    extraPack = new (std::nothrow) CPakFile(this);
    if (extraPack == nullptr) return false;
    if (extraPack->Open(path) == kPakSuccess) return true;
    ReleaseOwned(extraPack);
    return false;
}

CSoundInterface* CApplication::NewSoundManager() {
    return new (std::nothrow) CSoundManager(this);
}

CFileStream* CApplication::NewFileStream() {
    return new (std::nothrow) CFileStream();
}

CMemoryStream* CApplication::NewMemoryStream() {
    return new (std::nothrow) CMemoryStream();
}

void CApplication::SetFrameRate(int32_t fps, bool limiter) {
    // The period is in whole milliseconds: 25 frames give 40, 60 give 16, and rates from 30 to 34
    // all give 30. A rate of 0 or less leaves the period as it was but still sets the limiter.
    if (fps >= 30 && fps <= 34) {
        framePeriod = 30;
    } else if (fps > 0) {
        framePeriod = 1000 / fps;
    }
    frameLimiter = limiter;
}

// Only leaves a note: the frame in progress runs to its end, and RunFrame still answers true. A
// later call replaces the code.
void CApplication::RequestQuit(int32_t code) {
    quitCode = code;
    quitRequested = true;
}

bool CApplication::IsKeyIndex(int32_t index) {
    return index >= 0 && index < kKeyCount;
}

void CApplication::BlockKey(int32_t index) {
    if (IsKeyIndex(index)) keyBlocked[index] = 1;
}

bool CApplication::IsKeyBlocked(int32_t index) const {
    return IsKeyIndex(index) && keyBlocked[index] != 0;
}

void CApplication::ClearKeyBlocks() {
    for (int32_t& blocked : keyBlocked)
        blocked = 0;
}

// Which keys are down is left alone; ReleaseAllKeys is what clears that.
void CApplication::ResetKeyState() {
    ReleasePointerCapture();
    ClearKeyBlocks();
}

void CApplication::ReleaseAllKeys() {
    for (int32_t i = 0; i < kKeyCount; ++i) {
        if (keyDown[i] == 0) continue;
        // Marked as up before the node hears of it, so a handler that looks finds the key
        // released. The release goes past the blocks, so a blocked key's release is delivered too,
        // and the blocks remain.
        keyDown[i] = 0;
        repeatCount[i] = 0;
        CUiNode::OnKey(i, false);
    }
}

// The node is not owned. It has to give up the capture before it is destroyed, or OnPointer would
// call into a dead object.
void CApplication::SetPointerCapture(CUiNode* node) {
    pointerCapture = node;
}

void CApplication::ReleasePointerCapture() {
    pointerCapture = nullptr;
}

CUiNode* CApplication::GetPointerCapture() const {
    return pointerCapture;
}

bool CApplication::IsLeftSoftKey() const {
    return lastKey == kKeyCodeSoftLeft;
}

bool CApplication::IsRightSoftKey() const {
    return lastKey == kKeyCodeSoftRight;
}

int32_t CApplication::GetVolumeStep() const {
    return volumeStep;
}

void CApplication::SetOrientationOption(int32_t value) {
    // When rotation is both allowed and forced, 0 becomes 1. The value is only the preference that
    // ChooseOrientation falls back on at Startup; the current orientation does not change.
    preferredOrientation = value == 0 && allowRotation && forceRotation ? 1 : value;
}

const CHeapString& CApplication::GetRegistryDirectory(CHeapString& out, const char* keyPath,
                                                      const char* valueName) {
    if (saveFolderPending) {
        // The lookup runs once, so later calls get the same folder whatever key they name. The
        // flag goes down first, so a failed lookup is not repeated either.
        saveFolderPending = false;
        // The program's own folder stands unless the registry names one that exists or can be
        // created.
        GetAppDirectory(saveFolder);
        CHeapString value;
        if (g_registryReader != nullptr && g_registryReader(keyPath, valueName, value) && !value.IsEmpty() &&
            value.Length() < kMaxRegistryValue) {
            const CHeapString folder = ToEnginePath(value);
            CHeapString systemFolder = ToSystemPath(folder.CStr(), static_cast<size_t>(folder.Length()));
            if (!FolderExists(systemFolder)) CreateDirectoryPath(folder);
            // Looked for again, as the creation reports nothing. The added backslash matches the
            // form of GetAppDirectory, so file names can be appended directly: "/home/me/save/"
            // ends up as "\home\me\save\".
            if (FolderExists(systemFolder)) CHeapString::Concat(saveFolder, folder, CHeapString("\\"));
        }
    }
    out = saveFolder;
    return saveFolder;
}

void CApplication::CreateDirectoryPath(const CHeapString& path) {
    // The class is named outright, so a subclass's own CreateDirectories is not used here.
    CApplication::CreateDirectories(path);
}
