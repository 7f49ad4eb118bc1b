/*
 * Runs the mode in which the player picks a spot for a building. StartPlacement sets the type,
 * holds its sprites and centres the footprint; pointer and keypad then move placementCellX and
 * placementCellY, which count half-cells, two to a map cell. ValidatePlacement turns that position
 * into placementGrid and placementBlocked, which the drawing, the clearing of people and the final
 * build rely on. PlaceBuilding creates and pays but leaves the mode on; EndPlacement or
 * CancelPlacement closes it and releases the sprites.
 */
#include "game/play/Placement.h"

#include <algorithm>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeIndex.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/GameServices.h"
#include "game/common/LevelInfo.h"
#include "game/common/Owner.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/map/MapProp.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"
#include "game/world/Building.h"
#include "game/world/Character.h"
#include "game/world/Economy.h"

namespace {

constexpr int32_t kGoldVeinKind = 2;
constexpr int32_t kPointerDown = 1;
constexpr int32_t kPointerMove = 3;
constexpr int32_t kGridAlpha = -128;

// The building that also counts as the prerequisite of that type.
int32_t SubstituteOf(int32_t typeIndex) {
    // A lumber mill also satisfies a need for a lumber camp, and a ranch one for a farm, but not
    // the other way round.
    if (typeIndex == kBuildingTypeLumberCamp) return kBuildingTypeLumberMill;
    if (typeIndex == kBuildingTypeFarm) return kBuildingTypeRanch;
    return -1;
}

}  // namespace

// The preview sprites are only held, so they are released; the half-cell picture is owned and
// deleted.
CPlacement::~CPlacement() {
    ReleasePreview();
    delete halfCellSurface;
}

int32_t CPlacement::HalfCellPixels() const {
    // Zero without a map, so code that divides by this needs a map first.
    return screen.map != nullptr ? screen.map->cellSize / 2 : 0;
}

void CPlacement::ScreenToWorld(int32_t x, int32_t y, int32_t& wx, int32_t& wy) const {
    // The camera is kept in 1/256 pixels. With the view at x 0 and cameraX at 5120, screen x 100
    // is world x 100 + 20 = 120.
    wx = x - screen.viewRect.x + screen.cameraX / 256;
    wy = y - screen.viewRect.y + screen.cameraY / 256;
}

// --- Type tests ------------------------------------------------------------------------------------------

bool CPlacement::IsBuildingTypeAllowed(const BuildingType& type) const {
    // Without level information no type is locked.
    if (screen.levelInfo == nullptr) return true;
    for (const int8_t locked : screen.levelInfo->lockedBuildingTypes)
        if (locked == type.index) return false;
    return true;
}

bool CPlacement::CanAfford(const BuildingType& type) const {
    const CEconomy* economy = screen.economy;
    // Amount 0 is gold and amount 1 is wood, as in the payment in PlaceBuilding. Without an
    // economy nothing can be afforded.
    return economy != nullptr && economy->GetAmount(0) >= type.goldCost &&
           economy->GetAmount(1) >= type.woodCost;
}

bool CPlacement::HasPrerequisites(const BuildingType& type) const {
    const CGameMap* map = screen.map;
    // Tested before the map, so a type that needs nothing passes even without one.
    if (type.prerequisiteCount < 1) return true;
    if (map == nullptr) return false;
    const auto owns = [map](int32_t typeIndex) {
        // The negative index SubstituteOf returns for a type with no substitute counts as not
        // owned.
        return typeIndex >= 0 && map->CountPlayerBuildingsOfType(typeIndex) > 0;
    };
    // Only the first prerequisite may be met by a substitute; the second must be owned itself.
    if (!owns(type.prerequisite1) && !owns(SubstituteOf(type.prerequisite1))) return false;
    return type.prerequisiteCount < 2 || owns(type.prerequisite2);
}

bool CPlacement::CanPlaceType(const BuildingType* type) const {
    return type != nullptr && IsBuildingTypeAllowed(*type) && CanAfford(*type) && HasPrerequisites(*type);
}

// --- Placement mode --------------------------------------------------------------------------------------

