#include "game/map/LevelHost.h"

#include "engine/ui/Application.h"

CLevelHost* FindLevelHost(CApplication* app) {
    auto* source = dynamic_cast<CLevelHostSource*>(app);
    return source != nullptr ? source->GetLevelHost() : nullptr;
}
