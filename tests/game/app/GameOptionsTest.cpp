/*
 * Checks the saved options: their defaults, the bytes of global.opt, and the repair of values read
 * from it. Most tests build a body by hand at fixed offsets, seal it with a CRC, write it to a
 * scratch folder and load it through the application's save directory. The rest cover the lookups
 * between game keys, prompts and host codes, and the desktop input that feeds them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/AudioDevice.h"
#include "engine/core/Crc16.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/SoundManager.h"
#include "engine/platform/host/DesktopInput.h"
#include "game/app/GameOptions.h"
#include "tests/engine/core/ScratchFolder.h"
#include "tests/support/TestApplication.h"

namespace {

// The CRC covers bytes 0 to 211 and is stored in the two bytes at 212; the last two bytes stay
// zero.
constexpr size_t kBodySize = 216;

// Lets the sound manager initialise without audio hardware; the pull function is dropped, so it is
// not called from here.
class CSilentDevice : public CAudioDevice {
public:
    bool Open(int32_t /*rate*/, AudioPullFunction /*pull*/, void* /*context*/) override { return true; }
    void Pause() override {}
    void Resume() override {}
    void Close() override {}
};

// Copies instead of casting the pointer, so the offset need not be aligned. The caller keeps the
// offset and the size of T within the vector.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <typename T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Has to come after the last change to the first 212 bytes, or the body no longer matches its
// check.
void Seal(std::vector<uint8_t>& bytes) {
    Put<uint16_t>(bytes, 212, Crc16(bytes.data(), 212));
}

class GameOptionsTest : public testing::Test {
protected:
    // Points saving and loading at the scratch folder, so that the tests can write and read the
    // same file directly through OptionsFile.
    void SetUp() override { app.saveDirectory = folder.Folder() + "\\"; }

    std::string OptionsFile() const { return folder.Path("global.opt"); }

    // A body as the game writes it, every field with a value of its own, sealed with its check.
    static std::vector<uint8_t> DistinctBody() {
        // The values all lie in the range that loading accepts, 72 and 23 being the highest for
        // their fields. Loading therefore changes none of them, and a later save can be compared
        // with these bytes.
        std::vector<uint8_t> bytes(kBodySize, 0);
        Put<int32_t>(bytes, 0, 554);
        bytes[4] = 0;
        Put<int32_t>(bytes, 8, 70);
        bytes[12] = 1;
        Put<int32_t>(bytes, 16, 30);
        bytes[20] = 1;
        // Keys 1 to 9 get 101 to 109. Entry 0 and those above 9 stay zero because loading clears
        // them, which would spoil the comparison after a save.
        for (int k = 0; k < 32; ++k)
            Put<int32_t>(bytes, 24 + 4 * k, k == 0 || k > 9 ? 0 : 100 + k);
        for (int k = 6; k <= 9; ++k)
            bytes[152 + k] = 1;
        Put<int32_t>(bytes, 184, 2);
        // The reserved fields get values other than zero, so that a save which dropped them would
        // show.
        Put<int16_t>(bytes, 188, -7);
        Put<int16_t>(bytes, 190, 1234);
        Put<int32_t>(bytes, 192, 0x5A5A1234);
        bytes[196] = 0;
        bytes[197] = 0;
        bytes[198] = 72;
        bytes[199] = 23;
        Put<int32_t>(bytes, 200, 55);
        Put<int32_t>(bytes, 204, 57);
        Put<int32_t>(bytes, 208, -99);
        Seal(bytes);
        return bytes;
    }

    CScratchFolder folder;
    CTestApplication app;
};

