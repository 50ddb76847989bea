/*
 * Lays a string out as rows of bitmap glyphs and clones one template node per glyph. Init takes
 * the parameters and the font name first, because glyph widths depend on both, then wraps the
 * characters into rows. Only finished rows go to SetRowFont, which needs a row's full width to
 * align it. Wrapping and placing use the same scaled widths, so the two agree.
 */
#include "core/fonts/ImageText.h"

#include <algorithm>
#include <cctype>

#include "core/display/CoordinateSystem.h"
#include "core/display/DisplayObjectContainer.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Fonts {

using Display::CoordinateSystem;

namespace {

// An absent or non-numeric value leaves the field as it was, so defaults and the values of an
// earlier call persist. For an int field the cast drops the fraction: 2.7 becomes 2.
template <class T>
void ReadNumber(const engine::ParamMap& para, const char* key, T& field) {
    if (const auto value = para.Get(key).AsNumber()) {
        field = static_cast<T>(*value);
    }
}

// The sum of a row's advance widths.
float RowWidth(const std::vector<FontUO>& row) {
    float width = 0;
    for (const FontUO& glyph : row) {
        width += glyph.width;
    }
    return width;
}

void ReadText(const engine::ParamMap& para, const char* key, std::string& field) {
    if (auto value = para.Get(key).AsString()) {
        field = std::move(*value);
    }
}

}  // namespace

void ImageText::ReadPara(const std::shared_ptr<engine::ParamMap>& Para) {
    if (!Para) {
        return;
    }
    ReadNumber(*Para, Fonts_OffX, offX);
    ReadNumber(*Para, Fonts_OffY, offY);
    ReadNumber(*Para, Fonts_FontWidth, fontWidth);
    ReadNumber(*Para, Fonts_RowWidth, rowWidth);
    ReadNumber(*Para, Fonts_RowHeight, rowHeight);
    ReadNumber(*Para, Fonts_Align, align);
    ReadText(*Para, Fonts_SortLayer, sortLayer);
    ReadNumber(*Para, Fonts_SortId, sortId);
    ReadNumber(*Para, Fonts_Scale, text_scale);
    ReadText(*Para, Fonts_FontMode, fontMode);
    ReadNumber(*Para, Fonts_BlankIndex, blankIndex);
    ReadNumber(*Para, Fonts_BlankWidth, blankWidth);
}

// Must run before a glyph is measured, since GetFontWidth picks its table by fontName. The
// position is sampled once; a later move of the text does not change initX or initY.
void ImageText::Begin(const std::string& name) {
    fontName = name;
    initX = x();
    initY = y();
}

// The index is the character's position in fontMode: with the default set 'a' gives 0, '0' gives
// 26 and a blank 40, which is also the default blankIndex. A custom fontMode needs its letters in
// upper case to be found.
FontUO ImageText::GlyphOf(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t position = fontMode.find(upper);
    int index = blankIndex;
    if (position == std::string::npos) {
        engine::Log::Error("ERROR========== CHAR NO FIND!!!");
    } else {
        index = static_cast<int>(position);
    }
    return {index, GetFontWidth(index)};
}

void ImageText::Init(const std::string& name, const std::string& content,
                     const std::shared_ptr<engine::ParamMap>& Para) {
    ReadPara(Para);
    Begin(name);
    std::vector<std::vector<FontUO>> rows(1);
    float running = 0;
    // Where the word being laid out starts on the current row: just after the row's last blank that
    // follows a word; 0 while the row holds none.
    std::size_t wordStart = 0;
    bool rowHasWord = false;
    auto closeRow = [&rows, &running, &wordStart, &rowHasWord] {
        // An empty row is reused instead of closed, so "@@" breaks once and a leading "@" does
        // nothing.
        if (!rows.back().empty()) {
            rows.emplace_back();
        }
        running = 0;
        wordStart = 0;
        rowHasWord = false;
    };
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '@') {
            closeRow();
            continue;
        }
        const FontUO glyph = GlyphOf(c);
        rows.back().push_back(glyph);
        running += glyph.width;
        // Blanks before the first word leave wordStart at 0; otherwise moving that word down would
        // leave a row of blanks behind.
        if (c != ' ') {
            rowHasWord = true;
        } else if (rowHasWord) {
            wordStart = rows.back().size();
        }
        if (running < rowWidth) {
            continue;
        }
        // With rowWidth 100 and every glyph 20 wide, "AB CDE" reaches 100 at D while E still
        // follows: "AB " stays, "CD" moves down with running at 40, and E joins it.
        const bool insideWord =
            c != ' ' && i + 1 < content.size() && content[i + 1] != ' ' && content[i + 1] != '@';
        if (!insideWord || wordStart == 0) {
            closeRow();
            continue;
        }
        // The row would close inside a word: the word moves to the next row instead, whole.
        std::vector<FontUO>& row = rows.back();
        const auto split = row.begin() + static_cast<std::ptrdiff_t>(wordStart);
        // Copied out before closeRow, whose emplace_back may reallocate rows and leave the row
        // reference dangling.
        std::vector<FontUO> word(split, row.end());
        row.erase(split, row.end());
        closeRow();
        rows.back() = std::move(word);
        rowHasWord = true;
        running = RowWidth(rows.back());
    }
    if (rows.back().empty()) {
        rows.pop_back();
    }
    for (const std::vector<FontUO>& row : rows) {
        maxWidth = std::max(maxWidth, RowWidth(row));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SetRowFont(static_cast<int>(r), rows[r]);
    }
}

