/*
 * Turns emoji codepoints into cairo images and paints them at a requested size. Draw asks Glyph
 * for the picture, which is rendered once per codepoint and kept in glyphs_, then scales it into
 * place. The cached surfaces belong to this object, so the pointer Glyph returns is borrowed and
 * ends with it.
 */
#include "tools/bake/EmojiFont.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/bake/FontFile.h"

namespace bake {

EmojiFont::EmojiFont(const std::filesystem::path& file) {
    const FontFile::Opened opened = FontFile::Open(file, FT_LOAD_COLOR);
    cairoFace_ = opened.font;
    face_ = opened.face;
    if (face_->num_fixed_sizes < 1) {
        // The destructor does not run when a constructor throws, so the face must be released
        // here.
        cairo_font_face_destroy(cairoFace_);
        throw std::runtime_error("the emoji font " + file.string() + " has no bitmap size");
    }
    // FreeType gives this size in 1/64 pixel, so 6976 becomes 109.
    nativeSize_ = face_->available_sizes[0].y_ppem / 64.0;
}

EmojiFont::~EmojiFont() {
    for (auto& [codepoint, surface] : glyphs_) {
        cairo_surface_destroy(surface);
    }
    cairo_font_face_destroy(cairoFace_);
}

// Rendered at the font's own size, where cairo copies the colour bitmap without resampling; its box
// is the glyph's ink extents.
cairo_surface_t* EmojiFont::Glyph(char32_t codepoint) {
    if (auto found = glyphs_.find(codepoint); found != glyphs_.end()) {
        return found->second;
    }
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (index == 0) {
        throw std::runtime_error("the emoji font has no glyph for U+" +
                                 std::to_string(static_cast<unsigned>(codepoint)));
    }
    cairo_glyph_t glyph{index, 0, 0};
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    cairo_set_font_face(measure, cairoFace_);
    cairo_set_font_size(measure, nativeSize_);
    cairo_text_extents_t extents;
    cairo_glyph_extents(measure, &glyph, 1, &extents);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    const int width = static_cast<int>(std::ceil(extents.width));
    const int height = static_cast<int>(std::ceil(extents.height));
    // At least one pixel each way, so a glyph without ink cannot make Draw divide by zero.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, cairoFace_);
    cairo_set_font_size(cr, nativeSize_);
    // Moves the ink's top-left corner to (0, 0): bearings of 3 and -90 put the glyph origin at
    // (-3, 90).
    glyph.x = -extents.x_bearing;
    glyph.y = -extents.y_bearing;
    cairo_show_glyphs(cr, &glyph, 1);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        // The surface is not in glyphs_ yet, so the destructor would not free it.
        cairo_surface_destroy(surface);
        throw std::runtime_error(std::string("cannot draw an emoji: ") + cairo_status_to_string(status));
    }
    glyphs_.emplace(codepoint, surface);
    return surface;
}

void EmojiFont::Draw(cairo_t* cr, char32_t codepoint, double cx, double cy, double size) {
    cairo_surface_t* glyph = Glyph(codepoint);
    const double width = cairo_image_surface_get_width(glyph);
    const double height = cairo_image_surface_get_height(glyph);
    // The longer side becomes size: a 136 by 128 picture drawn at 68 is scaled by 0.5 to 68 by 64.
    const double scale = size / std::max(width, height);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, glyph, -width / 2, -height / 2);
    // The filter belongs to the pattern that cairo_set_source_surface has just made, so it must be
    // set after that call.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace bake
