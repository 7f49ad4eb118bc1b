#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/HostFiles.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "tests/engine/core/CutFiles.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

constexpr size_t kLevelSize = 1 << 20;

bool WriteRecord(CRecordStoreAccess& store, int32_t id, const std::vector<uint8_t>& data,
                 const std::string& name) {
    CMemoryStream stream;
    return stream.AllocBuffer(static_cast<int32_t>(data.size())) &&
           stream.Write(data.data(), static_cast<int32_t>(data.size())) ==
               static_cast<int32_t>(data.size()) &&
           store.WriteRecord(id, &stream, name.c_str());
}

std::vector<uint8_t> ReadRecord(CRecordStoreAccess& store, int32_t id) {
    CMemoryStream* stream = store.ReadRecord(id);
    if (stream == nullptr) return {};
    const auto* block = static_cast<const uint8_t*>(stream->GetBuffer());
    std::vector<uint8_t> bytes(block, block + stream->GetSize());
    delete stream;
    return bytes;
}

// One rewrite of the store makes generation g: the level record's name and bytes both tell g.
bool WriteGeneration(CRecordStoreAccess& store, int32_t g) {
    return WriteRecord(store, 2, PatternBytes(kLevelSize, static_cast<uint32_t>(g)),
                       "level " + std::to_string(g));
}

// The generation the store holds, or -1 when it is not whole: the untouched records must be there as written,
// and the level record must agree with its own name.
int32_t StoredGeneration(CRecordStoreAccess& store) {
    if (ReadRecord(store, 1) != PatternBytes(100, 1000) || ReadRecord(store, 3) != PatternBytes(5000, 3000)) {
        return -1;
    }
    const CHeapString name = store.GetRecordName(2);
    if (name.IsEmpty() || std::string(name.CStr()).rfind("level ", 0) != 0) return -1;
    const int32_t g = std::stoi(std::string(name.CStr()).substr(6));
    return ReadRecord(store, 2) == PatternBytes(kLevelSize, static_cast<uint32_t>(g)) ? g : -1;
}

TEST(SaveStoreCrashSafety, AKilledRewriteLeavesTheOldOrTheNewStoreWhole) {
    CScratchFolder folder;
    const std::string path = folder.EnginePath("saveresume.dat");
    CRecordStoreAccess store(nullptr);
    store.SetFile(path.c_str(), nullptr);
    ASSERT_TRUE(WriteRecord(store, 1, PatternBytes(100, 1000), "header"));
    ASSERT_TRUE(WriteRecord(store, 3, PatternBytes(5000, 3000), "other slot"));
    ASSERT_TRUE(WriteGeneration(store, 0));

    // One rewrite, counted: its steps are the places a kill can land.
    std::vector<std::string> steps;
    {
        CCutFiles counting;
        ASSERT_TRUE(WriteGeneration(store, 1));
        steps = counting.steps;
    }
    ASSERT_EQ(StoredGeneration(store), 1);
    ASSERT_GE(steps.size(), 4u);
    ASSERT_EQ(steps.back(), "folder flush");
    const size_t renameStep = steps.size() - 1;

    int32_t generation = 1;
    for (size_t step = 1; step <= steps.size(); ++step) {
        const std::string where = "killed before step " + std::to_string(step) + " (" + steps[step - 1] + ")";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CCutFiles killing(static_cast<int>(step));
            WriteGeneration(store, generation + 1);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << where << ": the rewrite ran to its end";
        // Up to the rename the old store stands; once it has happened, the new one.
        const int32_t expected = step <= renameStep ? generation : generation + 1;
        ASSERT_EQ(StoredGeneration(store), expected) << where;
        generation = expected;
    }
    EXPECT_EQ(generation, 2);
    // The next rewrite clears what the killed ones left behind.
    ASSERT_TRUE(WriteGeneration(store, 3));
    EXPECT_EQ(StoredGeneration(store), 3);
    EXPECT_FALSE(FileExists(folder.Path("saveresume.dat2")));
}

}  // namespace
