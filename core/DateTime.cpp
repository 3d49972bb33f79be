/*
 * Represents a date and time as a count of 100-nanosecond ticks since 0001-01-01 with a kind that
 * tells UTC from local time. Year, month and day are not stored but worked out from the ticks on
 * each request, through a pair of day-number conversions that undo each other. The Add functions
 * all end in Add, and the tick constructor there enforces the range. The current time comes from a
 * replaceable clock shared by all threads under a mutex. Conversions between UTC and local time
 * use the system's zone offset and clamp at the ends of the range.
 */
#include "core/DateTime.h"

#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace dova {

namespace {

constexpr std::int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
constexpr std::int64_t kTicksTo1970 = kDaysTo1970 * DateTime::TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) noexcept {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula regular.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March as 0, and (153 * month + 2) / 5 is the number of days before that
    // month: April, as 1, gives 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days. For 1970-01-01 the year is 1969, era 4, day 135080 of
    // the era, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, with the same eras and March-based years; the two must keep the
// same constants.
Civil CivilFromDays(std::int64_t z) noexcept {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365, so the last day of a leap
    // year does not spill into the next. Day 135080 of an era gives year 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year that the March-based count had moved them
    // out of.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOfTicks(std::int64_t ticks) noexcept {
    // Ticks are never negative in a valid date, so the plain division rounds down to the start of
    // the day.
    return CivilFromDays(ticks / DateTime::TicksPerDay - kDaysTo1970);
}

// Guards `g_clock`, which SetClock may replace while other threads read the time.
std::mutex g_clockMutex;
std::function<std::int64_t()> g_clock;

std::int64_t SystemUtcTicks() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kTicksTo1970 + std::chrono::duration_cast<TimeSpan>(now).count();
}

std::int64_t ReadClock() {
    std::function<std::int64_t()> clock;
    {
        std::lock_guard lock(g_clockMutex);
        // The function is copied under the lock and called after its release, so a clock that
        // itself calls SetClock does not deadlock and a slow one does not hold up other threads.
        // An empty function selects the system clock.
        clock = g_clock;
    }
    return clock ? clock() : SystemUtcTicks();
}

// Offset of local time from UTC, in ticks, at a UTC moment.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
    std::int64_t ticks = utcTicks - kTicksTo1970;
    std::int64_t seconds = ticks / DateTime::TicksPerSecond;
    // Division cuts toward zero, so moments before 1970 with a partial second are moved down: one
    // tick before the epoch belongs to second -1, not 0.
    if (ticks % DateTime::TicksPerSecond < 0) --seconds;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // If the system cannot convert the moment, the offset is 0 and local time equals UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return static_cast<std::int64_t>(tm.tm_gmtoff) * DateTime::TicksPerSecond;
}

void Append2(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + v / 10 % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month is tested before DaysInMonth uses it, and the year range is settled first as well.
    // Second 60 is refused, so leap seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("DateTime fields out of range");
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    ticks_ = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
             second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) noexcept {
    // The test repeats the constructor's range, so the constructor cannot throw out of this
    // noexcept function.
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return DateTime(ReadClock(), DateTimeKind::Utc);
}

void DateTime::SetClock(std::function<std::int64_t()> utcTicks) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(utcTicks);
}

