/*
 * Looks for a way to play a board into a dead end: a list of pairs to remove in order, after which
 * pieces are left and no two can be linked. Find plays random games on copies, taking from Moves
 * the pairs open at each turn. The result is empty when no game got stuck, or when the board has
 * no move to begin with.
 */
#include "app/StuckPlan.h"

#include <algorithm>
#include <array>
#include <random>

std::vector<LinkPair> StuckPlan::Moves(const LinkBoard& board) {
    std::array<std::vector<BoardCell>, GameConfig::typeNum> cells;
    for (int x = 1; x <= LinkBoard::xNum; ++x) {
        for (int y = 1; y <= LinkBoard::yNum; ++y) {
            if (const int kind = board.GetMapXY(x, y); kind != LinkBoard::Empty) {
                cells[static_cast<std::size_t>(kind)].push_back({x, y});
            }
        }
    }
    std::vector<LinkPair> moves;
    for (const std::vector<BoardCell>& kind : cells) {
        for (std::size_t a = 0; a < kind.size(); ++a) {
            // Starts past a, so each pair comes up once: three cells give 0-1, 0-2 and 1-2.
            for (std::size_t b = a + 1; b < kind.size(); ++b) {
                if (board.isLinkable(kind[a][0], kind[a][1], kind[b][0], kind[b][1])) {
                    moves.push_back({kind[a], kind[b]});
                }
            }
        }
    }
    return moves;
}

std::vector<LinkPair> StuckPlan::Find(const LinkBoard& board) {
    // A stream of its own, so that planning never shifts the game's draws.
    std::minstd_rand random(kSeed);
    for (int game = 0; game < kMostGames; ++game) {
        LinkBoard played = board;
        std::vector<LinkPair> moves;
        for (std::vector<LinkPair> options = Moves(played); !options.empty(); options = Moves(played)) {
            const LinkPair pair = options[random() % options.size()];
            played.SetMapXY(pair[0][0], pair[0][1], LinkBoard::Empty);
            played.SetMapXY(pair[1][0], pair[1][1], LinkBoard::Empty);
            moves.push_back(pair);
        }
        // A cleared board equals a newly made one; such a game is not stuck, and the next is tried
        // with the random numbers running on.
        if (!moves.empty() && !(played == LinkBoard())) {
            return moves;
        }
    }
    return {};
}
