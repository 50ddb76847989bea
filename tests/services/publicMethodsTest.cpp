// The preference and clock helpers on a real preference file, and the list and random helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "config/Constant.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "services/publicMethods.h"
#include "tests/services/StoreFixture.h"
#include "tests/support/CaseName.h"

namespace {

using publicMethodsTest = StoreFixture;

// SaveIntPrefs keeps what it is given; the filtering happens on reading, where ReadIntPrefs takes
// a value only if it is above zero. A saved 0 therefore cannot be told from a missing entry.
TEST_F(publicMethodsTest, IntsAtOrBelowZeroAndEmptyStringsReadAsTheDefault) {
    publicMethods::SaveIntPrefs("zero", 0);
    publicMethods::SaveIntPrefs("negative", -3);
    publicMethods::SaveIntPrefs("set", 7);
    publicMethods::SaveStringPrefs("empty", "");
    publicMethods::SaveStringPrefs("text", "abc");
    EXPECT_EQ(publicMethods::ReadIntPrefs("zero", 5), 5);
    EXPECT_EQ(publicMethods::ReadIntPrefs("negative", 5), 5);
    EXPECT_EQ(publicMethods::ReadIntPrefs("set", 5), 7);
    EXPECT_EQ(publicMethods::ReadIntPrefs("absent", 5), 5);
    // The raw read returns the stored -3, which shows that the default 5 above came from the read
    // and not from a refused save.
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("negative"), -3);
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("absent"), 0);
    EXPECT_EQ(publicMethods::ReadStringPrefs("empty", "d"), "d");
    EXPECT_EQ(publicMethods::ReadStringPrefs("absent", "d"), "d");
    EXPECT_EQ(publicMethods::ReadStringPrefs("text", "d"), "abc");
}

TEST_F(publicMethodsTest, ValuesSurviveReopeningTheFile) {
    publicMethods::SaveIntPrefs("GemNum", 12);
    publicMethods::SaveStringPrefs("levelStarString", "3|2");
    // The defaults passed after this differ from the saved values, so an entry lost on the way to
    // the file fails the comparison.
    ReopenStore();
    EXPECT_EQ(publicMethods::ReadIntPrefs("GemNum", 0), 12);
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelStarString", ""), "3|2");
}

TEST_F(publicMethodsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreLogged) {
    // The two nulls take away the store and the calendar, and each absence logs its own message
    // below.
    publicMethods::Attach(nullptr, nullptr);
    publicMethods::SaveIntPrefs("GemNum", 3);
    // Reading 9 rather than the 3 just saved shows that a failed write leaves no copy in memory.
    EXPECT_EQ(publicMethods::ReadIntPrefs("GemNum", 9), 9);
    EXPECT_EQ(publicMethods::ReadStringPrefs("ServerHost", "h"), "h");
    EXPECT_EQ(publicMethods::GetTimes(), 0);
    EXPECT_TRUE(world.log.Contains("no preference store; GemNum not saved"));
    EXPECT_TRUE(world.log.Contains("no calendar; the time reads as 0"));
}

