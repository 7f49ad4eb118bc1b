/*
 * Fills the type table, hands its types to the test app, gives them plain-colour pictures and puts
 * the factory on the map before a test body spawns anything. The table and the app share the same
 * type objects. Tick and WalkToEnd drive one character through its own Update, not the whole map.
 */
#include "tests/game/world/CharacterFixture.h"

#include <algorithm>

#include "engine/core/HashName.h"
#include "game/common/HudMetric.h"
#include "tests/support/ColourSprite.h"

CharacterTest::CharacterTest() {
    CreateCharacterTypes(types);
    for (const CharacterType* type : types)
        world.app.characterTypes.push_back(type);
    for (const CharacterType* type : types) {
        for (const CharacterAnimation& animation : type->animations) {
            // An animation may have no sprite set, and a set already in the bank is left as it is.
            if (animation.spriteSet == nullptr || world.app.bank.Find(animation.spriteSet->CStr()) != nullptr)
                continue;
            // The set must reach the last frame of the furthest direction: a highest first frame
            // of 28 with 4 frames per direction needs 32. A length of zero counts as one frame.
            int32_t frames = 0;
            for (int8_t first : animation.firstFrame)
                frames =
                    std::max<int32_t>(frames, first + std::max<int32_t>(animation.framesPerDirection, 1));
            AddColourSprite(world.app, world.app.bank, animation.spriteSet->CStr(), frames,
                            ColourFrame{6, 8, 200, 100, 50});
        }
        if (!type->portraitSprite.IsEmpty() && world.app.bank.Find(type->portraitSprite.CStr()) == nullptr)
            AddColourSprite(world.app, world.app.bank, type->portraitSprite.CStr(), 1,
                            ColourFrame{8, 8, 50, 50, 50});
    }
    world.app.hudMetrics[kHudCharacterBoxEdge] = 10;
    world.app.hudMetrics[kHudCharacterTapMargin] = 2;
    // The small devices' walking-speed scale.
    world.app.scrollMetrics[3] = 128;
    world.map.objectFactory = &factory;
}

CCharacter* CharacterTest::Spawn(const char* typeKey, int32_t column, int32_t row, int32_t owner,
                                 const char* scriptName) {
    SpawnInfo info;
    info.owner = owner;
    info.displayName = CHeapString("Hank");
    info.scriptTag = scriptName;
    info.loadSpritesNow = true;
    // The cast also gives null when the factory made something other than a CCharacter.
    return dynamic_cast<CCharacter*>(world.map.SpawnCharacter(HashName(typeKey), column, row, info));
}

CharacterType& CharacterTest::EditType(const char* typeKey) {
    // The app points at these same types, so an edit shows there at once. The key must name a type
    // in the table.
    return *types.items[FindCharacterTypeIndex(HashName(typeKey))];
}

bool CharacterTest::HasLeft(const CCharacter& character) const {
    for (CWorldObject* object : world.map.removedObjects) {
        if (object == &character) return true;
    }
    return false;
}

void CharacterTest::Tick(CCharacter& character, int32_t count) {
    for (int32_t i = 0; i < count && !HasLeft(character); ++i)
        character.Update();
}

int32_t CharacterTest::WalkToEnd(CCharacter& character, int32_t limit) {
    int32_t ticks = 0;
    // A null path means the walk is over; a walk that never ends stops at the limit, which is then
    // the answer.
    while (character.path != nullptr && ticks < limit) {
        character.Update();
        ++ticks;
    }
    return ticks;
}

CPathSearch::Cell CharacterTest::HalfCellOf(const CCharacter& character) const {
    CPathSearch::Cell cell;
    cell.column = world.map.WorldToHalfCell(character.CentreX());
    cell.row = world.map.WorldToHalfCell(character.CentreY());
    return cell;
}
