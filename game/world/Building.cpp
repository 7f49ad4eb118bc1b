/*
 * Runs a building from placement to rubble. SetType binds it to its type record and sprites, and
 * Update then advances whichever state it is in: construction and repair raise health while a
 * builder is present, damage lowers it, and at zero Destroy empties the building and starts the
 * rubble countdown that ends with removal from the map. Health, positions and animation frames are
 * fixed point with 8 fraction bits, while the type's limits are whole points, hence the many
 * factors of 256. Capacity given to the town is tracked by capacityAdded, and sprite references by
 * held flags, so that neither is given or taken twice.
 */
#include "game/world/Building.h"

#include <algorithm>

#include "engine/core/HashName.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "game/common/BuildingType.h"
#include "game/common/BuildingTypeTable.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/Owner.h"
#include "game/common/SoundEffectList.h"
#include "game/map/GameMap.h"
#include "game/world/BuildingOccupant.h"
#include "game/world/Economy.h"
#include "game/world/LevelStat.h"
#include "game/world/WorldHost.h"

namespace {

constexpr int32_t kTicksPerSecond = 33;
// In 1/256 frames: 77 is about 0.3 of a frame a tick, so a picture stays for three or four ticks,
// roughly ten pictures a second.
constexpr int32_t kAnimStep = 77;
constexpr int32_t kRepairInterval = 33;
constexpr int32_t kSplashStep = 38;
// Three frames of 256. At 38 a tick the splash passes 768 on its 21st tick (21 * 38 = 798).
constexpr int32_t kSplashEnd = 768;
constexpr int32_t kFadedOut = -254;

}  // namespace

CBuilding::CBuilding(CApplication* application) : CMapBuilding(application) {}

// The work spots belong to the building and are deleted; residents and workers are merely listed
// here, so their lists are emptied without touching the characters.
CBuilding::~CBuilding() {
    ReleaseHeldSprites();
    workSpots.DeleteAll();
    flamePoints.RemoveAll();
    flameFrames.RemoveAll();
    residents.RemoveAll();
    workers.RemoveAll();
    resourceSources.RemoveAll();
}

void CBuilding::ReleaseHeldSprites() {
    // StartConstruction stores this pointer before anything is acquired, so the flag decides
    // whether there is a reference to give back. Rubble sprites need no flag: Destroy clears the
    // pointer when Acquire fails.
    if (constructionSprites != nullptr && constructionHeld) constructionSprites->Release();
    constructionSprites = nullptr;
    constructionHeld = false;
    if (rubbleSprites != nullptr) rubbleSprites->Release();
    rubbleSprites = nullptr;
    // The type's set is held from the loading step on; giving it back lets the bank unload it after the
    // level.
    if (sprites != nullptr && spritesHeld) sprites->Release();
    // The sprites pointer itself stays, so AcquireSprites can take the set again later.
    spritesHeld = false;
}

// --- Services -------------------------------------------------------------------------------------------

CWorldHost* CBuilding::Host() const {
    return FindWorldHost(app);
}

CGameMap* CBuilding::Map() const {
    CWorldHost* host = Host();
    return host != nullptr ? host->GetMap() : nullptr;
}

CEconomy* CBuilding::Economy() const {
    CWorldHost* host = Host();
    return host != nullptr ? host->GetTownEconomy() : nullptr;
}

int32_t CBuilding::Metric(int32_t index) const {
    CGameServices* services = FindGameServices(app);
    return services != nullptr ? services->GetHudMetric(index) : 0;
}

// A factor with 8 fraction bits; 256, the fallback without services, means unscaled.
int32_t CBuilding::DisplayScale() const {
    CGameServices* services = FindGameServices(app);
    return services != nullptr ? services->GetScrollMetric(kScrollDisplayScale) : 256;
}

void CBuilding::PlaySound(int32_t effect) const {
    if (CGameServices* services = FindGameServices(app)) services->PlaySoundEffect(effect);
}

