/*
 * Draws a handful of single pictures and registers them with an atlas by name. AddTo supplies a
 * callback for each region; on and off pairs such as the stars share one drawing routine and
 * differ by a flag. Callbacks that need the emoji font or the text face hold a pointer to this
 * object, so it must outlive the drawing, while the others capture nothing.
 */
#include "tools/bake/EmblemArt.h"

#include "tools/bake/Painter.h"

namespace bake {

namespace {

constexpr double kGemSide = 44;
constexpr double kLogoWidth = 440;
constexpr double kLogoHeight = 170;
constexpr double kThumbWidth = 100;
constexpr double kThumbHeight = 112;
constexpr double kStarSide = 32;
constexpr double kLockSide = 48;
constexpr double kDotSide = 18;

}  // namespace

// The two friends above the name, with a trail of paws between them.
void EmblemArt::DrawLogo(cairo_t* cr) {
    // Emoji are placed by centre and scaled to their longer side, so the 72-unit animals at x 140
    // and 300 reach at most from 104 to 176 and from 264 to 336, clear of the paws at 200 to 240.
    emoji_.Draw(cr, U'\U0001F431', kLogoWidth / 2 - 80, 46, 72);
    emoji_.Draw(cr, U'\U0001F43E', kLogoWidth / 2, 52, 40);
    emoji_.Draw(cr, U'\U0001F436', kLogoWidth / 2 + 80, 46, 72);
    face_.DrawCentred(cr, "TWIN PAWS", 54, kLogoWidth / 2, 122,
                      {Colour::Hex(0xFFFBD6), Colour::Hex(0xFF9F1C), Colour::Hex(0x5C2A00), 4.5,
                       Colour::Hex(0x2E1500, 0.45), 4});
}

void EmblemArt::DrawThumb(cairo_t* cr, bool open) {
    const Colour base = open ? Colour::Hex(0xFFD45C) : Colour::Hex(0xB7BCC8);
    Painter(cr).Panel(3, 3, kThumbWidth - 6, kThumbHeight - 6, 16, base, 6);
}

void EmblemArt::DrawStar(cairo_t* cr, bool earned) {
    Painter painter(cr);
    const double c = kStarSide / 2;
    painter.Star(c, c + 1, c - 2.5);
    if (earned) {
        painter.FillVertical(Colour::Hex(0xFFF3A0), Colour::Hex(0xFFA800), 2, kStarSide - 2, true);
        painter.Stroke(Colour::Hex(0x8A4B00), 2);
    } else {
        painter.Fill(Colour::Hex(0x6B7080, 0.55), true);
        painter.Stroke(Colour::Hex(0x4A4E5A, 0.8), 2);
    }
}

void EmblemArt::DrawDot(cairo_t* cr, bool current) {
    Painter painter(cr);
    const double c = kDotSide / 2;
    // Both states use a picture of the same size and change only the radius, 7 for the current
    // page against 5, so swapping them moves nothing.
    painter.Circle(c, c, current ? c - 2 : c - 4);
    painter.Fill(current ? Colour::Hex(0xFFC928) : Colour::Hex(0xFFFFFF, 0.7), true);
    painter.Stroke(Colour::Hex(0x2B3A67, 0.6), 1.5);
}

void EmblemArt::AddTo(Atlas& atlas) {
    atlas.AddRegion("gem", kGemSide, kGemSide, [this](cairo_t* cr) {
        // Taking 4 units off leaves a margin of 2 at either end of the longer side.
        emoji_.Draw(cr, U'\U0001F48E', kGemSide / 2, kGemSide / 2, kGemSide - 4);
    });
    atlas.AddRegion("logo", kLogoWidth, kLogoHeight, [this](cairo_t* cr) { DrawLogo(cr); });
    atlas.AddRegion("lsThumb", kThumbWidth, kThumbHeight, [](cairo_t* cr) { DrawThumb(cr, true); });
    atlas.AddRegion("lsThumbLocked", kThumbWidth, kThumbHeight, [](cairo_t* cr) { DrawThumb(cr, false); });
    atlas.AddRegion("lsStar", kStarSide, kStarSide, [](cairo_t* cr) { DrawStar(cr, true); });
    atlas.AddRegion("lsStarOff", kStarSide, kStarSide, [](cairo_t* cr) { DrawStar(cr, false); });
    atlas.AddRegion("lsLock", kLockSide, kLockSide, [this](cairo_t* cr) {
        emoji_.Draw(cr, U'\U0001F512', kLockSide / 2, kLockSide / 2, kLockSide - 4);
    });
    atlas.AddRegion("lsDot", kDotSide, kDotSide, [](cairo_t* cr) { DrawDot(cr, false); });
    atlas.AddRegion("lsDotOn", kDotSide, kDotSide, [](cairo_t* cr) { DrawDot(cr, true); });
}

}  // namespace bake
