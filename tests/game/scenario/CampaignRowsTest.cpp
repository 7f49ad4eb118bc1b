#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/scripts/CampaignScripts.h"

namespace {

// A level's transcription of its script table (tests/data/campaign_rows/<file>.rows) and the task ids it
// holds.
struct LevelRows {
    const char* file;
    std::vector<std::pair<int32_t, int32_t>> ids;
};

const LevelRows kLevels[] = {
    {"hoperivermain", {{27, 62}}},  {"firetut", {{79, 81}}},        {"granitepass2", {{75, 77}}},
    {"bridge", {{78, 78}}},         {"peddlerscanyon", {{63, 66}}}, {"peddlerscanyon2", {{67, 74}}},
    {"chickenrun", {{82, 87}}},     {"lightbluff", {{88, 170}}},    {"trains", {{171, 177}}},
    {"waldo", {{178, 185}}},        {"irrigation", {{186, 188}}},   {"wongwaymap", {{189, 204}}},
    {"defensemap", {{205, 209}}},   {"hidenseek", {{210, 211}}},    {"paradisefall", {{212, 250}}},
    {"possetest", {{251, 258}}},    {"banktest2", {{259, 269}}},    {"fertilizermap", {{270, 280}}},
    {"secretbridge", {{360, 362}}}, {"valleytest", {{281, 296}}},   {"paradisefall2", {{297, 312}}},
    {"traitortest", {{313, 335}}},  {"finaltrain", {{336, 359}}},
};

// The rows of a transcription, one `| id | ...` line a task.
std::map<int32_t, std::string> ReadRows(const char* file) {
    std::map<int32_t, std::string> rows;
    std::ifstream in(std::string(DV_CAMPAIGN_ROWS_DIR) + "/" + file + ".rows");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| ", 0) != 0 || line.size() < 3 || line[2] < '0' || line[2] > '9') continue;
        rows.emplace(std::stoi(line.substr(2)), line);
    }
    return rows;
}

bool Within(const std::vector<std::pair<int32_t, int32_t>>& ids, int32_t id) {
    for (const auto& [first, last] : ids) {
        if (id >= first && id <= last) return true;
    }
    return false;
}

// Each level's lookup and the ids it answers: a lookup that answered another level's id would shadow that
// level's own routine, depending on the order CampaignTaskScript asks them in.
struct LevelLookup {
    const char* name;
    TaskScriptLookup lookup;
    std::vector<std::pair<int32_t, int32_t>> ids;
};

const LevelLookup kLookups[] = {
    {"HopeRiverScript", HopeRiverScript, {{27, 62}}},
    {"HopeRiverSideScript", HopeRiverSideScript, {{63, 87}}},
    {"LightningBluffScript", LightningBluffScript, {{88, 170}}},
    {"LightningBluffNorthScript", LightningBluffNorthScript, {{130, 170}}},
    {"TrainTroubleScript", TrainTroubleScript, {{171, 177}}},
    {"TrappeAndWongWayScript", TrappeAndWongWayScript, {{178, 185}, {189, 204}}},
    {"LightningBluffSideScript", LightningBluffSideScript, {{186, 188}, {205, 211}}},
    {"ParadiseFallsScript", ParadiseFallsScript, {{212, 250}}},
    {"FertilizerAndBridgeScript", FertilizerAndBridgeScript, {{270, 280}, {360, 362}}},
    {"PosseAndBankScript", PosseAndBankScript, {{251, 269}}},
    {"RussiansValleyScript", RussiansValleyScript, {{281, 296}}},
    {"ParadiseFloodScript", ParadiseFloodScript, {{297, 312}}},
    {"BanditTraitorScript", BanditTraitorScript, {{313, 335}}},
    {"FinalShowdownScript", FinalShowdownScript, {{336, 359}}},
};

}  // namespace

// Every task of a transcribed level, built by the campaign's own routine, prints back as its row, with the
// script's wording in place of the rows' gists; each transcription holds exactly its level's ids.
TEST(CampaignRows, EveryTranscribedTaskPrintsBackAsItsRow) {
    for (const LevelRows& level : kLevels) {
        const std::map<int32_t, std::string> rows = ReadRows(level.file);
        size_t expected = 0;
        for (const auto& [first, last] : level.ids) {
            expected += static_cast<size_t>(last - first + 1);
            for (int32_t id = first; id <= last; ++id) {
                SCOPED_TRACE(std::string(level.file) + ", task " + std::to_string(id));
                const auto row = rows.find(id);
                ASSERT_NE(row, rows.end());
                EXPECT_EQ(row->second.find('{'), std::string::npos) << "a gist left to word: " << row->second;
                std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
                ASSERT_NE(task, nullptr) << "the task does not build";
                EXPECT_EQ(CTaskDescriber().Describe(*task), row->second);
            }
        }
        EXPECT_EQ(rows.size(), expected) << level.file << " holds rows of other ids";
    }
}

TEST(CampaignRows, EachLevelsLookupAnswersOnlyItsOwnIds) {
    for (const LevelLookup& level : kLookups) {
        for (int32_t id = 0; id < kTaskIdCount; ++id)
            EXPECT_EQ(level.lookup(id) != nullptr, Within(level.ids, id)) << level.name << ", task " << id;
    }
}
