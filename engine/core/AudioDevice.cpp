/*
 * Holds the process-wide device factory, null until one is set, and makes devices through it.
 */
#include "engine/core/AudioDevice.h"

namespace {

AudioDeviceFactory g_deviceFactory = nullptr;

}  // namespace

void SetAudioDeviceFactory(AudioDeviceFactory factory) {
    g_deviceFactory = factory;
}

CAudioDevice* NewAudioDevice() {
    return g_deviceFactory != nullptr ? g_deviceFactory() : nullptr;
}
