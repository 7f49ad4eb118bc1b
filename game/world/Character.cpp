/*
 * Carries one character from its binding to a type until the map lets it go. SetType binds a
 * record of the type table, looks up the shared sprite sets and makes the controller;
 * AcquireSprites then takes the references that ReleaseSprites later gives back. Each tick Update
 * settles death first, lets the controller decide, and then walks, reveals fog, pays upkeep,
 * animates and ages the corpse, ending early when a step has taken the character off the map. Home
 * and job are links held on both sides, by a pointer here and a list in the building, so taking
 * and leaving them changes both. The map, economy and other services are looked up when needed and
 * may be null.
 */
#include "game/world/Character.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/FixedPoint.h"
#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/CharacterTypeIndex.h"
#include "game/common/CharacterTypeTable.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/common/SoundEffectList.h"
#include "game/map/FogOfWar.h"
#include "game/map/GameMap.h"
#include "game/world/BehaviourTable.h"
#include "game/world/Building.h"
#include "game/world/CharacterAI.h"
#include "game/world/CharacterAIHost.h"
#include "game/world/Economy.h"
#include "game/world/LevelStat.h"
#include "game/world/ResourcePopupList.h"
#include "game/world/WorldHost.h"

namespace {

// Resource numbers, which serve alike as indices into a type's upkeep, as arguments to the economy
// and as entries of the popup.
constexpr int32_t kGold = 0;
constexpr int32_t kFood = 2;
// Frames per tick in 8.8, by animation kind.
constexpr int32_t kFrameRates[kCharacterAnimKindCount] = {51, 51, 26, 38, 38};
// Die counts by these two lists: a player's character from the first is a lawman lost, and anyone
// else's from the second is a bandit defeated.
constexpr int32_t kLawmanTypes[] = {kCharacterTypeSheriff, kCharacterTypeDeputy, kCharacterTypeSheriff2,
                                    kCharacterTypeDeputy2, kCharacterTypeFemaleBanditSheriff};
constexpr int32_t kOutlawTypes[] = {kCharacterTypeBandit, kCharacterTypeFemaleBandit,
                                    kCharacterTypeDeputyBandit, kCharacterTypeBandit2,
                                    kCharacterTypeFemaleBandit2};
constexpr int32_t kSecondAttackSoundTypes[] = {
    kCharacterTypeFemaleBandit,      kCharacterTypeDeputy,
    kCharacterTypeDeputyBandit,      kCharacterTypeDeputy2,
    kCharacterTypeFemaleBanditYours, kCharacterTypeFemaleBanditSheriff};
// The sign's start: shown, then fading out over ten ticks.
constexpr int32_t kSignStartTime = -31744;
constexpr int32_t kSignStartStep = 10240;

// Taking the array by reference lets N be deduced, so a list can grow without a count to keep in
// step.
template <size_t N>
bool IsOneOf(int32_t index, const int32_t (&list)[N]) {
    return std::find(std::begin(list), std::end(list), index) != std::end(list);
}

}  // namespace

CCharacter::CCharacter(CApplication* application) : CBuildingOccupant(application) {
    // The random start keeps characters made together from all paying on the same tick. Taking off
    // half of the 990 ticks centres it near zero, so the first payment comes about one interval
    // later on average.
    upkeepTimer = CApplication::RandomInt(kUpkeepInterval) - kUpkeepInterval / 2;
    fleeTimer = static_cast<int16_t>(CApplication::RandomInt(15));
    autoAttackTimer = static_cast<int16_t>(CApplication::RandomInt(12));
}

CCharacter::~CCharacter() {
    // A character that was typed but never took its sprite references can be destroyed too,
    // because ReleaseSprites then does nothing.
    delete ai;
    ReleaseSprites();
}

// --- Services ---

CWorldHost* CCharacter::Host() const {
    return FindWorldHost(app);
}

CBehaviourTable* CCharacter::Behaviours() const {
    CCharacterAIHost* host = FindCharacterAIHost(app);
    return host != nullptr ? host->GetBehaviourTable() : nullptr;
}

CGameMap* CCharacter::Map() const {
    CWorldHost* host = Host();
    return host != nullptr ? host->GetMap() : nullptr;
}

int32_t CCharacter::HudMetric(int32_t index) const {
    CGameServices* services = FindGameServices(app);
    return services != nullptr ? services->GetHudMetric(index) : 0;
}

void CCharacter::PlayEffect(int32_t effect) const {
    if (CGameServices* services = FindGameServices(app)) services->PlaySoundEffect(effect);
}

void CCharacter::AddStat(int32_t stat, int32_t amount) const {
    if (CWorldHost* host = Host()) host->AddStat(stat, amount);
}