// A UTC date and the count of seconds that GetTimes must give for it; the count is negative before
// 2020.
struct ClockCase {
    const char* name;
    int year, month, day, hour, minute, second;
    int expected;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class GetTimesTest : public StoreFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(GetTimesTest, CountsUtcSecondsFrom2020) {
    const ClockCase& c = GetParam();
    world.calendar.SetUtc(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(publicMethods::GetTimes(), c.expected);
}

// The largest int, 2147483647, is 24855 days of 86400 s plus 11647 s. That many days after
// 2020-01-01 is 2088-01-19, and 11647 s is 03:14:07. Later dates must stay at that value and not
// wrap to a negative one. The March case is 31 + 29 = 60 days.
INSTANTIATE_TEST_SUITE_P(
    Dates, GetTimesTest,
    ::testing::Values(ClockCase{"Epoch", 2020, 1, 1, 0, 0, 0, 0},
                      ClockCase{"FirstSecond", 2020, 1, 1, 0, 0, 1, 1},
                      // 2020 is a leap year: 366 days.
                      ClockCase{"NextYear", 2021, 1, 1, 0, 0, 0, 366 * 86400},
                      ClockCase{"AfterFebruaryOfALeapYear", 2020, 3, 1, 0, 0, 0, 60 * 86400},
                      ClockCase{"BeforeTheEpoch", 2019, 12, 31, 23, 59, 59, -1},
                      ClockCase{"LastWholeIntSecond", 2088, 1, 19, 3, 14, 7, std::numeric_limits<int>::max()},
                      ClockCase{"SaturatesBeyond", 2100, 1, 1, 0, 0, 0, std::numeric_limits<int>::max()}),
    CaseName());

// From 23:00 to 01:00 is 7200 s whichever month or year ends in between; a count built on months
// of equal length would jump here.
TEST_F(publicMethodsTest, ClockRunsEvenlyAcrossMonthAndYearEndsAndIgnoresTheLocalOffset) {
    world.calendar.SetUtc(2026, 1, 31, 23, 0, 0);
    const int endOfJanuary = publicMethods::GetTimes();
    world.calendar.SetUtc(2026, 2, 1, 1, 0, 0);
    EXPECT_EQ(publicMethods::GetTimes() - endOfJanuary, 2 * 3600);
    world.calendar.SetUtc(2026, 12, 31, 23, 0, 0);
    const int endOfYear = publicMethods::GetTimes();
    world.calendar.SetUtc(2027, 1, 1, 1, 0, 0);
    EXPECT_EQ(publicMethods::GetTimes() - endOfYear, 2 * 3600);
    // A daylight-saving change moves the local offset, not the universal time.
    const int before = publicMethods::GetTimes();
    world.calendar.setUtcOffsetSeconds(3600);
    EXPECT_EQ(publicMethods::GetTimes(), before);
}

TEST_F(publicMethodsTest, EarnTimeIsDueAfterTheSpacingOrWhenTheClockWentBack) {
    EXPECT_TRUE(publicMethods::CheckEarnTime());
    publicMethods::SaveEarnTime();
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("LastEarnTimes"), publicMethods::GetTimes());
    EXPECT_FALSE(publicMethods::CheckEarnTime());
    // One second short of the spacing is still too early; the next second makes it exactly
    // EarnTimes, which is already enough.
    world.calendar.Advance(Constant::EarnTimes - 1);
    EXPECT_FALSE(publicMethods::CheckEarnTime());
    world.calendar.Advance(1);
    EXPECT_TRUE(publicMethods::CheckEarnTime());

    // Saving again starts a new wait at the present time, so only the step back below can make the
    // check true.
    publicMethods::SaveEarnTime();
    // The elapsed time is now -1. Counting that as due keeps a clock set back from blocking the
    // player until it catches up.
    world.calendar.Advance(-1);
    EXPECT_TRUE(publicMethods::CheckEarnTime());
}

TEST_F(publicMethodsTest, StoredEarnTimeBelowZeroCountsAsZero) {
    publicMethods::SaveIntPrefs("LastEarnTimes", -50);
    world.calendar.SetUtc(2020, 1, 1, 5, 33, 20);  // 20000 s after the epoch
    EXPECT_TRUE(publicMethods::CheckEarnTime());
    // At 19999 s a start of 0 leaves the wait one second short. Counted from -50 the elapsed time
    // would be 20049, and the check would still be true.
    world.calendar.Advance(-1);
    EXPECT_FALSE(publicMethods::CheckEarnTime());
}

// Pieces count from 0 and one above zero is reached: in "0|0|5|0|0|0" the last is piece 2, which
// gives 4. With none reached the result is -1, not 1. Text that is no number, or a number too
// large for an int, does not count as reached.
TEST(publicMethodsLevels, GetUnlockLevelIsTwoPastTheLastReachedPiece) {
    engine::CaptureLog log;
    EXPECT_EQ(publicMethods::GetUnlockLevel(""), -1);
    EXPECT_EQ(publicMethods::GetUnlockLevel("0|0|0"), -1);
    EXPECT_EQ(publicMethods::GetUnlockLevel("3"), 2);
    EXPECT_EQ(publicMethods::GetUnlockLevel("0|0|5|0|0|0"), 4);
    EXPECT_EQ(publicMethods::GetUnlockLevel("1|2|x"), 3);
    EXPECT_EQ(publicMethods::GetUnlockLevel("0|99999999999"), -1);
}

TEST(publicMethodsLists, RandomArrayPermutesAndEmptiesItsArgument) {
    // The fixed seed makes the draws repeat, so whether 30 runs meet all the orders does not
    // change from one execution to the next.
    engine::Random::Shared().Seed(7);
    std::set<std::vector<int>> orders;
    for (int run = 0; run < 30; ++run) {
        // Built anew in each run, because RandomArray leaves its argument empty.
        std::vector<int> source{1, 2, 3};
        std::vector<int> shuffled = publicMethods::RandomArray(source);
        EXPECT_TRUE(source.empty());
        // A copy is sorted, so that the drawn order itself goes into the set.
        std::vector<int> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(shuffled);
    }
    // Three different elements have 3! = 6 orders, and each must have come up.
    EXPECT_EQ(orders.size(), 6u);
}

TEST(publicMethodsLists, GetRandomStaysInItsHalfOpenRange) {
    engine::Random::Shared().Seed(11);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(publicMethods::getRandom(3, 3), 3);
    EXPECT_EQ(publicMethods::getRandom(5, 2), 5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(publicMethods::getRandom(-2, 2));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    // The width of this range is 2^32 - 1, more than an int can hold, so the span has to be worked
    // out in a wider or unsigned type.
    for (int i = 0; i < 50; ++i) {
        EXPECT_LT(publicMethods::getRandom(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                  std::numeric_limits<int>::max());
    }
}

TEST(publicMethodsLists, ConcatKeepsBothInOrder) {
    EXPECT_EQ(publicMethods::concat(std::vector<std::string>{"a"}, std::vector<std::string>{"b", "c"}),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(publicMethods::concat(std::vector<int>{}, std::vector<int>{}).empty());
}

}  // namespace
