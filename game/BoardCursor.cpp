#include "game/BoardCursor.h"

#include <algorithm>

#include "config/GameConfig.h"

void BoardCursor::MoveTo(int x, int y) {
    xIndex_ = std::clamp(x, 1, GameConfig::xNum);
    yIndex_ = std::clamp(y, 1, GameConfig::yNum);
    // The same place the board gives the tile of the cell.
    SetFlashPostion(static_cast<float>(GameConfig::mapX + xIndex_ * GameConfig::tileWidth),
                    static_cast<float>(GameConfig::mapY + yIndex_ * GameConfig::tileHeigh));
}
