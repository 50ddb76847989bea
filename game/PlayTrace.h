#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "board/LinkBoard.h"

// What play did, as JSON lines: one object a line, keys in a fixed order and no spaces, so that two
// runs compare line for line. `t` is the game time of the frame; times and times left are written as
// the shortest text that reads back as the same float. Cells are [x, y] of the bordered grid; a board
// is the grid's rows from the top border row down, '.' for an empty cell and 'a' + kind for a tile.
//
// A file that cannot be opened or written is logged once and tracing stops; play goes on untraced. Only
// a regular file is traced to: a named pipe or a device is refused at once, never waited on. A line is
// written whole or not at all: a write that fails halfway is cut back off the file.
class PlayTrace {
  public:
    enum class TimerState { Start, Pause, Resume };
    // Why a pair was refused: the selected tile touched again, another kind, or no path.
    enum class WrongPair { Same, Kind, NoPath };
    // Why the run ended: the time ran out, or the board stayed without a move.
    enum class GameOverCause { Time, Stuck };

    // Creates the file, or empties it; follows a link.
    explicit PlayTrace(const std::string& path);
    ~PlayTrace();
    PlayTrace(const PlayTrace&) = delete;
    PlayTrace& operator=(const PlayTrace&) = delete;

    // Whether lines are still being written.
    bool active() const { return file_ != nullptr; }

    void LevelStarted(float t, int level, int kinds, int gems, const LinkBoard& board);
    void TimerChanged(float t, TimerState state, float timeLeft);
    void Reshuffled(float t, const LinkBoard& board);
    // path: the link's cells from the first tile's cell to the second's.
    void Linked(float t, const LinkPair& cells, std::span<const BoardCell> path, int combo, int points,
                float timeLeft, int tmpScore);
    void Wrong(float t, WrongPair why, const LinkPair& cells, float timeLeft);
    void ToolUsed(float t, std::string_view name, int gems);
    void GemsChanged(float t, std::string_view why, int gems);
    void Hammered(float t, const LinkPair& cells);
    void NoMoreMoves(float t, int times);
    void LevelCleared(float t, int level, float timeLeft, int bonus, int tmpScore);
    void GameOver(float t, int level, GameOverCause why, int score, int tmpScore);

  private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void Write(const std::string& line);

    std::string path_;
    std::unique_ptr<std::FILE, CloseFile> file_;
    // The size of the whole lines written so far.
    off_t wholeLinesBytes_ = 0;
};
