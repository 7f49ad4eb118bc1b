#include "game/play/GameplayScreen.h"

#include "engine/core/HashName.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiText.h"
#include "game/common/DeviceType.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/LevelInfo.h"
#include "game/common/MessageFeed.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/map/WorldObjectFactory.h"
#include "game/play/AlertBar.h"
#include "game/play/Hud.h"
#include "game/play/TextBox.h"
#include "game/play/TutorialPointer.h"
#include "game/scenario/LevelTable.h"
#include "game/scenario/TaskJournal.h"
#include "game/scenario/TaskManager.h"
#include "game/world/BehaviourTable.h"
#include "game/world/Building.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/ResourcePopupList.h"

namespace {

constexpr int32_t kPlayFrameRate = 33;
constexpr int32_t kCalmTracks = 3;
constexpr int32_t kFirstCalmTrack = 5;
// Centre alignment of a placement.
constexpr int8_t kAlignCentre = 1;

int32_t Metric(CGameServices* services, int32_t index) {
    return services != nullptr ? services->GetHudMetric(index) : 0;
}

}  // namespace

CGameplayScreen::CGameplayScreen(CApplication* app) : CGameScreen(app) {
    CGameServices* services = Services();
    hudBarHeight = Metric(services, kHudBottomBarHeight);
    edgeMarginX = Metric(services, kHudCameraBottomMargin);
    edgeMarginY = edgeMarginX;
    const CSurface* buffer = app != nullptr ? app->backBuffer : nullptr;
    if (buffer != nullptr) viewRect.Set(0, 0, buffer->GetWidth(), buffer->GetHeight() - hudBarHeight);
    dragThresholdSq = Metric(services, kHudDragThresholdSq);
    cameraControl.LoadDeviceValues(services);
}

CGameplayScreen::~CGameplayScreen() {
    ClosePopups();
    DeleteRetiredPopups();
    DeleteSlotLabels();
    // The alert buttons are children of the screen and go with it.
    ReleaseOwned(alertBar);
    ReleaseOwned(tutorialPointer);
    ReleaseOwned(hud);
    ReleaseOwned(taskManager);
    ReleaseOwned(journal);
    // The world goes before the sprite sets its objects took references on.
    effects.DeleteAll();
    ReleaseOwned(tools);
    ReleaseOwned(trains);
    ReleaseOwned(disasters);
    ReleaseOwned(map);
    // After the map: no controller is left to point at a behaviour.
    ReleaseOwned(behaviours);
    ReleaseOwned(economy);
    ReleaseOwned(popups);
    ReleaseOwned(fog);
    ReleaseOwned(objectFactory);
    for (CImageResource* sprites : levelSprites)
        sprites->Release();
    levelSprites.RemoveAll();
    ReleaseOwned(levelInfo);
    ReleaseOwned(feed);
    ReleaseOwned(textBox);
}

bool CGameplayScreen::Init() {
    const CSurface* buffer = owner->backBuffer;
    const int32_t width = buffer != nullptr ? buffer->GetWidth() : 0;
    const int32_t height = buffer != nullptr ? buffer->GetHeight() : 0;
    if (!LoadLayout(LayoutFileName(owner->GetDeviceType(), width, height), "root_GAMEPLAY")) return false;
    loadStepCount = kInitialStepCount;
    taskUnitHash = static_cast<uint32_t>(HashName("task_unit"));
    CGameServices* services = Services();
    calmMusicTrack = kFirstCalmTrack + (services != nullptr ? services->Random(kCalmTracks) : 0);
    return ShowLoadingDialog();
}

void CGameplayScreen::RemoveChildAt(int32_t index) {
    if (GetChild(index) == background) background = nullptr;
    // Past the dialog's own removal, which would hand the focus to another child: here it stays with none,
    // so the arrows go on moving the keypad cursor.
    CUiNode::RemoveChildAt(index);  // NOLINT(bugprone-parent-virtual-call)
}

bool CGameplayScreen::AddChild(CUiNode* child) {
    for (int32_t i = 0; i < children.count; ++i) {
        const CUiNode* page = children[i];
        if (page != nullptr && (page == taskTextDialog || page == currentPopup))
            return children.InsertAt(i, child);
    }
    return CGameScreen::AddChild(child);
}

bool CGameplayScreen::ShowLoadingDialog() {
    const CSurface* buffer = owner->backBuffer;
    const int32_t width = buffer != nullptr ? buffer->GetWidth() : 0;
    const int32_t height = buffer != nullptr ? buffer->GetHeight() : 0;
    const char* file = LayoutFileName(owner->GetDeviceType(), width, height);
    loadingDialog =
        CreateElementFromFile(file, "dlg_LOADING", width / 2, 0, kAlignCentre, false, 0, 0, false, 0, 0);
    if (loadingDialog == nullptr) {
        owner->RequestQuit(1);
        return false;
    }
    loadingDialog->MoveBy(0, (height - loadingDialog->GetSize().h) / 2);
    loadingProgressBar = dynamic_cast<CUiProgressBar*>(loadingDialog->FindElement("prg_LOAD_OBJECTS"));
    loading = true;
    loadStep = -1;
    CGameServices* services = Services();
    const char* tip = services != nullptr ? services->TakeLoadingTip() : nullptr;
    if (auto* tipText = dynamic_cast<CUiText*>(FindElement("txtTip")); tipText != nullptr && tip != nullptr) {
        tipText->caption = tip;
        tipText->Align();
    }
    owner->SetFrameRate(kPlayFrameRate, owner->frameLimiter);
    return true;
}

