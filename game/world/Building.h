#pragma once

#include <cstdint>

#include "engine/core/DynArray.h"
#include "engine/core/HeapString.h"
#include "engine/core/OwningArray.h"
#include "game/map/MapBuilding.h"
#include "game/world/BuildingWorkSpot.h"

class CGameMap;
class CMapCharacter;
class CImageResource;
class CWorldHost;
class CEconomy;
struct BuildingType;
struct MapProp;
struct ProductionRecord;
struct Serializer;

// A building standing on the map, bound to one of the building types: it is built, used, damaged, repaired,
// set on fire and destroyed until its rubble fades. It houses residents and employs workers, produces and
// pays resources through the town's economy with floating pop-ups, gathers from props of the map, and
// draws itself (as part of the cached cell images) and its overlays.
class CBuilding : public CMapBuilding {
public:
    explicit CBuilding(CApplication* application);
    ~CBuilding() override;

    // --- World object -------------------------------------------------------------------------------------
    bool Init() override;
    void Update() override;
    // origin is the world pixel drawn at the surface's top-left; drawn once until the flag is reset.
    void Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) override;
    bool Serialize(CStream* stream, bool saving) override;
    bool AcquireSprites() override;
    bool HitTestBubble(int32_t x, int32_t y) override;
    bool IsTaskUnitType() const override;
    void SetHealth(int32_t value) override;
    void Damage(int32_t amount) override;

    // --- What the map asks --------------------------------------------------------------------------------
    const BuildingType* GetType() const override { return type; }
    int32_t GetState() const override { return state; }
    // The character leaves the map: its work spot is free again, and a site it was building looks for
    // another builder.
    void ReleaseEntryPoint(CWorldObject* character) override;
    // False only when the type's slot is empty, its sprite set is missing or memory runs out; a hash that
    // names no type leaves the building untyped.
    bool SetType(int32_t hash) override;
    // x, y in whole world pixels.
    void Place(int32_t x, int32_t y, const char* name) override;
    void SetState(int32_t newState) override { state = newState; }
    int32_t GetMaxHealth() const;
    int32_t GetTypeHash() const { return typeHash; }
    const char* GetScriptName() const override { return scriptName.CStr(); }
    // Once per frame: construction or repair, flames, splash, status icon, selection and health bar, bubble.
    void DrawOverlays(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) override;
    void ResetDrawnFlag() override { drawnThisFrame = false; }

    // --- Construction, repair, destruction ----------------------------------------------------------------
    bool StartConstruction();
    void CompleteConstruction();
    // Leaves rubble; a building already destroyed stays as it is.
    void Destroy();
    // Hands the building to another owner with what it gives the town: a standing building takes its caps
    // out of the player's town or brings them in; a site brings them when it is completed.
    void ChangeOwner(int32_t newOwner);
    void SetOnFire(bool on);
    void WaterThrown();

    // --- Queries ------------------------------------------------------------------------------------------
    int32_t GetResidentCount() const { return residents.count; }
    int32_t GetWorkerCount() const { return workers.count; }
    bool HasHousing() const;
    bool HasJobs() const;
    bool NeedsWorkers() const;
    bool LacksResourceSource() const;
    bool NeedsRepair() const;
    bool AcceptsBuilderType(int32_t characterType) const;
    CMapCharacter* GetBuilder() const { return builder; }
    void SetBuilder(CMapCharacter* character) { builder = character; }
    bool IsBuilderBusy() const { return builderBusy; }
    void SetBuilderBusy(bool busy) { builderBusy = busy; }
    bool IsWorkStopped() const { return workStopped; }
    void SetWorkStopped(bool stopped) { workStopped = stopped; }
    void SetNeedsBuilder(bool needed) { needsBuilder = needed; }
    CMapCharacter* GetFirstOccupant() const;
    int32_t GetGatherRange(int32_t resource) const;
    // Only a building in state 0 reports; a later record of a resource replaces an earlier one.
    void GetResourceFlow(int32_t& food, int32_t& water, int32_t& gold, int32_t& wood) const;
    bool HasResourceSource() const { return resourceSources.count > 0; }

    // --- Work spots ---------------------------------------------------------------------------------------
    // The first free spot goes to the character; out is its position in whole pixels, or the door when every
    // spot is taken (false).
    bool TakeWorkSpot(CWorldObject* character, int32_t& x, int32_t& y);
    void ReleaseWorkSpot(CWorldObject* character);
    // Squared distance in cells between the character and its spot; -1 when it holds none.
    int32_t WorkSpotDistanceSq(const CWorldObject* character) const;

    // --- Resource sources ---------------------------------------------------------------------------------
    // The nearest prop of the gathered resource within range; with store, it and the props joined to it
    // become the sources. True at once for a building that gathers nothing.
    bool FindResourceSource(bool store);
    void SetResourceSources(const CDynArray<MapProp*>& props);
    void RemoveResourceSource(MapProp* prop);
    void UpdateGatherPoint();

    // 8.8 income of a record's amount at the town's rates and this building's workforce, in whole units.
    int32_t BuildingIncome(int32_t resource, int32_t amount) const;

    CDynArray<CMapCharacter*> residents{1};
    CDynArray<CMapCharacter*> workers{1};
    int32_t typeHash = 0;
    const BuildingType* type = nullptr;
    CHeapString scriptName;
    int32_t scriptNameHash = 0;
    // Into the type; null when it gathers nothing.
    const ProductionRecord* gatherRecord = nullptr;
    CDynArray<int16_t> productionCounters{1};
    COwningArray<BuildingWorkSpot> workSpots{1};
    bool drawnThisFrame = false;
    bool overlaysDrawnThisFrame = false;
    // Sprite-bank entries; construction and rubble pictures are held while set, the others as flagged.
    CImageResource* sprites = nullptr;
    bool spritesHeld = false;
    CImageResource* constructionSprites = nullptr;
    bool constructionHeld = false;
    CImageResource* constructionAnim = nullptr;
    CImageResource* rubbleSprites = nullptr;
    int32_t spriteOffsetX = 0;
    int32_t spriteOffsetY = 0;
    int32_t buildTicksLeft = 0;
    bool firstWorkPending = true;
    int32_t animFrame = 0;
    int32_t animSpeed = 0;
    int32_t state = -1;
    int32_t healthBarFill = 0;
    CMapCharacter* builder = nullptr;
    bool builderBusy = false;
    bool selfBuilding = false;
    bool needsBuilder = false;
    bool workStopped = false;
    int32_t repairTicks = 0;
    bool lacksWater = false;
    bool burning = false;
    CDynArray<PixelPoint> flamePoints{1};
    CDynArray<int32_t> flameFrames{1};
    int32_t fireGrowTicks = 0;
    int32_t fireSpreadTicks = 0;
    int32_t fireDamageTicks = 0;
    int32_t fireStrength = 0;
    // Set once the type's capacities were given to the economy, so that destruction takes back only what was
    // given. Saved in the building record's spare field.
    int32_t capacityAdded = 0;
    bool splashActive = false;
    int32_t splashFrame = 0;
    int32_t splashSpeed = 38;
    int32_t rubbleTicks = 0;
    int32_t rubbleAlpha = 0;
    // Map props, not owned; the current one first.
    CDynArray<MapProp*> resourceSources{1};
    int32_t gatherPointX = 0;
    int32_t gatherPointY = 0;

