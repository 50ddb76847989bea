/*
 * Draws and measures lettering with one font face through cairo. Draw paints back to front:
 * shadow, outline, then gradient fill, all from the text's path. DrawCentred measures first and
 * then hands Draw a baseline. Both routes go through SelectFace, so measured widths match what is
 * drawn.
 */
#include "tools/bake/TextFace.h"

#include <stdexcept>

#include "tools/bake/FontFile.h"

namespace bake {

TextFace::TextFace(const std::filesystem::path& file)
    : cairoFace_(FontFile::Open(file, FT_LOAD_NO_HINTING).font) {}

TextFace::~TextFace() {
    // Releases this object's reference to the face; copying is disabled so that it happens once.
    cairo_font_face_destroy(cairoFace_);
}

// Unhinted outlines and metrics: advance widths then scale exactly with the size.
void TextFace::SelectFace(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, cairoFace_);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // Cairo copies the options, so they can be destroyed straight away.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

TextMetrics TextFace::Measure(const std::string& text, double size) const {
    // Text extents need a context but no pixels, so one pixel is enough.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    SelectFace(cr, size);
    cairo_text_extents_t text_extents;
    cairo_text_extents(cr, text.c_str(), &text_extents);
    cairo_font_extents_t font_extents;
    cairo_font_extents(cr, &font_extents);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return {text_extents.x_advance, font_extents.ascent, font_extents.descent};
}

void TextFace::Draw(cairo_t* cr, const std::string& text, double size, double x, double baseline,
                    const TextStyle& style) const {
    // Restores the caller's font, source and line settings afterwards. The current path is not
    // covered and is discarded.
    cairo_save(cr);
    SelectFace(cr, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow.a > 0) {
        cairo_new_path(cr);
        // The shadow shifts mostly downwards: an offset of 5 moves it 5 down and 2 right.
        cairo_move_to(cr, x + style.shadowOffset * 0.4, baseline + style.shadowOffset);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, style.shadow.r, style.shadow.g, style.shadow.b, style.shadow.a);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
        // A stroke straddles the path and the fill hides its inner half, so doubling leaves
        // `outlineWidth` visible outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    // The gradient spans roughly the capital height; parts below the baseline keep the bottom
    // colour.
    const double top = baseline - size * 0.75;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, baseline);
    cairo_pattern_add_color_stop_rgba(gradient, 0, style.top.r, style.top.g, style.top.b, style.top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, style.bottom.r, style.bottom.g, style.bottom.b,
                                      style.bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void TextFace::DrawCentred(cairo_t* cr, const std::string& text, double size, double cx, double cy,
                           const TextStyle& style) const {
    // Centres the advance width, not the inked shape. At size 100 the baseline lies 36.5 below cy.
    const TextMetrics metrics = Measure(text, size);
    // The sans family's capitals stand 0.73 em tall.
    Draw(cr, text, size, cx - metrics.advance / 2, cy + size * 0.73 / 2, style);
}

}  // namespace bake
