/*
 * Replays a play trace event by event and records each broken rule as a line of text. Check tests
 * the shape of an event, then hands it to the method for its kind, which compares it with the
 * state rebuilt so far (board rows, combo, score, gems, no-more-moves count) and moves that state
 * on. Events therefore have to arrive in trace order, beginning with a level, since the other
 * kinds except gems are rejected outside one. Where combo or score disagrees, the trace's number
 * is taken over, so one slip is not reported again on later lines.
 */
#include "tools/trace_check/TraceChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Lines.h"
#include "tools/trace_check/ReferenceLinkSearch.h"

namespace {

using json = nlohmann::ordered_json;

// The rules' numbers, as the player sees them: points per tile, the combo window, the tools' prices,
// the gems a level starts with at least.
constexpr int kPointsPerTile = 10;
// The gap between two links must be strictly below this for the combo to grow.
constexpr float kComboWindowSeconds = 1.6f;
constexpr int kLevelMinGems = 2;
// Names are matched exactly as spelled here; a tool that is not listed is reported as unknown.
const std::map<std::string, int, std::less<>> kToolPrices = {{"Frush", 2}, {"Search", 1}, {"Humber", 1}};

// The keys of each event, in the order they are written.
const std::map<std::string, std::vector<std::string>, std::less<>> kKeys = {
    {"level", {"ev", "t", "level", "kinds", "gems", "board"}},
    {"timer", {"ev", "t", "state", "timeLeft"}},
    {"reshuffle", {"ev", "t", "board"}},
    {"link", {"ev", "t", "cells", "path", "combo", "points", "timeLeft", "tmpScore"}},
    {"wrong", {"ev", "t", "why", "cells", "timeLeft"}},
    {"tool", {"ev", "t", "name", "gems"}},
    {"gems", {"ev", "t", "why", "gems"}},
    {"hammer", {"ev", "t", "cells"}},
    {"nomore", {"ev", "t", "times"}},
    {"clear", {"ev", "t", "level", "timeLeft", "bonus", "tmpScore"}},
    {"gameover", {"ev", "t", "level", "why", "score", "tmpScore"}},
};

// The kind of a board character; -1 for an empty cell, nothing for a character that is neither.
std::optional<int> KindOf(char c) {
    if (c == '.') {
        return LinkBoard::Empty;
    }
    // Kinds are letters counted from 'a', so 'c' is kind 2. The upper bound keeps the result below
    // typeNum, as the counters indexed by kind in ReadBoard and Rearrangeable require.
    if (c >= 'a' && c < 'a' + GameConfig::typeNum) {
        return c - 'a';
    }
    return std::nullopt;
}

// The two distances must add up to exactly 1, so a diagonal neighbour (2) and the cell itself (0)
// both fail.
bool Adjacent(const BoardCell& a, const BoardCell& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) == 1;
}

// How often a walk along the cells changes direction.
int Turns(const std::vector<BoardCell>& path) {
    int turns = 0;
    for (std::size_t i = 2; i < path.size(); ++i) {
        // A turn is a step that differs from the step before it: [1,1], [1,2], [2,2] has the steps
        // (0,1) and (1,0), hence one turn. Fewer than three cells give none.
        const bool straight = (path[i][0] - path[i - 1][0] == path[i - 1][0] - path[i - 2][0]) &&
                              (path[i][1] - path[i - 1][1] == path[i - 1][1] - path[i - 2][1]);
        turns += straight ? 0 : 1;
    }
    return turns;
}

std::string CellText(const BoardCell& cell) {
    return "[" + std::to_string(cell[0]) + "," + std::to_string(cell[1]) + "]";
}

// The interior cells that hold a tile, row by row.
std::vector<BoardCell> TileCells(const LinkBoard& board) {
    std::vector<BoardCell> tiles;
    // The border is left out because ReadBoard rejects any board with a tile there.
    for (int y = 1; y < LinkBoard::yLen - 1; ++y) {
        for (int x = 1; x < LinkBoard::xLen - 1; ++x) {
            if (board.GetMapXY(x, y) >= 0) {
                tiles.push_back({x, y});
            }
        }
    }
    return tiles;
}