private:
    CWorldHost* Host() const;
    CGameMap* Map() const;
    CEconomy* Economy() const;
    int32_t DisplayScale() const;
    int32_t Metric(int32_t index) const;
    void PlaySound(int32_t effect) const;
    void InvalidateCache() const;
    void InvalidateCoveredCells() const;
    CImageResource* FindSprites(const char* name) const;
    CImageResource* FindLevelSprites(const char* name) const;

    void UpdateConstruction();
    void AnimateConstruction();
    bool AssignNearestBuilder();
    void UpdateRepair();
    void RepairStep();
    void StopWork();
    void UpdateRubble();
    void UpdateFlames();
    void FreeIdleWorkSpots();
    void ApplyCapacity(bool adding);

    void ProductionTick();
    int32_t FireRecord(const ProductionRecord& record);
    int32_t GatherIncome(int32_t income);
    void ExhaustSource(MapProp* prop);

    void DrawConstructionOverlay(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip);
    void DrawFlames(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip);
    void DrawStatusIcon(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip);
    void DrawSelection(CSurface* surface, int32_t originX, int32_t originY);
    void DrawHealthBar(CSurface* surface, int32_t left, int32_t top, int32_t width, const Rect& view);
    void DrawBubble(CSurface* surface, int32_t originX, int32_t originY);
    // Top-left of the overhead image in whole world pixels.
    void BubblePosition(const CSurface& image, int32_t& x, int32_t& y) const;
    const char* HealthBarSetName() const;

    bool SerializeCharacters(Serializer& serializer, CDynArray<CMapCharacter*>& list);
    bool SerializeFlames(Serializer& serializer);
    void SerializeSources(Serializer& serializer);
    bool SerializeCounters(Serializer& serializer);
    bool RestoreConstruction();
    void KeepInRange();
    void ReleaseHeldSprites();
};
