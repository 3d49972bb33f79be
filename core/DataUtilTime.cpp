// Timestamps and the server clock of DataUtil.
#include <charconv>
#include <cmath>

#include "core/DataUtil.h"

namespace dova {

namespace {

// from_chars accepts neither leading white space nor a trailing rest, so callers trim first. The
// set is fixed and does not depend on the locale.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

const DateTime kEpoch(DataUtil::TiksUtc1970, DateTimeKind::Utc);

}  // namespace

std::optional<DateTime> DataUtil::ParseDateTime(std::string_view timestamp) {
    auto text = Trim(timestamp);
    // from_chars does not accept a leading plus sign, so one is removed beforehand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must consume the whole text, so "12abc" is refused. Texts such as "inf" do parse and
    // are turned away by the finite check of the double overload, whose exception becomes an empty
    // result.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    try {
        return ParseDateTime(value);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

DateTime DataUtil::ParseDateTime(double timestamp) {
    if (!std::isfinite(timestamp)) throw std::out_of_range("timestamp out of range");
    return kEpoch.AddMilliseconds(timestamp).ToLocalTime();
}

double DataUtil::ToTimestamp(const DateTime& date) {
    // One tick is 100 nanoseconds, or 0.0001 milliseconds. Dates before 1970 give negative
    // results.
    return static_cast<double>(date.ToUniversalTime().Ticks() - TiksUtc1970) * 0.0001;
}

std::int64_t DataUtil::ToTimestamp(const DateTime& dt, bool millisecond) {
    std::int64_t ticks = dt.ToUniversalTime().Ticks() - TiksUtc1970;
    // Integer division cuts toward zero on both sides of the epoch: 16000 ticks give 1 millisecond
    // and -16000 give -1.
    return ticks / (millisecond ? DateTime::TicksPerMillisecond : DateTime::TicksPerSecond);
}

std::string DataUtil::ToTimestampString(const DateTime& date) {
    // Rounding differs from the integer overload above: 1.6 milliseconds become "2" here and 1
    // there.
    return std::to_string(std::llround(ToTimestamp(date)));
}

std::optional<DateTime> DataUtil::ToDateTime(std::int64_t timestamp, bool millisecond,
                                             bool localTime) noexcept {
    std::int64_t ticks;
    std::int64_t scale = millisecond ? DateTime::TicksPerMillisecond : DateTime::TicksPerSecond;
    // The builtins report overflow instead of wrapping, so an extreme timestamp cannot come back
    // as a plausible date. FromTicks then applies the narrower calendar range.
    if (__builtin_mul_overflow(timestamp, scale, &ticks) ||
        __builtin_add_overflow(ticks, TiksUtc1970, &ticks))
        return std::nullopt;
    auto utc = DateTime::FromTicks(ticks, DateTimeKind::Utc);
    if (!utc) return std::nullopt;
    if (!localTime) return utc;
    try {
        return utc->ToLocalTime();
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<DateTime> DataUtil::ToDateTime(double timestamp, bool millisecond,
                                             bool localTime) noexcept {
    double cut = std::trunc(timestamp);
    // The condition is written so that NaN fails it too. The bounds lie just inside the 64-bit
    // range, which keeps the cast below defined.
    if (!(cut > -9.2e18 && cut < 9.2e18)) return std::nullopt;
    return ToDateTime(static_cast<std::int64_t>(cut), millisecond, localTime);
}

std::optional<DateTime> DataUtil::ToDateTime(std::string_view timestamp, bool millisecond,
                                             bool localTime) noexcept {
    auto text = Trim(timestamp);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    // Only whole numbers pass: "1.5" stops at the point and gives an empty result, while
    // ParseDateTime accepts it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return ToDateTime(value, millisecond, localTime);
}

DateTime DataUtil::ServerTime() {
    return DateTime::Now() + DateTimeOffset;
}

}  // namespace dova
