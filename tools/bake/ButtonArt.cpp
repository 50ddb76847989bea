/*
 * Draws button strips and registers them with an atlas. The constructor fills a table of looks;
 * AddTo walks it and gives the atlas one callback per button, which calls DrawButton for the frame
 * asked for. DrawButton lays down the coloured panel and passes the centre of its visible face to
 * DrawIcon, so the icon follows the panel when it sinks. The callbacks hold a pointer to this
 * object, which must stay alive and in place until the atlas is drawn.
 */
#include "tools/bake/ButtonArt.h"

#include "tools/bake/Painter.h"

namespace bake {

namespace {

constexpr double kWideWidth = 210;
constexpr double kWideHeight = 72;
constexpr double kRoundSide = 76;
constexpr double kInset = 2;
constexpr double kLip = 5;
// How far a pressed button sinks, in design units.
constexpr double kPressDepth = 3;

// These values are the frame numbers the strip callback receives, so they fix the order of
// pictures in the strip, and their number must match the 3 passed to AddStrip.
enum Frame { kUp = 0, kDown = 1, kOver = 2 };

const Colour kGreen = Colour::Hex(0x3DCB5A);
const Colour kBlue = Colour::Hex(0x3AA0F0);
const Colour kOrange = Colour::Hex(0xFF9A1F);
const Colour kPurple = Colour::Hex(0xA66CF0);
const Colour kTeal = Colour::Hex(0x22C3B5);
const Colour kPink = Colour::Hex(0xFF6FA5);
const Colour kRed = Colour::Hex(0xF2484B);
const Colour kSky = Colour::Hex(0x5EC8F8);
const Colour kYellow = Colour::Hex(0xFFC928);

// Outline of the white vector icons.
const Colour kIconEdge = Colour::Hex(0x213052, 0.85);

}  // namespace

ButtonArt::ButtonArt(EmojiFont& emoji, const TextFace& face) : emoji_(emoji), face_(face) {
    // Entries rely on the member order of Button, with defaults for whatever is left off: wide
    // buttons end after the colour and so get Icon::kNone. btnGo passes 0 for the emoji only to
    // reach the text member.
    buttons_ = {
        {"btnPlay", Shape::kWide, kGreen},
        {"btnHelp", Shape::kWide, kBlue},
        {"btnHighScore", Shape::kWide, kOrange},
        {"btnFeedback", Shape::kWide, kPurple},
        {"btnRanking", Shape::kWide, kTeal},
        {"btnNextLevel", Shape::kWide, kGreen.Mix(kTeal, 0.3)},
        {"btnResume", Shape::kWide, kSky},
        {"btnBackMenu", Shape::kWide, kPink},
        {"btnMenu", Shape::kRound, kOrange, Icon::kEmoji, U'\U0001F3E0'},
        {"btnMusic", Shape::kRound, kPurple, Icon::kEmoji, U'\U0001F3B5'},
        {"btnSound", Shape::kRound, kBlue, Icon::kEmoji, U'\U0001F50A'},
        {"btnPause", Shape::kRound, kSky, Icon::kPause},
        {"btnShop", Shape::kRound, kPink, Icon::kEmoji, U'\U0001F6D2'},
        {"btnReshuffle", Shape::kRound, kTeal, Icon::kEmoji, U'\U0001F500'},
        {"btnHint", Shape::kRound, kYellow, Icon::kEmoji, U'\U0001F4A1'},
        {"btnHammer", Shape::kRound, kOrange, Icon::kEmoji, U'\U0001F528'},
        {"btnClose", Shape::kRound, kRed, Icon::kCross},
        {"btnGo", Shape::kRound, kGreen, Icon::kText, 0, "GO"},
        {"btnArrowLeft", Shape::kRound, kYellow, Icon::kArrowLeft},
        {"btnArrowRight", Shape::kRound, kYellow, Icon::kArrowRight},
    };
}

void ButtonArt::DrawIcon(cairo_t* cr, const Button& button, double cx, double cy, double size) const {
    Painter painter(cr);
    const double h = size / 2;
    switch (button.icon) {
        case Icon::kNone:
            return;
        case Icon::kEmoji:
            emoji_.Draw(cr, button.emoji, cx, cy, size);
            return;
        case Icon::kText:
            face_.DrawCentred(cr, button.text, size * 0.62, cx, cy,
                              {Colour::Hex(0xFFFFFF), Colour::Hex(0xFFF2B0), kIconEdge, 2.2});
            return;
        case Icon::kArrowLeft:
        case Icon::kArrowRight: {
            const double direction = button.icon == Icon::kArrowRight ? 1 : -1;
            cairo_move_to(cr, cx + direction * h * 0.75, cy);
            cairo_line_to(cr, cx - direction * h * 0.5, cy - h * 0.8);
            cairo_line_to(cr, cx - direction * h * 0.5, cy + h * 0.8);
            cairo_close_path(cr);
            break;
        }
        case Icon::kPause:
            painter.RoundedRect(cx - h * 0.62, cy - h * 0.75, h * 0.44, h * 1.5, h * 0.12);
            painter.RoundedRect(cx + h * 0.18, cy - h * 0.75, h * 0.44, h * 1.5, h * 0.12);
            break;
        case Icon::kCross:
            // The cross is two open lines with no area to fill, so it returns after two strokes
            // instead of reaching the shared fill. The white stroke is narrower and leaves a dark
            // rim of 0.1 h on either side.
            cairo_move_to(cr, cx - h * 0.6, cy - h * 0.6);
            cairo_line_to(cr, cx + h * 0.6, cy + h * 0.6);
            cairo_move_to(cr, cx + h * 0.6, cy - h * 0.6);
            cairo_line_to(cr, cx - h * 0.6, cy + h * 0.6);
            painter.Stroke(kIconEdge, h * 0.5, true);
            painter.Stroke(Colour::Hex(0xFFFFFF), h * 0.3);
            return;
    }
    // The order matters: the 4-unit line straddles the outline, and the fill then covers its inner
    // half, leaving a rim of 2 units.
    painter.Stroke(kIconEdge, 4, true);
    painter.Fill(Colour::Hex(0xFFFFFF));
}

void ButtonArt::DrawButton(cairo_t* cr, const Button& button, int frame) const {
    const bool wide = button.shape == Shape::kWide;
    const double width = wide ? kWideWidth : kRoundSide;
    const double height = wide ? kWideHeight : kRoundSide;
    const double sink = frame == kDown ? kPressDepth : 0;
    const double lip = kLip - sink;
    const Colour colour = frame == kDown   ? button.colour.Darker(0.12)
                          : frame == kOver ? button.colour.Lighter(0.2)
                                           : button.colour;
    // Sinking moves the top edge down and shortens the face by the same amount, so the bottom edge
    // stays put. A wide button has top 2 and height 68 when up, 5 and 65 when down: both end at
    // 70. The icon centre goes from 33.5 to 36.5.
    const double faceHeight = height - 2 * kInset - sink;
    Painter(cr).Panel(kInset, kInset + sink, width - 2 * kInset, faceHeight, faceHeight / 2, colour, lip);
    const double iconSize = height * 0.56 * (frame == kOver ? 1.06 : 1.0);
    DrawIcon(cr, button, width / 2, kInset + sink + (faceHeight - lip) / 2, iconSize);
}

void ButtonArt::AddTo(Atlas& atlas) const {
    for (const Button& button : buttons_) {
        const bool wide = button.shape == Shape::kWide;
        atlas.AddStrip(button.name, wide ? kWideWidth : kRoundSide, wide ? kWideHeight : kRoundSide, 3, 1,
                       [this, button](cairo_t* cr, int frame) { DrawButton(cr, button, frame); });
    }
    // Laid over the music or sound button while that source is switched off.
    atlas.AddRegion("markOff", kRoundSide, kRoundSide, [](cairo_t* cr) {
        Painter painter(cr);
        const double c = kRoundSide / 2;
        // The ring is centred where DrawButton puts the icon of a raised round button, 35.5 from
        // the top (38 - 2.5). Its radius is 29, and the factor 0.7, close to the cosine of 45
        // degrees, ends the bar on the ring.
        painter.Circle(c, c - kLip / 2, c - 9);
        cairo_move_to(cr, c - (c - 9) * 0.7, c - kLip / 2 - (c - 9) * 0.7);
        cairo_line_to(cr, c + (c - 9) * 0.7, c - kLip / 2 + (c - 9) * 0.7);
        painter.Stroke(Colour::Hex(0xFFFFFF), 11, true);
        painter.Stroke(Colour::Hex(0xE8262B), 6.5);
    });
}

}  // namespace bake
