#pragma once

#include <string_view>
#include <vector>

#include "core/fonts/ImageText.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"

namespace content {

// The two bitmap fonts, "font1" and "font2", as the baked assets hold them: one glyph template and
// one advance width per character of the 41-character set, in the set's order.
class BitmapFonts {
  public:
    struct Font {
        std::vector<engine::Prefab<engine::Node>> glyphs;
        std::vector<float> widths;
    };

    // "font2", or "font1" for any other name.
    static const Font& Get(std::string_view name);
    // Gives a caption the glyphs and widths of both fonts.
    static void Wire(Norvane::Core::Fonts::ImageText& text);
};

}  // namespace content