// The pointer found here is only remembered; the references are taken together in AcquireSprites.
CImageResource* CCharacter::FindSprites(const char* name) const {
    if (app == nullptr || name == nullptr || app->GetImageList() == nullptr) return nullptr;
    return app->GetImageList()->Find(name);
}

void CCharacter::ReleaseSprites() {
    // The flag makes a second call harmless. The pointers themselves stay set, so AcquireSprites
    // can release and then take the same sets again.
    if (!acquired) return;
    acquired = false;
    if (portrait != nullptr) portrait->Release();
    for (CImageResource* set : animSprites) {
        if (set != nullptr) set->Release();
    }
}

// --- Binding and names ---

bool CCharacter::SetType(int32_t typeIdHash) {
    // The hash is stored before the look-up, so it changes even when no record is found and the
    // old type stays bound.
    typeHash = typeIdHash;
    const int32_t index = FindCharacterTypeIndex(typeIdHash);
    CGameServices* services = FindGameServices(app);
    const CharacterType* record =
        index >= 0 && services != nullptr ? services->GetCharacterType(index) : nullptr;
    // A record can only have come from the services, so past this line services is not null, which
    // the box size below relies on.
    if (record == nullptr) return false;
    // A character changing type keeps the references it holds until the new sets are taken.
    CImageResource* newPortrait =
        record->portraitSprite.IsEmpty() ? nullptr : FindSprites(record->portraitSprite.CStr());
    // The new sets are gathered in a local array, so a set that cannot be found leaves the old
    // type and its pictures bound. An animation for which the new type names no set keeps the old
    // type's set.
    CImageResource* newSets[kCharacterAnimKindCount];
    std::copy(std::begin(animSprites), std::end(animSprites), newSets);
    for (int32_t kind = 0; kind < kCharacterAnimKindCount; ++kind) {
        const CHeapString* name = record->animations[kind].spriteSet;
        if (name == nullptr || name->IsEmpty()) continue;
        newSets[kind] = FindSprites(name->CStr());
        if (newSets[kind] == nullptr) return false;
    }
    // This has to come before the pointers are overwritten: afterwards it would release the new
    // sets, which were never acquired, and keep the old ones forever.
    ReleaseSprites();
    type = record;
    portrait = newPortrait;
    std::copy(std::begin(newSets), std::end(newSets), animSprites);

    // The services above give the box size too, sparing each character made a second look-up.
    int32_t box = services->GetHudMetric(kHudCharacterBoxEdge) << 8;
    // The box edge is in 24.8, so a metric of 40 pixels gives 10240, and the wagon's doubled box
    // 20480.
    wagonFlag = index == kCharacterTypeCoveredWagon ? 1 : 0;
    if (wagonFlag != 0) box *= 2;
    const int32_t cx = bounds.x + bounds.w / 2;
    const int32_t cy = bounds.y + bounds.h / 2;
    bounds.w = box;
    bounds.h = box;
    // Resizing moves only the right and bottom edges, so the character is put back on its old
    // centre. A centre of exactly 0, 0 counts as not placed yet and is left alone.
    if (cx != 0 || cy != 0) CenterOn(cx, cy);

    // ChangeType sets ai to null before it calls this method, which keeps its controller from
    // being deleted here.
    delete ai;
    ai = new (std::nothrow) CCharacterAI(this);
    if (ai != nullptr) {
        if (CBehaviourTable* behaviours = Behaviours()) behaviours->AssignBehaviours(type, ai);
    }
    // SetHealth asks the controller whether the character is armed, so it has to follow the making
    // of the controller and its behaviours. Health is in 24.8, hence the factor of 256.
    SetHealth(record->maxHealth * 256);
    attackRangeSq = record->attackRange * record->attackRange;
    SetAnimation(CharacterAnimKind::Idle);
    SetFacing(Facing::South);
    homelessTime = 0;
    return true;
}

bool CCharacter::AcquireSprites() {
    if (portrait == nullptr) return false;
    // Any references already held are given back first, so that calling this twice does not count
    // them twice.
    ReleaseSprites();
    if (!portrait->Acquire()) return false;
    for (int32_t kind = 0; kind < kCharacterAnimKindCount; ++kind) {
        // An animation without a set is no failure; a missing portrait is, as tested above.
        if (animSprites[kind] == nullptr || animSprites[kind]->Acquire()) continue;
        // Drop what was taken so far, so that the destructor releases nothing it does not hold.
        portrait->Release();
        // Only the kinds before the failing one were acquired: a failure at kind 2 gives back the
        // portrait and the sets of kinds 0 and 1.
        for (int32_t taken = 0; taken < kind; ++taken) {
            if (animSprites[taken] != nullptr) animSprites[taken]->Release();
        }
        return false;
    }
    acquired = true;
    return true;
}

