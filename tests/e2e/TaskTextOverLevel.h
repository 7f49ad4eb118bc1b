#pragma once

#include <gtest/gtest.h>

#include "engine/ui/UiNode.h"
#include "game/app/TheGameGame.h"
#include "game/play/GameplayScreen.h"
#include "game/play/TaskTextDialog.h"

// A task text dialog made as the screen makes it, over the running level; the caller deletes it.
inline CTaskTextDialog* OpenTaskText(CTheGameGame& game, const char* speaker, const char* portrait,
                                     const char* text, bool accept = false) {
    CGameplayScreen& screen = *game.gameplay;
    CUiNode* appFocus = game.GetFocus();
    auto* dialog = new CTaskTextDialog(&game);
    dialog->SetSpeaker(speaker);
    dialog->SetPortrait(portrait);
    dialog->SetText(text);
    if (accept) dialog->SetAccept(0, 100);
    // A page is made as one of the application's screens; this one belongs over the level.
    if (dialog->parent != nullptr) dialog->parent->RemoveChild(dialog);
    game.SetFocus(appFocus);
    dialog->parent = &screen;
    EXPECT_TRUE(screen.AddChild(dialog));
    EXPECT_TRUE(dialog->Init());
    EXPECT_TRUE(dialog->WrapText());
    return dialog;
}
