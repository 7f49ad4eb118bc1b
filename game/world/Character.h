#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/HeapString.h"
#include "engine/core/Vec2.h"
#include "game/common/CharacterType.h"
#include "game/world/BuildingOccupant.h"
#include "game/world/PathMover.h"
#include "game/world/PathWalker.h"

class CBehaviourTable;
class CBuilding;
class CCharacterAI;
class CGameMap;
class CImageResource;
class CSurface;
class CWorldHost;
struct Serializer;

// Everything that walks: townsfolk, settlers, lawmen, bandits, the covered wagon and the small animals. A
// character is bound to one of the character types, plays its animations in eight directions, walks its
// path over the half-cells, clears the fog around the player's people, pays its upkeep, lives in a home and
// works in a job, dies and lies as a fading corpse until the map removes it.
//
// Its AI controller (`ai`, made with the type and kept through type changes) decides what it does each tick.
class CCharacter final : public CBuildingOccupant, public CPathWalker {
public:
    // Ticks a corpse lies on the map; it leaves the grid when kCorpseUnlinkTime remain.
    static constexpr int16_t kCorpseTime = 330;
    static constexpr int16_t kCorpseUnlinkTime = 250;
    static constexpr int32_t kUpkeepInterval = 990;
    static constexpr int16_t kMaxHomelessTime = 30000;
    static constexpr int32_t kOpaque = 65280;
    // The target sign is hidden at or below this.
    static constexpr int32_t kSignHidden = -65280;
    // Hunger beyond this many unpaid meals makes the character leave.
    static constexpr int8_t kHungerLimit = 3;
    static constexpr int32_t kWanderNearRadius = 20;

    // Reasons for leaving town.
    static constexpr int32_t kLeaveHunger = 0;
    static constexpr int32_t kLeaveHomeless = 1;

    explicit CCharacter(CApplication* application);
    ~CCharacter() override;

    // --- World object ---------------------------------------------------------------------------------
    bool Init() override { return true; }
    void Update() override;
    void Draw(CSurface* surface, int32_t originX, int32_t originY, const Rect& clip) override;
    bool Serialize(CStream* stream, bool saving) override;
    bool HitTest(int32_t x, int32_t y) const override;
    bool AcquireSprites() override;
    bool HitTestBubble(int32_t x, int32_t y) override;
    bool IsTaskUnitType() const override;
    void DrawOverlay(int32_t originX, int32_t originY) override;
    bool HasSpeechBubble() const override;
    void SetHealth(int32_t value) override;

    // --- Binding and names ----------------------------------------------------------------------------
    const CharacterType* GetType() const override { return type; }
    bool SetType(int32_t typeIdHash) override;
    void SetTypeId(int32_t typeIdHash) override { typeHash = typeIdHash; }
    int32_t GetTypeId() const override { return typeHash; }
    // Becomes another type, keeping its AI.
    bool ChangeType(int32_t typeIdHash);
    void SetScriptName(const char* newName) override;
    const char* GetScriptName() const override { return scriptName.CStr(); }
    void StartScriptedBehaviour() override;
    void SetRestingPosition(const Vec2& position) override { calmPos = position; }
    CCharacterAI* GetAI() const { return ai; }

    // --- Movement -------------------------------------------------------------------------------------
    // Half-cells. A character already walking keeps its old path, cut after its current step, when no new
    // one is found.
    bool MoveToCell(int32_t column, int32_t row);
    bool IsMoving() const { return path != nullptr && path->finished == 0; }
    void StopMoving();
    // Kind 1: a random free half-cell nearby; kind 4: one within sight; other kinds do nothing.
    bool Wander(int32_t kind);

    // --- Animation ------------------------------------------------------------------------------------
    Facing GetFacing() const override { return static_cast<Facing>(facing); }
    void SetFacing(Facing newFacing) override;
    void SetAnimation(CharacterAnimKind kind) override;
    void FaceTowards(const CWorldObject& other);
    bool IsWalking() const override { return IsMoving(); }
    // A reformer leading a drunk away walks at the drunk's pace.
    const CharacterType* GetPaceType() const override;

    // --- Town life ------------------------------------------------------------------------------------
    CMapBuilding* GetJob() const override;
    CMapBuilding* GetHome() const override;
    // Moves into the building as a resident, leaving any old home; false when the list cannot grow.
    bool TakeHome(CBuilding* building);
    // Starts working there, leaving any old job; false when the list cannot grow.
    bool TakeJob(CBuilding* building);
    void LeaveJob() override;
    void LeaveHome() override;
    void DropOrder() override;
    bool SeeksHome() const override { return type != nullptr && type->seeksHome != 0; }
    bool SeeksJob() const override { return type != nullptr && type->seeksJob != 0; }
    bool IsHungry() const override { return hunger > 0; }
    void GetUpkeep(int32_t& food, int32_t& gold) const;
    // Leaves the map at once for good; the rest of the tick is skipped.
    void LeaveTown(int32_t reason);
    void PostLeavingMessage(int32_t reason, bool aboutTo);
    bool IsDead() const override { return dead != 0; }

