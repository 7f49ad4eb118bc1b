#pragma once

#include "game/app/TheGameScreen.h"

// The six help pages. On a device with keys the pages speak of keys; a touch device keeps the layout's own
// texts.
class CInstructionsScreen : public CTheGameScreen {
public:
    static constexpr const char* kLayoutFile = "ui_instructions.txt";

    explicit CInstructionsScreen(CTheGameGame* app);

    bool Init() override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

private:
    // Each page is made anew when the player turns to it.
    void FillPages();
};
