/*
 * Reaches the play host by dynamic cast, null when that fails.
 */
#include "game/play/PlayHost.h"

#include "engine/ui/Application.h"

CPlayHost* FindPlayHost(CApplication* app) {
    return dynamic_cast<CPlayHost*>(app);
}
