#include "game/scenario/scripts/CampaignScripts.h"

namespace {

constexpr int32_t kFirstTask = 88;
constexpr int32_t kFirstNorthTask = 130;
constexpr int32_t kLastTask = 170;

}  // namespace

TaskScript LightningBluffScript(int32_t id) {
    if (id < kFirstTask || id > kLastTask) return nullptr;
    if (id >= kFirstNorthTask) return LightningBluffNorthScript(id);
    return nullptr;
}
