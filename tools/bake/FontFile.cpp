/*
 * Opens a font file through FreeType and wraps it for cairo, tying the FreeType face's lifetime to
 * the cairo face through user data.
 */
#include "tools/bake/FontFile.h"

#include <cairo-ft.h>

#include <stdexcept>

namespace bake {

namespace {

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            throw std::runtime_error("cannot start FreeType");
        }
        return created;
    }();
    return library;
}

void ReleaseFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// Cairo tells user data apart by the key's address, so the key needs no value.
const cairo_user_data_key_t kFaceKey{};

}  // namespace

FontFile::Opened FontFile::Open(const std::filesystem::path& file, int loadFlags) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot open the font " + file.string());
    }
    cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, loadFlags);
    if (cairo_font_face_set_user_data(fontFace, &kFaceKey, face, ReleaseFace) != CAIRO_STATUS_SUCCESS) {
        // The attachment failed, so ReleaseFace will not run and both faces must be released here.
        cairo_font_face_destroy(fontFace);
        FT_Done_Face(face);
        throw std::runtime_error("cannot hand the font " + file.string() + " to cairo");
    }
    return {fontFace, face};
}

}  // namespace bake
