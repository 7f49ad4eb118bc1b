/*
 * Runs the global options record through reset, save and load against a real file, global.opt, in
 * a scratch folder. The fixture hands Save and Load a file context that names this folder, so a
 * test can read the written bytes, change them and load them again. A derived record with a longer
 * body goes the same way, its own encode and decode steps being reached through virtual calls.
 * Other tests make the write, the flush or the rename fail and compare the file with its bytes
 * from before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Crc16.h"
#include "engine/core/FileContext.h"
#include "engine/core/GlobalOptions.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/PakFile.h"
#include "tests/engine/core/FaultyFiles.h"
#include "tests/engine/core/PackMaker.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

// Hands out the folder string as it was given. The fixture passes it with a trailing backslash,
// which the file name then follows directly.
class CSaveFolderContext : public CFileContext {
public:
    explicit CSaveFolderContext(std::string saveFolder) : folder(std::move(saveFolder)) {}
    void GetSaveDirectory(CHeapString& out) override { out = folder.c_str(); }
    std::string folder;
};

// A record as a game would extend it: a field after the base's, a checksum the body must match, and key
// defaults of its own.
class CExtendedOptions : public CGlobalOptions {
public:
    // The eight extra bytes lengthen the body from 188 to 196: extra at 188 to 191, the checksum
    // at 192 and 193, and two bytes that neither method below touches.
    CExtendedOptions() : CGlobalOptions(kBaseRecordSize + 8) {}

    // Sets slot 6 alone and does not call the base. After Reset slot 1 still holds 37, so the
    // base's own defaults do not depend on this override.
    void ResetKeyBindings() override {
        keyCodes[6] = 49;
        keyRemappable[6] = 1;
    }

    int32_t extra = 0;

protected:
    // The order matters: the checksum covers bytes 0 to 191, so the base fields and extra must be
    // in place before it is computed. Its own two bytes lie just past that range.
    void EncodeBody(uint8_t* body) const override {
        CGlobalOptions::EncodeBody(body);
        std::memcpy(body + 188, &extra, 4);
        const uint16_t crc = Crc16(body, 192);
        std::memcpy(body + 192, &crc, 2);
    }
    // Compares the checksum before assigning anything, so a refused body leaves the record's
    // fields as they were.
    bool DecodeBody(const uint8_t* body) override {
        uint16_t crc = 0;
        std::memcpy(&crc, body + 192, 2);
        if (crc != Crc16(body, 192)) return false;
        std::memcpy(&extra, body + 188, 4);
        return CGlobalOptions::DecodeBody(body);
    }
};

class GlobalOptionsTest : public ::testing::Test {
protected:
    std::string OptionsFile() const { return folder.Path("global.opt"); }

    CScratchFolder folder;
    // Built from folder, so it must stay declared after it: members are initialized in the order
    // of their declaration.
    CSaveFolderContext app{folder.Folder() + "\\"};
};

TEST_F(GlobalOptionsTest, ConstructionAndResetGiveTheDefaults) {
    CGlobalOptions options;
    // The record counts eight bytes more than the body that goes into the file: 196 against 188.
    EXPECT_EQ(options.size, 196);
    EXPECT_EQ(options.BodySize(), 188);
    EXPECT_EQ(options.version, 555);
    for (int32_t k = 0; k < CGlobalOptions::kKeyCount; ++k)
        EXPECT_EQ(options.keyCodes[k], 0);

    // These values all differ from the defaults, so the checks after Reset cannot pass on what the
    // constructor left behind.
    options.soundOn = false;
    options.soundVolume = 3;
    options.musicOn = false;
    options.musicVolume = 4;
    options.muteAll = true;
    options.orientation = -2;
    options.keyCodes[3] = 77;
    options.keyRemappable[3] = 1;
    options.keyCodes[9] = 51;
    options.Reset();
    EXPECT_TRUE(options.soundOn);
    EXPECT_EQ(options.soundVolume, 50);
    EXPECT_TRUE(options.musicOn);
    EXPECT_EQ(options.musicVolume, 50);
    EXPECT_FALSE(options.muteAll);
    EXPECT_EQ(options.orientation, 0);
    // Slot 3 goes from 77 back to 38, but slot 9 keeps the 51 set above: Reset leaves that code
    // alone. All ten remappable flags are zero afterwards, including the one set for slot 3.
    const int32_t keys[] = {0, 37, 39, 38, 40, 13, 0, 0, 0, 51};
    for (int32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(options.keyCodes[k], keys[k]) << "key " << k;
        EXPECT_EQ(options.keyRemappable[k], 0) << "key " << k;
    }

    CExtendedOptions extended;
    extended.Reset();
    EXPECT_EQ(extended.keyCodes[1], 37);
    EXPECT_EQ(extended.keyCodes[6], 49);
    EXPECT_EQ(extended.keyRemappable[6], 1);
}

TEST_F(GlobalOptionsTest, TheFileHoldsTheBodyAtItsOffsets) {
    CGlobalOptions options;
    options.Reset();
    options.soundVolume = 0x11;
    options.musicOn = false;
    options.musicVolume = 0x22;
    options.muteAll = true;
    options.keyCodes[31] = 0x33;
    options.keyRemappable[2] = 1;
    options.orientation = -2;
    ASSERT_TRUE(options.Save(&app));

    const std::vector<uint8_t> file = ReadWholeFile(OptionsFile());
    ASSERT_EQ(file.size(), 188u);
    struct Field {
        size_t offset;
        uint32_t value;
    };
    // Key codes start at offset 24 with four bytes for each slot, so slot 1 lies at 28 and slot 31
    // at 24 + 124 = 148. Slots 1 to 5 hold the defaults from Reset. The orientation of -2 reads
    // back unsigned as 0xFFFFFFFE.
    const Field words[] = {{0, 555}, {8, 0x11}, {16, 0x22},          {28, 37},         {32, 39}, {36, 38},
                           {40, 40}, {44, 13},  {24 + 4 * 31, 0x33}, {184, 0xFFFFFFFE}};
    for (const Field& f : words)
        EXPECT_EQ(GetU32(file, f.offset), f.value) << "offset " << f.offset;
    // The switches are compared as single bytes, although the next word starts four bytes further
    // on. The remappable flags take one byte per slot from 152, so slot 2 is at 154, and slot 1
    // beside it must still be zero.
    const Field bytes[] = {{4, 1}, {12, 0}, {20, 1}, {152 + 2, 1}, {152 + 1, 0}};
    for (const Field& f : bytes)
        EXPECT_EQ(file[f.offset], f.value) << "offset " << f.offset;

    CGlobalOptions loaded;
    ASSERT_TRUE(loaded.Load(&app));
    EXPECT_EQ(loaded.soundVolume, 0x11);
    EXPECT_FALSE(loaded.musicOn);
    EXPECT_TRUE(loaded.muteAll);
    EXPECT_EQ(loaded.keyCodes[31], 0x33);
    EXPECT_EQ(loaded.keyRemappable[2], 1);
    EXPECT_EQ(loaded.orientation, -2);
    // Save writes under the name with a 2 added and then renames that file over the real one, so
    // nothing may be left under the longer name.
    EXPECT_FALSE(FileExists(OptionsFile() + "2"));
}

TEST_F(GlobalOptionsTest, OnlyAWholeBodyLoads) {
    CGlobalOptions saved;
    saved.Reset();
    saved.musicVolume = 77;
    ASSERT_TRUE(saved.Save(&app));
    const std::vector<uint8_t> good = ReadWholeFile(OptionsFile());
    struct Case {
        const char* what;
        size_t length;
        bool loads;
    };
    const Case cases[] = {{"missing", 0, false},
                          {"one byte short", 187, false},
                          {"one byte long", 189, false},
                          {"exact", 188, true}};
    for (const Case& c : cases) {
        // Each case starts from a good body, so the length is what decides. 187 bytes lose the
        // last byte of the orientation, and 189 gain a zero.
        std::vector<uint8_t> bytes = good;
        bytes.resize(c.length, 0);
        // A length of zero stands for no file at all, not for an empty one.
        if (c.length == 0) {
            std::remove(OptionsFile().c_str());
        } else {
            ASSERT_TRUE(WriteWholeFile(OptionsFile(), bytes));
        }
        CGlobalOptions options;
        options.Reset();
        EXPECT_EQ(options.Load(&app), c.loads) << c.what;
        // A refused load must leave the 50 from Reset in place; the 77 from the file may appear in
        // the exact case alone.
        EXPECT_EQ(options.musicVolume, c.loads ? 77 : 50) << c.what;
    }

    // The version is no condition for loading: a body marked 554 is accepted, and the record takes
    // over that number in place of its own 555.
    std::vector<uint8_t> older = good;
    PutU32(older, 0, 554);
    ASSERT_TRUE(WriteWholeFile(OptionsFile(), older));
    CGlobalOptions options;
    EXPECT_TRUE(options.Load(&app));
    EXPECT_EQ(options.version, 554);
}

TEST_F(GlobalOptionsTest, OptionsNeverComeFromAPack) {
    // The packed file has the right length of 188, so a refusal cannot be put down to its size.
    // The source copy lies under src, not in the save folder.
    ASSERT_TRUE(WriteSources(folder, {{"global.opt", std::vector<uint8_t>(188, 0)}}));
    ASSERT_TRUE(MakePythonPack(folder, "common.zip", {{"global.opt", {}}}));
    CPakFile pack(&app);
    ASSERT_EQ(pack.Open(folder.EnginePath("common.zip").c_str()), kPakSuccess);
    app.commonPack = &pack;
    CGlobalOptions options;
    EXPECT_FALSE(options.Load(&app));
}

TEST_F(GlobalOptionsTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    CGlobalOptions options;
    options.Reset();
    ASSERT_TRUE(options.Save(&app));
    const std::vector<uint8_t> before = ReadWholeFile(OptionsFile());
    // Makes the new body differ from the one on disk, so a save that got through would show up in
    // the comparison.
    options.musicVolume = 1;
    struct Case {
        const char* what;
        int writesAllowed;
        bool failFlush;
        bool failReplace;
    };
    // With no writes allowed the first one fails. The limit of 1 << 30 is far more than a save
    // uses, so in the other two cases the flush or the rename is what fails.
    const Case cases[] = {{"the write fails", 0, false, false},
                          {"the flush fails", 1 << 30, true, false},
                          {"the rename fails", 1 << 30, false, true}};
    for (const Case& c : cases) {
        // Nothing is passed to Save, so the object's existence puts the faults in force. A new one
        // for each case keeps the settings apart.
        CFaultyFiles files;
        files.writesAllowed = c.writesAllowed;
        files.failFlush = c.failFlush;
        files.failReplace = c.failReplace;
        EXPECT_FALSE(options.Save(&app)) << c.what;
        EXPECT_EQ(ReadWholeFile(OptionsFile()), before) << c.what;
        EXPECT_FALSE(FileExists(OptionsFile() + "2")) << c.what;
    }
    // The folder does not exist, and Save reports failure instead of creating it.
    CSaveFolderContext nowhere(folder.Folder() + "\\missing\\");
    EXPECT_FALSE(options.Save(&nowhere));
    EXPECT_FALSE(options.Save(nullptr));
    EXPECT_FALSE(options.Load(nullptr));
}

// A FIFO would hold the start until something wrote to it; it is refused at once, with a message, and the
// save that follows leaves it in place.
TEST_F(GlobalOptionsTest, AnOptionsFileThatIsNoFileIsRefusedWithAMessage) {
    ASSERT_EQ(mkfifo(OptionsFile().c_str(), 0600), 0);
    CShownMessages shown;
    CGlobalOptions options;
    options.Reset();
    EXPECT_FALSE(options.Load(&app));
    ASSERT_EQ(shown.texts().size(), 1u);
    EXPECT_NE(shown.texts()[0].find(OptionsFile()), std::string::npos) << "the path as the system writes it";
    EXPECT_FALSE(options.Save(&app));
    struct stat info {};
    ASSERT_EQ(lstat(OptionsFile().c_str(), &info), 0);
    // lstat looks at the directory entry itself. Had Save renamed its new file over the path, a
    // regular file would be found here.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    ASSERT_EQ(std::remove(OptionsFile().c_str()), 0);
    EXPECT_FALSE(options.Load(&app));
    // The count is still one, so the refused Save above added no message either.
    EXPECT_EQ(shown.texts().size(), 1u) << "a missing file is a first run, not a fault";
}

TEST_F(GlobalOptionsTest, AnExtendedRecordAddsFieldsAndChecksItsBody) {
    CExtendedOptions options;
    options.Reset();
    options.extra = 0x01020304;
    options.soundVolume = 9;
    ASSERT_TRUE(options.Save(&app));
    std::vector<uint8_t> file = ReadWholeFile(OptionsFile());
    ASSERT_EQ(file.size(), 196u);
    EXPECT_EQ(GetU32(file, 188), 0x01020304u);

    CExtendedOptions loaded;
    ASSERT_TRUE(loaded.Load(&app));
    EXPECT_EQ(loaded.extra, 0x01020304);
    EXPECT_EQ(loaded.soundVolume, 9);

    // Flips the lowest bit of the sound volume, turning 9 into 8. The file keeps its length of
    // 196, so the checksum is what has to refuse it.
    file[8] ^= 1;
    ASSERT_TRUE(WriteWholeFile(OptionsFile(), file));
    CExtendedOptions refused;
    refused.Reset();
    EXPECT_FALSE(refused.Load(&app));
    EXPECT_EQ(refused.soundVolume, 50);
    EXPECT_EQ(refused.extra, 0);
}

}  // namespace