void CPlacement::StartPlacement(int32_t typeIndex) {
    CGameServices* services = FindGameServices(screen.owner);
    const BuildingType* type = services != nullptr ? services->GetBuildingType(typeIndex) : nullptr;
    // A wagon is taken off the map only for a type that can be placed, so a refused start leaves it standing.
    screen.ClosePopups();
    // The selection is read before the modes are cancelled, so the choice of the wagon does not
    // depend on what cancelling does to it.
    CCharacter* wagon = screen.selector.SingleCharacter();
    const bool fromWagon = type != nullptr && typeIndex == kBuildingTypeWagonCamp && wagon != nullptr &&
                           wagon->GetTypeIndex() == kCharacterTypeCoveredWagon;
    screen.CancelMode(true);
    screen.CancelMode(true);
    if (type == nullptr || screen.map == nullptr) return;
    if (fromWagon) screen.selector.HoldWagon(wagon);
    placementType = type;
    const int32_t half = HalfCellPixels();
    const CFootprint& footprint = type->footprint;
    // Half of the free space, rounded up, plus the camera's own half-cell. With a view 320 wide,
    // half-cells of 16, a footprint of 4 columns and cameraX 5120 this is (20 - 4 + 1) / 2 + 20 /
    // 16 = 8 + 1 = 9.
    placementCellX = (screen.viewRect.w / half - footprint.columns + 1) / 2 + screen.cameraX / 256 / half;
    placementCellY = (screen.viewRect.h / half - footprint.rows + 1) / 2 + screen.cameraY / 256 / half;
    // A missing picture does not stop the placement; the grid alone then shows the footprint.
    if (AcquirePreview(*type)) {
        // Centres the sprite on the footprint. The offset is negative for a larger sprite: 64
        // pixels of footprint under a sprite 80 wide give -8, an overhang of 8 on either side.
        previewOffsetX = (half * footprint.columns - previewFrame->GetWidth()) / 2;
        previewOffsetY = (half * footprint.rows - previewFrame->GetHeight()) / 2;
    }
    ShowBuildBar();
    ValidatePlacement();
}

// Drops the former sprites first, so one set at most is held. When the set loads but lacks the
// frame the result is false, yet the set stays held until ReleasePreview.
bool CPlacement::AcquirePreview(const BuildingType& type) {
    ReleasePreview();
    CImageResourceList* bank = screen.owner != nullptr ? screen.owner->GetImageList() : nullptr;
    CImageResource* sprites = bank != nullptr ? bank->Find(type.spriteSetName.CStr()) : nullptr;
    if (sprites == nullptr || !sprites->Acquire()) return false;
    previewSprites = sprites;
    previewFrame = sprites->GetFrame(type.intactFrame);
    return previewFrame != nullptr;
}

void CPlacement::ReleasePreview() {
    // The frame belongs to the sprite set, so both pointers are cleared together; a second call
    // then does nothing.
    if (previewSprites != nullptr) previewSprites->Release();
    previewSprites = nullptr;
    previewFrame = nullptr;
}

void CPlacement::BlockWholeFootprint() {
    // The grid is filled as well as the flag because IsPlacementBlocked reads the grid.
    for (auto& row : placementGrid)
        std::fill(std::begin(row), std::end(row), uint8_t{1});
    placementBlocked = true;
}

