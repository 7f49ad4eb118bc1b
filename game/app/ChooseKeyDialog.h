#pragma once

#include <cstdint>

#include "game/app/TheGameScreen.h"

// The modal dialog of the controls page that waits for the key to bind to one of the game keys 6 to 9. It
// acts on the release of a key, so that the press that chose it on a device is not taken, and a stylus
// release cancels it. Either way it tells the start menu with kEventKeyChosen.
class CChooseKeyDialog : public CTheGameScreen {
public:
    CChooseKeyDialog(CTheGameGame* app, int boundKey);

    bool Init() override;
    bool OnKey(int key, bool down) override;
    bool OnPointer(int32_t px, int32_t py, int kind) override;

    int gameKey;

private:
    void Finish(bool assigned);
};
