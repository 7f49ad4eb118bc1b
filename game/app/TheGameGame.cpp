/*
 * Ties the application together: it starts the engine and builds the shared resources, owns the
 * open screen, and handles options, sound and the resume slot. Commands do not switch screens on
 * the spot: OnCommand records a request, and RunScreenRequest, called around each engine update,
 * saves a level being left, closes the old screen and opens the next. The screens use the sprite
 * bank, fonts, type tables and shared background held here, so startup builds these before the
 * loader opens and the destructor closes the screens before freeing them. The save slots call back
 * into the save and resume methods at the end.
 */
#include "game/app/TheGameGame.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "engine/core/GameKey.h"
#include "engine/core/HandheldKey.h"
#include "engine/core/Memory.h"
#include "engine/core/RecordStoreAccess.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/core/SoundInterface.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/PlatformQueries.h"
#include "engine/graphics/SpriteRotator.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/ImageListFile.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/UiCheckBox.h"
#include "engine/ui/UiCommand.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTuner.h"
#include "game/app/FailureReport.h"
#include "game/app/GameOptions.h"
#include "game/app/InstructionsScreen.h"
#include "game/app/LoaderScreen.h"
#include "game/app/LoaderTips.h"
#include "game/app/MapScreen.h"
#include "game/app/MenuLayouts.h"
#include "game/app/MusicTrack.h"
#include "game/app/StartMenuScreen.h"
#include "game/common/AppEvent.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/DeviceType.h"
#include "game/common/HudMetric.h"
#include "game/common/LanguageManager.h"
#include "game/common/SoundEffectTable.h"
#include "game/map/CellImageCache.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/play/TutorialPointer.h"

namespace {

constexpr int32_t kRotatorSteps = 360;
constexpr int32_t kSpriteBankStep = 40;
// Must stay 2 to the power of kRandomShift, because Random divides by it with a shift.
constexpr int32_t kRandomRange = 512;
constexpr int32_t kRandomShift = 9;
constexpr int32_t kMaxVolume = 100;
constexpr int32_t kVolumeStep = 5;
constexpr int32_t kVersionString = 4;
constexpr int32_t kBuildDateString = 5;

constexpr const char* kSaveStoreFile = "saveresume.dat";
constexpr const char* kGameNotSaved = "Could not save the game!";
constexpr const char* kLevelNotLoaded =
    "The level could not be loaded: its level file or saved game is missing or damaged.";
constexpr const char* kOptionsNotSaved = "Could not save the options!";
constexpr const char* kScreenNotOpened = "The game cannot go on: the next screen could not be opened.";
constexpr const char* kStyleSheetFile = "dv_styles.txt";
constexpr const char* kSpriteListFile = "dv_sprites.txt";
constexpr const char* kLanguageListFile = "LangInfo.def";
constexpr const char* kSettingsKey = "SOFTWARE\\Apps\\Pelmora Dustvale";
constexpr const char* kSaveFolderValue = "SaveDir";

// The screen is set before its Init, which may ask what is open (the scenario map saves the resume slot).
bool OpenScreen(CUiRoot*& slot, CUiRoot* screen) {
    slot = screen;
    if (screen == nullptr) return false;
    if (screen->Init()) return true;
    // A failed screen is released here, so the callers only pass the result on.
    ReleaseUiElement(slot);
    return false;
}

bool Is(const char* name, const char* expected) {
    return name != nullptr && std::strcmp(name, expected) == 0;
}

void Append(CHeapString& out, const char* tail) {
    // The text is taken aside first because out is both a source and the target of the join.
    const CHeapString head(out);
    CHeapString::Concat(out, head, CHeapString(tail));
}

}  // namespace

CTheGameGame* CTheGameGame::Create() {
    return new (std::nothrow) CTheGameGame;
}

CTheGameGame::CTheGameGame() {
    packsOn = true;
    singlePack = false;
    clearScreenAtStart = true;
    SetFrameRate(33, true);
}

CTheGameGame::~CTheGameGame() {
    // Comes before the screens close, since GetSavableScreen looks at the ones that are open.
    // After a quit request no save is made here.
    if (!IsQuitRequested()) SaveResume();
    // The screens go first: a screen's objects may still point into the type tables.
    CloseAllScreens();
    buildingTypes.DeleteAll();
    characterTypes.DeleteAll();
    ReleaseOwned(rotator);
    ReleaseOwned(language);
    ReleaseOwned(spriteBank);
    // Both fonts belong to the style sheet, so the pointers are dropped, not freed, before it
    // goes.
    mainFont = nullptr;
    smallFont = nullptr;
    ReleaseOwned(styleSheet);
    if (options != nullptr && !SaveGlobalOptions()) ReportFailure(kOptionsNotSaved);
    ReleaseOwned(saveStore);
    ReleaseOwned(soundEffects);
    ReleaseOwned(sharedBackground);
    ReleaseOwned(miniMapSurface);
    for (SharedLayout& cached : layoutCache)
        ReleaseOwned(cached.layout);
}

