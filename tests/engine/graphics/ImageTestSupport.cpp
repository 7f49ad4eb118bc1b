/*
 * Makes picture files for image tests in a temporary folder and reads surface pixels back for
 * comparison. MakeImage writes raw samples there and runs ImageMagick on them. The file helpers
 * share that folder, which the first FixtureFolder call creates.
 */
#include "tests/engine/graphics/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

CImageTestHost::CImageTestHost(int32_t screenOrientation)
    : orientation(screenOrientation), imageFolder(FixtureFolder()) {
    packsOn = false;
}

namespace {

// Made on first use and removed when the test program ends.
class CFixtureFolder {
public:
    CFixtureFolder() {
        std::string pattern = testing::TempDir() + "dv_images_XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the string's own buffer. On failure path
        // stays empty.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern + "/";
    }
    ~CFixtureFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    CFixtureFolder(const CFixtureFolder&) = delete;
    CFixtureFolder& operator=(const CFixtureFolder&) = delete;

    std::string path;
};

}  // namespace

const std::string& FixtureFolder() {
    static const CFixtureFolder folder;
    return folder.path;
}

std::string FixturePath(const std::string& name) {
    return FixtureFolder() + name;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    // An empty vector may have a null data pointer, so fwrite is skipped. The result waits for
    // fclose, because buffered bytes can still fail there.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

bool MakeImage(const std::string& output, int32_t w, int32_t h, const char* samples,
               const std::vector<uint8_t>& bytes, const std::string& options) {
    // Each call overwrites the same raw_input.
    const std::string raw = FixturePath("raw_input");
    if (!WriteFile(raw, bytes)) return false;
    // Only fixed option strings of the tests and paths under our own temporary folder reach the shell.
    const std::string command = "cd '" + FixtureFolder() + "' && convert -size " + std::to_string(w) + "x" +
                                std::to_string(h) + " -depth 8 " + samples + ":raw_input " + options + " '" +
                                output + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

uint16_t LogicalPixel(const CSurface& surface, int32_t x, int32_t y) {
    surface.MapPointToBuffer(x, y);
    // The index uses the buffer width, so x and y must already be buffer coordinates.
    return surface.GetPixels16()[y * surface.GetBufferWidth() + x];
}

uint8_t LogicalAlpha(const CSurface& surface, int32_t x, int32_t y) {
    surface.MapPointToBuffer(x, y);
    return surface.GetAlpha()[y * surface.GetBufferWidth() + x];
}

Rgb8 ToRgb8(uint16_t pixel) {
    // The low bits stay zero: 0xFFFF gives 248, 252, 248.
    return Rgb8{(pixel >> 8) & 0xF8, (pixel >> 3) & 0xFC, (pixel << 3) & 0xF8};
}

uint16_t ToRgb565(int32_t r, int32_t g, int32_t b) {
    // Nothing is masked, so channels must lie in 0..255.
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