bool CCharacter::ChangeType(int32_t typeIdHash) {
    // The controller lives on through the change: what it was doing is carried over to the new type.
    CCharacterAI* kept = ai;
    // With the pointer cleared, SetType has no controller to delete and the kept one survives.
    ai = nullptr;
    int32_t reaction = -1;
    CBuilding* building = nullptr;
    int8_t buildState = 0;
    if (kept != nullptr) {
        if (kept->IsInReaction()) reaction = kept->currentReaction;
        // A building order is carried over only when the character turns into a settler while
        // inside on a build action. The cast leaves building null when the target is something
        // else, and then nothing is restored.
        const bool toSettler =
            typeIdHash == HashName("settler_male") || typeIdHash == HashName("settler_female");
        if (toSettler && kept->IsInside() && kept->IsBuildingAction()) {
            building = dynamic_cast<CBuilding*>(kept->actions[kAiActionBuild].target);
            buildState = kept->actions[kAiActionBuild].state;
        }
    }
    const bool typed = SetType(typeIdHash);
    if (kept != nullptr) {
        // A successful SetType made a fresh controller: the one that lives on takes its place.
        delete ai;
        // If SetType failed before making a controller, ai is still null here and the delete does
        // nothing; either way the kept controller returns.
        ai = kept;
        CBehaviourTable* behaviours = Behaviours();
        // SetType gave the new type's behaviours to the controller just deleted, so the kept one
        // needs them assigned as well.
        if (typed && behaviours != nullptr) behaviours->AssignBehaviours(type, ai);
    }
    const bool ready = typed && AcquireSprites();
    // The old type's pictures are gone: a panel showing this character takes the new portrait (or none).
    if (CWorldHost* host = Host()) host->RefreshResidentPanel(this);
    if (!ready) return false;
    const int32_t index = GetTypeIndex();
    if (index >= kCharacterTypeMaleCitizen && index <= kCharacterTypeFemaleCitizen2) PlayEffect(kSfxGotHome);
    // Without a kept controller there is nothing to carry over, and the fresh one from SetType
    // stays in place.
    if (ai == nullptr || kept == nullptr) return true;
    ai->character = this;
    if (reaction >= 0) RestoreReaction(reaction);
    if (building != nullptr) RestoreBuildOrder(building, buildState);
    return true;
}

void CCharacter::RestoreReaction(int32_t reaction) {
    // The state is read before the switch of mode, which may overwrite it.
    const int8_t state = ai->reactions[reaction].state;
    ai->SwitchMode(kAiModeReaction, reaction);
    if (reaction == kAiReactionMoveIn) {
        // A settler that became a townsman while moving in goes on at the step after its change.
        ai->reactions[reaction].previousState = state;
        ai->reactions[reaction].state = 3;
    }
}

void CCharacter::RestoreBuildOrder(CBuilding* building, int8_t state) {
    // A type that cannot build gives the building up, so that the building does not go on counting
    // on a builder who will not come back.
    if (!ai->CanBuild()) {
        building->SetBuilder(nullptr);
        building->SetBuilderBusy(false);
        return;
    }
    // The mode is switched first and the saved state and target are written after it, so the
    // switch cannot replace them.
    ai->SwitchMode(kAiModeAction, kAiActionBuild);
    ai->actions[kAiActionBuild].state = state;
    ai->actions[kAiActionBuild].SetTarget(building);
}

void CCharacter::BecomeSettler() {
    // A character without a type, or with a sex other than 1, becomes the female settler.
    const bool male = type != nullptr && type->sex == 1;
    ChangeType(HashName(male ? "settler_male" : "settler_female"));
    // Only the pointer is cleared. Unlike LeaveHome, this leaves the residents list of the home to
    // the caller.
    home = nullptr;
}

void CCharacter::SetScriptName(const char* newName) {
    scriptName = CHeapString(newName != nullptr ? newName : "");
    // A null name gives an empty string and the hash 0. The name also matters in PayUpkeep, where
    // a named character does not go hungry.
    scriptNameHash = newName != nullptr ? HashName(newName) : 0;
}

void CCharacter::StartScriptedBehaviour() {
    CBehaviourTable* behaviours = Behaviours();
    if (ai != nullptr && behaviours != nullptr)
        ai->SetBaseBehaviour(behaviours->GetBrain(CBehaviourTable::kBrainNone));
}

// --- Movement ---

