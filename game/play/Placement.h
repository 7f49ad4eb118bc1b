#pragma once

#include "game/common/BuildingTypeIndex.h"

#include <cstdint>

class CBuilding;
class CGameplayScreen;
class CImageResource;
class CSurface;
struct BuildingType;

// Building placement on the gameplay screen: the preview of a chosen building type with its footprint grid,
// which follows the keypad cursor or the stylus and is tested against the map every frame, and the build
// that creates the building under construction and pays for it. The same mode places a wagon camp from a
// covered wagon; a camp can be packed up into a wagon again or turned into a lumber or mining camp. It also
// answers which building types the player may build, and runs the harvest targeting of a camp.
//
// Sources: Placement.cpp (type tests, the placement mode and its drawing), PlacementCamps.cpp (creating
// buildings, camps), PlacementHarvest.cpp (the harvest target).
class CPlacement {
public:
    static constexpr int32_t kGridSide = 16;

    explicit CPlacement(CGameplayScreen& owner) : screen(owner) {}
    CPlacement(const CPlacement&) = delete;
    CPlacement& operator=(const CPlacement&) = delete;
    ~CPlacement();

    // --- Type tests -----------------------------------------------------------------------------------
    bool IsBuildingTypeAllowed(const BuildingType& type) const;
    bool CanAfford(const BuildingType& type) const;
    bool HasPrerequisites(const BuildingType& type) const;
    // All three; false for null.
    bool CanPlaceType(const BuildingType* type) const;

    // --- Placement ------------------------------------------------------------------------------------
    void StartPlacement(int32_t typeIndex);
    bool IsPlacing() const { return placementType != nullptr; }
    void ValidatePlacement();
    bool IsPlacementBlocked() const;
    // Screen pixels; kinds 1 down, 2 up, 3 move.
    bool PlacementPointer(int32_t x, int32_t y, int32_t kind);
    // Moves the footprint by whole half-cells (the keypad cursor's steps).
    void MovePlacement(int32_t dx, int32_t dy);
    // Idle people of the player standing where the footprint is blocked step aside; once a frame.
    void ClearFootprint();
    // The building of the preview, paid and under construction; null when it cannot be placed or made.
    CBuilding* PlaceBuilding();
    // x, y are the world pixels of the building's top-left. Null when the building cannot be made.
    CBuilding* CreateBuilding(int32_t typeHash, int32_t cellX, int32_t cellY, int32_t x, int32_t y);
    void CancelPlacement();
    void EndPlacement();
    // The preview over the map view; nothing while not placing.
    void DrawPlacement();
    // A block of half-cell squares from the half-cell (rows 16 bytes apart): 0 green, 'e' none, else red.
    void DrawCellGrid(const char* grid, int32_t width, int32_t height, int32_t cellX, int32_t cellY);
    // The half-cell picture the grid is drawn with; made once the map's cell size is known.
    bool CreateHalfCellSurface();

    // --- Camps (PlacementCamps.cpp) --------------------------------------------------------------------
    // Only a wagon camp is taken down; false for any other building.
    bool DismantleBuilding(CBuilding* building, bool releasePeople);
    // The selected camp becomes a covered wagon again.
    void BreakCamp();
    // The selected camp becomes a lumber camp (12) or a mining camp (13) on the same spot.
    CBuilding* ConvertCamp(int32_t typeIndex);

    // --- Harvest target (PlacementHarvest.cpp) --------------------------------------------------------
    // 0 gold, 1 wood.
    void StartHarvest(int32_t resource);
    bool IsHarvesting() const { return harvestResource != -1; }
    void EndHarvest();
    bool HarvestPointer(int32_t x, int32_t y, int32_t kind);
    bool IsHarvestSiteValid(int32_t x, int32_t y, int32_t resource, const CBuilding& building) const;
    void ConfirmHarvest();

    // --- State ----------------------------------------------------------------------------------------
    // Null when not placing.
    const BuildingType* placementType = nullptr;
    // The footprint's top-left half-cell.
    int32_t placementCellX = 0;
    int32_t placementCellY = 0;
    // Per footprint half-cell: 0 free, 1 blocked.
    uint8_t placementGrid[kGridSide][kGridSide] = {};
    // Owned.
    CSurface* halfCellSurface = nullptr;
    // A frame of previewSprites, which is held while placing.
    CSurface* previewFrame = nullptr;
    CImageResource* previewSprites = nullptr;
    bool placementBlocked = false;
    // Where the sprite's top-left lies from the footprint's, in pixels.
    int32_t previewOffsetX = 0;
    int32_t previewOffsetY = 0;
    // Where the stylus holds the footprint, in world pixels from its top-left.
    int32_t placementGrabX = 0;
    int32_t placementGrabY = 0;
    // -1 none, 0 gold, 1 wood.
    int32_t harvestResource = -1;
    // World pixels.
    int32_t harvestTargetX = 0;
    int32_t harvestTargetY = 0;

private:
    int32_t HalfCellPixels() const;
    // The world pixel under a screen pixel.
    void ScreenToWorld(int32_t x, int32_t y, int32_t& wx, int32_t& wy) const;
    bool BlocksHalfCell(const BuildingType& type, int32_t hx, int32_t hy, bool lacksResource) const;
    void BlockWholeFootprint();
    bool AcquirePreview(const BuildingType& type);
    void ReleasePreview();
    // The bottom bar's modes; the bar itself is the HUD's.
    bool ShowMenuBar();
    void ShowBuildBar();
    void ShowHarvestBar();
    void ReturnToMenuBar();
    bool IsCursorMode() const;
    CBuilding* NewBuilding(int32_t typeHash);
    void ReleaseCampPeople(CBuilding& camp);

    CGameplayScreen& screen;
};
