/*
 * Checks that the seed and date a recording starts with survive being written as comment lines and
 * read back, and that unusable lines are logged and skipped.
 */
#include <gtest/gtest.h>

#include "app/RecordingHeader.h"
#include "engine/base/Calendar.h"
#include "engine/base/Log.h"

namespace {

TEST(RecordingHeaderTest, ReadsBackTheSeedAndDateItWrites) {
    // The seed is the largest 64-bit unsigned value, which a signed or floating-point conversion
    // would spoil.
    const RecordingHeader header{18446744073709551615ULL, engine::Calendar::ParseUtc("2026-02-28T23:59:07Z")};
    const std::string text = header.Text();
    EXPECT_NE(text.find("# seed 18446744073709551615\n# date 2026-02-28T23:59:07Z\n"), std::string::npos)
        << text;
    const RecordingHeader read = RecordingHeader::Read(text + "0 step 0.1\n");
    EXPECT_EQ(read.seed, header.seed);
    EXPECT_EQ(read.startDate, header.startDate);
    // The first date is 0 seconds, which must still read back as a date and not as a missing one.
    for (const char* date : {"1970-01-01T00:00:00Z", "2024-02-29T12:34:56Z", "9999-12-31T23:59:59Z"}) {
        const auto seconds = engine::Calendar::ParseUtc(date);
        ASSERT_TRUE(seconds) << date;
        EXPECT_EQ(engine::Calendar::FormatUtc(*seconds), date);
        EXPECT_EQ(RecordingHeader::Read(RecordingHeader{std::nullopt, seconds}.Text()).startDate, seconds);
    }
    const RecordingHeader none = RecordingHeader::Read(RecordingHeader{}.Text());
    EXPECT_FALSE(none.seed);
    EXPECT_FALSE(none.startDate);
}

TEST(RecordingHeaderTest, OnlyLeadingCommentsCountAndUnusableValuesAreLoggedAndLeftOut) {
    engine::CaptureLog log;
    const RecordingHeader read =
        RecordingHeader::Read("# seed 12x\r\n# date 2026-02-30T00:00:00Z\n# seed 9\n5 quit\n# seed 10\n");
    EXPECT_EQ(read.seed, 9U);
    EXPECT_FALSE(read.startDate);
    EXPECT_EQ(log.Count("recording: line 1: unusable seed; the line is ignored"), 1);
    EXPECT_EQ(
        log.Count("recording: line 2: unusable date (expected YYYY-MM-DDTHH:MM:SSZ); the line is ignored"),
        1);
}

}  // namespace
