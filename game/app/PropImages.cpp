/*
 * Fills the game's sprite bank in a single loader step. LoadPropImages first adds a sheet for each
 * row of kPropImages, then runs the image list files through LoadImageListFile, and last takes the
 * tasks dialog's frame out again on devices that do not show it. Each stage starts only if the one
 * before it succeeded, and the first failure ends the call with false, which the loader screen
 * treats as fatal. Nothing is undone then: sheets added so far stay in the bank.
 */
#include "game/app/PropImages.h"

#include "engine/core/HeapString.h"
#include "engine/graphics/ImageResourceList.h"
#include "engine/ui/ImageListFile.h"
#include "game/app/TheGameGame.h"
#include "game/common/DeviceType.h"

namespace {

// Names relative to the UI base directory, read in this order. All nine must load; the first that
// fails keeps the rest from being read.
constexpr const char* kImageListFiles[] = {
    "terrain_sprites.txt", "building_sprites.txt", "hud_sprites.txt",
    "char_sprites.txt",    "char_portraits.txt",   "build_panel_sprites.txt",
    "map_sprites.txt",     "train_sprites.txt",    "alert_sprites.txt",
};

// The result is a string of its own, so a caller must keep it alive for as long as it uses a
// pointer from CStr().
CHeapString Joined(const char* head, const char* tail) {
    CHeapString joined;
    CHeapString::Concat(joined, CHeapString(head), CHeapString(tail));
    return joined;
}

bool AddPropSheets(CImageResourceList& bank) {
    for (const PropImage& prop : kPropImages) {
        // The prop cliff_04 gives props\cliff_10 and props\cliff_alpha_10 here: the paths come
        // from the file and alpha columns, while the bank gets the sheet under the name column. No
        // file extension is added at this point.
        const CHeapString colour = Joined("props\\", prop.file);
        // Rows without an alpha file are added too; the null is caught here so that Joined never
        // builds a string from it.
        const CHeapString alpha = prop.alpha != nullptr ? Joined("props\\", prop.alpha) : CHeapString("");
        if (!bank.AddSheet(prop.name, colour.CStr(), alpha.CStr(), 1, 1)) return false;
    }
    return true;
}

bool LoadImageLists(CTheGameGame& game) {
    CHeapString folder;
    game.GetUiBaseDirectory(folder);
    for (const char* file : kImageListFiles) {
        CHeapString path;
        // Folder and file name are joined as they are; no separator is put between them here.
        CHeapString::Concat(path, folder, CHeapString(file));
        if (!LoadImageListFile(&game, path)) return false;
    }
    return true;
}

}  // namespace

