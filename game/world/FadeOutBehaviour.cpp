/*
 * Fades a character out over several ticks in a single state and, once that is done, marks it dead
 * and takes it off the map.
 */
#include "game/world/FadeOutBehaviour.h"

#include "game/map/GameMap.h"
#include "game/world/AiSlot.h"
#include "game/world/Character.h"
#include "game/world/CharacterAI.h"
#include "game/world/WorldHost.h"

CFadeOutBehaviour::CFadeOutBehaviour(CApplication* application) : CBehaviour(kTypeFadeOut, application) {
    static const Handler kHandlers[] = {State(&CFadeOutBehaviour::Fade)};
    SetHandlers(kHandlers);
    CFadeOutBehaviour::Reset();
}

void CFadeOutBehaviour::Reset() {
    // That is 15 alpha steps a tick, so an alpha of 255 is used up in 17 ticks.
    fadeOutRate = 15 * 256;
}

CBehaviour::ParamKinds CFadeOutBehaviour::KindsOfParams(int32_t /*state*/) const {
    return {0, ParamBit(0)};
}

void CFadeOutBehaviour::Fade(CCharacterAI& ai, AiSlot& slot) const {
    // Nothing below runs until the fade reports that it has finished.
    if (!FadeOut(ai, slot, fadeOutRate)) return;
    CCharacter& character = *ai.character;
    character.dead = 1;
    CWorldHost* host = FindWorldHost(ai.app);
    CGameMap* map = host != nullptr ? host->GetMap() : nullptr;
    // The screen drops the character from its bubble list when the map lets it go.
    if (map != nullptr) {
        map->UnlinkCharacter(&character);
        map->RemoveCharacter(&character);
        map->AddRemovedObject(&character);
    }
    // The character is marked dead and may have left the map, so its AI must not carry on with
    // this tick.
    ai.skipRestOfTick = true;
}
