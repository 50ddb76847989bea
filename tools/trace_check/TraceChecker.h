#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LinkBoard.h"

// Checks a play trace against the rules of play without the game's own code: it rebuilds every board
// from the trace and replays each event on it, checking links with the reference link search (never
// the board's own), and the combo, points, scores, gems and the clear bonus from the trace's numbers.
// A run on the infinite mode is assumed: scores carry from level to level, and a game over ends the
// run (the next level event starts a new one).
class TraceChecker {
  public:
    // Checks one line; what is wrong with it is added to problems(), naming the line.
    void Check(std::string_view line);
    // Checks every line of a trace.
    void CheckAll(std::string_view text);

    const std::vector<std::string>& problems() const { return problems_; }
    // How many events of each kind ("ev") were read.
    const std::map<std::string, int>& counts() const { return counts_; }
    int lines() const { return lineNumber_; }

  private:
    using Rows = std::array<std::string, LinkBoard::yLen>;

    void Problem(const std::string& what);
    bool ReadBoard(const nlohmann::ordered_json& board, Rows& rows);
    int KindAt(BoardCell cell) const;
    LinkBoard Board() const;
    bool Stuck() const;
    bool Rearrangeable() const;
    std::optional<BoardCell> Cell(const nlohmann::ordered_json& value);
    void Remove(const BoardCell& a, const BoardCell& b);
    void CheckLevel(const nlohmann::ordered_json& event);
    void CheckLink(const nlohmann::ordered_json& event);
    void CheckWrong(const nlohmann::ordered_json& event);
    void CheckReshuffle(const nlohmann::ordered_json& event);
    void CheckTool(const nlohmann::ordered_json& event);
    void CheckHammer(const nlohmann::ordered_json& event);
    void CheckNoMore(const nlohmann::ordered_json& event);
    void CheckClear(const nlohmann::ordered_json& event);
    void CheckGameOver(const nlohmann::ordered_json& event);

    std::vector<std::string> problems_;
    std::map<std::string, int> counts_;
    int lineNumber_ = 0;
    bool inLevel_ = false;
    Rows rows_;
    int level_ = 0;
    float lastT_ = 0;
    int combo_ = 1;
    std::optional<float> lastLinkT_;
    int tmpScore_ = 0;
    std::optional<int> gems_;
    int noMoreTimes_ = 0;
    // A board left without a linkable pair must be reported (no-more-moves) before play goes on.
    bool stuckUnreported_ = false;
};
