// The level compiler: reads a level source, checks it against the game's types and writes the level file
// through the game's own writer, so the files the game reads cannot drift from what its reader expects.
//
//   dv_make_level [--no-characters] <source.txt> <output.lvl>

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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool withCharacters = true;
    if (!args.empty() && args[0] == "--no-characters") {
        withCharacters = false;
        args.erase(args.begin());
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: dv_make_level [--no-characters] <source.txt> <output.lvl>\n");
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
    return 0;
}
