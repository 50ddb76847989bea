#pragma once

#include <string>

#include "tools/bake/Atlas.h"
#include "tools/bake/Colour.h"
#include "tools/bake/EmojiFont.h"

namespace bake {

// The animated pieces as sprite strips (the time bar's beating heart, the tile burst, the hammer
// swing, the fireworks and the loading spinner) and the glow that the game turns in code.
class EffectArt {
  public:
    explicit EffectArt(EmojiFont& emoji) : emoji_(emoji) {}

    void AddTo(Atlas& atlas);

  private:
    static void DrawHeart(cairo_t* cr, int frame);
    static void DrawBurst(cairo_t* cr, int frame);
    void DrawHammer(cairo_t* cr, int frame);
    static void DrawFirework(cairo_t* cr, int frame, const Colour& first, const Colour& second);
    static void DrawSpinner(cairo_t* cr, int frame);
    static void DrawGlow(cairo_t* cr);

    EmojiFont& emoji_;
};

}  // namespace bake
