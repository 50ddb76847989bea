/*
 * Registers the interface pictures with an atlas: window and popup frames, toast pieces, the time
 * bar, a page background, and the small popup's rows, button and captions. Each region is a name,
 * a size and a callback that draws it. Pieces meant to join are drawn as parts of a larger shape
 * and depend on the region's clip to cut them. Each size and its drawing use the same constants,
 * so a change to one reaches both.
 */
#include "tools/bake/PanelArt.h"

#include <array>
#include <string>

#include "tools/bake/Painter.h"

namespace bake {

namespace {

constexpr double kWindowWidth = 440;
constexpr double kWindowHeight = 560;
constexpr double kPopupWidth = 400;
constexpr double kPopupHeight = 300;
constexpr double kRowTopHeight = 90;
constexpr double kRowHeight = 60;
constexpr double kRowBottomHeight = 40;
constexpr double kRim = 10;
constexpr double kCornerRadius = 26;
constexpr double kToastHeight = 56;
constexpr double kToastCap = 28;
constexpr double kToastMiddle = 8;
constexpr double kBarBackWidth = 380;
constexpr double kBarBackHeight = 30;
constexpr double kBarFillWidth = 360;
constexpr double kBarFillHeight = 18;
constexpr double kLevelPageWidth = 440;
constexpr double kLevelPageHeight = 600;

constexpr double kSmallPopupWidth = 220;
constexpr double kSmallRowTopHeight = 42;
constexpr double kSmallRowHeight = 40;
// The closed bottom reaches below its 40-unit row so that its rounded rim clears the button.
constexpr double kSmallRowBottomHeight = 52;
constexpr double kCaptionWidth = 200;
constexpr double kCaptionHeight = 28;
// A caption keeps clear of the row frame's rims: longer texts are drawn smaller to fit.
constexpr double kCaptionTextWidth = 184;
constexpr double kPopButtonWidth = 120;
constexpr double kPopButtonHeight = 28;

const Colour kCream = Colour::Hex(0xFFF8E7);
const Colour kWindowRim = Colour::Hex(0xFF9A3D);
const Colour kPopupRim = Colour::Hex(0x4FA8F0);

}  // namespace

// Draws a rimmed cream frame, closed only at the ends asked for. A 60-unit row open at both ends
// spans -30 to 94; its 26-unit corners end at -4 and start again at 68, so only straight sides
// show inside the piece.
void PanelArt::DrawFrame(cairo_t* cr, double width, double height, const Colour& rim, bool top, bool bottom) {
    Painter painter(cr);
    // Open edges run past the piece, where the clip cuts them off flat.
    const double y0 = top ? 2 : -kCornerRadius - 4;
    const double y1 = bottom ? height - 2 : height + kCornerRadius + 4;
    painter.RoundedRect(2, y0, width - 4, y1 - y0, kCornerRadius);
    painter.FillVertical(rim.Lighter(0.15), rim.Darker(0.1), y0, y1, true);
    painter.Stroke(rim.Darker(0.45), 2);
    // The inner radius is the outer one less the rim, 26 - 10 = 16, which keeps the rim equally
    // wide around the corners.
    painter.RoundedRect(2 + kRim, y0 + kRim, width - 4 - 2 * kRim, y1 - y0 - 2 * kRim, kCornerRadius - kRim);
    painter.Fill(kCream, true);
    painter.Stroke(rim.Darker(0.3), 1.5);
}

// Draws the whole toast shifted left by `offset`, so the three pieces are windows onto one shape.
// The whole is 64 wide and its ends curve up to 28 and from 36 on. The pieces cover 0 to 28, 28 to
// 36 and 36 to 64, which leaves the middle one straight.
void PanelArt::DrawToastPiece(cairo_t* cr, double offset) {
    Painter painter(cr);
    const double whole = 2 * kToastCap + kToastMiddle;
    painter.RoundedRect(2 - offset, 2, whole - 4, kToastHeight - 4, (kToastHeight - 4) / 2);
    painter.Fill(Colour::Hex(0x1E2748, 0.82), true);
    painter.Stroke(Colour::Hex(0xFFFFFF, 0.9), 2);
}

void PanelArt::AddPanelsTo(Atlas& atlas) {
    atlas.AddRegion("windowBg", kWindowWidth, kWindowHeight,
                    [](cairo_t* cr) { DrawFrame(cr, kWindowWidth, kWindowHeight, kWindowRim, true, true); });
    atlas.AddRegion("popupBg", kPopupWidth, kPopupHeight,
                    [](cairo_t* cr) { DrawFrame(cr, kPopupWidth, kPopupHeight, kPopupRim, true, true); });
    atlas.AddRegion("popupTop", kPopupWidth, kRowTopHeight, [](cairo_t* cr) {
        DrawFrame(cr, kPopupWidth, kRowTopHeight, kPopupRim, true, false);
        Painter painter(cr);
        // The band runs from y 20 to 68, and its gradient below uses the same two heights; move
        // them together.
        painter.RoundedRect(40, 20, kPopupWidth - 80, 48, 14);
        painter.FillVertical(kPopupRim.Lighter(0.3), kPopupRim, 20, 68, true);
        painter.Stroke(kPopupRim.Darker(0.4), 2);
    });
    atlas.AddRegion("popupRow", kPopupWidth, kRowHeight, [](cairo_t* cr) {
        DrawFrame(cr, kPopupWidth, kRowHeight, kPopupRim, false, false);
        Painter painter(cr);
        // The line's centre is 1.5 above the bottom edge and it is 1.5 thick, so it covers 57.75
        // to 59.25 and the clip does not trim it.
        cairo_move_to(cr, 40, kRowHeight - 1.5);
        cairo_line_to(cr, kPopupWidth - 40, kRowHeight - 1.5);
        painter.Stroke(kPopupRim.WithAlpha(0.35), 1.5);
    });
    atlas.AddRegion("popupBottom", kPopupWidth, kRowBottomHeight, [](cairo_t* cr) {
        DrawFrame(cr, kPopupWidth, kRowBottomHeight, kPopupRim, false, true);
    });
    atlas.AddRegion("toastLeft", kToastCap, kToastHeight, [](cairo_t* cr) { DrawToastPiece(cr, 0); });
    atlas.AddRegion("toastMiddle", kToastMiddle, kToastHeight,
                    [](cairo_t* cr) { DrawToastPiece(cr, kToastCap); });
    atlas.AddRegion("toastRight", kToastCap, kToastHeight,
                    [](cairo_t* cr) { DrawToastPiece(cr, kToastCap + kToastMiddle); });
    atlas.AddRegion("timeBarBack", kBarBackWidth, kBarBackHeight, [](cairo_t* cr) {
        Painter painter(cr);
        // A radius of half the inner height, 13, makes the ends full half circles.
        painter.RoundedRect(2, 2, kBarBackWidth - 4, kBarBackHeight - 4, (kBarBackHeight - 4) / 2);
        painter.FillVertical(Colour::Hex(0x3B2A55), Colour::Hex(0x5A4680), 2, kBarBackHeight - 2, true);
        painter.Stroke(Colour::Hex(0xFFFFFF), 2.5);
    });
    // Square ends: the fill is scaled horizontally, and rounded ends would squash.
    atlas.AddRegion("timeBarFill", kBarFillWidth, kBarFillHeight, [](cairo_t* cr) {
        Painter painter(cr);
        cairo_rectangle(cr, 0, 0, kBarFillWidth, kBarFillHeight);
        painter.FillVertical(Colour::Hex(0xB6FF7A), Colour::Hex(0x2FBF4A), 0, kBarFillHeight);
        // The fill above used up its path, so this rectangle is painted alone, as a highlight from
        // y 3 to 8.4.
        cairo_rectangle(cr, 0, 3, kBarFillWidth, kBarFillHeight * 0.3);
        painter.Fill(Colour::Hex(0xFFFFFF, 0.45));
    });
    atlas.AddRegion("lsPageBg", kLevelPageWidth, kLevelPageHeight, [](cairo_t* cr) {
        Painter painter(cr);
        painter.RoundedRect(3, 3, kLevelPageWidth - 6, kLevelPageHeight - 6, kCornerRadius);
        painter.Fill(Colour::Hex(0xFFFFFF, 0.55), true);
        // Ten units drawn, eight left out. Cairo copies the dash lengths, so the temporary array
        // may end with this statement.
        cairo_set_dash(cr, std::array<double, 2>{10, 8}.data(), 2, 0);
        painter.Stroke(Colour::Hex(0xFFFFFF), 3);
        // Returns to solid lines so that later strokes on this context are not dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
    });
}

// Adds one equal-sized region per text, named by the prefix and the text's place in the list, so
// reordering a list changes which caption each name shows.
void PanelArt::AddCaptions(Atlas& atlas, const TextFace& face, const char* prefix,
                           std::initializer_list<const char*> texts, const TextStyle& style, double size) {
    int index = 0;
    for (const char* text : texts) {
        // The callback keeps the text pointer and a reference to the face, so both must last until
        // it has run; the literals passed below do. Style and size are copied.
        atlas.AddRegion(prefix + std::to_string(index++), kCaptionWidth, kCaptionHeight,
                        [&face, text, style, size](cairo_t* cr) {
                            const double advance = face.Measure(text, size).advance;
                            // Treats text width as proportional to size: at size 18 a text 230
                            // wide is drawn at 18 * 184 / 230 = 14.4. Shorter texts keep their
                            // size and are never enlarged.
                            const double fitted =
                                advance > kCaptionTextWidth ? size * kCaptionTextWidth / advance : size;
                            face.DrawCentred(cr, text, fitted, kCaptionWidth / 2, kCaptionHeight / 2, style);
                        });
    }
}

// The three row pieces share one width and rim colour, and their open ends let them stack into a
// single frame with any number of middle rows.
void PanelArt::AddPopupRowsTo(Atlas& atlas, const TextFace& face) {
    atlas.AddRegion("popRowTop", kSmallPopupWidth, kSmallRowTopHeight, [](cairo_t* cr) {
        DrawFrame(cr, kSmallPopupWidth, kSmallRowTopHeight, kWindowRim, true, false);
    });
    atlas.AddRegion("popRowMiddle", kSmallPopupWidth, kSmallRowHeight, [](cairo_t* cr) {
        DrawFrame(cr, kSmallPopupWidth, kSmallRowHeight, kWindowRim, false, false);
    });
    atlas.AddRegion("popRowBottom", kSmallPopupWidth, kSmallRowBottomHeight, [](cairo_t* cr) {
        DrawFrame(cr, kSmallPopupWidth, kSmallRowBottomHeight, kWindowRim, false, true);
    });
    atlas.AddRegion("popButton", kPopButtonWidth, kPopButtonHeight, [](cairo_t* cr) {
        Painter painter(cr);
        // The button's outline is inset by 2 so that its 2-unit stroke, half of which falls
        // outside the path, stays within the region.
        painter.RoundedRect(2, 2, kPopButtonWidth - 4, kPopButtonHeight - 4, (kPopButtonHeight - 4) / 2);
        painter.FillVertical(kPopupRim.Lighter(0.3), kPopupRim.Darker(0.1), 2, kPopButtonHeight - 2, true);
        painter.Stroke(kPopupRim.Darker(0.45), 2);
    });
    // The golden title face of the game's fonts, and a plain navy face for messages on cream.
    const TextStyle title{Colour::Hex(0xFFFBD6),      Colour::Hex(0xFFB81F),
                          Colour::Hex(0x5C2A00),      2.4,
                          Colour::Hex(0x2E1500, 0.4), 1.8};
    // This style and the next leave out the last two values that the title gives, so TextStyle's
    // own defaults apply there.
    const TextStyle message{Colour::Hex(0x2B3A67), Colour::Hex(0x2B3A67), Colour::Hex(0xFFFFFF), 1.0};
    const TextStyle label{Colour::Hex(0xFFFFFF), Colour::Hex(0xEAF4FF), Colour::Hex(0x1E4F80), 1.6};
    // These become popTitle0 to popTitle2, in this order.
    AddCaptions(atlas, face, "popTitle", {"RATE TWIN PAWS", "TWIN PAWS", "MORE GAMES"}, title, 18);
    AddCaptions(atlas, face, "popMessage", {"Do you enjoy Twin Paws?", "Thank you for your feedback!"},
                message, 13);
    // Indices restart with each prefix, so "Later" is popCenter2 here and popBottom1 in the next
    // list.
    AddCaptions(atlas, face, "popCenter", {"I like it!", "Not really", "Later", "View"}, label, 14);
    AddCaptions(atlas, face, "popBottom", {"OK", "Later", "Close"}, label, 14);
}

}  // namespace bake
