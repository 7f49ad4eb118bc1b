#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"
#include "game/scenario/scripts/CampaignScripts.h"

namespace {

// The rows of Lightning Bluff's script table, one `| id | ...` line a task, as the describer prints them.
std::map<int32_t, std::string> ReadRows(const std::string& path) {
    std::map<int32_t, std::string> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0 || line.size() < 3 || line[2] < '0' || line[2] > '9') continue;
        rows.emplace(std::stoi(line.substr(2)), line);
    }
    return rows;
}

}  // namespace

// Every task of the town south of the tracks, built by the campaign's own routine, prints back as its row of
// the table; the rows' open gists carry the script's wording.
TEST(LightningBluffScripts, EveryTaskOfTheSouthPrintsBackAsItsRow) {
    const std::map<int32_t, std::string> rows = ReadRows(DV_CAMPAIGN_ROWS_DIR "/lightbluff.rows");
    for (int32_t id = 88; id <= 129; ++id) {
        SCOPED_TRACE(id);
        const auto row = rows.find(id);
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->second.find('{'), std::string::npos) << "a gist left to word: " << row->second;
        std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
        ASSERT_NE(task, nullptr) << "the task does not build";
        EXPECT_EQ(CTaskDescriber().Describe(*task), row->second);
    }
}

// The level's lookup answers the ids of its own level and no other, the north's ids through its own lookup.
TEST(LightningBluffScripts, TheLookupAnswersOnlyTheLevelsIds) {
    EXPECT_EQ(LightningBluffScript(87), nullptr);
    EXPECT_EQ(LightningBluffScript(171), nullptr);
    EXPECT_NE(LightningBluffScript(88), nullptr);
    EXPECT_NE(LightningBluffScript(129), nullptr);
    for (int32_t id = 130; id <= 170; ++id)
        EXPECT_EQ(LightningBluffScript(id), LightningBluffNorthScript(id)) << id;
}
