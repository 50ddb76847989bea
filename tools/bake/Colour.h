#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bake {

// A straight-alpha colour with the few adjustments the art needs to derive shades from one base hue.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static Colour Hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }

    // Hue in degrees, saturation and lightness in [0, 1].
    static Colour Hsl(double hue, double saturation, double lightness) {
        const double c = (1 - std::fabs(2 * lightness - 1)) * saturation;
        const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
        const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
        const double m = lightness - c / 2;
        const int sector = static_cast<int>(h);
        const double rs[] = {c, x, 0, 0, x, c};
        const double gs[] = {x, c, c, x, 0, 0};
        const double bs[] = {0, 0, x, c, c, x};
        return {rs[sector % 6] + m, gs[sector % 6] + m, bs[sector % 6] + m, 1.0};
    }

    // Mixes toward `other` by `amount` (0 keeps this colour, 1 gives `other`).
    Colour Mix(const Colour& other, double amount) const {
        return {r + (other.r - r) * amount, g + (other.g - g) * amount, b + (other.b - b) * amount,
                a + (other.a - a) * amount};
    }
    Colour Darker(double amount) const { return Mix({0, 0, 0, a}, amount); }
    Colour Lighter(double amount) const { return Mix({1, 1, 1, a}, amount); }
    Colour WithAlpha(double alpha) const { return {r, g, b, std::clamp(alpha, 0.0, 1.0)}; }
};

}  // namespace bake
