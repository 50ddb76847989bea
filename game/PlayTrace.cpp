/*
 * Turns play events into JSON lines and appends them to one trace file. Each event method builds a
 * temporary JsonLine, which puts the event name and time first and the event's own members after
 * them, and passes the finished text to Write. Write tracks how many bytes of whole lines the file
 * holds, so that a partly written line can be taken off again. A null file_ is the one sign that
 * tracing is off: a failed open leaves it null, a failed write makes it null, and Write then
 * returns without doing anything.
 */
#include "game/PlayTrace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <sys/types.h>
#include <unistd.h>

#include "board/BoardFile.h"
#include "engine/base/Log.h"

namespace {

// One JSON object on one line, its members appended in order.
class JsonLine {
  public:
    // Puts "ev" and "t" at the front of the line, so a reader can tell the event before looking at
    // the members that differ between events.
    JsonLine(std::string_view event, float t) {
        String("ev", event);
        Float("t", t);
    }

    JsonLine& Int(std::string_view key, int value) {
        Key(key);
        text_ += std::to_string(value);
        return *this;
    }
    // The shortest text that reads back as the same float; null for a value JSON cannot hold.
    JsonLine& Float(std::string_view key, float value) {
        Key(key);
        if (!std::isfinite(value)) {
            text_ += "null";
            return *this;
        }
        std::array<char, 32> digits;
        // Without a precision argument, to_chars picks the shortest round-trip form and ignores
        // the locale, so the decimal sign stays a point: 12.5f gives 12.5 and 30.0f gives 30. It
        // writes no terminating null, which is why the append stops at result.ptr.
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        text_.append(digits.data(), result.ptr);
        return *this;
    }
    JsonLine& String(std::string_view key, std::string_view value) {
        Key(key);
        Quote(value);
        return *this;
    }
    // Writes an array of pairs: the cells {3, 4} and {3, 5} become [[3,4],[3,5]], and an empty
    // span becomes []. The span parameter lets a LinkPair and a path of any length share this
    // code.
    JsonLine& Cells(std::string_view key, std::span<const BoardCell> cells) {
        Key(key);
        text_ += '[';
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text_ +=
                (i == 0 ? "[" : ",[") + std::to_string(cells[i][0]) + ',' + std::to_string(cells[i][1]) + ']';
        }
        text_ += ']';
        return *this;
    }
    // Row y of the bordered grid is string y; character x of it is cell [x, y].
    JsonLine& Board(std::string_view key, const LinkBoard& board) {
        Key(key);
        text_ += '[';
        // The outer loop runs over y so that each string is a row; swapping the loops would
        // transpose the board in the trace. The border rows and columns are included, which keeps
        // string and character indices equal to cell coordinates.
        for (int y = 0; y < LinkBoard::yLen; ++y) {
            text_ += y == 0 ? "\"" : ",\"";
            for (int x = 0; x < LinkBoard::xLen; ++x) {
                text_ += BoardFile::KindChar(board.GetMapXY(x, y));
            }
            text_ += '"';
        }
        text_ += ']';
        return *this;
    }

    // The braces are added only here. text_ holds bare members until then, because Key takes an
    // empty text_ to mean that no comma is needed.
    std::string Finish() const { return "{" + text_ + "}\n"; }

  private:
    void Key(std::string_view key) {
        if (!text_.empty()) {
            text_ += ',';
        }
        Quote(key);
        text_ += ':';
    }
    // Serves keys and values alike, so text from callers cannot end its string early or break the
    // line in two.
    void Quote(std::string_view value) {
        text_ += '"';
        for (const char c : value) {
            switch (c) {
                case '"':
                    text_ += "\\\"";
                    break;
                case '\\':
                    text_ += "\\\\";
                    break;
                case '\n':
                    text_ += "\\n";
                    break;
                case '\r':
                    text_ += "\\r";
                    break;
                case '\t':
                    text_ += "\\t";
                    break;
                default:
                    // The cast matters where char is signed: a byte of a multi-byte UTF-8
                    // character would be negative there and be taken for a control character.
                    // Bytes from 0x80 up are copied unchanged.
                    if (static_cast<unsigned char>(c) < 0x20) {
                        std::array<char, 7> escaped;
                        std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
                        text_ += escaped.data();
                    } else {
                        text_ += c;
                    }
            }
        }
        text_ += '"';
    }

