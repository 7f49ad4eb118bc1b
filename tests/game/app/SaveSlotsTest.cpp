/*
 * Exercises the saving and resuming of games in numbered slots against a real record store in a
 * scratch folder. A recording host stands in for the application: the slots ask it for the store,
 * the selected level and the savable screen, and call back into it to write or reopen a level.
 * Tests set the host's fields, run a slot operation, then check the stored bytes, the record names
 * and the host's call list. Damaged headers are written straight into the store. The last large
 * test cuts a save at each of its file steps, using a forked child for the kills.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "game/app/SaveSlotHost.h"
#include "game/app/SaveSlots.h"
#include "game/app/ScenarioSelection.h"
#include "game/scenario/LevelTable.h"
#include "tests/engine/core/CutFiles.h"
#include "tests/engine/core/FaultyFiles.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

// A fixed clock makes record names predictable: this time appears in them as (4\1\2008) 3:05pm, so
// hour 15 turns into 3pm and minute 5 is padded to two digits.
LocalTime FixedTime() {
    return {2008, 4, 1, 15, 5};
}

std::string Text(const CHeapString& text) {
    return text.IsEmpty() ? "" : text.CStr();
}

// An unknown level or one without a title gives an empty string, so a comparison against Title
// alone could pass on two missing titles.
std::string Title(int32_t level) {
    const std::unique_ptr<LevelInfo> info(CreateLevelInfo(level));
    return info != nullptr && info->title != nullptr ? info->title : "";
}

// Copies the value in the machine's own byte order. The caller must leave room for four bytes from
// offset on.
void Put32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A header record as the game writes it: what was open, then the selection.
std::vector<uint8_t> HeaderBytes(int32_t whatWasOpen, int32_t primary, int32_t secondary, uint8_t active,
                                 int32_t checkWord = 40005) {
    // The 20 bytes start as zero, so bytes 13 to 15, between the one-byte flag and the check word,
    // stay zero. Tests that compare a whole record therefore also require the game to store zeros
    // there.
    std::vector<uint8_t> bytes(20, 0);
    Put32(bytes, 0, whatWasOpen);
    Put32(bytes, 4, primary);
    Put32(bytes, 8, secondary);
    bytes[12] = active;
    Put32(bytes, 16, checkWord);
    return bytes;
}

// Plays the application around the slots: a real save store, and screens whose saving and resuming is
// recorded. Its level write stores what a gameplay screen would: the slot's level record for the selection.
class CRecordingSlotHost : public CSaveSlotHost {
public:
    explicit CRecordingSlotHost(CRecordStoreAccess* saveStore) : store(saveStore) {}

    CRecordStoreAccess* GetSaveStore() override { return store; }
    ScenarioSelection* GetScenarioSelection() override { return &selection; }
    int32_t GetSavableScreen() override { return savableScreen; }

    // Works on the same store as the slots, so its write falls inside the save under test. The
    // call is logged before the failure switch is looked at, so a failed level write still shows
    // in calls.
    bool SaveLevelState(int32_t slot) override {
        calls.push_back("save level " + std::to_string(slot));
        // Record 3 * slot + 1 is the slot's header. Its name at this moment shows whether the old
        // header is still in place while the level is being written.
        headerNameDuringLevelWrite = Text(store->GetRecordName(3 * slot + 1));
        if (failLevelWrite) return false;
        CMemoryStream stream;
        if (!stream.AllocBuffer(64)) return false;
        const std::string state = "state of level " + std::to_string(selection.ActiveIndex());
        stream.Write(state.data(), static_cast<int32_t>(state.size()));
        // The active level picks the record: for slot 0 a primary level goes to record 2 and a
        // secondary one to record 3.
        const bool written =
            store->WriteRecord(3 * slot + (selection.IsSecondaryActive() ? 3 : 2), &stream, "level");
        // Set only after the level's own WriteRecord, so the failure hits a later replacement of
        // the file and not this write.
        if (files != nullptr) files->failReplace = failStoreAfterLevel;
        return written;
    }
    bool ResumeLevel(int32_t scenario, int32_t slot) override {
        calls.push_back("resume level " + std::to_string(scenario) + " from slot " + std::to_string(slot));
        return resumeSucceeds;
    }
    bool ResumeScenarioMap(int32_t scenario) override {
        calls.push_back("resume map " + std::to_string(scenario));
        return resumeSucceeds;
    }

    // Not owned. A test may set it to null to play an application without a store, but
    // SaveLevelState needs it set.
    CRecordStoreAccess* store;
    ScenarioSelection selection;
    // What the application has open: 0 for nothing that can be saved, otherwise kSlotHoldsLevel or
    // kSlotHoldsScenarioMap.
    int32_t savableScreen = 0;
    bool failLevelWrite = false;
    bool resumeSucceeds = true;
    // When set, the store's file can no longer be replaced once the level is written.
    CFaultyFiles* files = nullptr;
    // Has an effect only while files is set.
    bool failStoreAfterLevel = false;
    std::vector<std::string> calls;
    std::string headerNameDuringLevelWrite;
};

class SaveSlotsTest : public testing::Test {
protected:
    void SetUp() override {
        // The store is built without a file and gets one here, inside the scratch folder. Several
        // tests rely on saveresume.dat not existing until something is written.
        store.SetFile(folder.EnginePath("saveresume.dat").c_str(), nullptr);
        slots.clock = FixedTime;
    }

    bool WriteRaw(int32_t id, const std::vector<uint8_t>& bytes, const char* name) {
        CMemoryStream stream;
        // The extra byte keeps the requested size above zero when a test stores an empty record.
        // It must not become part of the record, or the header that is one byte short would be
        // read as complete.
        if (!stream.AllocBuffer(static_cast<int32_t>(bytes.size()) + 1)) return false;
        if (!bytes.empty()) stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
        return store.WriteRecord(id, &stream, name);
    }

    // The caller owns what ReadRecord returns, hence the unique_ptr. A missing record and an empty
    // one both come back as an empty vector.
    std::vector<uint8_t> ReadRaw(int32_t id) {
        const std::unique_ptr<CMemoryStream> record(store.ReadRecord(id));
        if (record == nullptr) return {};
        return std::vector<uint8_t>(record->buffer, record->buffer + record->GetSize());
    }

    std::vector<uint8_t> StoreFile() { return ReadWholeFile(folder.Path("saveresume.dat")); }

    // The level of the game a slot holds whole: its header names the level, under that level's title, and
    // its level record is that level's state. -1 for a slot that is not whole.
    int32_t GameInSlot(int32_t slot) {
        int32_t whatWasOpen = 0;
        ScenarioSelection read;
        if (!slots.ReadSlotHeader(slot, &whatWasOpen, &read) || whatWasOpen != kSlotHoldsLevel) return -1;
        // Only the primary level is looked at, here and in the record read below, so this helper
        // suits games saved with no side level active.
        const int32_t level = read.primary;
        if (Text(slots.SlotDescription(slot)) != Title(level) + " (4\\1\\2008) 3:05pm") return -1;
        const std::vector<uint8_t> record = ReadRaw(CSaveSlots::SaveRecordId(slot, kSlotPrimaryLevelRecord));
        return std::string(record.begin(), record.end()) == "state of level " + std::to_string(level) ? level
                                                                                                      : -1;
    }

    // The order of these members matters: the host takes the store's address and the slots take
    // the host's, and destruction runs in reverse, so the folder outlives the store that keeps its
    // file there.
    CScratchFolder folder;
    CRecordStoreAccess store{nullptr};
    CRecordingSlotHost host{&store};
    CSaveSlots slots{&host};
};

TEST(SaveRecordIdTest, ThreeRecordsPerSlot) {
    struct Case {
        int32_t slot;
        int32_t ids[3];
    };
    // Slot s owns records 3s + 1 to 3s + 3, so slot 3 has 10, 11 and 12. Other tests use such
    // numbers directly: 4, 7 and 13 are the headers of slots 1, 2 and 4.
    const Case cases[] = {{0, {1, 2, 3}}, {3, {10, 11, 12}}, {8, {25, 26, 27}}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSaveSlots::SaveRecordId(c.slot, kSlotHeaderRecord), c.ids[0]);
        EXPECT_EQ(CSaveSlots::SaveRecordId(c.slot, kSlotPrimaryLevelRecord), c.ids[1]);
        EXPECT_EQ(CSaveSlots::SaveRecordId(c.slot, kSlotSecondaryLevelRecord), c.ids[2]);
    }
}

TEST_F(SaveSlotsTest, TheHeaderHoldsWhatWasOpenAndTheSelectionUnderTheLevelTitleAndTime) {
    host.selection.SelectPrimary(4);
    // Selecting a secondary level makes it the active one, so the record is named after level 7
    // although primary level 4 is stored too.
    host.selection.SelectSecondary(7);
    ASSERT_TRUE(slots.WriteSlotHeader(3, kSlotHoldsScenarioMap));

    EXPECT_EQ(ReadRaw(10), HeaderBytes(2, 4, 7, 1));
    // Without this check the name comparison below would also hold for a level that has no title.
    ASSERT_FALSE(Title(7).empty());
    EXPECT_EQ(Text(store.GetRecordName(10)), Title(7) + " (4\\1\\2008) 3:05pm");
    EXPECT_TRUE(store.IsRecordEmpty(11));
    EXPECT_TRUE(store.IsRecordEmpty(12));

    int32_t whatWasOpen = 0;
    ScenarioSelection read;
    ASSERT_TRUE(slots.ReadSlotHeader(3, &whatWasOpen, &read));
    EXPECT_EQ(whatWasOpen, kSlotHoldsScenarioMap);
    EXPECT_EQ(read.primary, 4);
    EXPECT_EQ(read.secondary, 7);
    EXPECT_TRUE(read.IsSecondaryActive());
    EXPECT_EQ(read.check, ScenarioSelection::kCheckWord);
}

TEST_F(SaveSlotsTest, AHeaderIsRefusedWithoutAnActiveLevelOrAStore) {
    // A primary of -1 with no secondary means no level is active. The write is refused before the
    // store's file is even created.
    host.selection.SelectPrimary(-1);
    EXPECT_FALSE(slots.WriteSlotHeader(1, kSlotHoldsLevel));
    EXPECT_FALSE(FileExists(folder.Path("saveresume.dat")));

    // With a valid level selected again, the second refusal can only come from the missing store.
    // The queries must cope with that as well and answer as for an empty slot.
    host.selection.SelectPrimary(2);
    host.store = nullptr;
    EXPECT_FALSE(slots.WriteSlotHeader(1, kSlotHoldsLevel));
    EXPECT_FALSE(slots.HasSaveSlot(1));
    EXPECT_STREQ(slots.SlotDescription(1).CStr(), "Empty");
    EXPECT_FALSE(slots.HasGameplayRecord(1));
}

TEST_F(SaveSlotsTest, EmptyAndFullSlots) {
    EXPECT_FALSE(slots.HasSaveSlot(2));
    EXPECT_STREQ(slots.SlotDescription(2).CStr(), "Empty");

    host.selection.SelectPrimary(0);
    ASSERT_TRUE(slots.WriteSlotHeader(2, kSlotHoldsLevel));
    EXPECT_TRUE(slots.HasSaveSlot(2));
    EXPECT_EQ(Text(slots.SlotDescription(2)), Title(0) + " (4\\1\\2008) 3:05pm");
    EXPECT_FALSE(slots.HasSaveSlot(1));
    EXPECT_STREQ(slots.SlotDescription(1).CStr(), "Empty");
}

// Level numbers run from 0 to 26, and a secondary of -1 means none. Bytes beyond the first 20 are
// ignored, while 19 bytes are too few. A wrong check word does not stop ReadSlotHeader, but it
// keeps HasSaveSlot from offering the slot.
TEST_F(SaveSlotsTest, HeadersFromTheFileAreBoundedBeforeUse) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool readable;
        bool hasSaveSlot;
    };
    std::vector<uint8_t> longer = HeaderBytes(1, 26, -1, 0);
    longer.resize(28, 0xEE);
    std::vector<uint8_t> shorter = HeaderBytes(1, 3, -1, 0);
    shorter.pop_back();
    const Case cases[] = {
        {"intact", HeaderBytes(1, 26, -1, 0), true, true},
        {"longer than a header", longer, true, true},
        {"one byte short", shorter, false, false},
        {"wrong check word", HeaderBytes(1, 3, -1, 0, 40004), true, false},
        {"primary past the campaign", HeaderBytes(1, 27, -1, 0), false, false},
        {"negative primary", HeaderBytes(1, -1, -1, 0), false, false},
        {"secondary past the campaign", HeaderBytes(1, 3, 27, 0), false, false},
        {"secondary below -1", HeaderBytes(1, 3, -2, 0), false, false},
        {"active side level missing", HeaderBytes(1, 3, -1, 1), false, false},
        {"of no kind the game writes", HeaderBytes(3, 3, -1, 0), false, false},
        {"of kind 0", HeaderBytes(0, 3, -1, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteRaw(4, c.bytes, "saved label"));
        // The -5 and the 9 are markers: a refused header must leave both outputs exactly as the
        // caller had them.
        int32_t whatWasOpen = -5;
        ScenarioSelection read;
        read.SelectPrimary(9);
        EXPECT_EQ(slots.ReadSlotHeader(1, &whatWasOpen, &read), c.readable);
        if (!c.readable) {
            EXPECT_EQ(whatWasOpen, -5);
            EXPECT_EQ(read.primary, 9);
        }
        EXPECT_EQ(slots.HasSaveSlot(1), c.hasSaveSlot);
        // The menus still show what the record is called, whatever its bytes.
        EXPECT_STREQ(slots.SlotDescription(1).CStr(), "saved label");
    }
}

// A header that is there but cannot be read, or says something the game never writes, is a damaged slot: it
// is not offered, and the player hears of it once, however often and however many slots are asked about. A
// slot that is merely empty, or whose check word marks it as no saved game, says nothing.
TEST_F(SaveSlotsTest, DamagedHeadersAreSaidOnce) {
    struct Case {
        const char* what;
        std::vector<uint8_t> header;
        bool damaged;
        bool offered;
    };
    std::vector<uint8_t> shorter = HeaderBytes(1, 3, -1, 0);
    shorter.resize(12);
    const Case cases[] = {
        {"an unknown kind", HeaderBytes(7, 3, -1, 0), true, false},
        {"a header cut short", shorter, true, false},
        {"an empty header", {}, true, false},
        {"a level past the campaign", HeaderBytes(2, 90, -1, 0), true, false},
        {"intact", HeaderBytes(2, 3, -1, 0), false, true},
        {"no saved game by its check word", HeaderBytes(2, 3, -1, 0, 7), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteRaw(4, c.header, "label 1"));
        ASSERT_TRUE(WriteRaw(10, c.header, "label 3"));
        // A new object for each case, because each damaged case expects its own message. The
        // memory of having spoken therefore has to live in the CSaveSlots object and not be shared
        // between them.
        CSaveSlots fresh(&host);
        CShownMessages shown;
        // Slot 1 is asked about twice, slot 3 holds the same header and slot 2 was never written.
        // Four questions about a damaged header may thus yield one message in total.
        for (int32_t slot : {1, 3, 1, 2})
            EXPECT_EQ(fresh.HasSaveSlot(slot), c.offered && slot != 2) << "slot " << slot;
        EXPECT_EQ(shown.texts().size(), c.damaged ? 1u : 0u);
        if (!c.damaged) continue;
        host.calls.clear();
        // Level 5 differs from the levels in the damaged headers, so a load that touched the
        // selection before refusing would show.
        host.selection.SelectPrimary(5);
        EXPECT_FALSE(fresh.LoadResumeFromSlot(1));
        EXPECT_TRUE(host.calls.empty()) << "nothing is opened";
        EXPECT_EQ(host.selection.ActiveIndex(), 5);
        EXPECT_STREQ(fresh.SlotDescription(1).CStr(), "label 1");
    }
}

// For slot 3 the gameplay record is 11, the primary level's, and the scenario record is 12, the
// secondary level's. Erasing one must leave the other, and erasing a record that is already empty
// returns false.
TEST_F(SaveSlotsTest, GameplayAndScenarioRecordsAreKeptAndErasedApart) {
    ASSERT_TRUE(WriteRaw(11, {1, 2, 3}, "level"));
    ASSERT_TRUE(WriteRaw(12, {4, 5, 6}, "level"));
    EXPECT_TRUE(slots.HasGameplayRecord(3));
    EXPECT_FALSE(slots.HasGameplayRecord(2));

    EXPECT_TRUE(slots.EraseScenarioRecord(3));
    EXPECT_TRUE(store.IsRecordEmpty(12));
    EXPECT_TRUE(slots.HasGameplayRecord(3));
    EXPECT_FALSE(slots.EraseScenarioRecord(3));

    EXPECT_TRUE(slots.EraseGameplayRecord(3));
    EXPECT_FALSE(slots.HasGameplayRecord(3));
}

// Having nothing to save counts as success, so the result alone does not tell a caller that a game
// was stored.
TEST_F(SaveSlotsTest, NothingOpenSavesNothing) {
    host.savableScreen = 0;
    EXPECT_TRUE(slots.SaveResumeToSlot(0));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(FileExists(folder.Path("saveresume.dat")));
}

TEST_F(SaveSlotsTest, TheScenarioMapSavesOnlyItsHeader) {
    host.savableScreen = kSlotHoldsScenarioMap;
    host.selection.SelectPrimary(10);
    ASSERT_TRUE(slots.SaveResumeToSlot(0));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(ReadRaw(1), HeaderBytes(2, 10, -1, 0));
    EXPECT_TRUE(store.IsRecordEmpty(2));
}

TEST_F(SaveSlotsTest, ALevelIsWrittenBeforeTheHeaderThatDescribesIt) {
    // Record 7 is the header of slot 2. Its old name, seen by the host during the level write,
    // proves that the new header is stored afterwards.
    ASSERT_TRUE(WriteRaw(7, HeaderBytes(1, 1, -1, 0), "older game"));
    host.savableScreen = kSlotHoldsLevel;
    host.selection.SelectPrimary(5);
    ASSERT_TRUE(slots.SaveResumeToSlot(2));

    EXPECT_EQ(host.calls, std::vector<std::string>{"save level 2"});
    EXPECT_EQ(host.headerNameDuringLevelWrite, "older game");
    EXPECT_EQ(ReadRaw(7), HeaderBytes(1, 5, -1, 0));
    EXPECT_EQ(Text(slots.SlotDescription(2)), Title(5) + " (4\\1\\2008) 3:05pm");
    EXPECT_TRUE(slots.HasGameplayRecord(2));
}

TEST_F(SaveSlotsTest, AFailedLevelWriteLeavesTheSlotAsItWas) {
    host.savableScreen = kSlotHoldsLevel;
    host.selection.SelectPrimary(5);
    host.failLevelWrite = true;

    // An empty slot stays empty: no header without its level.
    EXPECT_FALSE(slots.SaveResumeToSlot(1));
    EXPECT_FALSE(slots.HasSaveSlot(1));
    EXPECT_STREQ(slots.SlotDescription(1).CStr(), "Empty");

    // A saved game stays whole: its header still describes its own level record.
    ASSERT_TRUE(WriteRaw(4, HeaderBytes(1, 1, -1, 0), "older game"));
    ASSERT_TRUE(WriteRaw(5, {9, 9, 9}, "level"));
    // Comparing the whole file covers the header, the level record and their names at once.
    const std::vector<uint8_t> before = StoreFile();
    EXPECT_FALSE(slots.SaveResumeToSlot(1));
    EXPECT_EQ(StoreFile(), before);
}

// Seen with the ordering test above, the header is prepared before the level is written but stored
// after it. A selection that cannot be described thus ends the save before the host is called.
TEST_F(SaveSlotsTest, AHeaderThatCannotBeMadeStopsTheSaveBeforeTheLevel) {
    host.savableScreen = kSlotHoldsLevel;
    host.selection.SelectPrimary(-1);
    EXPECT_FALSE(slots.SaveResumeToSlot(1));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(FileExists(folder.Path("saveresume.dat")));
}

TEST_F(SaveSlotsTest, AHeaderThatCannotBeStoredFailsTheSave) {
    CFaultyFiles files;
    host.files = &files;
    host.failStoreAfterLevel = true;
    host.savableScreen = kSlotHoldsLevel;
    host.selection.SelectPrimary(5);
    EXPECT_FALSE(slots.SaveResumeToSlot(1));
    EXPECT_EQ(host.calls, std::vector<std::string>{"save level 1"});
    // The fault is lifted before the slot is queried, so the answer reflects what was stored and
    // not a failure still in force.
    files.failReplace = false;
    EXPECT_FALSE(slots.HasSaveSlot(1));
}

// A save into an occupied slot is one commit of the store. Cut at each of its writes, flushes and renames,
// killed there or refused by the disk, the slot holds the old game or the new one, whole, and the game in
// the other slot is untouched; a refused save says so.
TEST_F(SaveSlotsTest, ASaveCutAtAnyStepLeavesTheOldGameOrTheNewOneWhole) {
    host.savableScreen = kSlotHoldsLevel;
    host.selection.SelectPrimary(20);
    // Slot 2 keeps level 20 throughout as the bystander. Slot 1 starts with level 1 and is the one
    // overwritten.
    ASSERT_TRUE(slots.SaveResumeToSlot(2));
    host.selection.SelectPrimary(1);
    ASSERT_TRUE(slots.SaveResumeToSlot(1));

    std::vector<std::string> steps;
    {
        // An uncut save over an existing game lists the file steps that the loop below then cuts
        // one by one. The list is copied out before the counting object goes away at the end of
        // this block.
        CCutFiles counting;
        host.selection.SelectPrimary(2);
        ASSERT_TRUE(slots.SaveResumeToSlot(1));
        steps = counting.steps;
    }
    ASSERT_EQ(GameInSlot(1), 2);
    ASSERT_EQ(std::count(steps.begin(), steps.end(), "rename"), 1) << "the store is rewritten once";
    ASSERT_EQ(steps.back(), "folder flush");
    // Steps are numbered from 1 and the folder flush is last, so the rename is taken to be the
    // step before it. With five steps, the rename would be 4 and the flush 5.
    const size_t renameStep = steps.size() - 1;

    int32_t game = 2;
    for (size_t step = 1; step <= steps.size(); ++step) {
        for (const CCutFiles::Cut cut : {CCutFiles::kKill, CCutFiles::kFail}) {
            const std::string where = std::string(cut == CCutFiles::kKill ? "killed" : "failed") +
                                      " at step " + std::to_string(step) + " (" + steps[step - 1] + ")";
            // The new game is one level above the old, so GameInSlot can tell which of the two
            // survived.
            host.selection.SelectPrimary(game + 1);
            bool saved = false;
            if (cut == CCutFiles::kKill) {
                // The kill must end a process of its own. The child works on a copy of the
                // parent's memory, so the parent can learn of the new game only from the file.
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    CCutFiles killing(static_cast<int>(step), CCutFiles::kKill);
                    slots.SaveResumeToSlot(1);
                    // Reached only if the kill never came. _exit leaves without running the test's
                    // destructors or flushing output buffers copied from the parent, and the
                    // normal exit makes the signal check below fail.
                    _exit(0);
                }
                int status = 0;
                ASSERT_EQ(waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                    << where << ": the save ran to its end";
                // The kill strikes before its step is carried out: at the rename the old game is
                // still in place, and only at the folder flush after it is the new one.
                saved = step > renameStep;
            } else {
                CCutFiles failing(static_cast<int>(step), CCutFiles::kFail);
                saved = slots.SaveResumeToSlot(1);
                // Once renamed the new game stands: a folder that cannot be flushed is no failed save.
                EXPECT_EQ(saved, step == steps.size()) << where;
            }
            const int32_t expected = saved ? game + 1 : game;
            ASSERT_EQ(GameInSlot(1), expected) << where;
            ASSERT_EQ(GameInSlot(2), 20) << where;
            game = expected;
        }
    }
    // Only the last step lets a new game through, once when killed and once when failed, which
    // takes the level from 2 to 3 to 4. A lower number would mean that those saves never took
    // hold.
    EXPECT_GE(game, 4);
}

TEST_F(SaveSlotsTest, ASideLevelIsSavedAndResumedAsSuch) {
    host.savableScreen = kSlotHoldsLevel;
    host.selection.SelectPrimary(6);
    host.selection.SelectSecondary(8);
    ASSERT_TRUE(slots.SaveResumeToSlot(0));
    // In slot 0 the primary level's record is 2 and the secondary's is 3. Only the active level's
    // state is written.
    EXPECT_TRUE(store.IsRecordEmpty(2));
    EXPECT_FALSE(store.IsRecordEmpty(3));

    // Clearing the selection first ensures that both levels and the active flag checked below come
    // from the stored header.
    host.selection.Reset();
    ASSERT_TRUE(slots.LoadResumeFromSlot(0));
    EXPECT_EQ(host.calls.back(), "resume level 8 from slot 0");
    EXPECT_EQ(host.selection.primary, 6);
    EXPECT_EQ(host.selection.secondary, 8);
    EXPECT_TRUE(host.selection.IsSecondaryActive());
}

TEST_F(SaveSlotsTest, LoadingReopensWhatTheHeaderSaysWasOpen) {
    struct Case {
        const char* what;
        std::vector<uint8_t> header;
        bool resumeSucceeds;
        bool loaded;
        std::vector<std::string> calls;
        // Once a header is accepted, its selection stays in the host even if the resume then
        // fails: 12 replaces 2 in the failing level case. A refused header leaves the selection at
        // 2 and calls nothing.
        int32_t selectedAfter;
    };
    const Case cases[] = {
        {"a level", HeaderBytes(1, 12, -1, 0), true, true, {"resume level 12 from slot 4"}, 12},
        {"a level that fails to load",
         HeaderBytes(1, 12, -1, 0),
         false,
         false,
         {"resume level 12 from slot 4"},
         12},
        {"the scenario map", HeaderBytes(2, 17, -1, 0), true, true, {"resume map 17"}, 17},
        {"a map that fails to open", HeaderBytes(2, 17, -1, 0), false, false, {"resume map 17"}, 17},
        {"a header of another kind", HeaderBytes(3, 17, -1, 0), true, false, {}, 2},
        {"a header out of bounds", HeaderBytes(1, 40, -1, 0), true, false, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteRaw(13, c.header, "label"));
        host.calls.clear();
        host.selection.SelectPrimary(2);
        host.resumeSucceeds = c.resumeSucceeds;
        EXPECT_EQ(slots.LoadResumeFromSlot(4), c.loaded);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(host.selection.ActiveIndex(), c.selectedAfter);
    }
}

TEST_F(SaveSlotsTest, AnEmptySlotLoadsNothing) {
    EXPECT_FALSE(slots.LoadResumeFromSlot(5));
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
