#pragma once

#include <initializer_list>

#include "tools/bake/Atlas.h"
#include "tools/bake/Colour.h"
#include "tools/bake/TextFace.h"

namespace bake {

// The large flat pieces: window and popup backgrounds with their rows, the toast's three pieces, the
// time bar and the level-select page.
class PanelArt {
  public:
    static void AddPanelsTo(Atlas& atlas);
    // The small popup's row frames (220 wide, cut from one cream frame), its button bar and the
    // captions of its title, message and button rows, lettered with `face`.
    static void AddPopupRowsTo(Atlas& atlas, const TextFace& face);

  private:
    // A window frame: coloured rim, cream inside; `top` and `bottom` say whether those rims are
    // closed, so rows cut from the same frame join without seams.
    static void DrawFrame(cairo_t* cr, double width, double height, const Colour& rim, bool top, bool bottom);
    // One piece of the toast bar cut from the whole bar: the piece starts `offset` units into it.
    static void DrawToastPiece(cairo_t* cr, double offset);
    static void AddCaptions(Atlas& atlas, const TextFace& face, const char* prefix,
                            std::initializer_list<const char*> texts, const TextStyle& style, double size);
};

}  // namespace bake
