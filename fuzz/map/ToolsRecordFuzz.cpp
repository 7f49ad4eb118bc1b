#include <cstdint>
#include <cstring>

#include "engine/core/MemoryStream.h"
#include "fuzz/core/FuzzRecord.h"
#include "game/map/ToolsManager.h"

// Reads the tools record of a saved game from the input: no list may pass what a save can hold, every
// bridge read must run east or west, and a record that reads whole must write back as the very bytes read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    CMemoryStream stream;
    if (!fuzz::Over(stream, data, size)) return 0;
    CToolsManager tools(nullptr, nullptr);
    const bool read = tools.Serialize(&stream, false);
    if (tools.charges.count > CToolsManager::kMaxJobs || tools.bridgeJobs.count > CToolsManager::kMaxJobs ||
        tools.irrigationJobs.count > CToolsManager::kMaxJobs)
        __builtin_trap();
    for (const BridgeJob* job : tools.bridgeJobs) {
        if (job->direction != CToolsManager::kEast && job->direction != CToolsManager::kWest)
            __builtin_trap();
    }
    if (!read) return 0;
    const int32_t length = stream.Tell();
    CMemoryStream copy;
    if (!copy.AllocBuffer(length)) return 0;
    if (!tools.Serialize(&copy, true) || copy.Tell() != length) __builtin_trap();
    if (std::memcmp(copy.GetBuffer(), data, static_cast<size_t>(length)) != 0) __builtin_trap();
    return 0;
}
