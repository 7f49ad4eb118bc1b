#pragma once

#include "game/map/WorldObject.h"

class CImageResource;

// A dynamite blast: the explosion plays at a quarter frame per tick and fades over 16 ticks on its last
// frame, then the crater beneath fades over about 64 ticks; the object is finished on the tick after the
// crater is gone.
class CExplosion : public CWorldObject {
public:
    explicit CExplosion(CApplication* application) : CWorldObject(application) {}
    // Gives back the sprite references Init took.
    ~CExplosion() override;

    // Takes "Explosion" and "Crater" from the sprite bank; false when either is missing or cannot be loaded.
    bool Init() override;
    void Update() override;
    // offset = view origin less camera, whole pixels.
    void Draw(CSurface* surface, int32_t offsetX, int32_t offsetY, const Rect& clip) override;
    // No kind header: the screen keeps explosions by their position in its list.
    bool Serialize(CStream* stream, bool saving) override;
    int32_t GetKind() const override { return kKindExplosion; }

    bool finished = false;
    // 8.8 frames.
    int32_t animFrame = 0;
    int32_t animSpeed = 64;
    // Alpha offsets: 0 as stored, -255 invisible.
    int32_t explosionAlpha = 0;
    int32_t craterAlpha = 0;
    CImageResource* explosionSprites = nullptr;
    CImageResource* craterSprites = nullptr;

private:
    void KeepInRange();
    void DrawCentred(CSurface* surface, CSurface* image, int32_t offsetX, int32_t offsetY,
                     int32_t alphaOffset, const Rect& clip);
};