bool CCharacter::MoveToCell(int32_t column, int32_t row) {
    CGameMap* map = Map();
    if (map == nullptr) return false;
    const bool walking = IsMoving();
    if (!walking) path.reset();
    CPathSearch::Cell start{};
    if (walking) {
        // A step packs the column into the low byte and the row into the high byte: 0x0503 is
        // column 3, row 5. The new search starts from the half-cell of the current step, not from
        // the spot between two half-cells where the character now is.
        const uint16_t step = path->steps.items[std::clamp<int32_t>(path->current, 0, path->steps.count - 1)];
        start.column = step & 0xFF;
        start.row = step >> 8;
    }
    // The new mover is built beside the old path, which is replaced only after a search has
    // succeeded.
    auto mover = std::make_unique<CPathMover>(app, this, map);
    if (!walking) {
        if (!mover->FindPath(column, row)) return false;
        path = std::move(mover);
    } else {
        GridEntry* entry = map->grid.GetEntry(start.column, start.row);
        // The character's own mark on the start half-cell is lifted, so that the search does not
        // meet the character itself there.
        if (entry != nullptr && entry->character == this) entry->character = nullptr;
        if (!mover->FindPath(column, row, &start)) {
            if (entry != nullptr) entry->character = this;
            path->CutAfterCurrent();
            return false;
        }
        path = std::move(mover);
    }
    // The sign goes to the middle of the half-cell: with a cellSize of 64, column 3 gives 3 * 32 +
    // 16 = 112.
    targetX = column * (map->cellSize / 2) + map->cellSize / 4;
    targetY = row * (map->cellSize / 2) + map->cellSize / 4;
    targetSignTime = kSignStartTime;
    targetSignStep = kSignStartStep;
    return true;
}

void CCharacter::StopMoving() {
    // The path is cut, not dropped, so IsMoving can stay true until the current step is done and
    // StepAlongPath lets the path go.
    if (path != nullptr) path->CutAfterCurrent();
}

bool CCharacter::Wander(int32_t kind) {
    CGameMap* map = Map();
    if (map == nullptr || (kind != 1 && kind != 4)) return false;
    const bool near = kind == 1;
    int32_t radius = kWanderNearRadius;
    if (!near) {
        if (type == nullptr) return false;
        radius = map->WorldToHalfCell(type->revealRadius);
    }
    const int32_t x = map->WorldToHalfCell(CentreX());
    const int32_t y = map->WorldToHalfCell(CentreY());
    const int32_t left = std::max(0, x - radius);
    const int32_t top = std::max(0, y - radius);
    const int32_t right = std::min(map->grid.width - 1, x + radius);
    const int32_t bottom = std::min(map->grid.height - 1, y + radius);
    // An empty window, as on a tiny grid or with a radius of 0, ends here, so the random draws
    // below get a range of at least 1.
    if (right <= left || bottom <= top) return false;
    CFogOfWar fog(map);
    const int32_t tries = near ? 11 : 3;
    for (int32_t attempt = 0; attempt < tries; ++attempt) {
        const int32_t column = left + CApplication::RandomInt(right - left);
        const int32_t row = top + CApplication::RandomInt(bottom - top);
        const GridEntry* entry = map->grid.GetEntry(column, row);
        if (entry == nullptr || !entry->IsFree()) continue;
        if (near) {
            // Clearing the lowest bit gives the first half-cell of the whole cell: column 7
            // becomes 6, and the test covers 6 and 7. One visible quarter out of four is enough to
            // accept the spot, and only the near kind looks at the fog at all.
            const int32_t cx = column & ~1;
            const int32_t cy = row & ~1;
            const bool allHidden = fog.IsHidden(cx, cy) && fog.IsHidden(cx + 1, cy) &&
                                   fog.IsHidden(cx, cy + 1) && fog.IsHidden(cx + 1, cy + 1);
            if (allHidden) continue;
        }
        // The first free spot decides. If no path leads there, the wandering fails without using
        // up the remaining tries.
        return MoveToCell(column, row);
    }
    return false;
}

// --- Animation ---

void CCharacter::SetAnimation(CharacterAnimKind kind) {
    const int32_t k = static_cast<int32_t>(kind);
    if (k < 0 || k >= kCharacterAnimKindCount) return;
    // A dead character can only fall, so a late request from elsewhere cannot make a corpse stand
    // up.
    if (dead != 0 && kind != CharacterAnimKind::Fall) return;
    // Asking again for the running animation does not restart it, so callers may repeat the
    // request every tick.
    if (k != anim) frameTime = 0;
    anim = static_cast<int8_t>(k);
    if (type != nullptr) {
        std::copy(std::begin(type->animations[k].anchorX), std::end(type->animations[k].anchorX), curAnchorX);
        std::copy(std::begin(type->animations[k].anchorY), std::end(type->animations[k].anchorY), curAnchorY);
    }
    frameRate = kFrameRates[k];
    SelectFacingFrame();
}

