#pragma once

#include "tools/bake/Atlas.h"
#include "tools/bake/EmojiFont.h"
#include "tools/bake/TextFace.h"

namespace bake {

// Small emblems: the gem, the game's logo and the level-select pieces (thumbnail backgrounds, stars,
// lock and page dots).
class EmblemArt {
  public:
    EmblemArt(EmojiFont& emoji, const TextFace& face) : emoji_(emoji), face_(face) {}

    void AddTo(Atlas& atlas);

  private:
    void DrawLogo(cairo_t* cr);
    static void DrawThumb(cairo_t* cr, bool open);
    static void DrawStar(cairo_t* cr, bool earned);
    static void DrawDot(cairo_t* cr, bool current);

    EmojiFont& emoji_;
    const TextFace& face_;
};

}  // namespace bake
