// Writes the game's sound effects as mono Ogg Vorbis files, and effects.txt, which lists each file with its
// length in samples; fixtures/stereo.ogg is a stereo file, which the game must refuse, for the tests:
// dv_make_effects <output folder>
#include <cstdio>
#include <string>

#include "tools/sound/EffectSounds.h"
#include "tools/sound/OggVorbisWriter.h"

namespace {

constexpr int32_t kRate = 22050;
constexpr float kQuality = 0.3f;

bool WriteStereoFixture(const std::string& path) {
    const std::vector<int16_t> left = ToSigned16(Sweep(440.0f, 440.0f, 0.5f, kRate));
    std::vector<int16_t> interleaved;
    for (int16_t s : left) {
        interleaved.push_back(s);
        interleaved.push_back(static_cast<int16_t>(-s / 2));
    }
    return WriteOggVorbis(path, interleaved, 2, kRate, kQuality);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::FILE* list = std::fopen((folder + "effects.txt").c_str(), "w");
    if (list == nullptr) {
        std::fprintf(stderr, "%s: cannot write to %s\n", argv[0], folder.c_str());
        return 1;
    }
    int status = 0;
    for (const EffectSound& effect : kEffectSounds) {
        const char* fileName = kSoundEffectFiles[effect.effect].fileName;
        const std::vector<int16_t> samples = ToSigned16(effect.make(kRate));
        if (!WriteOggVorbis(folder + fileName, samples, 1, kRate, kQuality)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], fileName);
            status = 1;
        }
        std::fprintf(list, "%s %zu\n", fileName, samples.size());
    }
    if (!WriteStereoFixture(folder + "fixtures/stereo.ogg")) {
        std::fprintf(stderr, "%s: cannot write fixtures/stereo.ogg\n", argv[0]);
        status = 1;
    }
    return std::fclose(list) == 0 ? status : 1;
}
