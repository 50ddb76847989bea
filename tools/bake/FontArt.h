#pragma once

#include <string>

#include "tools/bake/Atlas.h"
#include "tools/bake/Json.h"
#include "tools/bake/TextFace.h"

namespace bake {

// One bitmap font of the 41-character set: a glyph picture per character in an atlas and the table
// that names each glyph's region and advance width. Every glyph picture is one line high and centred on
// its advance box, with the baseline at the same height in all of them.
class FontArt {
  public:
    FontArt(std::string name, const TextFace& face, double size, TextStyle style)
        : name_(std::move(name)), face_(face), size_(size), style_(std::move(style)) {}

    const std::string& Name() const { return name_; }
    void AddTo(Atlas& atlas) const;
    // The font table, naming the atlas that holds the glyphs.
    Json Table(const std::string& atlasName) const;

  private:
    std::string RegionName(char c) const;
    double Advance(char c) const;
    double Pad() const;
    double LineHeight() const;

    std::string name_;
    const TextFace& face_;
    double size_;
    TextStyle style_;
};

}  // namespace bake
