#pragma once

#include <cstdint>

class CApplication;
class CGameplayScreen;

// What the gameplay classes ask of the game's application object, which lives in a folder above them.
// The application derives from it beside CApplication; FindPlayHost reaches it from any owner pointer.
class CPlayHost {
public:
    // The open gameplay screen, or null.
    virtual CGameplayScreen* GetGameplayScreen() = 0;
    // A value of the device's HUD metric table; 0 for an index outside it.
    virtual int32_t GetHudMetric(int32_t index) const = 0;

protected:
    ~CPlayHost() = default;
};

// Null for an application that is not the game's (as in engine tests) or a null one.
CPlayHost* FindPlayHost(CApplication* app);
