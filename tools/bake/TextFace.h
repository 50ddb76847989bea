#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "tools/bake/Colour.h"

namespace bake {

// How a piece of lettering is filled: a vertical gradient, an outline drawn under the fill and an
// optional drop shadow. Widths and offsets are in the user units of the target.
struct TextStyle {
    Colour top;
    Colour bottom;
    Colour outline;
    double outlineWidth = 0;
    Colour shadow{0, 0, 0, 0};
    double shadowOffset = 0;
};

struct TextMetrics {
    double advance = 0;
    double ascent = 0;
    double descent = 0;
};

// An outline font face (one file of the sans family) that draws styled lettering as paths.
class TextFace {
  public:
    explicit TextFace(const std::filesystem::path& file);
    ~TextFace();
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    TextMetrics Measure(const std::string& text, double size) const;
    // Draws `text` with its baseline starting at (x, baseline).
    void Draw(cairo_t* cr, const std::string& text, double size, double x, double baseline,
              const TextStyle& style) const;
    // Draws `text` centred horizontally on cx with its capital height centred on cy.
    void DrawCentred(cairo_t* cr, const std::string& text, double size, double cx, double cy,
                     const TextStyle& style) const;

  private:
    void SelectFace(cairo_t* cr, double size) const;

    cairo_font_face_t* cairoFace_;
};

}  // namespace bake
