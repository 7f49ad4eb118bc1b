/*
 * Converts colours between RGB and HSL, scaling 0..255 values to fractions and back. Both
 * directions divide the hue circle into six sextants, told apart by which channel is largest and
 * which smallest.
 */
#include "engine/graphics/ColourSpace.h"

#include <algorithm>

namespace {

int32_t ToByte(double v) {
    return static_cast<int32_t>(std::clamp(v * 255.0, 0.0, 255.0));
}

// Truncates toward zero without clamping, as the hue and saturation arithmetic expects.
int32_t Scale255(double v) {
    return static_cast<int32_t>(v * 255.0);
}

// d must not be zero, so RgbToHsl handles greys first. Pure green has b == min and rd 1, so h is 2
// and the result a third of the circle.
double Hue(double r, double g, double b, double max, double min, double d) {
    const double rd = (max - r) / d;
    const double gd = (max - g) / d;
    const double bd = (max - b) / d;
    double h;
    if (r == max) {
        h = g == min ? 5.0 + bd : 1.0 - gd;
    } else if (g == max) {
        h = b == min ? 1.0 + rd : 3.0 - bd;
    } else {
        h = r == min ? 3.0 + gd : 5.0 - rd;
    }
    return h / 6.0;
}

}  // namespace

void RgbToHsl(int32_t r, int32_t g, int32_t b, int32_t& h, int32_t& s, int32_t& l) {
    const double rf = r / 255.0;
    const double gf = g / 255.0;
    const double bf = b / 255.0;
    const double max = std::max({rf, gf, bf});
    const double min = std::min({rf, gf, bf});
    const double lf = (max + min) * 0.5;
    const double d = max - min;
    l = Scale255(lf);
    if (d == 0.0) {
        h = 0;
        s = 0;
        return;
    }
    // Neither divisor can be zero for channels in 0..255: max + min is 0 only for black and 2 only
    // for white, and both have d 0.
    s = Scale255(lf <= 0.5 ? d / (max + min) : d / (2.0 - max - min));
    h = Scale255(Hue(rf, gf, bf, max, min, d));
}

void HslToRgb(int32_t h, int32_t s, int32_t l, int32_t& r, int32_t& g, int32_t& b) {
    const double hf = h / 255.0;
    const double sf = s / 255.0;
    const double lf = l / 255.0;
    // v is the largest channel and m, below, the smallest; lightness 0.4 at full saturation gives
    // 0.8 and 0.
    const double v = lf <= 0.5 ? lf * (1.0 + sf) : lf + sf - lf * sf;
    double rf = lf;
    double gf = lf;
    double bf = lf;
    if (v > 0.0) {
        const double m = 2.0 * lf - v;
        const double sv = (v - m) / v;
        const double h6 = hf * 6.0;
        // Clamped first because converting a double outside the int32_t range is undefined.
        const int32_t sextant = static_cast<int32_t>(std::clamp(h6, -8.0, 8.0));
        // The distance into the sextant, scaled to v - m: mid1 climbs from m, mid2 falls from v.
        const double vsf = v * sv * (h6 - sextant);
        const double mid1 = m + vsf;
        const double mid2 = v - vsf;
        switch (sextant) {
            case 0:
                rf = v, gf = mid1, bf = m;
                break;
            case 1:
                rf = mid2, gf = v, bf = m;
                break;
            case 2:
                rf = m, gf = v, bf = mid1;
                break;
            case 3:
                rf = m, gf = mid2, bf = v;
                break;
            case 4:
                rf = mid1, gf = m, bf = v;
                break;
            case 5:
                rf = v, gf = m, bf = mid2;
                break;
            default:
                break;
        }
    }
    r = ToByte(rf);
    g = ToByte(gf);
    b = ToByte(bf);
}
