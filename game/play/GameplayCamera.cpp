/*
 * Moves the map view and the keypad cursor one step per call, with positions and speeds in 24.8
 * fixed point. Step handles scrolling by border band or keys; CursorStep moves the cursor and
 * FollowCursor draws the camera after it; all three give way to a running pan. The camera
 * position, its bounds and the view rectangle belong to the screen, so changes made here are seen
 * by its other readers. LoadDeviceValues must run before scrolling works, as the speeds start at
 * zero, and SetCursorLimit before the cursor steps, as CursorAxis clamps to that limit.
 */
#include "game/play/GameplayCamera.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameKey.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/map/WorldObject.h"
#include "game/play/GameplayAppLink.h"
#include "game/play/GameplayScreen.h"
#include "game/play/Hud.h"

namespace {

// The scroll metric that divides the squared distance of the cursor from the view's centre.
constexpr int kScrollFollowDivisor = 9;
constexpr int32_t kFixedOne = 256;
// 20.0 in 8.8, scaled by the display: the speed of a pan to an object (8 pixels a frame on small screens).
constexpr int32_t kCenterSpeed = 20 * kFixedOne;
// Follow steps below 2.0 pixels are taken whole, so the camera settles exactly.
constexpr int32_t kFollowMinimum = 2 * kFixedOne;
constexpr int32_t kStateDown = 1;
constexpr int32_t kStateUp = 0;

int32_t Sign(int32_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// If the limits cross, high wins; std::clamp would be undefined there.
int32_t ClampInt(int32_t v, int32_t low, int32_t high) {
    return std::min(std::max(v, low), high);
}

}  // namespace

// Centres the view on the people, then pushes it back inside the span. With a span of 320 from 0,
// a view of 240 and people from 200 to 260, the middle is 230 and the wished start 110; the clamp
// gives 80, the last start that keeps the view inside.
int32_t FitViewInSpan(int32_t spanStart, int32_t spanLength, int32_t viewLength, int32_t peopleLow,
                      int32_t peopleHigh) {
    if (viewLength >= spanLength) return spanStart;
    const int32_t middle =
        peopleLow <= peopleHigh ? peopleLow + (peopleHigh - peopleLow) / 2 : spanStart + spanLength / 2;
    return ClampInt(middle - viewLength / 2, spanStart, spanStart + spanLength - viewLength);
}

// Takes whole pixels and returns 24.8: 20 columns of 24 pixels, a buffer of 240 and a margin of 10
// give maxX = (480 - 240 - 1 + 10) * 256 = 63744 and minX = -2560.
CameraBounds CameraBounds::Compute(int32_t columns, int32_t rows, int32_t cellSize, int32_t bufferWidth,
                                   int32_t viewHeight, int32_t margin) {
    CameraBounds bounds;
    bounds.maxX = (columns * cellSize - bufferWidth - 1 + margin) * kFixedOne;
    bounds.maxY = (rows * cellSize - viewHeight - 1 + margin) * kFixedOne;
    bounds.minX = -margin * kFixedOne;
    bounds.minY = -margin * kFixedOne;
    // Left alone, the limits of a narrow map would cross; once they are equal, Clamp pins the
    // camera to one x.
    if (bounds.maxX < bounds.minX) {
        bounds.maxX = bounds.minX;
        bounds.mapNarrowerThanView = true;
    }
    return bounds;
}

CGameplayCamera::CGameplayCamera(CGameplayScreen& owner) : screen(owner) {}

void CGameplayCamera::LoadDeviceValues(CGameServices* services) {
    if (services == nullptr) return;
    scrollAccel = services->GetScrollMetric(kScrollCameraAcceleration);
    scrollDecel = services->GetScrollMetric(kScrollCameraDeceleration);
    scrollMax = services->GetScrollMetric(kScrollCameraMaxSpeed);
    scrollStart = services->GetScrollMetric(kScrollCameraStartSpeed);
    // A frame moves before UpdateSpeed runs, so at zero the first frame of a press would stand
    // still.
    scrollSpeed = scrollStart;
    cursorStartSpeed = services->GetScrollMetric(kScrollCursorStartSpeed);
    cursorAccel = services->GetScrollMetric(kScrollCursorAcceleration);
    cursorMaxSpeed = services->GetScrollMetric(kScrollCursorMaxSpeed);
    displayScale = services->GetScrollMetric(kScrollDisplayScale);
    // FollowStep divides by this, so a metric of zero or less becomes 1.
    followDivisor = std::max(services->GetScrollMetric(kScrollFollowDivisor), 1);
}

// The shift rounds a negative camera position down, so a camera at -1 counts as pixel -1, not 0.
// ScreenToWorldX uses the same shifted value, which makes the two exact inverses.
int32_t CGameplayCamera::WorldToScreenX(int32_t x) const {
    return x + screen.viewRect.x - (screen.cameraX >> 8);
}

int32_t CGameplayCamera::WorldToScreenY(int32_t y) const {
    return y + screen.viewRect.y - (screen.cameraY >> 8);
}

int32_t CGameplayCamera::ScreenToWorldX(int32_t x) const {
    return x + (screen.cameraX >> 8) - screen.viewRect.x;
}

int32_t CGameplayCamera::ScreenToWorldY(int32_t y) const {
    return y + (screen.cameraY >> 8) - screen.viewRect.y;
}

// --- Camera ------------------------------------------------------------------------------------------------

void CGameplayCamera::Step() {
    if (AdvancePan()) return;
    const CGameplayAppLink* link = FindGameplayAppLink(screen.owner);
    scrollMomentum = link != nullptr && link->IsScrollMomentumOn();
    bool moving = false;
    const int32_t startX = screen.cameraX;
    const int32_t startY = screen.cameraY;
    // A band direction outranks the keys, even while it coasts. In cursor mode the keys steer the
    // cursor instead.
    if (edgeScrollDirection != kEdgeNone)
        EdgeScroll(moving);
    else if (!cursorMode)
        KeyScroll(moving);
    UpdateSpeed(moving);
    // A scroll step may overshoot a bound. Clamping before the comparison below makes a camera
    // pushed against its limit count as not moved.
    Clamp();
    // What the stylus holds stays under it as the ground slides by.
    if (screen.cameraX != startX || screen.cameraY != startY) screen.selector.FollowPointer();
}

void CGameplayCamera::Clamp() {
    screen.cameraX = std::min(std::max(screen.cameraX, screen.cameraMinX), screen.cameraMaxX);
    screen.cameraY = std::min(std::max(screen.cameraY, screen.cameraMinY), screen.cameraMaxY);
}

// Recovers the laid-out view by swapping the buffer's size for the upright one and keeping the
// bars. A 320x240 buffer gives 240x320, so the laid-out view is 80 narrower and 80 taller than the
// current one and just cameraY is refitted. On a 240x320 buffer both views agree and the method
// returns early.
void CGameplayCamera::FitOpeningView() {
    const CSurface* buffer = screen.owner->backBuffer;
    if (buffer == nullptr || screen.map == nullptr) return;
    const int32_t width = buffer->GetWidth();
    const int32_t height = buffer->GetHeight();
    // The upright screen of the class: as wide as this one's shorter side, a third taller than that.
    const int32_t uprightWidth = std::min(width, height);
    const int32_t uprightHeight = uprightWidth * 4 / 3;
    // The bars above and below the view are those of the upright screen.
    const Rect laidOut{screen.cameraX >> 8, screen.cameraY >> 8, screen.viewRect.w + uprightWidth - width,
                       screen.viewRect.h + uprightHeight - height};
    if (screen.viewRect.w >= laidOut.w && screen.viewRect.h >= laidOut.h) return;
    // The lowest and highest centres of the player's people in the laid-out view; low above high: nobody.
    int32_t lowX = 0;
    int32_t highX = -1;
    int32_t lowY = 0;
    int32_t highY = -1;
    for (const CMapCharacter* character : screen.map->characters) {
        if (character == nullptr || character->owner != kOwnerPlayer || character->IsTaskUnitType()) continue;
        const int32_t x = character->CentreX();
        const int32_t y = character->CentreY();
        if (x < laidOut.x || x >= laidOut.x + laidOut.w || y < laidOut.y || y >= laidOut.y + laidOut.h)
            continue;
        // Both axes are filled together, so the x pair alone tells whether anybody was found yet.
        const bool first = lowX > highX;
        lowX = first ? x : std::min(lowX, x);
        highX = first ? x : std::max(highX, x);
        lowY = first ? y : std::min(lowY, y);
        highY = first ? y : std::max(highY, y);
    }
    if (screen.viewRect.w < laidOut.w)
        screen.cameraX = FitViewInSpan(laidOut.x, laidOut.w, screen.viewRect.w, lowX, highX) * kFixedOne;
    if (screen.viewRect.h < laidOut.h)
        screen.cameraY = FitViewInSpan(laidOut.y, laidOut.h, screen.viewRect.h, lowY, highY) * kFixedOne;
}

// True while a pan runs: it alone moves the camera then. The frame after the last step ends it.
bool CGameplayCamera::AdvancePan() {
    if (!panning) return false;
    if (panStepsLeft > 0) {
        screen.cameraX += panStepX;
        screen.cameraY += panStepY;
        // The steps are rounded, so the last one ends on the exact target.
        if (--panStepsLeft == 0) {
            screen.cameraX = panTargetX;
            screen.cameraY = panTargetY;
        }
        return true;
    }
    // In cursor mode the cursor moves under the new centre here; left where it was, it would make
    // FollowCursor pull the camera back.
    panning = false;
    CenterCursor();
    return true;
}

// The table is indexed by EdgeDirection and must keep the enum's order: 3, the upper right, gives
// {1, -1}.
void CGameplayCamera::EdgeScroll(bool& moving) {
    static constexpr int8_t kAxes[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                           {1, 1}, {0, 1},   {-1, 1}, {-1, 0}};
    const int32_t dx = kAxes[edgeScrollDirection][0];
    const int32_t dy = kAxes[edgeScrollDirection][1];
    const bool xBlocked =
        dx == 0 || (dx < 0 ? screen.cameraX <= screen.cameraMinX : screen.cameraX >= screen.cameraMaxX);
    const bool yBlocked =
        dy == 0 || (dy < 0 ? screen.cameraY <= screen.cameraMinY : screen.cameraY >= screen.cameraMaxY);
    // A diagonal goes on while one axis is free and Clamp holds the other, so the view slides
    // along the map's edge. With both blocked, moving stays false and UpdateSpeed returns to the
    // start speed, unless the scroll is coasting.
    if (xBlocked && yBlocked) return;
    screen.cameraX += dx * scrollSpeed;
    screen.cameraY += dy * scrollSpeed;
    moving = true;
}

// Left outranks right and up outranks down when both are held. One key of each axis together moves
// the camera by the full speed on both.
void CGameplayCamera::KeyScroll(bool& moving) {
    bool held = false;
    if (KeyHeld(kGameKeyLeft)) {
        screen.cameraX -= scrollSpeed;
        held = true;
    } else if (KeyHeld(kGameKeyRight)) {
        screen.cameraX += scrollSpeed;
        held = true;
    }
    if (KeyHeld(kGameKeyUp)) {
        screen.cameraY -= scrollSpeed;
        held = true;
    } else if (KeyHeld(kGameKeyDown)) {
        screen.cameraY += scrollSpeed;
        held = true;
    }
    if (!held) return;
    // EdgeBandHit sets this flag even for a miss; left set, it would make UpdateSpeed brake the
    // key scroll instead of speeding it up.
    edgeScrolling = false;
    moving = true;
}

// The speed a frame uses is the one the frame before left: the first frame of a press moves by the start.
void CGameplayCamera::UpdateSpeed(bool moving) {
    // While coasting the direction stays set, so Step keeps calling EdgeScroll with a shrinking
    // speed. From 600 with a deceleration of 256 the speed falls to 344, then 88, and the next
    // frame ends the scroll. Without momentum it ends at once.
    if (edgeScrolling) {
        if (scrollMomentum) {
            scrollSpeed -= scrollDecel;
            if (scrollSpeed >= 0) return;
        }
        scrollSpeed = 0;
        edgeScrolling = false;
        edgeScrollDirection = kEdgeNone;
        return;
    }
    scrollSpeed = moving ? std::min(scrollSpeed + scrollAccel, scrollMax) : scrollStart;
}

void CGameplayCamera::CenterOnObject(const CWorldObject* object, int32_t speed) {
    if (object == nullptr) return;
    // Any speed but the instant one is replaced: a displayScale of 128 gives 5120 * 128 / 256 =
    // 2560, ten pixels a frame.
    if (speed != kInstantSpeed) speed = kCenterSpeed * displayScale / kFixedOne;
    PanTo(object->CentreX(), object->CentreY(), speed);
}

// The target is clamped here, in whole pixels, because Step returns before Clamp while a pan runs.
void CGameplayCamera::PanTo(int32_t x, int32_t y, int32_t speed) {
    const Rect& view = screen.viewRect;
    const int32_t targetX =
        std::min(std::max(x - view.w / 2, screen.cameraMinX / kFixedOne), screen.cameraMaxX / kFixedOne);
    const int32_t targetY =
        std::min(std::max(y - view.h / 2, screen.cameraMinY / kFixedOne), screen.cameraMaxY / kFixedOne);
    panTargetX = targetX * kFixedOne;
    panTargetY = targetY * kFixedOne;
    Vec2 step{panTargetX - screen.cameraX, panTargetY - screen.cameraY};
    if (speed == kInstantSpeed) {
        panStepsLeft = 1;
    } else {
        // The length must be read before Normalize changes the vector. A way of 25600 at speed
        // 2048 gives 12 steps, cut from 12.5, and the snap in AdvancePan covers the rest. A zero
        // speed must not divide, so one pixel stands in for it.
        const int32_t length = step.Length();
        step.Normalize();
        step.Scale(speed);
        panStepsLeft = length / (speed != 0 ? std::abs(speed) : kFixedOne);
        // A target nearer than one step is still reached, in one step.
        if (panStepsLeft == 0 && length != 0) panStepsLeft = 1;
    }
    panStepX = step.x;
    panStepY = step.y;
    // Set even when the camera is already there; the next AdvancePan then ends the pan and
    // recentres the cursor.
    panning = true;
}

// Sets edgeScrolling whatever the outcome and keeps the old direction on a miss, so that
// UpdateSpeed winds down the scroll when the stylus leaves the band.
bool CGameplayCamera::EdgeBandHit(int32_t x, int32_t y, int32_t kind) {
    edgeScrolling = true;
    const Rect& v = screen.viewRect;
    if (kind == 4 || x < v.x || y < v.y || x > v.x + v.w || y > v.y + v.h) return false;
    const int32_t mx = screen.edgeMarginX;
    const int32_t my = screen.edgeMarginY;
    // Points within the inner edge go first, so the corner tests by quarters match just the
    // L-shaped ends of the band. In a 240x200 view at the origin with margins of 10, (30, 5) is
    // upper left, (100, 5) is top and (30, 30) is a miss.
    if (x >= v.x + mx && x < v.x + v.w - mx && y >= v.y + my && y < v.y + v.h - my) return false;
    const int32_t q = v.w / 4;
    const int32_t r = v.h / 4;
    int32_t direction = kEdgeNone;
    if (x < v.x + q && y < v.y + r)
        direction = kEdgeUpperLeft;
    else if (x > v.x + 3 * q && y < v.y + r)
        direction = kEdgeUpperRight;
    else if (y < v.y + my)
        direction = kEdgeTop;
    else if (x < v.x + q && y > v.y + v.h - r)
        direction = kEdgeLowerLeft;
    else if (x > v.x + 3 * q && y > v.y + v.h - r)
        direction = kEdgeLowerRight;
    else if (y > v.y + v.h - my)
        direction = kEdgeBottom;
    else if (x > v.x + v.w - mx)
        direction = kEdgeRight;
    else if (x < v.x + mx)
        direction = kEdgeLeft;
    // The right and bottom tests are strict, so a point exactly on those inner edges, such as
    // (100, 190) in that view, finds no sector and counts as a miss.
    if (direction == kEdgeNone) return false;
    edgeScrollDirection = direction;
    return true;
}

void CGameplayCamera::ShowTopBar(bool show) {
    if (topBarHidden == !show) return;
    topBarHidden = !show;
    // The HUD draws the bar and its counters only while it shows.
    CHud* hud = screen.hud;
    if (hud != nullptr) hud->topBarHidden = topBarHidden;
    const CSurface* bar = hud != nullptr ? hud->topBarPicture : nullptr;
    Rect& view = screen.viewRect;
    view.y = topBarHidden || bar == nullptr ? 0 : bar->GetHeight();
    const CSurface* buffer = screen.owner->backBuffer;
    // Needs the new view.y. A buffer of 320, a HUD bar of 40 and a top bar of 20 give a height of
    // 260, or 280 with the top bar hidden.
    view.h = (buffer != nullptr ? buffer->GetHeight() : 0) - screen.hudBarHeight - view.y;
    if (screen.map == nullptr) return;
    // The same formula as maxY in CameraBounds::Compute. A taller view lowers the limit, so hiding
    // the bar may move the camera up.
    screen.cameraMaxY =
        (screen.map->rows * screen.map->cellSize - view.h - 1 + screen.edgeMarginY) * kFixedOne;
    screen.cameraY = std::min(screen.cameraY, screen.cameraMaxY);
}

// A direction key held across the stop must be pressed again to move the cursor. The next Step
// without movement puts scrollSpeed back to scrollStart.
void CGameplayCamera::StopMotion() {
    heldDirections = 0;
    scrollSpeed = 0;
    edgeScrolling = false;
    edgeScrollDirection = kEdgeNone;
}

bool CGameplayCamera::KeyHeld(int32_t key) const {
    return screen.owner->keyDown[key] != 0;
}

// --- Keypad cursor ---------------------------------------------------------------------------------------

int32_t CGameplayCamera::HalfCellSize() const {
    // An odd cell size loses one pixel first, so that the half-cell is a whole number of pixels:
    // 24 and 25 both give 24 * 128 = 3072, or 12.0.
    return screen.map != nullptr ? (screen.map->cellSize & ~1) * (kFixedOne / 2) : 0;
}

void CGameplayCamera::SetCursorLimit(int32_t columns, int32_t rows, int32_t cellSize) {
    // Must round as HalfCellSize does, so that the limit is itself a boundary the cursor can rest
    // on: 20 columns of 24 give 39 * 3072 = 119808, pixel 468.
    const int32_t h = (cellSize & ~1) * (kFixedOne / 2);
    cursorLimit.Set((2 * columns - 1) * h, (2 * rows - 1) * h);
}

void CGameplayCamera::EnableCursorMode() {
    if (cursorMode) return;
    cursorMode = true;
    CenterCursor();
}

void CGameplayCamera::CenterCursor() {
    if (!cursorMode || screen.map == nullptr) return;
    const CGameMap& map = *screen.map;
    const Rect& view = screen.viewRect;
    // The last half-cell is 2 x columns - 1: the cursor never stands beyond the map.
    cursorCellX = ClampInt(map.WorldToHalfCell(ScreenToWorldX(view.x + view.w / 2)), 0, 2 * map.columns - 1);
    cursorCellY = ClampInt(map.WorldToHalfCell(ScreenToWorldY(view.y + view.h / 2)), 0, 2 * map.rows - 1);
    const int32_t h = HalfCellSize();
    cursorPos.Set(cursorCellX * h, cursorCellY * h);
    // Speed, planned stops and held keys are dropped together, so no motion from before the jump
    // carries on.
    cursorVelocity.Clear();
    stopFrames[0] = stopFrames[1] = -1;
    heldDirections = 0;
}

bool CGameplayCamera::OnDirectionKey(int32_t key, int32_t state) {
    static constexpr int32_t kBits[5] = {0, kHeldLeft, kHeldRight, kHeldUp, kHeldDown};
    static constexpr int32_t kOpposite[5] = {0, kHeldRight, kHeldLeft, kHeldDown, kHeldUp};
    if (key < kGameKeyLeft || key > kGameKeyDown) return false;
    if (state == kStateDown) {
        // The newest press wins: with left held (1), pressing right gives (1 | 2) & ~1 = 2.
        // Letting go of right does not bring left back.
        heldDirections = (heldDirections | kBits[key]) & ~kOpposite[key];
        // Drops the stop planned for this axis; otherwise the next release would brake by the old
        // plan, made for another position and speed.
        stopFrames[key <= kGameKeyRight ? 0 : 1] = -1;
    } else if (state == kStateUp) {
        heldDirections &= ~kBits[key];
    }
    return true;
}

void CGameplayCamera::CursorStep() {
    if (AdvancePan() || !cursorMode || screen.map == nullptr) return;
    CursorAxis(0, cursorPos.x, cursorVelocity.x, cursorLimit.x);
    CursorAxis(1, cursorPos.y, cursorVelocity.y, cursorLimit.y);
    UpdateCursorCell();
}

void CGameplayCamera::CursorAxis(int32_t axis, int32_t& position, int32_t& velocity, int32_t limit) {
    const int32_t negativeBit = axis == 0 ? kHeldLeft : kHeldUp;
    const int32_t positiveBit = axis == 0 ? kHeldRight : kHeldDown;
    if ((heldDirections & negativeBit) != 0) {
        // A start or a reversal jumps straight to the start speed, and the acceleration is added
        // in the same frame.
        if (velocity >= 0) velocity = -cursorStartSpeed;
        velocity = std::max(velocity - cursorAccel, -cursorMaxSpeed);
    } else if ((heldDirections & positiveBit) != 0) {
        if (velocity <= 0) velocity = cursorStartSpeed;
        velocity = std::min(velocity + cursorAccel, cursorMaxSpeed);
    } else if (velocity != 0) {
        PlanStop(axis, position, velocity);
    }
    position = ClampInt(position + velocity, 0, limit);
    // PlanStop has counted down its last frame. Rounding can leave the cursor short of the
    // boundary, so it is set onto it.
    if (stopFrames[axis] == 0) {
        stopFrames[axis] = -1;
        velocity = 0;
        position = ClampInt(NearestBoundary(position), 0, limit);
    }
}

// Brakes a released axis so that it comes to rest exactly on a half-cell boundary.
void CGameplayCamera::PlanStop(int32_t axis, int32_t& position, int32_t& velocity) {
    if (std::abs(velocity) < kTinyStep) {
        velocity = 0;
        position = NearestBoundary(position);
        return;
    }
    // Planned once per release, then followed frame by frame. Under even braking the way is
    // velocity * frames / 2, hence the frame count of twice the way over the velocity and a
    // deceleration of the velocity squared over twice the way.
    if (stopFrames[axis] == -1) {
        const int32_t h = HalfCellSize();
        const int32_t sign = Sign(velocity);
        // From position 1000 at speed 512 with half-cells of 3072, the nearest boundary is 0,
        // which lies behind and gives a negative count. The next one, 3072, gives 2 * 2072 / 512 =
        // 8 frames and a deceleration of 262144 / 4144 = 63.
        int32_t candidate = NearestBoundary(position);
        const int32_t ahead = (candidate - position) * sign;
        // A boundary less than 1/16 pixel ahead leaves no way to brake over, so the next one is
        // taken.
        if (ahead >= 0 && ahead < kTinyStep) candidate += sign * h;
        int32_t frames = 2 * (candidate - position) / velocity;
        if (frames < 1) {
            candidate += sign * h;
            frames = 2 * (candidate - position) / velocity;
        }
        // Even the next boundary is too near for this speed, or there is no half-cell size: the
        // cursor stops at once.
        if (frames < 1 || h == 0) {
            velocity = 0;
            position = NearestBoundary(position);
            return;
        }
        // At least one frame implies a way above zero, so the division below has a valid divisor.
        // The squared speed may need 64 bits.
        const int64_t distance = std::abs(int64_t{candidate} - position);
        stopFrames[axis] = frames;
        cursorDecel[axis] = static_cast<int32_t>(int64_t{velocity} * velocity / (2 * distance));
    }
    if (stopFrames[axis] <= 0) return;
    const int32_t decel = cursorDecel[axis];
    velocity = velocity > 0 ? std::max(velocity - decel, 0) : std::min(velocity + decel, 0);
    --stopFrames[axis];
}

int32_t CGameplayCamera::NearestBoundary(int32_t position) const {
    const int32_t h = HalfCellSize();
    if (h == 0) return position;
    // Adding half the size rounds to the nearest: with 3072, position 1535 goes to 0 and 1536 to
    // 3072. This counts on positions from 0 up, which the clamp in CursorAxis keeps.
    const int32_t cells = (position + h / 2) / h;
    return cells * h;
}

void CGameplayCamera::UpdateCursorCell() {
    const CGameMap& map = *screen.map;
    cursorCellX = ClampInt(map.WorldToHalfCell(cursorPos.x >> 8), 0, 2 * map.columns - 1);
    cursorCellY = ClampInt(map.WorldToHalfCell(cursorPos.y >> 8), 0, 2 * map.rows - 1);
}

void CGameplayCamera::FollowCursor() {
    if (AdvancePan() || !cursorMode) return;
    const Rect& view = screen.viewRect;
    // Positive when the cursor is left of the centre, and the camera then moves toward smaller x;
    // dy works the same way.
    const int32_t dx = view.x + view.w / 2 - WorldToScreenX(cursorPos.x >> 8);
    const int32_t dy = view.y + view.h / 2 - WorldToScreenY(cursorPos.y >> 8);
    screen.cameraX -= Sign(dx) * FollowStep(dx);
    screen.cameraY -= Sign(dy) * FollowStep(dy);
    // At its bound the camera stays put while the cursor can go on toward the map's edge.
    Clamp();
}

// The camera catches up with the square of the distance, and takes the last two pixels whole.
int32_t CGameplayCamera::FollowStep(int32_t distance) const {
    // Dividing before the scaling gives whole pixels. With a divisor of 128, a distance of 30
    // gives 900 / 128 = 7 pixels; 10 gives 0 and takes the minimum of 2; 1 gives exactly 1, so the
    // end of the approach does not overshoot.
    const int64_t quadratic = int64_t{distance} * distance / followDivisor * kFixedOne;
    if (quadratic < kFollowMinimum)
        return static_cast<int32_t>(
            std::min<int64_t>(kFollowMinimum, int64_t{std::abs(distance)} * kFixedOne));
    return static_cast<int32_t>(std::min<int64_t>(quadratic, cursorMaxSpeed));
}

// Multiplies before halving: half-cell 3 with cells of 25 starts at 37, not 36.
int32_t CGameplayCamera::CursorPixelX() const {
    return screen.map != nullptr ? cursorCellX * screen.map->cellSize / 2 : 0;
}

int32_t CGameplayCamera::CursorPixelY() const {
    return screen.map != nullptr ? cursorCellY * screen.map->cellSize / 2 : 0;
}

bool CGameplayCamera::CursorInsideMap() const {
    const CGameMap* map = screen.map;
    return map != nullptr && cursorCellX >= 0 && cursorCellY >= 0 && cursorCellX < 2 * map->columns &&
           cursorCellY < 2 * map->rows;
}

void CGameplayCamera::DrawCursor(CSurface* surface, bool somethingSelected, int32_t hoverFrame) {
    // CursorInsideMap is false without a map, so the cell size can be read below.
    if (!cursorMode || surface == nullptr || !CursorInsideMap()) return;
    CImageResource* frames = screen.GetLevelSprites("5waySel");
    if (frames == nullptr || frames->frameCount <= 2) return;
    CSurface* frame = frames->GetFrame(somethingSelected ? 1 : 0);
    if (frame == nullptr) return;
    // cursorPos is the half-cell's corner; a quarter of a cell leads to its middle, 6 pixels for
    // cells of 24.
    const int32_t q = screen.map->cellSize / 4;
    const int32_t x = WorldToScreenX(cursorPos.x >> 8) + q - frame->GetWidth() / 2;
    const int32_t y = WorldToScreenY(cursorPos.y >> 8) + q - frame->GetHeight() / 2;
    // The order's cursor is centred where the cursor frame is, on the half-cell's middle.
    CImageResource* cursors = hoverFrame >= 0 ? screen.GetLevelSprites("gameplay_cursors") : nullptr;
    // Without an order frame the plain cursor below is drawn.
    if (CSurface* hover = cursors != nullptr ? cursors->GetFrame(hoverFrame) : nullptr) {
        DrawImageClipped(screen.owner, surface, hover, x + frame->GetWidth() / 2 - hover->GetWidth() / 2,
                         y + frame->GetHeight() / 2 - hover->GetHeight() / 2, 0, 0, 0, 0, 0, screen.viewRect);
        return;
    }
    DrawImageClipped(screen.owner, surface, frame, x, y, 0, 0, 0, 0, 0, screen.viewRect);
}

namespace {

// A light line with a dark one on either side, so that it shows over any ground.
void OutlineSpan(CSurface* surface, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    // The width alone decides: a span 1 wide gets its dark lines left and right, others above and
    // below.
    const bool vertical = w == 1;
    FillRectOriented(surface, vertical ? x - 1 : x, vertical ? y : y - 1, w, h, 10, 10, 10, 255);
    FillRectOriented(surface, vertical ? x + 1 : x, vertical ? y : y + 1, w, h, 10, 10, 10, 255);
    FillRectOriented(surface, x, y, w, h, 250, 250, 250, 255);
}

}  // namespace

void CGameplayCamera::DrawEdgeBand(CSurface* surface) const {
    if (surface == nullptr || cursorMode) return;
    const Rect& v = screen.viewRect;
    const int32_t mx = screen.edgeMarginX;
    const int32_t my = screen.edgeMarginY;
    const int32_t x = v.x, y = v.y, w = v.w, h = v.h;
    // The quarters and the table repeat the sectors of EdgeBandHit in EdgeDirection order, so both
    // must change together. For a 240x200 view at the origin with margins of 10, the upper left is
    // 60x10 at (0, 0) and 10x40 at (0, 10); starting the second part below the first keeps the
    // corner from being brightened twice.
    const int32_t qw = w / 4, qh = h / 4;
    // Each direction's sector: one or two rectangles of the band.
    const Rect sectors[9][2] = {
        {},
        {{x, y, qw, my}, {x, y + my, mx, qh - my}},
        {{x + qw, y, w / 2, my}, {}},
        {{x + w - qw, y, qw, my}, {x + w - mx, y + my, mx, qh - my}},
        {{x + w - mx, y + qh, mx, h / 2}, {}},
        {{x + w - qw, y + h - my, qw, my}, {x + w - mx, y + h - qh, mx, qh - my}},
        {{x + qw, y + h - my, w / 2, my}, {}},
        {{x, y + h - my, qw, my}, {x, y + h - qh, mx, qh - my}},
        {{x, y + qh, mx, h / 2}, {}},
    };
    // A coasting scroll still has its direction, so edgeScrolling is what keeps its sector dark.
    if (edgeScrollDirection > kEdgeNone && edgeScrollDirection <= kEdgeLeft && !edgeScrolling) {
        for (const Rect& part : sectors[edgeScrollDirection])
            BrightenRectOriented(surface, part.x, part.y, part.w, part.h, 100, 160, 100);
    }
    // The band's inner edge.
    OutlineSpan(surface, x + mx, y + my, w - 2 * mx, 1);
    OutlineSpan(surface, x + mx, y + h - my - 1, w - 2 * mx, 1);
    OutlineSpan(surface, x + mx, y + my, 1, h - 2 * my);
    OutlineSpan(surface, x + w - mx - 1, y + my, 1, h - 2 * my);
    // Where the corner sectors meet the side ones.
    for (const int32_t bx : {x + qw, x + w - qw}) {
        OutlineSpan(surface, bx, y, 1, my);
        OutlineSpan(surface, bx, y + h - my, 1, my);
    }
    for (const int32_t by : {y + qh, y + h - qh}) {
        OutlineSpan(surface, x, by, mx, 1);
        OutlineSpan(surface, x + w - mx, by, mx, 1);
    }
}
