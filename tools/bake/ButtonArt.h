#pragma once

#include <string>
#include <vector>

#include "tools/bake/Atlas.h"
#include "tools/bake/EmojiFont.h"
#include "tools/bake/TextFace.h"

namespace bake {

// Every button as a one-row strip of three frames: up, down (pressed in) and over (lit). Wide buttons
// are plain candy bars that the game writes its caption on; round buttons carry their own icon.
class ButtonArt {
  public:
    ButtonArt(EmojiFont& emoji, const TextFace& face);

    void AddTo(Atlas& atlas) const;

  private:
    enum class Shape { kWide, kRound };
    enum class Icon { kNone, kEmoji, kText, kArrowLeft, kArrowRight, kPause, kCross };

    struct Button {
        std::string name;
        Shape shape;
        Colour colour;
        Icon icon = Icon::kNone;
        char32_t emoji = 0;
        std::string text = {};
    };

    void DrawButton(cairo_t* cr, const Button& button, int frame) const;
    void DrawIcon(cairo_t* cr, const Button& button, double cx, double cy, double size) const;

    EmojiFont& emoji_;
    const TextFace& face_;
    std::vector<Button> buttons_;
};

}  // namespace bake
