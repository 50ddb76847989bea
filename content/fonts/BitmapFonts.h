#pragma once

#include <string_view>
#include <vector>

#include "core/fonts/ImageText.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"

namespace engine {
class AtlasCatalog;
}

namespace content {

// The two bitmap fonts, "font1" and "font2", as the baked assets hold them: one glyph template and
// one advance width per character of the caption character set, in the set's order. The fonts are
// read from the asset catalog once at start-up, so a re-bake changes them without a code change.
class BitmapFonts {
  public:
    struct Font {
        std::vector<engine::Prefab<engine::Node>> glyphs;
        std::vector<float> widths;
    };

    // Builds both fonts from the catalog's font tables and glyph regions. A font that is missing, or
    // lacks a character or its region, is reported in one log line and left empty: its captions
    // place no glyphs rather than the wrong ones.
    static void Load(const engine::AtlasCatalog& catalog);
    // "font2", or "font1" for any other name; empty before Load.
    static const Font& Get(std::string_view name);
    // Gives a caption the glyphs and widths of both fonts.
    static void Wire(Norvane::Core::Fonts::ImageText& text);
};

}  // namespace content
