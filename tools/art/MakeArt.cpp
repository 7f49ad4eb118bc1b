// Paints the game's pictures into two image folders, q/ at the QVGA scale and v/ at twice that size, and
// writes one pack manifest per folder: dv_make_art <font file> <output folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/art/Catalogue.h"
#include "tools/art/JpegWriter.h"

namespace {

// Paints each catalogue entry at one scale and lists it in the manifest as its relative name, a
// tab and its absolute path. The first picture that cannot be written ends the run with false,
// leaving the earlier files and manifest lines in place.
bool WriteFolder(const std::vector<ArtFile>& files, const std::filesystem::path& out,
                 const std::string& folder, int scale, const std::string& manifestName) {
    std::filesystem::create_directories(out);
    std::ofstream manifest(out / manifestName, std::ios::trunc);
    for (const ArtFile& file : files) {
        const bool jpeg = file.kind == ArtFormat::Jpeg;
        const std::string entry = folder + "/" + file.path + (jpeg ? ".jpg" : ".png");
        const std::filesystem::path path = out / entry;
        // Entry paths contain subfolders, which must exist before the writer opens the file.
        std::filesystem::create_directories(path.parent_path());
        const CCanvas canvas = file.draw(scale);
        const bool written =
            jpeg ? WriteJpeg(path.string(), canvas, 88) : WritePng(path.string(), canvas, file.kind);
        if (!written) {
            std::fprintf(stderr, "dv_make_art: cannot write %s\n", path.string().c_str());
            return false;
        }
        manifest << entry << '\t' << std::filesystem::absolute(path).string() << '\n';
    }
    // Closing flushes the buffered lines, so the check after it also catches a write that fails
    // only at the end.
    manifest.close();
    if (manifest.fail())
        std::fprintf(stderr, "dv_make_art: cannot write %s\n", (out / manifestName).string().c_str());
    return !manifest.fail();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <font file> <output folder>\n", argv[0]);
        return 2;
    }
    CLettering lettering(argv[1]);
    if (!lettering.IsReady()) {
        std::fprintf(stderr, "%s: cannot read the font %s\n", argv[0], argv[1]);
        return 1;
    }
    // The lettering must outlive this list, since a draw function may hold a reference to it, as
    // the one for hud/flipsigns does.
    const std::vector<ArtFile> files = ArtCatalogue(lettering);
    const std::filesystem::path out = argv[2];
    // If the first folder fails, && skips the second, and the exit code is 1; wrong usage gives 2.
    const bool ok =
        WriteFolder(files, out, "q", 1, "art_qvga.txt") && WriteFolder(files, out, "v", 2, "art_vga.txt");
    return ok ? 0 : 1;
}
