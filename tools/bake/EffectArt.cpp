#include "tools/bake/EffectArt.h"

#include <cmath>
#include <numbers>

#include "tools/bake/Painter.h"

namespace bake {

namespace {

constexpr double kPi = std::numbers::pi;

constexpr double kHeartSide = 48;
constexpr int kHeartFrames = 15;
constexpr double kBurstSide = 80;
constexpr int kBurstFrames = 5;
constexpr double kHammerSide = 80;
constexpr int kHammerFrames = 6;
constexpr double kFireworkSide = 110;
constexpr int kFireworkFrames = 8;
constexpr double kSpinnerSide = 64;
constexpr int kSpinnerFrames = 8;
constexpr double kGlowSide = 200;

double Bump(double x, double centre, double width) {
    return std::exp(-std::pow((x - centre) / width, 2));
}

}  // namespace

// A double beat (a strong and a weaker pulse) and a rest, so the looping strip feels alive.
void EffectArt::DrawHeart(cairo_t* cr, int frame) {
    const double pulse = Bump(frame, 2, 1.3) + 0.6 * Bump(frame, 6, 1.3);
    const double size = kHeartSide * (0.74 + 0.14 * pulse);
    const double c = kHeartSide / 2;
    Painter painter(cr);
    painter.Heart(c, c + 1, size);
    painter.FillVertical(Colour::Hex(0xFF7A8A), Colour::Hex(0xE0102F), c - size / 2, c + size / 2, true);
    painter.Stroke(Colour::Hex(0x7A0018), 2.2);
    painter.Circle(c - size * 0.2, c - size * 0.14, size * 0.09);
    painter.Fill(Colour::Hex(0xFFFFFF, 0.8));
}

// A ring of light and sparkles flying out as the pair vanishes. Saturated colours with a white
// core keep it visible on the pale tiles and the light game page; it fades only in the last frames.
void EffectArt::DrawBurst(cairo_t* cr, int frame) {
    const double t = (frame + 1.0) / kBurstFrames;
    const double fade = 1 - 0.75 * t * t;
    const double c = kBurstSide / 2;
    Painter painter(cr);
    painter.Circle(c, c, 18 * (1 - t) + 3);
    painter.FillRadial(Colour::Hex(0xFFFFFF, fade), Colour::Hex(0xFFC21A, 0), c, c, 18 * (1 - t) + 3);
    painter.Circle(c, c, 8 + 26 * t);
    painter.Stroke(Colour::Hex(0xFF8A00, fade), 8 * (1 - t) + 2.5, true);
    painter.Stroke(Colour::Hex(0xFFF6C0, fade), 4 * (1 - t) + 1);
    for (int i = 0; i < 8; ++i) {
        const double angle = i * kPi / 4 + kPi / 8;
        const double r = 12 + 24 * t;
        painter.Star(c + r * std::cos(angle), c + r * std::sin(angle), 7 * (1 - t) + 3);
        const Colour colour = Colour::Hsl(i * 45, 0.95, 0.55);
        painter.Fill(colour.WithAlpha(fade), true);
        painter.Stroke(colour.Darker(0.4).WithAlpha(fade), 1);
    }
}

// The hammer winds up, strikes on the fourth frame with a flash, and settles back. Angles are the
// handle's lean from upright, positive to the right.
void EffectArt::DrawHammer(cairo_t* cr, int frame) {
    const double angles[kHammerFrames] = {15, 35, -10, -62, -50, -20};
    if (frame == 3) {
        Painter painter(cr);
        painter.Star(16, 58, 14, 0.4);
        painter.Fill(Colour::Hex(0xFFE45C, 0.9), true);
        painter.Stroke(Colour::Hex(0xFF8A00), 1.5);
    }
    cairo_save(cr);
    // Turn about the end of the handle, low in the frame, as a hand would hold it. The emoji's handle
    // runs down to the right; a quarter of a right angle more stands it upright.
    cairo_translate(cr, kHammerSide * 0.6, kHammerSide - 8);
    cairo_rotate(cr, (angles[frame] + 45) * kPi / 180);
    emoji_.Draw(cr, U'\U0001F528', -17, -17, 50);
    cairo_restore(cr);
}

// Sparks race out along sixteen rays, drawing short trails, then drop a little and fade.
void EffectArt::DrawFirework(cairo_t* cr, int frame, const Colour& first, const Colour& second) {
    const double t = (frame + 1.0) / kFireworkFrames;
    const double spread = 1 - std::pow(1 - t, 3);
    const double c = kFireworkSide / 2;
    const double fade = 1 - t * t * 0.85;
    Painter painter(cr);
    if (frame < 2) {
        painter.Circle(c, c, 14 - frame * 5);
        painter.FillRadial(Colour::Hex(0xFFFFFF, 0.95), first.WithAlpha(0), c, c, 14 - frame * 5);
    }
    for (int i = 0; i < 16; ++i) {
        const double angle = i * kPi / 8;
        const double reach = (i % 2 == 0 ? 46 : 34) * spread;
        const double drop = 6 * t * t;
        const double x = c + reach * std::cos(angle);
        const double y = c + reach * std::sin(angle) + drop;
        const Colour colour = (i % 2 == 0 ? first : second).WithAlpha(fade);
        cairo_move_to(cr, c + reach * 0.55 * std::cos(angle),
                      c + reach * 0.55 * std::sin(angle) + drop * 0.5);
        cairo_line_to(cr, x, y);
        painter.Stroke(colour.WithAlpha(fade * 0.6), 2.5 * (1 - t) + 0.8);
        painter.Circle(x, y, 3.6 * (1 - t) + 1.4);
        painter.Fill(colour.Lighter(0.3));
    }
}

// Eight dots with a bright head that moves one place per frame; orange with a white rim, so it reads
// on the cream windows and on dark backdrops alike.
void EffectArt::DrawSpinner(cairo_t* cr, int frame) {
    const double c = kSpinnerSide / 2;
    Painter painter(cr);
    for (int i = 0; i < kSpinnerFrames; ++i) {
        const int behind = (frame - i + kSpinnerFrames) % kSpinnerFrames;
        const double angle = -kPi / 2 + i * 2 * kPi / kSpinnerFrames;
        const double alpha = 1 - behind * 0.1;
        painter.Circle(c + 22 * std::cos(angle), c + 22 * std::sin(angle), 6.5 - behind * 0.45);
        painter.Fill(Colour::Hex(0xFF8A1F).Lighter(behind * 0.07).WithAlpha(alpha), true);
        painter.Stroke(Colour::Hex(0xFFFFFF, alpha), 1.5);
    }
}

// Soft sun rays round a bright core; the game spins it behind rewards.
void EffectArt::DrawGlow(cairo_t* cr) {
    const double c = kGlowSide / 2;
    Painter painter(cr);
    for (int i = 0; i < 12; ++i) {
        const double angle = i * kPi / 6;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c - 2, angle - 0.13, angle + 0.13);
        cairo_close_path(cr);
    }
    painter.FillRadial(Colour::Hex(0xFFF7C2, 0.9), Colour::Hex(0xFFD23F, 0), c, c, c - 2);
    painter.Circle(c, c, c * 0.45);
    painter.FillRadial(Colour::Hex(0xFFFFFF, 0.9), Colour::Hex(0xFFF0A0, 0), c, c, c * 0.45);
}

