#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/bake/EmojiFont.h"

namespace bake {

// How one icon looks: an animal of the emoji font on a raised rounded tile of the tiles' look in the
// given hue, a square RGBA picture of `side` pixels written to `file` under the asset folder.
struct IconLook {
    const char* file;
    int side;
    char32_t animal;
    double hue;
};

// The pictures beside the atlases, outside the manifest (the game's drawing never samples them): the
// game's icon for desktops, and the icon of the app the demo configuration of the reference server
// promotes, which that server hands out from assets/promo/.
class IconArt {
  public:
    // The cat of the tiles in its tile colour.
    static constexpr IconLook kGameIcon = {"icon.png", 256, U'\U0001F431', 285};
    // A rabbit on a garden green.
    static constexpr IconLook kPromoIcon = {"promo/hopgarden.png", 128, U'\U0001F430', 120};
    static constexpr IconLook kIcons[] = {kGameIcon, kPromoIcon};

    IconArt(EmojiFont& emoji, const IconLook& look) : emoji_(emoji), look_(look) {}

    // Throws std::runtime_error when the file cannot be written.
    void Write(const std::filesystem::path& folder);
    // What is wrong with the icon in an asset folder, or nothing when it loads at its size with alpha.
    static std::optional<std::string> Check(const std::filesystem::path& folder, const IconLook& look);

  private:
    EmojiFont& emoji_;
    IconLook look_;
};

}  // namespace bake
