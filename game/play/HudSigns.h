#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

class CGameplayScreen;
class CSurface;

// What the top of the view shows of the town's troubles: the famine and the drought signs, which slide down
// from above the screen while such a disaster runs and back up once it is over, and the note of the bank
// loan's debt at the view's top right.
class CHudSigns {
public:
    explicit CHudSigns(CGameplayScreen& screen);

    // Both signs hidden just above the screen, each centred on its place across the top.
    void Place();
    // One frame's slide of each sign.
    void Update();
    // Each sign while some of it is on screen.
    void DrawFlipSigns(CSurface* surface) const;
    // The note and the debt written over it, while anything is owed.
    void DrawLoanIndicator(CSurface* surface) const;

    // The famine sign's, then the drought sign's top-left, 24.8.
    Vec2 flipSignPos[2] = {};

private:
    CGameplayScreen& screen;
};