void CBuilding::InvalidateCache() const {
    if (CGameMap* map = Map()) map->InvalidateTileCache();
}

void CBuilding::InvalidateCoveredCells() const {
    CGameMap* map = Map();
    if (map == nullptr || type == nullptr || map->cellSize <= 0) return;
    const int32_t halfColumn = map->WorldToHalfCell(bounds.x >> 8);
    const int32_t halfRow = map->WorldToHalfCell(bounds.y >> 8);
    // The footprint counts half cells and a cell spans two, so the loops halve both ends. A
    // footprint of 3 columns from half column 5 ends at 7 and covers cells 2 and 3. A size of 0 is
    // treated as 1.
    const int32_t lastColumn = halfColumn + std::max<int32_t>(type->footprint.columns, 1) - 1;
    const int32_t lastRow = halfRow + std::max<int32_t>(type->footprint.rows, 1) - 1;
    for (int32_t row = halfRow >> 1; row <= lastRow >> 1; ++row) {
        for (int32_t column = halfColumn >> 1; column <= lastColumn >> 1; ++column)
            map->InvalidateCellArea(column, row);
    }
}

CImageResource* CBuilding::FindSprites(const char* name) const {
    CImageResourceList* bank = app != nullptr ? app->GetImageList() : nullptr;
    return bank != nullptr && name != nullptr ? bank->Find(name) : nullptr;
}

CImageResource* CBuilding::FindLevelSprites(const char* name) const {
    CLevelHost* host = FindLevelHost(app);
    return host != nullptr ? host->GetLevelSprites(name) : nullptr;
}

// --- Binding and placing --------------------------------------------------------------------------------

bool CBuilding::Init() {
    state = kBuildingIntact;
    return true;
}

bool CBuilding::SetType(int32_t hash) {
    typeHash = hash;
    const int32_t index = FindBuildingTypeIndex(hash);
    CGameServices* services = FindGameServices(app);
    // An unknown hash is no failure: it stays in typeHash, which IsTaskUnitType reads, and the
    // rest of the binding is skipped. False is kept for a missing type record, missing sprites or
    // a failed list insertion.
    if (index < 0 || index >= kBuildingTypeCount) return true;
    type = services != nullptr ? services->GetBuildingType(index) : nullptr;
    if (type == nullptr) return false;
    // Has to follow the assignment of type, because SetHealth caps the value at the type's
    // maximum, which is 0 without a type.
    SetHealth(int32_t{type->maxHealth} * 256);
    const int32_t scale = DisplayScale();
    // Scaling by 384, one and a half times, turns an offset of 10 into 3840 >> 8 = 15 pixels.
    spriteOffsetX = (type->spriteOffsetX * scale) >> 8;
    spriteOffsetY = (type->spriteOffsetY * scale) >> 8;
    sprites = FindSprites(type->spriteSetName.CStr());
    if (sprites == nullptr) return false;
    workSpots.DeleteAll();
    for (const WorkSpot* spot : type->workSpots) {
        BuildingWorkSpot* made = workSpots.AddNew();
        if (made == nullptr) return false;
        // Not shifted back, unlike the sprite offsets: the product keeps its 8 fraction bits, so
        // 10 at scale 256 is stored as 2560.
        made->x = spot->x * scale;
        made->y = spot->y * scale;
    }
    productionCounters.RemoveAll();
    gatherRecord = nullptr;
    // Adds one counter for each production record, in the same order, so both share an index. If
    // several records are marked as gathered, the last one becomes gatherRecord.
    for (const ProductionRecord* record : type->productionRecords) {
        if (!productionCounters.Add(0)) return false;
        if (record->gathered != 0) gatherRecord = record;
    }
    return true;
}

// Takes whole pixels and stores them with 8 fraction bits; the size comes later, from
// AcquireSprites.
void CBuilding::Place(int32_t x, int32_t y, const char* name) {
    bounds.x = x << 8;
    bounds.y = y << 8;
    scriptName = name != nullptr ? name : "";
    scriptNameHash = scriptName.IsEmpty() ? 0 : HashName(scriptName.CStr());
}