bool DateTime::IsLeapYear(int year) noexcept {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) noexcept {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const noexcept {
    return CivilOfTicks(ticks_).year;
}
int DateTime::Month() const noexcept {
    return CivilOfTicks(ticks_).month;
}
int DateTime::Day() const noexcept {
    return CivilOfTicks(ticks_).day;
}

int DateTime::DayOfYear() const noexcept {
    auto c = CivilOfTicks(ticks_);
    // The day number less that of 1 January counts from 0, hence the 1 at the end: 1 February
    // gives 31 + 1 = 32.
    return static_cast<int>(ticks_ / TicksPerDay - kDaysTo1970 - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const noexcept {
    DateTime d;
    // The fields are set directly, without the throwing constructor; cutting back to midnight
    // cannot leave the valid range.
    d.ticks_ = ticks_ - ticks_ % TicksPerDay;
    d.kind_ = kind_;
    return d;
}

DateTime DateTime::Add(TimeSpan span) const {
    std::int64_t result;
    // The addition is checked for 64-bit overflow first, and the constructor then checks the
    // calendar range. The kind carries over unchanged.
    if (__builtin_add_overflow(ticks_, span.count(), &result))
        throw std::out_of_range("DateTime ticks out of range");
    return DateTime(result, kind_);
}

namespace {
// Scaled double to ticks, rounded to the nearest tick; throws when it cannot be held.
std::int64_t ScaledTicks(double value, std::int64_t scale) {
    double ticks = std::round(value * static_cast<double>(scale));
    // NaN fails this test too, and the bounds keep the cast within 64 bits.
    if (!(ticks > -9.2e18 && ticks < 9.2e18))
        throw std::out_of_range("DateTime ticks out of range");
    return static_cast<std::int64_t>(ticks);
}
}  // namespace

DateTime DateTime::AddDays(double days) const {
    return Add(TimeSpan(ScaledTicks(days, TicksPerDay)));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return Add(TimeSpan(ScaledTicks(minutes, TicksPerMinute)));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return Add(TimeSpan(ScaledTicks(seconds, TicksPerSecond)));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return Add(TimeSpan(ScaledTicks(milliseconds, TicksPerMillisecond)));
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Two rounds find the offset that applies at the resulting UTC moment (daylight saving).
    std::int64_t guess = ticks_ - LocalOffsetAt(ticks_);
    std::int64_t utc = ticks_ - LocalOffsetAt(guess);
    // Near the ends of the calendar the shift can leave the range, and the result is clamped
    // instead of throwing: 0001-01-01 00:00 at UTC+8 becomes tick 0. Converting back does not
    // restore such a date.
    if (utc < 0) utc = 0;
    if (utc > MaxTicks) utc = MaxTicks;
    return DateTime(utc, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // A local date is returned unchanged, so repeated calls do not add the offset twice.
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t local = ticks_ + LocalOffsetAt(ticks_);
    if (local < 0) local = 0;
    if (local > MaxTicks) local = MaxTicks;
    return DateTime(local, DateTimeKind::Local);
}

std::string DateTime::Format(std::string_view pattern) const {
    auto c = CivilOfTicks(ticks_);
    std::string out;
    std::size_t i = 0;
    // Advances past the token only on a match. A token longer than the remaining pattern compares
    // unequal, since substr returns just what is left.
    auto take = [&](std::string_view token) {
        if (pattern.substr(i, token.size()) != token) return false;
        i += token.size();
        return true;
    };
    // Longer tokens are tried before their shorter forms; with "M" first, "MM" would print the
    // month twice. For 5 March 2024, "yyyy-M-dd" gives "2024-3-05".
    while (i < pattern.size()) {
        if (take("yyyy")) {
            Append2(out, c.year / 100);
            Append2(out, c.year % 100);
        } else if (take("MM")) {
            Append2(out, c.month);
        } else if (take("M")) {
            out += std::to_string(c.month);
        } else if (take("dd")) {
            Append2(out, c.day);
        } else if (take("d")) {
            out += std::to_string(c.day);
        } else if (take("HH")) {
            Append2(out, Hour());
        } else if (take("H")) {
            out += std::to_string(Hour());
        } else if (take("mm")) {
            Append2(out, Minute());
        } else if (take("ss")) {
            Append2(out, Second());
        } else if (take("fff")) {
            int ms = Millisecond();
            out.push_back(static_cast<char>('0' + ms / 100));
            Append2(out, ms % 100);
        } else {
            // Anything else is copied as it stands, a single "m" or "s" included. There is no
            // escape, so a "d" inside a word of the pattern is replaced by the day.
            out.push_back(pattern[i++]);
        }
    }
    return out;
}

}  // namespace dova
