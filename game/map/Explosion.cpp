/*
 * Runs a blast in stages from two sprite sets of the image bank: Init takes the references, Update
 * moves the frame and then the two fades, Draw paints what the counters say, and the destructor
 * returns the references. Saved games carry only the counters, the finished flag and the bounds,
 * so the sprites have to come from Init.
 */
#include "game/map/Explosion.h"

#include <algorithm>

#include "engine/core/Serializer.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"

namespace {

constexpr int32_t kInvisible = -255;

// Null covers both a missing name and a failed load, so a non-null result holds a reference that
// must be released.
CImageResource* AcquireFromBank(CImageResourceList* bank, const char* name) {
    CImageResource* entry = bank->Find(name);
    return entry != nullptr && entry->Acquire() ? entry : nullptr;
}

}  // namespace

CExplosion::~CExplosion() {
    if (explosionSprites != nullptr) explosionSprites->Release();
    if (craterSprites != nullptr) craterSprites->Release();
}

bool CExplosion::Init() {
    CImageResourceList* bank = app != nullptr ? app->GetImageList() : nullptr;
    if (bank == nullptr) return false;
    explosionSprites = AcquireFromBank(bank, "Explosion");
    craterSprites = AcquireFromBank(bank, "Crater");
    // When just one set was acquired its pointer stays, and the destructor gives it back.
    return explosionSprites != nullptr && craterSprites != nullptr;
}

void CExplosion::Update() {
    if (explosionSprites == nullptr || craterAlpha <= kInvisible) {
        finished = true;
        return;
    }
    animFrame += animSpeed;
    // With 10 frames and a speed of 64 the end is 2560, reached on tick 40. The frame then returns
    // to 2496, still frame 9, so each later tick reaches the end again and takes one more step of
    // the fade.
    const int32_t end = explosionSprites->frameCount * 256;
    if (animFrame < end) return;
    // The last frame stays on screen while it fades, then the crater fades.
    animFrame = end - animSpeed;
    explosionAlpha -= 16;
    if (explosionAlpha <= kInvisible) {
        explosionAlpha = kInvisible;
        // The explosion's sixteenth step gives -256, held at -255; the crater's first step falls
        // on that same tick, and its 64th reaches -255.
        craterAlpha = std::max(craterAlpha - 4, kInvisible);
    }
}

void CExplosion::Draw(CSurface* surface, int32_t offsetX, int32_t offsetY, const Rect& clip) {
    if (finished || surface == nullptr) return;
    // The crater goes first so that the explosion covers it.
    if (craterSprites != nullptr)
        DrawCentred(surface, craterSprites->GetFrame(0), offsetX, offsetY, craterAlpha, clip);
    if (explosionSprites != nullptr)
        DrawCentred(surface, explosionSprites->GetFrame(animFrame >> 8), offsetX, offsetY, explosionAlpha,
                    clip);
}

void CExplosion::DrawCentred(CSurface* surface, CSurface* image, int32_t offsetX, int32_t offsetY,
                             int32_t alphaOffset, const Rect& clip) {
    if (image == nullptr) return;
    const int32_t w = image->GetWidth();
    const int32_t h = image->GetHeight();
    const int32_t x = CentreX() - w / 2 + offsetX;
    const int32_t y = CentreY() - h / 2 + offsetY;
    DrawImageClipped(app, surface, image, x, y, w, h, 0, 0, alphaOffset, clip);
}

bool CExplosion::Serialize(CStream* stream, bool saving) {
    Serializer serializer{stream, true, saving};
    // The order of these calls is the stored layout, shared by loading and saving.
    serializer.Bool(&finished);
    serializer.Int(&animFrame);
    serializer.Int(&animSpeed);
    serializer.Int(&explosionAlpha);
    serializer.Int(&craterAlpha);
    serializer.Int(&bounds.x);
    serializer.Int(&bounds.y);
    serializer.Int(&bounds.w);
    serializer.Int(&bounds.h);
    if (!saving) KeepInRange();
    return serializer.ok;
}

void CExplosion::KeepInRange() {
    // A saved game is outside input: keep the frame, the speed and the fades where ticking cannot overflow.
    animSpeed = std::clamp(animSpeed, 1, 256);
    // A frame past the sprite set's real end is pulled back by the next Update.
    animFrame = std::clamp(animFrame, 0, CImageResource::kMaxFrames * 256);
    explosionAlpha = std::clamp(explosionAlpha, kInvisible, 0);
    craterAlpha = std::clamp(craterAlpha, kInvisible, 0);
}