bool CBuilding::AcquireSprites() {
    if (sprites == nullptr) return false;
    // The flag keeps a repeated call from taking a second reference, since ReleaseHeldSprites
    // gives back one.
    if (!spritesHeld) {
        if (!sprites->Acquire()) return false;
        spritesHeld = true;
    }
    // Frame 0 sets the size of the building on the map. The call fails only if both width and
    // height are 0.
    CSurface* first = sprites->GetFrame(0);
    if (first == nullptr) return false;
    bounds.w = first->GetWidth() << 8;
    bounds.h = first->GetHeight() << 8;
    return bounds.w != 0 || bounds.h != 0;
}

bool CBuilding::IsTaskUnitType() const {
    return typeHash == HashName("task_unit");
}

// --- Queries --------------------------------------------------------------------------------------------

int32_t CBuilding::GetMaxHealth() const {
    // Whole points, while health holds 1/256 points; comparisons with health multiply this by 256.
    return type != nullptr ? type->maxHealth : 0;
}

bool CBuilding::HasHousing() const {
    return type != nullptr && type->residentCapacity > 0;
}

bool CBuilding::HasJobs() const {
    return type != nullptr && type->workerCapacity > 0;
}

bool CBuilding::NeedsWorkers() const {
    // One worker is enough to answer no, however many places are still free.
    return HasJobs() && workers.count == 0;
}

bool CBuilding::LacksResourceSource() const {
    const bool working = state == kBuildingIntact || state == kBuildingDamaged || state == kBuildingRepairing;
    return working && gatherRecord != nullptr && resourceSources.count == 0;
}

bool CBuilding::NeedsRepair() const {
    // A site under construction is below full health too, but there the build timer raises it and
    // not a repair.
    return health < GetMaxHealth() * 256 && state != kBuildingUnderConstruction;
}

bool CBuilding::AcceptsBuilderType(int32_t characterType) const {
    if (type == nullptr) return false;
    // Without a builder list the building takes any character, unless it has a list of other
    // types; then it takes none.
    if (type->builderCharTypes.count == 0) return type->otherCharTypes.count == 0;
    for (int8_t accepted : type->builderCharTypes) {
        if (accepted == characterType) return true;
    }
    return false;
}

CMapCharacter* CBuilding::GetFirstOccupant() const {
    // Workers come before residents, so a resident is returned only when nobody works here.
    if (workers.count > 0) return workers.items[0];
    if (residents.count > 0) return residents.items[0];
    return nullptr;
}

// --- Health ---------------------------------------------------------------------------------------------

void CBuilding::SetHealth(int32_t value) {
    // Capped at the top only; a value below zero is stored as it is.
    health = std::min(value, GetMaxHealth() * 256);
    CImageResource* bar = FindLevelSprites(HealthBarSetName());
    CSurface* picture = bar != nullptr ? bar->GetFrame(0) : nullptr;
    const int32_t maxHealth = GetMaxHealth();
    // Filled width in pixels, from whole points: a bar 40 wide with 50 of 200 points gives 40 * 50
    // / 200 = 10. The 64-bit product cannot overflow before the division.
    healthBarFill = picture != nullptr && maxHealth > 0
                        ? static_cast<int32_t>(int64_t{picture->GetWidth()} * (health >> 8) / maxHealth)
                        : 0;
}

