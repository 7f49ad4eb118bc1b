#pragma once

#include <string>
#include <vector>

// One line of the data set's list of sounds: a file, and for an effect its table name and constant.
struct SoundListLine {
    std::string file;
    std::string name;
    std::string constant;
};

// The lines of the list in order, comments left out; empty when the file cannot be read.
std::vector<SoundListLine> ReadSoundList(const std::string& path);
