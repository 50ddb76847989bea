// The play trace: the exact line of every event, floats written shortest and read back the same, the
// board's rows, and a trace file that cannot be written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/PlayTrace.h"
#include "tests/support/TempFolder.h"

namespace {

// The board of the table: a pair of kind 0 in the top interior row, one tile of kind 20 near the
// bottom right.
LinkBoard SmallBoard() {
    // SetMapXY takes the column, the row and the kind, in that order. Expected rows elsewhere
    // depend on these three cells, so a change here has to be made in kSmallBoard too.
    LinkBoard board;
    board.SetMapXY(1, 1, 0);
    board.SetMapXY(2, 1, 0);
    board.SetMapXY(8, 10, 20);
    return board;
}

// Twelve strings of ten characters, border included. A tile set at (x, y) is the character at
// index x of string y, written as 'a' plus its kind: kind 0 gives the two 'a', and kind 20 at (8,
// 10) gives the 'u'. A dot is an empty cell.
const std::string kSmallBoard =
    R"(["..........",".aa.......","..........","..........","..........","..........",)"
    R"("..........","..........","..........","..........","........u.",".........."])";

// GoogleTest builds a new fixture for each test, so no trace file or log text is carried from one
// test to the next.
class PlayTraceTest : public ::testing::Test {
  protected:
    std::string TracePath() const { return (folder.path() / "trace.jsonl").string(); }

