/*
 * Runs the player's three terrain tools from the aim to the effect on the map. SelectTool starts
 * an aim in world pixels, OnStylus moves it, and UseSelectedTool turns it into a heap-allocated
 * job, spends a use and ends the selection through CancelTool. Update then counts the jobs down
 * once per call: a charge ends in Explode, a bridge lays corner points until it meets ground, and
 * a dig ends in FinishIrrigation. Draw reads the same aim and job lists, and Serialize passes the
 * use counts and the lists through one sequence of fields. Init has to run first for the tools'
 * sprites to appear.
 */
#include "game/map/ToolsManager.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/FixedPoint.h"
#include "engine/core/Serializer.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/ImageResource.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/graphics/OrientedDrawing.h"
#include "engine/graphics/Surface.h"
#include "engine/ui/Application.h"
#include "engine/ui/ReleaseUiElement.h"
#include "engine/ui/UiButton.h"
#include "game/common/Footprint.h"
#include "game/common/GameServices.h"
#include "game/common/HudMetric.h"
#include "game/common/SoundEffectList.h"
#include "game/map/CellGrid.h"
#include "game/map/GameMap.h"
#include "game/map/LevelHost.h"
#include "game/map/WorldObject.h"

namespace {

// Indexed by Tool, so the order must stay irrigation, dynamite, bridge.
constexpr const char* kButtonNames[CToolsManager::kToolCount] = {"btn_tool_irrigation", "btn_tool_dynamite",
                                                                 "btn_tool_bridge"};
constexpr int32_t kSpriteSetCount = 4;
// In the order of the slots array in Init, which is not the order of Tool; the two lists must
// change together.
constexpr const char* kSpriteSetNames[kSpriteSetCount] = {"tool_dynamite", "tool_bridge", "tool_irrigation",
                                                          "drill_effect"};

using PreviewPattern = std::array<char, CToolsManager::kPreviewSide * CToolsManager::kPreviewPitch>;

// A 2 x 2 corner is cut off at each corner of the 12 x 12 dig; the rest is `fill`: the byte 0 (drawn green)
// in the valid preview, the character '0' (drawn red) in the invalid one.
PreviewPattern MakePreview(char fill) {
    // Zeroing the whole array also fills columns 12 to 15 of each row, the padding between the
    // side of 12 and the pitch of 16.
    PreviewPattern pattern{};
    for (int32_t row = 0; row < CToolsManager::kPreviewSide; ++row) {
        for (int32_t column = 0; column < CToolsManager::kPreviewSide; ++column) {
            const bool edgeRow = row < 2 || row >= CToolsManager::kPreviewSide - 2;
            const bool edgeColumn = column < 2 || column >= CToolsManager::kPreviewSide - 2;
            pattern[static_cast<size_t>(row * CToolsManager::kPreviewPitch + column)] =
                edgeRow && edgeColumn ? 'e' : fill;
        }
    }
    return pattern;
}

// Built on the first call and shared by later ones, as both the preview and the irrigation pattern
// read it.
const PreviewPattern& ValidPreview() {
    static const PreviewPattern pattern = MakePreview(0);
    return pattern;
}

const PreviewPattern& InvalidPreview() {
    static const PreviewPattern pattern = MakePreview('0');
    return pattern;
}

// One byte per cell, taken from every second half-cell of the valid preview.
bool MakeIrrigationPattern(CFootprint& pattern) {
    // The side is 6 cells. Sampled rows and columns are 0, 2, 4, 6, 8 and 10, of which 0 and 10
    // fall in the cut-off edges, so just the four corner cells become 0 and the other 32 become 1.
    constexpr int32_t side = CToolsManager::kPreviewSide / 2;
    if (!pattern.Create(side, side)) return false;
    for (int32_t row = 0; row < side; ++row) {
        for (int32_t column = 0; column < side; ++column) {
            const char preview =
                ValidPreview()[static_cast<size_t>(2 * row * CToolsManager::kPreviewPitch + 2 * column)];
            pattern.rowPointers[row][column] = preview == 0 ? 1 : 0;
        }
    }
    return true;
}

// The lists hold bare pointers to records they own, so the records are deleted first and the dead
// pointers dropped afterwards.
template <typename T>
void DeleteAll(CDynArray<T*>& list) {
    for (T* item : list)
        delete item;
    list.RemoveAll();
}

bool Contains(const CDynArray<CWorldObject*>& list, const CWorldObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Stores a heap copy of the value. On a full list or failed allocation the list is unchanged, and
// a record the list could not take is deleted here, so the caller has nothing to free.
template <typename T>
bool Append(CDynArray<T*>& list, const T& value) {
    if (list.count >= CToolsManager::kMaxJobs) return false;
    T* record = new (std::nothrow) T(value);
    if (record == nullptr) return false;
    if (list.Add(record)) return true;
    delete record;
    return false;
}

// Job counts are one signed byte each in a save.
bool SerializeCount(Serializer& ser, int32_t& count) {
    // The cap keeps the cast to a signed byte in range. When reading, the count passed in is just
    // the present length of the list, and the stored byte replaces it.
    int8_t stored = static_cast<int8_t>(std::min(count, CToolsManager::kMaxJobs));
    ser.Char(&stored);
    count = stored;
    // A negative count is a damaged record, not an empty list.
    return ser.ok && stored >= 0;
}

}  // namespace

CToolsManager::CToolsManager(CApplication* application, CGameMap* gameMap) : app(application), map(gameMap) {}

// A sprite slot is filled only after its Acquire succeeded, so each non-null pointer here stands
// for one reference to give back.
CToolsManager::~CToolsManager() {
    for (CImageResource* set : {dynamiteSprites, bridgeSprites, irrigationSprites, drillSprites}) {
        if (set != nullptr) set->Release();
    }
    if (emptyButton != nullptr) emptyButton->Release();
    // The element tree deletes the buttons.
    DeleteJobs();
}

// The counts are zeroed before the image list is looked up, so the count texts are valid even when
// loading fails. Sets taken before a failure stay in their members for the destructor to release.
bool CToolsManager::Init() {
    for (int32_t tool = 0; tool < kToolCount; ++tool)
        SetToolCount(tool, 0);
    CImageResourceList* list = app != nullptr ? app->GetImageList() : nullptr;
    if (list == nullptr) return false;
    CImageResource** slots[kSpriteSetCount] = {&dynamiteSprites, &bridgeSprites, &irrigationSprites,
                                               &drillSprites};
    for (int32_t i = 0; i < kSpriteSetCount; ++i) {
        CImageResource* set = list->Find(kSpriteSetNames[i]);
        if (set == nullptr || !set->Acquire()) return false;
        *slots[i] = set;
    }
    return true;
}

// Goes through SetToolCount, as UseToolCount does, so that the number and its HUD text cannot
// drift apart.
void CToolsManager::AddTool(int32_t tool) {
    if (tool >= 0 && tool < kToolCount) SetToolCount(tool, uses[tool] + 1);
}

void CToolsManager::UseToolCount(int32_t tool) {
    if (tool >= 0 && tool < kToolCount) SetToolCount(tool, uses[tool] - 1);
}

// The one place that writes uses and countTexts. The text is made from the stored 16-bit value, so
// it shows what the other methods will read.
void CToolsManager::SetToolCount(int32_t tool, int32_t n) {
    if (tool < 0 || tool >= kToolCount) return;
    uses[tool] = static_cast<int16_t>(n);
    countTexts[tool].Format("%d", uses[tool]);
}

int32_t CToolsManager::GetToolCount(int32_t tool) const {
    return tool >= 0 && tool < kToolCount ? uses[tool] : 0;
}

const char* CToolsManager::GetCountText(int32_t tool) const {
    return tool >= 0 && tool < kToolCount ? countTexts[tool].CStr() : "";
}

CUiElement* CToolsManager::GetButton(int32_t tool) const {
    return tool >= 0 && tool < kToolCount ? buttons[tool] : nullptr;
}

CLevelHost* CToolsManager::Host() const {
    return map != nullptr ? map->host : nullptr;
}

CGameServices* CToolsManager::Services() const {
    return FindGameServices(app);
}

void CToolsManager::PlaySound(int32_t effect) const {
    if (CGameServices* services = Services()) services->PlaySoundEffect(effect);
}

// Without services each metric is 0; for the blast radius this makes Explode return without doing
// anything.
int32_t CToolsManager::Metric(int32_t index) const {
    CGameServices* services = Services();
    return services != nullptr ? services->GetHudMetric(index) : 0;
}

// The hudShown flag makes a repeated call do nothing until RemoveHudButtons clears it. A tool
// without uses gets no button, and DrawHud paints the empty picture in its place.
void CToolsManager::CreateHudButtons() {
    CLevelHost* host = Host();
    if (hudShown || host == nullptr) return;
    hudShown = true;
    host->ShowToolBar();
    CImageResourceList* list = app != nullptr ? app->GetImageList() : nullptr;
    emptyButton = list != nullptr ? list->Find("btn_tool_empty") : nullptr;
    // Forgetting a picture that could not be acquired keeps the later Release calls matched to a
    // successful Acquire.
    if (emptyButton != nullptr && !emptyButton->Acquire()) emptyButton = nullptr;
    const int32_t hudTop = host->GetHudTop();
    for (int32_t tool = 0; tool < kToolCount; ++tool) {
        if (uses[tool] < 1) continue;
        // The positions are x, y pairs in the metrics: tool 1 takes its x from kHudToolButtons + 2
        // and its y from kHudToolButtons + 3. The y counts from the top of the HUD.
        buttons[tool] = host->CreateHudElement(kButtonNames[tool], Metric(kHudToolButtons + 2 * tool),
                                               hudTop + Metric(kHudToolButtons + 2 * tool + 1), 0);
        if (auto* button = dynamic_cast<CUiButton*>(buttons[tool])) button->pressShift = true;
    }
}

void CToolsManager::RemoveHudButtons() {
    if (!hudShown) return;
    hudShown = false;
    if (emptyButton != nullptr) emptyButton->Release();
    emptyButton = nullptr;
    for (CUiElement*& button : buttons)
        ReleaseUiElement(button);
}

// All refusals come before the first change, so a failed selection leaves the present aim and
// buttons alone. On success the tool buttons are hidden until CancelTool shows them again.
bool CToolsManager::SelectTool(int32_t tool) {
    CLevelHost* host = Host();
    if (!hudShown || host == nullptr || tool < 0 || tool >= kToolCount || uses[tool] < 1) return false;
    const Rect view = host->GetViewRect();
    const Vec2 camera = host->GetCamera();
    // The aim starts in the middle of the view. The camera carries 8 fraction bits: with a view
    // 320 wide and camera.x at 25600, the target is 160 + 100 = 260.
    targetX = view.w / 2 + (camera.x >> 8);
    targetY = view.h / 2 + (camera.y >> 8);
    selectedTool = tool;
    ShowUseBar();
    for (CUiElement* button : buttons) {
        if (button != nullptr) button->Hide();
    }
    // No direction is shown until the next Update works one out for the new aim.
    bridgeDirection = kNoDirection;
    return true;
}

bool CToolsManager::ShowUseBar() {
    CLevelHost* host = Host();
    if (host == nullptr) return false;
    CUiElement* use = host->CreateHudElement("btn_bottom_use", 0, 0, 0);
    CUiElement* cancel = host->CreateHudElement("btn_bottom_cancel", 0, 0, 2);
    const int32_t width = app != nullptr ? app->screenWidth : 0;
    const int32_t height = app != nullptr ? app->screenHeight : 0;
    if (use != nullptr) {
        if (auto* button = dynamic_cast<CUiButton*>(use)) button->pressShift = true;
        // The element is created at the top and then moved, because its height is known only once
        // it exists: on a screen 480 high, a button of 40 moves down by 440.
        use->MoveBy(0, height - use->GetSize().h);
    }
    if (cancel != nullptr) {
        if (auto* button = dynamic_cast<CUiButton*>(cancel)) button->pressShift = true;
        cancel->MoveBy(width, height - cancel->GetSize().h);
    }
    host->ReplaceBottomBarButtons(use, cancel);
    return use != nullptr && cancel != nullptr;
}

// While a tool is selected the result is true for other kinds too, so the caller learns that the
// tool has claimed the stylus even when the aim did not move.
bool CToolsManager::OnStylus(int32_t screenX, int32_t screenY, int32_t kind) {
    if (selectedTool < 0) return false;
    CLevelHost* host = Host();
    if (host != nullptr && kind >= 1 && kind <= 3) {
        const Rect view = host->GetViewRect();
        const Vec2 camera = host->GetCamera();
        // Screen to world, the reverse of the sum in DrawWorldFrame, so a sprite drawn at the
        // target appears under the stylus.
        targetX = screenX + (camera.x >> 8) - view.x;
        targetY = screenY + (camera.y >> 8) - view.y;
        // A bridge is laid on corner points, so its aim jumps from one to the next; the other
        // tools keep the exact pixel.
        if (selectedTool == kBridge) SnapToCell(targetX, targetY);
    }
    return true;
}

void CToolsManager::SnapToCell(int32_t& x, int32_t& y) const {
    if (map == nullptr) return;
    // With cells of 24 pixels, an x of 53 lies in cell 2 and becomes 48.
    x = map->cellSize * map->WorldToCell(x);
    y = map->cellSize * map->WorldToCell(y);
}

// Each refusal returns before the use is spent and leaves the tool selected, so the player can aim
// again. A use is taken only once its job is on a list.
void CToolsManager::UseSelectedTool() {
    if (selectedTool < 0 || map == nullptr) return;
    switch (selectedTool) {
        case kBridge: {
            // Worked out afresh from the target, since bridgeDirection dates from the last Update
            // and the stylus may have moved since.
            const int32_t direction = FindBridgeDirection();
            if (direction == kNoDirection) return;
            const BridgeJob job{static_cast<int16_t>(map->WorldToCell(targetX)),
                                static_cast<int16_t>(map->WorldToCell(targetY)),
                                kBridgeStartDelay,
                                kBridgeStepTicks,
                                static_cast<int8_t>(direction),
                                0,
                                0};
            if (!Append(bridgeJobs, job)) return;
            break;
        }
        case kDynamite: {
            const DynamiteCharge charge{static_cast<int16_t>(targetX), static_cast<int16_t>(targetY),
                                        kFuseTicks};
            if (!Append(charges, charge)) return;
            PlaySound(kSfxDynamite);
            break;
        }
        default: {
            if (!CanIrrigate()) return;
            // The half-cells place the grass pattern when the dig ends, while the pixels place the
            // drill animation until then.
            const IrrigationJob job{static_cast<int16_t>(map->WorldToHalfCell(targetX)),
                                    static_cast<int16_t>(map->WorldToHalfCell(targetY)),
                                    static_cast<int16_t>(targetX),
                                    static_cast<int16_t>(targetY),
                                    0,
                                    kDigTicks,
                                    0};
            if (!Append(irrigationJobs, job)) return;
            PlaySound(kSfxIrrigation);
            break;
        }
    }
    // The use must be taken before CancelTool, which resets selectedTool to -1.
    UseToolCount(selectedTool);
    CancelTool();
}

void CToolsManager::CancelTool() {
    if (selectedTool < 0) return;
    selectedTool = -1;
    if (CLevelHost* host = Host()) host->ShowToolBar();
    for (CUiElement* button : buttons) {
        if (button != nullptr) button->Show();
    }
}

bool CToolsManager::CanIrrigate() const {
    if (map == nullptr) return false;
    const int32_t column = map->WorldToCell(targetX);
    const int32_t row = map->WorldToCell(targetY);
    // The range test comes first, so the water test is asked only about a cell on the map.
    return map->ContainsCell(column, row) && !map->IsWaterCell(column, row);
}

// Walks the columns in either direction, both ends included. For a westward bridge at column 20,
// row 10, it looks at columns 18 down to 11 in rows 8 to 12, and a single bridge corner is enough
// to refuse.
bool CToolsManager::AnyBridgeNear(int32_t cy, int32_t firstColumn, int32_t lastColumn) const {
    const int32_t step = firstColumn <= lastColumn ? 1 : -1;
    for (int32_t row = cy - 2; row <= cy + 2; ++row) {
        for (int32_t column = firstColumn; column != lastColumn + step; column += step) {
            if (map->CountCornersOfTerrain(column, row, "bridge") > 0) return true;
        }
    }
    return false;
}

int32_t CToolsManager::FindBridgeDirection() const {
    // The cell size divides the target below, so a size of 0 has to be turned away first.
    if (map == nullptr || map->cellSize < 1) return kNoDirection;
    const int32_t kind = map->ClassifyShorePoint(targetX, targetY);
    const int32_t cx = targetX / map->cellSize;
    const int32_t cy = targetY / map->cellSize;
    // A bridge may not start with another one two rows about it and two to nine columns along its way.
    if (kind == 3) return AnyBridgeNear(cy, cx - 2, cx - 9) ? kNoDirection : kWest;
    if (kind == 4) return AnyBridgeNear(cy, cx + 2, cx + 9) ? kNoDirection : kEast;
    return kNoDirection;
}

// The lists are walked from the end, so removing entry i does not shift the entries still to be
// visited. Charges go first, then bridges, then digs.
void CToolsManager::Update() {
    for (int32_t i = charges.count - 1; i >= 0; --i) {
        DynamiteCharge* charge = charges[i];
        // Counted in 32 bits, so that a fuse read as 0 or below goes off at once instead of wrapping.
        const int32_t fuse = charge->fuse - 1;
        charge->fuse = static_cast<int16_t>(std::max(fuse, 0));
        if (fuse > 0) continue;
        // The position is copied out because the charge is unlinked and deleted before the
        // explosion runs. A fuse set to 66 reaches 0, and explodes, on the 66th update.
        const int32_t x = charge->x;
        const int32_t y = charge->y;
        charges.RemoveAt(i);
        delete charge;
        Explode(x, y);
    }
    for (int32_t i = bridgeJobs.count - 1; i >= 0; --i) {
        BridgeJob* job = bridgeJobs[i];
        UpdateBridge(*job);
        if (job->done == 0) continue;
        bridgeJobs.RemoveAt(i);
        delete job;
    }
    for (int32_t i = irrigationJobs.count - 1; i >= 0; --i) {
        IrrigationJob* job = irrigationJobs[i];
        UpdateIrrigation(*job);
        if (job->done == 0) continue;
        // The pattern is applied while the job still exists, as it holds the half-cell position.
        FinishIrrigation(*job);
        irrigationJobs.RemoveAt(i);
        delete job;
    }
    // Done after the bridge jobs have moved, so the preview already takes account of a point laid
    // in this update.
    if (selectedTool == kBridge) bridgeDirection = FindBridgeDirection();
}

// With a start delay of 1 and a step of 9, the delay is spent on the first update, which also
// takes the countdown to 8. The first point is laid on the 9th update and the next on the 18th.
void CToolsManager::UpdateBridge(BridgeJob& job) {
    const int32_t delay = job.startDelay - 1;
    // The delay keeps falling after it is spent. Without the floor it would wrap to a large
    // positive number and stall the job.
    job.startDelay = static_cast<int16_t>(std::max<int32_t>(delay, INT16_MIN));
    if (delay > 0) return;
    const int32_t countdown = job.stepCountdown - 1;
    job.stepCountdown = static_cast<int16_t>(countdown);
    if (countdown > 0) return;
    job.stepCountdown = kBridgeStepTicks;
    // The whole point is checked, not only its column: a job whose row lies off the map (from a saved
    // game) must end instead of reading cells that are not there.
    if (map == nullptr || !map->ContainsCell(job.column, job.row)) {
        job.done = 1;
        return;
    }
    // Ground ends the bridge, and only this end is reported to the host; a bridge that runs off
    // the map ends silently.
    if (!map->IsWaterCell(job.column, job.row)) {
        if (CLevelHost* host = Host()) host->SetBridgeCompleted();
        job.done = 1;
        return;
    }
    map->SetCornerTerrain(job.column, job.row, kBridgeTerrainIndex);
    // The cell pictures in the cache were made with the old corner, so they have to be dropped for
    // the new point to show.
    map->InvalidateTileCache();
    PlaySound(kSfxBridgeBuild);
    job.column = static_cast<int16_t>(job.column + (job.direction == kEast ? 1 : -1));
}

// A dig starts at 99 and is done on its 99th update. Without drill frames there is nothing to
// animate, so it is done on the first update and the ground changes at once.
void CToolsManager::UpdateIrrigation(IrrigationJob& job) {
    const int32_t countdown = job.countdown - 1;
    job.countdown = static_cast<int16_t>(std::max(countdown, 0));
    const int32_t frameCount = drillSprites != nullptr ? drillSprites->frameCount : 0;
    if (countdown <= 0 || frameCount < 1) {
        job.done = 1;
        return;
    }
    // Kept inside the animation, as a frame read from a save may lie anywhere.
    const int64_t limit = int64_t{frameCount} * 256;
    // The sum is made in 64 bits so that a huge frame value cannot overflow. With 8 frames the
    // limit is 2048, and 2000 + 77 wraps to 29.
    const int64_t frame = (int64_t{job.frame} + kDigFrameStep) % limit;
    // The remainder of a negative number is negative in C++: with a limit of 2048, a frame of -500
    // gives -423, and adding the limit brings it to 1625.
    job.frame = static_cast<int32_t>(frame < 0 ? frame + limit : frame);
}

// Nothing is retried here: if the pattern cannot be allocated, the ground stays as it was and
// Update still removes the job.
void CToolsManager::FinishIrrigation(const IrrigationJob& job) {
    CFootprint pattern;
    if (map == nullptr || !MakeIrrigationPattern(pattern)) return;
    map->ApplyTerrainPattern(pattern, job.halfColumn, job.halfRow);
}

// Clears the props in a circle, then damages buildings, then starts the visible explosion and the
// sound. The radius comes from the HUD metrics, and a radius or cell size too small to work with
// ends it before anything is changed.
void CToolsManager::Explode(int32_t x, int32_t y) {
    if (map == nullptr) return;
    const int32_t r = Metric(kHudBlastRadius);
    if (r < 1) return;
    const int32_t d = map->cellSize;
    if (d < 2) return;
    // The division rounds down: a radius of 80 with cells of 32 gives e = 2 and a pattern of 4 x 4
    // cells.
    const int32_t e = r / d;
    CFootprint pattern;
    if (!pattern.Create(2 * e, 2 * e)) return;
    // Distances from the pattern's centre to each cell's top-left corner, in 24.8.
    for (int32_t j = 0; j < 2 * e; ++j) {
        for (int32_t i = 0; i < 2 * e; ++i) {
            int32_t dx = (i * d - e * d) * kFixedOne;
            int32_t dy = (j * d - e * d) * kFixedOne;
            FixedMul(dx, dx);
            FixedMul(dy, dy);
            // Both sides carry the same 8 fraction bits, and 64-bit sums keep them from
            // overflowing. With radius 80 and cells of 32 the offsets are -64, -32, 0 and 32: the
            // top-left cell has 4096 + 4096 = 8192, above 6400, and is left out, while the next
            // one has 1024 + 4096 = 5120 and is in.
            pattern.rowPointers[j][i] = int64_t{dx} + dy <= int64_t{r} * r * kFixedOne ? 1 : 0;
        }
    }
    // The corner of the blast square is found in half-cells and halved, because the pattern has
    // one byte per whole cell.
    map->RemoveBlastableProps(pattern, map->WorldToHalfCell(x - r) / 2, map->WorldToHalfCell(y - r) / 2);
    DamageObjectsInBlast(x, y, r, r * r, kInnerBlastDamage, kOuterBlastDamage);
    if (CLevelHost* host = Host()) host->SpawnExplosion(x, y);
    map->InvalidateTileCache();
    PlaySound(kSfxExplosionDynamite);
}

// Scans the half-cells of a square around the blast and sorts the buildings found into two rings.
// A building can fill many grid entries, so the lists also make sure that it is damaged once. The
// caller passes r2 as the square of r.
void CToolsManager::DamageObjectsInBlast(int32_t x, int32_t y, int32_t r, int32_t r2, int32_t innerDamage,
                                         int32_t outerDamage) {
    if (map == nullptr) return;
    const int32_t g = map->cellSize / 2;
    if (g < 1) return;
    const int32_t h = r / g;
    const int32_t hx = map->WorldToHalfCell(x);
    const int32_t hy = map->WorldToHalfCell(y);
    // Clamping keeps the scan on the grid when the blast lies near or beyond an edge of the map.
    const int32_t left = map->ClampHalfColumn(hx - h);
    const int32_t right = map->ClampHalfColumn(hx + h);
    const int32_t top = map->ClampHalfRow(hy - h);
    const int32_t bottom = map->ClampHalfRow(hy + h);
    CDynArray<CWorldObject*> inner{4};
    CDynArray<CWorldObject*> outer{4};
    for (int32_t column = left; column <= right; ++column) {
        for (int32_t row = top; row <= bottom; ++row) {
            const GridEntry* entry = map->grid.GetEntry(column, row);
            CWorldObject* object = entry != nullptr ? entry->object : nullptr;
            if (object == nullptr || !object->IsBuilding()) continue;
            // Measured from the middle of the half-cell, in 64 bits so that the squares cannot
            // overflow.
            const int64_t dx = int64_t{column} * g + g / 2 - x;
            const int64_t dy = int64_t{row} * g + g / 2 - y;
            const int64_t q = dx * dx + dy * dy;
            // A quarter of the squared radius is half the radius: for r = 80 the inner ring takes
            // q up to 1600, that is 40 pixels, and the outer one up to 6400.
            if (q <= r2 / 4) {
                // A building already in the outer list is not taken back, so the result does not
                // depend on which of its entries the scan meets first.
                if (!Contains(inner, object) && !Contains(outer, object)) inner.Add(object);
            } else if (q <= r2) {
                // A building reaching into the outer ring takes only the outer damage.
                const auto found = std::find(inner.begin(), inner.end(), object);
                if (found != inner.end()) inner.RemoveAt(static_cast<int32_t>(found - inner.begin()));
                if (!Contains(outer, object)) outer.Add(object);
            }
        }
    }
    // Damage waits until the scan is over, so whatever it does to an object cannot change the grid
    // while it is being read.
    for (CWorldObject* object : inner)
        object->Damage(innerDamage);
    for (CWorldObject* object : outer)
        object->Damage(outerDamage);
}

void CToolsManager::Draw() {
    CSurface* buffer = app != nullptr ? app->backBuffer : nullptr;
    // The drawing helpers use app, map and the host without checks of their own. They rely on this
    // line: a buffer proves that app is there, and a host proves that the map is.
    if (buffer == nullptr || Host() == nullptr) return;
    for (const DynamiteCharge* charge : charges)
        DrawCharge(buffer, charge->x, charge->y);
    for (const IrrigationJob* job : irrigationJobs) {
        CSurface* frame = drillSprites != nullptr ? drillSprites->GetFrame(job->frame >> 8) : nullptr;
        // The drill stands on the dig point, with its bottom centre at that point. The shift by 8
        // above drops the fraction of the animation frame.
        if (frame != nullptr)
            DrawWorldFrame(buffer, frame, job->x - frame->GetWidth() / 2, job->y - frame->GetHeight());
    }
    if (!hudShown) return;
    DrawHud(buffer);
    if (selectedTool >= 0) DrawPreview(buffer);
}

// Needs a host and a frame that are not null; Draw and the callers see to that.
void CToolsManager::DrawWorldFrame(CSurface* buffer, CSurface* frame, int32_t worldX, int32_t worldY) {
    CLevelHost* host = Host();
    const Rect view = host->GetViewRect();
    const Vec2 camera = host->GetCamera();
    const int32_t x = view.x + worldX - (camera.x >> 8);
    const int32_t y = view.y + worldY - (camera.y >> 8);
    DrawImageClipped(app, buffer, frame, x, y, frame->GetWidth(), frame->GetHeight(), 0, 0, 0, view);
}

// Centres the picture on the point, for lit charges and for the aim preview alike, so a charge
// appears exactly where it was aimed.
void CToolsManager::DrawCharge(CSurface* buffer, int32_t worldX, int32_t worldY) {
    CSurface* frame = dynamiteSprites != nullptr ? dynamiteSprites->GetFrame(0) : nullptr;
    if (frame == nullptr) return;
    DrawWorldFrame(buffer, frame, worldX - frame->GetWidth() / 2, worldY - frame->GetHeight() / 2);
}

void CToolsManager::DrawHud(CSurface* buffer) {
    CSurface* empty = emptyButton != nullptr ? emptyButton->GetFrame(0) : nullptr;
    // The counts are centred by the width of this picture, so without it neither the pictures nor
    // the counts are drawn.
    if (empty == nullptr) return;
    const int32_t hudTop = Host()->GetHudTop();
    // The HUD is clipped to the whole buffer, whereas world sprites are clipped to the gameplay
    // view.
    const Rect screen{0, 0, buffer->GetWidth(), buffer->GetHeight()};
    CBitmapFont* font = app->GetDefaultFont();
    for (int32_t tool = 0; tool < kToolCount; ++tool) {
        const int32_t x = Metric(kHudToolButtons + 2 * tool);
        const int32_t y = hudTop + Metric(kHudToolButtons + 2 * tool + 1);
        // During an aim all three places show the empty picture, matching the buttons that
        // SelectTool has hidden.
        if (uses[tool] < 1 || selectedTool >= 0)
            DrawImageClipped(app, buffer, empty, x, y, empty->GetWidth(), empty->GetHeight(), 0, 0, 0,
                             screen);
    }
    if (font == nullptr) return;
    for (int32_t tool = 0; tool < kToolCount; ++tool) {
        const char* text = countTexts[tool].CStr();
        // For a picture 40 wide at x 100 and a text 8 wide, the text starts at 100 + 20 - 4 = 116.
        const int32_t x =
            Metric(kHudToolButtons + 2 * tool) + empty->GetWidth() / 2 - font->GetTextWidth(text) / 2;
        const int32_t red = uses[tool] < 1 ? 255 : 0;
        // The three x, y pairs take metrics 0 to 5 after kHudToolButtons, and number 6 is the one
        // text height shared by all counts. A count below 1 is drawn in red.
        font->DrawText(buffer, x, hudTop + Metric(kHudToolButtons + 6), text, red, 0, 0, 0, 255, nullptr);
    }
}

void CToolsManager::DrawPreview(CSurface* buffer) {
    switch (selectedTool) {
        case kDynamite:
            DrawCharge(buffer, targetX, targetY);
            break;
        case kBridge: {
            // The direction doubles as the frame number: 0 for no possible bridge, 1 for east, 2
            // for west.
            CSurface* frame = bridgeSprites != nullptr ? bridgeSprites->GetFrame(bridgeDirection) : nullptr;
            if (frame != nullptr) DrawWorldFrame(buffer, frame, targetX, targetY);
            break;
        }
        default: {
            // The test is the one UseSelectedTool makes, so the colour tells whether a use at this
            // point would be accepted.
            const PreviewPattern& pattern = CanIrrigate() ? ValidPreview() : InvalidPreview();
            // The 12 half-cells cover columns from 5 left of the target to 6 right of it, and rows
            // from 6 above to 5 below.
            Host()->DrawCellGrid(pattern.data(), kPreviewSide, kPreviewSide,
                                 map->WorldToHalfCell(targetX) - 5, map->WorldToHalfCell(targetY) - 6);
            CSurface* frame = irrigationSprites != nullptr ? irrigationSprites->GetFrame(0) : nullptr;
            if (frame != nullptr) DrawWorldFrame(buffer, frame, targetX, targetY);
            break;
        }
    }
}

// One sequence of calls serves both directions, so the order and width of the fields are the save
// format, and a change to either breaks existing saves. On failure while reading, what was read so
// far stays in place.
bool CToolsManager::Serialize(CStream* stream, bool writing) {
    Serializer ser{stream, true, writing};
    for (int32_t tool = 0; tool < kToolCount; ++tool) {
        int16_t n = uses[tool];
        ser.Short(&n);
        if (!ser.ok) return false;
        // Set through SetToolCount so that the HUD text follows the loaded number.
        if (!writing) SetToolCount(tool, n);
    }
    // When reading, each record is appended to what the lists hold; no list grows past what a save keeps.
    int32_t count = charges.count;
    if (!SerializeCount(ser, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        // Writing works on a copy of the record, while reading fills a zeroed one that joins the
        // list only when all its fields have arrived.
        DynamiteCharge charge = writing ? *charges[i] : DynamiteCharge{};
        ser.Short(&charge.x);
        ser.Short(&charge.y);
        ser.Short(&charge.fuse);
        // The job limit holds for loading too: a list that already has 3 charges and reads 125
        // more fails at the last, which would be number 128.
        if (!ser.ok || (!writing && !Append(charges, charge))) return false;
    }
    count = bridgeJobs.count;
    if (!SerializeCount(ser, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        BridgeJob job = writing ? *bridgeJobs[i] : BridgeJob{};
        ser.Short(&job.column);
        ser.Short(&job.row);
        ser.Short(&job.startDelay);
        ser.Short(&job.stepCountdown);
        ser.Char(&job.direction);
        ser.Char(&job.done);
        ser.Char(&job.reserved);
        if (!ser.ok) return false;
        // A bridge runs east or west; any other direction would lay the same point for ever.
        if (!writing && ((job.direction != kEast && job.direction != kWest) || !Append(bridgeJobs, job)))
            return false;
    }
    count = irrigationJobs.count;
    if (!SerializeCount(ser, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        IrrigationJob job = writing ? *irrigationJobs[i] : IrrigationJob{};
        ser.Short(&job.halfColumn);
        ser.Short(&job.halfRow);
        ser.Short(&job.x);
        ser.Short(&job.y);
        ser.Int(&job.frame);
        ser.Short(&job.countdown);
        ser.Char(&job.done);
        if (!ser.ok || (!writing && !Append(irrigationJobs, job))) return false;
    }
    ser.Int(&bridgeDirection);
    return ser.ok;
}

void CToolsManager::DeleteJobs() {
    DeleteAll(charges);
    DeleteAll(bridgeJobs);
    DeleteAll(irrigationJobs);
}
