#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "engine/ui/Application.h"
#include "game/app/SaveSlotHost.h"
#include "game/app/SaveSlots.h"
#include "game/app/ScenarioSelection.h"
#include "game/common/BuildingType.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/GameServices.h"
#include "game/common/ScreenMetrics.h"
#include "game/common/SharedLayout.h"
#include "game/map/LevelHost.h"
#include "game/play/GameplayAppLink.h"
#include "game/scenario/TaskCampaignHost.h"
#include "game/scenario/TaskScript.h"

class CBitmapFont;
class CGameOptions;
class CGameplayScreen;
class CImageResourceList;
class CLanguageManager;
class CRecordStoreAccess;
class CSoundEffectTable;
class CSpriteRotator;
class CStyleSheet;
class CUiRoot;
class CSurface;

// The game's application object: one for the whole run. It answers the engine's questions (folders, packs,
// device, metrics, fonts, styles, options, keys), runs the game's start-up after the engine's, owns every
// game-wide table and service, and switches screens in answer to application events. Screens never make
// each other: they send an event, and the switch is carried out between the frame's dispatches, so that no
// screen is deleted while its own handler runs.
class CTheGameGame : public CApplication,
                     public CGameServices,
                     public CSaveSlotHost,
                     public CLevelHostSource,
                     public CTaskCampaignHost,
                     public CGameplayAppLink {
public:
    // Start-up failures of the game's own steps, after the engine's.
    enum GameStartupError : int32_t {
        kErrorRotator = kErrorLastEngine + 1,
        kErrorSaveStore = 18,
        kErrorSharedBackground = 19,
        kErrorSpriteLists = 20,
        kErrorLanguage = 21,
        kErrorTypeTables = 22,
        kErrorSoundTable = 23,
        kErrorLoader = 24,
    };
    static constexpr int32_t kRandomTableSize = 128;

    // Null when memory runs out.
    static CTheGameGame* Create();
    CTheGameGame();
    ~CTheGameGame() override;

    void Update() override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    bool Startup(int32_t width, int32_t height) override;
    void Pause() override;
    int TranslateKey(int32_t keyCode) override;
    bool SaveResume() override;
    bool LoadResume() override;
    bool SetupScreenMetrics(int32_t width, int32_t height) override;
    bool LoadQuitButton() override;
    bool SupportsFullResolution() override { return fullResolutionOff == 0; }
    CStyleSheet* GetStyleSheet() override { return styleSheet; }
    CImageResourceList* GetImageList() override { return spriteBank; }
    bool CreateOptions() override;
    bool CreateFonts() override;
    bool LoadStyles() override;
    void GetImageDirectory(CHeapString& out) override;
    void GetSoundDirectory(CHeapString& out) override;
    void GetSaveDirectory(CHeapString& out) override;
    void GetCommonPakName(CHeapString& out) override;
    void GetDevicePakName(CHeapString& out) override;
    void GetUiDirectory(CHeapString& out) override;
    bool OnChar(int character) override;
    // The volume keys change the volumes under an open options page too; its sliders follow.
    void SetSoundVolume(int32_t volume) override;
    void SetMusicVolume(int32_t volume) override;
    bool TogglePauseDialog() override;
    int ComputeDeviceType(int32_t width, int32_t height) override;
    CBitmapFont* GetDefaultFont() override { return mainFont; }

    int32_t Random(int32_t n) override;
    void PlaySoundEffect(int32_t effect) override;
    int32_t PlayLoopedSoundEffect(int32_t effect) override;
    void StopSoundEffect(int32_t channel) override;
    const char* String(int32_t id) const override;
    int32_t GetHudMetric(int32_t index) const override;
    int32_t GetScrollMetric(int32_t index) const override;
    const BuildingType* GetBuildingType(int32_t index) const override;
    const CharacterType* GetCharacterType(int32_t index) const override;
    CGameplayScreen* GetGameplayScreen() override { return gameplay; }
    bool GetGameplayView(Rect& view) override;
    SharedLayout* GetSharedLayouts() override { return layoutCache; }
    CSurface* GetSharedBackground() override { return sharedBackground; }
    CSurface* GetMiniMapSurface() override;
    int32_t TakeFunFactIndex() override;
    CRecordStoreAccess* GetSaveStore() override { return saveStore; }
    bool IsSideLevelActive() const override { return scenarioSelection.IsSecondaryActive(); }
    const char* TakeLoadingTip() override;
    CLevelHost* GetLevelHost() override;

    // What the level's tasks change of the campaign (TheGameGameCampaign.cpp).
    int32_t GetActiveLevel() override { return scenarioSelection.ActiveIndex(); }
    void SetActiveLevel(int32_t level) override { scenarioSelection.SetActive(level); }
    void SelectPrimaryLevel(int32_t level) override { scenarioSelection.SelectPrimary(level); }
    void SelectSideLevel(int32_t level) override { scenarioSelection.SelectSecondary(level); }
    void SaveLevelToResumeSlot() override;
    void RewriteResumeHeader() override;
    bool HasResumedPrimaryLevel() override;
    bool IsScrollMomentumOn() const override;
    bool IsInstantJumpOn() const override;
    int32_t SecondKeyCode(int32_t gameKey) const override;
    bool HoldsSavedGame(int32_t slot) override { return HasSaveSlot(slot); }
    CHeapString DescribeSlot(int32_t slot) override { return SlotDescription(slot); }
    bool SaveLevelToSlot(int32_t slot) override { return SaveResumeToSlot(slot); }
    void ShowSoundOptions() override { UpdateSoundOptionControls(); }

    void CloseAllScreens();
    bool OpenMainMenu();
    bool OpenLoader();
    bool OpenInstructions();
    bool OpenScenarioMap(int32_t mode);
    bool StartLevel(int32_t scenarioIndex);
    bool CreateGameplayScreen();
    // Quit after an error: the resume slot is then not written.
    bool IsQuitRequested() const { return quitRequested && quitCode == 1; }
    // Fills the table that Random draws from; once per run.
    void InitRandomTable();
    bool LoadSpriteLists();
    void GetUiBaseDirectory(CHeapString& out);
    void SetMuteAll(bool mute);
    // Tracks 0..7 of the music module; any other value stops the music.
    void PlayMusic(int32_t track) override;
    CGameOptions* GetGameOptions() const;
    // The option controls of the start menu, else of the gameplay screen, follow the options record.
    void UpdateSoundOptionControls();
    void UpdateGameOptionControls();

    static int32_t SaveRecordId(int32_t slot, int32_t kind) { return CSaveSlots::SaveRecordId(slot, kind); }
    bool HasSaveSlot(int32_t slot) { return saveSlots.HasSaveSlot(slot); }
    CHeapString SlotDescription(int32_t slot) { return saveSlots.SlotDescription(slot); }
    bool SaveResumeToSlot(int32_t slot) { return saveSlots.SaveResumeToSlot(slot); }
    bool LoadResumeFromSlot(int32_t slot) { return saveSlots.LoadResumeFromSlot(slot); }

    COwningArray<BuildingType> buildingTypes{1};
    CCharacterTypeTable characterTypes;
    CSoundEffectTable* soundEffects = nullptr;
    ScenarioSelection scenarioSelection;
    // The scripts every new gameplay screen builds its level's tasks from; a campaign run gives its own.
    TaskScriptLookup taskScripts = CampaignTaskScript;
    CRecordStoreAccess* saveStore = nullptr;
    CSaveSlots saveSlots{this};
    ScreenMetrics metrics;
    CSpriteRotator* rotator = nullptr;
    CHeapString imageFolderCache;
    // What the player is told on the next screen opened: a level that could not be loaded says so in the
    // start menu's own feed, since a message box needs a window manager to be seen.
    CHeapString screenNotice;
    // Owned by the style sheet.
    CBitmapFont* mainFont = nullptr;
    CBitmapFont* smallFont = nullptr;
    CLanguageManager* language = nullptr;
    CUiRoot* startMenu = nullptr;
    CGameplayScreen* gameplay = nullptr;
    CUiRoot* loader = nullptr;
    CUiRoot* instructions = nullptr;
    CUiRoot* scenarioMap = nullptr;
    CImageResourceList* spriteBank = nullptr;
    CStyleSheet* styleSheet = nullptr;
    uint8_t fullResolutionOff = 0;
    uint8_t musicLoaded = 0;
    int32_t currentTrack = -1;
    CSurface* sharedBackground = nullptr;
    // Made when the first mini-map opens.
    CSurface* miniMapSurface = nullptr;
    // Parsed once by the first screen that asks; owned.
    SharedLayout layoutCache[SharedLayout::kSlotCount];
    int16_t randomTable[kRandomTableSize] = {};
    uint8_t randomReady = 0;
    int32_t randomIndex = 0;
    CHeapString uiFolderCache;

private:
    // Screen switches wait here until the dispatch that asked for them has returned.
    enum class ScreenRequest { None, MainMenu, Instructions, StartLevel, ScenarioMap, Resume, LoadSlot };

    void RequestScreen(ScreenRequest request, int32_t value);
    void RunScreenRequest();
    // The layout file a screen of the request is made from; null for screens made otherwise.
    const char* LayoutFileOf(ScreenRequest request);
    bool NextLayoutLoads(ScreenRequest request);
    bool OpenRequestedScreen(ScreenRequest request, int32_t value);
    // A switch that failed after the old screen closed leaves nothing to show: the game says so and ends.
    void QuitOnFailedSwitch();
    // A level left for another screen is kept in the resume slot; one that failed to load is not, and the
    // player is told why it closed.
    void LeaveLevel();
    bool StartupFails(int32_t code);
    bool StartupGameSteps();
    bool CreateSaveStore();
    bool LoadLanguage();
    bool CreateTypeTables();
    bool CreateSoundTable();
    void ScaleTypeTables();
    int OnActivated(const char* name);
    int OnValueChanged(CUiNode* sender, int command, const char* name, int value, int32_t extra);
    int OnCheckBox(const char* name, int value);
    int OnApplicationEvent(CUiNode* sender, int command, const char* name, int value, int32_t extra);
    void SetEffectsVolume(int value);
    void SetMusicOn(bool on);
    // The named element of the open options screen when it is of that kind; null otherwise.
    template <typename Control>
    Control* FindControl(const char* name) const;
    void SetTicked(const char* name, bool ticked);
    void SetVolumeControl(const char* name, int32_t volume, bool shown);
    // False on the main page, which leaves the key to the system.
    bool BackOnStartMenu();

    ScenarioSelection* GetScenarioSelection() override { return &scenarioSelection; }
    int32_t GetSavableScreen() override;
    bool SaveLevelState(int32_t slot) override;
    bool ResumeLevel(int32_t scenario, int32_t slot) override;
    bool ResumeScenarioMap(int32_t scenario) override;

    ScreenRequest pendingRequest = ScreenRequest::None;
    int32_t pendingValue = 0;
};
