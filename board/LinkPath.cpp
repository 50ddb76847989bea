#include "board/LinkPath.h"

#include "engine/scene/Log.h"

void LinkPath::push_back(BoardCell cell) {
    if (size_ == Capacity) {
        engine::Log::Warning("LinkPath: path is full; a cell is dropped");
        return;
    }
    cells_[static_cast<std::size_t>(size_++)] = cell;
}
