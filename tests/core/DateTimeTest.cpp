/*
 * Checks DateTime as a tick count with calendar fields on top: building and reading dates, range
 * errors, conversion between UTC and local time, formatting, and a replaceable clock. The time
 * zone and the clock are process-wide, so the tests that change them put them back before they
 * end.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace dova {
namespace {

TEST(DateTimeTest, CalendarFieldsRoundTrip) {
    // Days of the week count from Sunday as 0. February 29, 2000 is day 31 + 29 = 60, and March 1,
    // 1900 is also day 60, since 1900 was no leap year.
    struct Case {
        int y, m, d;
        int dayOfWeek, dayOfYear;
    } cases[] = {{1, 1, 1, 1, 1},        {1970, 1, 1, 4, 1},     {2000, 2, 29, 2, 60},
                 {2024, 12, 31, 2, 366}, {9999, 12, 31, 5, 365}, {1900, 3, 1, 4, 60}};
    for (const auto& c : cases) {
        DateTime t(c.y, c.m, c.d, 13, 14, 15, 16);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 14);
        EXPECT_EQ(t.Second(), 15);
        EXPECT_EQ(t.Millisecond(), 16);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.y;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y;
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    // A millisecond has 10,000 ticks, so 9999 more fill up the last one and reach the maximum
    // exactly.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
}

TEST(DateTimeTest, InvalidFieldsAndRangeThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    // Unlike the constructors, FromTicks reports a bad value through its result and does not
    // throw.
    EXPECT_FALSE(DateTime::FromTicks(-1));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1));
}

TEST(DateTimeTest, LocalConversionFollowsTheTimeZone) {
    const char* old = std::getenv("TZ");
    // The text is copied because the setenv below may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    // Shanghai is eight hours ahead, so 20:00 UTC becomes 04:00 on the next day.
    DateTime utc(2024, 1, 1, 20, 0, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 1, 2, 4, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    // Unspecified counts as UTC toward local and as local toward UTC.
    EXPECT_EQ(DateTime(2024, 1, 1).ToLocalTime(), DateTime(2024, 1, 1, 8, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).ToUniversalTime(), DateTime(2023, 12, 31, 16, 0, 0));
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DateTimeTest, Format) {
    DateTime t(2024, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(t.Format("yyyy-MM-dd HH:mm:ss.fff"), "2024-03-05 07:08:09.045");
    // Single letters print without a leading zero, and other characters are copied as they are.
    EXPECT_EQ(t.Format("yyyy年M月d日 H时"), "2024年3月5日 7时");
}

TEST(DateTimeTest, ManualClock) {
    std::int64_t ticks = DateTime(2030, 6, 1, 12, 0, 0).Ticks();
    DateTime::SetClock([&] { return ticks; });
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 6, 1, 12, 0, 0));
    ticks += DateTime::TicksPerSecond;
    EXPECT_EQ(DateTime::UtcNow().Second(), 1);
    // The clock refers to the local variable ticks, so it has to be removed before this function
    // returns.
    DateTime::SetClock(nullptr);
    EXPECT_LT(DateTime::UtcNow().Year(), 2030 + 100);
}

}  // namespace
}  // namespace dova
