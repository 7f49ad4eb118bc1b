#include "game/scenario/scripts/CampaignScripts.h"

TaskScript Tutorial1Script(int32_t /*id*/) {
    return nullptr;
}