void CCharacter::SetFacing(Facing newFacing) {
    const int32_t f = static_cast<int32_t>(newFacing);
    if (f < 0 || f >= kFacingCount) return;
    facing = static_cast<int8_t>(f);
    SelectFacingFrame();
}

void CCharacter::SelectFacingFrame() {
    if (type == nullptr) return;
    const CharacterAnimation& animation = type->animations[anim];
    baseFrame = animation.firstFrame[facing];
    CImageResource* set = animSprites[anim];
    if (set == nullptr) {
        // Every type has an idle set; a type without one stops here rather than recursing.
        if (anim != static_cast<int8_t>(CharacterAnimKind::Idle) && animSprites[0] != nullptr && dead == 0)
            SetAnimation(CharacterAnimKind::Idle);
        return;
    }
    // A frame exists when its index is in range and its picture is not of zero width. A null
    // picture passes only while the whole set has no frames loaded.
    auto exists = [set](int32_t index) {
        if (index < 0 || index >= set->frameCount) return false;
        const CSurface* image = set->GetFrame(index);
        // A set not yet loaded keeps the table's frame.
        return image == nullptr ? set->frames == nullptr : image->GetWidth() != 0;
    };
    if (exists(baseFrame)) return;
    // When the wanted direction has no picture, the first direction that has one is taken, and
    // facing itself changes with it. If none has one, the table's frame stays.
    for (int32_t f = 0; f < kFacingCount; ++f) {
        if (!exists(animation.firstFrame[f])) continue;
        facing = static_cast<int8_t>(f);
        baseFrame = animation.firstFrame[f];
        // The shown frame is the base plus the whole part of the 8.8 time: base 8 with a frameTime
        // of 700 gives 8 + 2 = 10.
        frame = static_cast<int8_t>(baseFrame + (frameTime >> 8));
        return;
    }
}

void CCharacter::FaceTowards(const CWorldObject& other) {
    const int32_t angle = DirectionAngle(other.CentreX() - CentreX(), other.CentreY() - CentreY());
    // The angle is turned round so that it grows from East through North: an angle of 90 becomes
    // 270, which picks South. An angle of 0 gives 360, which wraps to 0. Each direction covers 45
    // degrees, and East keeps what the tests leave over, 337 to 359 and 0 to 21.
    int32_t a = 360 - angle;
    if (a >= 360) a -= 360;
    Facing choice = Facing::East;
    if (a >= 22 && a <= 66)
        choice = Facing::NorthEast;
    else if (a >= 67 && a <= 111)
        choice = Facing::North;
    else if (a >= 112 && a <= 156)
        choice = Facing::NorthWest;
    else if (a >= 157 && a <= 201)
        choice = Facing::West;
    else if (a >= 202 && a <= 246)
        choice = Facing::SouthWest;
    else if (a >= 247 && a <= 291)
        choice = Facing::South;
    else if (a >= 292 && a <= 336)
        choice = Facing::SouthEast;
    SetFacing(choice);
}

// --- The tick ---

void CCharacter::Update() {
    drawnThisFrame = 0;
    drawn = false;
    if (age < kMaxAge) ++age;
    CWorldHost* host = Host();
    const bool foodAlertOff = host != nullptr && host->IsAlertDisabled(kAlertKindFood);
    if (!foodAlertOff && job == nullptr) idleTime += 256;
    // Death is settled before the controller gets its turn, so HasOwner below already sees the
    // owner that Die has cleared.
    if (health < 1 && dead == 0) Die();
    if (HasOwner(owner) && ai != nullptr) {
        ai->character = this;
        ai->Update();
        // The controller sets this flag to end the tick; it is cleared here so that it holds for
        // one tick only.
        if (ai->skipRestOfTick) {
            ai->skipRestOfTick = false;
            return;
        }
    }
    // The cap keeps the 16-bit counter from overflowing.
    if (dead == 0 && home == nullptr && homelessTime < kMaxHomelessTime) ++homelessTime;
    if (dead == 0) StepAlongPath();
    StepTargetSign();
    RevealFog(host);
    if (!PayUpkeep(host)) return;
    Animate();
    if (!AgeCorpse()) return;
    // The frame is worked out last, because the steps above may have changed the animation, the
    // facing or the time.
    frame = static_cast<int8_t>(baseFrame + (frameTime >> 8));
}