    // A missing file gives no lines. std::getline drops the newline and also returns a last line
    // that has none, so this alone cannot tell whether the file ends on a whole line.
    std::vector<std::string> Lines() const {
        std::ifstream in(TracePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The text written for a time left of `value`.
    std::string WrittenFloat(float value) {
        {
            // The inner scope destroys the trace before the file is read. Repeated calls in one
            // test use the same path, so reading the first line works only because opening a trace
            // replaces the old content.
            PlayTrace trace(TracePath());
            trace.TimerChanged(1, PlayTrace::TimerState::Start, value);
        }
        const std::string line = Lines().at(0);
        const std::string key = "\"timeLeft\":";
        const std::size_t from = line.find(key) + key.size();
        // timeLeft is the last key, so its text runs from after the colon to just before the
        // closing brace. For {"ev":"timer","t":1,"state":"start","timeLeft":0.1} the value starts
        // at 47 of 51 characters, and 51 - 1 - 47 = 3 characters give "0.1".
        return line.substr(from, line.size() - 1 - from);
    }

    TempFolder folder;
    engine::CaptureLog log;
};

// Pairs one call on the trace with the exact line it must write.
struct EventCase {
    std::function<void(PlayTrace&)> write;
    std::string line;
};

TEST_F(PlayTraceTest, WritesEachEventAsOneLineWithItsKeysInOrder) {
    const LinkBoard board = SmallBoard();
    // A path lists its cells one by one with both ends included. This one leaves (1, 1) through
    // the border column 0, runs down it and turns back in at row 3.
    const std::vector<BoardCell> turning = {{1, 1}, {0, 1}, {0, 2}, {0, 3}, {1, 3}};
    const std::vector<BoardCell> neighbours = {{1, 1}, {2, 1}};
    using Timer = PlayTrace::TimerState;
    using Wrong = PlayTrace::WrongPair;
    using Cause = PlayTrace::GameOverCause;
    // The lambdas capture the board and the paths by reference, so these must stay in the scope
    // that runs the table.
    const std::vector<EventCase> cases = {
        {[&](PlayTrace& p) { p.LevelStarted(1.0f / 60, 3, 17, 5, board); },
         R"({"ev":"level","t":0.016666668,"level":3,"kinds":17,"gems":5,"board":)" + kSmallBoard + "}"},
        {[](PlayTrace& p) { p.TimerChanged(2.5f, Timer::Start, 150); },
         R"({"ev":"timer","t":2.5,"state":"start","timeLeft":150})"},
        {[](PlayTrace& p) { p.TimerChanged(3, Timer::Pause, 149.1f); },
         R"({"ev":"timer","t":3,"state":"pause","timeLeft":149.1})"},
        {[](PlayTrace& p) { p.TimerChanged(4, Timer::Resume, 149.1f); },
         R"({"ev":"timer","t":4,"state":"resume","timeLeft":149.1})"},
        {[&](PlayTrace& p) { p.Reshuffled(5, board); },
         R"({"ev":"reshuffle","t":5,"board":)" + kSmallBoard + "}"},
        {[&](PlayTrace& p) {
             p.Linked(6.25f, {{{1, 1}, {2, 1}}}, neighbours, 1, 20, 148.7f, 20);
         },
         R"({"ev":"link","t":6.25,"cells":[[1,1],[2,1]],"path":[[1,1],[2,1]],"combo":1,"points":20,)"
         R"("timeLeft":148.7,"tmpScore":20})"},
        {[&](PlayTrace& p) {
             p.Linked(7, {{{1, 1}, {1, 3}}}, turning, 2, 40, 150, 60);
         },
         R"({"ev":"link","t":7,"cells":[[1,1],[1,3]],"path":[[1,1],[0,1],[0,2],[0,3],[1,3]],"combo":2,)"
         R"("points":40,"timeLeft":150,"tmpScore":60})"},
        {[](PlayTrace& p) {
             p.Wrong(8, Wrong::Same, {{{4, 5}, {4, 5}}}, 0.3f);
         },
         R"({"ev":"wrong","t":8,"why":"same","cells":[[4,5],[4,5]],"timeLeft":0.3})"},
        {[](PlayTrace& p) {
             p.Wrong(8.5f, Wrong::Kind, {{{4, 5}, {6, 7}}}, 0);
         },
         R"({"ev":"wrong","t":8.5,"why":"kind","cells":[[4,5],[6,7]],"timeLeft":0})"},
        {[](PlayTrace& p) {
             p.Wrong(9, Wrong::NoPath, {{{8, 10}, {1, 10}}}, 12.5f);
         },
         R"({"ev":"wrong","t":9,"why":"nopath","cells":[[8,10],[1,10]],"timeLeft":12.5})"},
        {[](PlayTrace& p) { p.ToolUsed(10, "Frush", 3); }, R"({"ev":"tool","t":10,"name":"Frush","gems":3})"},
        {[](PlayTrace& p) { p.ToolUsed(10, "Search", 2); },
         R"({"ev":"tool","t":10,"name":"Search","gems":2})"},
        {[](PlayTrace& p) { p.ToolUsed(11, "Humber", 1); },
         R"({"ev":"tool","t":11,"name":"Humber","gems":1})"},
        {[](PlayTrace& p) { p.GemsChanged(12, "signin", 7); },
         R"({"ev":"gems","t":12,"why":"signin","gems":7})"},
        {[](PlayTrace& p) { p.GemsChanged(12, "quote\" back\\ nl\n cr\r tab\t \x01\x1f", 7); },
         R"({"ev":"gems","t":12,"why":"quote\" back\\ nl\n cr\r tab\t \u0001\u001f","gems":7})"},
        {[](PlayTrace& p) {
             p.Hammered(13, {{{3, 4}, {5, 6}}});
         },
         R"({"ev":"hammer","t":13,"cells":[[3,4],[5,6]]})"},
        {[](PlayTrace& p) { p.NoMoreMoves(14, 2); }, R"({"ev":"nomore","t":14,"times":2})"},
        {[](PlayTrace& p) { p.LevelCleared(15, 3, 37.8f, 370, 1200); },
         R"({"ev":"clear","t":15,"level":3,"timeLeft":37.8,"bonus":370,"tmpScore":1200})"},
        {[](PlayTrace& p) { p.GameOver(16, 4, Cause::Time, 1500, 1520); },
         R"({"ev":"gameover","t":16,"level":4,"why":"time","score":1500,"tmpScore":1520})"},
        {[](PlayTrace& p) { p.GameOver(17, 4, Cause::Stuck, 1500, 1500); },
         R"({"ev":"gameover","t":17,"level":4,"why":"stuck","score":1500,"tmpScore":1500})"},
    };
    {
        // One trace writes the whole table, so line i of the file belongs to case i. It is still
        // active at the end only if no write failed on the way.
        PlayTrace trace(TracePath());
        for (const EventCase& c : cases) {
            c.write(trace);
        }
        EXPECT_TRUE(trace.active());
    }
    const std::vector<std::string> lines = Lines();
    // The loop below indexes both lists together, so it must not run on unequal sizes. A newline
    // written raw from the quoting case would also show up here, as an extra line.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(lines[i], cases[i].line);
        // The parser is a second check on the table itself: an expected line that is mistyped the
        // same way as the output would still have to be valid JSON.
        EXPECT_TRUE(nlohmann::json::accept(lines[i])) << lines[i];
    }
    // Index 14 is the case with quotes and control characters. A case inserted before it shifts
    // this index.
    EXPECT_EQ(nlohmann::json::parse(lines[14])["why"], "quote\" back\\ nl\n cr\r tab\t \x01\x1f");
    EXPECT_TRUE(log.Lines().empty());
}

// Significant digits of a written number, without the sign, the exponent and zeros at either end.
int SignificantDigits(const std::string& text) {
    std::string digits;
    // Cutting at 'e' keeps the exponent's digits out; without an 'e', find gives npos and substr
    // keeps the whole text. The sign and the point are skipped.
    for (const char c : text.substr(0, text.find('e'))) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    // "0.016666668" gives the digits 0016666668, with the first non-zero at 2 and the last at 9,
    // so 8 digits. A zero has no such digit and counts as one, which matches "%.1g" printing "0".
    return first == std::string::npos ? 1 : static_cast<int>(last - first + 1);
}

TEST_F(PlayTraceTest, FloatsAreTheShortestTextThatReadsBackTheSame) {
    EXPECT_EQ(WrittenFloat(0.1f), "0.1");
    EXPECT_EQ(WrittenFloat(37.8f), "37.8");
    EXPECT_EQ(WrittenFloat(1e-7f), "1e-07");
    EXPECT_EQ(WrittenFloat(-0.4f), "-0.4");
    // JSON has no number for NaN or infinity, so null keeps the line readable by a parser.
    EXPECT_EQ(WrittenFloat(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(WrittenFloat(std::numeric_limits<float>::infinity()), "null");
    // The list includes the largest float and the smallest subnormal one. 16777217 has no float of
    // its own and becomes 16777216, and 0.30000001f is the same float as 0.3f, so a single digit
    // must do for it.
    for (const float value : {0.1f, 37.8f, 1e-7f, 1.0f / 3, 1.0f / 60, 149.6f, 0.0f, 3.4028235e38f, 1e-45f,
                              16777217.0f, 0.30000001f}) {
        const std::string text = WrittenFloat(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        int shortest = 1;
        std::array<char, 32> printed;
        // Raises the precision until the text reads back as the same float. For 37.8f, one digit
        // gives 40 and two give 38, and three give 37.8, so shortest ends at 3. Nine digits are
        // enough for any finite float, which bounds the loop.
        while (std::snprintf(printed.data(), printed.size(), "%.*g", shortest, static_cast<double>(value)) >
                   0 &&
               std::strtof(printed.data(), nullptr) != value) {
            ++shortest;
        }
        // Comparing the number of digits rather than the text leaves the choice between plain and
        // exponent notation open.
        EXPECT_EQ(SignificantDigits(text), shortest) << text;
    }
}

TEST_F(PlayTraceTest, BoardRowsRunFromTheTopBorderWithCellXAtCharacterX) {
    LinkBoard board;
    // The four corners of the interior get four different kinds, so a board written mirrored,
    // upside down or with x and y swapped cannot match.
    board.SetMapXY(1, 1, 0);
    board.SetMapXY(8, 1, 1);
    board.SetMapXY(1, 10, 2);
    board.SetMapXY(8, 10, 20);
    {
        PlayTrace trace(TracePath());
        trace.Reshuffled(1, board);
    }
    const nlohmann::json rows = nlohmann::json::parse(Lines().at(0))["board"];
    ASSERT_EQ(rows.size(), 12u);
    const std::vector<std::string> expected = {
        "..........", ".a......b.", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", ".c......u.", "..........",
    };
    for (std::size_t y = 0; y < expected.size(); ++y) {
        EXPECT_EQ(rows[y], expected[y]) << "row " << y;
    }
}

// Holds the process's file size to a few bytes, so that a write to a regular file fails as on a full
// disk; the signal such a write raises is ignored, as the game does.
class SmallFileSizeLimit {
  public:
    SmallFileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write return the
        // error "File too large" instead.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~SmallFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The old handler comes back only after the limit is lifted, so no write can meet the
        // limit with the default action in place.
        std::signal(SIGXFSZ, savedHandler_);
    }
    SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
    SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

TEST_F(PlayTraceTest, AFailedWriteIsLoggedOnceAndTracingStops) {
    // Opening succeeds under the limit because an empty file needs no bytes. The first event
    // already takes 32 bytes with its newline, twice the 16 allowed.
    const SmallFileSizeLimit limit;
    PlayTrace full(TracePath());
    ASSERT_TRUE(full.active());
    full.NoMoreMoves(1, 1);
    full.NoMoreMoves(2, 2);
    full.GameOver(3, 1, PlayTrace::GameOverCause::Stuck, 0, 0);
    EXPECT_FALSE(full.active());
    // Three events were sent but one message is expected: after the first failure the trace drops
    // events silently.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"PlayTrace: cannot write the trace " + TracePath() +
                                                    " (File too large); tracing stops"});
}

// A pipe without a reader would hold the open for ever, one with a reader would take the lines away,
// and a device is no file to keep: each is refused at once, nothing written.
TEST_F(PlayTraceTest, APipeADeviceOrAFolderIsRefusedWithoutWaiting) {
    const std::string lonelyPipe = (folder.path() / "lonely").string();
    const std::string readPipe = (folder.path() / "read").string();
    ASSERT_EQ(::mkfifo(lonelyPipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(readPipe.c_str(), 0600), 0);
    // O_NONBLOCK lets the read end open at once although nobody has the pipe open for writing.
    const int reader = ::open(readPipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const std::string& path : {lonelyPipe, readPipe, std::string("/dev/null"), folder.path().string()}) {
        log.Clear();
        // The open runs on its own thread so that a wait can be noticed. launch::async is needed:
        // a deferred call would not start until get(), and wait_for would never report it ready.
        auto opened = std::async(std::launch::async, [&path] { return PlayTrace(path).active(); });
        if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // A reader lets the waiting open through, so that the test ends.
            ::close(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
            ADD_FAILURE() << path << ": the open waits";
        }
        // get() also waits for the thread to finish, so the log is complete when it is compared.
        EXPECT_FALSE(opened.get()) << path;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"PlayTrace: cannot open the trace " + path +
                                                        " (not a regular file); play is not traced"});
    }
    char byte = 0;
    // No byte may have reached the pipe that has a reader: read gives 0 at the end of the data or
    // -1 on an error.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

// Holds the process's file-size limit at a few bytes for its lifetime, with the signal of a write past
// it ignored, so that a write stops partway with an error as on a full disk.
class FileSizeLimit {
  public:
    // The signal is ignored in the initializer, before the body lowers the limit, so no write
    // falls between the two steps.
    explicit FileSizeLimit(rlim_t bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

TEST_F(PlayTraceTest, AWriteCutHalfwayLeavesTheTraceOnItsLastWholeLine) {
    {
        PlayTrace trace(TracePath());
        // Events 1 to 9 take 32 bytes each, 288 in all. The tenth needs 34 and only 12 are left,
        // so it is cut partway. The limit is declared after the trace and so is lifted before the
        // trace is destroyed.
        const FileSizeLimit limit(300);
        for (int times = 1; times <= 20; ++times) {
            trace.NoMoreMoves(static_cast<float>(times), times);
        }
        EXPECT_FALSE(trace.active());
    }
    const auto text = engine::AtomicFile::Read(TracePath(), 1 << 16);
    ASSERT_TRUE(text.has_value());
    // An empty text has no back(), and with no lines the loop below would check nothing.
    ASSERT_FALSE(text->empty());
    // Lines() would accept a last line without its newline, so the ending is checked on the raw
    // text.
    EXPECT_EQ(text->back(), '\n');
    for (const std::string& line : Lines()) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"PlayTrace: cannot write the trace " + TracePath() +
                                                    " (File too large); tracing stops"});
}

TEST_F(PlayTraceTest, AFileThatCannotBeOpenedIsLoggedOnceAndNothingIsTraced) {
    // The folder "missing" is never created, so opening a file in it fails.
    const std::string path = (folder.path() / "missing" / "trace.jsonl").string();
    {
        PlayTrace trace(path);
        EXPECT_FALSE(trace.active());
        trace.NoMoreMoves(1, 1);
        trace.NoMoreMoves(2, 2);
    }
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"PlayTrace: cannot open the trace " + path +
                                                    " (No such file or directory); play is not traced"});
}

}  // namespace
