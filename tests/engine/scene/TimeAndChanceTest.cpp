/*
 * Checks the sources of time and chance, and the values passed around with messages. Manual clocks
 * advance by a fixed step on each Tick, so game time, real time and the calendar dates derived
 * from them can be worked out exactly. Random streams are compared by seeding them alike and
 * drawing in the same order. Variants and parameter maps are checked for sharing, equality and
 * missing entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Variant.h"
#include "tests/support/GuidPattern.h"

namespace {

TEST(ClockTest, GameTimeIsOneDeltaAtTheFirstFrameAndScales) {
    engine::ManualClock clock(0.02);
    EXPECT_EQ(clock.time(), 0);
    clock.Tick();
    EXPECT_FLOAT_EQ(clock.time(), 0.02f);
    EXPECT_EQ(clock.frameCount(), 1);
    // Scaling affects only game time: the second step adds 0.02 * 0.5 = 0.01 and gives 0.03, while
    // real time gets the full 0.02 and reaches 0.04.
    clock.setTimeScale(0.5f);
    clock.Tick();
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(clock.time(), 0.03f);
    EXPECT_FLOAT_EQ(clock.realTime(), 0.04f);
}

TEST(ClockTest, APausedClockCountsFramesButHoldsGameTime) {
    // A step of 0.25 is exact in binary, so the sums can be compared for equality without a
    // tolerance.
    engine::ManualClock clock(0.25);
    clock.setPaused(true);
    clock.Tick();  // the first frame moves game time even paused, so it is never 0 after a frame
    EXPECT_EQ(clock.time(), 0.25f);
    clock.Tick();
    clock.Tick();
    EXPECT_EQ(clock.time(), 0.25f);
    EXPECT_EQ(clock.deltaTime(), 0);
    EXPECT_EQ(clock.frameCount(), 3);
    EXPECT_EQ(clock.realTime(), 0.75f);
    clock.setPaused(false);
    clock.Tick();
    EXPECT_EQ(clock.time(), 0.5f);
    EXPECT_EQ(clock.deltaTime(), 0.25f);
}

TEST(ClockTest, RealClockNeverStandsStill) {
    engine::RealClock clock;
    for (int i = 0; i < 3; ++i) {
        const float before = clock.time();
        clock.Tick();
        // Strictly greater, so even ticks that follow each other at once must move the time on.
        EXPECT_GT(clock.time(), before);
    }
}

TEST(CalendarTest, CivilDatesRoundTripAcrossMonthAndYearEnds) {
    EXPECT_EQ(engine::Calendar::DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(engine::Calendar::DaysFromCivil(2020, 1, 1), 18262);
    // 2024 is a leap year, so February 29 lies between the two dates and the difference is 2, not
    // 1.
    EXPECT_EQ(engine::Calendar::DaysFromCivil(2024, 3, 1) - engine::Calendar::DaysFromCivil(2024, 2, 28), 2);
    engine::FixedCalendar calendar;
    calendar.SetUtc(2026, 12, 31, 23, 59, 30);
    // 23:59:30 plus 45 s is 00:00:15, which carries through minute, hour, day, month and year.
    calendar.Advance(45);
    const engine::LocalDateTime now = calendar.LocalNow();
    EXPECT_EQ(now.year, 2027);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.second, 15);
    // An hour less turns 00:00:15 on January 1 into 23:00:15 on December 31, so the local year
    // goes back as well.
    calendar.setUtcOffsetSeconds(-3600);
    EXPECT_EQ(calendar.LocalNow().year, 2026);
    EXPECT_EQ(calendar.LocalNow().hour, 23);
}

TEST(CalendarTest, AClockCalendarStartsAtItsDateAndAdvancesWithRealTime) {
    engine::ManualClock clock(0.25);
    const engine::ClockCalendar calendar(*engine::Calendar::ParseUtc("2026-12-31T23:59:59Z"), clock);
    EXPECT_EQ(calendar.UtcSeconds(), engine::Calendar::DaysFromCivil(2027, 1, 1) * 86400 - 1);
    // Three ticks make 0.75 s, and a part of a second does not count yet; the fourth completes the
    // second and crosses into the new year.
    for (int i = 0; i < 3; ++i) {
        clock.Tick();
    }
    EXPECT_EQ(calendar.UtcSeconds(), engine::Calendar::DaysFromCivil(2027, 1, 1) * 86400 - 1);
    // A paused app's game time holds, but the calendar goes on as the wall clock does.
    clock.setPaused(true);
    clock.Tick();
    EXPECT_EQ(calendar.UtcSeconds(), engine::Calendar::DaysFromCivil(2027, 1, 1) * 86400);
    const engine::LocalDateTime now = calendar.LocalNow();
    EXPECT_EQ(now.year, 2027);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.second, 0);
    // At four ticks a second this is 3600 s, exactly one hour after midnight.
    for (int i = 0; i < 4 * 3600; ++i) {
        clock.Tick();
    }
    EXPECT_EQ(calendar.LocalNow().hour, 1);
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
    engine::Random a(7);
    engine::Random b(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = a.Range(3, 9);
        // Each draw from a is matched by the same draw from b, in the same order, or the two
        // streams would drift apart.
        EXPECT_EQ(value, b.Range(3, 9));
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 9);
        seen.insert(value);
        const float real = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(real, b.Range(-1.0f, 1.0f));
        ASSERT_GE(real, -1.0f);
        ASSERT_LE(real, 1.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty or reversed range gives the lower bound and not a failure.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(RandomTest, GuidsHaveTheStandardFormAndDiffer) {
    engine::Random random(1);
    const std::string first = random.NewGuid();
    EXPECT_TRUE(MatchesGuidPattern(first, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx")) << first;
    EXPECT_NE(first, random.NewGuid());
}

TEST(RandomTest, CosmeticDrawsLeaveTheGameStreamUntouched) {
    const auto gameDraws = [](int cosmeticDrawsBetween) {
        // Seeding both streams anew on each call makes the runs comparable, so only the number of
        // cosmetic draws in between differs.
        engine::Random::SeedStreams(42);
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < cosmeticDrawsBetween; ++j) {
                engine::Random::Cosmetic().Range(0.0f, 1.0f);
            }
            draws.push_back(engine::Random::Shared().Range(0, 1000));
        }
        return draws;
    };
    EXPECT_EQ(gameDraws(0), gameDraws(3));
    engine::Random::SeedStreams(42);
    std::vector<int> game;
    std::vector<int> cosmetic;
    for (int i = 0; i < 20; ++i) {
        game.push_back(engine::Random::Shared().Range(0, 1000));
        cosmetic.push_back(engine::Random::Cosmetic().Range(0, 1000));
    }
    EXPECT_NE(game, cosmetic);  // one seed, two different sequences
}

TEST(VariantTest, SharedObjectsAreReferencesAndCompareByIdentity) {
    auto inner = engine::ParamMap::Make({{"x", 1.5f}});
    engine::ParamMap outer{{"inner", inner}, {"count", 3}};
    // The change is made through the outer map and read through inner, which shows that the
    // variant refers to the map and holds no copy.
    outer.Get("inner").AsObject<engine::ParamMap>()->Set("x", 2.5f);
    EXPECT_EQ(inner->Get("x").AsNumber(), 2.5f);
    EXPECT_EQ(outer.Get("inner"), engine::Variant(inner));
    // The contents are equal by now, but these are two separate maps, so the variants differ.
    EXPECT_NE(engine::Variant(inner), engine::Variant(engine::ParamMap::Make({{"x", 2.5f}})));
    EXPECT_EQ(outer.Get("count").AsNumber(), 3.0f);
    // A missing key gives an empty variant, so a caller can look it up without checking first.
    EXPECT_EQ(outer.Get("missing").IsEmpty(), true);
    EXPECT_EQ(engine::Variant(1), engine::Variant(1));
    EXPECT_NE(engine::Variant(1), engine::Variant(1.0f));  // kinds differ
    EXPECT_FALSE(engine::Variant("text").AsNumber());
    EXPECT_EQ(engine::Variant(true).ToString(), "True");
}

}  // namespace