void CCharacter::Die() {
    StopMoving();
    SetAnimation(CharacterAnimKind::Fall);
    // SetAnimation leaves the time alone when the fall is already the current animation, so it is
    // reset here.
    frameTime = 0;
    const Facing was = GetFacing();
    // Bodies fall in two directions only: West, South, NorthWest and SouthWest end as SouthWest,
    // the other four as SouthEast.
    const bool left =
        was == Facing::West || was == Facing::South || was == Facing::NorthWest || was == Facing::SouthWest;
    facing = static_cast<int8_t>(left ? Facing::SouthWest : Facing::SouthEast);
    SelectFacingFrame();
    // Set only after the frame is chosen: a type without a fall set drops back to its idle set,
    // which is refused once dead is set.
    dead = 1;
    if (CWorldHost* host = Host()) {
        host->Deselect(this);
        host->AddCasualty(owner);
    }
    if (owner == kOwnerPlayer && IsLawman()) AddStat(kStatLawmenLost, 1);
    if (owner != kOwnerPlayer && IsOutlaw()) AddStat(kStatBanditsDefeated, 1);
    // The casualty count and both statistics need the old owner, so it is cleared last.
    owner = kOwnerNobody;
}

void CCharacter::StepAlongPath() {
    if (path == nullptr || path->finished != 0) return;
    // A path that is finished or can no longer be followed is dropped, which makes IsMoving false.
    if (!path->Follow() || path->finished != 0) path.reset();
}

void CCharacter::StepTargetSign() {
    if (targetSignTime <= kSignHidden || targetSignStep == 0) return;
    // From -31744 in steps of 10240 the time passes -21504, -11264 and -1024, and the fourth tick
    // is held at 0 and turns the step round. The sign then sinks by 10240 a tick and reaches
    // kSignHidden on the eleventh.
    targetSignTime += targetSignStep;
    if (targetSignTime > 0) {
        targetSignTime = 0;
        targetSignStep = -std::abs(targetSignStep);
    } else if (targetSignTime <= kSignHidden) {
        targetSignTime = kSignHidden;
        targetSignStep = 0;
    }
}

void CCharacter::RevealFog(CWorldHost* host) {
    if (owner != kOwnerPlayer || type == nullptr) return;
    CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    if (map == nullptr) return;
    revealStamp = 16;
    const int32_t x = CentreX();
    const int32_t y = CentreY();
    // A character that has not moved has nothing new to reveal, so the circle is not worked out
    // again.
    if (x == lastRevealX && y == lastRevealY) return;
    lastRevealX = x;
    lastRevealY = y;
    CFogOfWar(map).RevealCircle(x, y, type->revealRadius << 8);
}

bool CCharacter::PayUpkeep(CWorldHost* host) {
    // True means that the character is still on the map, not that it paid: other owners' people
    // and games with the food alert disabled pass here for free.
    if (owner != kOwnerPlayer || host == nullptr || host->IsAlertDisabled(kAlertKindFood)) return true;
    if (++upkeepTimer < kUpkeepInterval) return true;
    upkeepTimer = 0;
    CEconomy* economy = host->GetTownEconomy();
    const int32_t gold = GetGoldUpkeep();
    const int32_t food = GetFoodUpkeep();
    int8_t resources[2];
    int32_t amounts[2];
    int32_t listed = 0;
    if (gold >= 1 && economy != nullptr) {
        // The result is ignored for gold; only an unpaid meal leads to hunger.
        economy->Add(kGold, -gold);
        resources[listed] = kGold;
        amounts[listed++] = gold;
    }
    bool fed = true;
    // A character that eats nothing counts as fed, while one that eats counts as unfed when there
    // is no economy to take the food from.
    if (food >= 1) fed = economy != nullptr && economy->Add(kFood, -food);
    if (fed) {
        hunger = 0;
        if (food > 0) {
            resources[listed] = kFood;
            amounts[listed++] = food;
        }
    } else if (scriptName.IsEmpty()) {
        // With a limit of 3, the first two unpaid meals pass silently, the third posts the warning
        // and the fourth makes the character leave. One paid meal sets the count back to 0.
        ++hunger;
        if (hunger > kHungerLimit) {
            LeaveTown(kLeaveHunger);
            return false;
        }
        if (hunger == kHungerLimit) PostLeavingMessage(kLeaveHunger, true);
    }
    if (listed > 0 && host->GetResourcePopups() != nullptr)
        host->GetResourcePopups()->Add(CentreX(), CentreY(), listed, resources, amounts);
    return true;
}

