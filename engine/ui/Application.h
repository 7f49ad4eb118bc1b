#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/core/FileContext.h"
#include "engine/core/HeapString.h"
#include "engine/graphics/ImageHost.h"
#include "engine/graphics/SurfaceHost.h"
#include "engine/ui/DirtyRect.h"
#include "engine/ui/UiNode.h"

class CApplication;
class CBitmapFont;
class CFileStream;
class CGlobalOptions;
class CImageResourceList;
class CMemoryStream;
class CPakFile;
class CSoundInterface;
class CStyleSheet;
class CSurface;

// The host's stand-ins for what the engine asks of the operating system outside the frame. The platform
// installs them at start; without them no setting is found and no border is shown.
// A text setting `valueName` under `keyPath`; false when there is none.
using RegistryReader = bool (*)(const char* keyPath, const char* valueName, CHeapString& value);
void SetRegistryReader(RegistryReader reader);
// Shows the application's border surfaces.
using BorderPresenter = void (*)(CApplication& app);
void SetBorderPresenter(BorderPresenter presenter);
// A message box with a caption over the program; without a presenter the text goes to the error-message sink.
using MessageBoxPresenter = void (*)(const char* caption, const char* text);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
void PresentMessageBox(const char* caption, const char* text);

// The engine's application: root of the UI tree (its children are the screens), owner of the engine-wide
// resources, receiver of every key, character and stylus event of the platform layer, and the place where
// one frame runs. Its virtual operations are what the engine asks of the game and the steps the game adds.
// The streams, the surfaces and the picture loaders see it through the small interfaces they declare.
class CApplication : public CUiNode, public CFileContext, public CSurfaceHost, public CImageHost {
public:
    static constexpr int32_t kKeyCount = 32;
    static constexpr int32_t kMaxDirtyRects = 400;
    // Longest setting value the save folder may come from, in bytes with its NUL.
    static constexpr int32_t kMaxRegistryValue = 260;
    // Start-up failures of the engine's steps, left in errorCode. A game numbers its own steps' failures
    // after kErrorLastEngine.
    enum StartupError : int32_t {
        kStartupOk = 0,
        kErrorScreen = 1,
        kErrorBackBuffer = 3,
        kErrorBorders = 4,
        kErrorSinglePackMemory = 7,
        kErrorSinglePack = 8,
        kErrorCommonPackMemory = 9,
        kErrorCommonPack = 10,
        kErrorDevicePackMemory = 11,
        kErrorDevicePack = 12,
        kErrorCannotStart = 13,
        kErrorStyles = 14,
        kErrorFonts = 15,
        kErrorQuitButton = 16,
        kErrorLastEngine = kErrorQuitButton,
    };

    CApplication();
    ~CApplication() override;

    CSurfaceHost* GetSurfaceHost() override { return this; }
    CFileContext* GetFileContext() override { return this; }

    void Update() override;
    // Key indexes outside 0..31 are ignored; a blocked key's events and a second press of a held key
    // are swallowed.
    bool OnKey(int key, bool down) override;
    // kind 1 down, 2 up, 3 move; 4 is ignored. Display coordinates, mapped into the back buffer.
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    // A command that climbs this far is unhandled.
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    // The engine start-up; on false errorCode tells which step failed.
    virtual bool Startup(int32_t width, int32_t height);
    virtual bool RunFrame();
    virtual void Pause() = 0;
    // Host key code to key index 0..31, or -1.
    virtual int TranslateKey(int32_t keyCode);
    virtual bool SaveResume();
    virtual bool LoadResume();
    virtual bool SetupScreenMetrics(int32_t width, int32_t height);
    virtual bool LoadQuitButton();
    virtual bool SupportsFullResolution();
    virtual bool CanStart();
    virtual void GetDefaultName(CHeapString& out);
    virtual bool DefaultTrueQueryA();
    virtual bool DefaultTrueQueryB();
    virtual CStyleSheet* GetStyleSheet();
    CImageResourceList* GetImageList() override;
    virtual bool DefaultFalseQueryA();
    // Creates the options object in `options`.
    virtual bool CreateOptions() = 0;
    virtual bool DefaultFalseQueryB();
    // Called between creating the sound manager and initialising it.
    virtual bool OnSoundCreated();
    virtual bool IsSoundEnabled();
    virtual bool IsMusicEnabled();
    virtual int32_t GetSoundVolume();
    virtual int32_t GetMusicVolume();
    virtual void SetSoundVolume(int32_t volume);
    virtual void SetMusicVolume(int32_t volume);
    virtual bool CreateFonts() = 0;
    virtual bool LoadStyles();
    // The program's folder with a trailing backslash.
    virtual void GetAppDirectory(CHeapString& out);
    void GetImageDirectory(CHeapString& out) override = 0;
    virtual void GetSoundDirectory(CHeapString& out) = 0;
    void GetSaveDirectory(CHeapString& out) override = 0;
    virtual void GetCommonPakName(CHeapString& out) = 0;
    virtual void GetDevicePakName(CHeapString& out) = 0;
    // Creates every missing folder of a backslash-separated path.
    virtual void CreateDirectories(const CHeapString& path);
    // Reads the options file; a missing or damaged one gives the defaults and sets optionsWereReset.
    // False only when there is no options object.
    virtual bool LoadGlobalOptions();
    // False when there is no options object or the file could not be written.
    virtual bool SaveGlobalOptions();
    virtual void GetUiDirectory(CHeapString& out);
    virtual bool OnChar(int character);
    virtual bool TogglePauseDialog();
    virtual int ComputeDeviceType(int32_t width, int32_t height);
    virtual int GetDeviceType();
    virtual int32_t GetBorderWidth(int32_t width, int32_t height);
    virtual int32_t GetBorderHeight();
    virtual CBitmapFont* GetDefaultFont();
    // A value of the device's HUD or scroll metric table, which the game fills and the engine's lists and
    // labels read; 0 here, and for an index outside the table.
    virtual int32_t GetHudMetric(int32_t index) const;
    virtual int32_t GetScrollMetric(int32_t index) const;

