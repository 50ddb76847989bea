#pragma once

#include <cairo.h>

#include "tools/bake/Colour.h"

namespace bake {

// Shape and fill helpers on a cairo context whose user space is design units. Every shape only builds
// a path, so one shape serves for filling, stroking and clipping alike.
class Painter {
  public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}

    void RoundedRect(double x, double y, double w, double h, double radius) const;
    void Circle(double cx, double cy, double radius) const;
    // A five-pointed star, point up, inner radius as a fraction of the outer one.
    void Star(double cx, double cy, double radius, double innerFraction = 0.48) const;
    // A heart that fills a square of side `size` centred on (cx, cy).
    void Heart(double cx, double cy, double size) const;
    // A paw print (one pad and four toes) of about `size` across, turned by `angle` radians.
    void Paw(double cx, double cy, double size, double angle) const;

    void Fill(const Colour& colour, bool keepPath = false) const;
    // Fills the current path with a top-to-bottom gradient between y0 and y1.
    void FillVertical(const Colour& top, const Colour& bottom, double y0, double y1,
                      bool keepPath = false) const;
    // Fills the current path with a radial gradient from the centre outwards.
    void FillRadial(const Colour& inner, const Colour& outer, double cx, double cy, double radius,
                    bool keepPath = false) const;
    void Stroke(const Colour& colour, double width, bool keepPath = false) const;

    // A raised panel: a darker lip below, a gradient face, a thin outline and a glossy top band.
    void Panel(double x, double y, double w, double h, double radius, const Colour& base, double lip) const;

  private:
    void SetSource(const Colour& colour) const;

    cairo_t* cr_;
};

}  // namespace bake
