#include "tools/bake/TileArt.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/bake/AssetNames.h"
#include "tools/bake/Painter.h"

namespace bake {

namespace {

// One cell of the board, in design units.
constexpr double kCell = 56;
constexpr double kInset = 2;
constexpr double kRadius = 9;
constexpr double kLip = 4;

struct TileKind {
    char32_t animal;
    // Hue of the tile, chosen to set the animal off: warm animals on cool tiles and the other way round.
    double hue;
};

// Neighbouring kinds differ in build, in the animal's main colour and in tile colour (faces sit between
// bodies; the greens, reds, blues, yellows and black-and-whites are spread apart), so no two look-alikes
// share a border.
constexpr std::array<TileKind, kTileKinds> kKinds = {{
    {U'\U0001F436', 205},  // dog
    {U'\U0001F438', 340},  // frog
    {U'\U0001F424', 265},  // chick
    {U'\U0001F437', 150},  // pig
    {U'\U0001F427', 30},   // penguin
    {U'\U0001F419', 180},  // octopus
    {U'\U0001F43C', 315},  // panda
    {U'\U0001F98A', 100},  // fox
    {U'\U0001F41E', 200},  // ladybird
    {U'\U0001F433', 0},    // whale
    {U'\U0001F435', 185},  // monkey
    {U'\U0001F984', 275},  // unicorn
    {U'\U0001F41D', 160},  // bee
    {U'\U0001F418', 35},   // elephant
    {U'\U0001F98B', 225},  // butterfly
    {U'\U0001F42E', 120},  // cow
    {U'\U0001F422', 320},  // turtle
    {U'\U0001F989', 50},   // owl
    {U'\U0001F430', 255},  // rabbit
    {U'\U0001F980', 175},  // crab
    {U'\U0001F431', 285},  // cat
}};

Colour TileColour(int kind) {
    return Colour::Hsl(kKinds[static_cast<std::size_t>(kind)].hue, 0.72, 0.76);
}

}  // namespace

void TileArt::DrawTile(cairo_t* cr, int kind) {
    Painter painter(cr);
    painter.Panel(kInset, kInset, kCell - 2 * kInset, kCell - 2 * kInset, kRadius, TileColour(kind), kLip);
    emoji_.Draw(cr, kKinds[static_cast<std::size_t>(kind)].animal, kCell / 2, (kCell - kLip) / 2, 40);
}

void TileArt::AddTo(Atlas& atlas) {
    for (int kind = 0; kind < kTileKinds; ++kind) {
        atlas.AddRegion("tile" + std::to_string(kind), kCell, kCell,
                        [*this, kind](cairo_t* cr) mutable { DrawTile(cr, kind); });
    }
    // A warm glow over the face and a thick golden frame, so the choice reads on every tile colour.
    atlas.AddRegion("tileSelected", kCell, kCell, [](cairo_t* cr) {
        Painter painter(cr);
        const double inset = kInset + 1.5;
        painter.RoundedRect(inset, inset, kCell - 2 * inset, kCell - 2 * inset, kRadius);
        painter.Fill(Colour::Hex(0xFFF6C0, 0.30), true);
        painter.Stroke(Colour::Hex(0xFF9F1C), 4.5, true);
        painter.Stroke(Colour::Hex(0xFFE45C), 2.5);
        painter.RoundedRect(inset + 3, inset + 3, kCell - 2 * inset - 6, kCell - 2 * inset - 6, kRadius - 3);
        painter.Stroke(Colour::Hex(0xFFFFFF, 0.8), 1);
    });
}

}  // namespace bake