void CBuilding::Damage(int32_t amount) {
    // Rubble takes no more damage: destroying it again would take its capacities from the town twice.
    if (type == nullptr || owner == kOwnerNobody || state == kBuildingDestroyed) return;
    const int32_t floor = type->minHealth * 256;
    // Cuts the blow so that it stops at minHealth. With 30 points left and a minimum of 20, a blow
    // of 15 becomes 10; with a minimum of 0, a blow of 50 becomes 30 and the building falls.
    if (((health - amount * 256) >> 8) < type->minHealth) amount = (health - floor) >> 8;
    const int32_t before = state;
    CWorldObject::Damage(amount);
    if (health > 0) {
        // A hit does not interrupt a repair or a construction: those states stay, and an intact
        // building turns damaged.
        if (state != kBuildingDamaged && state != kBuildingRepairing && state != kBuildingUnderConstruction)
            state = kBuildingDamaged;
    } else {
        Destroy();
    }
    // Most hits leave the state alone, and the cached tiles are redrawn only for a change of
    // state.
    if (state != before) InvalidateCache();
}

// --- Per tick -------------------------------------------------------------------------------------------

void CBuilding::Update() {
    drawnThisFrame = false;
    overlaysDrawnThisFrame = false;
    CWorldObject::Update();
    // Damaged buildings and those under repair go on producing; only sites and rubble do not.
    if (state != kBuildingDestroyed && state != kBuildingUnderConstruction) ProductionTick();
    switch (state) {
        case kBuildingIntact:
            // Catches health lowered by some way other than Damage, which changes the state
            // itself.
            if (health < GetMaxHealth() * 256) {
                state = kBuildingDamaged;
                InvalidateCache();
            }
            break;
        case kBuildingDamaged:
            // A registered builder is what starts a repair; UpdateRepair first runs on the next
            // tick.
            if (builder != nullptr) state = kBuildingRepairing;
            break;
        case kBuildingRepairing:
            UpdateRepair();
            break;
        case kBuildingDestroyed:
            // May take this building off the map, yet the code below still uses its fields, so the
            // object has to outlive this call.
            UpdateRubble();
            break;
        case kBuildingUnderConstruction:
            UpdateConstruction();
            break;
        default:
            break;
    }
    UpdateFlames();
    FreeIdleWorkSpots();
    if (splashActive) {
        splashFrame += splashSpeed;
        if (splashFrame >= kSplashEnd) splashActive = false;
    }
}

void CBuilding::UpdateFlames() {
    if (!burning) return;
    CImageResource* fire = FindLevelSprites("fire_effect");
    // One past the last frame, in 1/256 frames: 4 frames give 1024, and a saved frame of -177
    // steps to -100 and wraps to 924. Without the sprites the frames rest at 0.
    const int32_t end = fire != nullptr ? fire->frameCount * 256 : 0;
    for (int32_t& frame : flameFrames) {
        frame += kAnimStep;
        // A saved frame may lie anywhere; wrap it rather than step it back once.
        frame = end > 0 ? (frame % end + end) % end : 0;
    }
}

void CBuilding::FreeIdleWorkSpots() {
    for (BuildingWorkSpot* spot : workSpots) {
        // The spot asks its occupant whether it still works here, so a character that left without
        // notice does not block the place. An occupant that is no CBuildingOccupant keeps the
        // spot.
        auto* occupant = dynamic_cast<CBuildingOccupant*>(spot->occupant);
        if (occupant != nullptr && !occupant->IsWorkingAt(this)) spot->occupant = nullptr;
    }
}

// --- Construction ---------------------------------------------------------------------------------------

bool CBuilding::StartConstruction() {
    state = kBuildingUnderConstruction;
    SetHealth(0);
    // A picture held from an earlier construction is given back before its pointer is replaced.
    // The new one is only looked up here and not yet held.
    if (constructionSprites != nullptr && constructionHeld) constructionSprites->Release();
    constructionSprites = type != nullptr ? FindSprites(type->constructionSpriteName) : nullptr;
    constructionHeld = false;
    firstWorkPending = true;
    // A build time of 20 seconds gives 660 ticks, counted down only on ticks when work is done.
    buildTicksLeft = type != nullptr ? type->buildSeconds * kTicksPerSecond : 0;
    constructionAnim = FindSprites("construction_anim");
    animFrame = 0;
    animSpeed = kAnimStep;
    needsBuilder = true;
    return true;
}

