/*
 * Holds the packed sounds to the files on disk: each name in the sound list is looked up in the
 * common pack, unpacked and compared byte for byte with the file of that name in the sounds
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/PakFile.h"
#include "tests/support/SoundList.h"
#include "tests/tools/pack/PackReading.h"

namespace {

std::vector<uint8_t> ReadSystemFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GamePacks, CommonPackHoldsTheSoundsAsTheToolsMadeThem) {
    CPakFile pack(nullptr);
    ASSERT_EQ(pack.Open(EnginePath(DV_PACK_DIR, "_game_common.pak").c_str()), kPakSuccess);
    const std::vector<SoundListLine> sounds = ReadSoundList(DV_SOUND_LIST);
    ASSERT_EQ(sounds.size(), 22u) << "the 21 effects and the music";
    for (const SoundListLine& sound : sounds) {
        const std::string& file = sound.file;
        const ReadEntry entry = ReadPackEntry(pack, ("Sounds\\" + file).c_str());
        ASSERT_EQ(entry.result, kPakSuccess) << file;
        const std::vector<uint8_t> made = ReadSystemFile(std::string(DV_SOUNDS_DIR) + "/" + file);
        // ReadSystemFile gives an empty vector for a file it cannot open, so a missing file stops
        // the test here.
        ASSERT_FALSE(made.empty()) << file;
        EXPECT_EQ(entry.bytes, made) << file;
    }
}

}  // namespace
