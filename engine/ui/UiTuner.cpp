/*
 * Turns a value from 0 to maximum into a handle position along a track, and pointer positions back
 * into values. Keys and pointer input change the value and report it to the parent by command,
 * while SetValue and SetMaximum change it silently, so an owner can synchronise the slider without
 * an echo. Lengths are kept along and across the track, whichever way it runs, and become x and y
 * only for input, size and drawing. The maximum must stay above 0, since positions are divided by
 * it.
 */
#include "engine/ui/UiTuner.h"

#include <algorithm>

#include "engine/core/GameKey.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/PictureDesc.h"
#include "engine/ui/TunerDesc.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDrawing.h"

namespace {

// An image-list entry by name; a name not given leaves the picture empty.
bool SetFromBank(CApplication* app, PictureRef& picture, const CHeapString& name, int32_t frame) {
    // Counts as success, so that optional pictures do not fail the initialisation.
    if (name.IsEmpty()) return true;
    PictureDesc desc;
    desc.usesSet = true;
    desc.set = name;
    desc.frame = static_cast<int16_t>(frame);
    return picture.Set(app, desc);
}

}  // namespace

CUiTuner::~CUiTuner() {
    trackPicture.Release();
    fillPicture.Release();
    handlePicture.Release();
}

bool CUiTuner::InitFromLayout() {
    if (!CUiElement::InitFromLayout() || description == nullptr) return false;
    const auto* desc = static_cast<const CTunerDesc*>(description);
    // At least one of track and fill is needed, because the length is measured from them; the
    // handle may be absent.
    if (desc->tunerId.IsEmpty() && desc->fullId.IsEmpty()) return false;
    if (!SetFromBank(owner, trackPicture, desc->tunerId, desc->tunerFrame) ||
        !SetFromBank(owner, fillPicture, desc->fullId, desc->fullFrame) ||
        !SetFromBank(owner, handlePicture, desc->handleId, 0))
        return false;
    step = desc->step;
    // A layout's maximum of 0 would divide by zero in every handle position.
    maximum = std::max<int32_t>(desc->max, 1);
    offsetLeft = desc->offsetLeft;
    offsetRight = desc->offsetRight;
    vertical = desc->vertical;
    // Comes last, since the handle position depends on the pictures, the offsets, the direction
    // and the maximum.
    Measure();
    return true;
}

void CUiTuner::Measure() {
    int32_t tw = 0;
    int32_t th = 0;
    trackPicture.GetFrameSize(trackPicture.frame, tw, th);
    int32_t fw = 0;
    int32_t fh = 0;
    fillPicture.GetFrameSize(fillPicture.frame, fw, fh);
    // The fill stands in for a dimension the track picture does not supply.
    if (tw == 0) tw = fw;
    if (th == 0) th = fh;
    trackThickness = th;
    trackLength = tw;
    if (w <= 1) w = tw;
    if (h <= 1) h = th;
    // Swapped only after w and h are set, as those stay screen axes. A vertical picture of 12 by
    // 200 gives a length of 200 and a thickness of 12.
    if (vertical) std::swap(trackLength, trackThickness);
    UpdateHandle();
}

// The handle travels between the two end offsets: a length of 200 with 10 at each end leaves 180.
int32_t CUiTuner::UsableLength() const {
    return trackLength - offsetLeft - offsetRight;
}

int32_t CUiTuner::PositionOf(int32_t v, int32_t usable) const {
    // The product is formed in 64 bits so that it cannot overflow. With 180 usable and a maximum
    // of 4, value 3 lands at 135.
    return static_cast<int32_t>(static_cast<int64_t>(usable) * v / maximum);
}

void CUiTuner::UpdateHandle() {
    handlePosition = PositionOf(value, UsableLength());
}

void CUiTuner::SetValue(int32_t v) {
    // Clamps but does not snap to the step.
    value = std::clamp(v, 0, maximum);
    UpdateHandle();
}

