/*
 * Finds the game's services interface behind a plain application pointer.
 */
#include "game/common/GameServices.h"

#include "engine/core/RememberedCast.h"
#include "engine/ui/Application.h"

CGameServices* FindGameServices(CApplication* app) {
    return RememberedCast<CGameServices>(app);
}