void CTheGameGame::Update() {
    // Every frame presents the whole back buffer.
    dirtyCount = 0;
    // The first call takes a request left over from before this frame, the second one raised
    // during the update, when the handlers of the old screen have returned and it can be deleted.
    RunScreenRequest();
    CApplication::Update();
    RunScreenRequest();
}

bool CTheGameGame::StartupFails(int32_t code) {
    // Code 0 keeps the error the engine has already stored. The result is false in every case, so
    // callers can return it directly.
    if (code != 0) errorCode = code;
    RequestQuit(1);
    ReportStartupFailure(errorCode);
    return false;
}

bool CTheGameGame::Startup(int32_t width, int32_t height) {
    rotator = new (std::nothrow) CSpriteRotator(this, kRotatorSteps);
    if (rotator == nullptr || !rotator->BuildTables()) {
        ReleaseOwned(rotator);
        return StartupFails(kErrorRotator);
    }
    rotator->SetEnabled(1);
    // The engine has stored its own error code.
    if (!CApplication::Startup(width, height)) return StartupFails(0);
    // The steps report their own failure, so it is only passed on here; a second StartupFails
    // would report twice.
    if (!StartupGameSteps()) return false;
    if (!OpenLoader()) return StartupFails(kErrorLoader);
    return true;
}

bool CTheGameGame::StartupGameSteps() {
    // The order matters: scaling works on tables that are filled, and the two texts come out of a
    // language that is loaded. The first failing step ends the startup with its own code.
    if (!CreateSaveStore()) return StartupFails(kErrorSaveStore);
    // Takes its size from the back buffer, so this runs after the engine's own startup.
    sharedBackground = NewSurfaceOriented(this, backBuffer->GetWidth(), backBuffer->GetHeight(), false);
    if (sharedBackground == nullptr) return StartupFails(kErrorSharedBackground);
    if (!LoadSpriteLists()) return StartupFails(kErrorSpriteLists);
    if (!LoadLanguage()) return StartupFails(kErrorLanguage);
    if (!CreateTypeTables()) return StartupFails(kErrorTypeTables);
    if (!CreateSoundTable()) return StartupFails(kErrorSoundTable);
    ScaleTypeTables();
    versionText = language->String(kVersionString);
    buildDateText = language->String(kBuildDateString);
    return true;
}

bool CTheGameGame::CreateSaveStore() {
    saveStore = new (std::nothrow) CRecordStoreAccess(this);
    if (saveStore == nullptr) return false;
    CHeapString path;
    GetSaveDirectory(path);
    Append(path, kSaveStoreFile);
    saveStore->SetFile(path.CStr(), nullptr);
    return true;
}

bool CTheGameGame::LoadSpriteLists() {
    // Releases an earlier bank first, so a second call starts from an empty one.
    ReleaseOwned(spriteBank);
    spriteBank = new (std::nothrow) CImageResourceList(this, kSpriteBankStep);
    if (spriteBank == nullptr) return false;
    CHeapString path;
    GetUiBaseDirectory(path);
    Append(path, kSpriteListFile);
    return LoadImageListFile(this, path);
}

bool CTheGameGame::LoadLanguage() {
    language = new (std::nothrow) CLanguageManager(this);
    if (language == nullptr) return false;
    // Without a list the game still has its first language.
    language->ReadLanguageList(kLanguageListFile);
    return language->LoadStrings(0);
}

bool CTheGameGame::CreateTypeTables() {
    return CreateBuildingTypes(buildingTypes) && CreateCharacterTypes(characterTypes);
}

bool CTheGameGame::CreateSoundTable() {
    soundEffects = new (std::nothrow) CSoundEffectTable(this);
    return soundEffects != nullptr && FillSoundTable(*soundEffects);
}

void CTheGameGame::ScaleTypeTables() {
    const int32_t scale = metrics.scrollMetrics[kScrollDisplayScale];
    ScaleCharacterTypes(characterTypes, scale);
    ScaleBuildingTypes(buildingTypes, scale);
}

