/*
 * Lets the input bytes stand for a path mover's saved record and drives the mover through them. A
 * small map and a stub walker are set up first, because the mover takes both by address and reads
 * its record against them. Only a record that Serialize accepts is followed, tick by tick, and
 * then cut.
 */
#include <cstdint>

#include "engine/core/MemoryStream.h"
#include "engine/core/Serializer.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/world/PathMover.h"
#include "game/world/PathWalker.h"

namespace {

// The least character a path mover can move.
class CFuzzWalker final : public CMapCharacter, public CPathWalker {
public:
    // One CharacterType serves both GetType and GetPaceType, so this speed is the pace whichever
    // of the two is asked.
    CFuzzWalker() : CMapCharacter(nullptr) { type.walkSpeed = 20480; }
    const CharacterType* GetType() const override { return &type; }
    bool SetType(int32_t /*typeIdHash*/) override { return true; }
    void SetTypeId(int32_t /*typeIdHash*/) override {}
    int32_t GetTypeId() const override { return 0; }
    void SetScriptName(const char* /*name*/) override {}
    const char* GetScriptName() const override { return nullptr; }
    void StartScriptedBehaviour() override {}
    void SetRestingPosition(const Vec2& /*position*/) override {}
    CMapBuilding* GetJob() const override { return nullptr; }
    void LeaveJob() override {}
    void LeaveHome() override {}
    bool IsDead() const override { return false; }
    CWorldObject* GetTarget() const override { return nullptr; }
    void SetTarget(CWorldObject* /*target*/) override {}
    bool IsAttackingPlayer() const override { return false; }
    Facing GetFacing() const override { return facing; }
    // The facing is kept, so what is set here is what GetFacing reports afterwards.
    void SetFacing(Facing newFacing) override { facing = newFacing; }
    void SetAnimation(CharacterAnimKind /*kind*/) override {}
    bool IsWalking() const override { return true; }
    const CharacterType* GetPaceType() const override { return &type; }

    CharacterType type;
    Facing facing = Facing::South;
};

}  // namespace

// Reads a saved path for a character on a 16 x 16 half-cell map, then walks it: a loaded path must never
// index outside its lists or the grid, overflow, or run on forever.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CGameMap map(nullptr, nullptr);
    if (!map.AllocateCells(8, 8) || !map.grid.Create(16, 16)) return 0;
    map.cellSize = 20;
    map.coordShifts[3] = 17;
    CFuzzWalker walker;
    // The owner, 0 to 2, comes from the input's length, so it uses up none of the record's bytes:
    // 100 bytes give owner 1.
    walker.owner = size % 3;
    // With cells of 20 split into halves of 10, 55 is the middle of half-cell 5, which matches the
    // grid entry that names the walker below.
    walker.CenterOn(55 << 8, 55 << 8);
    map.grid.GetEntry(5, 5)->character = &walker;
    map.grid.GetEntry(7, 5)->passability = 1;
    // Declared after the walker and the map, so it is destroyed before the two objects it points
    // to.
    CPathMover mover(nullptr, &walker, &map);
    Serializer serializer{&stream, true, false};
    if (mover.Serialize(serializer)) {
        // The tick limit ends the walk even for a path that never finishes.
        for (int ticks = 0; ticks < 2000 && mover.finished == 0; ++ticks) {
            if (!mover.Follow()) break;
        }
        // Reached however the loop ended, so the cut is tried on finished, stopped and still
        // running paths.
        mover.CutAfterCurrent();
    }
    return 0;
}