void EffectArt::AddTo(Atlas& atlas) {
    atlas.AddStrip("heart", kHeartSide, kHeartSide, kHeartFrames, 1, DrawHeart);
    atlas.AddStrip("burst", kBurstSide, kBurstSide, kBurstFrames, 1, DrawBurst);
    atlas.AddStrip("hammer", kHammerSide, kHammerSide, kHammerFrames, 1,
                   [this](cairo_t* cr, int frame) { DrawHammer(cr, frame); });
    atlas.AddStrip("fireworkGold", kFireworkSide, kFireworkSide, kFireworkFrames, 1,
                   [](cairo_t* cr, int frame) {
                       DrawFirework(cr, frame, Colour::Hex(0xFFC928), Colour::Hex(0xFF6B3D));
                   });
    atlas.AddStrip("fireworkPink", kFireworkSide, kFireworkSide, kFireworkFrames, 1,
                   [](cairo_t* cr, int frame) {
                       DrawFirework(cr, frame, Colour::Hex(0xFF5FA8), Colour::Hex(0x8A6BFF));
                   });
    atlas.AddStrip("fireworkBlue", kFireworkSide, kFireworkSide, kFireworkFrames, 1,
                   [](cairo_t* cr, int frame) {
                       DrawFirework(cr, frame, Colour::Hex(0x4FD8FF), Colour::Hex(0x7CFF8A));
                   });
    atlas.AddStrip("spinner", kSpinnerSide, kSpinnerSide, kSpinnerFrames, 1, DrawSpinner);
    atlas.AddRegion("glow", kGlowSide, kGlowSide, DrawGlow);
}

}  // namespace bake
