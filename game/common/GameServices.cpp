#include "game/common/GameServices.h"

#include "engine/ui/Application.h"

CGameServices* FindGameServices(CApplication* app) {
    return dynamic_cast<CGameServices*>(app);
}
