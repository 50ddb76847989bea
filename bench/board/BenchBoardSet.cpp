/*
 * Makes a repeatable set of boards in three groups, fresh, partly played and stuck, and returns
 * them as one text. Generate seeds the shared random source, deals boards and plays them down by
 * removing random linkable pairs. StageOf sorts a board by its tiles and remaining moves, and
 * Generate uses it to filter the middle group. The groups draw from one random sequence, so
 * changing how many draws one takes changes the boards of those after it.
 */
#include "bench/board/BenchBoardSet.h"

#include <vector>

#include "board/BoardFile.h"
#include "board/LevelData.h"
#include "engine/base/Random.h"

namespace {

constexpr int kFreshDeals = 12;
constexpr int kMidGameBoards = 40;
constexpr int kNoMoveBoards = 12;
constexpr int kLevelsWithNewKinds = 7;

int TileCount(const LinkBoard& board) {
    int tiles = 0;
    for (int i = 1; i <= LinkBoard::xNum; ++i) {
        for (int j = 1; j <= LinkBoard::yNum; ++j) {
            tiles += board.GetMapXY(i, j) != LinkBoard::Empty ? 1 : 0;
        }
    }
    return tiles;
}

LinkBoard Deal(int level) {
    LinkBoard board;
    board.PlaceLayout(LevelData::getLevelOfInfinite(level).mapData);
    return board;
}

// Removes a pair drawn uniformly from all linkable pairs; false when there is none.
bool RemoveRandomLinkedPair(LinkBoard& board) {
    std::vector<LinkPair> linkable;
    for (int a = 0; a < LinkBoard::xLen * LinkBoard::yLen; ++a) {
        const BoardCell first{a % LinkBoard::xLen, a / LinkBoard::xLen};
        const int kind = board.GetMapXY(first[0], first[1]);
        // Starting b after a lists each pair once, so none gets double weight: four equal tiles
        // that all link give 6 entries. An empty first cell skips the inner loop.
        for (int b = a + 1; kind != LinkBoard::Empty && b < LinkBoard::xLen * LinkBoard::yLen; ++b) {
            const BoardCell second{b % LinkBoard::xLen, b / LinkBoard::xLen};
            if (board.GetMapXY(second[0], second[1]) == kind &&
                board.isLinkable(first[0], first[1], second[0], second[1])) {
                linkable.push_back({first, second});
            }
        }
    }
    // Must come before the draw, which needs at least one entry to index.
    if (linkable.empty()) {
        return false;
    }
    const LinkPair& pair = linkable[static_cast<std::size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(linkable.size())))];
    board.SetMapXY(pair[0][0], pair[0][1], LinkBoard::Empty);
    board.SetMapXY(pair[1][0], pair[1][1], LinkBoard::Empty);
    return true;
}

void AppendSection(std::string& text, std::string_view title, const std::vector<LinkBoard>& boards) {
    text += "# ";
    text += title;
    text += "\n\n";
    for (const LinkBoard& board : boards) {
        text += BoardFile::Format(board) + "\n";
    }
}

}  // namespace

std::string BenchBoardSet::Generate() {
    LevelData::init();
    engine::Random::Shared().Seed(Seed);
    std::vector<LinkBoard> fresh;
    for (int k = 0; k < kFreshDeals; ++k) {
        // Levels cycle from 1 to 7, so twelve deals give levels 1 to 7 and then 1 to 5.
        fresh.push_back(Deal(k % kLevelsWithNewKinds + 1));
    }
    std::vector<LinkBoard> midGame;
    while (static_cast<int>(midGame.size()) < kMidGameBoards) {
        // Taken from the boards kept so far, so a rejected board is retried with the same level
        // and removal count but later random draws.
        const int k = static_cast<int>(midGame.size());
        LinkBoard board = Deal(k % kLevelsWithNewKinds + 1);
        // Ranges from 4 to 35: board 0 loses up to 4 pairs, board 31 up to 35, and board 32 starts
        // again at 4.
        const int removals = 4 + k % 32;
        bool moved = true;
        for (int r = 0; r < removals && moved; ++r) {
            moved = RemoveRandomLinkedPair(board);
        }
        if (StageOf(board) == Stage::MidGame) {
            midGame.push_back(board);
        }
    }
    std::vector<LinkBoard> noMove;
    // Here k also advances past a rejected board, so the next try uses the next level.
    for (int k = 0; static_cast<int>(noMove.size()) < kNoMoveBoards; ++k) {
        LinkBoard board = Deal(k % kLevelsWithNewKinds + 1);
        while (RemoveRandomLinkedPair(board)) {
        }
        // The loop above also ends when the board is cleared; such a board has no tiles left and
        // is dropped, as this group holds stuck ones.
        if (TileCount(board) > 0) {
            noMove.push_back(board);
        }
    }
    std::string text = "# Boards of board_bench, made by `board_bench --write-boards` with seed " +
                       std::to_string(Seed) + ".\n\n";
    AppendSection(text, "Fresh deals of infinite levels 1 to 7.", fresh);
    AppendSection(text, "Fresh deals played down by random linked removals; a move is left.", midGame);
    AppendSection(text, "Fresh deals played down until no move is left.", noMove);
    return text;
}

BenchBoardSet::Stage BenchBoardSet::StageOf(const LinkBoard& board) {
    // Tested first, so a full board counts as fresh even if it has no move.
    if (TileCount(board) == LinkBoard::xNum * LinkBoard::yNum) {
        return Stage::FreshDeal;
    }
    return board.getLink() ? Stage::MidGame : Stage::NoMove;
}

std::string_view BenchBoardSet::NameOf(Stage stage) {
    switch (stage) {
        case Stage::FreshDeal:
            return "fresh";
        case Stage::MidGame:
            return "mid-game";
        case Stage::NoMove:
            return "no-move";
    }
    return "";
}
