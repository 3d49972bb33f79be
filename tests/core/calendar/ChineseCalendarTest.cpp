/*
 * Checks lunar conversion first in bulk against two data files, then on fixed dates with
 * written-out results. The bulk tests skip blank lines and lines starting with '#', and check row
 * counts so that an empty file cannot pass. The fixed tests cover range ends, refused dates,
 * names, solar terms and holidays, with MessageOf turning a thrown exception into text to compare.
 * The last tests check the festival line that CalendarUtil joins from the different kinds of
 * holiday.
 */
#include "core/calendar/ChineseCalendar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/calendar/CalendarUtil.h"
#include "tests/support/TestData.h"

namespace dova::Calendar {
namespace {

using Error = ChineseCalendar::ChineseCalendarException;

DateTime Day(int y, int m, int d) {
    return DateTime(y, m, d);
}

// Gives the text of the exception that make throws, or "no error" if it returns normally, so a
// single comparison proves both the throw and its message. Exceptions of an unrelated type are not
// caught here and fail the test.
std::string MessageOf(auto&& make) {
    try {
        make();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

struct LunarRow {
    int year, month, day;
    DateTime date;
    int lunarYear, lunarMonth, lunarDay;
    bool leap;
    std::string yearGanZhi, dayGanZhi;
};

// Splits each row on white space and cuts the first field by position, so year, month and day must
// be zero-padded: "2024-02-10" gives "2024" at 0, "02" at 5 and "10" at 8. The separators
// themselves are not looked at.
std::vector<LunarRow> ReadDates() {
    std::istringstream in(test::ReadFile(test::TestDataPath("lunar/lunar-dates.txt")));
    std::vector<LunarRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string gregorian;
        LunarRow r;
        int leap;
        fields >> gregorian >> r.lunarYear >> r.lunarMonth >> r.lunarDay >> leap >> r.yearGanZhi >>
            r.dayGanZhi;
        r.year = std::stoi(gregorian.substr(0, 4));
        r.month = std::stoi(gregorian.substr(5, 2));
        r.day = std::stoi(gregorian.substr(8, 2));
        r.date = Day(r.year, r.month, r.day);
        r.leap = leap != 0;
        rows.push_back(r);
    }
    return rows;
}

// A row holds the year, its leap month, the lengths of the twelve regular months and then the
// length of the leap month. The fields must be read in that order.
TEST(ChineseCalendarTest, MonthTableAgreesWithTheYearFacts) {
    std::istringstream in(test::ReadFile(test::TestDataPath("lunar/lunar-years.txt")));
    std::string line;
    int years = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        int year, leap;
        f >> year >> leap;
        int total = 0;
        for (int m = 1; m <= 12; ++m) {
            int length;
            f >> length;
            EXPECT_EQ(ChineseCalendar::GetChineseMonthDays(year, m), length) << year << "-" << m;
            total += length;
        }
        int leapLength;
        f >> leapLength;
        EXPECT_EQ(ChineseCalendar::GetChineseLeapMonth(year), leap) << year;
        EXPECT_EQ(ChineseCalendar::GetChineseLeapMonthDays(year), leapLength) << year;
        // GetChineseMonthDays is asked for the regular months only, so the leap month's days are
        // added on top to get the length of the whole year.
        EXPECT_EQ(ChineseCalendar::GetChineseYearDays(year), total + leapLength) << year;
        ++years;
    }
    // Lunar years 1900 to 2050 inclusive make 2050 - 1900 + 1 = 151 rows. Without this count a
    // truncated file would pass unnoticed.
    EXPECT_EQ(years, 151);
    // The table is indexed by lunar year minus 1900, so 2017 is entry 117 and 2050 is entry 150,
    // the last of the 151 years.
    EXPECT_EQ(ChineseCalendar::LunarDateArray[0], 0x04BD8);
    EXPECT_EQ(ChineseCalendar::LunarDateArray[2017 - 1900], 0x15176);
    EXPECT_EQ(ChineseCalendar::LunarDateArray[2050 - 1900], 0x14B63);
}

// Every date of the independent calendar library converts both ways and has its stem-branch
// year and day.
TEST(ChineseCalendarTest, ConvertsBothWaysAgainstTheLunarDates) {
    auto rows = ReadDates();
    ASSERT_GT(rows.size(), 4000u);
    int checked = 0;
    for (const auto& r : rows) {
        std::string where = r.date.Format("yyyy-MM-dd");
        // The lunar constructor reaches past MaxDay, so rows later than that are still checked
        // from lunar to Gregorian, just not the other way.
        if (r.date <= ChineseCalendar::MaxDay) {
            ChineseCalendar fromDate(r.date);
            ASSERT_EQ(fromDate.ChineseYear(), r.lunarYear) << where;
            ASSERT_EQ(fromDate.ChineseMonth(), r.lunarMonth) << where;
            ASSERT_EQ(fromDate.ChineseDay(), r.lunarDay) << where;
            ASSERT_EQ(fromDate.IsChineseLeapMonth(), r.leap) << where;
            // The file holds the bare stem-branch name, while the class appends the character for
            // year or day.
            ASSERT_EQ(fromDate.GanZhiYearString(), r.yearGanZhi + "年") << where;
            ASSERT_EQ(fromDate.GanZhiDayString(), r.dayGanZhi + "日") << where;
            ++checked;
        }
        ChineseCalendar fromLunar(r.lunarYear, r.lunarMonth, r.lunarDay, r.leap);
        ASSERT_EQ(fromLunar.Date(), r.date) << where;
        ASSERT_EQ(fromLunar.GanZhiDayString(), r.dayGanZhi + "日") << where;
    }
    // Counts the rows that took the first branch, since a MaxDay set too early would otherwise
    // skip that half of the test silently.
    EXPECT_GT(checked, 4000);
}

TEST(ChineseCalendarTest, RangeEnds) {
    ChineseCalendar first(Day(1900, 1, 31));
    EXPECT_EQ(first.ChineseYear(), 1900);
    EXPECT_EQ(first.ChineseMonth(), 1);
    EXPECT_EQ(first.ChineseDay(), 1);
    EXPECT_EQ(first.ChineseDayString(), "初一");

    // MinDay lies before the first day of lunar 1900, so it converts to day 0 of month 1. No name
    // exists for day 0, and the day string is empty.
    ChineseCalendar min(ChineseCalendar::MinDay);
    EXPECT_EQ(min.ChineseMonth(), 1);
    EXPECT_EQ(min.ChineseDay(), 0);
    EXPECT_EQ(min.ChineseDayString(), "");

    // The limits compare the time of day too: midnight of the last day is accepted and one second
    // later is refused.
    EXPECT_NO_THROW(ChineseCalendar(DateTime(2049, 12, 31, 0, 0, 0)));
    EXPECT_EQ(MessageOf([] { ChineseCalendar(DateTime(2049, 12, 31, 0, 0, 1)); }),
              "超出可转换的日期");
    EXPECT_EQ(MessageOf([] { ChineseCalendar(DateTime(1900, 1, 29, 23, 59, 59)); }),
              "超出可转换的日期");
}

// Two messages are told apart. The first is for a field out of its general range or a leap flag
// that does not fit the year; the second is for a day within 1 to 30 that this particular month
// does not have. So day 31 gets the first, and day 30 of a 29-day month gets the second.
TEST(ChineseCalendarTest, LunarDateErrors) {
    struct Case {
        int y, m, d;
        bool leap;
        const char* message;
    } cases[] = {
        {1899, 1, 1, false, "非法农历日期"},      {2051, 1, 1, false, "非法农历日期"},
        {2024, 0, 1, false, "非法农历日期"},      {2024, 13, 1, false, "非法农历日期"},
        {2024, 1, 0, false, "非法农历日期"},      {2024, 1, 31, false, "非法农历日期"},
        {2024, 3, 1, true, "非法农历日期"},       // 2024 has no leap month
        {2023, 3, 1, true, "非法农历日期"},       // 2023's leap month is 2
        {2023, 2, 30, true, "不合法的农历日期"},  // the leap month has 29 days
        {2000, 3, 30, false, "不合法的农历日期"},
    };
    // The last case above relies on this length; if the table changed, this line would show why
    // that case fails.
    ASSERT_EQ(ChineseCalendar::GetChineseMonthDays(2000, 3), 29);
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf([&] { ChineseCalendar(c.y, c.m, c.d, c.leap); }), c.message)
            << c.y << "-" << c.m << "-" << c.d;
}

// A leap month bears the same number as the regular month before it, so only the flag separates
// the two. The test goes from lunar to Gregorian and back to see that the flag survives.
TEST(ChineseCalendarTest, LeapMonthDate) {
    ChineseCalendar leap(2023, 2, 1, true);
    EXPECT_EQ(leap.Date(), Day(2023, 3, 22));
    ChineseCalendar back(leap.Date());
    EXPECT_TRUE(back.IsChineseLeapMonth());
    EXPECT_TRUE(back.IsChineseLeapYear());
    EXPECT_EQ(back.ChineseMonth(), 2);
    EXPECT_EQ(back.ChineseDateString(), "农历二○二三年闰二月初一");
    EXPECT_EQ(back.ChineseCalendarHoliday(), "");
    // The regular month 2 comes first.
    EXPECT_FALSE(ChineseCalendar(Day(2023, 2, 20)).IsChineseLeapMonth());
}

TEST(ChineseCalendarTest, Names) {
    ChineseCalendar newYear(Day(2024, 2, 10));
    // The year is spelled digit by digit with a circle for zero, and month 1 has its own name
    // instead of a number.
    EXPECT_EQ(newYear.ChineseDateString(), "农历二○二四年正月初一");
    EXPECT_EQ(newYear.ChineseYearString(), "二○二四年");
    EXPECT_EQ(newYear.GanZhiYearString(), "甲辰年");
    EXPECT_EQ(newYear.GanZhiMonthString(), "丙寅月");
    EXPECT_EQ(newYear.AnimalString(), "龙");
    // The animal number counts from 1 at the rat, so the dragon is 5.
    EXPECT_EQ(newYear.Animal(), 5);
    EXPECT_EQ(newYear.WeekDayStr(), "星期六");
    EXPECT_EQ(newYear.DateString(), "公元2024年2月10日");
    EXPECT_EQ(newYear.Constellation(), "水瓶座");
    // This one is about the Gregorian year: 2024 has a February 29, though lunar 2024 has no leap
    // month.
    EXPECT_FALSE(newYear.IsLeapYear() == false);

    EXPECT_EQ(ChineseCalendar(Day(2000, 1, 1)).GanZhiDayString(), "戊午日");

    // The days sit where the naming changes: 1 to 10 share one prefix, 11 to 19 another, 21 to 29
    // a third, while 20 and 30 are written out. Lunar month 2 of 2024 must have 30 days for the
    // last entry to construct.
    struct DayName {
        int day;
        const char* text;
    } days[] = {{1, "初一"},  {9, "初九"},  {10, "初十"}, {11, "十一"}, {15, "十五"},
                {19, "十九"}, {20, "二十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
    for (const auto& d : days)
        EXPECT_EQ(ChineseCalendar(2024, 2, d.day, false).ChineseDayString(), d.text) << d.day;
    EXPECT_EQ(ChineseCalendar(2024, 12, 1, false).ChineseMonthString(), "腊月");
    // Ten months after month 1 the ten stems have come full circle, so the stem is the same as
    // above, while the branch has moved ten places on in its cycle of twelve.
    EXPECT_EQ(ChineseCalendar(2024, 11, 1, false).GanZhiMonthString(), "丙子月");
}

// Before the lunar new year the old year's animal still holds, as does its stem-branch name.
TEST(ChineseCalendarTest, AnimalFollowsTheLunarYear) {
    ChineseCalendar january(Day(2024, 1, 20));
    EXPECT_EQ(january.ChineseYear(), 2023);
    EXPECT_EQ(january.GanZhiYearString(), "癸卯年");
    EXPECT_EQ(january.AnimalString(), "兔");
    EXPECT_EQ(january.Animal(), 4);
    EXPECT_EQ(ChineseCalendar(Day(1900, 1, 31)).AnimalString(), "鼠");
}

// The dates sit mostly on the first or last day of a sign. The sign starting on December 22 runs
// over the year's end to January 19, so it has to match at both ends of the table.
TEST(ChineseCalendarTest, StarSigns) {
    struct Case {
        int m, d;
        const char* sign;
    } cases[] = {{1, 1, "摩羯座"},  {1, 19, "摩羯座"},  {1, 20, "水瓶座"},  {2, 18, "水瓶座"},
                 {2, 19, "双鱼座"}, {3, 20, "双鱼座"},  {3, 21, "白羊座"},  {4, 20, "金牛座"},
                 {5, 21, "双子座"}, {6, 21, "巨蟹座"},  {7, 23, "狮子座"},  {8, 23, "处女座"},
                 {9, 23, "天秤座"}, {10, 23, "天蝎座"}, {11, 22, "射手座"}, {12, 21, "射手座"},
                 {12, 22, "摩羯座"}};
    for (const auto& c : cases)
        EXPECT_EQ(ChineseCalendar(Day(2021, c.m, c.d)).Constellation(), c.sign)
            << c.m << "-" << c.d;
}

TEST(ChineseCalendarTest, SolarTerms) {
    EXPECT_EQ(ChineseCalendar(Day(2024, 2, 4)).ChineseTwentyFourDay(), "立春");
    EXPECT_EQ(ChineseCalendar(Day(2024, 12, 21)).ChineseTwentyFourDay(), "冬至");
    EXPECT_EQ(ChineseCalendar(Day(2024, 4, 4)).ChineseTwentyFourDay(), "清明");
    // A term is named on its own day only; the day after 立春 gives an empty string.
    EXPECT_EQ(ChineseCalendar(Day(2024, 2, 5)).ChineseTwentyFourDay(), "");
}

TEST(ChineseCalendarTest, NewYearsEveOnTheLastDayOfMonthTwelve) {
    // Lunar 2024's month 12 has 29 days; lunar 2023's has 30.
    ASSERT_EQ(ChineseCalendar::GetChineseMonthDays(2024, 12), 29);
    ASSERT_EQ(ChineseCalendar::GetChineseMonthDays(2023, 12), 30);
    EXPECT_EQ(ChineseCalendar(2024, 12, 29, false).ChineseCalendarHoliday(), "除夕");
    EXPECT_EQ(ChineseCalendar(2024, 12, 29, false).Date(), DateTime(2025, 1, 28));
    EXPECT_EQ(ChineseCalendar(2023, 12, 30, false).ChineseCalendarHoliday(), "除夕");
    // Day 29 is the eve only in a 29-day month; here a day 30 follows.
    EXPECT_EQ(ChineseCalendar(2023, 12, 29, false).ChineseCalendarHoliday(), "");
    EXPECT_EQ(ChineseCalendar(2024, 12, 8, false).ChineseCalendarHoliday(), "腊八节");
}

// The count is of weekdays within the month, not of calendar weeks. In May 2005 the 1st is itself
// a Sunday, so the 8th is the second one; in May 2024 the Sundays fall on 5, 12 and 19, making the
// 12th second and the 19th third.
TEST(ChineseCalendarTest, NthWeekdayFestivals) {
    EXPECT_EQ(ChineseCalendar(Day(2005, 5, 8)).WeekDayHoliday(), "母亲节");  // May 1 a Sunday
    EXPECT_EQ(ChineseCalendar(Day(2005, 5, 1)).WeekDayHoliday(), "");
    EXPECT_EQ(ChineseCalendar(Day(2024, 5, 12)).WeekDayHoliday(), "母亲节");
    EXPECT_EQ(ChineseCalendar(Day(2024, 5, 19)).WeekDayHoliday(), "全国助残日");
    EXPECT_EQ(ChineseCalendar(Day(2024, 11, 28)).WeekDayHoliday(), "感恩节");
    EXPECT_EQ(ChineseCalendar(Day(2024, 10, 7)).WeekDayHoliday(), "国际住房日");
}

// February 9, 2024 is the last day of a lunar year, so the step forward crosses into day 1 of the
// next. Neither call moves the object itself, as the repeated calls show.
TEST(ChineseCalendarTest, NextAndPreviousDay) {
    ChineseCalendar day(Day(2024, 2, 9));
    EXPECT_EQ(day.NextDay().Date(), Day(2024, 2, 10));
    EXPECT_EQ(day.NextDay().ChineseDay(), 1);
    EXPECT_EQ(day.PervDay().Date(), Day(2024, 2, 8));
}

// Each name is preceded by a space, and a day without any gives an empty string. Lunar holidays
// come before those with a fixed Gregorian date, and those before the nth-weekday ones. The time
// of day plays no part, as the last case shows.
TEST(CalendarUtilTest, FestivalLine) {
    struct Case {
        DateTime date;
        const char* line;
    } cases[] = {
        {Day(2024, 2, 10), " 春节 国际气象节"},
        {Day(2025, 1, 29), " 春节"},
        {Day(2010, 2, 14), " 春节 情人节"},  // lunar new year on Valentine's day
        {Day(2024, 2, 4), " 立春"},
        {Day(2024, 10, 1), " 国庆节 国际音乐日"},
        {Day(2024, 5, 12), " 国际护士节 母亲节"},
        {Day(2024, 2, 9), " 除夕"},
        {Day(2024, 3, 6), ""},
        {DateTime(2025, 1, 29, 13, 45, 0), " 春节"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarUtil::GetDateFestival(c.date), c.line) << c.date.Format("yyyy-MM-dd");
}

// The date constructor throws for these days, but the festival line must come back empty instead
// of passing the exception on.
TEST(CalendarUtilTest, FestivalLineOutsideTheTableIsEmpty) {
    EXPECT_EQ(CalendarUtil::GetDateFestival(Day(2050, 1, 1)), "");
    EXPECT_EQ(CalendarUtil::GetDateFestival(Day(1899, 12, 31)), "");
}

}  // namespace
}  // namespace dova::Calendar
