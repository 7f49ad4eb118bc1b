// Writes the game's sound effects as mono Ogg Vorbis files, and effects.txt, which lists each file with its
// length in samples: dv_make_effects <output folder>
#include <cstdio>
#include <string>

#include "tools/sound/EffectSounds.h"
#include "tools/sound/OggVorbisWriter.h"

namespace {

constexpr int32_t kRate = 22050;
constexpr float kQuality = 0.3f;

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
        const std::vector<int16_t> samples = ToSigned16(effect.make(kRate));
        if (!WriteOggVorbis(folder + effect.fileName, samples, kRate, kQuality)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], effect.fileName);
            status = 1;
        }
        std::fprintf(list, "%s %zu\n", effect.fileName, samples.size());
    }
    return std::fclose(list) == 0 ? status : 1;
}
