#pragma once

#include "tools/bake/Atlas.h"
#include "tools/bake/EmojiFont.h"

namespace bake {

// The 21 tile kinds, one animal each on a raised rounded tile of its own colour, and the selected look
// that the game lays over a tile.
class TileArt {
  public:
    explicit TileArt(EmojiFont& emoji) : emoji_(emoji) {}

    void AddTo(Atlas& atlas);

  private:
    void DrawTile(cairo_t* cr, int kind);

    EmojiFont& emoji_;
};

}  // namespace bake
