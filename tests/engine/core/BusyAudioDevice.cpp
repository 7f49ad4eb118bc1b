/*
 * Calls the pull function in a tight loop on its own thread until Close clears the running flag.
 */
#include "tests/engine/core/BusyAudioDevice.h"

bool CBusyAudioDevice::Open(int32_t rate, AudioPullFunction pullFunction, void* pullContext) {
    openedRate = rate;
    pull = pullFunction;
    context = pullContext;
    running = true;
    thread = std::thread([this] {
        int16_t block[512];
        while (running) {
            pull(context, block, 512);
            ++passes;
        }
    });
    return true;
}

void CBusyAudioDevice::Close() {
    running = false;
    if (thread.joinable()) thread.join();
}

void CBusyAudioDevice::WaitForPass() {
    const int64_t seen = passes;
    // Two increments are needed, as the first may end a pass already under way: seen 7 returns at
    // 9.
    while (passes <= seen + 1)
        std::this_thread::yield();
}
