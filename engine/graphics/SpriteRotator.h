#pragma once

#include <cstdint>

class CSurface;
class CSurfaceHost;

// Draws an Rgb565 surface with an alpha plane turned by any angle and scaled, bilinearly filtered. Angles are
// in 1/256 degree (a full turn is 92160), positions in 24.8, the scale in 8.8 (256 is 1:1). The sine and
// cosine tables are built once, so drawing needs no trigonometry.
class CSpriteRotator {
public:
    static constexpr int32_t kFullTurn = 92160;

    CSpriteRotator(CSurfaceHost* host, int32_t stepCount);
    virtual ~CSpriteRotator();
    CSpriteRotator(const CSpriteRotator&) = delete;
    CSpriteRotator& operator=(const CSpriteRotator&) = delete;

    bool BuildTables();
    void SetEnabled(int32_t value) { enabled = value; }
    int32_t IsEnabled() const { return enabled; }
    int32_t AngleToIndex(int32_t angle) const;
    int32_t Sine(int32_t index) const { return sineTable[index]; }
    int32_t Cosine(int32_t index) const { return cosineTable[index]; }

    // The source's centre lands at (x, y) of the destination; a positive angle turns counter-clockwise on
    // screen.
    void DrawRotated(CSurface* source, CSurface* destination, int32_t x, int32_t y, int32_t angle,
                     int32_t scale);
    // The source point (px, py), 24.8 from its top-left corner, lands at (x, y).
    void DrawRotatedPivot(CSurface* source, CSurface* destination, int32_t x, int32_t y, int32_t angle,
                          int32_t px, int32_t py, int32_t scale);
    void DrawRotatedPivotEx(CSurface* source, CSurface* destination, int32_t x, int32_t y, int32_t angle,
                            int32_t px, int32_t py, int32_t scale, int32_t gate);
    // A new surface holding the turned and scaled copy; the caller owns it. Null on failure.
    CSurface* MakeRotatedSurface(CSurface* source, int32_t angle, int32_t scale);

private:
    // All in buffer coordinates, theta already within one turn.
    void DrawScaledRotated(const CSurface& source, CSurface& destination, int32_t x, int32_t y, int32_t theta,
                           int32_t scale) const;

    CSurfaceHost* application = nullptr;
    int32_t* sineTable = nullptr;
    int32_t* cosineTable = nullptr;
    int32_t steps = 0;
    int32_t angleFactor = 0;
    int32_t enabled = 0;
};
