// Builds one data pack from one or more manifests, read in turn: dv_make_pack <pack> <manifest>...
// Each manifest line is an entry name, a tab, and the file that becomes that entry; blank lines are skipped.
// Manifests write folders with '/', which build scripts pass around without escaping; the pack stores them
// with backslashes, as the game composes its paths. Entries follow the manifest's order.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pack/ZipWriter.h"

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

bool AddManifestLine(CZipWriter& zip, const std::string& line, std::string& error) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
        error = "manifest line without a tab: \"" + line + "\"";
        return false;
    }
    const std::string source = line.substr(tab + 1);
    std::vector<uint8_t> bytes;
    if (!ReadFile(source, bytes)) {
        error = "cannot read " + source;
        return false;
    }
    std::string name = line.substr(0, tab);
    std::replace(name.begin(), name.end(), '/', '\\');
    return zip.AddEntry(name, bytes, error);
}

bool AddManifest(CZipWriter& zip, const std::string& manifestPath, std::string& error) {
    std::ifstream manifest(manifestPath);
    if (!manifest) {
        error = "cannot read " + manifestPath;
        return false;
    }
    std::string line;
    while (std::getline(manifest, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && !AddManifestLine(zip, line, error)) return false;
    }
    return true;
}

bool BuildPack(const std::string& packPath, const std::vector<std::string>& manifests, std::string& error) {
    CZipWriter zip;
    for (const std::string& manifest : manifests) {
        if (!AddManifest(zip, manifest, error)) return false;
    }
    if (!WriteFile(packPath, zip.Finish())) {
        error = "cannot write " + packPath;
        std::remove(packPath.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <pack> <manifest>...\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!BuildPack(argv[1], std::vector<std::string>(argv + 2, argv + argc), error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
