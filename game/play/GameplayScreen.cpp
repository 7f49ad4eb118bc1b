#include "game/play/GameplayScreen.h"

#include "engine/core/ReleaseOwned.h"
#include "engine/ui/Application.h"
#include "game/common/MessageFeed.h"

CGameplayScreen::CGameplayScreen(CApplication* app) : CGameScreen(app) {}

CGameplayScreen::~CGameplayScreen() {
    ReleaseOwned(messageFeed);
}

bool CGameplayScreen::Init() {
    return false;
}

bool CGameplayScreen::LoadResume(int32_t /*slot*/) {
    return false;
}

bool CGameplayScreen::SaveResume(int32_t /*slot*/) {
    return false;
}

void CGameplayScreen::PauseOnFocusLoss() {}

bool CGameplayScreen::TogglePause() {
    return false;
}