// Two tiles of a kind link, by the reference search.
bool HasMove(const LinkBoard& board) {
    const std::vector<BoardCell> tiles = TileCells(board);
    for (std::size_t a = 0; a < tiles.size(); ++a) {
        for (std::size_t b = a + 1; b < tiles.size(); ++b) {
            // The cheap comparison of kinds comes first, so the search, which builds a walk for
            // every column and row, runs only for pairs of one kind.
            if (board.GetMapXY(tiles[a][0], tiles[a][1]) == board.GetMapXY(tiles[b][0], tiles[b][1]) &&
                ReferenceLinkSearch::ShortestLink(board, tiles[a], tiles[b])) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Lines go to Check in their order in the text, because each is judged against the state the
// earlier ones left.
void TraceChecker::CheckAll(std::string_view text) {
    engine::Lines lines(text);
    while (const auto line = lines.Next()) {
        Check(line->text);
    }
}

// The number counts from 1, because Check raises lineNumber_ before it looks at the line.
void TraceChecker::Problem(const std::string& what) {
    problems_.push_back("line " + std::to_string(lineNumber_) + ": " + what);
}

// A line rejected for its shape, its kind or its keys only raises the line number: it is not
// counted as an event and leaves the replayed state as it was.
void TraceChecker::Check(std::string_view line) {
    ++lineNumber_;
    // With exceptions switched off, text that is not JSON gives a discarded value, which is no
    // object and so fails the next test.
    const json event = json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("ev") || !event["ev"].is_string() || !event.contains("t") ||
        !event["t"].is_number()) {
        Problem("not an event object with \"ev\" and \"t\"");
        return;
    }
    const std::string ev = event["ev"];
    const auto keys = kKeys.find(ev);
    if (keys == kKeys.end()) {
        Problem("unknown event \"" + ev + "\"");
        return;
    }
    // The ordered JSON type keeps keys as they stand in the line, so one comparison finds missing,
    // extra and misplaced keys alike. Past it, the event's keys are known to be present for the
    // at() calls.
    std::vector<std::string> written;
    for (const auto& item : event.items()) {
        written.push_back(item.key());
    }
    if (written != keys->second) {
        Problem("the keys of \"" + ev + "\" are not the event's keys in order");
        return;
    }
    const float t = event["t"].get<float>();
    // Equal times pass. The new time is kept even when it went back, so a single jump is reported
    // once and not on every line until the old time is reached again.
    if (t < lastT_) {
        Problem("time goes back");
    }
    lastT_ = t;
    // Counted before the checks of its kind, so an event with a problem still appears in counts().
    ++counts_[ev];
    if (ev == "level") {
        CheckLevel(event);
        return;
    }
    // Gems may change between levels; a level event has already been dealt with above.
    if (!inLevel_ && ev != "gems") {
        Problem("\"" + ev + "\" outside a level");
        return;
    }
    // A timer event matches none of these branches: it is checked only for its keys, its time and
    // being inside a level.
    if (ev == "link") {
        CheckLink(event);
    } else if (ev == "wrong") {
        CheckWrong(event);
    } else if (ev == "reshuffle") {
        CheckReshuffle(event);
    } else if (ev == "tool") {
        CheckTool(event);
    } else if (ev == "gems") {
        // The balance is taken over without comparison and becomes the amount the next tool's
        // price is subtracted from.
        gems_ = event.at("gems").get<int>();
        if (*gems_ < 0) {
            Problem("negative gems");
        }
    } else if (ev == "hammer") {
        CheckHammer(event);
    } else if (ev == "nomore") {
        CheckNoMore(event);
    } else if (ev == "clear") {
        CheckClear(event);
    } else if (ev == "gameover") {
        CheckGameOver(event);
    }
}

// False means the board cannot be used and the caller must stop; `rows` may then be partly filled.
// True promises full-size rows of known characters with an empty border, which KindAt and Board
// build on.
bool TraceChecker::ReadBoard(const json& board, Rows& rows) {
    if (!board.is_array() || board.size() != rows.size()) {
        Problem("a board is not 12 rows");
        return false;
    }
    std::array<int, GameConfig::typeNum> kinds{};
    for (int y = 0; y < LinkBoard::yLen; ++y) {
        const json& row = board[static_cast<std::size_t>(y)];
        if (!row.is_string() || row.get<std::string>().size() != LinkBoard::xLen) {
            Problem("board row " + std::to_string(y) + " is not 10 characters");
            return false;
        }
        rows[static_cast<std::size_t>(y)] = row.get<std::string>();
        for (int x = 0; x < LinkBoard::xLen; ++x) {
            const auto kind = KindOf(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            const bool border = x == 0 || y == 0 || x == LinkBoard::xLen - 1 || y == LinkBoard::yLen - 1;
            // `kind` is tested before it is read, as it is empty for an unknown character.
            if (!kind || (border && *kind != LinkBoard::Empty)) {
                Problem("board cell " + CellText({x, y}) + " holds no tile kind, or a tile on the border");
                return false;
            }
            // Empty cells have a negative kind and must not reach the index.
            if (*kind >= 0) {
                ++kinds[static_cast<std::size_t>(*kind)];
            }
        }
    }
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        // Tiles leave two of a kind at a time, so an odd count could never be cleared. The board
        // can still be replayed, so this is reported without failing the read.
        if (kinds[kind] % 2 != 0) {
            Problem("kind " + std::to_string(kind) + " occurs an odd number of times");
        }
    }
    return true;
}

// A cell is {x, y} while rows_ is indexed by row first, hence the swapped order. The cell has to
// be on the grid, which Cell ensures for cells read from the trace, and rows_ must have been
// filled.
int TraceChecker::KindAt(BoardCell cell) const {
    return KindOf(rows_[static_cast<std::size_t>(cell[1])][static_cast<std::size_t>(cell[0])]).value_or(-1);
}

// Built afresh from rows_ on each call, so later changes to rows_ do not show in a board already
// returned. Only the interior is copied, since the border holds no tiles.
LinkBoard TraceChecker::Board() const {
    LinkBoard board;
    for (int y = 1; y < LinkBoard::yLen - 1; ++y) {
        for (int x = 1; x < LinkBoard::xLen - 1; ++x) {
            board.SetMapXY(x, y, KindAt({x, y}));
        }
    }
    return board;
}

// The board has tiles, and no two tiles of a kind can be linked.
bool TraceChecker::Stuck() const {
    const LinkBoard board = Board();
    // A cleared board is not stuck, so the link that removes the last pair does not call for a
    // no-more-moves report.
    return !TileCells(board).empty() && !HasMove(board);
}

// Some arrangement of the tiles on their cells has a move: a kind stands on two cells, and two tile
// cells link once they hold one kind, which depends only on which cells hold tiles.
bool TraceChecker::Rearrangeable() const {
    std::array<int, GameConfig::typeNum> kinds{};
    // Every tile cell gets kind 0, so the comparison of kinds in HasMove passes for each pair and
    // only the shape of the board decides.
    LinkBoard oneKind;
    for (const BoardCell& cell : TileCells(Board())) {
        ++kinds[static_cast<std::size_t>(KindAt(cell))];
        oneKind.SetMapXY(cell[0], cell[1], 0);
    }
    return std::ranges::any_of(kinds, [](int count) { return count >= 2; }) && HasMove(oneKind);
}

// An empty result has already been reported, so callers simply stop or skip the cell.
std::optional<BoardCell> TraceChecker::Cell(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        Problem("a cell is not [x, y]");
        return std::nullopt;
    }
    const BoardCell cell{value[0].get<int>(), value[1].get<int>()};
    // This range check is what makes the cell usable as an index in KindAt and Remove. Border
    // cells pass, as a link may run along the border.
    if (cell[0] < 0 || cell[1] < 0 || cell[0] >= LinkBoard::xLen || cell[1] >= LinkBoard::yLen) {
        Problem("cell " + CellText(cell) + " is off the grid");
        return std::nullopt;
    }
    return cell;
}

void TraceChecker::Remove(const BoardCell& a, const BoardCell& b) {
    for (const BoardCell& cell : {a, b}) {
        rows_[static_cast<std::size_t>(cell[1])][static_cast<std::size_t>(cell[0])] = '.';
    }
}

void TraceChecker::CheckLevel(const json& event) {
    if (!ReadBoard(event.at("board"), rows_)) {
        return;
    }
    inLevel_ = true;
    level_ = event.at("level").get<int>();
    // The time of the last link and the score carry over from the level before. With that link at
    // 50.0 and the first one here at 51.0, the expected combo is 2, not 1.
    combo_ = 1;
    noMoreTimes_ = 0;
    gems_ = event.at("gems").get<int>();
    if (*gems_ < kLevelMinGems) {
        Problem("a level starts with fewer than " + std::to_string(kLevelMinGems) + " gems");
    }
    std::vector<int> seen;
    for (int y = 0; y < LinkBoard::yLen; ++y) {
        for (int x = 0; x < LinkBoard::xLen; ++x) {
            if (const int kind = KindAt({x, y});
                kind >= 0 && std::find(seen.begin(), seen.end(), kind) == seen.end()) {
                seen.push_back(kind);
            }
        }
    }
    // Fewer kinds than announced are accepted; only more are a problem.
    if (static_cast<int>(seen.size()) > event.at("kinds").get<int>()) {
        Problem("the board has more kinds than the level's " + std::to_string(event.at("kinds").get<int>()));
    }
    // A level may be dealt without a move, and then that has to be reported before the first link.
    stuckUnreported_ = Stuck();
}

// The order matters: the path is judged while both tiles still stand, then combo, points and score
// are brought up to date, and only then are the tiles removed and the remaining board searched. A
// link with unusable cells or a wrong pair changes none of this state.
void TraceChecker::CheckLink(const json& event) {
    const json& cells = event.at("cells");
    const auto a = Cell(cells.at(0));
    const auto b = Cell(cells.at(1));
    if (!a || !b) {
        return;
    }
    if (stuckUnreported_) {
        Problem("a link on a board that had no move left");
    }
    const int kind = KindAt(*a);
    if (kind < 0 || kind != KindAt(*b) || *a == *b) {
        Problem("link " + CellText(*a) + " " + CellText(*b) + " is not two tiles of one kind");
        return;
    }
    std::vector<BoardCell> path;
    for (const json& step : event.at("path")) {
        // A step that is no cell is reported by Cell and left out, so the length test below sees a
        // shorter path.
        if (const auto cell = Cell(step)) {
            path.push_back(*cell);
        }
    }
    const auto shortest = ReferenceLinkSearch::ShortestLink(Board(), *a, *b);
    // The reference path holds only the cells between the tiles, the trace's path also the two
    // ends, hence the 2: neighbouring tiles give 0 and 2. A matching length also means that
    // front() and back() have something to read.
    if (!shortest) {
        Problem("link " + CellText(*a) + " " + CellText(*b) + " has no path on the board");
    } else if (path.size() != static_cast<std::size_t>(shortest->size()) + 2 || path.front() != *a ||
               path.back() != *b) {
        Problem("link path is not a shortest one from the first tile to the second");
    } else {
        for (std::size_t i = 1; i < path.size(); ++i) {
            // The two ends hold the linked tiles, so only the cells between them must be empty.
            const bool inner = i + 1 < path.size();
            if (!Adjacent(path[i - 1], path[i]) || (inner && KindAt(path[i]) != LinkBoard::Empty)) {
                Problem("link path does not walk through empty cells");
                break;
            }
        }
        if (Turns(path) > 2) {
            Problem("link path turns more than twice");
        }
    }
    const float t = event.at("t").get<float>();
    // Links at 10.0, 11.0 and 13.0 give combos 1, 2 and 1: the first gap of 1.0 is inside the
    // window, the second of 2.0 is not. The first link of a run has no predecessor and gets 1.
    combo_ = lastLinkT_ && t - *lastLinkT_ < kComboWindowSeconds ? combo_ + 1 : 1;
    lastLinkT_ = t;
    if (event.at("combo").get<int>() != combo_) {
        Problem("combo " + std::to_string(event.at("combo").get<int>()) + ", expected " +
                std::to_string(combo_));
        combo_ = event.at("combo").get<int>();
    }
    // Two tiles at 10 points each, times the combo: a combo of 3 is worth 60.
    const int points = 2 * kPointsPerTile * combo_;
    if (event.at("points").get<int>() != points) {
        Problem("points " + std::to_string(event.at("points").get<int>()) + ", expected " +
                std::to_string(points));
    }
    // The trace's own points are added, not the expected ones, so wrong points do not show up a
    // second time as a wrong score.
    tmpScore_ += event.at("points").get<int>();
    if (event.at("tmpScore").get<int>() != tmpScore_) {
        Problem("tmpScore " + std::to_string(event.at("tmpScore").get<int>()) + ", expected " +
                std::to_string(tmpScore_));
        tmpScore_ = event.at("tmpScore").get<int>();
    }
    Remove(*a, *b);
    // A link breaks the row of no-more-moves reports, which starts again at 1.
    noMoreTimes_ = 0;
    stuckUnreported_ = Stuck();
}

// Only compares: a wrong pair leaves the replayed state alone.
void TraceChecker::CheckWrong(const json& event) {
    const auto a = Cell(event.at("cells").at(0));
    const auto b = Cell(event.at("cells").at(1));
    if (!a || !b) {
        return;
    }
    // The bar itself may step below zero before it ends the level; the penalty never takes it there.
    if (event.at("timeLeft").get<float>() < 0) {
        Problem("a wrong pair left the time below 0");
    }
    const std::string why = event.at("why");
    const bool same = *a == *b;
    const bool kinds = KindAt(*a) != KindAt(*b);
    // The search is run only for two different cells of one kind; for other pairs the outcome is
    // settled without it.
    const bool linkable = !same && !kinds && ReferenceLinkSearch::ShortestLink(Board(), *a, *b).has_value();
    if (KindAt(*a) < 0 || KindAt(*b) < 0) {
        Problem("wrong pair touches an empty cell");
    } else if ((why == "same") != same || (why == "kind" && !kinds) ||
               (why == "nopath" && (kinds || linkable))) {
        Problem("wrong pair " + CellText(*a) + " " + CellText(*b) + " is not \"" + why + "\"");
    }
}

void TraceChecker::CheckReshuffle(const json& event) {
    // The new board is read beside the old one, because the two have to be compared before rows_
    // is replaced.
    Rows shuffled;
    if (!ReadBoard(event.at("board"), shuffled)) {
        return;
    }
    std::string before;
    std::string after;
    bool sameCells = true;
    for (std::size_t y = 0; y < rows_.size(); ++y) {
        before += rows_[y];
        after += shuffled[y];
        for (std::size_t x = 0; x < rows_[y].size(); ++x) {
            sameCells = sameCells && (rows_[y][x] == '.') == (shuffled[y][x] == '.');
        }
    }
    // Sorted, the two texts are equal exactly when each character occurs equally often, so "ab.a"
    // and "a.ba" count as the same tiles.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after) {
        Problem("a reshuffle changed the tiles on the board");
    } else if (!sameCells) {
        Problem("a reshuffle changed which cells hold tiles");
    }
    // The new board is taken over even after a problem, since the following events refer to it.
    rows_ = shuffled;
    stuckUnreported_ = Stuck();
    // Rearrangeable reads rows_, so the new board must already be in place.
    if (stuckUnreported_ && Rearrangeable()) {
        Problem("a reshuffle left no move though an arrangement of the tiles has one");
    }
    // The count of no-more-moves reports runs on through reshuffles that bring no move and ends
    // with one that does.
    if (!stuckUnreported_) {
        noMoreTimes_ = 0;
    }
}

