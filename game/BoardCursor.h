#pragma once

#include "core/display/DisplayObject.h"

// The keyboard's cursor over the board: a frame on one cell of the board's interior (the cells 1 to
// xNum and 1 to yNum of the bordered grid), placed where a tile of that cell stands. It moves a cell a
// key press, stops at the board's edges and passes over empty cells as over any other.
class BoardCursor : public Norvane::Core::Display::DisplayObject {
  public:
    int xIndex() const { return xIndex_; }
    int yIndex() const { return yIndex_; }

    // Puts the cursor on the cell, or on the nearest interior cell.
    void MoveTo(int x, int y);
    void MoveBy(int dx, int dy) { MoveTo(xIndex_ + dx, yIndex_ + dy); }

  private:
    int xIndex_ = 1;
    int yIndex_ = 1;
};