TEST_F(GameOptionsTest, ResetGivesTheDefaultsAndTheKeyTable) {
    CGameOptions options;
    // Set to values other than the defaults first, so that Reset has to write these fields and
    // cannot pass on what the constructor left.
    options.soundVolume = 3;
    options.tipIndex = 9;
    options.reservedWord = 5;
    options.Reset();
    EXPECT_EQ(options.size, 224);
    EXPECT_EQ(options.BodySize(), 216);
    EXPECT_EQ(options.version, 555);
    EXPECT_TRUE(options.soundOn);
    EXPECT_EQ(options.soundVolume, 50);
    EXPECT_TRUE(options.musicOn);
    EXPECT_EQ(options.musicVolume, 50);
    EXPECT_FALSE(options.muteAll);
    EXPECT_EQ(options.orientation, 0);
    EXPECT_EQ(options.scrollMomentum, 1);
    EXPECT_EQ(options.instantJump, 1);
    EXPECT_EQ(options.tipIndex, 0);
    EXPECT_EQ(options.funFactIndex, 0);
    EXPECT_EQ(options.reservedWord, 0);
    EXPECT_EQ(options.secondKeyCode8, 0);
    EXPECT_EQ(options.secondKeyCode9, 0);
    // Keys 1 to 5 have codes but cannot be remapped; 6 to 9 can be, and of these 6 and 7 start
    // with no code.
    const int32_t codes[10] = {0, 37, 39, 38, 40, 13, 0, 0, 49, 51};
    const uint8_t remappable[10] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(options.keyCodes[k], codes[k]) << k;
        EXPECT_EQ(options.keyRemappable[k], remappable[k]) << k;
    }
    for (int k = 10; k < 32; ++k)
        EXPECT_EQ(options.keyCodes[k], 0) << k;
}

TEST_F(GameOptionsTest, RestoringTheKeyMapClearsTheSecondCodesAndKeepsTheRest) {
    CGameOptions options;
    options.Reset();
    options.keyCodes[6] = 65;
    options.keyCodes[8] = 66;
    options.keyRemappable[9] = 0;
    options.secondKeyCode8 = 67;
    options.secondKeyCode9 = 68;
    options.soundVolume = 20;
    // Puts back the codes, the remappable flags and both second codes. The volume of 20 shows that
    // it stops there, where Reset would have given 50.
    options.ResetKeyBindings();
    EXPECT_EQ(options.keyCodes[6], 0);
    EXPECT_EQ(options.keyCodes[8], 49);
    EXPECT_EQ(options.keyRemappable[9], 1);
    EXPECT_EQ(options.secondKeyCode8, 0);
    EXPECT_EQ(options.secondKeyCode9, 0);
    EXPECT_EQ(options.soundVolume, 20);
}

TEST_F(GameOptionsTest, AWrittenFileFollowsTheLayoutByteForByte) {
    CGameOptions options;
    options.Reset();
    options.soundOn = false;
    options.soundVolume = 70;
    options.musicVolume = 30;
    options.muteAll = true;
    options.keyCodes[6] = 65;
    options.keyCodes[7] = 66;
    options.orientation = -2;
    options.scrollMomentum = 0;
    options.instantJump = 1;
    options.tipIndex = 12;
    options.funFactIndex = 5;
    options.secondKeyCode8 = 97;
    options.secondKeyCode9 = 99;
    ASSERT_TRUE(options.Save(&app));

    const std::vector<uint8_t> bytes = ReadWholeFile(OptionsFile());
    ASSERT_EQ(bytes.size(), kBodySize);
    // Starting from zeros also pins down the bytes not set below: the gaps after the single-byte
    // flags, such as 5 to 7, and the reserved fields must be written as zero.
    std::vector<uint8_t> expected(kBodySize, 0);
    Put<int32_t>(expected, 0, 555);
    expected[4] = 0;
    Put<int32_t>(expected, 8, 70);
    expected[12] = 1;
    Put<int32_t>(expected, 16, 30);
    expected[20] = 1;
    const int32_t codes[10] = {0, 37, 39, 38, 40, 13, 65, 66, 49, 51};
    for (int k = 0; k < 10; ++k)
        Put<int32_t>(expected, 24 + 4 * k, codes[k]);
    // One byte for each of the 32 keys starts at 152, right after the 32 codes of four bytes at
    // 24: 24 + 128 = 152.
    for (int k = 6; k <= 9; ++k)
        expected[152 + k] = 1;
    Put<int32_t>(expected, 184, -2);
    expected[196] = 0;
    expected[197] = 1;
    expected[198] = 12;
    expected[199] = 5;
    Put<int32_t>(expected, 200, 97);
    Put<int32_t>(expected, 204, 99);
    // Sealed last, when the expected body is complete, so the comparison covers the check as well.
    Seal(expected);
    EXPECT_EQ(bytes, expected);
    // Saving also leaves the new check in the record, not just in the file.
    EXPECT_EQ(options.storedCrc, At<uint16_t>(expected, 212));
}