// A table entry of 0 or an index outside the table falls back to fontWidth, as does a font name
// other than font1 and font2, although GetFontType serves such names from fontList. With fontWidth
// 18 and scale 2 the glyph is 36 wide.
float ImageText::GetFontWidth(int index) const {
    if (index == blankIndex) {
        return blankWidth * text_scale;
    }
    const std::vector<float>* widths = fontName == "font1"   ? &widthList
                                       : fontName == "font2" ? &width2List
                                                             : nullptr;
    const bool known = widths != nullptr && index >= 0 && index < static_cast<int>(widths->size());
    const float width = known ? (*widths)[static_cast<std::size_t>(index)] : 0;
    return (width != 0 ? width : fontWidth) * text_scale;
}

const engine::Prefab<engine::Node>* ImageText::GetFontType(int index) const {
    const auto& list = fontName == "font2" ? font2List : fontList;
    if (index < 0 || index >= static_cast<int>(list.size()) ||
        !list[static_cast<std::size_t>(index)].valid()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

// Blanks are cloned too, so the font needs a template at blankIndex, or each blank is logged as
// missing. sortId counts only when sortLayer is set.
engine::Node* ImageText::PlaceGlyph(const FontUO& glyph, float designX, float designY) {
    const engine::Prefab<engine::Node>* glyphTemplate = GetFontType(glyph.index);
    if (glyphTemplate == nullptr) {
        engine::Log::Error("ImageText: font \"" + fontName + "\" has no glyph " +
                           std::to_string(glyph.index));
        return nullptr;
    }
    engine::Node& clone = glyphTemplate->Instantiate(scene(), &node());
    if (!sortLayer.empty()) {
        if (auto* renderer = clone.GetComponent<engine::Renderer>()) {
            renderer->setSortingLayerName(sortLayer);
            renderer->setSortingOrder(sortId);
        }
    }
    if (text_scale != 1) {
        clone.setLocalScale({text_scale, text_scale, text_scale});
    }
    clone.setLocalPosition(
        {CoordinateSystem::getRealPos(CoordinateSystem::FlashXToEngineX(parent(), designX)),
         CoordinateSystem::getRealPos(CoordinateSystem::FlashYToEngineY(parent(), designY)), 0});
    return &clone;
}

void ImageText::SetRowFont(int row, const std::vector<FontUO>& glyphs) {
    float runningX = offX;
    const float rowTotal = RowWidth(glyphs);
    // Two glyphs 20 wide have centres at 10 and 30; centring subtracts 20 and gives -10 and 10,
    // right alignment subtracts 40 and gives -30 and -10. An unknown align value acts as left.
    const float shift = align == alignCenter ? rowTotal / 2 : align == alignRight ? rowTotal : 0;
    // Half a row is added to reach the row's middle: with rowHeight 25, row 0 sits at 12.5 and row
    // 1 at 37.5 before the offsets.
    const float designY = rowHeight * static_cast<float>(row) + offY + rowHeight / 2 + initY;
    for (const FontUO& glyph : glyphs) {
        if (engine::Node* placed = PlaceGlyph(glyph, runningX + glyph.width / 2 + initX, designY)) {
            const engine::Vec3 p = placed->localPosition();
            placed->setLocalPosition({p.x - CoordinateSystem::getRealPos(shift), p.y, p.z});
        }
        runningX += glyph.width;
    }
}

}  // namespace Norvane::Core::Fonts
