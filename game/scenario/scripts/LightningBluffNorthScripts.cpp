#include "game/scenario/scripts/CampaignScripts.h"

// Lightning Bluff's tasks from the mayor's improvements on: the raids, the north's repair and the way out of
// town. Not written yet: no routine answers.
TaskScript LightningBluffNorthScript(int32_t /*id*/) {
    return nullptr;
}
