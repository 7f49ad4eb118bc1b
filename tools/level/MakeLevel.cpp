// The level compiler: reads a level source, checks it against the game's types and writes the level file
// through the game's own writer, so the files the game reads cannot drift from what its reader expects.
//
//   dv_make_level [--no-characters] [--spots <header.h>] <source.txt> <output.lvl>
//
// With --spots it also writes the source's spots as the header's constants, in the namespace named after the
// source (spots::tutorial3 for tutorial3.txt).

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/level/LevelSource.h"
#include "tools/level/ToolLevelMap.h"

namespace {

int Fail(const std::string& source, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s: %s\n", source.c_str(), problem.c_str());
    return 1;
}

// The level's name is the source's file name without its folder and ".txt"; it names the spots' namespace.
int WriteSpots(const LevelSource& source, const std::string& sourcePath, const std::string& header) {
    std::string level = sourcePath.substr(sourcePath.find_last_of('/') + 1);
    level = level.substr(0, level.find('.'));
    const bool identifier =
        !level.empty() && level[0] >= 'a' && level[0] <= 'z' &&
        level.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    if (!identifier) return Fail(sourcePath, {"the file's name cannot name the spots' namespace"});
    std::ofstream out(header, std::ios::binary | std::ios::trunc);
    out << WriteSpotsHeader(source, level, "data/levels/" + level + ".txt");
    out.close();
    if (!out) return Fail(header, {"cannot be written"});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool withCharacters = true;
    if (!args.empty() && args[0] == "--no-characters") {
        withCharacters = false;
        args.erase(args.begin());
    }
    std::string spotsHeader;
    if (args.size() > 2 && args[0] == "--spots") {
        spotsHeader = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::fprintf(
            stderr,
            "usage: dv_make_level [--no-characters] [--spots <header.h>] <source.txt> <output.lvl>\n");
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) return Fail(args[0], {"cannot be read"});
    std::ostringstream text;
    text << in.rdbuf();

    LevelSource source;
    std::vector<std::string> problems;
    if (!ParseLevelSource(text.str(), source, problems) || !LintLevelSource(source, problems))
        return Fail(args[0], problems);
    CToolLevelMap level;
    if (!level.Prepare()) return Fail(args[0], {"the prop types cannot be made"});
    if (!level.Build(source, withCharacters, problems)) return Fail(args[0], problems);
    const std::vector<uint8_t> bytes = level.Write();
    if (bytes.empty()) return Fail(args[0], {"the level cannot be written"});
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return Fail(args[1], {"cannot be written"});
    return spotsHeader.empty() ? 0 : WriteSpots(source, args[0], spotsHeader);
}
