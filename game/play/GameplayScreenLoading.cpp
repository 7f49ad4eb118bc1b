/*
 * Builds a level in small numbered steps so that the progress bar can move between them: each
 * LoadStep call does one step, and its false result means the load has failed. The fixed steps
 * make the world services, read the level, then load prop sprites, HUD graphics and the view
 * layout. After them one character or building is prepared per call, and the last call starts
 * play. The order is binding, because later steps use the map, economy, HUD and tutorial pointer
 * made by earlier ones without testing them again.
 */
#include <new>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/UiProgressBar.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/common/MessageFeed.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/map/WorldObjectFactory.h"
#include "game/play/AlertBar.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/play/LevelSpriteSets.h"
#include "game/play/TextBox.h"
#include "game/play/TutorialPointer.h"
#include "game/scenario/LevelTable.h"
#include "game/world/BehaviourTable.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/NameGenerator.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldFactory.h"

namespace {

// The value of a full bar. With 12 steps in total, step 3 shows 3 * 256 / 12 = 64, a quarter.
constexpr int32_t kProgressScale = 256;

}  // namespace

// The counter goes up before the switch, so step 0, which only shows the bar, is reached when
// loadStep stood at -1 before the call.
bool CGameplayScreen::LoadStep() {
    ++loadStep;
    ShowProgress();
    switch (loadStep) {
        case 0:
            return true;
        case 1:
            return CreateWorldServices();
        case 2:
            return ReadLevel();
        case 3:
            return map->LoadPropSprites();
        case 4:
            return LoadHudGraphics();
        case 5:
            return LayOutView();
        default:
            break;
    }
    // With 4 characters and 6 buildings the total is kStepsBeforeObjects + 10. Ten steps prepare
    // objects, the step equal to the total is the idle one, and the one after it starts play.
    if (loadStep > loadStepCount) {
        StartPlaying();
        return true;
    }
    return PrepareObject(loadStep - kStepsBeforeObjects);
}

void CGameplayScreen::ShowProgress() {
    // Also keeps the division below from dividing by zero.
    if (loadingProgressBar == nullptr || loadStepCount <= 0) return;
    // Multiplied before dividing: the integer quotient loadStep / loadStepCount would stay 0 until
    // the very end.
    const int32_t progress = loadStep * kProgressScale / loadStepCount;
    // The total grows once the level is read; the bar never moves back.
    if (progress > loadingProgressBar->progress || loadStep == 0) loadingProgressBar->SetProgress(progress);
}

// Takes one reference on the named sprites and notes it in levelSprites. An unknown name or a
// failed Acquire gives false with no reference held.
bool CGameplayScreen::AcquireLevelSprites(const char* name) {
    CImageResourceList* bank = owner->GetImageList();
    CImageResource* sprites = bank != nullptr ? bank->Find(name) : nullptr;
    if (sprites == nullptr) return false;
    if (!sprites->Acquire()) return false;
    if (levelSprites.Add(sprites)) return true;
    // The list could not grow, so nothing would remember this reference; it is given back at once.
    sprites->Release();
    return false;
}

// The services the level's world is built on, each made once; the map is bound to this screen.
bool CGameplayScreen::CreateWorldServices() {
    for (const LevelSpriteSet& set : kHealthBarSprites)
        if (!AcquireLevelSprites(set.name)) return false;
    objectFactory = new (std::nothrow) CWorldFactory(owner);
    map = new (std::nothrow) CGameMap(owner, this);
    // Both are tested before the factory is hooked into the map, which dereferences the map
    // pointer.
    if (objectFactory == nullptr || map == nullptr) return false;
    map->objectFactory = objectFactory;
    // People and buildings that come without a name (arrivals, hired and spawned people, what the player
    // builds) are named by the generator; the level's placeholders are filled in by it as it is read.
    map->names.reset(new (std::nothrow) CNameGenerator(map));
    if (map->names == nullptr) return false;
    fog = new (std::nothrow) CFogOfWar(map);
    economy = new (std::nothrow) CEconomy(owner, this);
    disasters = new (std::nothrow) CDisasterManager(owner);
    behaviours = new (std::nothrow) CBehaviourTable(owner);
    trains = new (std::nothrow) CTrainManager(owner);
    if (fog == nullptr || economy == nullptr || disasters == nullptr || behaviours == nullptr ||
        trains == nullptr)
        return false;
    // The trains are bound to the map only once its own Init has succeeded.
    if (!map->Init() || !trains->Init(map)) return false;
    // The task manager and the text box are made here, before the tools; the tutorial pointer and the alert
    // bar after them.
    if (!CreateTaskServices()) return false;
    textBox = new (std::nothrow) CTextBox(owner);
    if (textBox == nullptr) return false;
    tools = new (std::nothrow) CToolsManager(owner, map);
    if (tools == nullptr || !tools->Init()) return false;
    tutorialPointer = new (std::nothrow) CTutorialPointer(owner);
    alertBar = new (std::nothrow) CHudAlertBar(owner);
    return tutorialPointer != nullptr && alertBar != nullptr;
}

