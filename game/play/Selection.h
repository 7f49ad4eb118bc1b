#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "game/common/CharacterTypeIndex.h"

class CBuilding;
class CCharacter;
class CGameplayScreen;
class CWorldObject;

// What the player has selected on the gameplay screen and the orders given to it. The selected objects
// themselves are the screen's `selection` list (the first entry is the one orders refer to); this class
// changes it by taps, the lasso and the next-unit buttons, tests what the selected people may do with what
// they are aimed at, and hands them their orders. It also keeps the covered wagon off the map while its
// camp is being placed.
//
// The order being aimed by a drag from one of the player's people is kept here too: the person, where on it
// the stylus took hold, and the point the drag has reached.
//
// Sources: Selection.cpp (selecting, the lasso, the held wagon), SelectionOrders.cpp (tests and orders),
// SelectionAim.cpp (the aimed order and what it would do at a point).
class CSelection {
public:
    // Group moves beyond this many people all go to the one point.
    static constexpr int32_t kMaxSpreadGroup = 20;

    explicit CSelection(CGameplayScreen& owner);
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    ~CSelection();

    // --- Selecting ------------------------------------------------------------------------------------
    void SelectOnly(CWorldObject* object);
    void SelectFromDialog(CWorldObject* object);
    // Empties the selection and rebuilds the panel.
    void Clear();
    void SelectNextUnit(bool combatOnly);
    // The character selected alone, or null.
    CCharacter* SingleCharacter() const;
    CBuilding* SingleBuilding() const;
    static bool IsCombatType(int32_t typeIndex);

    // --- Lasso ----------------------------------------------------------------------------------------
    void ResetLasso();
    // World pixels.
    void StartLasso(int32_t x, int32_t y);
    void StretchLasso(int32_t x, int32_t y);
    // Selects the player's people whose centres lie in the lasso, and resets it.
    void FinishLasso();
    void DrawLasso();
    bool IsLassoShown() const;

    // --- Tests (SelectionOrders.cpp) ------------------------------------------------------------------
    bool CanHouse(const CCharacter* character, const CBuilding* building) const;
    bool CanEmploy(const CCharacter* character, const CBuilding* building, bool forced) const;
    bool CanRepair(const CCharacter* character, const CBuilding* building) const;
    bool CanFightFire(const CCharacter* character, const CBuilding* building) const;
    bool CanReform(const CCharacter* reformer, const CCharacter* drunk) const;

    // --- Orders (SelectionOrders.cpp) -----------------------------------------------------------------
    // Housing and employing themselves are the screen's (HouseCharacter, EmployCharacter).
    bool EmployAndAnnounce(CCharacter* character, CBuilding* building, bool forced);
    bool MoveIn(CCharacter* character, CBuilding* building);
    // World pixels; aimed for keypad orders and stylus orders aimed by a drag, not for a plain tap.
    void OrderAt(bool aimed, int32_t x, int32_t y);
    void MoveGroup(int32_t x, int32_t y);
    void QuitJob();
    // Walks the character to the world pixel, as the player's move order does.
    void SendCharacterTo(CWorldObject* object, int32_t x, int32_t y);

    // --- The aimed order (SelectionAim.cpp) -------------------------------------------------------------
    // The person whose order is aimed, taken hold of at the world pixel; the marker stays hidden until the
    // drag goes far enough.
    void GrabForAim(CWorldObject* object, int32_t x, int32_t y);
    // Shows the marker at the world pixel (or moves it there).
    void ShowAimMarker(int32_t x, int32_t y);
    // Hides the marker and lets go of the person.
    void ClearAim();
    // The person left the world or the selection: the aim at it ends.
    void ForgetAim(const CWorldObject* object);
    // The marker is shown and has its person: an order is being aimed.
    bool IsAiming() const { return aimMarkerShown && aimObject != nullptr; }
    // While the camera moves under a held stylus, the lasso and the aim keep to the stylus's world point.
    void FollowPointer();
    // The order-cursor frame that marks what the object would do at the world pixel (HoverAction codes):
    // kHoverNone off the map, over the object itself and where no order but a walk applies.
    int32_t HoverActionAt(const CWorldObject* object, int32_t x, int32_t y) const;

    // --- The wagon of a camp being placed -------------------------------------------------------------
    void HoldWagon(CCharacter* wagon);
    void RestoreWagon();
    void DiscardWagon();

    // World pixels: origin where the lasso started, width and height signed. Reset: (-10, -10, 1, 1).
    Rect lassoRect;
    bool lassoActive = false;
    // The character-list index last chosen by the next-unit buttons.
    int16_t nextUnitIndex = 0;
    // Owned while set: off the map for the length of its camp's placement.
    CCharacter* heldWagon = nullptr;
    // The aimed order: the person (not owned), the world pixel offset of the grab from its centre, and the
    // marker's world pixel.
    CWorldObject* aimObject = nullptr;
    int32_t grabOffsetX = 0;
    int32_t grabOffsetY = 0;
    int32_t aimPointX = 0;
    int32_t aimPointY = 0;
    bool aimMarkerShown = false;

private:
    void OrderCombatantsToAttack(CWorldObject* target);
    void OrderAtBuilding(bool aimed, CBuilding* building, bool hidden, int32_t x, int32_t y);
    Rect NormalisedLasso() const;

    CGameplayScreen& screen;
};
