#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace dova::Calendar {

/// One day in both the Gregorian and the Chinese lunisolar calendar (lunar years 1900 to 2050),
/// with the Chinese names the lobby shows: lunar date, stem-branch year, month and day, zodiac
/// animal, star sign, solar term and festivals. Immutable once made.
class ChineseCalendar {
public:
    /// The only failure of the calendar; carries one of its fixed messages.
    class ChineseCalendarException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// A Gregorian festival on a fixed day.
    struct SolarHolidayStruct {
        int Month;
        int Day;
        int Recess;  // 1 on statutory days off
        std::string_view HolidayName;
    };
    /// A festival on a fixed lunar day.
    struct LunarHolidayStruct {
        int Month;
        int Day;
        int Recess;
        std::string_view HolidayName;
    };
    /// A festival on the n-th weekday of a month.
    struct WeekHolidayStruct {
        int Month;
        int WeekAtMonth;
        int WeekDay;  // 1 Sunday to 7 Saturday
        std::string_view HolidayName;
    };

    static constexpr int MinYear = 1900;
    static constexpr int MaxYear = 2050;
    static constexpr int GanZhiStartYear = 1864;
    static constexpr int AnimalStartYear = 1900;
    /// 1900-01-30 and 2049-12-31 (00:00:00): the range of the date constructor.
    static const DateTime MinDay;
    static const DateTime MaxDay;
    /// 1899-12-22, a 甲子 day.
    static const DateTime GanZhiStartDay;
    /// One word per lunar year from 1900: bits 0-3 the leap month (0 for none), bit 16 - m set
    /// when month m has 30 days, bit 16 set when the leap month has 30 days.
    static const std::array<std::int32_t, 151> LunarDateArray;

    /// The day of a Gregorian date and time; throws "超出可转换的日期" outside MinDay .. MaxDay
    /// (time of day included).
    explicit ChineseCalendar(const DateTime& date);
    /// The day of a lunar date; throws "非法农历日期" for a year, month, day or leap flag that
    /// cannot be, and "不合法的农历日期" for a day past the end of its month.
    ChineseCalendar(int cy, int cm, int cd, bool leapMonthFlag);

    /// The following and the preceding Gregorian day.
    ChineseCalendar NextDay() const;
    ChineseCalendar PervDay() const;

    /// The Gregorian date, time of day removed.
    const DateTime& Date() const noexcept { return _date; }
    /// 0 Sunday to 6 Saturday.
    int WeekDay() const noexcept { return _date.DayOfWeek(); }
    /// "星期日" to "星期六".
    std::string WeekDayStr() const;
    /// "公元" followed by the long Chinese date ("公元2024年2月10日").
    std::string DateString() const;
    /// Whether the Gregorian year is a leap year.
    bool IsLeapYear() const noexcept { return DateTime::IsLeapYear(_date.Year()); }

    int ChineseYear() const noexcept { return _cYear; }
    int ChineseMonth() const noexcept { return _cMonth; }
    /// 1 to 30; 0 only for MinDay.
    int ChineseDay() const noexcept { return _cDay; }
    bool IsChineseLeapMonth() const noexcept { return _cIsLeapMonth; }
    bool IsChineseLeapYear() const noexcept { return _cIsLeapYear; }

    /// The four digits of the lunar year in Chinese numerals, then "年" ("二○二四年").
    std::string ChineseYearString() const;
    /// "正月" .. "腊月".
    std::string ChineseMonthString() const;
    /// "初一" .. "三十"; empty for day 0.
    std::string ChineseDayString() const;
    /// "农历" + year + ("闰" in a leap month) + month + day.
    std::string ChineseDateString() const;

    std::string GanZhiYearString() const;
    std::string GanZhiMonthString() const;
    std::string GanZhiDayString() const;
    std::string GanZhiDateString() const;

    /// The zodiac animal of the lunar year, 1 (rat) to 12 (pig).
    int Animal() const noexcept;
    std::string AnimalString() const;
    /// The Western star sign of the Gregorian month and day ("白羊座" ...).
    std::string Constellation() const;
    /// The solar term that falls on the date, or empty text.
    std::string ChineseTwentyFourDay() const;
    /// The lunar festival of the date ("除夕" on the last day of month 12), or empty text.
    std::string ChineseCalendarHoliday() const;
    /// The Gregorian festival of the date, or empty text.
    std::string DateHoliday() const;
    /// The n-th-weekday festival of the date, or empty text.
    std::string WeekDayHoliday() const;

    /// Days of lunar year y (1900 to 2050).
    static int GetChineseYearDays(int year);
    /// The leap month of lunar year y, 0 when it has none.
    static int GetChineseLeapMonth(int year);
    /// Days of the leap month of y, 0 when it has none.
    static int GetChineseLeapMonthDays(int year);
    /// Days of regular month m (1 to 12) of y.
    static int GetChineseMonthDays(int year, int month);

private:
    DateTime _date;
    int _cYear = 0;
    int _cMonth = 0;
    int _cDay = 0;
    bool _cIsLeapMonth = false;
    bool _cIsLeapYear = false;
};

}  // namespace dova::Calendar