void CUiTuner::SetMaximum(int32_t m) {
    // A list with one item or none asks for 0 or -1; 1 keeps the division in PositionOf valid.
    maximum = m > 0 ? m : 1;
    value = std::min(value, maximum);
    UpdateHandle();
}

// Takes a position measured from the tuner's own edge and moves the handle to the nearest step,
// not to the pointer itself.
void CUiTuner::SetFromPosition(int32_t p) {
    const int32_t a = p - offsetLeft;
    const int32_t u = UsableLength();
    if (a <= 0) {
        value = 0;
        handlePosition = 0;
        return;
    }
    // Also catches a usable length of 0 or less, so the division below has a positive divisor.
    if (a >= u) {
        value = maximum;
        handlePosition = u;
        return;
    }
    // A step of 0 or less leaves the value unsnapped rather than dividing by it.
    const int32_t snap = step > 0 ? step : 1;
    // Compares the steps on both sides of the pointer. With maximum 10, step 4 and 100 usable,
    // position 55 gives raw 5, so 4 at 40 and 8 at 80 compete and 4 wins. At 95 the upper step is
    // cut to 10, which wins over 8; the maximum is thus reachable even when it is no multiple of
    // the step.
    const auto raw = static_cast<int32_t>(static_cast<int64_t>(maximum) * a / u);
    const int32_t lower = snap * (raw / snap);
    const int32_t lowerPosition = PositionOf(lower, u);
    const int32_t upper = std::min(lower + snap, maximum);
    const int32_t upperPosition = PositionOf(upper, u);
    // An exact tie goes to the upper step.
    const bool lowerWins = a - lowerPosition < upperPosition - a;
    value = lowerWins ? lower : upper;
    handlePosition = lowerWins ? lowerPosition : upperPosition;
}

bool CUiTuner::IsHorizontalKeyed() const {
    return !vertical || sideKeys;
}

// The command is sent even when the value was already at its limit and did not change.
void CUiTuner::ChangeBy(int32_t delta) {
    value = std::clamp(value + delta, 0, maximum);
    UpdateHandle();
    SendCommand(parent, kCommandValueChanged, GetName(), value);
}

// Only the key along the tuner's axis is taken, and right or down raises the value. Other keys
// return false and change nothing.
bool CUiTuner::FocusNext(int key) {
    if (key != (IsHorizontalKeyed() ? kGameKeyRight : kGameKeyDown)) return false;
    ChangeBy(step);
    return true;
}

bool CUiTuner::FocusPrev(int key) {
    if (key != (IsHorizontalKeyed() ? kGameKeyLeft : kGameKeyUp)) return false;
    ChangeBy(-step);
    return true;
}

// A press (1) captures the pointer, moves (3) count only while it is captured, and the release (2)
// applies the final position. The press reports kCommandGrabbed, the others kCommandValueChanged.
// All kinds return true, even when nothing changed.
bool CUiTuner::OnPointer(int32_t px, int32_t py, int kind) {
    const int32_t p = vertical ? py - y : px - x;
    const bool captured = owner != nullptr && owner->GetPointerCapture() == this;
    if (kind == 1) {
        if (owner != nullptr) owner->SetPointerCapture(this);
        grabbed = true;
        SetFromPosition(p);
        SendCommand(parent, kCommandGrabbed, GetName(), value);
    } else if (kind == 3 && captured) {
        SetFromPosition(p);
        SendCommand(parent, kCommandValueChanged, GetName(), value);
    } else if (kind == 2 && captured) {
        // Being captured implies an owner, so no further null test is needed.
        owner->ReleasePointerCapture();
        grabbed = false;
        SetFromPosition(p);
        SendCommand(parent, kCommandValueChanged, GetName(), value);
    }
    return true;
}

bool CUiTuner::IsFocusable() {
    return true;
}

