/*
 * Builds shapes as cairo paths and paints the current path with a flat colour, a gradient or a
 * line. Painting uses the path up unless keepPath is set, so filling and then outlining one shape
 * needs keepPath on the fill. Source, line width, join and cap stay set on the context afterwards.
 * Panel combines these steps from back to front.
 */
#include "tools/bake/Painter.h"

#include <cmath>
#include <numbers>

namespace bake {

void Painter::RoundedRect(double x, double y, double w, double h, double radius) const {
    // Limits the radius to half the shorter side so the corner arcs cannot overlap: a 100 by 20
    // box with radius 14 gets 10 and becomes a capsule.
    const double r = std::min(radius, std::min(w, h) / 2);
    const double pi = std::numbers::pi;
    // Without a new sub-path cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void Painter::Circle(double cx, double cy, double radius) const {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
}

void Painter::Star(double cx, double cy, double radius, double innerFraction) const {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < 10; ++i) {
        // Ten points lie 36 degrees apart, starting straight up because y grows downwards. Even
        // ones take the outer radius, odd ones the inner.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? radius : radius * innerFraction;
        cairo_line_to(cr_, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr_);
}

void Painter::Heart(double cx, double cy, double size) const {
    const double s = size / 2;
    cairo_new_sub_path(cr_);
    // Starts at the bottom tip, curves up the left side to the notch, then mirrors that curve down
    // the right.
    cairo_move_to(cr_, cx, cy + s * 0.85);
    cairo_curve_to(cr_, cx - s * 1.25, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr_, cx + s * 0.95, cy - s * 1.05, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.85);
    cairo_close_path(cr_);
}

void Painter::Paw(double cx, double cy, double size, double angle) const {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_rotate(cr_, angle);
    // One unit is now half the size: with size 40, a toe at -0.62 sits 12.4 units left of centre.
    cairo_scale(cr_, size / 2, size / 2);
    cairo_new_sub_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, 0, 0.3);
    cairo_scale(cr_, 0.52, 0.42);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path is not part of cairo's saved state, so the oval pad survives while the toes are
    // built without its squash.
    cairo_restore(cr_);
    cairo_close_path(cr_);
    const double toes[4][2] = {{-0.62, -0.22}, {-0.24, -0.62}, {0.24, -0.62}, {0.62, -0.22}};
    for (const auto& toe : toes) {
        Circle(toe[0], toe[1], 0.2);
    }
    cairo_restore(cr_);
}

void Painter::SetSource(const Colour& colour) const {
    cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, colour.a);
}

void Painter::Fill(const Colour& colour, bool keepPath) const {
    SetSource(colour);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Painter::FillVertical(const Colour& top, const Colour& bottom, double y0, double y1,
                           bool keepPath) const {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, gradient);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    // The context holds its own reference to the pattern, so only the creator's is dropped here.
    cairo_pattern_destroy(gradient);
}

void Painter::FillRadial(const Colour& inner, const Colour& outer, double cx, double cy, double radius,
                         bool keepPath) const {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, gradient);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(gradient);
}

void Painter::Stroke(const Colour& colour, double width, bool keepPath) const {
    SetSource(colour);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    keepPath ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

void Painter::Panel(double x, double y, double w, double h, double radius, const Colour& base,
                    double lip) const {
    const Colour edge = base.Darker(0.45);
    RoundedRect(x, y, w, h, radius);
    // The full shape goes down first; the face drawn over it is shorter by `lip`, which leaves the
    // darker strip showing below.
    Fill(base.Darker(0.3));
    RoundedRect(x, y, w, h - lip, radius);
    FillVertical(base.Lighter(0.25), base, y, y + h - lip, true);
    Stroke(edge, 1.5);
    // The gloss sits at least 2 units in from the sides: radius 12 gives 3.6, radius 5 gives 2
    // instead of 1.5.
    const double inset = std::max(2.0, radius * 0.3);
    RoundedRect(x + inset, y + inset * 0.7, w - 2 * inset, (h - lip) * 0.42, radius * 0.7);
    FillVertical(Colour{1, 1, 1, 0.55}, Colour{1, 1, 1, 0.05}, y, y + (h - lip) * 0.5);
}

}  // namespace bake
