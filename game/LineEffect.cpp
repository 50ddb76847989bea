#include "game/LineEffect.h"

#include <cmath>

#include "config/GameConfig.h"
#include "engine/base/Random.h"

namespace {

constexpr float kPointSpacing = 10;
constexpr float kJitter = 10;  // the full spread of a point's offset on each axis

// A cosmetic draw: the jitter changes only how a frame looks, never the game's own random stream.
float JitterOffset() {
    return (engine::Random::Cosmetic().Range(0.0f, 1.0f) - 0.5f) * kJitter;
}

// Wider views draw a thicker line.
float WidthForViewport(float pixels) {
    if (pixels > 800) {
        return 4;
    }
    return pixels > 320 ? 3 : 2;
}

}  // namespace

Vec LineEffect::CellCentre(int index) const {
    const int gx = static_cast<int>(MyArr->Item(index, 0).AsNumber().value_or(0));
    const int gy = static_cast<int>(MyArr->Item(index, 1).AsNumber().value_or(0));
    return Vec(static_cast<float>(GameConfig::mapX + GameConfig::tileWidth * gx),
               static_cast<float>(GameConfig::mapY + GameConfig::tileHeigh * gy));
}

void LineEffect::reset() {
    std::vector<Vec> points;
    const int cells = MyArr->Count();
    if (cells > 0) {
        Vec previous = CellCentre(0);
        points.push_back(previous);
        for (int k = 1; k < cells; ++k) {
            const Vec next = CellCentre(k);
            const float dx = next.x - previous.x;
            const float dy = next.y - previous.y;
            // Rounded to the nearest, halves to even (the default rounding mode).
            const float n = std::nearbyint(std::sqrt(dx * dx + dy * dy) / kPointSpacing);
            for (float j = 1; j < n; ++j) {
                const float ex = JitterOffset();
                const float ey = JitterOffset();
                points.emplace_back(previous.x + dx * j / n + ex, previous.y + dy * j / n + ey);
            }
            previous = next;
        }
        points.push_back(previous);
    }
    pts = std::move(points);
    lineWidth = WidthForViewport(KeptPixelWidth());
}
