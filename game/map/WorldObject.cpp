/*
 * Supplies the default behaviour of objects placed in a level: ageing, an outline drawing, saving,
 * hit testing, health and speech bubbles. The shared code goes through the virtual methods, so
 * overrides take part in it: Damage calls SetHealth, the saved header asks GetKind, and the
 * bubble's sound and the overhead image ask HasSpeechBubble and GetOwner. Bounds stay in 24.8
 * until something is drawn or measured in whole pixels.
 */
#include "game/map/WorldObject.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Serializer.h"
#include "engine/core/Stream.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/GameServices.h"
#include "game/common/Owner.h"
#include "game/common/SoundEffectList.h"
#include "game/map/LevelHost.h"

CWorldObject::~CWorldObject() {
    overheadImage = nullptr;
}

bool CWorldObject::Init() {
    return true;
}

void CWorldObject::Update() {
    // Stops at 30000, so the 16-bit counter cannot overflow however long the object lives.
    if (age < kMaxAge) ++age;
}

void CWorldObject::Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& /*clip*/) {
    if (surface == nullptr) return;
    // The origin is raised to 24.8 first and the shift comes last: bounds.x 2688 (10.5 pixels)
    // with originX 4 gives 1664 >> 8 = 6.
    surface->DrawRect((bounds.x - originX * 256) >> 8, (bounds.y - originY * 256) >> 8, bounds.w >> 8,
                      bounds.h >> 8, 255, 255, 255);
}

bool CWorldObject::Serialize(CStream* stream, bool saving) {
    // Only saving handles the header here. When loading, the stream must already stand past those
    // two bytes, because the first value transferred is bounds.x.
    if (saving && !WriteKindHeader(stream)) return false;
    Serializer serializer{stream, true, saving};
    serializer.Int(&bounds.x);
    serializer.Int(&bounds.y);
    serializer.Int(&bounds.w);
    serializer.Int(&bounds.h);
    serializer.Bool(&hasBubble);
    serializer.Bool(&bubbleAnswered);
    return serializer.ok;
}

bool CWorldObject::WriteKindHeader(CStream* stream) {
    if (stream == nullptr) return false;
    if (stream->WriteByte(GetKind()) != 1) return false;
    return stream->WriteByte(1) == 1;
}

int32_t CWorldObject::GetKind() const {
    return -1;
}

bool CWorldObject::HitTest(int32_t x, int32_t y) const {
    return PointInRectFixed(x, y, bounds);
}

bool CWorldObject::AcquireSprites() {
    return true;
}

bool CWorldObject::HitTestBubble(int32_t /*x*/, int32_t /*y*/) {
    return false;
}

bool CWorldObject::IsTaskUnitType() const {
    return false;
}

void CWorldObject::DrawOverlay(int32_t /*originX*/, int32_t /*originY*/) {}

bool CWorldObject::HasSpeechBubble() const {
    return hasBubble;
}

int32_t CWorldObject::GetOwner() const {
    return owner;
}

void CWorldObject::GetHealth(int32_t* out) const {
    if (out != nullptr) *out = health;
}

void CWorldObject::SetHealth(int32_t value) {
    health = value;
}

void CWorldObject::Damage(int32_t amount) {
    // Whole points become 8.8: Damage(10) takes off 2560, so full health of 25600 drops to 23040.
    SetHealth(health - amount * 256);
}

void CWorldObject::CenterOn(int32_t x, int32_t y) {
    bounds.x = x - (bounds.w >> 1);
    bounds.y = y - (bounds.h >> 1);
}

int32_t CWorldObject::DistanceSq(const CWorldObject& other) const {
    // Bounds come from saved games too: objects too far apart for 32 bits count as the farthest possible.
    const int64_t dx = int64_t{CentreX()} - other.CentreX();
    const int64_t dy = int64_t{CentreY()} - other.CentreY();
    // Squares are summed in 64 bits and then capped: a dx of 50000 alone gives 2500000000, which
    // is answered as 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(dx * dx + dy * dy, INT32_MAX));
}

void CWorldObject::ShowSpeechBubble(bool playSound) {
    // Set before HasSpeechBubble is asked below, since the base answer is this very flag.
    hasBubble = true;
    bubbleAnswered = false;
    if (CLevelHost* host = FindLevelHost(app)) host->AddSpeechBubble(this);
    // A speaker that cannot be seen (a character under fog) answers HasSpeechBubble with false and is not
    // heard.
    if (!playSound || !HasSpeechBubble()) return;
    if (CGameServices* services = FindGameServices(app)) services->PlaySoundEffect(kSfxNewTask);
}

void CWorldObject::AnswerSpeechBubble() {
    hasBubble = false;
    bubbleAnswered = true;
}

bool CWorldObject::SetTinted(bool on) {
    tinted = on;
    return true;
}

void CWorldObject::SetName(CHeapString newName) {
    displayName = std::move(newName);
}

void CWorldObject::DrawOverheadImage(CSurface* surface, int32_t originX, int32_t originY, int32_t alphaOffset,
                                     CSurface* image, int32_t x, int32_t y) {
    if (inPanel || image == nullptr || surface == nullptr) return;
    // The player's own objects show their image whenever one is set; others only while they speak.
    if (GetOwner() != kOwnerPlayer && !hasBubble) return;
    CLevelHost* host = FindLevelHost(app);
    if (host == nullptr) return;
    const Rect clip = host->GetViewRect();
    const int32_t w = image->GetWidth();
    const int32_t h = image->GetHeight();
    if (tinted) {
        DrawImageTintedClipped(app, surface, image, 200, 200, 255, x - originX, y - originY, w, h, 0, 0,
                               alphaOffset, clip);
    } else {
        DrawImageClipped(app, surface, image, x - originX, y - originY, w, h, 0, 0, alphaOffset, clip);
    }
}
