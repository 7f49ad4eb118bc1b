#pragma once

#include <cstdint>

#include "game/common/GameScreen.h"

class CGameplayScreen;

// The developer's dialog over a running level: four test switches of the gameplay screen and one-shot helps
// (storage, stocks, a settler, a disaster, the level won). Every button it answers closes it; the gameplay
// screen takes it away after the frame, since the close comes from the dialog's own handler.
class CBetaCheatsDialog : public CGameScreen {
public:
    // Works on the application's open gameplay screen, if any.
    explicit CBetaCheatsDialog(CApplication* app);

    // False without a gameplay screen or without the dialog's layout.
    bool Init() override;
    int OnCommand(CUiNode* sender, int command, const char* name, int data, int32_t extra) override;

    CGameplayScreen* gameplay = nullptr;

private:
    void ShowSwitch(const char* name, bool on);
    // True when the button was one of the dialog's.
    bool OnButton(const char* name);
    bool OnSwitch(const char* name, int value);
    void IncreaseStorage();
    void IncreaseResources();
    void StartDisaster(int32_t kind, const char* name);
};
