#include <gtest/gtest.h>

#include "game/scenario/TaskScript.h"
#include "game/scenario/scripts/CampaignScripts.h"

namespace {

// Level 14's ids between the two levels belong to another lookup: this one answers none of them.
TEST(TrappeAndWongWayScripts, AnswersOnlyTheIdsOfItsTwoLevels) {
    for (const int32_t id : {177, 186, 187, 188, 205})
        EXPECT_EQ(TrappeAndWongWayScript(id), nullptr) << id;
}

}  // namespace
