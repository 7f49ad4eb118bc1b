/*
 * Gives the animations of a filled character type table their anchor pixels, from a compile-time
 * list keyed by sprite set name. Each entry of the list is searched for across the whole table,
 * scaled to the device, and written to the facing it names and to the facings that start at the
 * same frame. Sprite set names and first frames must already be in place, so CreateCharacterTypes
 * has to run before. The list stays unscaled, so a second call with another scale replaces the
 * anchors instead of compounding them.
 */
#include "game/common/CharacterSpriteAnchors.h"

namespace {

struct AnchorPoint {
    int8_t facing;
    int8_t x;
    int8_t y;
};

// A row may list fewer than eight facings. The unused tail of points is zero-filled, and count
// keeps the loop from taking that tail for facing 0 with anchor (0, 0).
struct AnchorRow {
    const char* spriteSet;
    int8_t count;
    AnchorPoint points[kFacingCount];
};

// The same anchor for all eight facings, set in the order 2, 3, 0, 1, 4, 5, 6, 7.
constexpr AnchorRow Each(const char* spriteSet, int8_t x, int8_t y) {
    return {spriteSet,
            8,
            {{2, x, y}, {3, x, y}, {0, x, y}, {1, x, y}, {4, x, y}, {5, x, y}, {6, x, y}, {7, x, y}}};
}

// clang-format off
// Applied in this order: where several facings share a first frame, the last entry for any of them wins.
constexpr AnchorRow kAnchors[] = {
    Each("banditmale_walk", 17, 51),
    Each("banditmale_idle", 17, 51),
    Each("banditmale_fight", 30, 64),
    {"banditmale_fall", 2, {{6, 18, 53}, {7, 49, 51}}},
    Each("banditfem_walk", 34, 55),
    Each("banditfem_idle", 36, 55),
    {"banditfem_fight", 8,
     {{2, 17, 70}, {3, 17, 69}, {0, 45, 68}, {1, 43, 70}, {4, 43, 69}, {5, 41, 68}, {6, 41, 69}, {7, 41, 69}}},
    {"banditfem_fall", 2, {{6, 39, 49}, {7, 55, 53}}},
    Each("gunslinger_walk", 19, 51),
    Each("gunslinger_idle", 19, 51),
    Each("gunslinger_fight", 32, 59),
    {"gunslinger_fall", 2, {{6, 16, 62}, {7, 47, 50}}},
    Each("settlermale_walk", 19, 36),
    Each("settlermale_idle", 19, 36),
    Each("settlerfem_walk", 20, 35),
    Each("settlerfem_idle", 20, 35),
    {"sheriff_walk", 8,
     {{2, 31, 75}, {3, 36, 65}, {0, 66, 66}, {1, 68, 62}, {4, 54, 65}, {5, 55, 68}, {6, 53, 61}, {7, 55, 58}}},
    {"sheriff_idle", 8,
     {{2, 30, 76}, {3, 29, 63}, {0, 62, 59}, {1, 65, 63}, {4, 48, 77}, {5, 53, 81}, {6, 58, 57}, {7, 48, 68}}},
    {"sheriff_fight", 8,
     {{2, 34, 75}, {3, 34, 64}, {0, 63, 64}, {1, 49, 63}, {4, 59, 70}, {5, 52, 66}, {6, 56, 59}, {7, 45, 60}}},
    {"sheriff_fall", 8,
     {{2, 30, 71}, {3, 31, 63}, {0, 60, 58}, {1, 48, 57}, {4, 53, 64}, {5, 44, 63}, {6, 50, 55}, {7, 48, 55}}},
    {"deputy_walk", 8,
     {{2, 18, 36}, {3, 18, 36}, {0, 32, 36}, {1, 23, 36}, {4, 21, 36}, {5, 18, 36}, {6, 28, 36}, {7, 21, 36}}},
    {"deputy_idle", 8,
     {{2, 17, 36}, {3, 18, 36}, {0, 20, 36}, {1, 19, 36}, {4, 18, 36}, {5, 14, 36}, {6, 27, 36}, {7, 20, 36}}},
    {"deputy_fight", 8,
     {{2, 22, 50}, {3, 19, 38}, {0, 34, 41}, {1, 16, 41}, {4, 29, 48}, {5, 19, 49}, {6, 28, 39}, {7, 23, 36}}},
    {"deputy_fall", 2, {{4, 21, 41}, {5, 44, 36}}},
    {"wagon_walk", 8,
     {{0, 85, 39}, {1, 87, 40}, {2, 27, 74}, {3, 24, 81}, {7, 72, 72}, {6, 72, 72}, {4, 70, 66}, {5, 70, 67}}},
    {"horse_idle", 3, {{2, 73, 55}, {4, 61, 46}, {5, 65, 49}}},
    {"mayor_walk", 8,
     {{2, 17, 42}, {3, 21, 42}, {0, 20, 47}, {1, 32, 48}, {4, 25, 46}, {5, 20, 40}, {6, 24, 44}, {7, 28, 44}}},
    {"mayor_idle", 8,
     {{2, 25, 45}, {3, 21, 46}, {0, 21, 47}, {1, 19, 49}, {4, 22, 49}, {5, 22, 39}, {6, 19, 42}, {7, 19, 43}}},
    Each("civmale_walk", 17, 37),
    Each("civmale_idle", 17, 37),
    {"civmale_fight", 4, {{0, 49, 36}, {1, 34, 61}, {2, 12, 67}, {3, 68, 58}}},
    Each("civfem_walk", 21, 47),
    Each("civfem_idle", 21, 47),
    {"civfem_fight", 4, {{0, 44, 40}, {1, 54, 60}, {2, 13, 78}, {3, 79, 60}}},
    {"drunk_walk", 8,
     {{2, 15, 46}, {3, 12, 41}, {0, 21, 41}, {1, 14, 43}, {4, 19, 42}, {5, 11, 45}, {6, 18, 40}, {7, 12, 42}}},
    {"drunk_idle", 8,
     {{2, 12, 43}, {3, 11, 42}, {0, 13, 40}, {1, 9, 46}, {4, 10, 42}, {5, 8, 42}, {6, 11, 40}, {7, 11, 45}}},
    {"drunk_fight", 8,
     {{2, 18, 51}, {3, 15, 48}, {0, 14, 56}, {1, 9, 51}, {4, 20, 54}, {5, 12, 48}, {6, 18, 52}, {7, 12, 48}}},
    {"drunk_fall", 8,
     {{2, 21, 40}, {3, 12, 42}, {0, 10, 42}, {1, 27, 46}, {4, 14, 40}, {5, 29, 43}, {6, 8, 41}, {7, 23, 44}}},
    {"drunk_getup", 8,
     {{2, 14, 47}, {3, 14, 42}, {0, 10, 39}, {1, 29, 47}, {4, 11, 41}, {5, 25, 45}, {6, 9, 39}, {7, 23, 45}}},
    {"madrussian_walk", 8,
     {{2, 15, 42}, {3, 15, 46}, {0, 19, 43}, {1, 17, 43}, {4, 16, 42}, {5, 16, 41}, {6, 13, 42}, {7, 18, 47}}},
    {"prospector_walk", 8,
     {{2, 13, 36}, {3, 12, 41}, {0, 18, 41}, {1, 18, 41}, {4, 19, 37}, {5, 13, 36}, {6, 16, 41}, {7, 19, 41}}},
    {"prospector_idle", 8,
     {{2, 13, 36}, {3, 12, 41}, {0, 18, 41}, {1, 16, 41}, {4, 19, 37}, {5, 18, 49}, {6, 26, 47}, {7, 19, 41}}},
    {"prospector_fight", 1, {{2, 13, 61}}},
    {"chicken_walk", 8,
     {{2, 6, 18}, {3, 7, 16}, {0, 10, 12}, {1, 11, 12}, {4, 6, 16}, {5, 9, 15}, {6, 8, 15}, {7, 7, 14}}},
    {"chicken_idle", 8,
     {{2, 6, 18}, {3, 7, 16}, {0, 10, 12}, {1, 11, 12}, {4, 11, 19}, {5, 11, 23}, {6, 11, 22}, {7, 11, 20}}},
    {"chicken_fall", 1, {{4, 11, 13}}},
    {"rabbit_walk", 8,
     {{2, 7, 23}, {3, 9, 7}, {0, 12, 16}, {1, 11, 17}, {4, 9, 19}, {5, 9, 19}, {6, 15, 11}, {7, 5, 11}}},
    {"rabbit_fall", 1, {{4, 1, 1}}},
};

// clang-format on

constexpr int32_t CountAnchorEntries() {
    int32_t total = 0;
    for (const AnchorRow& row : kAnchors)
        total += row.count;
    return total;
}
// The total is of facing entries, summed from the count fields, not of rows: a full row adds 8, a
// fall row with two entries adds 2. Change the number together with the list.
static_assert(CountAnchorEntries() == 326, "an anchor row was lost or doubled");

// The shift rounds down: 75 at scale 128 is 9600 >> 8 = 37. At scale 256 a value passes unchanged.
// The result has to fit in eight signed bits; the largest coordinate in the list is 87.
int8_t ScaleAnchor(int32_t value, int32_t spriteScale) {
    return static_cast<int8_t>((value * spriteScale) >> 8);
}

// Facings that start at the same frame show the same picture, so they must share its anchor. In
// banditmale_fall the even facings all start at frame 18 and the odd ones at 21, so the two
// entries for facings 6 and 7 set all eight.
void SetAnimationAnchor(CharacterAnimation& animation, int32_t facing, int8_t x, int8_t y) {
    const int8_t frame = animation.firstFrame[facing];
    for (int32_t d = 0; d < kFacingCount; ++d) {
        if (d == facing || animation.firstFrame[d] == frame) {
            animation.anchorX[d] = x;
            animation.anchorY[d] = y;
        }
    }
}

}  // namespace

