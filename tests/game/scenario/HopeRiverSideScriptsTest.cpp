#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"
#include "tests/game/scenario/CampaignRows.h"

namespace {

// The rows of the chapter's side levels, one file a level, as the describer prints them; each task id of the
// level is built by the campaign's own routine and printed back.
struct LevelRows {
    const char* file;
    int32_t firstTask;
    int32_t lastTask;
};

const LevelRows kLevels[] = {
    {"firetut", 79, 81},        {"granitepass2", 75, 77},    {"bridge", 78, 78},
    {"peddlerscanyon", 63, 66}, {"peddlerscanyon2", 67, 74}, {"chickenrun", 82, 87},
};

TEST(HopeRiverSideScripts, EveryTaskOfTheSideLevelsPrintsBackAsItsRow) {
    for (const LevelRows& level : kLevels) {
        for (int32_t id = level.firstTask; id <= level.lastTask; ++id) {
            SCOPED_TRACE(std::string(level.file) + ", task " + std::to_string(id));
            const std::string row = CampaignRowOf(level.file, id);
            EXPECT_EQ(row.find('{'), std::string::npos) << "the row still holds a gist to word";
            std::unique_ptr<CTask> task(CreateTask(nullptr, id, CampaignTaskScript));
            ASSERT_NE(task, nullptr);
            EXPECT_EQ(CTaskDescriber().Describe(*task), row);
        }
    }
}

}  // namespace
