#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

class CGameplayScreen;
class CGameServices;
class CSurface;
class CWorldObject;

// The camera's limits: it may go a scroll margin beyond the map on every side. A map narrower than the back
// buffer keeps the camera at its left bound.
struct CameraBounds {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    bool mapNarrowerThanView = false;

    // Map size in cells and cell size in pixels; the view's width is the back buffer's.
    static CameraBounds Compute(int32_t columns, int32_t rows, int32_t cellSize, int32_t bufferWidth,
                                int32_t viewHeight, int32_t margin);
};

// One axis of a view shorter than the span a level's opening was laid out for, in whole world pixels: where
// the view starts so that it stays inside the span, centred on the people from peopleLow to peopleHigh, or
// on the span's middle when peopleLow > peopleHigh (nobody there). A view at least as long starts with the
// span.
int32_t FitViewInSpan(int32_t spanStart, int32_t spanLength, int32_t viewLength, int32_t peopleLow,
                      int32_t peopleHigh);

// How the map view moves: the direction keys and the border band scroll it with acceleration (and with
// momentum once the stylus lets go, when the player wants it), pans glide it to a point at a speed, and in
// keypad cursor mode a cursor slides over the half-cells with inertia, always coming to rest on a half-cell
// boundary, while the camera drifts after it until it is back at the view's centre. The camera position
// and its bounds are the screen's (other parts read them); the motion is kept here.
class CGameplayCamera {
public:
    // A pan of this speed (-100.0 in 8.8) jumps in one frame.
    static constexpr int32_t kInstantSpeed = -25600;
    // Below 1/16 pixel a motion counts as none.
    static constexpr int32_t kTinyStep = 16;
    enum EdgeDirection : int32_t {
        kEdgeNone = 0,
        kEdgeUpperLeft = 1,
        kEdgeTop = 2,
        kEdgeUpperRight = 3,
        kEdgeRight = 4,
        kEdgeLowerRight = 5,
        kEdgeBottom = 6,
        kEdgeLowerLeft = 7,
        kEdgeLeft = 8,
    };
    // The held-direction bits of the cursor.
    enum HeldBit : int32_t { kHeldLeft = 1, kHeldRight = 2, kHeldUp = 4, kHeldDown = 8 };

    explicit CGameplayCamera(CGameplayScreen& screen);

    // The device's speeds; the screen calls it once it has its services.
    void LoadDeviceValues(CGameServices* services);

    // --- Transforms (whole pixels; the camera's fraction is dropped) -------------------------------------
    int32_t WorldToScreenX(int32_t x) const;
    int32_t WorldToScreenY(int32_t y) const;
    int32_t ScreenToWorldX(int32_t x) const;
    int32_t ScreenToWorldY(int32_t y) const;

    // --- Camera ---------------------------------------------------------------------------------------
    // The per-frame step outside cursor mode: a running pan, else the border band, else the held keys.
    void Step();
    // Raised to the minimum, then lowered to the maximum, x before y.
    void Clamp();
    void CenterOnObject(const CWorldObject* object, int32_t speed);
    // A level's camera is laid out for the upright screen of the device's class (240x320 or 480x640). On a
    // landscape or square screen the view is shorter: it then shows the part of the laid-out view where the
    // player's people stand. The upright screens keep the level's camera as it is.
    void FitOpeningView();
    // Glides the camera so that the world pixel comes to the view's centre.
    void PanTo(int32_t x, int32_t y, int32_t speed);
    bool CanCenterOn(const CWorldObject* object) const { return !panning && object != nullptr; }
    bool IsPanning() const { return panning; }
    // A stylus event in the view's border band sets the direction to scroll in; true when it was one.
    bool EdgeBandHit(int32_t x, int32_t y, int32_t kind);
    // Shows the stylus where the band is: its inner edge and sector bounds outlined, the sector it scrolls
    // toward brightened while it is held there. Nothing in keypad cursor mode.
    void DrawEdgeBand(CSurface* surface) const;
    // Hides or shows the top bar; the view then begins at the screen's top or below the bar.
    void ShowTopBar(bool show);
    // While a pop-up stands over the world nothing moves and nothing coasts on afterwards.
    void StopMotion();

    // --- Keypad cursor --------------------------------------------------------------------------------
    void EnableCursorMode();
    void DisableCursorMode() { cursorMode = false; }
    bool IsCursorMode() const { return cursorMode; }
    // The cursor goes to the half-cell under the view's centre, at rest.
    void CenterCursor();
    void CursorStep();
    void FollowCursor();
    // Direction keys 1-4 (state 1 down, 0 up); true when the key was one.
    bool OnDirectionKey(int32_t key, int32_t state);
    // The world pixel origin of the cursor's half-cell.
    int32_t CursorPixelX() const;
    int32_t CursorPixelY() const;
    bool CursorInsideMap() const;
    // The order-cursor frame hoverFrame (a HoverAction code) stands in the cursor's place when there is one.
    void DrawCursor(CSurface* surface, bool somethingSelected, int32_t hoverFrame);

    // Size of a half-cell in 24.8.
    int32_t HalfCellSize() const;
    // The origin of the last half-cell, in 24.8: where the cursor may go at most.
    void SetCursorLimit(int32_t columns, int32_t rows, int32_t cellSize);

    // Camera speeds, 24.8 per frame.
    int32_t scrollSpeed = 0;
    int32_t scrollAccel = 0;
    int32_t scrollDecel = 0;
    int32_t scrollMax = 0;
    int32_t scrollStart = 0;
    int32_t edgeScrollDirection = kEdgeNone;
    // The stylus left the band or was lifted: the camera coasts and slows down.
    bool edgeScrolling = false;
    bool scrollMomentum = false;
    int32_t displayScale = 0;
    int32_t followDivisor = 128;

    int32_t panTargetX = 0;
    int32_t panTargetY = 0;
    int32_t panStepX = 0;
    int32_t panStepY = 0;
    bool panning = false;
    int32_t panStepsLeft = 0;

    bool topBarHidden = false;

    bool cursorMode = false;
    int32_t cursorCellX = 0;
    int32_t cursorCellY = 0;
    Vec2 cursorPos;
    Vec2 cursorVelocity;
    Vec2 cursorLimit;
    int32_t cursorStartSpeed = 0;
    int32_t cursorAccel = 0;
    int32_t cursorMaxSpeed = 0;
    int32_t cursorDecel[2] = {};
    // Frames left of a planned stop per axis, -1 when none is planned.
    int32_t stopFrames[2] = {-1, -1};
    int32_t heldDirections = 0;

private:
    bool AdvancePan();
    void EdgeScroll(bool& moving);
    void KeyScroll(bool& moving);
    void UpdateSpeed(bool moving);
    // One axis of the cursor: 0 x, 1 y. The position and velocity are those of that axis.
    void CursorAxis(int32_t axis, int32_t& position, int32_t& velocity, int32_t limit);
    void PlanStop(int32_t axis, int32_t& position, int32_t& velocity);
    int32_t NearestBoundary(int32_t position) const;
    void UpdateCursorCell();
    int32_t FollowStep(int32_t distance) const;
    bool KeyHeld(int32_t key) const;

    CGameplayScreen& screen;
};
