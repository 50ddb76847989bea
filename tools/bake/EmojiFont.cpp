#include "tools/bake/EmojiFont.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace bake {

EmojiFont::EmojiFont(const std::filesystem::path& file) {
    if (FT_Init_FreeType(&library_) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open the emoji font " + file.string());
    }
    if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) != 0) {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
        throw std::runtime_error("the emoji font " + file.string() + " has no bitmap size");
    }
}

EmojiFont::~EmojiFont() {
    for (auto& [codepoint, surface] : glyphs_) {
        cairo_surface_destroy(surface);
    }
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

// FreeType hands colour glyphs over as premultiplied BGRA, which is cairo's ARGB32 layout on the
// little-endian machines the bake runs on, so rows are copied as they are.
cairo_surface_t* EmojiFont::Glyph(char32_t codepoint) {
    if (auto found = glyphs_.find(codepoint); found != glyphs_.end()) {
        return found->second;
    }
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_COLOR) != 0 ||
        face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        throw std::runtime_error("the emoji font has no colour glyph for U+" +
                                 std::to_string(static_cast<unsigned>(codepoint)));
    }
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        std::memcpy(data + row * stride, bitmap.buffer + row * bitmap.pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    glyphs_.emplace(codepoint, surface);
    return surface;
}

void EmojiFont::Draw(cairo_t* cr, char32_t codepoint, double cx, double cy, double size) {
    cairo_surface_t* glyph = Glyph(codepoint);
    const double width = cairo_image_surface_get_width(glyph);
    const double height = cairo_image_surface_get_height(glyph);
    const double scale = size / std::max(width, height);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, glyph, -width / 2, -height / 2);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace bake