    std::string text_;
};

// These words are part of the trace format, so changing one makes new traces differ from old ones.
// The switch has no default, which lets a compiler warn when an enumerator is added without a
// word; the empty string is only reached by a value outside the enumerators.
const char* TimerStateName(PlayTrace::TimerState state) {
    switch (state) {
        case PlayTrace::TimerState::Start:
            return "start";
        case PlayTrace::TimerState::Pause:
            return "pause";
        case PlayTrace::TimerState::Resume:
            return "resume";
    }
    return "";
}

const char* WrongPairName(PlayTrace::WrongPair why) {
    switch (why) {
        case PlayTrace::WrongPair::Same:
            return "same";
        case PlayTrace::WrongPair::Kind:
            return "kind";
        case PlayTrace::WrongPair::NoPath:
            return "nopath";
    }
    return "";
}

const char* GameOverCauseName(PlayTrace::GameOverCause why) {
    return why == PlayTrace::GameOverCause::Time ? "time" : "stuck";
}

// Creates or empties a regular file to write, without ever waiting: O_NONBLOCK makes the open of a
// named pipe without a reader fail at once, and whatever opens that is not a regular file (a pipe with
// a reader, a device) is closed unwritten. Null with a reason when the file is not usable.
std::FILE* OpenRegularFile(const std::string& path, std::string& why) {
    struct stat facts {};
    // Looks before opening, so that a pipe or device already at the path is not opened at all. A
    // failing stat is no error here, since the file may simply not exist yet; open then creates it
    // or reports the reason.
    if (::stat(path.c_str(), &facts) == 0 && !S_ISREG(facts.st_mode)) {
        why = "not a regular file";
        return nullptr;
    }
    // O_TRUNC makes the file start at zero bytes, which the initial wholeLinesBytes_ relies on.
    // O_CLOEXEC keeps the descriptor out of programs started by exec, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        why = errno == ENXIO ? "not a regular file" : std::strerror(errno);
        return nullptr;
    }
    // Asks the descriptor rather than the path, because the path may name something else by now
    // than it did at the stat above.
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor and fclose closes both. If fdopen fails, the
    // descriptor still belongs to this function and has to be closed by hand.
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        // Read before the close, which may overwrite errno.
        why = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

}  // namespace

// A failure is reported in the log rather than thrown, so the object can be used either way;
// active() tells which case holds.
PlayTrace::PlayTrace(const std::string& path) : path_(path) {
    std::string why;
    file_.reset(OpenRegularFile(path, why));
    if (!file_) {
        engine::Log::Error("PlayTrace: cannot open the trace " + path_ + " (" + why +
                           "); play is not traced");
    }
}

PlayTrace::~PlayTrace() = default;

