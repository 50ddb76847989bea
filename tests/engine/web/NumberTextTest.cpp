/*
 * Holds the web build's number writer and reader to the behaviour of std::to_chars and
 * std::from_chars. For writing, the same value goes through Ours and Reference and the two texts
 * are compared, over chosen edge cases, random bit patterns and a dense range of everyday values,
 * so no expected strings are kept here. Reading is checked against a table of error codes,
 * consumed lengths and values.
 */
#include "engine/web/compat/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The browser's text of a number must be the desktop's, character for character: the desktop's
// standard library is the reference.
template <class Number>
std::string Reference(Number value) {
    std::array<char, 64> text{};
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // value. A double needs at most 24 characters that way, so 64 leave ample room.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

template <class Number>
std::string Ours(Number value) {
    std::array<char, 64> text{};
    const auto result = engine::NumberText::Shortest(text.data(), text.data() + text.size(), value);
    // EXPECT rather than ASSERT, because GoogleTest's fatal checks can only be used in functions
    // returning void.
    EXPECT_EQ(result.ec, std::errc());
    return std::string(text.data(), result.ptr);
}

template <class Number, class Bits>
Number FromBits(Bits bits) {
    Number value;
    // Copying the bytes avoids the undefined behaviour of reading through a cast pointer. Bits
    // must be at least as wide as Number, since sizeof value bytes are read from it.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberTextTest, WritesWhatTheStandardWritesForTheEdgeCases) {
    // The powers of ten straddle the switch between notations, where the shorter one wins: 100.0
    // gives "100" but 1e20 gives "1e+20". Negative zero must keep its sign, and 5e-324 is the
    // smallest subnormal.
    for (const double value : {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.1,
                               0.5,
                               100.0,
                               1e20,
                               1e21,
                               1e22,
                               123456789.0,
                               1e-5,
                               1e-7,
                               0.3,
                               2.0 / 3.0,
                               1.5e300,
                               5e-324,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               1e15,
                               1e16,
                               1e17,
                               12345678901234567890.0}) {
        EXPECT_EQ(Ours(value), Reference(value)) << value;
    }
    // Floats need their own shortest digits: 0.1f is "0.1", but widened to double first it would
    // become "0.10000000149011612".
    for (const float value : {0.0f, -0.0f, 0.1f, 1.0f / 60.0f, 0.7f, 100.0f, 1e10f, 1e-10f, 16777216.0f,
                              3.4e38f, 1e-45f, 123.456f, 480.0f, 0.0166666675f}) {
        EXPECT_EQ(Ours(value), Reference(value)) << value;
    }
}

TEST(NumberTextTest, WritesWhatTheStandardWritesForRandomBitPatterns) {
    // The fixed seed repeats the same sequence on each run, so the index in a failure message is
    // enough to find the value again.
    std::mt19937_64 random(7);
    int checked = 0;
    for (int i = 0; i < 100000; ++i) {
        const auto value = FromBits<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) {
            ASSERT_EQ(Ours(value), Reference(value)) << "float bits " << i;
            ++checked;
        }
        const auto wide = FromBits<double>(random());
        if (std::isfinite(wide)) {
            ASSERT_EQ(Ours(wide), Reference(wide)) << "double bits " << i;
        }
    }
    // Infinities and NaNs are skipped. They have all eight exponent bits set, about 1 float
    // pattern in 256, so some 99600 of the 100000 should be checked; the floor guards against a
    // loop that tests next to nothing.
    EXPECT_GT(checked, 95000);
}

TEST(NumberTextTest, WritesGameSizedNumbersAsTheStandardDoes) {
    // Times, positions and scores as the traces hold them: small multiples of frame lengths and units.
    for (int i = -20000; i <= 20000; ++i) {
        const float value = static_cast<float>(i) / 60.0f;
        ASSERT_EQ(Ours(value), Reference(value)) << i;
        // Multiplying by 0.01 leaves rounding noise that must appear in the text: 35 * 0.01 is
        // 0.35000000000000003, not 0.35.
        const double scaled = static_cast<double>(i) * 0.01;
        ASSERT_EQ(Ours(scaled), Reference(scaled)) << i;
    }
}

TEST(NumberTextTest, ATooShortBufferIsRefused) {
    std::array<char, 3> text{};
    // "0.125" needs five characters and the buffer has three.
    const auto result = engine::NumberText::Shortest(text.data(), text.data() + text.size(), 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

TEST(NumberTextTest, ReadsWhatTheStandardReads) {
    struct Case {
        const char* text;
        std::errc error;
        std::size_t consumed;
        double value;
    };
    // Parsing stops at the first character that cannot belong to the number, so "2.5x" consumes 3.
    // A leading plus or space is refused with nothing consumed, while a number out of range is
    // still consumed whole, all 5 characters of "1e999".
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-0.25", std::errc(), 5, -0.25},
        {"1e3", std::errc(), 3, 1000},
        {"2.5x", std::errc(), 3, 2.5},
        {"", std::errc::invalid_argument, 0, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& item : cases) {
        double value = 0;
        const std::size_t length = std::strlen(item.text);
        const auto result = engine::NumberText::Parse(item.text, item.text + length, value);
        EXPECT_EQ(result.ec, item.error) << item.text;
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - item.text), item.consumed) << item.text;
        // The value is compared only on success; after an error only the code and the position
        // count.
        if (item.error == std::errc()) {
            EXPECT_EQ(value, item.value) << item.text;
        }
    }
    // The type of the last argument selects float parsing, which must give exactly the float
    // nearest to 0.7.
    float single = 0;
    const char* text = "0.7";
    ASSERT_EQ(engine::NumberText::Parse(text, text + 3, single).ec, std::errc());
    EXPECT_EQ(single, 0.7f);
}

}  // namespace