TEST_F(GameOptionsTest, ReadingAndWritingKeepsEveryFieldWithTheReservedOnes) {
    // Version 554 differs from the 555 that Reset sets. It must be accepted, and it must also be
    // written back unchanged for the final comparison to hold.
    const std::vector<uint8_t> original = DistinctBody();
    ASSERT_TRUE(WriteWholeFile(OptionsFile(), original));
    CGameOptions options;
    options.Reset();
    ASSERT_TRUE(options.Load(&app));
    EXPECT_EQ(options.version, 554) << "the version is never compared";
    EXPECT_EQ(options.soundVolume, 70);
    EXPECT_EQ(options.keyCodes[9], 109);
    EXPECT_EQ(options.reservedShortA, -7);
    EXPECT_EQ(options.reservedShortB, 1234);
    EXPECT_EQ(options.reservedWord, 0x5A5A1234);
    EXPECT_EQ(options.reservedTail, -99);
    EXPECT_EQ(options.tipIndex, 72);
    EXPECT_EQ(options.funFactIndex, 23);
    EXPECT_EQ(options.secondKeyCode8, 55);
    EXPECT_EQ(options.secondKeyCode9, 57);

    // Emptied first, so that the equal bytes can only come from the save and not from the file
    // written at the start.
    ASSERT_TRUE(WriteWholeFile(OptionsFile(), {}));
    ASSERT_TRUE(options.Save(&app));
    EXPECT_EQ(ReadWholeFile(OptionsFile()), original);
}

TEST_F(GameOptionsTest, ADamagedFileIsRefusedWhole) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> wrongCheck = DistinctBody();
    // Only the stored check is altered; the data it covers is intact.
    wrongCheck[212] ^= 1;
    std::vector<uint8_t> changedByte = DistinctBody();
    // Byte 100 belongs to key code 19, an entry that loading would clear anyway. The file must
    // still be refused, because the check is made over the raw bytes.
    changedByte[100] ^= 0x40;
    std::vector<uint8_t> shortFile = DistinctBody();
    // The lost byte is 215, which lies past both the checked data and the CRC. Refusal here has to
    // come from the length, and the same goes for the extra byte below.
    shortFile.pop_back();
    std::vector<uint8_t> longFile = DistinctBody();
    longFile.push_back(0);
    const Case cases[] = {{"wrong check", wrongCheck},
                          {"a changed byte", changedByte},
                          {"215 bytes", shortFile},
                          {"217 bytes", longFile},
                          {"empty", {}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(OptionsFile(), c.bytes));
        CGameOptions options;
        // The defaults differ from the body's 70, 55 and 72, so a load that copied some fields
        // before refusing would be noticed.
        options.Reset();
        EXPECT_FALSE(options.Load(&app)) << c.what;
        EXPECT_EQ(options.soundVolume, 50) << c.what << ": the record is left as it was";
        EXPECT_EQ(options.secondKeyCode8, 0) << c.what;
        EXPECT_EQ(options.tipIndex, 0) << c.what;
    }
    CGameOptions options;
    EXPECT_FALSE(options.Load(&app)) << "a missing file";
}

