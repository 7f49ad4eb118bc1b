/*
 * Reads the sound list line by line and splits each kept line at white space.
 */
#include "tests/support/SoundList.h"

#include <fstream>
#include <sstream>

std::vector<SoundListLine> ReadSoundList(const std::string& path) {
    std::vector<SoundListLine> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        SoundListLine line;
        // Words that are missing leave their fields empty, so a lone file name is valid.
        words >> line.file >> line.name >> line.constant;
        lines.push_back(line);
    }
    return lines;
}
