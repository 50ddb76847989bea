#pragma once

#include "tools/bake/Atlas.h"
#include "tools/bake/Colour.h"

namespace bake {

// The page backgrounds: a soft gradient sky with a scatter of faint paw prints, the menu's with rolling
// hills. Each page has its picture of the design area and a surround: the same scene drawn over a much
// larger area at a lower density, which the game lays below the picture to fill the rest of a window
// whose shape differs from the design area's.
class BackdropArt {
  public:
    // Whole design areas; they get an atlas of their own.
    static void AddPagesTo(Atlas& atlas);
    // The surrounds, under the same region names, for an atlas of a lower density.
    static void AddSurroundsTo(Atlas& atlas);

    // The surround's size in design units, centred on the design area's centre.
    static constexpr double kSurroundWidth = 1760;
    static constexpr double kSurroundHeight = 1360;
    static constexpr double kSurroundPixelsPerDesignUnit = 0.5;

  private:
    struct Scene {
        const char* region;
        Colour top;     // the sky at the design area's top edge
        Colour bottom;  // and at its bottom edge
        bool hills;
    };
    static const Scene kScenes[2];

    // Draws `scene` over the design-space rectangle from (x0, y0), `width` × `height` units, with that
    // corner at the piece's origin; the design area's own picture is the rectangle at (0, 0).
    static void Draw(cairo_t* cr, const Scene& scene, double x0, double y0, double width, double height);
};

}  // namespace bake
