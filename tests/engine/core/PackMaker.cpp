/*
 * Builds ZIP packs for the tests by running Python or the zip command in a shell, then helps the
 * tests find and change bytes in them. WriteSources has to come first: it puts the files under the
 * scratch folder's src, where both writers look for them. The header search and the little-endian
 * access work on a pack read into memory, so a test can damage one chosen field and write the pack
 * back.
 */
#include "tests/engine/core/PackMaker.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Tries every offset and returns the first where the signature, the two-byte name length and the
// name all agree. Comparing the length keeps a name from matching a longer one that begins with
// it. The loop bound keeps all reads inside the pack, since the length field lies before the name.
size_t FindHeader(const std::vector<uint8_t>& pack, const std::string& name, uint32_t signature,
                  size_t lengthAt, size_t nameAt) {
    for (size_t at = 0; at + nameAt + name.size() <= pack.size(); ++at) {
        if (GetU32(pack, at) == signature && pack[at + lengthAt] == (name.size() & 0xFF) &&
            pack[at + lengthAt + 1] == (name.size() >> 8) &&
            std::equal(name.begin(), name.end(), pack.begin() + static_cast<std::ptrdiff_t>(at + nameAt))) {
            return at;
        }
    }
    return std::string::npos;
}

bool Run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

}  // namespace

// Creates the subfolders a name asks for. A name written earlier is replaced, so packs made before
// and after can hold different contents.
bool WriteSources(const CScratchFolder& folder, const std::vector<PackSource>& sources) {
    for (const PackSource& source : sources) {
        const std::filesystem::path path = folder.Path("src/" + source.name);
        std::filesystem::create_directories(path.parent_path());
        if (!WriteWholeFile(path.string(), source.bytes)) return false;
    }
    return true;
}

bool MakePythonPack(const CScratchFolder& folder, const std::string& packName,
                    const std::vector<PackSource>& sources, const std::string& comment) {
    // Takes the names alone; the bytes come from the files already under src. Names, paths and
    // comment stand in single quotes in the shell command, so they must not contain one.
    std::string names;
    for (const PackSource& source : sources)
        names += " '" + source.name + "'";
    const std::string script =
        "import sys, zipfile\n"
        "out, comment, names = sys.argv[1], sys.argv[2], sys.argv[3:]\n"
        "with zipfile.ZipFile(out, 'w') as pack:\n"
        "    for name in names:\n"
        "        method = zipfile.ZIP_STORED if name.endswith('.raw') else zipfile.ZIP_DEFLATED\n"
        "        pack.write(name, name, compress_type=method)\n"
        "    pack.comment = comment.encode()\n";
    if (!WriteWholeFile(folder.Path("make_pack.py"), std::vector<uint8_t>(script.begin(), script.end())))
        return false;
    // Runs inside src so that the entries get relative names. An empty comment is still passed as
    // an argument, since the script expects the names from the third one on.
    return Run("cd '" + folder.Path("src") + "' && python3 ../make_pack.py '" + folder.Path(packName) +
               "' '" + comment + "'" + names);
}

bool MakeZipPack(const CScratchFolder& folder, const std::string& packName, bool storeAll) {
    // -r takes in everything under src, with entries for the folders too, and -X leaves out extra
    // file attributes.
    return Run("cd '" + folder.Path("src") + "' && zip -q -r -X " + (storeAll ? "-0 " : "") + "'" +
               folder.Path(packName) + "' .");
}

size_t CentralHeaderOf(const std::vector<uint8_t>& pack, const std::string& name) {
    // A central directory header has its name length at 28 and the name after 46 fixed bytes; a
    // local header has them at 26 and 30.
    return FindHeader(pack, name, 0x02014B50, 28, 46);
}

size_t LocalHeaderOf(const std::vector<uint8_t>& pack, const std::string& name) {
    return FindHeader(pack, name, 0x04034B50, 26, 30);
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset) {
    // The top byte is made unsigned before the shift, as 0x80 or more shifted by 24 does not fit
    // in an int. The caller must make sure that four bytes exist at the offset.
    return static_cast<uint32_t>(bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16)) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

// Drops everything above the low 16 bits, which PutU32 relies on for its lower half. There
// 0x7FFFFF00 becomes the bytes 00 FF FF 7F.
void PutU16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    PutU16(bytes, offset, value);
    PutU16(bytes, offset + 2, value >> 16);
}