void CBuilding::UpdateConstruction() {
    // The picture loads on the first tick of the site, so placing a building does not wait for the file.
    if (constructionSprites != nullptr && !constructionHeld) {
        constructionHeld = constructionSprites->Acquire();
        if (constructionHeld)
            InvalidateCache();
        else
            constructionSprites = nullptr;
    }
    // Without a builder the countdown stands still and keeps its value, so an interrupted site
    // resumes where it stopped.
    if (selfBuilding || builder != nullptr) {
        if (firstWorkPending) {
            PlaySound(kSfxConstruction);
            firstWorkPending = false;
        }
        // Completion comes before the health formula, so the formula runs with at least one tick
        // left and stays short of full health.
        if (--buildTicksLeft < 1) {
            CompleteConstruction();
            return;
        }
        const int64_t full = int64_t{GetMaxHealth()} * 256;
        // At least 1, as it is the divisor below.
        const int64_t total =
            std::max<int64_t>(type != nullptr ? type->buildSeconds * kTicksPerSecond : 0, 1);
        // Health follows from the ticks left, not from its previous value. With 100 points and 660
        // ticks, 165 left give 25600 - 165 * 25600 / 660 = 19200, or 75 points.
        SetHealth(static_cast<int32_t>(full - int64_t{buildTicksLeft} * full / total));
        AnimateConstruction();
    } else if (needsBuilder && AssignNearestBuilder()) {
        // Stops the search once a builder has accepted; ReleaseEntryPoint sets the flag again if
        // that builder is released.
        needsBuilder = false;
    }
}

// Plays the frames forwards and backwards by flipping the sign of animSpeed at either end.
// Construction and repair share it.
void CBuilding::AnimateConstruction() {
    if (constructionAnim == nullptr) return;
    // One step before the end, which still falls in the last frame: 4 frames give 1024 - 77 = 947,
    // and 947 / 256 is frame 3. Without frames this is negative, and the clamp below yields 0.
    const int32_t last = constructionAnim->frameCount * 256 - kAnimStep;
    animFrame += animSpeed;
    if (animFrame >= last) {
        animFrame = std::max(last, 0);
        animSpeed = -kAnimStep;
    } else if (animFrame <= 0) {
        animFrame = 0;
        animSpeed = kAnimStep;
    }
}

void CBuilding::ReleaseEntryPoint(CWorldObject* character) {
    ReleaseWorkSpot(character);
    // Anyone may give up a work spot, but only the registered builder reopens the site. Clearing
    // builderBusy lets CBuildBehaviour::Claim succeed again, and needsBuilder restarts the search.
    if (character == nullptr || builder != character) return;
    builder = nullptr;
    builderBusy = false;
    needsBuilder = true;
}

bool CBuilding::AssignNearestBuilder() {
    CGameMap* map = Map();
    if (map == nullptr) return false;
    // A builder whose AI refuses the order is passed over for the next nearest; the site only stops asking
    // once one has taken it, or asks again on the next tick when a few refused.
    constexpr int32_t kTries = 4;
    // The first `tries` entries are filled, which is the range the search below looks through.
    const CBuildingOccupant* refused[kTries] = {};
    for (int32_t tries = 0; tries < kTries; ++tries) {
        CBuildingOccupant* nearest = nullptr;
        int32_t best = 0;
        for (CMapCharacter* character : map->characters) {
            auto* candidate = dynamic_cast<CBuildingOccupant*>(character);
            if (candidate == nullptr || candidate->GetOwner() != kOwnerPlayer ||
                !candidate->IsIdleBuilder() ||
                std::find(refused, refused + tries, candidate) != refused + tries)
                continue;
            const int32_t distance = candidate->DistanceSq(*this);
            // The strict comparison leaves a tie with the character listed first. The value in
            // best counts only once nearest is set.
            if (nearest == nullptr || distance < best) {
                nearest = candidate;
                best = distance;
            }
        }
        if (nearest == nullptr) return false;
        if (nearest->OrderToBuild(this)) return true;
        refused[tries] = nearest;
    }
    return false;
}

