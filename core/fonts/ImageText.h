#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/display/DisplayObject.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Node;
}

namespace Norvane::Core::Fonts {

// One glyph of a laid-out row: its index in the character set and its advance width after scaling.
struct FontUO {
    FontUO(int index, float width) : index(index), width(width) {}
    int index;
    float width;
};

// A caption in a bitmap font: one cloned glyph node per character, laid out in rows under the text's
// node. "@" breaks a row; a row also closes once its width reaches rowWidth, before the word it would
// split when the row holds a blank (a word longer than a row still breaks where it must). Each glyph
// is centred in its advance width; rows are rowHeight apart and aligned left, centred or right on the origin.
class ImageText : public Display::DisplayObject {
  public:
    static constexpr int alignLeft = 1;
    static constexpr int alignCenter = 2;
    static constexpr int alignRight = 3;
    static constexpr const char* Fonts_OffX = "offX";
    static constexpr const char* Fonts_OffY = "offY";
    static constexpr const char* Fonts_RowWidth = "rowWidth";
    static constexpr const char* Fonts_RowHeight = "rowHeight";
    static constexpr const char* Fonts_FontWidth = "fontWidth";
    static constexpr const char* Fonts_Align = "align";
    static constexpr const char* Fonts_SortLayer = "sortLayer";
    static constexpr const char* Fonts_SortId = "sortId";
    static constexpr const char* Fonts_Scale = "scale";
    static constexpr const char* Fonts_FontMode = "fontMode";
    static constexpr const char* Fonts_BlankIndex = "blankIndex";
    static constexpr const char* Fonts_BlankWidth = "blankWidth";
    // The characters the baked fonts hold, in the order of their glyph lists.
    static constexpr std::string_view kCharacterSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.!? ";

    ImageText() = default;

    // Editor data: the glyph templates and advance widths of "font1" (also used for any name other
    // than "font2") and of "font2", indexed by position in the character set.
    std::vector<engine::Prefab<engine::Node>> fontList;
    std::vector<float> widthList;
    std::vector<engine::Prefab<engine::Node>> font2List;
    std::vector<float> width2List;

    // The width of the widest row built so far.
    float FontWidth() const { return maxWidth; }
    void setFontWidth(float value) { maxWidth = value; }

    virtual void ReadPara(const std::shared_ptr<engine::ParamMap>& Para);
    virtual void Init(const std::string& fontName, const std::string& content,
                      const std::shared_ptr<engine::ParamMap>& Para);
    float GetFontWidth(int index) const;
    // The glyph template, or null for an index outside the font.
    const engine::Prefab<engine::Node>* GetFontType(int index) const;
    void SetRowFont(int row, const std::vector<FontUO>& glyphs);

  protected:
    // The glyph of a character, upper-cased; one outside the character set is logged and becomes
    // the blank.
    FontUO GlyphOf(char c);
    // Clones the glyph under the text's node at a design point, converted with the text's parent.
    engine::Node* PlaceGlyph(const FontUO& glyph, float designX, float designY);
    void Begin(const std::string& fontName);

    std::string fontName;
    float initX = 0;
    float initY = 0;
    std::string fontMode{kCharacterSet};
    int blankIndex = 40;
    float rowWidth = 500;
    float offX = 0;
    float offY = 0;
    std::string sortLayer;
    int sortId = 0;
    int align = alignCenter;
    float text_scale = 1;
    float fontWidth = 0;
    float blankWidth = 16;
    float rowHeight = 25;
    float maxWidth = 0;
};

}  // namespace Norvane::Core::Fonts