// A hand-edited file passes its check with any values; each field must come back inside its range, and the
// sound manager must take the volumes as the application hands them on.
TEST_F(GameOptionsTest, FieldsAtTheirExtremesAreBroughtIntoRange) {
    // Values on both sides of the limits: 101 is just over the top volume, and 255 and 256 lie on
    // either side of the highest key code.
    const int32_t extremes[] = {INT32_MIN, -3, -1, 0, 101, 255, 256, INT32_MAX};
    for (int32_t value : extremes) {
        std::vector<uint8_t> bytes = DistinctBody();
        Put<int32_t>(bytes, 8, value);
        Put<int32_t>(bytes, 16, value);
        for (int k = 0; k < 32; ++k)
            Put<int32_t>(bytes, 24 + 4 * k, value);
        // Single-byte fields take the low byte of the value, so 256 and INT32_MIN become 0 while
        // -3 becomes 253.
        for (int k = 0; k < 32; ++k)
            bytes[152 + k] = static_cast<uint8_t>(value);
        Put<int32_t>(bytes, 184, value);
        for (size_t at : {196, 197, 198, 199})
            bytes[at] = static_cast<uint8_t>(value);
        Put<int32_t>(bytes, 200, value);
        Put<int32_t>(bytes, 204, value);
        // Without a fresh check the load would be refused before it reached the values.
        Seal(bytes);
        ASSERT_TRUE(WriteWholeFile(OptionsFile(), bytes));
        CGameOptions options;
        options.Reset();
        ASSERT_TRUE(options.Load(&app)) << value;

        EXPECT_EQ(options.soundVolume, std::clamp(value, 0, 100)) << value;
        EXPECT_EQ(options.musicVolume, std::clamp(value, 0, 100)) << value;
        // Zero counts as a code here, meaning no binding. Keys 6 to 9 and the second codes may
        // keep it, but keys 1 to 5 may not: with 0 or 256 in the file key 1 goes back to 37, while
        // key 6 ends as 0 in both cases.
        const bool isCode = value >= 0 && value <= 255;
        const int32_t defaults[6] = {0, 37, 39, 38, 40, 13};
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(options.keyCodes[k], isCode && value != 0 ? value : defaults[k])
                << value << ": key " << k;
        for (int k = 6; k <= 9; ++k)
            EXPECT_EQ(options.keyCodes[k], isCode ? value : 0) << value << ": key " << k;
        for (int k : {0, 10, 31})
            EXPECT_EQ(options.keyCodes[k], 0) << value << ": entry " << k;
        // A flag byte other than zero comes back as exactly 1, so 253 and 255 do not survive as
        // they are.
        for (uint8_t flag : options.keyRemappable)
            EXPECT_EQ(flag, static_cast<uint8_t>(value) != 0 ? 1 : 0) << value;
        // The accepted orientations are four separate values, so a plain range test would wrongly
        // let -1 pass.
        EXPECT_TRUE(options.orientation == 0 || options.orientation == -2 || options.orientation == 1 ||
                    options.orientation == 2)
            << value;
        EXPECT_LE(options.scrollMomentum, 1) << value;
        EXPECT_LE(options.instantJump, 1) << value;
        EXPECT_LE(options.tipIndex, 72) << value;
        EXPECT_LE(options.funFactIndex, 23) << value;
        EXPECT_EQ(options.secondKeyCode8, isCode ? value : 0) << value;
        EXPECT_EQ(options.secondKeyCode9, isCode ? value : 0) << value;

        // Needed before Init, and taken back once the volumes are set, so that the silent device
        // does not stay behind for other tests.
        SetAudioDeviceFactory([]() -> CAudioDevice* { return new CSilentDevice; });
        CSoundManager sound(&app);
        ASSERT_TRUE(sound.Init());
        sound.SetSoundVolume(options.soundVolume);
        sound.SetMusicVolume(options.musicVolume);
        SetAudioDeviceFactory(nullptr);
        // Only the bounds are checked, as the manager need not return exactly the number it was
        // given.
        EXPECT_GE(sound.GetSoundVolume(), 0) << value;
        EXPECT_LE(sound.GetSoundVolume(), 100) << value;
        EXPECT_GE(sound.GetMusicVolume(), 0) << value;
        EXPECT_LE(sound.GetMusicVolume(), 100) << value;
    }
}

