#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/bake/EmojiFont.h"

namespace bake {

// The game's icon for desktops: the cat of the tiles on a raised rounded tile of the tiles' look, a
// 256 x 256 RGBA picture of its own beside the atlases (icon.png), outside the manifest: the game's
// drawing never samples it.
class IconArt {
  public:
    static constexpr int kSide = 256;
    static constexpr const char* kFileName = "icon.png";

    explicit IconArt(EmojiFont& emoji) : emoji_(emoji) {}

    // Throws std::runtime_error when the file cannot be written.
    void Write(const std::filesystem::path& folder);
    // What is wrong with the icon in an asset folder, or nothing when it loads at its size with alpha.
    static std::optional<std::string> Check(const std::filesystem::path& folder);

  private:
    EmojiFont& emoji_;
};

}  // namespace bake
