#include "game/world/CharacterAIHost.h"

#include "game/map/LevelHost.h"

CCharacterAIHost* FindCharacterAIHost(CApplication* app) {
    return dynamic_cast<CCharacterAIHost*>(FindLevelHost(app));
}
