#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "config/GameConfig.h"

// A cell (x, y) of the bordered board.
using BoardCell = std::array<int, 2>;

// The cells a link passes between its two tiles, in walking order, without the tiles' own cells; empty
// for two neighbours. Held in place, so returning a path never allocates.
class LinkPath {
  public:
    // The longest candidate walk: two sweeps across the long side of the bordered grid plus one across
    // the short side, without its first cell.
    static constexpr int Capacity = std::max(2 * (GameConfig::xNum + 1) + GameConfig::yNum + 1,
                                             2 * (GameConfig::yNum + 1) + GameConfig::xNum + 1) -
                                    1;

    LinkPath() {}
    // Copies only the cells in use; the rest of the storage is never read.
    LinkPath(const LinkPath& other) : size_(other.size_) {
        std::copy_n(other.cells_.begin(), size_, cells_.begin());
    }
    LinkPath& operator=(const LinkPath& other) {
        size_ = other.size_;
        std::copy_n(other.cells_.begin(), size_, cells_.begin());
        return *this;
    }

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const BoardCell& operator[](int index) const { return cells_[static_cast<std::size_t>(index)]; }
    std::span<const BoardCell> cells() const { return {cells_.data(), static_cast<std::size_t>(size_)}; }
    const BoardCell* begin() const { return cells_.data(); }
    const BoardCell* end() const { return cells_.data() + size_; }

    // Appends a cell; a cell beyond the capacity is dropped with a log line.
    void push_back(BoardCell cell) {
        if (size_ == Capacity) {
            ReportFull();
            return;
        }
        cells_[static_cast<std::size_t>(size_++)] = cell;
    }

    bool operator==(const LinkPath& other) const { return std::ranges::equal(cells(), other.cells()); }

  private:
    static void ReportFull();

    // Left unset: a path is made for every link found, and only its first size_ cells are ever read.
    std::array<BoardCell, Capacity> cells_;
    int size_ = 0;
};