    // --- Queries others ask ---------------------------------------------------------------------------
    CWorldObject* GetTarget() const override;
    void SetTarget(CWorldObject* target) override;
    void DropReferencesTo(const CWorldObject* object) override;
    bool IsAttackingPlayer() const override;
    bool IsPickingUp() const override;
    bool IsAttacking() const override;
    bool CanBuild() const;
    bool IsArmed() const;
    bool IsPlayerAttacking() const;
    bool IsLawman() const;
    bool IsOutlaw() const;
    bool UsesSecondAttackSound() const;

    // --- What buildings ask ---------------------------------------------------------------------------
    void ClearJob() override { job = nullptr; }
    void BecomeSettler() override;
    bool IsWorkingAt(const CBuilding* building) const override;
    bool IsIdleBuilder() const override;
    bool OrderToBuild(CBuilding* building) override;
    int32_t GetFoodUpkeep() const override;
    int32_t GetGoldUpkeep() const override;

    // --- State, in the order of the type's description ------------------------------------------------
    int32_t typeHash = 0;
    const CharacterType* type = nullptr;
    // Shared sets of the sprite bank; referenced once AcquireSprites succeeds.
    CImageResource* animSprites[kCharacterAnimKindCount] = {};
    CImageResource* portrait = nullptr;
    CHeapString scriptName;
    int32_t scriptNameHash = 0;
    int32_t frameTime = 0;
    int8_t baseFrame = 0;
    int8_t frame = 0;
    int32_t frameRate = 51;
    int8_t curAnchorX[kFacingCount] = {};
    int8_t curAnchorY[kFacingCount] = {};
    std::unique_ptr<CPathMover> path;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t targetSignTime = kSignHidden;
    int32_t targetSignStep = 0;
    CBuilding* home = nullptr;
    CBuilding* job = nullptr;
    int8_t anim = 0;
    int8_t facing = static_cast<int8_t>(Facing::South);
    int16_t healthBarWidth = 0;
    // The ground ring and the target sign are selectionImages[0] and [1], the overhead icon statusIcon: the
    // map picks them before each draw.
    uint8_t drawnThisFrame = 0;
    // Owned; null before the first SetType.
    CCharacterAI* ai = nullptr;
    int32_t idleTime = 0;
    int32_t alpha = kOpaque;
    int32_t upkeepTimer = 0;
    int8_t hunger = 0;
    int32_t lastRevealX = -1;
    int32_t lastRevealY = -1;
    uint8_t revealStamp = 16;
    int32_t barOffsetY = -1;
    uint8_t wagonFlag = 0;
    uint8_t dead = 0;
    int16_t corpseTime = kCorpseTime;
    int32_t attackRangeSq = 1;
    int8_t homeSearchCount = 0;
    int16_t fleeTimer = 0;
    int16_t autoAttackTimer = 0;
    Vec2 calmPos;
    mutable uint8_t bubbleSeen = 0;
    int16_t homelessTime = 0;

private:
    bool acquired = false;

    CWorldHost* Host() const;
    CGameMap* Map() const;
    CBehaviourTable* Behaviours() const;
    // After a type change: back into the reaction that ran, and back to the building being built.
    void RestoreReaction(int32_t reaction);
    void RestoreBuildOrder(CBuilding* building, int8_t state);
    int32_t HudMetric(int32_t index) const;
    void PlayEffect(int32_t effect) const;
    void AddStat(int32_t stat, int32_t amount) const;
    CImageResource* FindSprites(const char* name) const;
    void ReleaseSprites();

    // Update's steps; each answers false when the character has left the map and the tick must end.
    void Die();
    void StepAlongPath();
    void StepTargetSign();
    void RevealFog(CWorldHost* host);
    bool PayUpkeep(CWorldHost* host);
    void Animate();
    bool AgeCorpse();
    void SelectFacingFrame();
    // Hands the character to the map's removed list and tells the tasks.
    void LeaveMap();

    // Drawing (CharacterDraw.cpp).
    CSurface* CurrentFrame(bool forPanel);
    void DrawRing(CSurface* surface, int32_t x, int32_t y, int32_t fade, const Rect& view);
    void DrawTargetSign(CSurface* surface, int32_t originX, int32_t originY, int32_t fade, const Rect& view);
    void DrawHealthBar(CSurface* surface, int32_t x, int32_t y, const Rect& view);
    // Redraws what stands in front of the character over it, through the mask of its frame and of its ring.
    void DrawOccluders(CGameMap& map, CSurface* surface, CSurface* image, int32_t frameX, int32_t frameY,
                       int32_t originX, int32_t originY, const Rect& view);
    void DrawOccludingBuildings(const CGameMap& map, CSurface* surface, CSurface* mask, const Rect& maskRect,
                                int32_t originX, int32_t originY, const Rect& view);
    void DrawOccludingProps(const CGameMap& map, CSurface* surface, CSurface* mask, const Rect& maskRect,
                            int32_t originX, int32_t originY, const Rect& view);
    Rect IconRect(bool taskUnitPlace) const;

    // Saving (CharacterSerialize.cpp).
    bool SerializeState(Serializer& serializer);
    bool SerializeLinks(Serializer& serializer);
    bool SerializePath(Serializer& serializer);
    bool SerializeAi(Serializer& serializer);
    void KeepInRange();
};
