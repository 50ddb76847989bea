#pragma once

#include "tools/bake/Atlas.h"
#include "tools/bake/Colour.h"

namespace bake {

// The large flat pieces: page backgrounds, window and popup backgrounds with their rows, the toast's
// three pieces, the time bar and the level-select page.
class PanelArt {
  public:
    // Page backgrounds are whole screens; they get an atlas of their own.
    static void AddPagesTo(Atlas& atlas);
    static void AddPanelsTo(Atlas& atlas);

  private:
    static void DrawPage(cairo_t* cr, const Colour& top, const Colour& bottom, bool hills);
    // A window frame: coloured rim, cream inside; `top` and `bottom` say whether those rims are
    // closed, so rows cut from the same frame join without seams.
    static void DrawFrame(cairo_t* cr, double width, double height, const Colour& rim, bool top, bool bottom);
    // One piece of the toast bar cut from the whole bar: the piece starts `offset` units into it.
    static void DrawToastPiece(cairo_t* cr, double offset);
};

}  // namespace bake
