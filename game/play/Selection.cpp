/*
 * Changes the screen's selection list by single picks, by stepping through the player's people and
 * by the lasso, and rebuilds the selection panel afterwards. A lasso runs from StartLasso through
 * StretchLasso to FinishLasso, which picks the people and resets the rectangle. The covered wagon
 * of a camp being placed is owned here from HoldWagon until RestoreWagon puts it back on the map
 * or DiscardWagon gives it up.
 */
#include "game/play/Selection.h"

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/play/GameplayAppLink.h"
#include "game/play/GameplayCamera.h"
#include "game/play/GameplayScreen.h"
#include "game/world/Building.h"
#include "game/world/Character.h"

namespace {

// IsLassoShown compares the origin with this value, so resetting the rectangle is also what hides
// it.
constexpr int32_t kLassoResetOrigin = -10;
// 10.0 in 24.8: the camera's glide onto a newly selected object.
constexpr int32_t kCenterSpeed = 10 * 256;

// Ids of the character types that fight for the player or against them.
constexpr int32_t kCombatTypes[] = {2, 11, 12, 13, 15, 16, 24, 25, 31};

// Entries are compared by plain address, so item must point to the same address as the T pointer
// kept in the list.
template <typename T>
void RemoveEvery(CDynArray<T*>& list, const void* item) {
    // Runs backwards so that removing an entry does not make the loop skip the one after it.
    for (int32_t i = list.count - 1; i >= 0; --i)
        if (list[i] == item) list.RemoveAt(i);
}

}  // namespace

CSelection::CSelection(CGameplayScreen& owner) : screen(owner) {
    ResetLasso();
}

CSelection::~CSelection() {
    // A wagon still held was taken off the map's character list, so it is deleted here.
    delete heldWagon;
}

// --- Selecting -------------------------------------------------------------------------------------------

void CSelection::SelectOnly(CWorldObject* object) {
    // A null object leaves the current selection as it is.
    if (object == nullptr) return;
    screen.selection.RemoveAll();
    screen.selection.Add(object);
    screen.RefreshSelectionPanel();
    const CGameplayAppLink* link = FindGameplayAppLink(screen.owner);
    // Without an app link the camera glides, as it does when the instant jump is off.
    const bool jump = link != nullptr && link->IsInstantJumpOn();
    screen.CenterOnObject(object, jump ? CGameplayCamera::kInstantSpeed : kCenterSpeed);
}

void CSelection::SelectFromDialog(CWorldObject* object) {
    screen.ClosePopups();
    SelectOnly(object);
}

void CSelection::Clear() {
    screen.selection.RemoveAll();
    screen.RefreshSelectionPanel();
}

CCharacter* CSelection::SingleCharacter() const {
    return screen.selection.count == 1 ? dynamic_cast<CCharacter*>(screen.selection[0]) : nullptr;
}

CBuilding* CSelection::SingleBuilding() const {
    return screen.selection.count == 1 ? dynamic_cast<CBuilding*>(screen.selection[0]) : nullptr;
}

bool CSelection::IsCombatType(int32_t typeIndex) {
    return std::find(std::begin(kCombatTypes), std::end(kCombatTypes), typeIndex) != std::end(kCombatTypes);
}

// At most one full round of the list: when nobody qualifies the selection stays as it was.
void CSelection::SelectNextUnit(bool combatOnly) {
    const CGameMap* map = screen.map;
    const int32_t count = map != nullptr ? map->characters.count : 0;
    if (count == 0) return;
    // An index that no longer fits the list falls back to the last entry, so the search begins at
    // 0. With 5 characters and 3 chosen last, the order is 4, 0, 1, 2, 3: the last choice is tried
    // again only at the end.
    const int32_t start = nextUnitIndex >= 0 && nextUnitIndex < count ? nextUnitIndex : count - 1;
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t index = (start + step) % count;
        CMapCharacter* character = map->characters[index];
        if (character == nullptr || character->GetOwner() != kOwnerPlayer) continue;
        if (combatOnly && !IsCombatType(character->GetTypeIndex())) continue;
        nextUnitIndex = static_cast<int16_t>(index);
        SelectOnly(character);
        return;
    }
}

// --- Lasso -----------------------------------------------------------------------------------------------

void CSelection::ResetLasso() {
    lassoRect.Set(kLassoResetOrigin, kLassoResetOrigin, 1, 1);
    lassoActive = false;
}

void CSelection::StartLasso(int32_t x, int32_t y) {
    lassoRect.Set(x, y, 0, 0);
    lassoActive = true;
}

void CSelection::StretchLasso(int32_t x, int32_t y) {
    if (!lassoActive) return;
    // Width and height turn negative when the drag goes left of or above the start;
    // NormalisedLasso sorts that out.
    lassoRect.w = x - lassoRect.x;
    lassoRect.h = y - lassoRect.y;
}

bool CSelection::IsLassoShown() const {
    return lassoRect.x != kLassoResetOrigin || lassoRect.y != kLassoResetOrigin;
}

// Gives the same area with its origin at the top left and sides of at least 1. A drag from x = 100
// to 60 is stored as width -40 and comes out as x = 60, width 40.
Rect CSelection::NormalisedLasso() const {
    Rect r;
    r.x = std::min(lassoRect.x, lassoRect.x + lassoRect.w);
    r.y = std::min(lassoRect.y, lassoRect.y + lassoRect.h);
    r.w = std::max(std::abs(lassoRect.w), 1);
    r.h = std::max(std::abs(lassoRect.h), 1);
    return r;
}