// Must run after each change of position, and again when the map or the town's stock may have
// changed, since its results are stored and not kept up to date by themselves.
void CPlacement::ValidatePlacement() {
    const BuildingType* type = placementType;
    const CGameMap* map = screen.map;
    if (type == nullptr || map == nullptr) return;
    const int32_t w = std::min<int32_t>(type->footprint.columns, kGridSide);
    const int32_t h = std::min<int32_t>(type->footprint.rows, kGridSide);
    const int32_t cx = placementCellX;
    const int32_t cy = placementCellY;
    // Map sizes are in cells, so the limits are doubled: on a map 30 columns wide a footprint of 4
    // may start at half-cell 56 at the latest. A type that can no longer be paid for blocks the
    // whole footprint too.
    if (cx < 0 || cy < 0 || cx + w > 2 * map->columns || cy + h > 2 * map->rows || !CanPlaceType(type)) {
        BlockWholeFootprint();
        return;
    }
    bool lacksResource = false;
    // Mines are left out here because BlocksHalfCell looks for a gold vein under them instead. For
    // other types one failing corner is enough to block every solid half-cell.
    if (type->index != kBuildingTypeMine) {
        const int32_t corners[4][2] = {
            {cx, cy}, {cx + w - 1, cy}, {cx, cy + h - 1}, {cx + w - 1, cy + h - 1}};
        for (const auto& corner : corners) {
            if (!map->HasResourceNearSite(corner[0], corner[1], type)) {
                lacksResource = true;
                break;
            }
        }
    }
    placementBlocked = false;
    // Covers the whole array and not just the footprint, so that marks from a larger type placed
    // earlier are cleared.
    for (int32_t i = 0; i < kGridSide; ++i) {
        for (int32_t j = 0; j < kGridSide; ++j) {
            // The range tests come first, as they keep the footprint's rows from being read past
            // their end. Half-cells not marked '1' count as free whatever stands there.
            const bool solid = i < h && j < w && type->footprint.rowPointers[i][j] == '1';
            placementGrid[i][j] = solid && BlocksHalfCell(*type, cx + j, cy + i, lacksResource) ? 1 : 0;
            placementBlocked = placementBlocked || placementGrid[i][j] != 0;
        }
    }
}

bool CPlacement::BlocksHalfCell(const BuildingType& type, int32_t hx, int32_t hy, bool lacksResource) const {
    const CGameMap& map = *screen.map;
    const bool mine = type.index == kBuildingTypeMine;
    // Every solid half-cell of a mine has to lie on a gold vein, so one beside the vein blocks the
    // site.
    if (mine && map.FindPropOfKindAt(hx / 2, hy / 2, kGoldVeinKind) == nullptr) return true;
    // A half-cell without a grid entry is treated as occupied.
    const GridEntry* entry = map.grid.GetEntry(hx, hy);
    if (entry == nullptr || entry->object != nullptr || entry->character != nullptr) return true;
    // Picks the bit of the quarter of the cell: half-cell (7, 5) lies in cell (3, 2), quarter 1 |
    // 2 = 3, so the mask is 1 << 3 = 8.
    if (!map.IsCornerBuildable(hx / 2, hy / 2, 1 << ((hx & 1) | ((hy & 1) << 1)))) return true;
    if (!mine && !map.CanClearCoveringProps(hx, hy)) return true;
    if (screen.fog != nullptr && screen.fog->IsHidden(hx, hy)) return true;
    return lacksResource;
}

bool CPlacement::IsPlacementBlocked() const {
    for (const auto& row : placementGrid)
        for (const uint8_t cell : row)
            if (cell > 0) return true;
    return false;
}

bool CPlacement::PlacementPointer(int32_t x, int32_t y, int32_t kind) {
    const int32_t half = HalfCellPixels();
    if (placementType == nullptr || half <= 0) return true;
    int32_t wx = 0;
    int32_t wy = 0;
    ScreenToWorld(x, y, wx, wy);
    if (kind == kPointerDown) {
        // Remembers where inside the footprint it was touched, so that it does not jump to the
        // stylus on the next move. With the footprint at world x 160 and a touch at 170 the grab
        // is 10, and a move to 203 puts the left edge at 193, in half-cell 12 when half-cells are
        // 16 wide.
        placementGrabX = wx - placementCellX * half;
        placementGrabY = wy - placementCellY * half;
        return true;
    }
    if (IsCursorMode() && previewFrame != nullptr) {
        // In cursor mode the pointer marks the middle of the footprint and the grab is ignored.
        placementCellX = screen.map->WorldToHalfCell(wx) - placementType->footprint.columns / 2;
        placementCellY = screen.map->WorldToHalfCell(wy) - placementType->footprint.rows / 2;
    } else {
        placementCellX = screen.map->WorldToHalfCell(wx - placementGrabX);
        placementCellY = screen.map->WorldToHalfCell(wy - placementGrabY);
    }
    // A release updates the position but not the grid, which waits for the next ValidatePlacement,
    // such as the one in PlaceBuilding.
    if (kind == kPointerMove) ValidatePlacement();
    return true;
}

