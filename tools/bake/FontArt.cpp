/*
 * Turns a text face at one size and style into one atlas region per character of kCharacterSet,
 * plus a JSON table that points at those regions. AddTo and Table walk the same set and share
 * RegionName and Advance, so the table's names and widths match the pictures. Measures stay in
 * design units until Table converts the line height to pixels.
 */
#include "tools/bake/FontArt.h"

#include <cmath>

#include "tools/bake/AssetNames.h"

namespace bake {

namespace {

constexpr double kMargin = 1.0;

// Spells out punctuation and the space, so '!' in a font named "title" gives the region
// "title_exclam".
std::string CharacterName(char c) {
    switch (c) {
        case ',':
            return "comma";
        case '.':
            return "period";
        case '!':
            return "exclam";
        case '?':
            return "question";
        case ' ':
            return "space";
        default:
            return std::string(1, c);
    }
}

}  // namespace

std::string FontArt::RegionName(char c) const {
    return name_ + "_" + CharacterName(c);
}

// The outline widens every glyph, so it is part of the advance: outlined letters then touch, not overlap.
double FontArt::Advance(char c) const {
    return face_.Measure(std::string(1, c), size_).advance + style_.outlineWidth;
}

double FontArt::Pad() const {
    return kMargin + style_.outlineWidth + style_.shadowOffset;
}

double FontArt::LineHeight() const {
    const TextMetrics metrics = face_.Measure("A", size_);
    return metrics.ascent + metrics.descent + 2 * Pad();
}

void FontArt::AddTo(Atlas& atlas) const {
    const double ascent = face_.Measure("A", size_).ascent;
    const double height = LineHeight();
    for (const char c : kCharacterSet) {
        const double glyphAdvance = face_.Measure(std::string(1, c), size_).advance;
        const double width = Advance(c) + 2 * Pad();
        // The callback holds a copy of this object, but the copy's face_ still refers to the
        // caller's TextFace, which must outlive the drawing.
        atlas.AddRegion(RegionName(c), width, height, [*this, c, width, glyphAdvance, ascent](cairo_t* cr) {
            face_.Draw(cr, std::string(1, c), size_, (width - glyphAdvance) / 2, Pad() + ascent, style_);
        });
    }
}

Json FontArt::Table(const std::string& atlasName) const {
    Json glyphs = Json::MakeObject();
    for (const char c : kCharacterSet) {
        Json glyph = Json::MakeObject();
        glyph.Set("region", RegionName(c));
        // Advances go out rounded to hundredths of a unit, which also keeps the text identical each bake.
        glyph.Set("advance", std::round(Advance(c) * 100) / 100);
        glyphs.Set(std::string(1, c), std::move(glyph));
    }
    Json table = Json::MakeObject();
    table.Set("name", name_);
    table.Set("atlas", atlasName);
    // The small subtraction stops rounding noise from adding a pixel: 48.0000000001 gives 48, not
    // 49.
    table.Set("lineHeight", static_cast<int>(std::ceil(LineHeight() * kPixelsPerDesignUnit - 1e-9)));
    table.Set("glyphs", std::move(glyphs));
    return table;
}

}  // namespace bake