bool CTheGameGame::SetupScreenMetrics(int32_t width, int32_t height) {
    return ::SetupScreenMetrics(metrics, width, height);
}

int CTheGameGame::ComputeDeviceType(int32_t width, int32_t height) {
    // The :: reaches the free function; without it this method would call itself without end.
    return ::ComputeDeviceType(width, height);
}

int32_t CTheGameGame::GetHudMetric(int32_t index) const {
    // Index 0 is refused as well as those outside the table; both read as 0.
    return index > 0 && index < ScreenMetrics::kHudCount ? metrics.hudMetrics[index] : 0;
}

int32_t CTheGameGame::GetScrollMetric(int32_t index) const {
    return index > 0 && index < ScreenMetrics::kScrollCount ? metrics.scrollMetrics[index] : 0;
}

const char* CTheGameGame::String(int32_t id) const {
    // A single space rather than null until the language exists, so callers have text to draw.
    return language != nullptr ? language->Text(id) : " ";
}

const BuildingType* CTheGameGame::GetBuildingType(int32_t index) const {
    return index >= 0 && index < buildingTypes.count ? buildingTypes[index] : nullptr;
}

const CharacterType* CTheGameGame::GetCharacterType(int32_t index) const {
    return index >= 0 && index < characterTypes.count ? characterTypes[index] : nullptr;
}

bool CTheGameGame::GetGameplayView(Rect& view) {
    // view keeps its old contents when no level is open.
    if (gameplay == nullptr) return false;
    view = gameplay->GetViewRect();
    return true;
}

bool CTheGameGame::LoadQuitButton() {
    // Only a touch screen shows the quit button; this build has none.
    return !IsTouchPlatform();
}

bool CTheGameGame::CreateOptions() {
    options = new (std::nothrow) CGameOptions;
    return options != nullptr;
}

CGameOptions* CTheGameGame::GetGameOptions() const {
    // The cast holds because CreateOptions makes the object as a CGameOptions.
    return static_cast<CGameOptions*>(options);
}

bool CTheGameGame::LoadStyles() {
    styleSheet = new (std::nothrow) CStyleSheet(this);
    if (styleSheet == nullptr) return false;
    CHeapString path;
    GetUiDirectory(path);
    Append(path, kStyleSheetFile);
    return styleSheet->Load(path);
}

bool CTheGameGame::CreateFonts() {
    if (styleSheet == nullptr || !styleSheet->CreateFonts() || styleSheet->fontCount < 1) return false;
    // The first two fonts of the sheet are the main and the small one, so a sheet with fewer than
    // two fails. Styles are bound only after that.
    mainFont = styleSheet->fonts[0]->font;
    smallFont = styleSheet->fontCount > 1 ? styleSheet->fonts[1]->font : nullptr;
    if (mainFont == nullptr || smallFont == nullptr) return false;
    styleSheet->BindStyles();
    return true;
}

void CTheGameGame::GetImageDirectory(CHeapString& out) {
    // Worked out once and then served from the cache, so a later change of device type has no
    // effect while the cache is filled.
    if (imageFolderCache.IsEmpty()) {
        CHeapString program;
        GetAppDirectory(program);
        ImageDirectory(program, GetDeviceType(), imageFolderCache);
    }
    out = imageFolderCache;
}

void CTheGameGame::GetUiDirectory(CHeapString& out) {
    if (uiFolderCache.IsEmpty()) {
        CHeapString program;
        GetAppDirectory(program);
        UiDirectory(program, GetDeviceType(), uiFolderCache);
    }
    out = uiFolderCache;
}

void CTheGameGame::GetUiBaseDirectory(CHeapString& out) {
    GetAppDirectory(out);
    Append(out, "ui\\");
}

void CTheGameGame::GetSoundDirectory(CHeapString& out) {
    GetAppDirectory(out);
    Append(out, "Sounds\\");
}

void CTheGameGame::GetSaveDirectory(CHeapString& out) {
    GetRegistryDirectory(out, kSettingsKey, kSaveFolderValue);
}

void CTheGameGame::GetCommonPakName(CHeapString& out) {
    out = CommonPakName(GetDeviceType());
}

void CTheGameGame::GetDevicePakName(CHeapString& out) {
    const int type = GetDeviceType();
    // A device type that does not run still gets a name back, but the application is told to quit.
    if (!DeviceTypeRuns(type)) RequestQuit(1);
    out = DevicePakName(type);
}

int CTheGameGame::TranslateKey(int32_t keyCode) {
    const CGameOptions* gameOptions = GetGameOptions();
    return gameOptions != nullptr ? gameOptions->GameKeyOfCode(keyCode) : 0;
}