// The level info comes first, since the economy, the disasters and the level reading are all given
// it.
bool CGameplayScreen::ReadLevel() {
    levelInfo = CreateLevelInfo(levelIndex);
    if (levelInfo == nullptr || !economy->StartLevel(levelIndex, levelInfo) ||
        !disasters->StartLevel(levelIndex, levelInfo))
        return false;
    popups = new (std::nothrow) CResourcePopupList(owner);
    if (popups == nullptr) return false;
    // Both ways fill the same map lists, so the steps that follow need not know whether the level
    // is new or resumed.
    const bool read = resuming ? ReadResumeRecord() : map->SerializeLevelFile(levelIndex, levelInfo);
    if (!read) return false;
    // Only now are the object counts known, so the total the bar and LoadStep work with is set
    // here.
    loadStepCount = map->characters.count + map->buildings.count + kStepsBeforeObjects;
    return true;
}

bool CGameplayScreen::ReadResumeRecord() {
    CGameServices* services = Services();
    CRecordStoreAccess* store = services != nullptr ? services->GetSaveStore() : nullptr;
    CMemoryStream* record = store != nullptr ? store->ReadRecord(resumeRecordId) : nullptr;
    if (record == nullptr) return false;
    // The map section must be read first: the play state fills in characters and buildings by
    // index, and the map section is what makes them. The record is deleted below whether or not
    // this succeeds.
    const bool read = map->SerializeLevel(record, levelInfo, true) && SerializePlayState(record, false);
    delete record;
    return read && SettleResumedSlot(store);
}

// The HUD sprites are acquired before the bottom bar is loaded; any failure ends the step.
bool CGameplayScreen::LoadHudGraphics() {
    hud = new (std::nothrow) CHud(*this);
    if (hud == nullptr) return false;
    for (const LevelSpriteSet& set : kHudSprites)
        if (!AcquireLevelSprites(set.name)) return false;
    map->tileCache.TakeOver(previousCellImages);
    return map->CreateTileCache(viewRect.w, viewRect.h) && placement.CreateHalfCellSurface() &&
           hud->LoadBottomBar();
}

// The camera may go a scroll margin beyond the map on every side; a map narrower than the view keeps the
// camera at its left bound.
bool CGameplayScreen::LayOutView() {
    const CSurface* buffer = owner->backBuffer;
    const int32_t width = buffer != nullptr ? buffer->GetWidth() : 0;
    const int32_t height = buffer != nullptr ? buffer->GetHeight() : 0;
    // The top bar must be loaded before its height is asked for, because the view starts right
    // below it.
    if (!hud->LoadTopBar()) return false;
    viewRect.y = hud->TopBarHeight();
    // What the two bars leave over: a buffer 480 high with a top bar of 20 and a bottom bar of 60
    // gives a view of 400.
    viewRect.h = height - hudBarHeight - viewRect.y;
    const CameraBounds bounds =
        CameraBounds::Compute(map->columns, map->rows, map->cellSize, width, viewRect.h, edgeMarginX);
    cameraMinX = bounds.minX;
    cameraMinY = bounds.minY;
    cameraMaxX = bounds.maxX;
    cameraMaxY = bounds.maxY;
    mapNarrowerThanView = bounds.mapNarrowerThanView;
    cameraControl.SetCursorLimit(map->columns, map->rows, map->cellSize);
    if (!tutorialPointer->LoadStar(previousHudPictures.star) || !alertBar->Layout()) return false;
    feed = new (std::nothrow) CMessageFeed(owner);
    return feed != nullptr && feed->Layout();
}

// Treats characters and buildings as one sequence. With 4 characters and 6 buildings, index 3 is
// the last character, 4 is building 0, and 10 is past both lists. An empty entry in either list
// fails the load.
bool CGameplayScreen::PrepareObject(int32_t index) {
    if (index < map->characters.count) {
        CWorldObject* character = map->characters[index];
        return character != nullptr && character->AcquireSprites();
    }
    index -= map->characters.count;
    // The step between the last object and the start of play does nothing.
    if (index >= map->buildings.count) return true;
    CWorldObject* building = map->buildings[index];
    return building != nullptr && building->AcquireSprites();
}
