// Level strings from outside: decimal pieces are read, anything else reads as 0 with one log line,
// and an overlong string is refused whole.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Log.h"
#include "services/LevelString.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct SplitCase {
    std::string text;
    std::vector<int> values;
    int logLines;
};

class LevelStringSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LevelStringSplit, ReadsPiecesAndReportsBadOnesOnce) {
    engine::CaptureLog log;
    EXPECT_EQ(LevelString::Split(GetParam().text), GetParam().values);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), GetParam().logLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelStringSplit,
                         ::testing::Values(SplitCase{"", {}, 0},
                                           SplitCase{"3|2|0|0|0|0|0|0", {3, 2, 0, 0, 0, 0, 0, 0}, 0},
                                           SplitCase{"7", {7}, 0}, SplitCase{"-4|0012", {-4, 12}, 0},
                                           SplitCase{"2147483647|-2147483648", {kIntMax, kIntMin}, 0},
                                           SplitCase{"1|x|3|4.5|+6| 7", {1, 0, 3, 0, 0, 0}, 1},
                                           SplitCase{"2147483648|1", {0, 1}, 1},
                                           SplitCase{"1||2|", {1, 0, 2, 0}, 1}, SplitCase{"|", {0, 0}, 1}));

TEST(LevelStringTest, LongestStringIsReadAndALongerOneRefusedWhole) {
    engine::CaptureLog log;
    std::string longest = "00";
    while (longest.size() < LevelString::kMaxLength) {
        longest += "|1";
    }
    EXPECT_EQ(LevelString::Split(longest).size(), LevelString::kMaxLength / 2);
    EXPECT_TRUE(LevelString::Split(longest + "1").empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "level string of 4097 characters refused, longest is 4096");
}

TEST(LevelStringTest, JoinWritesWhatSplitReads) {
    const std::vector<int> values{3, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(LevelString::Join(values), "3|2|0|0|0|0|0|0");
    EXPECT_EQ(LevelString::Split(LevelString::Join(values)), values);
    EXPECT_EQ(LevelString::Join({}), "");
}

}  // namespace
