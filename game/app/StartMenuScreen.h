#pragma once

#include <cstdint>

#include "game/app/TheGameScreen.h"

class CMessageFeed;
class CScrollingLabel;

// The hub of the front end. Its pages come from the layout's actions: new game, continue and the saved-game
// slots, the sound and game options, the key controls, help, the about screens and exit. An about screen
// or the choose-key dialog sits on it as its one modal child. Commands it does not take itself go on to the
// application, which owns the option switches and the screen changes.
class CStartMenuScreen : public CTheGameScreen {
public:
    static constexpr int32_t kSlotCount = 8;

    explicit CStartMenuScreen(CTheGameGame* app);
    ~CStartMenuScreen() override;

    bool Init() override;
    void Update() override;
    void Draw() override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;
    void OnRemoveChild(CUiNode* child, int32_t index) override;

    // variant 0..2.
    bool OpenAbout(int32_t variant);
    bool OpenChooseKey(int gameKey);
    void FillControlsPage();
    // Into the menu's own message feed; false when nothing was shown.
    bool PostMessage(const char* text);

    CScrollingLabel* slotLabels[kSlotCount] = {};
    CGameScreen* modalChild = nullptr;
    CMessageFeed* feed = nullptr;

private:
    bool AdoptModalChild(CGameScreen* child);
    void ReleaseModalChild();
    // The child goes at the menu's next update: it may be the one whose handler is running.
    void CloseModalChild();
    void ReleaseSlotLabels();
    int OnActionDone(const char* name);
    int OnActivated(CUiNode* sender, const char* name, int data, int32_t extra);
    void ShowLoadPage();
    void LabelSlotButton(int32_t slot);
    void HideContinueWithoutResume();
    void RestoreBackground();
    void FailUnlessOpened(bool opened);

    bool destroying = false;
};
