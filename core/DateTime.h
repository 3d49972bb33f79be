#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dova {

/// A span of time in 100-nanosecond ticks, the unit of `DateTime`.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// Whether a date-time is local time, UTC, or not said.
enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

/// A date and time of day: 100-nanosecond ticks since 0001-01-01 00:00:00 with a kind, from
/// 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999. An unspecified value counts as UTC when
/// converted to local time and as local when converted to UTC. Local time is the process's time
/// zone (the TZ environment variable or the system's).
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    /// 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() noexcept = default;
    /// The date-time of a tick count; throws std::out_of_range outside the representable range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// A calendar date and time; throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    /// The date-time of a tick count, or empty outside the representable range.
    static std::optional<DateTime> FromTicks(
        std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) noexcept;

    /// The device's current local date-time (or the test clock's, see `SetClock`).
    static DateTime Now();
    /// The current date-time in UTC.
    static DateTime UtcNow();
    /// Replaces the wall clock that `Now` and `UtcNow` read (it returns UTC ticks); an empty
    /// function restores the system clock. For tests.
    static void SetClock(std::function<std::int64_t()> utcTicks);

    static bool IsLeapYear(int year) noexcept;
    /// Days of a month (1 to 12) in a year; 0 for a month outside that range.
    static int DaysInMonth(int year, int month) noexcept;

    constexpr std::int64_t Ticks() const noexcept { return ticks_; }
    constexpr DateTimeKind Kind() const noexcept { return kind_; }
    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int Hour() const noexcept { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minute() const noexcept { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Second() const noexcept { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const noexcept {
        return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
    }
    /// 0 Sunday to 6 Saturday.
    int DayOfWeek() const noexcept { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }
    /// 1 to 366.
    int DayOfYear() const noexcept;
    /// The same day at 00:00:00, same kind.
    DateTime Date() const noexcept;
    /// The time since midnight.
    TimeSpan TimeOfDay() const noexcept { return TimeSpan(ticks_ % TicksPerDay); }

    /// Later or earlier by a span; throws std::out_of_range when the result is not representable.
    DateTime Add(TimeSpan span) const;
    DateTime AddDays(double days) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    /// This moment in UTC (a UTC value is returned unchanged).
    DateTime ToUniversalTime() const;
    /// This moment in local time (a local value is returned unchanged).
    DateTime ToLocalTime() const;

    /// Formats with the patterns yyyy, MM, M, dd, d, HH, H, mm, ss, fff; every other character is
    /// copied ("yyyy-MM-dd HH:mm:ss.fff").
    std::string Format(std::string_view pattern) const;

    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Add(-b); }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) noexcept {
        return TimeSpan(a.ticks_ - b.ticks_);
    }
    /// Compares the ticks only, as the platform's date-times do.
    friend bool operator==(const DateTime& a, const DateTime& b) noexcept {
        return a.ticks_ == b.ticks_;
    }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) noexcept {
        return a.ticks_ <=> b.ticks_;
    }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace dova
