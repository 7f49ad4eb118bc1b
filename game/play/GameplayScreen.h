#pragma once

#include <cstdint>
#include <new>

#include "engine/core/DynArray.h"
#include "engine/core/OwningArray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/graphics/ImageResourceList.h"
#include "game/common/GameScreen.h"
#include "game/common/Owner.h"
#include "game/map/CellImageCache.h"
#include "game/map/WorldObject.h"
#include "game/play/GameplayCamera.h"
#include "game/play/HudPictures.h"
#include "game/play/Placement.h"
#include "game/play/Purchases.h"
#include "game/play/Selection.h"
#include "game/play/TaskTextRequest.h"
#include "game/scenario/TaskHost.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/WorldActionHost.h"
#include "game/world/ActionHost.h"
#include "game/world/CharacterAIHost.h"
#include "game/world/LevelStat.h"
#include "game/world/WorldHost.h"

class CApplication;
class CBehaviourTable;
class CBetaCheatsDialog;
class CBuildingsDialog;
class CHousedDialog;
class CMiniDialog;
class CTasksDialog;
class CEconomy;
class CEndLevelStatsDialog;
class CGameMap;
class CFogOfWar;
class CHud;
class CImageResource;
class CInfoDialog;
class CMapDialog;
class CMapBuilding;
class CMapCharacter;
class CMessageFeed;
class CResourcePopupList;
class CRecordStoreAccess;
class CScrollingLabel;
class CDisasterManager;
class CToolsManager;
class CTrainManager;
class CStream;
class CTaskJournal;
class CTaskManager;
class CSurface;
class CTextBox;
class CTutorialPointer;
class CHudAlertBar;
class CUiElement;
class CUiProgressBar;
class CWorldObjectFactory;
class LevelInfo;
struct Serializer;

