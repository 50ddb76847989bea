// Level strings from outside: decimal pieces are read, anything else reads as 0, and an overlong
// string is refused whole; reading is silent and splitting writes one log line for a faulty string.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "services/LevelString.h"
#include "tests/support/CaseName.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<int> values;
    // Lines that Split() writes for the text; 0 also means that the reading is expected to be
    // clean.
    int logLines;

    // Names the case and its text in test output, where GoogleTest would otherwise dump the bytes
    // of the struct.
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << '"'; }
};

class LevelStringSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LevelStringSplit, ReadsPiecesAndReportsBadOnesOnce) {
    engine::CaptureLog log;
    // Reading alone writes nothing, so a caller that refuses the string writes the only line.
    const LevelString::Reading reading = LevelString::Read(GetParam().text);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(reading.values, GetParam().values);
    EXPECT_EQ(reading.clean(), GetParam().logLines == 0);
    EXPECT_EQ(reading.Fault().empty(), reading.clean());
    // The log is still empty here, so the count below belongs to Split() alone. It is one line per
    // string and not per piece: "1|x|3|4.5|+6| 7" has four bad pieces and still gives one line.
    EXPECT_EQ(LevelString::Split(GetParam().text), GetParam().values);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), GetParam().logLines);
}

// A separator always has a piece on both sides, so "|" gives two empty pieces and "1||2|" gives
// four, the last one after the final separator. The empty text has no pieces and is no fault.
// 2147483648 is one above the largest int and reads as 0 instead of being clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStringSplit,
    ::testing::Values(SplitCase{"Empty", "", {}, 0},
                      SplitCase{"EightLevels", "3|2|0|0|0|0|0|0", {3, 2, 0, 0, 0, 0, 0, 0}, 0},
                      SplitCase{"OnePiece", "7", {7}, 0},
                      SplitCase{"NegativeAndLeadingZeros", "-4|0012", {-4, 12}, 0},
                      SplitCase{"IntLimits", "2147483647|-2147483648", {kIntMax, kIntMin}, 0},
                      SplitCase{"NotDecimalIntegers", "1|x|3|4.5|+6| 7", {1, 0, 3, 0, 0, 0}, 1},
                      SplitCase{"OverflowsAnInt", "2147483648|1", {0, 1}, 1},
                      SplitCase{"EmptyPieces", "1||2|", {1, 0, 2, 0}, 1},
                      SplitCase{"SeparatorOnly", "|", {0, 0}, 1}),
    CaseName());

TEST(LevelStringTest, LongestStringIsReadAndALongerOneRefusedWhole) {
    engine::CaptureLog log;
    // Two characters to start with keep the length even, so adding "|1" lands exactly on 4096.
    // That makes one piece plus 4094 / 2 = 2047 more, 2048 in all, which is half the length.
    std::string longest = "00";
    while (longest.size() < LevelString::kMaxLength) {
        longest += "|1";
    }
    EXPECT_EQ(LevelString::Split(longest).size(), LevelString::kMaxLength / 2);
    // The extra "1" only turns the last piece into "11", so the string is refused for its 4097
    // characters and not for a bad piece.
    EXPECT_TRUE(LevelString::Split(longest + "1").empty());
    // A single line shows that the string of exactly 4096 characters was read without complaint.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"level string refused: 4097 characters, longest is 4096"});
    const LevelString::Reading overlong = LevelString::Read(longest + "|1");
    EXPECT_TRUE(overlong.overlong);
    EXPECT_TRUE(overlong.values.empty());
    EXPECT_EQ(overlong.Fault(), "4098 characters, longest is 4096");
}

TEST(LevelStringTest, JoinWritesWhatSplitReads) {
    const std::vector<int> values{3, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(LevelString::Join(values), "3|2|0|0|0|0|0|0");
    // Join() has to use the form that Split() accepts without a fault, since saved level strings
    // are read back this way.
    EXPECT_EQ(LevelString::Split(LevelString::Join(values)), values);
    EXPECT_EQ(LevelString::Join({}), "");
}

}  // namespace
