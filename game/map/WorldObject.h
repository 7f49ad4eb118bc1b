#pragma once

#include <cstdint>

#include "engine/core/HeapString.h"
#include "engine/core/Rect.h"
#include "game/common/Owner.h"

class CApplication;
class CStream;
class CSurface;

// Kind codes of the objects placed in a level's world, as saved records and the factory name them.
inline constexpr int32_t kKindBuilding = 4;
inline constexpr int32_t kKindCharacter = 5;
inline constexpr int32_t kKindObjectiveMarker = 6;
inline constexpr int32_t kKindExplosion = 7;

// Base of everything placed in the world of a level. Positions and sizes are 24.8 world pixels, health is
// 8.8 with 25600 as full health. The map, the gameplay screen and the tasks tick, draw, hit-test, save and
// damage objects through the virtual operations without knowing their kind.
class CWorldObject {
public:
    static constexpr int32_t kFullHealth = 25600;
    static constexpr int16_t kMaxAge = 30000;

    explicit CWorldObject(CApplication* application) : app(application) {}
    CWorldObject(const CWorldObject&) = delete;
    CWorldObject& operator=(const CWorldObject&) = delete;

    virtual ~CWorldObject();
    // Prepares the object after creation or loading; on false its owner deletes it.
    virtual bool Init();
    // One tick.
    virtual void Update();
    // origin is the world pixel drawn at the surface's top-left.
    virtual void Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip);
    // The kind header, then the bounds and the bubble state; false on a short transfer.
    virtual bool Serialize(CStream* stream, bool saving);
    // The kind byte, then the byte 1.
    virtual bool WriteKindHeader(CStream* stream);
    virtual int32_t GetKind() const;
    // Whole world pixels; both edges of the bounds count as inside.
    virtual bool HitTest(int32_t x, int32_t y) const;
    // Takes the references on the object's sprite sets.
    virtual bool AcquireSprites();
    virtual bool HitTestBubble(int32_t x, int32_t y);
    // Whether the object is the scripted signal unit.
    virtual bool IsTaskUnitType() const;
    virtual void DrawOverlay(int32_t originX, int32_t originY);
    virtual bool HasSpeechBubble() const;
    virtual int32_t GetOwner() const;
    virtual void GetHealth(int32_t* out) const;
    virtual void SetHealth(int32_t value);
    // amount in whole hit points; a negative amount heals.
    virtual void Damage(int32_t amount);

    // x, y in 24.8.
    void CenterOn(int32_t x, int32_t y);
    bool IsBuilding() const { return GetKind() == kKindBuilding; }
    bool IsCharacter() const { return GetKind() == kKindCharacter; }
    // Squared distance between the two centres in whole pixels; range tests compare it with squared radii.
    int32_t DistanceSq(const CWorldObject& other) const;
    // The centre in whole pixels. Bounds come from saved games too, so the sum is taken in 64 bits.
    int32_t CentreX() const { return static_cast<int32_t>((int64_t{bounds.x} + bounds.w / 2) >> 8); }
    int32_t CentreY() const { return static_cast<int32_t>((int64_t{bounds.y} + bounds.h / 2) >> 8); }
    void ShowSpeechBubble(bool playSound);
    void AnswerSpeechBubble();
    bool IsBubbleAnswered() const { return bubbleAnswered; }
    bool SetTinted(bool on);
    void SetName(CHeapString newName);
    // (x, y) is the whole-pixel world position of the image's top-left, chosen by the caller.
    void DrawOverheadImage(CSurface* surface, int32_t originX, int32_t originY, int32_t alphaOffset,
                           CSurface* image, int32_t x, int32_t y);

    Rect bounds;
    int32_t tag = -1;
    int32_t owner = kOwnerNobody;
    bool tinted = false;
    bool hasBubble = false;
    bool bubbleAnswered = true;
    int32_t health = kFullHealth;
    CApplication* app = nullptr;
    bool inPanel = false;
    int16_t age = 0;
    // One frame of a sprite-bank entry; not owned.
    CSurface* overheadImage = nullptr;
    CHeapString displayName;
};