void CTheGameGame::Pause() {
    if (gameplay != nullptr) gameplay->PauseOnFocusLoss();
}

bool CTheGameGame::TogglePauseDialog() {
    return gameplay != nullptr && gameplay->TogglePause();
}

bool CTheGameGame::OnChar(int character) {
    // Only the start menu can make this false, when its page with the exit button is showing. For
    // the instructions the main menu is opened directly, without a recorded request.
    if (character != kKeyCodeBackspace) return true;
    if (gameplay != nullptr) {
        // The back key closes what stands over the level, or pauses it.
        gameplay->TogglePause();
    } else if (startMenu != nullptr) {
        return BackOnStartMenu();
    } else if (instructions != nullptr && !OpenMainMenu()) {
        QuitOnFailedSwitch();
    }
    return true;
}

bool CTheGameGame::BackOnStartMenu() {
    // The exit button marks the first page, behind which there is no other.
    if (startMenu->FindElement("btnExit") != nullptr) return false;
    // Only the about screen and the choose-key dialog close here. The menu's pages are modal too (each takes
    // every tap), but a page goes back through the recorded switch, or nothing would replace it.
    auto* menu = dynamic_cast<CStartMenuScreen*>(startMenu);
    if (menu != nullptr && menu->modalChild != nullptr) {
        // The menu hears of the removal through OnRemoveChild.
        CGameScreen* dialog = menu->modalChild;
        ReleaseUiElement(dialog);
        return true;
    }
    startMenu->RunBackAction();
    // Sends the menu the same command a finished back action gives, so it drops its slot labels
    // and hides Continue when there is no resume save.
    startMenu->OnCommand(startMenu, kCommandActionDone, "actionBack", 0, 0);
    return true;
}

// Every way of opening a screen here starts with this, so one screen is open at a time.
void CTheGameGame::CloseAllScreens() {
    ReleaseUiElement(startMenu);
    ReleaseUiElement(gameplay);
    ReleaseUiElement(loader);
    ReleaseUiElement(instructions);
    ReleaseUiElement(scenarioMap);
}

bool CTheGameGame::OpenMainMenu() {
    CloseAllScreens();
    return OpenScreen(startMenu, new (std::nothrow) CStartMenuScreen(this));
}

bool CTheGameGame::OpenLoader() {
    CloseAllScreens();
    return OpenScreen(loader, new (std::nothrow) CLoaderScreen(this));
}

bool CTheGameGame::OpenInstructions() {
    CloseAllScreens();
    return OpenScreen(instructions, new (std::nothrow) CInstructionsScreen(this));
}

bool CTheGameGame::OpenScenarioMap(int32_t mode) {
    CloseAllScreens();
    return OpenScreen(scenarioMap, new (std::nothrow) CMapScreen(this, mode));
}

bool CTheGameGame::CreateGameplayScreen() {
    // What the screens leaving now have loaded stays loaded until the level has taken its own pictures: a
    // level restarted or resumed over itself does not decode its sprites again.
    CImageHold previous;
    // All hand-overs must happen before CloseAllScreens, which destroys the old level and with it
    // whatever it still holds.
    if (spriteBank != nullptr) previous.HoldLoaded(*spriteBank);
    HudPictures hudPictures;
    if (gameplay != nullptr && gameplay->hud != nullptr) gameplay->hud->HandPicturesTo(hudPictures);
    // The exchange leaves null in the old tutorial pointer, so the star has a single holder.
    if (gameplay != nullptr && gameplay->tutorialPointer != nullptr)
        hudPictures.star = std::exchange(gameplay->tutorialPointer->star, nullptr);
    // The view does not change with the level, so neither do the surfaces of the cell-picture cache.
    CCellImageCache cellImages;
    if (gameplay != nullptr && gameplay->map != nullptr) gameplay->map->HandCellImagesTo(cellImages);
    CloseAllScreens();
    gameplay = new (std::nothrow) CGameplayScreen(this);
    if (gameplay == nullptr) return false;
    // The screen is only prepared: the caller sets levelIndex and then runs Init or LoadResume.
    gameplay->taskScripts = taskScripts;
    gameplay->previousPictures.TakeOver(previous);
    gameplay->previousHudPictures.TakeFrom(hudPictures);
    gameplay->previousCellImages.TakeOver(cellImages);
    return true;
}