void CBuilding::CompleteConstruction() {
    if (constructionSprites != nullptr && constructionHeld) constructionSprites->Release();
    constructionSprites = nullptr;
    constructionHeld = false;
    state = kBuildingIntact;
    // Needed because the last timed step ended one tick short of full health.
    SetHealth(GetMaxHealth() * 256);
    // Capacity arrives with completion, so an unfinished site adds nothing to the town.
    ApplyCapacity(true);
    FindResourceSource(true);
    CWorldHost* host = Host();
    if (host != nullptr && host->IsSelected(this)) host->RefreshSelectionPanel();
    InvalidateCache();
}

void CBuilding::ApplyCapacity(bool adding) {
    CGameMap* map = Map();
    // Returns when capacityAdded already matches the request, so repeated calls do not count the
    // building twice. Without a map the flag stays unchanged too.
    if (map == nullptr || (adding ? capacityAdded != 0 : capacityAdded == 0)) return;
    map->ApplyBuildingCapacity(this, adding);
    capacityAdded = adding ? 1 : 0;
}

void CBuilding::ChangeOwner(int32_t newOwner) {
    if (owner == newOwner) return;
    const bool wasPlayers = owner == kOwnerPlayer;
    // A site has not added its capacity yet and rubble has already given it back, so neither has
    // any to move between owners.
    const bool standing = state != kBuildingUnderConstruction && state != kBuildingDestroyed;
    owner = newOwner;
    CGameMap* map = Map();
    if (map == nullptr) return;
    if (wasPlayers) {
        if (standing) map->WithdrawBuildingCapacity(this);
        // Cleared even if nothing was withdrawn, so that the flag does not outlast the player's
        // ownership.
        capacityAdded = 0;
    }
    if (newOwner != kOwnerPlayer || !standing) return;
    map->ApplyBuildingCapacity(this, true);
    capacityAdded = 1;
}

// --- Repair ---------------------------------------------------------------------------------------------

void CBuilding::StopWork() {
    // CBuildBehaviour::Inside reads this flag and brings the builder out even though health is not
    // full.
    workStopped = true;
    state = health < GetMaxHealth() * 256 ? kBuildingDamaged : kBuildingIntact;
    InvalidateCache();
}

void CBuilding::UpdateRepair() {
    if (builder == nullptr) {
        StopWork();
        return;
    }
    // One paid step every 33 ticks, which is a second.
    if (++repairTicks >= kRepairInterval) {
        repairTicks = 0;
        RepairStep();
    }
    AnimateConstruction();
}

void CBuilding::RepairStep() {
    CEconomy* economy = Economy();
    // Both prices must be covered before anything changes, so a step is paid in full or not done
    // at all.
    if (economy == nullptr || type == nullptr || economy->GetAmount(kResourceWood) < type->repairWood ||
        economy->GetAmount(kResourceGold) < type->repairGold) {
        StopWork();
        return;
    }
    // SetHealth caps the last step: from 195 of 200 points, a step of 10 ends at 200 but costs the
    // full price.
    SetHealth(health + type->repairAmount * 256);
    economy->Add(kResourceGold, -type->repairGold);
    economy->Add(kResourceWood, -type->repairWood);
    if (health < GetMaxHealth() * 256) {
        state = kBuildingRepairing;
        return;
    }
    state = kBuildingIntact;
    InvalidateCache();
}

// --- Destruction ----------------------------------------------------------------------------------------