// The facing is used as an array index without a check, so it must be 0 to 7.
void SetCharacterSpriteAnchor(CCharacterTypeTable& table, const char* spriteSet, int32_t facing, int32_t x,
                              int32_t y, int32_t spriteScale) {
    const int8_t scaledX = ScaleAnchor(x, spriteScale);
    const int8_t scaledY = ScaleAnchor(y, spriteScale);
    // The search doesn't stop at the first match, because several types use one sprite set and
    // each holds its own anchors: types 0, 22 and 24 all use the banditmale sets. One type can
    // also match twice, as the wagon does with wagon_walk for both idle and walk.
    for (CharacterType* type : table) {
        for (CharacterAnimation& animation : type->animations) {
            // The null test has to come first, since an animation the type lacks has no name to
            // compare.
            if (animation.spriteSet != nullptr && animation.spriteSet->Equals(spriteSet))
                SetAnimationAnchor(animation, facing, scaledX, scaledY);
        }
    }
}

void SetCharacterSpriteAnchors(CCharacterTypeTable& table, int32_t spriteScale) {
    for (const AnchorRow& row : kAnchors) {
        // List order decides shared frames. In prospector_idle the even facings share frame 6 and
        // come in the order 2, 0, 4, 6, so all four end with the anchor of facing 6, (26, 47).
        for (int32_t i = 0; i < row.count; ++i) {
            const AnchorPoint& p = row.points[i];
            SetCharacterSpriteAnchor(table, row.spriteSet, p.facing, p.x, p.y, spriteScale);
        }
    }
}
