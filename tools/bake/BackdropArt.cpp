#include "tools/bake/BackdropArt.h"

#include <algorithm>
#include <cmath>

#include "tools/bake/Painter.h"

namespace bake {

namespace {

constexpr double kPageWidth = 480;
constexpr double kPageHeight = 800;
// The paw prints sit on a staggered grid: this far apart across and down, alternate rows shifted by
// half a step.
constexpr double kPawStepX = 120;
constexpr double kPawStepY = 92;
constexpr double kPawSize = 34;
// The two hills repeat at the design width beside the design area.
constexpr double kHillRepeat = kPageWidth;
// The gradient's extension is drawn in bands this tall, each colour clamped on its own.
constexpr double kGradientBand = 40;

int Modulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

double Channel(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The sky's colour at design height y: the gradient between the design area's edges, extended along
// the same line past them until a channel runs out of range.
Colour SkyAt(const Colour& top, const Colour& bottom, double y) {
    const double t = y / kPageHeight;
    return {Channel(top.r + (bottom.r - top.r) * t), Channel(top.g + (bottom.g - top.g) * t),
            Channel(top.b + (bottom.b - top.b) * t), 1};
}

}  // namespace

const BackdropArt::Scene BackdropArt::kScenes[2] = {
    {"bgMenu", Colour::Hex(0x7FD3FF), Colour::Hex(0xD9F6FF), true},
    {"bgGame", Colour::Hex(0xFFC89A), Colour::Hex(0xFFF1C9), false},
};

void BackdropArt::Draw(cairo_t* cr, const Scene& scene, double x0, double y0, double width, double height) {
    Painter painter(cr);
    cairo_save(cr);
    cairo_translate(cr, -x0, -y0);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, y0, 0, y0 + height);
    const int bands = static_cast<int>(std::ceil(height / kGradientBand));
    for (int band = 0; band <= bands; ++band) {
        const double offset = std::min(1.0, band * kGradientBand / height);
        const Colour colour = SkyAt(scene.top, scene.bottom, y0 + offset * height);
        cairo_pattern_add_color_stop_rgba(sky, offset, colour.r, colour.g, colour.b, 1);
    }
    cairo_rectangle(cr, x0, y0, width, height);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    const int firstRow = static_cast<int>(std::floor((y0 - kPawSize) / kPawStepY)) - 1;
    const int lastRow = static_cast<int>(std::ceil((y0 + height + kPawSize) / kPawStepY)) + 1;
    const int firstColumn = static_cast<int>(std::floor((x0 - kPawSize) / kPawStepX)) - 1;
    const int lastColumn = static_cast<int>(std::ceil((x0 + width + kPawSize) / kPawStepX)) + 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const double x = 30 + column * kPawStepX + Modulo(row, 2) * kPawStepX / 2;
            const double y = 50 + row * kPawStepY;
            const double angle = (Modulo(row * 7 + column * 3, 5) - 2) * 0.25;
            painter.Paw(x, y, kPawSize, angle);
            painter.Fill(Colour::Hex(0xFFFFFF, 0.22));
        }
    }
    if (scene.hills) {
        const int first = static_cast<int>(std::floor(x0 / kHillRepeat)) - 1;
        const int last = static_cast<int>(std::ceil((x0 + width) / kHillRepeat)) + 1;
        // The far hills first, then the near ones over all of them, then the ground they stand on.
        for (int k = first; k <= last; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 110 + k * kHillRepeat, 860);
            cairo_scale(cr, 2.2, 1);
            painter.Circle(0, 0, 140);
            cairo_restore(cr);
            painter.Fill(Colour::Hex(0x8EDC7A));
        }
        for (int k = first; k <= last; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 420 + k * kHillRepeat, 880);
            cairo_scale(cr, 2.0, 1);
            painter.Circle(0, 0, 150);
            cairo_restore(cr);
            painter.Fill(Colour::Hex(0x6CCB5F));
        }
        cairo_rectangle(cr, x0, 900, width, std::max(0.0, y0 + height - 900));
        painter.Fill(Colour::Hex(0x6CCB5F));
    }
    cairo_restore(cr);
}

void BackdropArt::AddPagesTo(Atlas& atlas) {
    for (const Scene& scene : kScenes) {
        atlas.AddRegion(scene.region, kPageWidth, kPageHeight,
                        [&scene](cairo_t* cr) { Draw(cr, scene, 0, 0, kPageWidth, kPageHeight); });
    }
}

void BackdropArt::AddSurroundsTo(Atlas& atlas) {
    for (const Scene& scene : kScenes) {
        atlas.AddRegion(scene.region, kSurroundWidth, kSurroundHeight, [&scene](cairo_t* cr) {
            Draw(cr, scene, (kPageWidth - kSurroundWidth) / 2, (kPageHeight - kSurroundHeight) / 2,
                 kSurroundWidth, kSurroundHeight);
        });
    }
}

}  // namespace bake