void CSelection::FinishLasso() {
    // Copied before the reset, which overwrites lassoRect.
    const Rect area = NormalisedLasso();
    ResetLasso();
    screen.selection.RemoveAll();
    if (screen.map != nullptr) {
        for (CMapCharacter* character : screen.map->characters) {
            if (character == nullptr || character->GetOwner() != kOwnerPlayer) continue;
            const int32_t x = character->CentreX();
            const int32_t y = character->CentreY();
            // All four edges count as inside: x = 60 and width 40 take centres from 60 to 100.
            if (x >= area.x && y >= area.y && x <= area.x + area.w && y <= area.y + area.h)
                screen.selection.Add(character);
        }
    }
    screen.RefreshSelectionPanel();
}

void CSelection::DrawLasso() {
    CSurface* buffer = screen.owner != nullptr ? screen.owner->backBuffer : nullptr;
    if (buffer == nullptr || !IsLassoShown()) return;
    Rect r = NormalisedLasso();
    // From world to screen: with the view at 8 and the camera at 76800, which is 300 pixels, world
    // x 500 is drawn at 208.
    r.x += screen.viewRect.x - screen.cameraX / 256;
    r.y += screen.viewRect.y - screen.cameraY / 256;
    buffer->DrawRect(r.x - 1, r.y, r.w + 1, r.h, 0, 0, 0);
    CImageResource* sprites = screen.GetLevelSprites("Lasso");
    if (sprites == nullptr) return;
    // Frames 0 to 3 are the corners in this order: top left, top right, bottom left, bottom right.
    // Frame 4 is repeated along the top and bottom, frame 5 down the two sides.
    const int32_t cornerX[4] = {r.x, r.x + r.w, r.x, r.x + r.w};
    const int32_t cornerY[4] = {r.y, r.y, r.y + r.h, r.y + r.h};
    for (int32_t i = 0; i < 4; ++i) {
        CSurface* corner = sprites->GetFrame(i);
        if (corner != nullptr)
            corner->Draw(buffer, cornerX[i] - corner->GetWidth() / 2, cornerY[i] - corner->GetHeight() / 2, 0,
                         0, 0, 0);
    }
    if (CSurface* across = sprites->GetFrame(4); across != nullptr && across->GetWidth() > 0) {
        // Rounded up so that the edge has no gap: a width of 100 with 32-pixel pieces takes 131 /
        // 32 = 4, and the last piece runs past the corner.
        const int32_t tiles = (r.w + across->GetWidth() - 1) / across->GetWidth();
        for (int32_t i = 0; i < tiles; ++i) {
            const int32_t x = r.x + i * across->GetWidth();
            across->Draw(buffer, x, r.y - across->GetHeight(), 0, 0, 0, 0);
            across->Draw(buffer, x, r.y + r.h, 0, 0, 0, 0);
        }
    }
    if (CSurface* down = sprites->GetFrame(5); down != nullptr && down->GetHeight() > 0) {
        const int32_t tiles = (r.h + down->GetHeight() - 1) / down->GetHeight();
        for (int32_t i = 0; i < tiles; ++i) {
            const int32_t y = r.y + i * down->GetHeight();
            down->Draw(buffer, r.x - down->GetWidth(), y, 0, 0, 0, 0);
            down->Draw(buffer, r.x + r.w, y, 0, 0, 0, 0);
        }
    }
}

// --- The wagon of a camp being placed ---------------------------------------------------------------------

// A wagon leaves play through the map's removed list, which tells the tasks and every character aiming at
// it before it is deleted.
void CSelection::HoldWagon(CCharacter* wagon) {
    CGameMap* map = screen.map;
    if (wagon == nullptr || map == nullptr) return;
    // Only one wagon is held at a time, so a different one held before is handed to the map for
    // deletion. Holding the same wagon again must not do that.
    if (heldWagon != nullptr && heldWagon != wagon) map->AddRemovedObject(heldWagon);
    heldWagon = wagon;
    // The wagon has to leave both the character list and its place on the map, or it would still
    // be found there while its camp is being placed.
    RemoveEvery(map->characters, wagon);
    map->UnlinkCharacter(wagon);
    if (screen.IsSelected(wagon)) Clear();
}

// The wagon goes back where it stood; when someone has stepped onto that half-cell meanwhile, the wagon
// takes the nearest free one instead of pushing them off the grid.
void CSelection::RestoreWagon() {
    CGameMap* map = screen.map;
    CCharacter* wagon = heldWagon;
    if (wagon == nullptr || map == nullptr) return;
    // Let go before the wagon is handed on, so that it does not have two owners.
    heldWagon = nullptr;
    if (!map->characters.Add(wagon)) {
        // The list did not take the wagon, so it goes to the removed list to be deleted.
        map->AddRemovedObject(wagon);
        return;
    }
    Vec2 cell{map->WorldToHalfCell(wagon->CentreX()), map->WorldToHalfCell(wagon->CentreY())};
    GridEntry* entry = map->grid.GetEntry(cell.x, cell.y);
    if (entry != nullptr && entry->character != nullptr && map->FindFreeHalfCell(cell)) {
        const int32_t half = map->cellSize / 2;
        // Centres the wagon in the half-cell, in 24.8: with 32-pixel cells, half-cell 5 gives 5 *
        // 16 + 8 = 88, stored as 22528.
        wagon->CenterOn((cell.x * half + half / 2) << 8, (cell.y * half + half / 2) << 8);
        entry = map->grid.GetEntry(cell.x, cell.y);
    }
    // An entry that is still occupied is left to its occupant.
    if (entry != nullptr && entry->character == nullptr) entry->character = wagon;
    SelectOnly(wagon);
}

void CSelection::DiscardWagon() {
    if (heldWagon == nullptr) return;
    if (screen.map != nullptr)
        screen.map->AddRemovedObject(heldWagon);
    else
        delete heldWagon;
    // Cleared on both paths, so the destructor does not delete the wagon a second time.
    heldWagon = nullptr;
}