// Expects one complete line with its newline, as Finish returns it. The byte count grows only
// after the last byte is written, so at any failure it still marks the end of the previous line.
void PlayTrace::Write(const std::string& line) {
    if (!file_) {
        return;
    }
    // The line goes straight to the file, past the stream's buffer, so that a trace cut short by a crash
    // still ends on a whole line; one cut by a failed write is cut back to the last whole line.
    const int fd = fileno(file_.get());
    std::size_t done = 0;
    // write may accept fewer bytes than asked, so the loop goes on from done until the line is
    // complete. An interrupted call that wrote nothing is repeated.
    while (done < line.size()) {
        const ssize_t wrote = ::write(fd, line.data() + done, line.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // A result of zero is treated as an I/O error too; going round again could loop without
        // end.
        if (wrote <= 0) {
            // Saved first, because ftruncate and the logging may change errno before the message
            // is built.
            const int error = wrote < 0 ? errno : EIO;
            // With done at 0 nothing of this line reached the file, so there is nothing to cut. If
            // whole lines take 200 bytes and 30 of the next got through, the file goes back to
            // 200.
            if (done > 0 && ::ftruncate(fd, wholeLinesBytes_) != 0) {
                engine::Log::Error("PlayTrace: cannot cut the trace " + path_ +
                                   " back to its last whole line");
            }
            engine::Log::Error("PlayTrace: cannot write the trace " + path_ + " (" + std::strerror(error) +
                               "); tracing stops");
            // Closes the file and turns later calls into no-ops, so the failure is logged once
            // rather than for each event.
            file_.reset();
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
    wholeLinesBytes_ += static_cast<off_t>(line.size());
}

// The order of the chained calls is the order of the keys in the file, and comparing traces line
// by line depends on it. The same holds for the event methods below.
void PlayTrace::LevelStarted(float t, int level, int kinds, int gems, const LinkBoard& board) {
    Write(JsonLine("level", t)
              .Int("level", level)
              .Int("kinds", kinds)
              .Int("gems", gems)
              .Board("board", board)
              .Finish());
}

// A pause at 12.5 with 30 left is written as
// {"ev":"timer","t":12.5,"state":"pause","timeLeft":30}.
void PlayTrace::TimerChanged(float t, TimerState state, float timeLeft) {
    Write(JsonLine("timer", t).String("state", TimerStateName(state)).Float("timeLeft", timeLeft).Finish());
}

// Records the whole grid rather than the moves, in the same form as LevelStarted, so one reader
// can handle both.
void PlayTrace::Reshuffled(float t, const LinkBoard& board) {
    Write(JsonLine("reshuffle", t).Board("board", board).Finish());
}

void PlayTrace::Linked(float t, const LinkPair& cells, std::span<const BoardCell> path, int combo, int points,
                       float timeLeft, int tmpScore) {
    Write(JsonLine("link", t)
              .Cells("cells", cells)
              .Cells("path", path)
              .Int("combo", combo)
              .Int("points", points)
              .Float("timeLeft", timeLeft)
              .Int("tmpScore", tmpScore)
              .Finish());
}

// Shares the "cells" and "timeLeft" keys with Linked, but "why" comes first here.
void PlayTrace::Wrong(float t, WrongPair why, const LinkPair& cells, float timeLeft) {
    Write(JsonLine("wrong", t)
              .String("why", WrongPairName(why))
              .Cells("cells", cells)
              .Float("timeLeft", timeLeft)
              .Finish());
}

void PlayTrace::ToolUsed(float t, std::string_view name, int gems) {
    Write(JsonLine("tool", t).String("name", name).Int("gems", gems).Finish());
}

void PlayTrace::GemsChanged(float t, std::string_view why, int gems) {
    Write(JsonLine("gems", t).String("why", why).Int("gems", gems).Finish());
}

void PlayTrace::Hammered(float t, const LinkPair& cells) {
    Write(JsonLine("hammer", t).Cells("cells", cells).Finish());
}

void PlayTrace::NoMoreMoves(float t, int times) {
    Write(JsonLine("nomore", t).Int("times", times).Finish());
}

void PlayTrace::LevelCleared(float t, int level, float timeLeft, int bonus, int tmpScore) {
    Write(JsonLine("clear", t)
              .Int("level", level)
              .Float("timeLeft", timeLeft)
              .Int("bonus", bonus)
              .Int("tmpScore", tmpScore)
              .Finish());
}

// "why" carries a fixed word from GameOverCauseName here, while in GemsChanged the same key holds
// the caller's own text.
void PlayTrace::GameOver(float t, int level, GameOverCause why, int score, int tmpScore) {
    Write(JsonLine("gameover", t)
              .Int("level", level)
              .String("why", GameOverCauseName(why))
              .Int("score", score)
              .Int("tmpScore", tmpScore)
              .Finish());
}