void CPlacement::MovePlacement(int32_t dx, int32_t dy) {
    if (placementType == nullptr) return;
    // The position is not limited here; a footprint pushed off the map is marked blocked as a
    // whole.
    placementCellX += dx;
    placementCellY += dy;
    ValidatePlacement();
}

void CPlacement::ClearFootprint() {
    const BuildingType* type = placementType;
    CGameMap* map = screen.map;
    if (type == nullptr || map == nullptr) return;
    const int32_t w = std::min<int32_t>(type->footprint.columns, kGridSide);
    const int32_t h = std::min<int32_t>(type->footprint.rows, kGridSide);
    for (int32_t i = 0; i < h; ++i) {
        for (int32_t j = 0; j < w; ++j) {
            const int32_t hx = placementCellX + j;
            const int32_t hy = placementCellY + i;
            if (placementGrid[i][j] == 0 || hx < 0 || hx > 2 * map->columns - 1 || hy < 1 ||
                hy > 2 * map->rows - 1)
                continue;
            const GridEntry* entry = map->grid.GetEntry(hx, hy);
            auto* character = entry != nullptr ? dynamic_cast<CCharacter*>(entry->character) : nullptr;
            // People already walking are skipped, so that a call every frame does not send them
            // off anew each time.
            if (character == nullptr || character->GetOwner() != kOwnerPlayer || character->IsMoving())
                continue;
            // Sends a person out to the nearer side by a quarter of the footprint plus one
            // half-cell. With 4 columns the step is 2: columns 0 to 2 go left and column 3 goes
            // right.
            const int32_t stepX = (w / 4 + 1) * (j <= w / 2 ? -1 : 1);
            const int32_t stepY = (h / 4 + 1) * (i <= h / 2 ? -1 : 1);
            screen.selector.SendCharacterTo(character, (hx + stepX) * HalfCellPixels(),
                                            (hy + stepY) * HalfCellPixels());
        }
    }
}

CBuilding* CPlacement::PlaceBuilding() {
    const BuildingType* type = placementType;
    if (type == nullptr || !CanPlaceType(type)) return nullptr;
    // Tests the spot afresh, as people or buildings may have come onto it since the last check.
    ValidatePlacement();
    if (IsPlacementBlocked()) return nullptr;
    const int32_t half = HalfCellPixels();
    CBuilding* building =
        CreateBuilding(type->idHash, placementCellX, placementCellY, placementCellX * half + previewOffsetX,
                       placementCellY * half + previewOffsetY);
    // The town pays only for a building that stands; a failed creation costs nothing.
    if (building == nullptr) return nullptr;
    // The economy cannot be null here, because CanPlaceType has already failed without one.
    screen.economy->Add(0, -type->goldCost);
    screen.economy->Add(1, -type->woodCost);
    screen.InvalidateCounters();
    return building;
}

void CPlacement::CancelPlacement() {
    // The wagon has to be put back before EndPlacement clears the type this test depends on.
    // EndPlacement by itself does not restore it.
    if (placementType != nullptr && placementType->index == kBuildingTypeWagonCamp)
        screen.selector.RestoreWagon();
    EndPlacement();
}

void CPlacement::EndPlacement() {
    // Does nothing outside the mode, so a stray call does not switch the bottom bar.
    if (placementType == nullptr) return;
    placementType = nullptr;
    placementCellX = 0;
    placementCellY = 0;
    ReleasePreview();
    previewOffsetX = 0;
    previewOffsetY = 0;
    placementGrabX = 0;
    placementGrabY = 0;
    ReturnToMenuBar();
    placementBlocked = false;
}

void CPlacement::ReturnToMenuBar() {
    // A menu bar that cannot be shown makes the application quit instead of leaving the player
    // without one.
    if (!ShowMenuBar() && screen.owner != nullptr) screen.owner->RequestQuit(1);
}

// --- Drawing ---------------------------------------------------------------------------------------------