bool CTheGameGame::StartLevel(int32_t scenarioIndex) {
    if (!CreateGameplayScreen()) return false;
    gameplay->levelIndex = scenarioIndex;
    if (gameplay->Init()) return true;
    ReleaseUiElement(gameplay);
    return false;
}

void CTheGameGame::RequestScreen(ScreenRequest request, int32_t value) {
    // A later request replaces an earlier one: its screen is the one that would be left open.
    pendingRequest = request;
    pendingValue = value;
}

void CTheGameGame::RunScreenRequest() {
    const ScreenRequest request = pendingRequest;
    if (request == ScreenRequest::None) return;
    // Cleared before the switch runs, so a request made while the next screen opens is kept for
    // the next call.
    pendingRequest = ScreenRequest::None;
    // A layout that cannot be read drops the request, and the open page stays.
    if (!NextLayoutLoads(request)) return;
    // Has to come before the opening, which closes the level and leaves nothing to save.
    LeaveLevel();
    if (!OpenRequestedScreen(request, pendingValue)) {
        QuitOnFailedSwitch();
        return;
    }
    if (auto* menu = dynamic_cast<CStartMenuScreen*>(startMenu); menu != nullptr && !screenNotice.IsEmpty())
        menu->PostMessage(screenNotice.CStr());
    // Also cleared when the new screen is not the menu, so an old notice does not turn up later.
    screenNotice = CHeapString();
}

void CTheGameGame::QuitOnFailedSwitch() {
    ReportFailure(kScreenNotOpened);
    RequestQuit(1);
}

const char* CTheGameGame::LayoutFileOf(ScreenRequest request) {
    switch (request) {
        case ScreenRequest::MainMenu:
            return MenuLayoutFile(*this);
        case ScreenRequest::Instructions:
            return CInstructionsScreen::kLayoutFile;
        case ScreenRequest::ScenarioMap:
            return MapLayoutFile(*this);
        default:
            // Null means there is no layout to test in advance, as for a level or a saved slot.
            return nullptr;
    }
}

// A page the player is on stays open when the layout of the next one cannot be read, and the player is told
// why. The loader is no page to stay on, and with nothing open there is nothing to keep.
bool CTheGameGame::NextLayoutLoads(ScreenRequest request) {
    const char* file = LayoutFileOf(request);
    const bool pageOpen =
        startMenu != nullptr || instructions != nullptr || scenarioMap != nullptr || gameplay != nullptr;
    if (file == nullptr || loader != nullptr || !pageOpen) return true;
    LayoutReader reader;
    // The document serves only as proof that the layout can be read and is deleted at once.
    CScreenLayout* document = reader.LoadScreenLayout(this, CHeapString(file));
    if (document != nullptr) {
        delete document;
        return true;
    }
    CHeapString text;
    text.Format("The page could not be opened: its layout %s is missing or damaged.", file);
    ReportFailure(text.CStr());
    return false;
}

void CTheGameGame::LeaveLevel() {
    if (gameplay == nullptr) return;
    // A level that failed to load is not saved, so the resume slot keeps what it had. The notice
    // reaches the player in the feed if the main menu opens next.
    if (gameplay->LoadFailed()) {
        ReportFailure(kLevelNotLoaded);
        screenNotice = kLevelNotLoaded;
        return;
    }
    // A level still loading is left unsaved. A failed save is reported but does not stop the
    // switch.
    if (!gameplay->IsLoading()) SaveResume();
}

CLevelHost* CTheGameGame::GetLevelHost() {
    return gameplay;
}

bool CTheGameGame::IsScrollMomentumOn() const {
    const CGameOptions* gameOptions = GetGameOptions();
    return gameOptions != nullptr && gameOptions->scrollMomentum != 0;
}

bool CTheGameGame::IsInstantJumpOn() const {
    const CGameOptions* gameOptions = GetGameOptions();
    return gameOptions != nullptr && gameOptions->instantJump != 0;
}

int32_t CTheGameGame::SecondKeyCode(int32_t gameKey) const {
    const CGameOptions* gameOptions = GetGameOptions();
    if (gameOptions == nullptr) return 0;
    // Two actions can have a second key; for the rest the answer is 0.
    if (gameKey == kGameKeyControlPanel) return gameOptions->secondKeyCode8;
    return gameKey == kGameKeyCancelSelection ? gameOptions->secondKeyCode9 : 0;
}

const char* CTheGameGame::TakeLoadingTip() {
    CGameOptions* gameOptions = GetGameOptions();
    if (gameOptions == nullptr) return nullptr;
    // The tip is fetched before the index moves on, so successive calls walk through the tips.
    const char* tip = GetTipText(gameOptions->tipIndex);
    AdvanceTipIndex(*gameOptions);
    return tip;
}