// Reports the measured picture size, not w and h.
UiSize CUiTuner::GetSize() {
    return vertical ? UiSize{trackThickness, trackLength} : UiSize{trackLength, trackThickness};
}

// Frame 0 is the resting handle, 1 the focused and 2 the grabbed one. With only two frames,
// grabbed shares frame 1; with fewer, frame 0 serves for all states.
int32_t CUiTuner::GetHandleFrame() {
    const int32_t n = handlePicture.image != nullptr ? handlePicture.image->frameCount : 0;
    if (grabbed) return n >= 3 ? 2 : (n == 2 ? 1 : 0);
    return n >= 2 && CUiButton::IsInFocusChain(this) ? 1 : 0;
}

void CUiTuner::Draw() {
    CSurface* target = BackBufferOf(*this);
    const int32_t pos = handlePosition + offsetLeft;
    const int32_t alphaOffset = AlphaOffset(effectiveAlpha);
    const int32_t handleFrame = GetHandleFrame();
    // Set before drawing, as DrawHandle takes the current frame. While the tuner is not fully
    // opaque, the handle keeps its resting frame.
    handlePicture.frame =
        static_cast<int16_t>(handleFrame > 0 && (effectiveAlpha >> 8) < 255 ? 0 : handleFrame);
    DrawTrack(target, pos, alphaOffset);
    DrawFill(target, pos, alphaOffset);
    // Drawn last, so that it covers the seam between fill and track.
    DrawHandle(target, pos, alphaOffset);
}

CSurface* CUiTuner::ExtentFrame() const {
    CSurface* track = trackPicture.GetFrame();
    return track != nullptr ? track : fillPicture.GetFrame();
}

// With a fill present only the part beyond the handle is drawn, so the two do not overlap: at pos
// 80 a track 200 wide shows its columns from 80 on. Without a fill the whole track is drawn.
void CUiTuner::DrawTrack(CSurface* target, int32_t pos, int32_t alphaOffset) {
    CSurface* track = trackPicture.GetFrame();
    if (track == nullptr) return;
    const int32_t tw = track->GetWidth();
    const int32_t th = track->GetHeight();
    if (fillPicture.GetFrame() == nullptr) {
        track->Draw(target, x, y, tw, th, 0, alphaOffset);
    } else if (!vertical && tw - pos > 0) {
        track->DrawRegion(target, x + pos, y, tw - pos, th, pos, 0, alphaOffset);
    } else if (vertical && th - pos > 0) {
        track->DrawRegion(target, x, y + pos, tw, th - pos, 0, pos, alphaOffset);
    }
}

void CUiTuner::DrawFill(CSurface* target, int32_t pos, int32_t alphaOffset) {
    CSurface* fill = fillPicture.GetFrame();
    if (fill == nullptr || pos <= 0) return;
    // Not null here, since the fill itself is the fallback.
    const CSurface* extent = ExtentFrame();
    if (vertical)
        fill->DrawRegion(target, x, y, extent->GetWidth(), pos, 0, 0, alphaOffset);
    else
        fill->DrawRegion(target, x, y, pos, extent->GetHeight(), 0, 0, alphaOffset);
}

void CUiTuner::DrawHandle(CSurface* target, int32_t pos, int32_t alphaOffset) {
    CSurface* handle = handlePicture.GetFrame();
    if (handle == nullptr) return;
    // Centres the handle on pos along the track and on half the thickness across it.
    const int32_t cx = vertical ? x + trackThickness / 2 : x + pos;
    const int32_t cy = vertical ? y + pos : y + trackThickness / 2;
    // A grabbed handle is drawn one pixel right and down, as if pressed.
    const int32_t shift = grabbed ? 1 : 0;
    handle->Draw(target, cx - handle->GetWidth() / 2 + shift, cy - handle->GetHeight() / 2 + shift,
                 handle->GetWidth(), handle->GetHeight(), 0, alphaOffset);
}
