#pragma once

#include "content/fonts/BitmapFonts.h"
#include "engine/render/AtlasCatalog.h"

namespace testsupport {

// Loads the bitmap fonts from the baked atlases of assetsDir, once per test process, so that captions
// are written with the game's own glyphs; false when the atlases could not be read.
inline bool LoadBakedFonts(const char* assetsDir) {
    static const bool loaded = [assetsDir] {
        engine::AtlasCatalog catalog;
        const bool found = catalog.Load(assetsDir);
        content::BitmapFonts::Load(catalog);
        return found;
    }();
    return loaded;
}

}  // namespace testsupport
