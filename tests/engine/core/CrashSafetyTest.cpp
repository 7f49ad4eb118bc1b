#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/MemoryStream.h"
#include "engine/core/RecordStoreAccess.h"
#include "tests/engine/core/ScratchFolder.h"

namespace {

constexpr size_t kLevelSize = 1 << 20;
constexpr int kKills = 50;

bool WriteRecord(CRecordStoreAccess& store, int32_t id, const std::vector<uint8_t>& data, const std::string& name) {
    CMemoryStream stream;
    return stream.AllocBuffer(static_cast<int32_t>(data.size())) &&
           stream.Write(data.data(), static_cast<int32_t>(data.size())) == static_cast<int32_t>(data.size()) &&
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
    return WriteRecord(store, 2, PatternBytes(kLevelSize, static_cast<uint32_t>(g)), "level " + std::to_string(g));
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

[[noreturn]] void RewriteForever(const std::string& path, int32_t from) {
    CRecordStoreAccess store(nullptr);
    store.SetFile(path.c_str(), nullptr);
    for (int32_t g = from + 1;; ++g) {
        if (!WriteGeneration(store, g)) _exit(1);
    }
}

TEST(SaveStoreCrashSafety, AKilledRewriteLeavesTheOldOrTheNewStoreWhole) {
    CScratchFolder folder;
    const std::string path = folder.EnginePath("saveresume.dat");
    CRecordStoreAccess store(nullptr);
    store.SetFile(path.c_str(), nullptr);
    ASSERT_TRUE(WriteRecord(store, 1, PatternBytes(100, 1000), "header"));
    ASSERT_TRUE(WriteRecord(store, 3, PatternBytes(5000, 3000), "other slot"));
    ASSERT_TRUE(WriteGeneration(store, 0));

    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    int32_t generation = 0;
    int interrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RewriteForever(path, generation);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        if (FileExists(folder.Path("saveresume.dat2"))) ++interrupted;

        const int32_t stored = StoredGeneration(store);
        ASSERT_GE(stored, generation) << "kill " << kill;
        generation = stored;
    }
    // Most kills land while the second file is being written; with none, nothing was tested.
    EXPECT_GT(interrupted, 0);
    RecordProperty("interrupted", interrupted);
    RecordProperty("generations", generation);
}

}  // namespace
