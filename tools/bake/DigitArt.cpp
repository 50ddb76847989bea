#include "tools/bake/DigitArt.h"

#include <algorithm>

#include "tools/bake/AssetNames.h"

namespace bake {

namespace {

constexpr double kMargin = 1.5;
// Capital and digit height of the sans family, per em.
constexpr double kDigitHeight = 0.73;

}  // namespace

// Score digits are big and golden, gem digits icy blue like the gem, blank digits plain white with a
// dark rim so that the game can tint them.
DigitArt::DigitArt(const TextFace& face) : face_(face) {
    sets_ = {
        {std::string(kDigitSets[0]),
         40,
         {Colour::Hex(0xFFF7B0), Colour::Hex(0xFFAA00), Colour::Hex(0x6B3300), 2.6,
          Colour::Hex(0x3A1A00, 0.45), 2.2}},
        {std::string(kDigitSets[1]),
         30,
         {Colour::Hex(0xFFFFFF), Colour::Hex(0x7FDBFF), Colour::Hex(0x164A94), 2.2,
          Colour::Hex(0x0B2650, 0.4), 1.8}},
        {std::string(kDigitSets[2]),
         32,
         {Colour::Hex(0xFFFFFF), Colour::Hex(0xF0F0F0), Colour::Hex(0x444444), 2.0, Colour{0, 0, 0, 0}, 0}},
    };
}

void DigitArt::AddTo(Atlas& atlas) const {
    for (const DigitSet& set : sets_) {
        double widest = 0;
        for (char digit = '0'; digit <= '9'; ++digit) {
            widest = std::max(widest, face_.Measure(std::string(1, digit), set.size).advance);
        }
        const double pad = kMargin + set.style.outlineWidth + set.style.shadowOffset;
        const double width = widest + 2 * pad;
        const double height = set.size * kDigitHeight + 2 * pad;
        for (int digit = 0; digit < 10; ++digit) {
            atlas.AddRegion(set.name + std::to_string(digit), width, height,
                            [face = &face_, set, width, height, digit](cairo_t* cr) {
                                face->DrawCentred(cr, std::to_string(digit), set.size, width / 2,
                                                  height / 2 - set.style.shadowOffset / 2, set.style);
                            });
        }
    }
}

}  // namespace bake
