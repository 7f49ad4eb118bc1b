#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"
#include "engine/graphics/ImageResource.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/common/ScreenMetrics.h"
#include "game/map/GameMap.h"
#include "game/map/ToolsManager.h"
#include "game/map/TrainManager.h"
#include "game/play/GameplayScreen.h"
#include "game/scenario/LevelTable.h"
#include "game/world/DisasterManager.h"
#include "game/world/Economy.h"
#include "game/world/WorldFactory.h"
#include "tools/level/LevelToolApp.h"

namespace {

// An application without screen or packs that answers the game services of the 240 x 320 screen with the
// real building types.
class CFuzzGame : public CLevelToolApp, public CGameServices {
public:
    CFuzzGame() {
        ready = ::SetupScreenMetrics(metrics, 240, 320, 0) && CreateBuildingTypes(types);
        // Buildings bind their sprite sets by name; the sets are never loaded here.
        for (const BuildingType* type : types) {
            for (const char* name :
                 {type->spriteSetName.CStr(), type->constructionSpriteName, type->rubbleSpriteName})
                if (name != nullptr && images.Find(name) == nullptr) AddSpriteSet(name);
        }
    }

    void AddSpriteSet(const char* name) {
        auto* set = new (std::nothrow) CImageResource;
        if (set == nullptr) return;
        set->SetName(name);
        if (!images.Add(set)) delete set;
    }

    int32_t Random(int32_t /*n*/) override { return 0; }
    void PlaySoundEffect(int32_t /*effect*/) override {}
    int32_t PlayLoopedSoundEffect(int32_t /*effect*/) override { return -1; }
    void StopSoundEffect(int32_t /*channel*/) override {}
    void PlayMusic(int32_t /*track*/) override {}
    const char* String(int32_t /*id*/) const override { return " "; }
    int32_t GetHudMetric(int32_t index) const override {
        return index > 0 && index < ScreenMetrics::kHudCount ? metrics.hudMetrics[index] : 0;
    }
    int32_t GetScrollMetric(int32_t index) const override {
        return index > 0 && index < ScreenMetrics::kScrollCount ? metrics.scrollMetrics[index] : 0;
    }
    const BuildingType* GetBuildingType(int32_t index) const override {
        return index >= 0 && index < types.count ? types[index] : nullptr;
    }
    const CharacterType* GetCharacterType(int32_t /*index*/) const override { return nullptr; }
    CGameplayScreen* GetGameplayScreen() override { return nullptr; }
    bool GetGameplayView(Rect& /*view*/) override { return false; }
    SharedLayout* GetSharedLayouts() override { return nullptr; }
    CSurface* GetSharedBackground() override { return nullptr; }
    CRecordStoreAccess* GetSaveStore() override { return nullptr; }
    bool IsSideLevelActive() const override { return false; }
    const char* TakeLoadingTip() override { return nullptr; }
    CSurface* GetMiniMapSurface() override { return nullptr; }
    int32_t TakeFunFactIndex() override { return 0; }

    ScreenMetrics metrics;
    COwningArray<BuildingType> types{1};
    bool ready = false;
};

// A gameplay screen with the world services a resumed level reads into, before its record is read.
struct Screen {
    explicit Screen(CFuzzGame& app) : screen(&app) {
        screen.objectFactory = new (std::nothrow) CWorldFactory(&app);
        screen.map = new (std::nothrow) CGameMap(&app, &screen);
        screen.economy = new (std::nothrow) CEconomy(&app, &screen);
        screen.levelInfo = CreateLevelInfo(0);
        if (screen.objectFactory == nullptr || screen.map == nullptr || screen.economy == nullptr ||
            screen.levelInfo == nullptr)
            return;
        screen.map->objectFactory = screen.objectFactory;
        // The tools and the trains keep their pictures unloaded: tools hold counts, and no train runs here
        // (the trains' own target reads running ones).
        screen.tools = new (std::nothrow) CToolsManager(&app, screen.map);
        screen.trains = new (std::nothrow) CTrainManager(&app);
        screen.disasters = new (std::nothrow) CDisasterManager(&app);
        if (screen.tools == nullptr || screen.trains == nullptr || screen.disasters == nullptr) return;
        screen.trains->map = screen.map;
        for (CHeapString& zone : screen.map->zoneNames)
            zone = "zone";
        ready = screen.map->CreatePropTypes() && screen.economy->StartLevel(0, screen.levelInfo) &&
                screen.disasters->StartLevel(0, screen.levelInfo);
    }

    bool Read(const uint8_t* data, size_t size) {
        CMemoryStream stream;
        void* block = MemAlloc(static_cast<int32_t>(size > 0 ? size : 1));
        if (block == nullptr) return false;
        std::memcpy(block, data, size);
        stream.AdoptBuffer(block, static_cast<int32_t>(size));
        screen.loading = true;
        return screen.map->SerializeLevel(&stream, screen.levelInfo, true) &&
               screen.SerializePlayState(&stream, false);
    }

    std::vector<uint8_t> Write() {
        screen.loading = false;
        CMemoryStream* out = new (std::nothrow) CMemoryStream;
        std::unique_ptr<CMemoryStream> owned(out);
        if (out == nullptr || !out->AllocBuffer(1 << 22) || !screen.SerializeResume(out, true)) return {};
        return {out->buffer, out->buffer + out->Tell()};
    }

    CGameplayScreen screen;
    bool ready = false;
};

}  // namespace

// Reads a resume record (the map section, then the play state) into a gameplay screen. Whatever the bytes,
// reading must not overrun; a record read whole leaves no null object in the map's lists and writes and
// reads back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CFuzzGame game;
    if (!game.ready || size > 300000) return 0;
    Screen first(game);
    if (!first.ready || !first.Read(data, size)) return 0;
    for (const CMapBuilding* building : first.screen.map->buildings)
        if (building == nullptr) __builtin_trap();
    for (const CMapCharacter* unit : first.screen.map->taskUnits)
        if (unit == nullptr) __builtin_trap();
    const std::vector<uint8_t> written = first.Write();
    if (written.empty()) return 0;
    Screen again(game);
    if (!again.ready || !again.Read(written.data(), written.size())) __builtin_trap();
    if (again.Write() != written) __builtin_trap();
    return 0;
}
