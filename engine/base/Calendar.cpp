/*
 * Converts between seconds since 1970 and civil dates with integer arithmetic, and supplies the
 * calendars' current times. Both directions start the year on 1 March, so that a leap day comes
 * last, and work in eras of 400 years, which always hold 146097 days. Parsing runs a date through
 * both directions to reject days that do not exist.
 */
#include "engine/base/Calendar.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/base/Clock.h"

namespace engine {
namespace {

// The civil date of a day count since 1970-01-01 (the inverse of DaysFromCivil).
LocalDateTime CivilFromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates towards zero, so a negative remainder is moved into the day before: -1
    // second becomes day -1 with 86399 left, which is 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Shifts the count to start at 0000-03-01, the first day of era 0.
    days += 719468;
    // The subtraction makes truncating division round down: day -1 falls in era -1, not 0.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last term keeps the era's final day,
    // 146096, in year 399 instead of spilling into year 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and every five from there hold 153 days. The days before month
    // m are (153 * m + 2) / 5: 0, 31, 61, 92 and so on.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a year that began the March before, so they belong to the next
    // civil year.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return LocalDateTime{year,
                         month,
                         day,
                         static_cast<int>(rest / 3600),
                         static_cast<int>(rest % 3600 / 60),
                         static_cast<int>(rest % 60)};
}

// The whole number written with exactly the characters text[from, from + count), all digits.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> Calendar::ParseUtc(std::string_view text) {
    // The length is tested first, which keeps every fixed position read below inside the text.
    if (text.size() != std::string_view("YYYY-MM-DDTHH:MM:SSZ").size() || text[4] != '-' || text[7] != '-' ||
        text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 ||
        *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    // A day past the end of its month comes back as a day of the next one.
    const std::int64_t days = DaysFromCivil(*year, *month, *day);
    const LocalDateTime date = CivilFromSeconds(days * 86400);
    // 2023-02-29 comes back as 1 March and is refused.
    if (date.month != *month || date.day != *day) {
        return std::nullopt;
    }
    return days * 86400 + *hour * 3600 + *minute * 60 + *second;
}

std::string Calendar::FormatUtc(std::int64_t seconds) {
    const LocalDateTime utc = CivilFromSeconds(seconds);
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day,
                  utc.hour, utc.minute, utc.second);
    return text.data();
}

// For 1970-01-01 the shifted year is 1969: era 4, year 369 of it, day 306 of the year. That makes
// 584388 + 135080 - 719468 = 0.
std::int64_t Calendar::DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalDateTime SystemCalendar::LocalNow() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::int64_t SystemCalendar::UtcSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void FixedCalendar::SetUtc(int year, int month, int day, int hour, int minute, int second) {
    utcSeconds_ = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime FixedCalendar::LocalNow() const {
    return CivilFromSeconds(utcSeconds_ + utcOffsetSeconds_);
}

LocalDateTime ClockCalendar::LocalNow() const {
    return CivilFromSeconds(UtcSeconds());
}

std::int64_t ClockCalendar::UtcSeconds() const {
    // Only whole elapsed seconds count: 59.9 adds 59.
    return startUtcSeconds_ + static_cast<std::int64_t>(std::floor(clock_.realTime()));
}

}  // namespace engine