TEST_F(GameOptionsTest, TheControlsPageNumbersItsRowsByPrompt) {
    // Keys 7, 8, 9 and 6 have the prompts 0, 1, 2 and 3. The other keys answer 0 too, so a 0 does
    // not prove that the key is 7.
    const int promptOfKey[12] = {0, 0, 0, 0, 0, 0, 3, 0, 1, 2, 0, 0};
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ(KeyPromptIndex(key), promptOfKey[key]) << key;
    EXPECT_EQ(KeyPromptIndex(-1), 0);
    // Prompts outside 0 to 3, here 4 and -1, fall back to key 7.
    const int keyOfPrompt[5] = {7, 8, 9, 6, 7};
    for (int prompt = 0; prompt < 5; ++prompt)
        EXPECT_EQ(KeyOfPrompt(prompt), keyOfPrompt[prompt]) << prompt;
    EXPECT_EQ(KeyOfPrompt(-1), 7);
}

TEST_F(GameOptionsTest, AHostCodeFindsTheLowestGameKeyBoundToIt) {
    CGameOptions options;
    options.Reset();
    // Keys 8 and 9 now share 49, and the lower one must win. This also leaves 51 without a key, so
    // looking it up gives 0.
    options.keyCodes[9] = 49;
    // Neither a second code nor an entry above key 9 takes part in the search, so 90 and 91 find
    // no key.
    options.secondKeyCode8 = 90;
    options.keyCodes[20] = 91;
    struct Case {
        int32_t code;
        int key;
    };
    // Code 0 gives 0 although keys 6 and 7 hold it; an unbound key must not match.
    const Case cases[] = {{37, 1}, {39, 2}, {38, 3}, {40, 4}, {13, 5}, {49, 8},
                          {51, 0}, {90, 0}, {91, 0}, {0, 0},  {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(options.GameKeyOfCode(c.code), c.key) << c.code;
}

// Keys 6 and 7 are unbound (code 0), so a key event of code 0 would reach them.
TEST_F(GameOptionsTest, TheDesktopHostNeverSendsKeyCode0) {
    CDesktopInput input;
    CDynArray<HostEvent> events(16);
    std::vector<DesktopKey> keys = {DesktopKey::None,      DesktopKey::Space, DesktopKey::Left,
                                    DesktopKey::Right,     DesktopKey::Up,    DesktopKey::Down,
                                    DesktopKey::Enter,     DesktopKey::F1,    DesktopKey::F2,
                                    DesktopKey::Backspace, DesktopKey::Escape};
    // Adds the key for each of the 256 char values to the named ones. DesktopKey::None is in the
    // list as well, since it is the likeliest to give code 0.
    for (int c = 0; c < 256; ++c)
        keys.push_back(DesktopKeyOfChar(static_cast<char>(c)));
    for (size_t i = 0; i < keys.size(); ++i) {
        // Cycles through the slots, so the index stays in range however long the list is.
        const auto slot = static_cast<int32_t>(i % CDesktopInput::SlotCount);
        input.PressKey(slot, keys[i], false, events);
        input.PressKey(slot, keys[i], true, events);
        input.ReleaseKey(slot, events);
        // The slot has already been released, so this covers a release with no key held.
        input.ReleaseKey(slot, events);
    }
    std::string text;
    // Starts at 1 because a zero character would end the C string early.
    for (int c = 1; c < 256; ++c)
        text.push_back(static_cast<char>(c));
    input.TypeText(text.c_str(), events);
    int keyEvents = 0;
    for (const HostEvent& event : events) {
        // Other kinds of event may carry 0, so only key events are tested.
        if (event.type != HostEventType::KeyDown && event.type != HostEventType::KeyUp) continue;
        ++keyEvents;
        EXPECT_NE(event.code, 0);
    }
    // Guards against an empty pass: with no key events the loop above would check nothing.
    EXPECT_GT(keyEvents, 40);
}

}  // namespace