    int32_t GetScreenOrientation() const override;
    ColourKeySettings GetColourKeySettings() const override;
    // A surface bound to this application; null when memory runs out.
    CSurface* NewSurface() override;

    // 30 to 34 frames per second all give 30 ms.
    void SetFrameRate(int32_t fps, bool limiter);
    void RequestQuit(int32_t code);
    void BlockKey(int32_t index);
    bool IsKeyBlocked(int32_t index) const;
    void ClearKeyBlocks();
    // Releases the pointer capture and clears every key block.
    void ResetKeyState();
    // For a lost focus, when the host will not see the releases of held keys: every key that is down
    // goes up, and the screens are told so.
    void ReleaseAllKeys();
    void SetPointerCapture(CUiNode* node);
    void ReleasePointerCapture();
    CUiNode* GetPointerCapture() const;
    bool IsLeftSoftKey() const;
    bool IsRightSoftKey() const;
    int32_t GetVolumeStep() const;
    void SetOrientationOption(int32_t value);
    // The folder named by a setting, found once and kept: created when missing, with a trailing backslash.
    // Every failure gives the program's folder.
    const CHeapString& GetRegistryDirectory(CHeapString& out, const char* keyPath, const char* valueName);
    void CreateDirectoryPath(const CHeapString& path);
    // Replaces the extra pack, which memory streams search last; false when the pack cannot be opened.
    bool OpenExtraPak(const char* path);
    // The engine's sound manager, not yet initialised; null when memory runs out.
    CSoundInterface* NewSoundManager();
    CFileStream* NewFileStream();
    CMemoryStream* NewMemoryStream();
    // A pseudo-random integer in [0, n); 0, without a draw, when n is below 2. In line, so that a caller's
    // constant n is divided by as a constant.
    static int32_t RandomInt(int32_t n) { return n < 2 ? 0 : std::rand() % n; }

    int32_t lastKey = 0;
    bool stylusDown = false;
    bool redrawAll = true;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    CSoundInterface* soundManager = nullptr;
    CSurface* backBuffer = nullptr;
    CSurface* borderSurfaces[2] = {};
    DirtyRect dirtyRects[kMaxDirtyRects];
    int32_t dirtyCount = 0;
    int32_t borderWidth = 0;
    int32_t borderHeight = 0;
    int32_t displayMode = 0;
    bool allowRotation = false;
    bool forceRotation = false;
    bool showFps = false;
    bool frameLimiter = true;
    int32_t framePeriod = 30;
    CHeapString versionText{" "};
    CHeapString buildDateText;
    // The shop's address, for texts that show it; the program names it.
    CHeapString shopLink;
    CSurface* borderPictures[4] = {};
    int32_t deviceType = 0;
    bool keyRepeat = false;
    bool repeatArrowsOnly = true;
    int32_t repeatDelay = 15;
    bool quitRequested = false;
    int32_t keyDown[kKeyCount] = {};
    int32_t repeatCount[kKeyCount] = {};
    int32_t keyBlocked[kKeyCount] = {};
    CUiNode* pointerCapture = nullptr;
    int32_t orientation = 0;
    int32_t volumeStep = 5;
    CSurface* quitButtonPictures[2] = {};
    bool quitButtonPressed = false;
    bool saveFolderPending = true;
    CHeapString saveFolder;
    CGlobalOptions* options = nullptr;
    bool optionsWereReset = false;
    int32_t preferredOrientation = 1;
    int32_t colourKeyThreshold = 128;
    int32_t colourKey[3] = {255, 0, 255};
    bool clearScreenAtStart = false;
    int32_t errorCode = 0;
    bool muteKeyClicks = true;
    int32_t quitCode = 0;

private:
    bool StartupFails(StartupError code);
    int32_t ChooseOrientation(int32_t width, int32_t height);
    bool CreateBackBuffer(int32_t width, int32_t height, int32_t borderW, int32_t borderH);
    bool CreateBorderSurfaces(int32_t width, int32_t height, int32_t borderW, int32_t borderH);
    // The start-up error code, 0 when the packs are open.
    StartupError OpenPacks();
    bool OpenPack(CPakFile*& pack, const CHeapString& name);
    void StartSound();
    void DrawQuitButton();
    void CentreBorderPictures();
    bool HandleQuitButton(int32_t px, int32_t py, int kind);
    void MapFromDisplay(int32_t& px, int32_t& py) const;
    // Past the borders, clamped to the back buffer.
    void MapIntoBackBuffer(int32_t& px, int32_t& py) const;
    void RepeatHeldKeys();
    static bool IsKeyIndex(int32_t index);
};
