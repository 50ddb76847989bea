#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

namespace bake {

// Opens font files as cairo font faces. Cairo's font caches may hold a face after its last user has
// let go, so each FreeType face is released by cairo itself when it drops the font, and the FreeType
// library lives as long as the process.
class FontFile {
  public:
    struct Opened {
        // A new reference, for the caller to destroy.
        cairo_font_face_t* font;
        // The FreeType face behind it, valid while that reference is held.
        FT_Face face;
    };

    // Throws std::runtime_error when the file cannot be opened.
    static Opened Open(const std::filesystem::path& file, int loadFlags);
};

}  // namespace bake
