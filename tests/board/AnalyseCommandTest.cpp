/*
 * Runs the board analysis command on small board files in a temporary folder and compares its
 * report, error text and exit status with what is expected. A test hands its text to the fixture,
 * which writes it to one path, runs the command on that path and collects both streams for the
 * checks. Input that cannot be read or parsed must give status 2 and an error line that starts
 * with the path.
 */
#include "app/AnalyseCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempFolder.h"

namespace {

class AnalyseCommandTest : public testing::Test {
  protected:
    std::string WriteFile(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command opens it.
        std::ofstream(path_) << text;
        return path_.string();
    }

    int Run(const std::string& text) { return RunAnalyseCommand(WriteFile(text), out_, err_); }

    // Must stay declared before path_, whose initialiser asks it for the folder: members are
    // initialised in declaration order.
    TempFolder folder_;
    std::filesystem::path path_ = folder_.path() / "boards.txt";
    std::ostringstream out_;
    std::ostringstream err_;
};

std::string EmptyRows(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "........\n";
    }
    return text;
}

TEST_F(AnalyseCommandTest, ListsEveryPairWithItsPathAndTheHint) {
    const std::string open = "# tiny\naba.....\n" + EmptyRows(3) + "......cc\n" + EmptyRows(4) + "b.......\n";
    const std::string stuck = "ab......\nba......\n" + EmptyRows(8);

    ASSERT_EQ(Run(open + "\n" + stuck), 0) << err_.str();

    EXPECT_EQ(out_.str(),
              "board 1, line 2\n"
              "a (1,1)-(3,1): linked, path: (1,0) (2,0) (3,0)\n"
              "b (1,10)-(2,1): linked, path: (2,10) (2,9) (2,8) (2,7) (2,6) (2,5) (2,4) (2,3) (2,2)\n"
              "c (7,5)-(8,5): linked, path: adjacent\n"
              "hint: a (1,1)-(3,1)\n"
              "\n"
              "board 2, line 13\n"
              "a (1,1)-(2,2): not linked\n"
              "b (1,2)-(2,1): not linked\n"
              "hint: none\n");
    EXPECT_EQ(err_.str(), "");
}

TEST_F(AnalyseCommandTest, MalformedFileStopsWithStatusTwo) {
    EXPECT_EQ(Run(EmptyRows(10) + "\n" + EmptyRows(4) + "..x.....\n"), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), path_.string() + ": board 2, line 16: unknown character 'x' in column 3\n");
}

TEST_F(AnalyseCommandTest, AFileWithoutBoardsStopsWithStatusTwo) {
    EXPECT_EQ(Run("# only a comment\n\n"), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), path_.string() + ": no boards (only blank lines and comments)\n");
}

TEST_F(AnalyseCommandTest, UnreadableFileStopsWithStatusTwo) {
    EXPECT_EQ(RunAnalyseCommand("/nonexistent/boards.txt", out_, err_), 2);
    EXPECT_EQ(err_.str(), "/nonexistent/boards.txt: cannot read the file\n");
}

// One board after a comment that fills the file up to the size limit.
std::string BoardFileAtLimit() {
    const std::string board = "aa......\n" + EmptyRows(9);
    // The 2 stands for the '#' and the line end, so the comment line and the board add up to the
    // limit exactly.
    return "#" + std::string(kMaxBoardFileBytes - board.size() - 2, 'x') + "\n" + board;
}

TEST_F(AnalyseCommandTest, OnlyARegularFileWithinTheLimitIsAnalysed) {
    const std::string atLimit = BoardFileAtLimit();
    ASSERT_EQ(atLimit.size(), kMaxBoardFileBytes);
    for (const HostileFile& row : MakeHostileFiles(folder_.path(), atLimit)) {
        SCOPED_TRACE(row.name);
        engine::CaptureLog log;
        std::ostringstream out;
        std::ostringstream err;
        const std::string path = (folder_.path() / row.name).string();
        EXPECT_EQ(RunAnalyseCommand(path, out, err), row.accepted ? 0 : 2);
        EXPECT_EQ(err.str(), row.accepted ? "" : path + ": cannot read the file\n");
        EXPECT_EQ(out.str().starts_with("board 1, line 2\n"), row.accepted) << out.str();
        ExpectLoggedAsRow(log.Texts(), row);
    }
    engine::CaptureLog log;
    EXPECT_EQ(RunAnalyseCommand("/dev/zero", out_, err_), 2);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"cannot read /dev/zero: a device, not a regular file"});
}

}  // namespace