void CCharacter::Animate() {
    const int32_t n = type != nullptr ? type->animations[anim].framesPerDirection : 0;
    if (n == 0) {
        frameTime = 0;
        return;
    }
    // Time is in 8.8, so four frames last 1024. At 51 a tick a loop passes its end on the 21st
    // tick, at 1071, and goes on from 47, which keeps the pace even.
    const int32_t length = n * 256;
    frameTime += frameRate;
    const auto kind = static_cast<CharacterAnimKind>(anim);
    // Only types that seek a job repeat the fight animation; the others play it once and return to
    // idle below.
    const bool loops = kind == CharacterAnimKind::Walk || (kind == CharacterAnimKind::Fight && SeeksJob());
    if (loops) {
        while (frameTime >= length)
            frameTime -= length;
    } else if (kind == CharacterAnimKind::Fall || kind == CharacterAnimKind::GetUp) {
        // One whole frame before the end is the start of the last picture, which is held from then
        // on.
        if (frameTime >= length) frameTime = length - 256;
    } else if (frameTime >= length) {
        // A corpse can be in another animation when its type has no fall set; it holds the last
        // picture as well.
        if (dead != 0) {
            frameTime = length - 256;
        } else {
            frameTime = 0;
            if (kind == CharacterAnimKind::Fight) SetAnimation(CharacterAnimKind::Idle);
        }
    }
    if (frameTime < 0) frameTime = 0;
}

bool CCharacter::AgeCorpse() {
    if (dead == 0) return true;
    --corpseTime;
    if (corpseTime <= 0) {
        LeaveMap();
        return false;
    }
    // The counter falls by one a tick from 330, so this value is met once, 80 ticks after death,
    // and the body stops taking up its place on the grid.
    if (corpseTime == kCorpseUnlinkTime) {
        if (CGameMap* map = Map()) map->UnlinkCharacter(this);
    }
    // The fade starts at 254, where alpha is 65024, just under the opaque 65280, and goes down by
    // 256 a tick.
    if (corpseTime < 255) alpha = corpseTime * 256;
    return true;
}

void CCharacter::LeaveMap() {
    CGameMap* map = Map();
    if (map == nullptr) return;
    // The object is handed over, not deleted, so the methods above it on the stack can still
    // return; they end the tick without further work.
    map->RemoveCharacter(this);
    // The map tells the tasks when it lets the object go at the end of its tick.
    map->AddRemovedObject(this);
}

// --- Town life ---

CMapBuilding* CCharacter::GetJob() const {
    // The conversion to the base class needs the full definition of CBuilding, which the header
    // only declares.
    return job;
}

CMapBuilding* CCharacter::GetHome() const {
    return home;
}

bool CCharacter::TakeHome(CBuilding* building) {
    if (building == home) return true;
    // The old home is given up before the new one is tried, so a full list or a null building
    // leaves the character homeless.
    LeaveHome();
    if (building == nullptr || !building->residents.Add(this)) return false;
    home = building;
    return true;
}

bool CCharacter::TakeJob(CBuilding* building) {
    if (building == job) return true;
    // As with the home, a failure here leaves the character without any job.
    LeaveJob();
    if (building == nullptr || !building->workers.Add(this)) return false;
    job = building;
    idleTime = 0;
    return true;
}

void CCharacter::DropOrder() {
    if (ai != nullptr) ai->StopAction();
}

void CCharacter::LeaveHome() {
    if (home == nullptr) return;
    auto& list = home->residents;
    // Going backwards keeps the remaining indices valid after a removal, and also clears the
    // character out if it is listed twice.
    for (int32_t i = list.count - 1; i >= 0; --i) {
        if (list.items[i] == this) list.RemoveAt(i);
    }
    home = nullptr;
}

void CCharacter::LeaveJob() {
    if (job == nullptr) return;
    auto& list = job->workers;
    for (int32_t i = list.count - 1; i >= 0; --i) {
        if (list.items[i] == this) list.RemoveAt(i);
    }
    // The work spot is freed while job still points to the building.
    job->ReleaseWorkSpot(this);
    job = nullptr;
}

void CCharacter::GetUpkeep(int32_t& food, int32_t& gold) const {
    food = GetFoodUpkeep();
    gold = GetGoldUpkeep();
}

int32_t CCharacter::GetFoodUpkeep() const {
    return type != nullptr ? type->upkeep[kFood] : 0;
}

int32_t CCharacter::GetGoldUpkeep() const {
    return type != nullptr ? type->upkeep[kGold] : 0;
}

void CCharacter::PostLeavingMessage(int32_t reason, bool aboutTo) {
    if (reason != kLeaveHunger && reason != kLeaveHomeless) return;
    CWorldHost* host = Host();
    if (host == nullptr) return;
    std::string text = displayName.IsEmpty() ? "" : displayName.CStr();
    text += aboutTo ? " is about to leave" : " is leaving";
    text += reason == kLeaveHunger ? " due to hunger." : " due to being homeless.";
    host->PostMessage(text.c_str());
}

