// Writes one UI folder's layout files: dv_make_layouts <values file> <out folder> <source>...
// Each source becomes the file of the same name in the out folder, expanded with the folder's values. A value
// that no source uses is an error too, so the values files hold only what the layouts read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/layouts/LayoutExpander.h"

namespace {

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return !out.fail();
}

bool Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return false;
}

bool MakeLayouts(int argc, char** argv) {
    const std::string valuesPath = argv[1];
    const std::filesystem::path outFolder = argv[2];
    std::string text;
    std::string error;
    CLayoutExpander expander;
    if (!ReadText(valuesPath, text)) return Fail(valuesPath, "cannot read");
    if (!expander.LoadValues(text, error)) return Fail(valuesPath, error);
    std::error_code made;
    std::filesystem::create_directories(outFolder, made);
    for (int arg = 3; arg < argc; ++arg) {
        const std::string source = argv[arg];
        std::string layout;
        if (!ReadText(source, text)) return Fail(source, "cannot read");
        if (!expander.Expand(text, layout, error)) {
            std::string what = source;
            what += " with ";
            what += valuesPath;
            return Fail(what, error);
        }
        const std::filesystem::path target = outFolder / std::filesystem::path(source).filename();
        if (!WriteText(target, layout)) return Fail(target.string(), "cannot write");
    }
    bool clean = true;
    for (const std::string& name : expander.UnusedValues())
        clean = Fail(valuesPath, "value " + name + " is used by no layout");
    return clean;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <values file> <out folder> <source>...\n", argv[0]);
        return 2;
    }
    return MakeLayouts(argc, argv) ? 0 : 1;
}