// The screen on which a level is played, and the owner of that level's world. It builds the world one
// loading step per frame behind its loading dialog, then ticks and draws it every frame, writes the running
// level into the save store as one record and reads it back on resume. The map and everything on it reach
// the screen as their CLevelHost, the buildings and the economy as their CWorldHost.
//
// Sources: GameplayScreen.cpp (object, layout, loading dialog, level host), GameplayScreenLoading.cpp
// (loading steps), GameplayScreenPlayState.cpp (the play-state record, save and resume, object indexes),
// GameplayScreenFrame.cpp (update and drawing), GameplayScreenServices.cpp (what scripts and the world ask),
// GameplayScreenHud.cpp (what the screen hands its HUD, CHud), GameplayScreenAlerts.cpp (the alert bar's
// press, the text box's place), GameplayScreenActions.cpp (what the characters' orders ask),
// GameplayScreenTasks.cpp (the level's tasks and journal: the screen is their CTaskHost and their stage).
class CGameplayScreen : public CGameScreen,
                        public CWorldHost,
                        public CCharacterAIHost,
                        public CActionHost,
                        public CTaskHost,
                        public CWorldActionHost {
public:
    // The bar's total until the level is read and the real number of steps is known.
    static constexpr int32_t kInitialStepCount = 25;
    // Steps 0 to 5 come before the first object's.
    static constexpr int32_t kStepsBeforeObjects = 6;
    // The HUD's widgets come from these two layout files.
    static constexpr const char* kHudLayoutFile = "hud_ui.txt";
    static constexpr const char* kBuildPanelLayoutFile = "build_panel_ui.txt";

    explicit CGameplayScreen(CApplication* app);
    ~CGameplayScreen() override;

    // --- Object, layout and loading (GameplayScreen.cpp, GameplayScreenLoading.cpp) ----------------------
    bool Init() override;
    // A removed child takes the focus with it and hands it to no other: the focus picks which of the HUD
    // and the keypad cursor has the arrows, and only the player moves it between them.
    void RemoveChildAt(int32_t index) override;
    // An open task text or pop-up stays on top: what the screen makes while one is open (an alert button
    // that fades in, say) joins the children below it.
    bool AddChild(CUiNode* child) override;
    bool ShowLoadingDialog();
    // One loading step; false when it failed.
    bool LoadStep();
    void StartPlaying();
    bool IsLoading() const { return loading; }
    // A loading step failed: the screen waits for the application to close it and say why.
    bool LoadFailed() const { return loadFailed; }
    // The tasks have sent the event that ends this level (won, travel, restart); the resume slot then holds
    // what they left there for the campaign, not this level.
    bool LevelEnded() const { return levelEnded; }
    void ClearScreen();
    int32_t GetHudTop() const override;
    // The back key during play: false while the level is still loading.
    bool TogglePause();
    void PauseOnFocusLoss();

    // --- Frame (GameplayScreenFrame.cpp) -----------------------------------------------------------------
    void Update() override;
    void Draw() override;
    // A new explosion centred on the world pixel; false when it cannot be made.
    bool AddExplosion(int32_t x, int32_t y);
    void SpawnExplosion(int32_t worldX, int32_t worldY) override { AddExplosion(worldX, worldY); }
    void SetBridgeCompleted() override { bridgeBuilt = true; }
    void UpdateEffects();
    void DrawEffects();
    // The running tornados over the map, the last started first.
    void DrawTornadoes();

    // --- Aimed orders (GameplayScreenAim.cpp) ----------------------------------------------------------
    // cursorHoverIndex for this frame: the harvest target's, else the aimed order's (HoverAction codes).
    void UpdateHoverAction();
    // The keypad cursor, marked with what the first selected person would do there.
    void DrawKeypadCursor();
    void DrawOrderPreview();
    void DrawHarvestTarget();

    // --- Alerts, tutorial pointer and text box (GameplayScreenAlerts.cpp) --------------------------------
    // The top bar's height while it is hidden, by which the text box moves up; 0 while it shows.
    int32_t HiddenTopBarHeight() const;

    // --- Information dialogs (GameplayScreenInfoDialogs.cpp): false when the dialog could not open.
    bool OpenInfoDialog(CInfoDialog*& out);
    bool OpenMapDialog(CMapDialog*& out);
    bool OpenEndLevelStatsDialog(CEndLevelStatsDialog*& out);
    bool ShowMapDialog();
    bool ShowInfoDialog();
    // The HUD's map and town buttons; false for any other name.
    bool RunInfoDialogCommand(const char* name);
    // The statistics under the header, as the level ends.
    bool ShowLevelEndStatsDialog(const char* header);
    // The task text dialog in the screen's second pop-up slot; false when it cannot be opened.
    bool ShowTaskText(const char* speaker, const char* portrait, const char* text, bool withOffer,
                      int32_t offerResource, int32_t offerCost);

    // --- Play state (GameplayScreenPlayState.cpp) --------------------------------------------------------
    // Writing: the map section, then the play state. Reading: only prepares the screen (Init); loading
    // step 2 reads the record.
    virtual bool SerializeResume(CStream* stream, bool writing);
    bool SerializePlayState(CStream* stream, bool writing);
    bool SaveResume(int32_t slot);
    bool LoadResume(int32_t slot);
    // -1 when the object is not on the list.
    int32_t GetCharacterIndex(const CWorldObject* character) const;
    int32_t GetBuildingIndex(const CWorldObject* building) const;
    // Null for an index outside the list.
    CMapCharacter* GetCharacterAt(int32_t index) const;
    CMapBuilding* GetBuildingAt(int32_t index) const;

    // --- World services (GameplayScreenServices.cpp) -----------------------------------------------------
    CMapCharacter* FindCharacterByName(const char* name, bool exactOnly) const;
    CMapCharacter* FindCharacterByType(const char* typeKey) const;
    CMapCharacter* FindCharacterByNameNotOwnedBy(const char* name, int32_t notOwner) const;
    CMapCharacter* FindObjectByName(const char* name) const;
    CMapBuilding* FindBuildingByType(const char* typeKey) const;
    CMapBuilding* FindBuildingByName(const char* name, bool exactOnly) const;
    CMapBuilding* FindBuildingByNameNotOwnedBy(const char* name, int32_t notOwner) const;
    bool IsObjectInZone(const CWorldObject* object, const char* zoneName) const;
    bool IsOwnerInZone(int32_t owner, const char* zoneName) const;
    CMapBuilding* FindSheriffsOffice() const override;
    CMapBuilding* FindChurch() const override;
    CMapBuilding* FindSaloon() const override;
    CWorldObject* FindBubbleAt(int32_t x, int32_t y) const;
    // Each collection empties the shared result list and fills it again: a result is valid only until the
    // next collection.
    CDynArray<CWorldObject*>* CollectBuildingsInRect(const Rect& rect) override;
    CDynArray<CWorldObject*>* CollectBuildingsOfOwner(int32_t owner) override;
    CDynArray<CWorldObject*>* CollectWells(int32_t owner) override;
    void RemoveSpeechBubble(CWorldObject* object);
    void DrawSpeechBubbles(CSurface* surface, int32_t offsetX, int32_t offsetY) override;
    // The running trains on that half-cell row; each train places itself by the view and the camera.
    void DrawTrainsOnRow(CSurface* surface, int32_t halfRow, int32_t offsetX, int32_t offsetY,
                         const Rect& clip) override;
    int32_t GetCasualties(int32_t owner) const;
    void ClearCasualties() override;
    void AddCasualty(int32_t owner) override;
    int32_t GetStat(int32_t stat) const;
    void CountDrunk() override { AddStat(kStatTotalDrunks, 1); }
    void CountDrunkReformed() override { AddStat(kStatDrunksReformed, 1); }
    void DisableAlert(int32_t kind);
    bool IsAlertDisabled(int32_t kind) override;
    void EnableAlert(int32_t kind);

    // --- Cheats dialog (GameplayScreenCheats.cpp) ---------------------------------------------------------
    // Builds of the game for players keep the pause page's way to it hidden.
    static constexpr bool kCheatsEnabled = false;
    // Opens the dialog over the level; false when it cannot be made.
    bool OpenBetaCheatsDialog();
    // Hides the dialog at once; it is deleted at the start of the next update, as its own handler asks.
    void CloseBetaCheatsDialog();

    // --- CLevelHost ---------------------------------------------------------------------------------------
    Rect GetViewRect() const override { return viewRect; }
    void AddSpeechBubble(CWorldObject* object) override;
    CImageResource* GetLevelSprites(const char* name) override;
    void RemoveEntryPointFromBuildings(CWorldObject* building, MapProp* prop) override;
    CMapEconomy* GetEconomy() override;
    void PostMessage(const char* text) override;
    void Deselect(CWorldObject* object) override;
    void RemoveFromSelection(CWorldObject* object) override;
    CWorldObject* GetFocusObject() override { return focusObject; }
    void SetFocusObject(CWorldObject* object) override { focusObject = object; }
    void RaiseStat(int32_t stat, int32_t value) override;
    void SetPopulationStat(int32_t value) override;
    void NotifyObjectRemoved(CWorldObject* object) override;
    Vec2 GetCamera() const override { return {cameraX, cameraY}; }
    void SetCamera(const Vec2& camera) override;

    // --- CWorldHost ---------------------------------------------------------------------------------------
    CGameMap* GetMap() override { return map; }
    CEconomy* GetTownEconomy() override { return economy; }
    CResourcePopupList* GetResourcePopups() override { return popups; }
    void AddStat(int32_t stat, int32_t amount) override;
    void ClearStat(int32_t stat) override;
    bool IsLumberUpgradeBought() const override { return lumberUpgrade; }
    bool IsMiningUpgradeBought() const override { return miningUpgrade; }
    bool IsSelected(const CWorldObject* object) override;
    void RefreshSelectionPanel() override;
    void RefreshResidentPanel(const CWorldObject* character) override;
    void InvalidateCounters() override;

    // --- HUD (GameplayScreenHud.cpp) ----------------------------------------------------------------------
    // The bottom bar's buttons fade with the bar; every other element as its base makes it.
    CUiElement* CreateElement(CElementDesc* elementDesc, const Placement* elementPlacement) override;
    void ShowToolBar() override;
    CUiElement* CreateHudElement(const char* name, int32_t px, int32_t py, int8_t alignment) override;
    void ReplaceBottomBarButtons(CUiElement* left, CUiElement* right) override;
    void DrawCellGrid(const char* grid, int32_t width, int32_t height, int32_t cellX,
                      int32_t cellY) override {
        placement.DrawCellGrid(grid, width, height, cellX, cellY);
    }

    // --- CCharacterAIHost (GameplayScreenWorldQueries.cpp) ----------------------------------------------
    CBehaviourTable* GetBehaviourTable() override { return behaviours; }
    CMapCharacter* FindEnemyInRange(const CMapCharacter* character) override;
    CMapCharacter* FindFightingAlly(const CMapCharacter* character) override;
    bool HouseCharacter(CMapBuilding* building, CMapCharacter* character) override;
    bool EmployCharacter(CMapBuilding* building, CMapCharacter* character, bool forced) override;
    Vec2 GetObjectAnchor(const CWorldObject* building) override;
    int16_t GetAiCooldown() const override { return aiCooldown; }
    void SetAiCooldown(int16_t value) override { aiCooldown = value; }
    int16_t GetAiMarker() const override { return aiMarker; }
    void SetAiMarker(int16_t value) override { aiMarker = value; }
    // --- Camera and keypad cursor (GameplayCamera.cpp) -------------------------------------------------
    int32_t WorldToScreenX(int32_t worldX) const { return cameraControl.WorldToScreenX(worldX); }
    int32_t WorldToScreenY(int32_t worldY) const { return cameraControl.WorldToScreenY(worldY); }
    int32_t ScreenToWorldX(int32_t screenX) const { return cameraControl.ScreenToWorldX(screenX); }
    int32_t ScreenToWorldY(int32_t screenY) const { return cameraControl.ScreenToWorldY(screenY); }
    void CenterOnObject(const CWorldObject* object, int32_t speed) {
        cameraControl.CenterOnObject(object, speed);
    }
    void PanTo(int32_t worldX, int32_t worldY, int32_t speed) { cameraControl.PanTo(worldX, worldY, speed); }
    bool CanCenterOn(const CWorldObject* object) const { return cameraControl.CanCenterOn(object); }
    void ShowTopBar(bool show) { cameraControl.ShowTopBar(show); }
    // A dialog stands over the map: the world, the camera and the cursor wait.
    bool IsPopupOpen();

    // --- Input, commands and in-game panels (GameplayScreenInput.cpp, GameplayScreenCommands.cpp,
    // GameplayScreenPanels.cpp) -------------------------------------------------------------------------
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    // Before the world's tick: true while a dialog holds the world still this frame.
    bool HoldWorldForPopup();
    // The long press, then the camera (or the cursor and the camera after it).
    void StepInput();
    void OnCursorKey(int32_t key, int32_t state);
    // The keypad cursor's point handed on as a stylus move, once a cursor step.
    void HandCursorOn();
    // Cancels the HUD focus, the tool buttons, placement, harvest targeting or (asked for) the selection,
    // the first that applies; false when none did.
    bool CancelMode(bool withSelection);
    void HideOpenDialog(bool remove);
    void ShowPauseMenu();
    // Takes the mini dialog and the task text dialog off the screen; they are deleted at the start of the
    // next frame, since a pop-up is often closed from inside its own command handling.
    void ClosePopups();
    void ConfirmDestroy(CMapBuilding* building);
    // The lost level's panel with the tasks' message: try again or ride back to the menu.
    void OpenLostPanel(const char* message);
    void DemolishBuilding(CMapBuilding* building);
    void FillSaveLoadSlots();
    // Index 0..7 names the player's slot index + 1.
    void SaveToSlot(int32_t index);
    void UpdateSlotLabels();
    void DrawSlotLabels();

    // --- Pop-up lists (GameplayScreenDialogs.cpp) ----------------------------------------------------------
    // Each closes the pop-ups first; false, with nothing shown, when the dialog cannot start.
    bool OpenBuildingsDialog(bool wagonMode, CBuildingsDialog*& out);
    bool OpenHousedDialog(CHousedDialog*& out);
    bool OpenEmployedDialog(CHousedDialog*& out);
    bool OpenTasksDialog(CTasksDialog*& out);
    void ShowBuildingsDialog();
    void ShowHousedDialog();
    void ShowEmployedDialog();
    void ShowTasksDialog();
    // The HUD and panel commands that open the lists; false for any other name.
    bool RunListDialogCommand(const char* name);
    void DeleteRetiredPopups();

    // --- CActionHost (GameplayScreenActions.cpp) ----------------------------------------------------------
    CDynArray<CWorldObject*>* CollectBurningBuildings(int32_t owner) override;
    bool IsCombatUpgradeBought() const override { return combatUpgrade; }

    // --- Tasks (GameplayScreenTasks.cpp) -----------------------------------------------------------------
    // The level's tasks and journal, made while the level loads; false without memory or when the level's
    // scripts cannot build its tasks.
    bool CreateTaskServices();
    // The manager's frame; true when it sent a level-changing event, after which the frame touches nothing.
    bool RunTasks();
    // The player closes the task text dialog; accept answers an offer.
    void CloseTaskText(bool accept);
    int32_t GetResourceAmount(int32_t resource) override;
    void AddResource(int32_t resource, int32_t amount) override;
    CWorldObject* FindCharacterByName(const char* name) override;
    CWorldObject* FindObjectByName(const char* name) override;
    CWorldObject* FindBuildingByName(const char* name) override;
    bool IsOwnerInZone(int32_t owner, const char* zone) override;
    bool IsObjectInZone(CWorldObject* object, const char* zone) override;
    int32_t GetCasualties(int32_t owner) override;
    bool IsBridgeBuilt() override { return bridgeBuilt; }
    int32_t GetToolCount(int32_t tool) override;
    int32_t CountActiveFires() override;
    void OrderAttack(int32_t attacker, int32_t target) override;
    int32_t GetSelectionCount() override { return selection.count; }
    CWorldObject* GetSelectedObject(int32_t index) override;
    bool IsPointerHeld() override { return actionKeyHeld || pointerHeld; }
    bool IsTaskTextShown() override { return taskText.shown; }
    void ShowOfferText(const char* speaker, const char* portrait, const char* text, int32_t costResource,
                       int32_t cost, bool canAccept) override;
    void ShowDialogueText(const char* speaker, const char* portrait, const char* text) override;
    int32_t GetOfferAnswer() override { return offerAnswer; }
    void RemoveFlaggedJournalEntry(const char* title) override;
    void ShowLostDialog(const char* message) override;
    void ShowLevelEndStats(const char* header) override;
    void SetTextBoxLines(bool replace, const char* const* lines, int32_t count) override;
    void SetFeedLifetime(int32_t ticks) override;
    void SetFeedBoxed(bool boxed) override;
    int32_t GetFeedLineCount() override;
    void ResetFeedLifetime() override;
    void AddJournalText(const char* title, const char* text, bool removeOnComplete) override;
    void RemoveJournalEntry(const char* title) override;
    int32_t GetDescriptorNextLevel() override;
    int32_t GetActiveLevel() override;
    void SetActiveLevel(int32_t level) override;
    void SelectPrimaryLevel(int32_t level) override;
    void SelectSideLevel(int32_t level) override;
    void SaveResume() override;
    void RewriteResumeHeader() override;
    bool HasResumedPrimaryLevel() override;
    bool OpenMainMenu() override;
    void RequestQuit(int32_t code) override;
    void SendLevelEvent(int32_t event, int32_t data) override;
    CFogOfWar* GetFog() override { return fog; }
    CTrainManager* GetTrains() override { return trains; }
    LevelInfo* GetLevelInfo() override { return levelInfo; }
    CWorldObject* FindCharacterNotOwnedBy(const char* name, int32_t owner) override;
    CWorldObject* FindBuildingNotOwnedBy(const char* name, int32_t owner) override;
    void StartScriptPan(CWorldObject* object, int32_t speed) override;
    bool IsScriptPanRunning() override;
    void SetScriptCameraMoving(bool moving) override { scriptCameraMoving = moving; }
    // The selected building's panel is the selection panel.
    void RefreshBuildingPanel() override { RefreshSelectionPanel(); }
    void DropSpeechBubble(CWorldObject* object) override { RemoveSpeechBubble(object); }
    void WalkTo(CWorldObject* character, int32_t worldX, int32_t worldY) override;
    void WalkToObject(CWorldObject* character, CWorldObject* target) override;
    void AllowAlert(int32_t kind) override { EnableAlert(kind); }
    void SuppressAlert(int32_t kind) override { DisableAlert(kind); }
    void PointTutorialStar(int32_t target) override;
    uint32_t& DisabledCommands() override { return disabledCommands; }

    // Owned.
    CTaskManager* taskManager = nullptr;
    CTaskJournal* journal = nullptr;
    // The scripts the level's tasks are built from; a test or a campaign run gives its own.
    TaskScriptLookup taskScripts = CampaignTaskScript;
    TaskTextRequest taskText;
    // The answer to the last offer: 1 accept, 0 decline.
    int32_t offerAnswer = 1;
    bool scriptCameraMoving = false;

    // Owned.
    CGameMap* map = nullptr;
    CFogOfWar* fog = nullptr;
    CEconomy* economy = nullptr;
    CResourcePopupList* popups = nullptr;
    CDisasterManager* disasters = nullptr;
    CTrainManager* trains = nullptr;
    CToolsManager* tools = nullptr;
    CWorldObjectFactory* objectFactory = nullptr;
    CBehaviourTable* behaviours = nullptr;
    LevelInfo* levelInfo = nullptr;
    CMessageFeed* feed = nullptr;
    CTextBox* textBox = nullptr;
    CHud* hud = nullptr;
    CTutorialPointer* tutorialPointer = nullptr;
    CHudAlertBar* alertBar = nullptr;
    Rect viewRect;
    int32_t levelIndex = 0;
    // 24.8 world pixels at the view's top-left.
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    int32_t cameraMinX = 0;
    int32_t cameraMinY = 0;
    int32_t cameraMaxX = 0;
    int32_t cameraMaxY = 0;
    bool mapNarrowerThanView = false;
    int32_t edgeMarginX = 0;
    int32_t edgeMarginY = 0;
    int32_t hudBarHeight = 0;
    CDynArray<CWorldObject*> selection{4};
    CWorldObject* focusObject = nullptr;
    CDynArray<CWorldObject*> speechBubbleObjects{4};
    CDynArray<CWorldObject*> queryResults{8};
    CDynArray<int8_t> disabledAlertKinds{2};
    // The level sprite sets acquired while loading, released with the screen.
    CDynArray<CImageResource*> levelSprites{8};
    // The pictures the screens this one replaced had loaded, held until the level has loaded its own.
    CImageHold previousPictures;
    // The HUD pictures of the level this one was opened over, until the HUD takes them.
    HudPictures previousHudPictures;
    // The cell pictures of the level this one was opened over, until this map's cache takes them.
    CCellImageCache previousCellImages;
    // The loading bar's pictures, kept from the end of loading for as long as the screen lives: the level
    // screen that replaces this one (the level restarted or resumed, the next one begun) shows the same bar
    // and takes them over with the rest of what is loaded, instead of decoding them again.
    CImageHold loadingPictures;
    int8_t casualties[kOwnerCount] = {};
    int32_t levelStats[kLevelStatCount] = {};
    bool lumberUpgrade = false;
    bool miningUpgrade = false;
    bool combatUpgrade = false;
    bool bridgeBuilt = false;
    bool statsShown = false;
    uint32_t disabledCommands = 0;
    uint32_t taskUnitHash = 0;
    int32_t calmMusicTrack = 5;
    int16_t aiCooldown = 0;
    int16_t aiMarker = -1;
    COwningArray<CWorldObject> effects{2};
    bool resuming = false;
    int32_t resumeRecordId = 0;
    bool loading = false;
    bool loadFailed = false;
    bool levelEnded = false;
    int32_t loadStep = -1;
    int32_t loadStepCount = kInitialStepCount;
    // The cheats dialog's test switches and its won level.
    bool cheatUnlockBuildings = false;
    bool cheatInvulnerableBuildings = false;
    bool cheatInvulnerableCharacters = false;
    bool cheatDisasters = true;
    bool levelWon = false;
    // A child of the screen while open.
    CBetaCheatsDialog* cheatsDialog = nullptr;
    bool cheatsDialogClosing = false;
    CUiElement* loadingDialog = nullptr;
    CUiProgressBar* loadingProgressBar = nullptr;
    // Selecting and ordering (Selection*.cpp), building placement, camps and harvest targets
    // (Placement*.cpp), purchases (Purchases.cpp).
    CSelection selector{*this};
    CPlacement placement{*this};
    CPurchases purchases{*this};
    CGameplayCamera cameraControl{*this};
    // Input and panels.
    static constexpr int32_t kSlotCount = 8;
    CUiElement* openPanel = nullptr;
    CUiElement* currentPopup = nullptr;
    CUiElement* taskTextDialog = nullptr;
    // What had the focus before the open pop-up or task text took it; only compared with the children,
    // never followed.
    CUiNode* focusBeforePopup = nullptr;
    // Closed pop-ups waiting for the next frame to be deleted.
    CDynArray<CUiNode*> retiredPopups{2};
    CWorldObject* pressedBubbleObject = nullptr;
    bool actionKeyHeld = false;
    bool pointerHeld = false;
    int32_t lastPointerX = 0;
    int32_t lastPointerY = 0;
    int32_t dragOriginX = 0;
    int32_t dragOriginY = 0;
    bool dragMayLasso = false;
    int32_t dragThresholdSq = 0;
    bool infoPanelPressed = false;
    bool longPressEnabled = true;
    bool longPressArmed = false;
    int32_t longPressTicks = 0;
    bool longPressLasso = false;
    int32_t saveSlot = 0;
    CScrollingLabel* slotLabels[kSlotCount] = {};
    // The order-cursor frame of what the aimed order or the harvest target would do, -1 for none.
    int32_t cursorHoverIndex = -1;

private:
    // Input (GameplayScreenInput.cpp, GameplayScreenCommands.cpp, GameplayScreenPanels.cpp).
    // One of the sixteen buttons the HUD's focus walks over.
    bool IsHudButton(const CUiNode* node) const;
    bool PointerToElements(int32_t px, int32_t py, int32_t kind);
    bool OnHudFocusKey(int32_t key, bool down, bool secondFocusCode);
    void ShowBarButtonPressed(CUiElement* element, bool pressed);
    void OnWorldPointer(int32_t px, int32_t py, int32_t kind, bool edgeEvent);
    void TapAt(int32_t wx, int32_t wy);
    void CursorActionDown(int32_t px, int32_t py);
    void CursorActionUp(int32_t px, int32_t py);
    bool ReleasePressedBubble(int32_t wx, int32_t wy);
    void SelectOnlyObject(CWorldObject* object);
    void ClearSelection();
    bool GrabPlayerCharacter(int32_t wx, int32_t wy, bool keypad);
    void StartDrag();
    // The world pixel lies on the map's cells.
    bool IsOnMap(int32_t wx, int32_t wy) const;
    // Commands of HUD parts still to come (panels, alerts, placement, purchases, the task system's restart);
    // false leaves the name to the layout's actions.
    bool UnbuiltCommand(const char* name);
    // Pop-up lists (GameplayScreenDialogs.cpp).
    bool AdoptPopup(CMiniDialog* dialog);
    // A new pop-up of that kind, readied by setUp before its Init and adopted; null when it did not start.
    template <typename Dialog, typename SetUp>
    Dialog* LaunchPopup(SetUp setUp) {
        auto* dialog = new (std::nothrow) Dialog(owner);
        if (dialog != nullptr) setUp(*dialog);
        return AdoptPopup(dialog) ? dialog : nullptr;
    }
    template <typename Dialog>
    Dialog* LaunchPopup() {
        return LaunchPopup<Dialog>([](Dialog&) {});
    }
    // A page is made as one of the application's screens; these move it over the level as a child of this
    // screen. A page that cannot join, or (StartPage) cannot start with the focus, is taken out and deleted.
    bool AttachPage(CUiElement* page);
    bool StartPage(CUiElement* page);
    void RetirePopup(CUiElement*& popup);
    void GiveBackFocus();
    bool RunNamedCommand(const char* name, int32_t depth);
    bool RunPanelCommand(const char* name);
    bool RunPurchase(const char* name);
    void SaveIntoSlot(int32_t slot);
    void DeleteOpenPanel();
    void ForgetOpenPanel();
    void DeleteSlotLabels();
    CMapBuilding* SingleSelectedBuilding() const;
    CUiElement* FindNewestChild(const char* name);

    // Loading steps (GameplayScreenLoading.cpp).
    void ShowProgress();
    bool CreateWorldServices();
    bool ReadLevel();
    bool ReadResumeRecord();
    // After a resume record has loaded: the slot's side record goes, or its campaign level is kept in the
    // resume slot.
    bool SettleResumedSlot(CRecordStoreAccess* store);
    bool LoadHudGraphics();
    bool LayOutView();
    bool PrepareObject(int32_t index);
    // Finds and acquires a sprite set of the sprite bank; false when it cannot be loaded.
    bool AcquireLevelSprites(const char* name);
    // Play-state sections (GameplayScreenPlayState.cpp).
    bool SerializeTaskUnits(Serializer& ser);
    bool SerializeMarkers(Serializer& ser);
    bool SerializeLockedLists(Serializer& ser);
    bool SerializeBuildingRecords(Serializer& ser);
    bool SerializeCharacterRecords(Serializer& ser);
    bool SerializeEffects(Serializer& ser);
    // Aimed orders (GameplayScreenAim.cpp).
    int32_t CursorHoverAction() const;
    // Centred on the screen pixel, clipped to the view; false without that frame.
    bool DrawOrderCursor(int32_t frame, int32_t screenX, int32_t screenY);
    // Frame (GameplayScreenFrame.cpp).
    void DrawMapView();
    void FillOutsideMap();
    // True while the cheats dialog stands over the level: the world waits and only the UI runs.
    bool UpdateBetaCheatsDialog();
    // Services (GameplayScreenServices.cpp).
    CMapBuilding* FindPlayerBuildingNamed(const char* displayName) const;
    void Unreference(CWorldObject* object);
};
