/*
 * Holds the built-in prop kinds as constant data and answers three questions about them: which row
 * has a given index, which row has a given name, and what a named kind leaves behind. The index
 * lookup is direct, the name lookup walks the rows in order, and the remains lookup builds on the
 * name lookup. Rows refer to one another only by name, through the remains column. A check during
 * compilation keeps the names distinct, so index and name lead to the same row. Results point into
 * constant static storage: callers need no setup call and free nothing.
 */
#include "game/map/PropTypeTable.h"

#include <cstring>
#include <string_view>

namespace {

// clang-format off
// name, sprite name, kind, amount, clearable, blastable, pickup, resource, remains, footprint rows, columns
// and row texts, draw offset x and y; the index follows each row.
constexpr PropTypeRecord kPropTypes[kPropTypeCount] = {
    {"tree1", "tree1", 1, 110, 0, 1, 0, -1, "treestumb3", 6, 4, "2222/2222/2112/2112/2112/2112", 0, 0},  // 0
    {"tree3", "tree3", 1, 110, 0, 1, 0, -1, "treestumb1", 6, 4, "2222/2222/2112/2112/2112/2112", 0, 0},  // 1
    {"tree2", "tree2", 1, 120, 0, 1, 0, -1, "treestumb2", 6, 6, "222222/222222/221122/211112/211112/211112", 0, 0},  // 2
    {"joshuatree", "joshuatree", 1, 120, 0, 1, 0, -1, "treestumb4", 6, 6, "222222/221122/221122/221122/211112/211112", 0, 0},  // 3
    {"treestumb1", "treestumb1", 0, 0, 1, 1, 0, -1, nullptr, 1, 2, "01", -23, 0},  // 4
    {"treestumb2", "treestumb2", 0, 0, 1, 1, 0, -1, nullptr, 1, 3, "001", -61, 0},  // 5
    {"treestumb3", "treestumb3", 0, 0, 1, 1, 0, -1, nullptr, 1, 2, "01", -31, 9},  // 6
    {"treestumb4", "treestumb4", 0, 0, 1, 1, 0, -1, nullptr, 1, 4, "0001", -64, 0},  // 7
    {"drybush2", "drybush2", 0, 0, 1, 1, 0, -1, nullptr, 1, 1, "1", 8, 0},  // 8
    {"largecactus1", "largecactus1", 0, 0, 1, 1, 0, -1, nullptr, 2, 2, "21/11", 0, 0},  // 9
    {"largecactus2", "largecactus2", 0, 0, 1, 1, 0, -1, nullptr, 2, 2, "21/21", 0, 0},  // 10
    {"outhouse", "outhouse", 0, 0, 0, 1, 0, -1, nullptr, 3, 2, "22/11/11", 10, -10},  // 11
    {"cacti1", "cacti1", 0, 0, 1, 1, 0, -1, nullptr, 1, 1, "1", 0, 0},  // 12
    {"cacti2", "cacti2", 0, 0, 1, 1, 0, -1, nullptr, 1, 1, "1", 10, 0},  // 13
    {"smallcacti", "smallcacti", 0, 0, 1, 1, 0, -1, nullptr, 1, 1, "1", 0, 0},  // 14
    {"smallcacti2", "smallcacti2", 0, 0, 1, 1, 0, -1, nullptr, 1, 1, "1", 0, 0},  // 15
    {"pearcactus", "pearcactus", 0, 0, 1, 1, 0, -1, nullptr, 1, 1, "1", 5, -3},  // 16
    {"cowbones", "cowbones", 0, 0, 1, 1, 0, -1, nullptr, 2, 2, "11/11", 0, 0},  // 17
    {"horsebones", "horsebones", 0, 0, 1, 1, 0, -1, nullptr, 2, 2, "11/11", 0, 0},  // 18
    {"bones", "bones", 0, 0, 1, 1, 0, -1, nullptr, 2, 2, "11/11", 0, 0},  // 19
    {"rock1", "rock1", 0, 0, 0, 1, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 15, 0},  // 20
    {"rock2", "rock2", 0, 0, 0, 1, 0, -1, nullptr, 4, 7, "1111111/1111111/1111111/1111111", 0, 0},  // 21
    {"rock3", "rock3", 0, 0, 0, 1, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 22
    {"cliff_01", "cliff_01", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2111/2111/2111/2111", 0, 0},  // 23
    {"cliff_02", "cliff_02", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 24
    {"cliff_03", "cliff_03", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1112/1112/1112/1112", 0, 0},  // 25
    {"cliff_04", "cliff_04", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 26
    {"cliff_05", "cliff_05", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 27
    {"cliff_06", "cliff_06", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2111/2111/2111/2111", 0, 0},  // 28
    {"cliff_07", "cliff_07", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 29
    {"cliff_08", "cliff_08", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 30
    {"cliff_09", "cliff_09", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 31
    {"cliff_10", "cliff_10", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 32
    {"cliff_11", "cliff_11", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2111/2111/2111/2111", 0, 0},  // 33
    {"cliff_12", "cliff_12", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 34
    {"cliff_13", "cliff_13", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 35
    {"cliff_14", "cliff_14", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2111/1111/1111/1111", 0, 0},  // 36
    {"cliff_15", "cliff_15", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1112/1111/1111/1111", 0, 0},  // 37
    {"cliff_16", "cliff_16", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/2111", 0, 0},  // 38
    {"cliff_17", "cliff_17", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1112", 0, 0},  // 39
    {"cliff_18", "cliff_18", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2111/2111/2111/2111", 0, 0},  // 40
    {"cliff_19", "cliff_19", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1112/1112/1112/1112", 0, 0},  // 41
    {"cliff_20", "cliff_20", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2222/2222/1111/1111", 0, 0},  // 42
    {"cliff_21", "cliff_21", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/2222", 0, 0},  // 43
    {"cliff_22", "cliff_22", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2222/2222/2211/2211", 0, 0},  // 44
    {"cliff_23", "cliff_23", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2222/2222/1122/1122", 0, 0},  // 45
    {"cliff_24", "cliff_24", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2211/2211/2222/2222", 0, 0},  // 46
    {"cliff_25", "cliff_25", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1122/1122/2222/2222", 0, 0},  // 47
    {"cliff_26", "cliff_26", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2211/2211/2211/2111", 0, 0},  // 48
    {"cliff_27", "cliff_27", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1122/1122/1122/1122", 0, 0},  // 49
    {"cliff_28", "cliff_28", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2111/2111/2111/2111", 0, 0},  // 50
    {"cliff_29", "cliff_29", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1112/1112/1112/1112", 0, 0},  // 51
    {"waterfall_01", "waterfall_01", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 52
    {"waterfall_02", "waterfall_02", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 53
    {"waterfall_03", "waterfall_03", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 54
    {"waterfall_04", "waterfall_04", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 55
    {"waterfall_05", "waterfall_05", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 56
    {"waterfall_06", "waterfall_06", 0, 0, 0, 0, 0, -1, nullptr, 4, 2, "11/11/11/11", 0, 0},  // 57
    {"waterfall_07", "waterfall_07", 0, 0, 0, 0, 0, -1, nullptr, 4, 2, "11/11/11/11", 0, 0},  // 58
    {"cemetery", "cemetery", 0, 0, 0, 0, 0, -1, nullptr, 8, 13, "0011222211111/1111111111111/1111111111111/1111111111112/0211111111120/0211111111120/0021111111200/0002222222000", 0, 0},  // 59
    {"gazebo", "gazebo", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2112/1111/1111/1111", 25, -25},  // 60
    {"statue", "statue", 0, 0, 0, 0, 0, -1, nullptr, 4, 4, "2112/2112/2112/2112", 0, 0},  // 61
    {"goldvein", "goldvein", 2, 6000, 0, 0, 0, -1, "goldvein_collapse", 12, 12, "222222222222/222222221111/222222211111/221111111111/211111111111/111111111111/111111111111/111111111111/111111111111/211111111112/221111111122/222221122222", 0, 0},  // 62
    {"goldvein_collapse", "goldvein_collapse", 0, 0, 0, 1, 0, -1, nullptr, 12, 12, "222222222222/222222221111/222222211111/221111111111/211111111111/111111111111/111111111111/111111111111/111111111111/211111111112/221111111122/222221122222", 0, 0},  // 63
    {"goodie_wagon", "wagon", 0, 0, 0, 1, 0, -1, nullptr, 5, 5, "22222/11112/11111/11111/22222", 0, 0},  // 64
    {"goodie_treasure", "goodie_treasure", 5, 75, 0, 0, 1, 0, nullptr, 3, 3, "222/212/222", 0, 0},  // 65
    {"goodie_treasure2", "goodie_treasure", 5, 250, 0, 0, 1, 0, nullptr, 3, 3, "222/212/222", 0, 0},  // 66
    {"goodie_pelt", "pelt", 5, 10, 0, 0, 1, 0, nullptr, 2, 2, "22/22", 0, 5},  // 67
    {"goodie_tooth", "tooth", 5, 0, 0, 0, 1, -1, nullptr, 1, 1, "2", 0, 0},  // 68
    {"goodie_goldcashe1", "goldcashe1", 5, 50, 0, 0, 1, 0, nullptr, 2, 2, "22/22", 0, 0},  // 69
    {"goodie_goldcashe2", "goldcashe2", 5, 25, 0, 0, 1, 0, nullptr, 1, 1, "2", 0, 5},  // 70
    {"goodie_gemred", "gemred", 5, 30, 0, 0, 1, 0, nullptr, 1, 1, "2", -5, 5},  // 71
    {"goodie_gempurple", "gempurple", 5, 40, 0, 0, 1, 0, nullptr, 1, 1, "2", -2, 5},  // 72
    {"goodie_gemblue", "gemblue", 5, 40, 0, 0, 1, 0, nullptr, 1, 1, "2", 0, 5},  // 73
    {"goodie_gemdiamond", "gemdiamond", 5, 50, 0, 0, 1, 0, nullptr, 1, 1, "2", 0, 5},  // 74
    {"goodie_mapupleft", "mapupleft", 5, 0, 0, 0, 1, -1, nullptr, 1, 1, "2", 0, 0},  // 75
    {"goodie_woodpile", "woodpile", 5, 15, 0, 0, 1, 1, nullptr, 1, 1, "2", 0, 0},  // 76
    {"goodie_bush", "bush", 5, 10, 0, 0, 1, 2, nullptr, 1, 1, "2", 0, 0},  // 77
    {"goodie_mapupright", "mapupright", 5, 0, 0, 0, 1, -1, nullptr, 1, 1, "2", 0, 0},  // 78
    {"goodie_mapdownleft", "mapdownleft", 5, 0, 0, 0, 1, -1, nullptr, 1, 1, "2", 0, 0},  // 79
    {"goodie_mapdownright", "mapdownright", 5, 0, 0, 0, 1, -1, nullptr, 1, 1, "2", 0, 0},  // 80
    {"goodie_mapall", "mapall", 5, 0, 0, 0, 1, -1, nullptr, 2, 2, "22/21", 0, 0},  // 81
    {"goodie_horseshoe", "horseshoe", 5, 0, 0, 0, 1, -1, nullptr, 1, 1, "2", -2, 3},  // 82
    {"cow_left", "cowleft", 0, 0, 0, 0, 0, -1, nullptr, 2, 2, "11/11", 0, 0},  // 83
    {"goodie_cow", "cowleft", 5, 0, 0, 0, 1, -1, nullptr, 2, 2, "22/22", 0, 0},  // 84
    {"horse_downleft", "horsedownleft", 0, 0, 0, 0, 0, -1, nullptr, 2, 3, "111/111", 2, -4},  // 85
    {"horse_downright", "horsedownright", 0, 0, 0, 0, 0, -1, nullptr, 2, 3, "111/111", 2, -4},  // 86
    {"bandit_propdownright", "banditpropdownright", 0, 0, 0, 0, 0, -1, nullptr, 2, 2, "11/11", 2, -4},  // 87
    {"bandit_propdownleft", "banditpropdownleft", 0, 0, 0, 0, 0, -1, nullptr, 2, 2, "11/11", 2, -4},  // 88
    {"rock_grey", "rock_grey", 0, 0, 0, 1, 0, -1, nullptr, 4, 4, "1111/1111/1111/1111", 0, 0},  // 89
    {"tree_crow", "tree1", 1, 0, 0, 1, 0, -1, "treestumb3", 6, 4, "2222/2222/2112/2112/2112/2112", 0, 0},  // 90
    {"deadtree", "deadtree", 1, 100, 0, 1, 0, -1, "deadstump", 6, 8, "22222222/22111222/22111122/22111122/22111112/22111112", 0, 0},  // 91
    {"deadstump", "deadstump", 0, 0, 1, 1, 0, -1, nullptr, 1, 2, "01", -61, 3},  // 92
    {"goodie_crate_food", "crate", 5, 15, 0, 0, 1, 2, nullptr, 1, 1, "2", 0, 0},  // 93
    {"goodie_crate_gold", "crate", 5, 50, 0, 0, 1, 0, nullptr, 1, 1, "2", 0, 0},  // 94
    {"goodie_crate_wood", "crate", 5, 25, 0, 0, 1, 1, nullptr, 1, 1, "2", 0, 0},  // 95
    {"goodie_crate_empty", "crate", 5, 0, 0, 0, 1, -1, nullptr, 1, 1, "2", 0, 0},  // 96
    {"redtree", "redtree", 1, 120, 0, 1, 0, -1, "redstump", 6, 6, "222222/222222/211111/211111/111111/211112", 0, 0},  // 97
    {"redstump", "redstump", 0, 0, 1, 1, 0, -1, nullptr, 1, 2, "01", -71, -2},  // 98
    {"appletree", "appletree", 1, 50, 0, 1, 1, 2, "noappletree", 6, 6, "222222/222222/211112/111111/111112/211112", 0, 0},  // 99
    {"noappletree", "noappletree", 1, 120, 0, 1, 0, -1, "applestump", 6, 6, "222222/222222/211112/111111/111112/211112", 0, 0},  // 100
    {"applestump", "applestump", 0, 0, 1, 1, 0, -1, nullptr, 1, 2, "01", -57, 6},  // 101
    {"smredtree", "smredtree", 1, 80, 0, 1, 0, -1, "smtreestump", 4, 4, "2222/1111/1111/2112", 0, 0},  // 102
    {"smtreestump", "smtreestump", 0, 0, 1, 1, 0, -1, nullptr, 1, 2, "01", -37, 6},  // 103
    {"log", "log", 0, 0, 1, 1, 0, -1, nullptr, 2, 3, "011/110", 0, 0},  // 104
    {"log2", "log2", 0, 0, 1, 1, 0, -1, nullptr, 2, 3, "110/011", 0, 0},  // 105
    {"firepit", "firepit", 0, 0, 0, 1, 0, -1, nullptr, 2, 3, "110/011", 0, 0},  // 106
    {"geyser", "geyser", 0, 0, 0, 0, 0, -1, nullptr, 3, 4, "1111/1111/1111", 0, 0},  // 107
    {"wall", "wall", 0, 0, 0, 1, 0, -1, nullptr, 2, 4, "1111/1111", 8, 0},  // 108
    {"wallside", "wallside", 0, 0, 0, 1, 0, -1, nullptr, 5, 2, "22/11/11/11/11", 0, 0},  // 109
    {"wallcorner", "wallcorner", 0, 0, 0, 1, 0, -1, nullptr, 2, 2, "11/22", 10, 25},  // 110
    {"fence", "fence", 0, 0, 0, 1, 0, -1, nullptr, 2, 4, "2222/1111", 0, 0},  // 111
    {"fence2", "fence2", 0, 0, 0, 1, 0, -1, nullptr, 1, 2, "11", 0, 5},  // 112
    {"fence3", "fence3", 0, 0, 0, 1, 0, -1, nullptr, 2, 2, "11/11", 0, -10},  // 113
    {"fence4", "fence4", 0, 0, 0, 1, 0, -1, nullptr, 2, 2, "11/11", 0, -10},  // 114
    {"barrel", "barrel", 0, 0, 0, 1, 0, -1, nullptr, 1, 1, "1", 0, 0},  // 115
    {"barrel2", "barrel2", 0, 0, 0, 1, 0, -1, nullptr, 1, 1, "1", 0, -5},  // 116
    {"barrels3", "barrels3", 0, 0, 0, 1, 0, -1, nullptr, 2, 2, "11/11", 0, -5},  // 117
    {"rocky1", "rocky1", 0, 0, 0, 1, 0, -1, nullptr, 2, 2, "11/11", 5, -20},  // 118
    {"rocky2", "rocky2", 0, 0, 0, 1, 0, -1, nullptr, 2, 2, "11/11", 0, 0},  // 119
    {"stumpypoo", "stumpypoo", 0, 0, 0, 1, 0, -1, nullptr, 1, 1, "1", 0, 0},  // 120
    {"tree_bluejay", "tree_bluejay", 1, 0, 0, 1, 0, -1, "treestump_bluejay", 6, 4, "2222/2222/2112/2112/2112/2112", 0, 0},  // 121
    {"treestump_bluejay", "treestump_bluejay", 0, 0, 1, 1, 0, -1, nullptr, 1, 2, "01", -31, 9},  // 122
    {"rabbithole", "rabbithole", 0, 0, 0, 0, 0, -1, nullptr, 2, 2, "11/11", 0, 0},  // 123
};
// clang-format on

constexpr bool NamesAreUnique() {
    // Runs in the compiler through the static_assert below, so its 124 * 123 / 2 = 7626
    // comparisons cost nothing at run time. It also guards the row count: a table one row short
    // would end in a zero-filled row with a null name, and no string_view can be built from null
    // in a constant expression, so the build stops. A row too many already breaks the array bound.
    // Adding a row therefore means raising kPropTypeCount with it.
    for (int32_t i = 0; i < kPropTypeCount; ++i) {
        // Starting at i + 1 meets each pair once and keeps a row from being compared with itself,
        // which would count as a duplicate. string_view compares text and works in constant
        // expressions, which std::strcmp does not. Only the name column is checked; sprite names
        // may repeat, as "crate" does in rows 93 to 96.
        for (int32_t j = i + 1; j < kPropTypeCount; ++j)
            if (std::string_view(kPropTypes[i].name) == kPropTypes[j].name) return false;
    }
    // True means that a search for the name of row i ends at row i. Were row 90 also called
    // "tree1", the search would stop at row 0 and hand out amount 110 instead of 0.
    return true;
}

// A row found by its name is then the row itself, which lets a prop type made from a row skip the search.
static_assert(NamesAreUnique(), "two prop types share a name");

}  // namespace

// Position is the index, so inserting, removing or moving a row changes the meaning of the indexes
// after it: a new row ahead of "rock1" would take index 20 and push "rock1" to 21, while stored
// levels still say 20. A new kind belongs at the end, where the next index is 124.
const PropTypeRecord* GetPropTypeRecord(int32_t index) {
    // The index is signed, so both ends need the test. The -1 that PropType::index starts with
    // gives null, as does 124; 0 gives "tree1" and 123 gives "rabbithole".
    if (index < 0 || index >= kPropTypeCount) return nullptr;
    // The address is that of the table row itself, so the same index gives the same pointer for
    // the whole run. The row is shared and const: values that depend on the display, such as
    // scaled draw offsets, have to be kept by the caller.
    return &kPropTypes[index];
}

// Searches by the kind's own name, not by its sprite name: "goodie_crate_food" finds row 93, but
// "crate" finds nothing although four rows draw with it. The walk is linear and costs up to 124
// string comparisons, so a caller that already holds the index does better with GetPropTypeRecord.
const PropTypeRecord* FindPropTypeRecord(const char* name) {
    // std::strcmp needs two real strings, so null has to be turned away before the loop.
    // GetPropRemainsName has no test of its own and relies on this one.
    if (name == nullptr) return nullptr;
    // The loop variable must stay a reference: its address is returned, and a copy would be gone
    // once the function ends.
    for (const PropTypeRecord& record : kPropTypes) {
        // Compares characters rather than pointers, so a name held in some other buffer matches
        // too. The match is exact in case and length: "Tree1" and "tree" both miss. The first hit
        // can end the search because no second row has the name.
        if (std::strcmp(record.name, name) == 0) return &record;
    }
    // An unknown name is an ordinary outcome here, reported by null alone, and the caller decides
    // what it means.
    return nullptr;
}

// Goes one step along a chain of remains per call: "appletree" gives "noappletree", that gives
// "applestump", and "applestump" gives null, which ends the chain. The result is a name, so its
// row still has to be looked up with FindPropTypeRecord. Each remains name in the table is also
// the name of a row; a new row must keep to this by hand, because the compile-time check does not
// cover that column and a misspelt name would only show as a failed search.
const char* GetPropRemainsName(const char* name) {
    const PropTypeRecord* record = FindPropTypeRecord(name);
    // Null has two meanings here: the name is unknown, or the kind is known and leaves nothing, as
    // "rock1" does. A caller that must tell them apart has to look up the record itself.
    return record != nullptr ? record->remainsName : nullptr;
}
