#pragma once

#include <memory>

#include "core/utils/Arrays.h"
#include "game/Line.h"

// One layer of the crackling link line: a polyline along a board path (an Arrays of [x, y] cells, from
// the first tile's cell to the second's), jittered afresh on every reset. The page draws three of
// them on one shared path for the link flash.
class LineEffect : public Line {
  public:
    // MyArr is the path the page shares between the layers; never null.
    LineEffect(engine::Scene& scene, std::shared_ptr<Norvane::Core::Utils::Arrays> MyArr)
        : Line(scene), MyArr(std::move(MyArr)) {}

    // Rebuilds pts: the first and the last cell's centre exactly, and between each two cells of the
    // path a point about every 10 design units, up to 5 units off the straight line on each axis.
    // Sets lineWidth from the view's width in pixels.
    void reset();
    void Dispose() { pts = {}; }

    std::shared_ptr<Norvane::Core::Utils::Arrays> MyArr;

  private:
    // The design point at the centre of path cell `index`.
    Vec CellCentre(int index) const;
};
