#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock;

// A local calendar date and time of day.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Wall-clock date and time: the device's local date, and seconds since 1970-01-01 00:00 UTC.
class Calendar {
  public:
    virtual ~Calendar() = default;
    virtual LocalDateTime LocalNow() const = 0;
    virtual std::int64_t UtcSeconds() const = 0;

    // Days since 1970-01-01 of a proleptic Gregorian date (negative before).
    static std::int64_t DaysFromCivil(int year, int month, int day);
    // Seconds since 1970-01-01 00:00 UTC of a UTC time written "YYYY-MM-DDTHH:MM:SSZ"; nothing for
    // any other text, or for a date or time of day that does not exist.
    static std::optional<std::int64_t> ParseUtc(std::string_view text);
    // The text ParseUtc reads back to the same seconds (years 0 to 9999).
    static std::string FormatUtc(std::int64_t seconds);
};

// The system's clock and time zone.
class SystemCalendar final : public Calendar {
  public:
    LocalDateTime LocalNow() const override;
    std::int64_t UtcSeconds() const override;
};

// A calendar that stands still until moved: tests set the date and advance it by hand. Local time is
// UTC plus a fixed offset.
class FixedCalendar final : public Calendar {
  public:
    explicit FixedCalendar(std::int64_t utcSeconds = 0, int utcOffsetSeconds = 0)
        : utcSeconds_(utcSeconds), utcOffsetSeconds_(utcOffsetSeconds) {}

    void SetUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void setUtcSeconds(std::int64_t seconds) { utcSeconds_ = seconds; }
    void Advance(std::int64_t seconds) { utcSeconds_ += seconds; }
    void setUtcOffsetSeconds(int offset) { utcOffsetSeconds_ = offset; }

    LocalDateTime LocalNow() const override;
    std::int64_t UtcSeconds() const override { return utcSeconds_; }

  private:
    std::int64_t utcSeconds_;
    int utcOffsetSeconds_;
};

// A calendar that starts at a given UTC instant and advances with a clock's real time, which goes on
// while the app is paused, as the wall clock does. On a manual clock every run sees the same dates;
// local time is UTC, so that the machine's time zone changes nothing either.
class ClockCalendar final : public Calendar {
  public:
    ClockCalendar(std::int64_t startUtcSeconds, const Clock& clock)
        : startUtcSeconds_(startUtcSeconds), clock_(clock) {}

    LocalDateTime LocalNow() const override;
    std::int64_t UtcSeconds() const override;

  private:
    std::int64_t startUtcSeconds_;
    const Clock& clock_;
};

}  // namespace engine