void TraceChecker::CheckTool(const json& event) {
    const std::string name = event.at("name");
    const auto price = kToolPrices.find(name);
    if (price == kToolPrices.end()) {
        Problem("unknown tool \"" + name + "\"");
        return;
    }
    // The event carries the balance after paying: with 5 gems, "Frush" at 2 must leave 3.
    const int gems = event.at("gems").get<int>();
    if (gems_ && gems != *gems_ - price->second) {
        Problem(name + " left " + std::to_string(gems) + " gems, expected " +
                std::to_string(*gems_ - price->second));
    }
    if (gems < 0) {
        Problem("a tool was paid with gems the player did not have");
    }
    gems_ = gems;
}

// The hammer takes two tiles of one kind without needing a path, so no search is made and combo
// and score stay as they are.
void TraceChecker::CheckHammer(const json& event) {
    const auto a = Cell(event.at("cells").at(0));
    const auto b = Cell(event.at("cells").at(1));
    if (!a || !b) {
        return;
    }
    if (*a == *b || KindAt(*a) < 0 || KindAt(*a) != KindAt(*b)) {
        Problem("the hammer struck " + CellText(*a) + " and took " + CellText(*b) +
                ", not two tiles of a kind");
        return;
    }
    Remove(*a, *b);
    // The board is not searched after the hammer, so a following link is not held to an earlier
    // report. The no-more-moves count stays too.
    stuckUnreported_ = false;
}

