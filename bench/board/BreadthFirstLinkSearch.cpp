/*
 * Answers link queries on a private copy of the board, whose wall ring stops a walk before it can
 * leave the buffer. The constructor fills the copy, Links walks it outward from one tile, and
 * FindPair runs Links on the tiles that HasOpenSide lets through. Queries write to the shared
 * marks, stamp and queues, so two must not run on one object at once.
 */
#include "bench/board/BreadthFirstLinkSearch.h"

#include <limits>

namespace {

// Must differ from LinkBoard::Empty and from every kind, or a walk would pass through the ring and
// index outside kinds_.
constexpr std::int8_t kWall = -2;
// Up, right, down, left; a direction and its opposite differ by two.
constexpr std::array<int, 4> kSteps{{-(LinkBoard::xLen + 2), 1, LinkBoard::xLen + 2, -1}};

bool IsInGrid(BoardCell cell) {
    return cell[0] >= 0 && cell[0] < LinkBoard::xLen && cell[1] >= 0 && cell[1] < LinkBoard::yLen;
}

}  // namespace

BreadthFirstLinkSearch::BreadthFirstLinkSearch(const LinkBoard& board) {
    kinds_.fill(kWall);
    for (int j = 0; j < LinkBoard::yLen; ++j) {
        for (int i = 0; i < LinkBoard::xLen; ++i) {
            kinds_[static_cast<std::size_t>(IndexOf({i, j}))] =
                static_cast<std::int8_t>(board.GetMapXY(i, j));
        }
    }
}

bool BreadthFirstLinkSearch::Links(BoardCell from, BoardCell to) {
    if (!IsInGrid(from) || !IsInGrid(to) || from == to) {
        return false;
    }
    // Marks reach stamp_ + 2, so the buffer is cleared before the stamp can wrap; after a wrap,
    // old marks would pass for current ones.
    if (stamp_ > std::numeric_limits<std::uint32_t>::max() - 2 * kStampStep) {
        seen_.fill(0);
        stamp_ = 0;
    }
    // The first query has stamp 3 and marks 3 to 5; the next has stamp 6, so a leftover 5 reads as
    // unseen.
    stamp_ += kStampStep;
    const int target = IndexOf(to);
    std::array<int, kMaxTurns + 1> sizes{};
    for (int direction = 0; direction < kDirections; ++direction) {
        layers_[0][static_cast<std::size_t>(sizes[0]++)] =
            static_cast<State>(IndexOf(from) * kDirections + direction);
    }
    // Straight steps stay in their layer and turns go to the next, and each layer is worked off before
    // the next begins. A state queued for the next layer may still be reached straight in this one: it
    // is then queued again with the fewer turns, and its later copy only repeats work.
    for (int turns = 0; turns <= kMaxTurns; ++turns) {
        Layer& layer = layers_[static_cast<std::size_t>(turns)];
        // The size is read again on each pass because straight steps append to the layer being
        // worked off.
        for (int next = 0; next < sizes[static_cast<std::size_t>(turns)]; ++next) {
            const State state = layer[static_cast<std::size_t>(next)];
            const int direction = state % kDirections;
            const int cell = state / kDirections + kSteps[static_cast<std::size_t>(direction)];
            // Tested before the empty check, since the target cell holds a tile. The kinds of the
            // two tiles are not compared here; FindPair passes only equal ones.
            if (cell == target) {
                return true;
            }
            if (kinds_[static_cast<std::size_t>(cell)] != LinkBoard::Empty) {
                continue;
            }
            const auto push = [&](int nextDirection, int nextTurns) {
                const auto reached = static_cast<State>(cell * kDirections + nextDirection);
                const std::uint32_t mark = stamp_ + static_cast<std::uint32_t>(nextTurns);
                // A state marked stamp_ + 1 and now reached without a turn is queued again, as
                // stamp_ is the lower mark.
                if (seen_[reached] < stamp_ || seen_[reached] > mark) {
                    seen_[reached] = mark;
                    const auto into = static_cast<std::size_t>(nextTurns);
                    layers_[into][static_cast<std::size_t>(sizes[into]++)] = reached;
                }
            };
            push(direction, turns);
            if (turns < kMaxTurns) {
                push((direction + 1) % kDirections, turns + 1);
                // Adding 3 modulo 4 turns the other way: from up (0) the turns are right (1) and
                // left (3), never back down.
                push((direction + 3) % kDirections, turns + 1);
            }
        }
    }
    return false;
}

// A tile with neither an empty nor an equal neighbour has no first step, so leaving it out loses
// no pair.
bool BreadthFirstLinkSearch::HasOpenSide(int index, int kind) const {
    for (const int step : kSteps) {
        const int neighbour = kinds_[static_cast<std::size_t>(index + step)];
        if (neighbour == LinkBoard::Empty || neighbour == kind) {
            return true;
        }
    }
    return false;
}

std::optional<LinkPair> BreadthFirstLinkSearch::FindPair() {
    std::array<BoardCell, LinkBoard::xNum * LinkBoard::yNum> candidates{};
    for (int kind = 0; kind < GameConfig::typeNum; ++kind) {
        std::size_t count = 0;
        for (int i = 1; i <= LinkBoard::xNum; ++i) {
            for (int j = 1; j <= LinkBoard::yNum; ++j) {
                const int index = IndexOf({i, j});
                if (kinds_[static_cast<std::size_t>(index)] == kind && HasOpenSide(index, kind)) {
                    candidates[count++] = BoardCell{i, j};
                }
            }
        }
        for (std::size_t a = 0; a < count; ++a) {
            for (std::size_t b = a + 1; b < count; ++b) {
                if (Links(candidates[a], candidates[b])) {
                    return LinkPair{candidates[a], candidates[b]};
                }
            }
        }
    }
    return std::nullopt;
}
