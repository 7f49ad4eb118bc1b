#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/scenario/Task.h"
#include "game/scenario/TaskDescriber.h"
#include "game/scenario/TaskScript.h"
#include "tests/game/scenario/CampaignRows.h"

namespace {

// Paradise Falls, the chapter's town: each task id is built by the campaign's own routine and printed back by
// the describer, against the level's transcription.
struct LevelRows {
    const char* file;
    int32_t firstTask;
    int32_t lastTask;
};

const LevelRows kLevels[] = {
    {"paradisefall", 212, 250},
};

TEST(ParadiseFallsScripts, EveryTaskOfTheTownPrintsBackAsItsRow) {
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