void CPlacement::DrawPlacement() {
    const BuildingType* type = placementType;
    CSurface* buffer = screen.owner != nullptr ? screen.owner->backBuffer : nullptr;
    if (type == nullptr || buffer == nullptr) return;
    const int32_t half = HalfCellPixels();
    const Rect& view = screen.viewRect;
    // The reverse of ScreenToWorld: half-cell 10 at 16 pixels is world x 160, and with the camera
    // at 20 and the view at 0 it is drawn at 140.
    const int32_t originX = placementCellX * half - screen.cameraX / 256 + view.x;
    const int32_t originY = placementCellY * half - screen.cameraY / 256 + view.y;
    // Drawn before the sprite, so the building lies over its grid. The array's rows follow each
    // other without gaps, 16 bytes apart, as DrawCellGrid expects.
    DrawCellGrid(reinterpret_cast<const char*>(&placementGrid[0][0]), type->footprint.columns,
                 type->footprint.rows, placementCellX, placementCellY);
    if (previewFrame == nullptr) return;
    const int32_t top = originY + previewOffsetY;
    // Cuts the sprite at the lower edge of the view: with the edge at 200 and the top at 180, only
    // 20 rows of a sprite 40 high are drawn.
    const int32_t height = std::min(previewFrame->GetHeight(), view.y + view.h - top);
    if (height <= 0) return;
    previewFrame->Draw(buffer, originX + previewOffsetX, top, previewFrame->GetWidth(), height, 0,
                       placementBlocked ? kGridAlpha : 0);
}

void CPlacement::DrawCellGrid(const char* grid, int32_t width, int32_t height, int32_t cellX, int32_t cellY) {
    CSurface* buffer = screen.owner != nullptr ? screen.owner->backBuffer : nullptr;
    const int32_t half = HalfCellPixels();
    // Nothing is drawn until CreateHalfCellSurface has made the square.
    if (grid == nullptr || buffer == nullptr || halfCellSurface == nullptr || half <= 0) return;
    const Rect& view = screen.viewRect;
    const int32_t originX = cellX * half - screen.cameraX / 256 + view.x;
    const int32_t originY = cellY * half - screen.cameraY / 256 + view.y;
    for (int32_t i = 0; i < std::min(height, kGridSide); ++i) {
        for (int32_t j = 0; j < std::min(width, kGridSide); ++j) {
            // The row step is fixed at kGridSide whatever the width, so a narrower grid must still
            // be stored in rows of 16.
            const char value = grid[i * kGridSide + j];
            if (value == 'e') continue;
            const bool free = value == 0;
            halfCellSurface->DrawMaskColored(buffer, free ? 0 : 255, free ? 255 : 0, 0, originX + j * half,
                                             originY + i * half, half, half, 0, kGridAlpha);
        }
    }
}

// A square of the half-cell's size whose mask leaves its right and bottom edge open, so that the squares of
// a grid stay apart.
bool CPlacement::CreateHalfCellSurface() {
    const int32_t half = HalfCellPixels();
    if (half <= 0 || screen.owner == nullptr) return false;
    // Replaces an earlier square, so the method can be called again for a map with another cell
    // size.
    delete halfCellSurface;
    halfCellSurface = screen.owner->NewSurface();
    if (halfCellSurface == nullptr || !halfCellSurface->Create(half, half) ||
        halfCellSurface->GetAlpha() == nullptr)
        return false;
    for (int32_t y = 0; y < half; ++y) {
        for (int32_t x = 0; x < half; ++x) {
            // With half-cells of 16 pixels, columns and rows 0 to 14 are filled and 15 stays open,
            // a gap of one pixel.
            const uint8_t alpha = x < half - 1 && y < half - 1 ? 255 : 0;
            halfCellSurface->WriteAlpha(x, y, &alpha, 1);
        }
    }
    return true;
}

// --- The bottom bar and the cursor -------------------------------------------------------

// Without a HUD (a screen made by hand) there is no bar to fail.
bool CPlacement::ShowMenuBar() {
    return screen.hud == nullptr || screen.hud->bar.ShowMenuBar();
}

void CPlacement::ShowBuildBar() {
    if (screen.hud != nullptr) screen.hud->bar.ShowBuildBar();
}

void CPlacement::ShowHarvestBar() {
    if (screen.hud != nullptr) screen.hud->bar.ShowHarvestBar();
}

bool CPlacement::IsCursorMode() const {
    // Decides in PlacementPointer whether the pointer carries the footprint by its middle or by
    // the point grabbed.
    return screen.cameraControl.IsCursorMode();
}