// Each row holds the bank's name, the colour file and the alpha file. Name and file can differ:
// the prop cliff_04 uses the file cliff_10, the file cliff_04 belongs to cliff_11, and applestump
// and smtreestump share one pair of files. The alpha name does not follow one pattern either, as
// cliff_alpha_01 and barrel_alpha show, and null means the prop has none. Keep the rows in step
// with kPropImageCount: too many do not compile, too few leave rows with null names that
// AddPropSheets would still walk.
const PropImage kPropImages[kPropImageCount] = {
    {"applestump", "appletree_stump", "appletree_stump_alpha"},
    {"appletree", "appletree", "appletree_alpha"},
    {"banditpropdownright", "banditmale_prop", "banditmale_prop_alpha"},
    {"banditpropdownleft", "banditfem_prop", "banditfem_prop_alpha"},
    {"barrel", "barrel", "barrel_alpha"},
    {"barrel2", "barrel2", "barrel2_alpha"},
    {"barrels3", "barrels3", "barrels3_alpha"},
    {"bones", "bones", "bones_alpha"},
    {"bush", "bush", "bush_alpha"},
    {"cacti1", "cacti1", "cacti1_alpha"},
    {"cacti2", "cacti2", "cacti2_alpha"},
    {"cemetery", "cemetery", "cemetery_alpha"},
    {"cliff_01", "cliff_01", "cliff_alpha_01"},
    {"cliff_02", "cliff_02", "cliff_alpha_02"},
    {"cliff_03", "cliff_03", "cliff_alpha_03"},
    {"cliff_04", "cliff_10", "cliff_alpha_10"},
    {"cliff_05", "cliff_09", "cliff_alpha_09"},
    {"cliff_06", "cliff_06", "cliff_alpha_06"},
    {"cliff_07", "cliff_07", "cliff_alpha_07"},
    {"cliff_08", "cliff_08", "cliff_alpha_08"},
    {"cliff_09", "cliff_11", "cliff_alpha_11"},
    {"cliff_10", "cliff_12", "cliff_alpha_12"},
    {"cliff_11", "cliff_04", "cliff_alpha_04"},
    {"cliff_12", "cliff_13", nullptr},
    {"cliff_13", "cliff_05", "cliff_alpha_05"},
    {"cliff_14", "cliff_14", "cliff_alpha_14"},
    {"cliff_15", "cliff_15", "cliff_alpha_15"},
    {"cliff_16", "cliff_16", "cliff_alpha_16"},
    {"cliff_17", "cliff_17", "cliff_alpha_17"},
    {"cliff_18", "cliff_18", "cliff_alpha_18"},
    {"cliff_19", "cliff_19", "cliff_alpha_19"},
    {"cliff_20", "cliff_20", "cliff_alpha_20"},
    {"cliff_21", "cliff_21", "cliff_alpha_21"},
    {"cliff_22", "cliff_22", "cliff_alpha_22"},
    {"cliff_23", "cliff_23", "cliff_alpha_23"},
    {"cliff_24", "cliff_24", "cliff_alpha_24"},
    {"cliff_25", "cliff_25", "cliff_alpha_25"},
    {"cliff_26", "cliff_26", "cliff_alpha_26"},
    {"cliff_27", "cliff_27", "cliff_alpha_27"},
    {"cliff_28", "cliff_28", "cliff_alpha_28"},
    {"cliff_29", "cliff_29", "cliff_alpha_29"},
    {"cowbones", "cowbones", "cowbones_alpha"},
    {"cowleft", "cow_base", "cow_base_alpha"},
    {"crate", "goodie_crate", "goodie_crate_alpha"},
    {"deadtree", "deadtree", "deadtree_alpha"},
    {"deadstump", "deadtreestump", "deadtreestump_alpha"},
    {"drybush2", "drybush2", "drybush2_alpha"},
    {"fence", "fence", "fence_alpha"},
    {"fence2", "fence2", "fence2_alpha"},
    {"fence3", "fence_diag", "fence_diag_alpha"},
    {"fence4", "fence_diag2", "fence_diag2_alpha"},
    {"firepit", "firepit", "firepit_alpha"},
    {"gazebo", "gazebo", "gazebo_alpha"},
    {"gemred", "goodie_gemred", "goodie_gemred_alpha"},
    {"gempurple", "goodie_gempurple", "goodie_gempurple_alpha"},
    {"gemblue", "goodie_gemblue", "goodie_gemblue_alpha"},
    {"gemdiamond", "goodie_gemdiamond", "goodie_gemdiamond_alpha"},
    {"geyser", "geyser", "geyser_alpha"},
    {"goldcashe1", "goodie_goldcashe1", "goodie_goldcashe1_alpha"},
    {"goldcashe2", "goodie_goldcashe2", "goodie_goldcashe2_alpha"},
    {"goldvein", "goldmine_new", "goldmine_new_alpha"},
    {"goldvein_collapse", "collapsedmine", "collapsedmine_alpha"},
    {"goodie_treasure", "treasurechests", "treasurechests_alpha"},
    {"horsebones", "horsebones", "horsebones_alpha"},
    {"horsedownleft", "horse_downleft", "horse_downleft_alpha"},
    {"horsedownright", "horse_downright", "horse_downright_alpha"},
    {"horseshoe", "goodie_horseshoe", "goodie_horseshoe_alpha"},
    {"joshuatree", "joshuatree", "joshuatree_alpha"},
    {"largecactus1", "largecactus1", "largecactus1_alpha"},
    {"largecactus2", "largecactus2", "largecactus2_alpha"},
    {"log", "log", "log_alpha"},
    {"log2", "log2", "log2_alpha"},
    {"mapall", "goodie_mapall", "goodie_mapall_alpha"},
    {"mapdownleft", "goodie_mapdownleft", "goodie_mapdownleft_alpha"},
    {"mapdownright", "goodie_mapdownright", "goodie_mapdownright_alpha"},
    {"mapupleft", "goodie_mapupleft", "goodie_mapupleft_alpha"},
    {"mapupright", "goodie_mapupright", "goodie_mapupright_alpha"},
    {"noappletree", "noappletree", "noappletree_alpha"},
    {"outhouse", "outhouse", "outhouse_alpha"},
    {"pearcactus", "pearcactus", "pearcactus_alpha"},
    {"pelt", "goodie_pelt", "goodie_pelt_alpha"},
    {"rabbithole", "rabbithole", "rabbithole_alpha"},
    {"redtree", "redtree", "redtree_alpha"},
    {"redstump", "redtree_stump", "redtree_stump_alpha"},
    {"rock_grey", "rock_grey", "rock_grey_alpha"},
    {"rock1", "rock1", "rock1_alpha"},
    {"rock2", "rock2", "rock2_alpha"},
    {"rock3", "rock3", "rock3_alpha"},
    {"rocky1", "rocky1", "rocky1_alpha"},
    {"rocky2", "rocky2", "rocky2_alpha"},
    {"smallcacti", "smallcacti", "smallcacti_alpha"},
    {"smallcacti2", "smallcacti2", "smallcacti2_alpha"},
    {"smredtree", "smredtree", "smredtree_alpha"},
    {"smtreestump", "appletree_stump", "appletree_stump_alpha"},
    {"statue", "mayorstatue", "mayorstatue_alpha"},
    {"stumpypoo", "stump", "stump_alpha"},
    {"tooth", "goodie_tooth", "goodie_tooth_alpha"},
    {"tree_bluejay", "tree_bluejay", "tree_bluejay_alpha"},
    {"tree1", "tree1", "tree1_alpha"},
    {"tree3", "tree3", "tree3_alpha"},
    {"tree2", "tree2", "tree2_alpha"},
    {"treestump_bluejay", "treestump_bluejay", "treestump_bluejay_alpha"},
    {"treestumb1", "tree1stump", "tree1stump_alpha"},
    {"treestumb2", "tree2stumb", "tree2stump_alpha"},
    {"treestumb3", "tree3stump", "tree3stump_alpha"},
    {"treestumb4", "tree4stump", "tree4stump_alpha"},
    {"wagon", "goodie_wagon", "goodie_wagon_alpha"},
    {"wall", "wall", "wall_alpha"},
    {"wallcorner", "wallcorner", "wallcorner_alpha"},
    {"wallside", "wallside", "wallside_alpha"},
    {"waterfall_01", "waterfall_01", "waterfall_alpha_01"},
    {"waterfall_02", "waterfall_03", nullptr},
    {"waterfall_03", "waterfall_02", "waterfall_alpha_02"},
    {"waterfall_04", "waterfall_04", "waterfall_alpha_04"},
    {"waterfall_05", "waterfall_05", "waterfall_alpha_05"},
    {"waterfall_06", "waterfall_06", nullptr},
    {"waterfall_07", "waterfall_07", nullptr},
    {"woodpile", "goodie_wood", "goodie_wood_alpha"},
};

bool LoadPropImages(CTheGameGame& game) {
    // The null test must come first, since the next operand dereferences spriteBank. The sheets go
    // in before the lists are read.
    if (game.spriteBank == nullptr || !AddPropSheets(*game.spriteBank) || !LoadImageLists(game)) return false;
    // Only the square screen shows the tasks dialog's frame.
    if (game.GetDeviceType() != kDeviceSquare) game.spriteBank->Remove("dlgTasks");
    return true;
}