void TraceChecker::CheckNoMore(const json& event) {
    const int times = event.at("times").get<int>();
    if (!Stuck()) {
        Problem("no-more-moves on a board with a linkable pair");
    }
    // Reports must count up by one from the last: after 2 only 3 is accepted. A fourth is a
    // problem even when it follows the third.
    if (times != noMoreTimes_ + 1 || times > 3) {
        Problem("no-more-moves " + std::to_string(times) + " times after " + std::to_string(noMoreTimes_));
    }
    noMoreTimes_ = times;
    // The report has been made, so the next link is no longer faulted for a missing one.
    stuckUnreported_ = false;
}

void TraceChecker::CheckClear(const json& event) {
    for (const std::string& row : rows_) {
        if (row.find_first_not_of('.') != std::string::npos) {
            Problem("a level cleared with tiles on the board");
            break;
        }
    }
    // Only whole seconds earn the bonus: 12.9 left gives 12 times 10, which is 120.
    const int bonus = static_cast<int>(std::trunc(event.at("timeLeft").get<float>())) * kPointsPerTile;
    if (event.at("bonus").get<int>() != bonus) {
        Problem("clear bonus " + std::to_string(event.at("bonus").get<int>()) + ", expected " +
                std::to_string(bonus));
    }
    // As with links, the trace's own bonus is added, so a wrong bonus is not reported again as a
    // wrong score.
    tmpScore_ += event.at("bonus").get<int>();
    if (event.at("tmpScore").get<int>() != tmpScore_) {
        Problem("tmpScore after the clear " + std::to_string(event.at("tmpScore").get<int>()) +
                ", expected " + std::to_string(tmpScore_));
        tmpScore_ = event.at("tmpScore").get<int>();
    }
    if (event.at("level").get<int>() != level_) {
        Problem("cleared level " + std::to_string(event.at("level").get<int>()) + " while playing " +
                std::to_string(level_));
    }
    inLevel_ = false;
}

void TraceChecker::CheckGameOver(const json& event) {
    const std::string why = event.at("why");
    // noMoreTimes_ is 3 only after three reports with no link and no helpful reshuffle between
    // them. Running out of time has no such condition.
    if (why == "stuck" && noMoreTimes_ != 3) {
        Problem("a stuck game over without three searches in a row");
    } else if (why != "stuck" && why != "time") {
        Problem("unknown game-over cause \"" + why + "\"");
    }
    if (event.at("tmpScore").get<int>() != tmpScore_) {
        Problem("tmpScore at the game over " + std::to_string(event.at("tmpScore").get<int>()) +
                ", expected " + std::to_string(tmpScore_));
    }
    // A credited score below the points earned is accepted.
    if (event.at("score").get<int>() > tmpScore_) {
        Problem("a credited score above the points earned");
    }
    // The run ends: the next level starts a new one on a new page.
    inLevel_ = false;
    // A clear keeps the score and the time of the last link; only the end of a run drops them, so
    // the next run counts from 0 and its first link has combo 1.
    tmpScore_ = 0;
    lastLinkT_.reset();
}