int32_t CTheGameGame::TakeFunFactIndex() {
    constexpr uint8_t kLastFunFact = 23;
    CGameOptions* gameOptions = GetGameOptions();
    if (gameOptions == nullptr) return 0;
    // Stored 22 is returned as 22 and leaves 23; stored 23 is returned and leaves 0; a stored
    // value above 23, such as 200, counts as 0 and leaves 1.
    const uint8_t index = gameOptions->funFactIndex <= kLastFunFact ? gameOptions->funFactIndex : 0;
    gameOptions->funFactIndex = index == kLastFunFact ? 0 : static_cast<uint8_t>(index + 1);
    return index;
}

CSurface* CTheGameGame::GetMiniMapSurface() {
    // Made at the first call and kept until the application ends, so levels share it. If it could
    // not be made, the next call tries again.
    if (miniMapSurface == nullptr) {
        miniMapSurface = NewSurfaceOriented(this, GetHudMetric(kHudMiniMapMaxWidth),
                                            GetHudMetric(kHudMiniMapMaxHeight), false);
    }
    return miniMapSurface;
}

bool CTheGameGame::OpenRequestedScreen(ScreenRequest request, int32_t value) {
    switch (request) {
        case ScreenRequest::MainMenu:
            return OpenMainMenu();
        case ScreenRequest::Instructions:
            return OpenInstructions();
        case ScreenRequest::StartLevel:
            return StartLevel(value);
        case ScreenRequest::ScenarioMap:
            return OpenScenarioMap(value);
        case ScreenRequest::Resume:
            return LoadResume();
        case ScreenRequest::LoadSlot:
            return LoadResumeFromSlot(value);
        case ScreenRequest::None:
            return true;
    }
    return true;
}

int CTheGameGame::OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) {
    switch (command) {
        case kCommandActivated:
            return OnActivated(name);
        case kCommandValueChanged:
            return OnValueChanged(sender, command, name, data, extra);
        case kCommandCheckBoxChanged:
            return OnCheckBox(name, data);
        default:
            return OnApplicationEvent(sender, command, name, data, extra);
    }
}

int CTheGameGame::OnActivated(const char* name) {
    if (Is(name, "btnHelp")) {
        RequestScreen(ScreenRequest::Instructions, 0);
    } else if (Is(name, "btnNewGame")) {
        // The new game starts from level 0 with no secondary scenario; the selection must be reset
        // before the map opens.
        scenarioSelection.Reset();
        SendCommand(this, kEventScenarioMap, name, 0);
    }
    return 1;
}

int CTheGameGame::OnValueChanged(CUiNode* sender, int command, const char* name, int value, int32_t extra) {
    if (Is(name, "tuner_fx_volume")) {
        SetEffectsVolume(value);
        return 1;
    }
    if (Is(name, "tuner_music_volume")) {
        SetMusicVolume(std::clamp(value, 0, kMaxVolume));
        return 1;
    }
    return CApplication::OnCommand(sender, command, name, value, extra);
}

void CTheGameGame::SetEffectsVolume(int value) {
    const int32_t volume = std::clamp(value, 0, kMaxVolume);
    // Compared after clamping and before the volume is stored: 105 at a current volume of 100 is
    // no change and plays nothing. The sample sound comes after the store, so it is heard at the
    // new volume.
    const bool changed = volume != GetSoundVolume();
    SetSoundVolume(volume);
    if (changed && IsSoundEnabled()) PlaySoundEffect(kSfxNewTask);
}

int CTheGameGame::OnCheckBox(const char* name, int value) {
    CGameOptions* gameOptions = GetGameOptions();
    if (gameOptions == nullptr) return 1;
    if (Is(name, "chkMuteSound")) {
        // The box says mute while the option says on, so a ticked box, value 1, stores false.
        gameOptions->soundOn = value != 1;
        if (soundManager != nullptr) soundManager->EnableSound(gameOptions->soundOn);
        if (IsSoundEnabled()) PlaySoundEffect(kSfxNewTask);
        UpdateSoundOptionControls();
    } else if (Is(name, "chkMuteMusic")) {
        SetMusicOn(value != 1);
        UpdateSoundOptionControls();
    } else if (Is(name, "chkMuteAll")) {
        SetMuteAll(value == 1);
    } else if (Is(name, "chkScrollMomentum")) {
        gameOptions->scrollMomentum = value == 1 ? 1 : 0;
    } else if (Is(name, "chkInstantJump")) {
        gameOptions->instantJump = value == 1 ? 1 : 0;
    }
    return 1;
}

