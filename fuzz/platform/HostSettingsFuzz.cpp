/*
 * Parses raw input as host settings and checks no result, so just a crash or hang fails.
 */
#include <cstddef>
#include <cstdint>

#include "engine/platform/HostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(CHostSettings::MaxFileSize)) return 0;
    CHostSettings settings;
    // The input carries no terminating zero, so its length is passed along.
    settings.Parse(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    return 0;
}
