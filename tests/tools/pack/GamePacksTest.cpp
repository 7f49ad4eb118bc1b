#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/PakFile.h"
#include "tests/tools/pack/PackReading.h"

namespace {

std::vector<uint8_t> ReadSystemFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GamePacks, CommonPackHoldsTheSoundsAsTheToolsMadeThem) {
    CPakFile pack(nullptr);
    ASSERT_EQ(pack.Open(EnginePath(DV_PACK_DIR, "_game_common.pak").c_str()), kPakSuccess);
    const char* const files[] = {
        "bridgebuild.ogg",   "characterarrive.ogg", "completed.ogg",
        "construction.ogg",  "destroybuilding.ogg", "explosiondynomite.ogg",
        "dynomite.ogg",      "gothome.ogg",         "gunfire3.ogg",
        "irrigation.ogg",    "newtask.ogg",         "pickupwood.ogg",
        "pickupfood.ogg",    "pickupgold.ogg",      "rifle2.ogg",
        "tutpopup.ogg",      "trainpassing.ogg",    "salute.ogg",
        "disasterstart.ogg", "trainarriving.ogg",   "trainleaving.ogg",
        "dustvale.s3m",
    };
    for (const char* file : files) {
        const ReadEntry entry = ReadPackEntry(pack, (std::string("Sounds\\") + file).c_str());
        ASSERT_EQ(entry.result, kPakSuccess) << file;
        const std::vector<uint8_t> made = ReadSystemFile(std::string(DV_SOUNDS_DIR) + "/" + file);
        ASSERT_FALSE(made.empty()) << file;
        EXPECT_EQ(entry.bytes, made) << file;
    }
}

}  // namespace