void CTheGameGame::SetMusicOn(bool on) {
    // Uses options directly; OnCheckBox has tested it before calling.
    options->musicOn = on;
    if (soundManager != nullptr) soundManager->EnableMusic(on);
    // Off asks for track -1. On asks for the menu track if the start menu is open and otherwise
    // leaves the track alone.
    if (!IsMusicEnabled()) {
        PlayMusic(-1);
    } else if (startMenu != nullptr) {
        PlayMusic(-1);
        PlayMusic(kMenuMusicTrack);
    }
}

void CTheGameGame::SetMuteAll(bool mute) {
    // Read before muteAll changes, so that the end of the method can tell music that has just come
    // back from music that was on all along.
    const bool musicWasOn = IsMusicEnabled();
    if (options != nullptr) options->muteAll = mute;
    if (soundManager != nullptr) {
        // These getters are asked again after muteAll has changed, and their answers are passed to
        // the sound manager.
        soundManager->EnableSound(IsSoundEnabled());
        soundManager->SetSoundVolume(GetSoundVolume());
        soundManager->EnableMusic(IsMusicEnabled());
        soundManager->SetMusicVolume(GetMusicVolume());
    }
    if (musicWasOn || !IsMusicEnabled()) return;
    PlayMusic(-1);
    if (startMenu != nullptr) PlayMusic(kMenuMusicTrack);
}

void CTheGameGame::PlayMusic(int32_t track) {
    PlayMusicTrack(soundManager, musicLoaded != 0, currentTrack, track);
}

void CTheGameGame::PlaySoundEffect(int32_t effect) {
    if (soundEffects != nullptr) soundEffects->Play(effect);
}

int32_t CTheGameGame::PlayLoopedSoundEffect(int32_t effect) {
    return soundEffects != nullptr ? soundEffects->PlayLooped(effect) : -1;
}

void CTheGameGame::StopSoundEffect(int32_t channel) {
    if (soundEffects != nullptr) soundEffects->Stop(channel);
}

int CTheGameGame::OnApplicationEvent(CUiNode* sender, int command, const char* name, int value,
                                     int32_t extra) {
    switch (command) {
        case kEventMainMenu:
            RequestScreen(ScreenRequest::MainMenu, 0);
            return 1;
        case kEventStartLevelRequest:
            return OnCommand(sender, kEventStartLevel, name, value, extra);
        case kEventStartLevel:
            RequestScreen(ScreenRequest::StartLevel, value);
            return 1;
        case kEventScenarioMap:
            RequestScreen(ScreenRequest::ScenarioMap, value);
            return 1;
        case kEventResume:
            if (HasSaveSlot(0)) RequestScreen(ScreenRequest::Resume, 0);
            return 1;
        case kEventLoadSlot:
            // The value counts from 0 for the first player slot: 2 means slot 3. Slot 0 belongs to
            // the resume events.
            if (HasSaveSlot(value + 1)) RequestScreen(ScreenRequest::LoadSlot, value + 1);
            return 1;
        case kEventResumeRequest:
            // The request events test the slot and pass on to the plain event, which tests it
            // again because it can also arrive on its own.
            if (HasSaveSlot(0)) OnCommand(sender, kEventResume, name, value, extra);
            return 1;
        case kEventLoadRequest:
            if (HasSaveSlot(value + 1)) OnCommand(sender, kEventLoadSlot, name, value, extra);
            return 1;
        default:
            return CApplication::OnCommand(sender, command, name, value, extra);
    }
}

// Looks on the start menu if it is open and otherwise on the level; with neither open, or no such
// element, the result is null and the callers do nothing.
template <typename Control>
Control* CTheGameGame::FindControl(const char* name) const {
    CUiRoot* screen = startMenu != nullptr ? startMenu : gameplay;
    // Layout files name the elements; one of another kind under a control's name is left alone.
    return screen != nullptr ? dynamic_cast<Control*>(screen->FindElement(name)) : nullptr;
}

void CTheGameGame::SetTicked(const char* name, bool ticked) {
    if (CUiCheckBox* box = FindControl<CUiCheckBox>(name)) box->checked = ticked;
}