void CGameplayScreen::StartPlaying() {
    owner->SetFrameRate(kPlayFrameRate, true);
    loading = false;
    if (loadingProgressBar != nullptr) {
        loadingPictures.Hold(loadingProgressBar->emptyPicture);
        loadingPictures.Hold(loadingProgressBar->fullPicture);
    }
    ReleaseUiElement(loadingDialog);
    loadingProgressBar = nullptr;
    // The first lessons and a few later levels keep the town's counters out of sight: the view takes the
    // top bar's rows, and the camera's bounds follow before it is clamped into them.
    if (IsCollapsedPanelLevel(levelIndex)) ShowTopBar(false);
    // A level begun afresh opens where it was laid out to, with its people in sight on every screen; a
    // resumed one keeps the camera it was saved with.
    if (!resuming) cameraControl.FitOpeningView();
    // The camera starts inside its bounds; the keypad cursor is the way to play.
    cameraControl.Step();
    cameraControl.EnableCursorMode();
    if (hud != nullptr) hud->StartPlaying();
    previousPictures.LetGo();
    // A level begun afresh opens on its story, and the world waits until the player has read it; a resumed
    // level goes on where it was left. It stands over the bar, as every task text does.
    if (!resuming && levelInfo != nullptr && levelInfo->introText != nullptr &&
        levelInfo->introText[0] != '\0')
        ShowTaskText(nullptr, nullptr, levelInfo->introText, false, 0, 0);
}

void CGameplayScreen::ClearScreen() {
    if (owner->backBuffer != nullptr) owner->backBuffer->Clear(247, 231, 173);
    if (loadingDialog != nullptr) loadingDialog->Draw();
}

int32_t CGameplayScreen::GetHudTop() const {
    const CSurface* buffer = owner->backBuffer;
    return (buffer != nullptr ? buffer->GetHeight() : 0) - hudBarHeight;
}

void CGameplayScreen::AddSpeechBubble(CWorldObject* object) {
    if (object == nullptr) return;
    for (CWorldObject* listed : speechBubbleObjects)
        if (listed == object) return;
    speechBubbleObjects.Add(object);
}

CImageResource* CGameplayScreen::GetLevelSprites(const char* name) {
    if (name == nullptr) return nullptr;
    for (CImageResource* sprites : levelSprites)
        if (sprites->name.Equals(name)) return sprites;
    return nullptr;
}

void CGameplayScreen::RemoveEntryPointFromBuildings(CWorldObject* except, MapProp* prop) {
    if (map == nullptr) return;
    for (CMapBuilding* listed : map->buildings) {
        auto* building = dynamic_cast<CBuilding*>(listed);
        if (building == nullptr || building == except) continue;
        building->RemoveResourceSource(prop);
        building->UpdateGatherPoint();
    }
}

CMapEconomy* CGameplayScreen::GetEconomy() {
    return economy;
}

bool CGameplayScreen::IsSelected(const CWorldObject* object) {
    for (const CWorldObject* selected : selection)
        if (selected == object) return true;
    return false;
}

void CGameplayScreen::PostMessage(const char* text) {
    if (feed != nullptr) feed->Post(text);
}

void CGameplayScreen::Deselect(CWorldObject* object) {
    selector.ForgetAim(object);
    RemoveFromSelection(object);
    if (focusObject == object) focusObject = nullptr;
}

// The panels are rebuilt at once, so that none keeps showing an object about to be deleted.
void CGameplayScreen::RemoveFromSelection(CWorldObject* object) {
    for (int32_t i = 0; i < selection.count; ++i) {
        if (selection[i] == object) {
            selection.RemoveAt(i);
            RefreshSelectionPanel();
            return;
        }
    }
}

void CGameplayScreen::SetPopulationStat(int32_t value) {
    levelStats[kStatHighestPopulation] = value;
}

void CGameplayScreen::NotifyObjectRemoved(CWorldObject* object) {
    if (taskManager != nullptr) taskManager->NotifyAllTasks(object);
    Unreference(object);
}

void CGameplayScreen::SetCamera(const Vec2& camera) {
    cameraX = camera.x;
    cameraY = camera.y;
    if (loading) return;
    // Outside loading the camera never leaves its bounds.
    if (cameraX > cameraMaxX) cameraX = cameraMaxX;
    if (cameraX < cameraMinX) cameraX = cameraMinX;
    if (cameraY > cameraMaxY) cameraY = cameraMaxY;
    if (cameraY < cameraMinY) cameraY = cameraMinY;
}
