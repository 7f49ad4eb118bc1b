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

constexpr int32_t kFirstNorthTask = 130;
constexpr int32_t kLastTask = 170;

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

// From the mayor's gazebo to the outhouses' secret, every task built by the level's lookup prints back as its
// row of the table, with the script's wording in place of the rows' gists.
TEST(LightningBluffNorthScripts, EveryTaskPrintsBackAsItsRow) {
    const std::map<int32_t, std::string> rows = ReadRows(DV_CAMPAIGN_ROWS_DIR "/lightbluff.rows");
    for (int32_t id = kFirstNorthTask; id <= kLastTask; ++id) {
        SCOPED_TRACE(id);
        const auto row = rows.find(id);
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->second.find('{'), std::string::npos) << "a gist left to word: " << row->second;
        std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
        ASSERT_NE(task, nullptr) << "the task does not build";
        EXPECT_EQ(CTaskDescriber().Describe(*task), row->second);
    }
    EXPECT_TRUE(LightningBluffNorthScript(kFirstNorthTask - 1) == nullptr &&
                LightningBluffNorthScript(kLastTask + 1) == nullptr)
        << "the lookup answers only the ids of the north's tasks";
}
