#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "game/map/LevelFiles.h"
#include "game/scenario/Task.h"
#include "game/scenario/TaskCampaign.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"

namespace {

// A level's rows, as its scripts build them: the table's head, then one row a task in id order.
std::string RowsOfLevel(int32_t level, bool& scripted) {
    std::string rows = "| Task | Kind | Title | Start conditions | Offer | Steps | Rewards |\n";
    rows += "|---|---|---|---|---|---|---|\n";
    int32_t first = 0;
    int32_t last = -1;
    scripted = false;
    LevelTaskRange(level, first, last);
    for (int32_t id = first; id <= last; ++id) {
        if (CampaignTaskScript(id) == nullptr) continue;
        scripted = true;
        std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
        rows += task != nullptr ? CTaskDescriber().Describe(*task)
                                : "| " + std::to_string(id) + " | does not build |";
        rows += "\n";
    }
    return rows;
}

std::string LevelName(int32_t level) {
    const std::string file = GetLevelFileName(level);
    return file.substr(0, file.find('.'));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Every level the campaign has scripts for reads as its rows file, data/levels/rows/<level>.rows, so a change
// to a level's scripts shows as a change to its rows. With DV_WRITE_ROWS set (the build's dv_write_rows
// target) the files are written anew from the scripts instead.
TEST(ShippedRows, EveryScriptedLevelReadsAsItsRowsFile) {
    const std::filesystem::path folder = DV_ROWS_DIR;
    const bool writing = std::getenv("DV_WRITE_ROWS") != nullptr;
    std::set<std::string> expected;
    for (int32_t level = 0; level < kCampaignLevelCount; ++level) {
        bool scripted = false;
        const std::string rows = RowsOfLevel(level, scripted);
        if (!scripted) continue;
        const std::filesystem::path path = folder / (LevelName(level) + ".rows");
        expected.insert(path.filename().string());
        SCOPED_TRACE(path.string());
        if (writing) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << rows;
            EXPECT_TRUE(out.good());
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << "no rows file; build the target dv_write_rows";
        EXPECT_EQ(ReadFile(path), rows)
            << "the scripts no longer read as the rows file; review the change and "
               "build the target dv_write_rows";
    }
    // A rows file of a level without scripts tells of tasks that no longer exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".rows") continue;
        EXPECT_EQ(expected.count(entry.path().filename().string()), 1u) << entry.path() << " has no scripts";
    }
}
