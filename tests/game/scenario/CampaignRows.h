#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// The line of the task id in a level's transcription (tests/data/campaign_rows/<file>.rows): the row that
// starts "| id |".
inline std::string CampaignRowOf(const char* file, int32_t id) {
    std::ifstream in(std::string(DV_CAMPAIGN_ROWS_DIR) + "/" + file + ".rows");
    const std::string head = "| " + std::to_string(id) + " |";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(head, 0) == 0) return line;
    }
    return "no row for task " + std::to_string(id);
}
