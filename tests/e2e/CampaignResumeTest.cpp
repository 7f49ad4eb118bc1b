#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/scenario/TaskManager.h"
#include "tests/e2e/MenuPlayer.h"

namespace {

constexpr int32_t kResumePrimaryRecord = 2;

std::vector<uint8_t> RecordBytes(CTheGameGame& game, int32_t id) {
    CMemoryStream* record = game.saveStore->ReadRecord(id);
    if (record == nullptr) return {};
    const auto* bytes = static_cast<const uint8_t*>(record->GetBuffer());
    std::vector<uint8_t> copy(bytes, bytes + record->GetSize());
    delete record;
    return copy;
}

// A side level won takes the player back to the campaign level that waited in the resume slot, as it was when
// the side level began; the side level that has just ended must not be written over it on the way.
TEST(CampaignResume, WinningASideLevelResumesTheCampaignLevelThatWaited) {
    MenuPlay play;
    std::vector<uint8_t> waiting;
    int32_t markers = 0;
    bool resumed = false;
    play.Run({Tap("btnNewGame"), Tap("btn_mapscreen_play"), WaitFor(LevelOpen), Look([&](CTheGameGame& game) {
                  // The campaign level goes into the resume slot as the side level starts ...
                  ASSERT_TRUE(game.SaveResume());
                  waiting = RecordBytes(game, kResumePrimaryRecord);
                  CGameMap& map = *game.gameplay->map;
                  markers = map.markers.count;
                  game.scenarioSelection.SelectSecondary(0);
                  // ... and the side level, played on the same ground here, moves on and is won.
                  map.AddObjectiveMarker(2, 1, 1, 0, 0);
                  ASSERT_NE(game.gameplay->taskManager, nullptr);
                  game.gameplay->taskManager->ContinueCampaign(0);
              }),
              WaitFor([&](CTheGameGame& game) {
                  if (!LevelOpen(game) || !game.gameplay->resuming) return false;
                  resumed = true;
                  EXPECT_EQ(RecordBytes(game, kResumePrimaryRecord), waiting);
                  EXPECT_EQ(game.gameplay->map->markers.count, markers);
                  return true;
              })},
             [&](CTheGameGame& game, CPlayerHost&) {
                 EXPECT_TRUE(resumed);
                 EXPECT_FALSE(game.scenarioSelection.IsSecondaryActive());
             });
    EXPECT_FALSE(waiting.empty());
}

}  // namespace
