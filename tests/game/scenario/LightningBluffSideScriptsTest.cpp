#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"
#include "tests/game/scenario/CampaignRows.h"

namespace {

// The side levels of Lightning Bluff written so far, one transcription a level: each task id is built by the
// campaign's own routine and printed back by the describer.
struct LevelRows {
    const char* file;
    int32_t firstTask;
    int32_t lastTask;
};

const LevelRows kLevels[] = {
    {"defensemap", 205, 209}, {"irrigation", 186, 188}, {"hidenseek", 210, 211},
    {"waldo", 178, 185},      {"wongwaymap", 189, 204},
};

TEST(LightningBluffSideScripts, EveryTaskOfTheSideLevelsPrintsBackAsItsRow) {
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
