/*
 * Each method here appends one line of text to the shared calls list, so a test can compare names,
 * arguments and order as plain strings.
 */
#include "tests/support/TestSound.h"

bool CTestSound::Init() {
    calls.emplace_back("init");
    return initResult;
}

int32_t CTestSound::LoadWave(const char* path) {
    calls.push_back(std::string("loadWave ") + path);
    return 0;
}

int32_t CTestSound::PlaySample(int32_t slot, int32_t loop) {
    calls.push_back("play " + std::to_string(slot) + " " + std::to_string(loop));
    return 1;
}

int32_t CTestSound::LoadOgg(const char* path) {
    calls.push_back(std::string("loadOgg ") + path);
    return 0;
}

int32_t CTestSound::LoadMusic(const char* path) {
    // The call is recorded whether or not loadMusicResult asks for a failure.
    calls.push_back(std::string("loadMusic ") + path);
    return loadMusicResult;
}

void CTestSound::SetSoundVolume(int32_t volume) {
    calls.push_back("soundVolume " + std::to_string(volume));
}

void CTestSound::SetMusicVolume(int32_t volume) {
    calls.push_back("musicVolume " + std::to_string(volume));
}

void CTestSound::EnableSound(bool flag) {
    // std::to_string takes the bool as an int, so the text ends in 1 or 0, not in true or false.
    calls.push_back("enableSound " + std::to_string(flag));
}

void CTestSound::EnableMusic(bool flag) {
    calls.push_back("enableMusic " + std::to_string(flag));
}

void CTestSound::SetMute(bool flag) {
    calls.push_back("mute " + std::to_string(flag));
}