void CBuilding::Destroy() {
    if (state == kBuildingDestroyed) return;
    state = kBuildingDestroyed;
    SetOnFire(false);
    workStopped = true;
    SetHealth(0);
    // The characters outlive the building, so they let go of their job or home before the lists
    // are emptied.
    for (CMapCharacter* worker : workers) {
        if (auto* occupant = dynamic_cast<CBuildingOccupant*>(worker)) occupant->ClearJob();
    }
    workers.RemoveAll();
    CWorldHost* host = Host();
    for (CMapCharacter* resident : residents) {
        auto* occupant = dynamic_cast<CBuildingOccupant*>(resident);
        if (occupant == nullptr) continue;
        occupant->BecomeSettler();
        if (host != nullptr) host->RefreshResidentPanel(occupant);
    }
    residents.RemoveAll();
    // Without an image list the work ends here, with the state set and the occupants released.
    if (app == nullptr || app->GetImageList() == nullptr) return;
    if (rubbleSprites == nullptr && type != nullptr) {
        rubbleSprites = FindSprites(type->rubbleSpriteName);
        // A failed load clears the pointer, so a non-null pointer means a held reference that
        // ReleaseHeldSprites must give back.
        if (rubbleSprites != nullptr && !rubbleSprites->Acquire()) rubbleSprites = nullptr;
    }
    InvalidateCoveredCells();
    ApplyCapacity(false);
    if (host != nullptr) host->NotifyObjectRemoved(this);
    PlaySound(kSfxDestroyBuilding);
    rubbleTicks = 0;
}

void CBuilding::UpdateRubble() {
    // Counts two a tick, so a rubbleTime of 600 lasts 300 ticks before the fade begins.
    rubbleTicks += 2;
    const int32_t rubbleTime = type != nullptr ? type->rubbleTime : 0;
    if (rubbleTicks <= rubbleTime) return;
    // Falls by 16 a tick once the time is over. With a rubbleTime of 600 the count of 602 gives
    // -16, and 632 gives -256, the first value below kFadedOut, on the 16th tick of the fade.
    rubbleAlpha = (rubbleTime - rubbleTicks) * 8;
    InvalidateCoveredCells();
    if (rubbleAlpha >= kFadedOut) return;
    CGameMap* map = Map();
    if (map == nullptr) return;
    map->RemoveBuilding(this);
    // The building is handed over to the map's list of removed objects, not deleted, as Update is
    // still running on it.
    map->AddRemovedObject(this);
    if (CWorldHost* host = Host()) host->AddStat(kStatBuildingsDestroyed, 1);
}

// --- Fire -----------------------------------------------------------------------------------------------

void CBuilding::SetOnFire(bool on) {
    // Lighting a burning building again changes nothing, so its counters and flames are not reset.
    if (burning == on) return;
    burning = on;
    fireGrowTicks = fireSpreadTicks = fireDamageTicks = fireStrength = 0;
    flamePoints.RemoveAll();
    flameFrames.RemoveAll();
    if (!on) return;
    const int32_t x = bounds.x >> 8;
    const int32_t y = bounds.y >> 8;
    const int32_t w = bounds.w >> 8;
    const int32_t h = bounds.h >> 8;
    const int32_t tw = w / 3;
    const int32_t th = h / 3;
    // Two flames a third of the way down and one centred below them: a building of 90 by 60 at the
    // origin gets (30, 20), (60, 20) and (45, 40).
    const PixelPoint points[3] = {{x + tw, y + th}, {x + 2 * tw, y + th}, {x + w / 2, y + 2 * th}};
    CImageResource* fire = FindLevelSprites("fire_effect");
    const int32_t frames = fire != nullptr ? fire->frameCount : 0;
    for (int32_t i = 0; i < 3; ++i) {
        flamePoints.Add(points[i]);
        // Staggers the start so the flames do not move in step: frames 0, 1 and 2, or 0, 1 and 0
        // if the effect has two frames.
        flameFrames.Add(frames > 0 ? (i % frames) * 256 : 0);
    }
}

void CBuilding::WaterThrown() {
    // A strength of 3 takes three throws if it does not grow in between. A fresh fire starts at 0
    // and goes out with the first throw. The splash is shown whether or not the building burns,
    // and a new throw restarts it.
    if (burning && --fireStrength < 1) SetOnFire(false);
    splashActive = true;
    splashFrame = 0;
    splashSpeed = kSplashStep;
}
