#include "bench/board/BreadthFirstLinkSearch.h"

#include <array>
#include <queue>
#include <vector>

namespace {

constexpr int kMaxTurns = 2;
constexpr std::array<BoardCell, 4> kSteps{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

struct State {
    int x;
    int y;
    int direction;
    int turns;
};

bool IsInGrid(int x, int y) {
    return x >= 0 && x < LinkBoard::xLen && y >= 0 && y < LinkBoard::yLen;
}

}  // namespace

bool BreadthFirstLinkSearch::Links(const LinkBoard& board, BoardCell from, BoardCell to) {
    const int directions = static_cast<int>(kSteps.size());
    std::vector<bool> seen(LinkBoard::xLen * LinkBoard::yLen * directions * (kMaxTurns + 1), false);
    const auto markSeen = [&](const State& state) {
        const auto index = static_cast<std::size_t>(
            ((state.y * LinkBoard::xLen + state.x) * directions + state.direction) * (kMaxTurns + 1) +
            state.turns);
        const bool wasSeen = seen[index];
        seen[index] = true;
        return !wasSeen;
    };
    std::queue<State> open;
    for (int direction = 0; direction < directions; ++direction) {
        open.push(State{from[0], from[1], direction, 0});
    }
    while (!open.empty()) {
        const State state = open.front();
        open.pop();
        const BoardCell step = kSteps[static_cast<std::size_t>(state.direction)];
        const int x = state.x + step[0];
        const int y = state.y + step[1];
        if (!IsInGrid(x, y)) {
            continue;
        }
        if (x == to[0] && y == to[1]) {
            return true;
        }
        if (board.GetMapXY(x, y) != LinkBoard::Empty) {
            continue;
        }
        for (int direction = 0; direction < directions; ++direction) {
            const int turns = state.turns + (direction == state.direction ? 0 : 1);
            const State next{x, y, direction, turns};
            if (turns <= kMaxTurns && markSeen(next)) {
                open.push(next);
            }
        }
    }
    return false;
}
