#include "tools/art/Trains.h"

#include <cmath>
#include <functional>

#include "tools/art/BuildingParts.h"
#include "tools/art/Palette.h"

namespace {

using namespace palette;
using building::Box;

constexpr float kPi = 3.14159265f;
// The wheels turn through this many frames; four spokes bring a wheel back to its look in a quarter turn.
constexpr int kWheelFrames = 4;

void Rect(CCanvas& c, float s, Box b, Rgba colour) {
    c.FillRect(b.x * s, b.y * s, b.w * s, b.h * s, colour);
}

// A wheel with a rim, a hub and four spokes turned by the angle.
void Wheel(CCanvas& c, float s, float cx, float cy, float r, float angle) {
    c.FillEllipse(cx * s, cy * s, r * s, r * s, kInk);
    c.FillEllipse(cx * s, cy * s, (r - 0.8f) * s, (r - 0.8f) * s, kIron);
    for (int spoke = 0; spoke < 2; ++spoke) {
        const float a = angle + spoke * kPi / 2;
        const float dx = std::cos(a) * (r - 0.6f), dy = std::sin(a) * (r - 0.6f);
        c.Line((cx - dx) * s, (cy - dy) * s, (cx + dx) * s, (cy + dy) * s, 0.6f * s, kRail);
    }
    c.FillEllipse(cx * s, cy * s, 0.9f * s, 0.9f * s, kBrass);
}

CCanvas WheelStrip(int scale, int w, int h, const std::function<void(CCanvas&, float, float)>& paint) {
    const float s = static_cast<float>(scale);
    CCanvas sheet(w * scale * kWheelFrames, h * scale);
    for (int f = 0; f < kWheelFrames; ++f) {
        CCanvas frame(w * scale, h * scale);
        paint(frame, s, f * (kPi / 2) / kWheelFrames);
        sheet.Draw(frame, f * w * scale, 0);
    }
    return sheet;
}

// Two drivers joined by a side rod that rides round with the crank, and a small leading wheel.
CCanvas LocomotiveWheels(int scale) {
    return WheelStrip(scale, 36, 10, [](CCanvas& c, float s, float angle) {
        Wheel(c, s, 8, 5, 4.6f, angle);
        Wheel(c, s, 18, 5, 4.6f, angle);
        Wheel(c, s, 29, 7, 2.8f, angle * 1.6f);
        const float crankX = std::cos(angle * 4) * 2.2f, crankY = std::sin(angle * 4) * 2.2f;
        c.Line((8 + crankX) * s, (5 + crankY) * s, (18 + crankX) * s, (5 + crankY) * s, 1.1f * s, kRail);
        c.Line((18 + crankX) * s, (5 + crankY) * s, 26 * s, 4 * s, 0.9f * s, kStone);
    });
}

// One truck of a car: two small wheels under a side frame.
CCanvas CarWheels(int scale) {
    return WheelStrip(scale, 11, 6, [](CCanvas& c, float s, float angle) {
        Wheel(c, s, 2.9f, 3.1f, 2.8f, angle);
        Wheel(c, s, 8.1f, 3.1f, 2.8f, angle);
        c.FillRect(1.5f * s, 2.4f * s, 8 * s, 1.2f * s, kInk);
    });
}

// The frame a car or the engine stands on, with its couplers at both ends.
void Underframe(CCanvas& c, float s, float left, float right, float top) {
    Rect(c, s, {left, top, right - left, 2}, kInk);
    Rect(c, s, {left - 1.5f, top + 0.4f, 1.5f, 1.2f}, kIron);
    Rect(c, s, {right, top + 0.4f, 1.5f, 1.2f}, kIron);
}

CCanvas Locomotive(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(40 * scale, 26 * scale);
    // The cab at the rear (west), the boiler ahead of it, the stack and the lamp at the front.
    Rect(c, s, {2, 4, 12, 13}, kDarkWood);
    Rect(c, s, {1, 2.5f, 14, 2}, kIron);
    Rect(c, s, {4, 6.5f, 7, 5}, WithAlpha(kSky, 0.85f));
    Rect(c, s, {4, 6.5f, 7, 0.8f}, Shade(kDarkWood, -0.4f));
    c.FillRoundRect(13 * s, 8 * s, 22 * s, 9 * s, 4 * s, kIron);
    c.FillRoundRect(13 * s, 8.6f * s, 22 * s, 2.4f * s, 1.2f * s, Shade(kIron, 0.35f));
    for (const float band : {18.f, 24.f, 30.f})
        Rect(c, s, {band, 8, 1.2f, 9}, kBrass);
    c.FillEllipse(23 * s, 7.6f * s, 2.2f * s, 1.8f * s, kBrass);
    c.FillPolygon(
        {28 * s, 8 * s, 29 * s, 3 * s, 27 * s, 0.5f * s, 33 * s, 0.5f * s, 31 * s, 3 * s, 32 * s, 8 * s},
        Shade(kIron, -0.25f));
    Rect(c, s, {27, 0.5f, 6, 1}, kInk);
    Rect(c, s, {34, 6, 3, 3}, kGold);
    c.FillEllipse(36.6f * s, 7.5f * s, 0.8f * s, 1.3f * s, kWhite);
    Rect(c, s, {34.2f, 9.5f, 1.4f, 7}, Shade(kIron, -0.4f));
    Rect(c, s, {35.5f, 16, 2, 1.6f}, kRuby);
    c.FillPolygon({35 * s, 17.5f * s, 39.5f * s, 24.5f * s, 35 * s, 24.5f * s}, Shade(kIron, -0.2f));
    for (const float bar : {36.2f, 37.6f})
        c.Line(bar * s, 18.5f * s, bar * s, 24.3f * s, 0.5f * s, kInk);
    Underframe(c, s, 2, 36, 16.5f);
    return c;
}

CCanvas WoodCar(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(32 * scale, 18 * scale);
    // A flat car with stakes holding a load of logs.
    Rect(c, s, {2, 10, 28, 2.5f}, kWood);
    for (const float stake : {3.f, 15.5f, 28.f})
        Rect(c, s, {stake, 2.5f, 1.2f, 8}, kDarkWood);
    building::LogPile(c, s, {4.5f, 3, 23, 7.5f}, 29);
    Underframe(c, s, 2, 30, 12.5f);
    return c;
}

CCanvas PassengerCar(int scale) {
    const float s = static_cast<float>(scale);
    CCanvas c(34 * scale, 20 * scale);
    // A coach with a clerestory roof, a row of windows and a platform at each end.
    Rect(c, s, {3, 3, 28, 11.5f}, kCloth);
    Rect(c, s, {3, 12.5f, 28, 2}, Shade(kCloth, -0.3f));
    c.FillRoundRect(2 * s, 1.5f * s, 30 * s, 2.4f * s, 1.2f * s, kIron);
    Rect(c, s, {8, 0.3f, 18, 1.5f}, Shade(kIron, 0.2f));
    for (int pane = 0; pane < 5; ++pane)
        Rect(c, s, {5.5f + pane * 5.0f, 5, 3, 4}, WithAlpha(kParchment, 0.9f));
    Rect(c, s, {3, 10.5f, 28, 0.8f}, kGold);
    Rect(c, s, {0.8f, 11.5f, 2.2f, 3}, kDarkWood);
    Rect(c, s, {31, 11.5f, 2.2f, 3}, kDarkWood);
    Underframe(c, s, 2, 32, 14.5f);
    return c;
}

}  // namespace

void AddTrainArt(std::vector<ArtFile>& files) {
    files.push_back({"trains/train", ArtFormat::Rgba, Locomotive});
    files.push_back({"trains/trainwheels", ArtFormat::Rgba, LocomotiveWheels});
    files.push_back({"trains/traincarwood", ArtFormat::Rgba, WoodCar});
    files.push_back({"trains/traincarpassenger", ArtFormat::Rgba, PassengerCar});
    files.push_back({"trains/traincarwheels", ArtFormat::Rgba, CarWheels});
}