void CCharacter::LeaveTown(int32_t reason) {
    CGameMap* map = Map();
    if (map == nullptr) return;
    PostLeavingMessage(reason, false);
    AddStat(kStatTownsfolkRunOff, 1);
    // A corpse is unlinked from the grid long before LeaveMap; someone leaving alive needs both
    // steps at once.
    map->UnlinkCharacter(this);
    LeaveMap();
}

// --- Queries ---

const CharacterType* CCharacter::GetPaceType() const {
    if (ai == nullptr || !ai->IsReforming()) return type;
    const AiSlot& reform = ai->actions[kAiActionReform];
    const auto* drunk = dynamic_cast<const CCharacter*>(reform.target);
    // The drunk's pace applies only once the reform action has passed state 0 and its target is a
    // character with a type; otherwise the character's own type counts.
    return reform.state > 0 && drunk != nullptr && drunk->type != nullptr ? drunk->type : type;
}

CWorldObject* CCharacter::GetTarget() const {
    return ai != nullptr ? ai->GetTarget() : nullptr;
}

void CCharacter::SetTarget(CWorldObject* target) {
    if (ai != nullptr) ai->SetTarget(target);
}

void CCharacter::DropReferencesTo(const CWorldObject* object) {
    if (ai != nullptr) ai->DropReferencesTo(object);
    // Only the pointer is cleared. LeaveHome and LeaveJob would reach into the lists of the very
    // object being let go.
    if (home == object) home = nullptr;
    if (job == object) job = nullptr;
}

bool CCharacter::IsAttackingPlayer() const {
    return ai != nullptr && ai->IsAttackingPlayer();
}

bool CCharacter::IsPickingUp() const {
    return ai != nullptr && ai->IsPickingUp();
}

bool CCharacter::IsAttacking() const {
    return ai != nullptr && ai->IsAttacking();
}

bool CCharacter::CanBuild() const {
    return ai != nullptr && ai->CanBuild();
}

bool CCharacter::IsArmed() const {
    return ai != nullptr && ai->CanAttack();
}

bool CCharacter::IsPlayerAttacking() const {
    return owner == kOwnerPlayer && IsAttacking();
}

bool CCharacter::IsLawman() const {
    return IsOneOf(GetTypeIndex(), kLawmanTypes);
}

bool CCharacter::IsOutlaw() const {
    return IsOneOf(GetTypeIndex(), kOutlawTypes);
}

bool CCharacter::UsesSecondAttackSound() const {
    return IsOneOf(GetTypeIndex(), kSecondAttackSoundTypes);
}

bool CCharacter::IsWorkingAt(const CBuilding* building) const {
    // Without the null test, a character without a job would count as working at a null building.
    return building != nullptr && job == building;
}

bool CCharacter::IsIdleBuilder() const {
    return ai != nullptr && ai->IsIdleWorker();
}

bool CCharacter::OrderToBuild(CBuilding* building) {
    return ai != nullptr && ai->Order(kAiActionBuild, building);
}

// --- Health and bubbles ---

void CCharacter::SetHealth(int32_t value) {
    health = value;
    // An unarmed character keeps the value as given, with neither the cap at its maximum nor a
    // health bar.
    if (!IsArmed() || type == nullptr) return;
    health = std::min(health, type->maxHealth * 256);
    CWorldHost* host = Host();
    CImageResource* bar = host != nullptr ? host->GetLevelSprites("char_heathbar") : nullptr;
    CSurface* back = bar != nullptr ? bar->GetFrame(0) : nullptr;
    // The bar is scaled in whole points: 100 of 200 health on a back 40 pixels wide gives 20.
    // Without the picture the old width stays.
    if (back != nullptr && type->maxHealth > 0)
        healthBarWidth = static_cast<int16_t>((health >> 8) * back->GetWidth() / type->maxHealth);
}

bool CCharacter::HasSpeechBubble() const {
    if (!hasBubble) return false;
    // Once the bubble has been seen it stays so, even if the fog returns, and the sound plays only
    // the first time. The flag is mutable because this query is const.
    if (bubbleSeen != 0) return true;
    CGameMap* map = Map();
    if (map != nullptr &&
        CFogOfWar(map).IsHidden(map->WorldToHalfCell(CentreX()), map->WorldToHalfCell(CentreY())))
        return false;
    PlayEffect(kSfxNewTask);
    bubbleSeen = 1;
    return true;
}

bool CCharacter::IsTaskUnitType() const {
    return Host() != nullptr && typeHash == HashName("task_unit");
}