void CTheGameGame::SetVolumeControl(const char* name, int32_t volume, bool shown) {
    CUiTuner* tuner = FindControl<CUiTuner>(name);
    if (tuner == nullptr) return;
    // A hidden tuner keeps its old value, and nothing here shows it again.
    if (!shown) {
        tuner->Hide();
        return;
    }
    tuner->SetMaximum(kMaxVolume);
    tuner->step = kVolumeStep;
    tuner->SetValue(volume);
}

void CTheGameGame::SetSoundVolume(int32_t volume) {
    CApplication::SetSoundVolume(volume);
    // Reads the volume back from the base class, so the slider shows what was actually stored.
    SetVolumeControl("tuner_fx_volume", GetSoundVolume(), true);
}

void CTheGameGame::SetMusicVolume(int32_t volume) {
    CApplication::SetMusicVolume(volume);
    SetVolumeControl("tuner_music_volume", GetMusicVolume(), musicLoaded != 0);
}

void CTheGameGame::UpdateSoundOptionControls() {
    if (options == nullptr) return;
    SetTicked("chkMuteAll", options->muteAll);
    SetTicked("chkMuteSound", !options->soundOn);
    if (CUiCheckBox* music = FindControl<CUiCheckBox>("chkMuteMusic")) {
        music->checked = !options->musicOn;
        if (musicLoaded == 0) music->Hide();
    }
    SetVolumeControl("tuner_fx_volume", options->soundVolume, true);
    SetVolumeControl("tuner_music_volume", options->musicVolume, musicLoaded != 0);
    // Without the music module there is no music to set, and the slider's label goes with it.
    if (CUiElement* label = FindControl<CUiElement>("txtMusicVolume"); label != nullptr && musicLoaded == 0)
        label->Hide();
}

void CTheGameGame::UpdateGameOptionControls() {
    const CGameOptions* gameOptions = GetGameOptions();
    if (gameOptions == nullptr) return;
    SetTicked("chkScrollMomentum", gameOptions->scrollMomentum != 0);
    SetTicked("chkInstantJump", gameOptions->instantJump != 0);
}

void CTheGameGame::InitRandomTable() {
    // Filled once: later calls leave the table and the position in it alone.
    if (randomReady != 0) return;
    for (int16_t& entry : randomTable)
        entry = static_cast<int16_t>(RandomInt(kRandomRange));
    randomReady = 1;
    randomIndex = 0;
}

int32_t CTheGameGame::Random(int32_t n) {
    // The mask wraps the index correctly only if the table size is a power of two. The step comes
    // first, so the first call after the fill uses entry 1.
    randomIndex = (randomIndex + 1) & (kRandomTableSize - 1);
    // Scales an entry from 0..511 to 0..n-1: for n = 10, entry 300 gives 3000 >> 9 = 5 and entry
    // 511 gives 9. The product must fit in 32 bits, so n has to stay below about four million.
    return (n * randomTable[randomIndex]) >> kRandomShift;
}

bool CTheGameGame::SaveResume() {
    // True also covers nothing to save, as on the menu; only a real failure is logged and shown.
    if (saveSlots.SaveResumeToSlot(0)) return true;
    LogDiagnostic("CTheGameGame::SaveResume() err");
    ReportFailure(kGameNotSaved);
    return false;
}

bool CTheGameGame::LoadResume() {
    return saveSlots.LoadResumeFromSlot(0);
}

int32_t CTheGameGame::GetSavableScreen() {
    // A level the tasks have ended is finished business: writing it now would put a won level back in the
    // place of the campaign level the tasks mean to resume.
    if (gameplay != nullptr) return gameplay->IsLoading() || gameplay->LevelEnded() ? 0 : kSlotHoldsLevel;
    // Reached only without a level; the menu, the loader and the instructions give 0.
    return scenarioMap != nullptr ? kSlotHoldsScenarioMap : 0;
}

bool CTheGameGame::SaveLevelState(int32_t slot) {
    return gameplay != nullptr && gameplay->SaveResume(slot);
}

bool CTheGameGame::ResumeLevel(int32_t scenario, int32_t slot) {
    if (!CreateGameplayScreen()) return false;
    // Same path as StartLevel up to here, so pictures are handed over too, but the level then
    // comes from the slot's record through LoadResume.
    gameplay->levelIndex = scenario;
    return gameplay->LoadResume(slot);
}

bool CTheGameGame::ResumeScenarioMap(int32_t scenario) {
    if (!OpenScenarioMap(scenario)) return false;
    // The flag is set after Init has already run inside OpenScenarioMap, so Init cannot rely on
    // it. The cast holds because that call has just made a CMapScreen.
    static_cast<CMapScreen*>(scenarioMap)->resumed = true;
    return true;
}
