#pragma once

#include <cstring>

#include "game/map/GameMap.h"
#include "game/map/MapCharacter.h"
#include "game/world/Character.h"

// The names the lessons' players look things up by: script names of the level's people.
namespace lesson {

inline bool Is(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

inline CCharacter* Named(const CGameMap& map, const char* name) {
    for (CMapCharacter* character : map.characters)
        if (character != nullptr && Is(character->GetScriptName(), name))
            return dynamic_cast<CCharacter*>(character);
    return nullptr;
}

}  // namespace lesson
