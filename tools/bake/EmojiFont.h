#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>

namespace bake {

// The colour emoji font. Its glyphs are bitmaps at one native size; each is rendered once at that size
// and scaled by the cairo transform when drawn, which keeps every size smooth and the output repeatable.
class EmojiFont {
  public:
    explicit EmojiFont(const std::filesystem::path& file);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // Draws the emoji of `codepoint` centred on (cx, cy) so that its larger side is `size` user units.
    void Draw(cairo_t* cr, char32_t codepoint, double cx, double cy, double size);

  private:
    cairo_surface_t* Glyph(char32_t codepoint);

    FT_Face face_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
    double nativeSize_ = 0;
    std::map<char32_t, cairo_surface_t*> glyphs_;
};

}  // namespace bake
