/*
 * Converts between Gregorian dates and the Chinese lunisolar calendar and turns the result into
 * display texts. Both constructors fill the same fields, one from a Gregorian date and one from a
 * lunar year, month and day, by adding up month lengths that Word reads from a packed table. The
 * text methods then work from those fields: the year, month and animal names follow the lunar
 * date, while the constellation, solar term and stem-branch day follow _date. Dates outside the
 * supported range throw ChineseCalendarException.
 */
#include "core/calendar/ChineseCalendar.h"

#include <bit>

namespace dova::Calendar {

namespace {

constexpr std::array<std::string_view, 10> kGan = {"甲", "乙", "丙", "丁", "戊",
                                                   "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> kZhi = {"子", "丑", "寅", "卯", "辰", "巳",
                                                   "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<std::string_view, 12> kAnimal = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                      "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr std::array<std::string_view, 10> kNStr1 = {"日", "一", "二", "三", "四",
                                                     "五", "六", "七", "八", "九"};
constexpr std::array<std::string_view, 4> kNStr2 = {"初", "十", "廿", "卅"};
constexpr std::array<std::string_view, 10> kHZNum = {"○",  "一", "二", "三", "四",
                                                     "五", "六", "七", "八", "九"};
// Index 0 is a filler, so months 1 to 12 index the table directly.
constexpr std::array<std::string_view, 13> kMonthString = {"出错", "正月",   "二月", "三月", "四月",
                                                           "五月", "六月",   "七月", "八月", "九月",
                                                           "十月", "十一月", "腊月"};
constexpr std::array<std::string_view, 12> kConstellationName = {
    "白羊座", "金牛座", "双子座", "巨蟹座", "狮子座", "处女座",
    "天秤座", "天蝎座", "射手座", "摩羯座", "水瓶座", "双鱼座"};
constexpr std::array<std::string_view, 7> kWeekDayStr = {"星期日", "星期一", "星期二", "星期三",
                                                         "星期四", "星期五", "星期六"};

// Minutes from the start of the solar year to each solar term.
constexpr std::array<int, 24> kSTermInfo = {
    0,      21208,  42467,  63836,  85337,  107014, 128867, 150921, 173149, 195551, 218072, 240693,
    263343, 285989, 308563, 331033, 353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758};
constexpr std::array<std::string_view, 24> kSolarTerm = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

using Solar = ChineseCalendar::SolarHolidayStruct;
using Lunar = ChineseCalendar::LunarHolidayStruct;
using Week = ChineseCalendar::WeekHolidayStruct;

// DateHoliday returns the first match, so a day with several festivals needs them in one entry,
// separated by spaces.
constexpr Solar kSHolidayInfo[] = {
    {1, 1, 1, "元旦"},
    {2, 2, 0, "世界湿地日"},
    {2, 10, 0, "国际气象节"},
    {2, 14, 0, "情人节"},
    {3, 1, 0, "国际海豹日"},
    {3, 5, 0, "学雷锋纪念日"},
    {3, 8, 0, "妇女节"},
    {3, 12, 0, "植树节"},
    {3, 14, 0, "国际警察日"},
    {3, 15, 0, "消费者权益日"},
    {3, 17, 0, "中国国医节 国际航海日"},
    {3, 21, 0, "世界森林日 消除种族歧视国际日 世界儿歌日"},
    {3, 22, 0, "世界水日"},
    {3, 24, 0, "世界防治结核病日"},
    {4, 1, 0, "愚人节"},
    {4, 7, 0, "世界卫生日"},
    {4, 22, 0, "世界地球日"},
    {5, 1, 1, "劳动节"},
    {5, 2, 1, "劳动节假日"},
    {5, 3, 1, "劳动节假日"},
    {5, 4, 0, "青年节"},
    {5, 8, 0, "世界红十字日"},
    {5, 12, 0, "国际护士节"},
    {5, 31, 0, "世界无烟日"},
    {6, 1, 0, "国际儿童节"},
    {6, 5, 0, "世界环境保护日"},
    {6, 26, 0, "国际禁毒日"},
    {7, 1, 0, "建党节 香港回归纪念 世界建筑日"},
    {7, 11, 0, "世界人口日"},
    {8, 1, 0, "建军节"},
    {8, 8, 0, "中国男子节 父亲节"},
    {8, 15, 0, "抗日战争胜利纪念"},
    {9, 10, 0, "教师节"},
    {9, 18, 0, "九·一八事变纪念日"},
    {9, 20, 0, "国际爱牙日"},
    {9, 27, 0, "世界旅游日"},
    {9, 28, 0, "孔子诞辰"},
    {10, 1, 1, "国庆节 国际音乐日"},
    {10, 2, 1, "国庆节假日"},
    {10, 3, 1, "国庆节假日"},
    {10, 6, 0, "老人节"},
    {10, 24, 0, "联合国日"},
    {11, 10, 0, "世界青年节"},
    {11, 12, 0, "孙中山诞辰纪念"},
    {12, 1, 0, "世界艾滋病日"},
    {12, 3, 0, "世界残疾人日"},
    {12, 20, 0, "澳门回归纪念"},
    {12, 24, 0, "平安夜"},
    {12, 25, 0, "圣诞节"},
};

// The last day of month 12 is not listed because its number varies; ChineseCalendarHoliday works
// it out.
constexpr Lunar kLHolidayInfo[] = {
    {1, 1, 1, "春节"},
    {1, 15, 0, "元宵节"},
    {5, 5, 0, "端午节"},
    {7, 7, 0, "七夕情人节"},
    {7, 15, 0, "中元节 盂兰盆节"},
    {8, 15, 0, "中秋节"},
    {9, 9, 0, "重阳节"},
    {12, 8, 0, "腊八节"},
    {12, 23, 0, "北方小年(扫房)"},
    {12, 24, 0, "南方小年(掸尘)"},
};

// The numbers are the month, the occurrence within it and the weekday with Sunday as 1: {11, 4, 5}
// is the fourth Thursday of November.
constexpr Week kWHolidayInfo[] = {
    {5, 2, 1, "母亲节"},
    {5, 3, 1, "全国助残日"},
    {6, 3, 1, "父亲节"},
    {9, 3, 3, "国际和平日"},
    {9, 4, 1, "国际聋人节"},
    {10, 1, 2, "国际住房日"},
    {10, 1, 4, "国际减轻自然灾害日"},
    {11, 4, 5, "感恩节"},
};

constexpr const char* kOutOfRange = "超出可转换的日期";
constexpr const char* kIllegal = "非法农历日期";
constexpr const char* kInvalidDay = "不合法的农历日期";

// Gives the packed description of one lunar year. Bits 0 to 3 hold the leap month's number, 0 for
// none; bits 15 down to 4 stand for months 1 to 12, set for 30 days and clear for 29; bit 16 does
// the same for the leap month. The range check keeps the index inside the table.
std::int32_t Word(int year) {
    if (year < ChineseCalendar::MinYear || year > ChineseCalendar::MaxYear)
        throw ChineseCalendar::ChineseCalendarException(kIllegal);
    return ChineseCalendar::LunarDateArray[static_cast<std::size_t>(year - 1900)];
}

// Names position i of the 60-step cycle by running the ten stems and twelve branches side by side:
// 0 gives 甲子, 40 gives 甲辰 and 59 gives 癸亥. i must not be negative, as the remainders are used as
// indexes.
std::string GanZhi(int i) {
    std::string s(kGan[static_cast<std::size_t>(i % 10)]);
    s += kZhi[static_cast<std::size_t>(i % 12)];
    return s;
}

}  // namespace

// The day before day 1 of month 1 of MinYear, so day offsets from it count from 1. MinDay itself
// converts to day 0, for which ChineseDayString returns an empty text.
const DateTime ChineseCalendar::MinDay(1900, 1, 30);
const DateTime ChineseCalendar::MaxDay(2049, 12, 31);
const DateTime ChineseCalendar::GanZhiStartDay(1899, 12, 22);

int ChineseCalendar::GetChineseLeapMonth(int year) {
    return Word(year) & 0xF;
}

int ChineseCalendar::GetChineseLeapMonthDays(int year) {
    std::int32_t w = Word(year);
    // Bit 16 has a meaning only in a year with a leap month.
    if ((w & 0xF) == 0) return 0;
    return (w & 0x10000) ? 30 : 29;
}

int ChineseCalendar::GetChineseMonthDays(int year, int month) {
    if (month < 1 || month > 12) throw ChineseCalendarException(kIllegal);
    // Month 1 tests bit 15 and month 12 tests bit 4.
    return (Word(year) & (1 << (16 - month))) ? 30 : 29;
}

int ChineseCalendar::GetChineseYearDays(int year) {
    std::int32_t w = Word(year);
    // Twelve months of 29 days make 348, and each set month bit adds one day.
    return 348 + std::popcount(static_cast<std::uint32_t>(w & 0xFFF0)) +
           GetChineseLeapMonthDays(year);
}

// Counts the days since MinDay, then takes off whole years and whole months until the rest fits in
// one month; that rest is the day.
ChineseCalendar::ChineseCalendar(const DateTime& date) {
    if (date < MinDay || date > MaxDay) throw ChineseCalendarException(kOutOfRange);
    _date = date.Date();
    int n = static_cast<int>((_date - MinDay).count() / DateTime::TicksPerDay);

    int year = MinYear;
    for (; year <= MaxYear; ++year) {
        int r = n - GetChineseYearDays(year);
        // A remainder of 0 is still the last day of this year: in a year of 354 days, n = 354
        // stops here and n = 355 moves on as day 1 of the next.
        if (r < 1) break;
        n = r;
    }
    _cYear = year;

    int leap = GetChineseLeapMonth(year);
    _cIsLeapYear = leap > 0;
    _cIsLeapMonth = false;
    bool leapTaken = false;
    for (int m = 1; m <= 12; ++m) {
        int length;
        // The leap month comes right after the month whose number it shares. With leap 4 the
        // passes run 4, leap 4, 5: m is set back to 4, the loop raises it to 5 again, and
        // leapTaken stops a second leap pass.
        if (leap > 0 && m == leap + 1 && !leapTaken) {
            _cIsLeapMonth = true;
            leapTaken = true;
            length = GetChineseLeapMonthDays(year);
            m = leap;
        } else {
            _cIsLeapMonth = false;
            length = GetChineseMonthDays(year, m);
        }
        if (n - length < 1) {
            _cMonth = m;
            _cDay = n;
            return;
        }
        n -= length;
    }
    // Unreachable for a table that is consistent with the date range.
    throw ChineseCalendarException(kOutOfRange);
}

// Adds up the days before the given month and then the day itself, the reverse of the conversion
// above. leapMonthFlag is accepted only for the month that is the year's leap month.
ChineseCalendar::ChineseCalendar(int cy, int cm, int cd, bool leapMonthFlag) {
    if (cy < MinYear || cy > MaxYear || cm < 1 || cm > 12 || cd < 1 || cd > 30)
        throw ChineseCalendarException(kIllegal);
    int leap = GetChineseLeapMonth(cy);
    if (leapMonthFlag && cm != leap) throw ChineseCalendarException(kIllegal);
    _cYear = cy;
    _cMonth = cm;
    _cDay = cd;
    _cIsLeapYear = leap > 0;
    _cIsLeapMonth = leapMonthFlag && cm == leap;

    int n = 0;
    for (int y = MinYear; y < cy; ++y) n += GetChineseYearDays(y);
    for (int m = 1; m < cm; ++m) n += GetChineseMonthDays(cy, m);
    // Months after the leap month have it behind them as well.
    if (leap > 0 && cm > leap) n += GetChineseLeapMonthDays(cy);
    // The leap month follows the ordinary month of the same number, which the loop above left out.
    if (_cIsLeapMonth) n += GetChineseMonthDays(cy, cm);

    int length = _cIsLeapMonth ? GetChineseLeapMonthDays(cy) : GetChineseMonthDays(cy, cm);
    // Day 30 passes the first range check but does not exist in a month of 29 days.
    if (cd > length) throw ChineseCalendarException(kInvalidDay);
    _date = MinDay.AddDays(n + cd);
}

// Converts afresh, so a step beyond MinDay or MaxDay throws.
ChineseCalendar ChineseCalendar::NextDay() const {
    return ChineseCalendar(_date.AddDays(1));
}
ChineseCalendar ChineseCalendar::PervDay() const {
    return ChineseCalendar(_date.AddDays(-1));
}

std::string ChineseCalendar::WeekDayStr() const {
    return std::string(kWeekDayStr[static_cast<std::size_t>(WeekDay())]);
}

std::string ChineseCalendar::DateString() const {
    return "公元" + _date.Format("yyyy年M月d日");
}

std::string ChineseCalendar::ChineseYearString() const {
    std::string s;
    int digits[4] = {_cYear / 1000 % 10, _cYear / 100 % 10, _cYear / 10 % 10, _cYear % 10};
    for (int d : digits) s += kHZNum[static_cast<std::size_t>(d)];
    return s + "年";
}

std::string ChineseCalendar::ChineseMonthString() const {
    return std::string(kMonthString[static_cast<std::size_t>(_cMonth)]);
}

// Joins a tens sign and a unit, so 5 gives 初五 and 21 gives 廿一. The round tens have their own
// cases, because unit 0 in the table is 日.
std::string ChineseCalendar::ChineseDayString() const {
    switch (_cDay) {
        case 0:
            return "";
        case 10:
            return "初十";
        case 20:
            return "二十";
        case 30:
            return "三十";
        default: {
            std::string s(kNStr2[static_cast<std::size_t>(_cDay / 10)]);
            s += kNStr1[static_cast<std::size_t>(_cDay % 10)];
            return s;
        }
    }
}

std::string ChineseCalendar::ChineseDateString() const {
    return "农历" + ChineseYearString() + (_cIsLeapMonth ? "闰" : "") + ChineseMonthString() +
           ChineseDayString();
}

std::string ChineseCalendar::GanZhiYearString() const {
    return GanZhi((_cYear - GanZhiStartYear) % 60) + "年";
}

std::string ChineseCalendar::GanZhiMonthString() const {
    // The branches are fixed to the months: month 1 takes 寅 at index 2, month 10 takes 亥 at index
    // 11, and months 11 and 12 wrap round to 子 and 丑.
    std::string_view zhi = _cMonth > 10 ? kZhi[static_cast<std::size_t>(_cMonth - 11)]
                                        : kZhi[static_cast<std::size_t>(_cMonth + 1)];
    // The stem of month 1 depends on the year's stem and repeats every five years. A 甲 year has s
    // = 0 and offset 1, so month 1 gets index 2, 丙, and the month is 丙寅.
    static constexpr int kOffset[10] = {1, 3, 5, 7, -1, 1, 3, 5, 7, -1};
    int s = ((_cYear - GanZhiStartYear) % 60) % 10;
    int k = kOffset[s];
    std::string out(kGan[static_cast<std::size_t>(((k + _cMonth) % 10 + 10) % 10)]);
    out += zhi;
    return out + "月";
}

std::string ChineseCalendar::GanZhiDayString() const {
    // Never negative, since GanZhiStartDay lies before MinDay. 31 January 1900 is 40 days on and
    // gives 甲辰.
    auto days = (_date - GanZhiStartDay).count() / DateTime::TicksPerDay;
    return GanZhi(static_cast<int>(days % 60)) + "日";
}

std::string ChineseCalendar::GanZhiDateString() const {
    return GanZhiYearString() + GanZhiMonthString() + GanZhiDayString();
}

// The animal changes with the lunar new year, like the stem-branch year.
int ChineseCalendar::Animal() const noexcept {
    // The second remainder keeps the result within 1 to 12 even for a year before AnimalStartYear.
    return ((_cYear - AnimalStartYear) % 12 + 12) % 12 + 1;
}

std::string ChineseCalendar::AnimalString() const {
    return std::string(kAnimal[static_cast<std::size_t>(Animal() - 1)]);
}

std::string ChineseCalendar::Constellation() const {
    // Month and day become one comparable number, 21 March being 321. The sign at index 9 spans
    // the new year, so it takes both ends of the range, and the last two branches only see 120 to
    // 320.
    int v = _date.Month() * 100 + _date.Day();
    int index;
    if (v >= 321 && v <= 419)
        index = 0;
    else if (v >= 420 && v <= 520)
        index = 1;
    else if (v >= 521 && v <= 620)
        index = 2;
    else if (v >= 621 && v <= 722)
        index = 3;
    else if (v >= 723 && v <= 822)
        index = 4;
    else if (v >= 823 && v <= 922)
        index = 5;
    else if (v >= 923 && v <= 1022)
        index = 6;
    else if (v >= 1023 && v <= 1121)
        index = 7;
    else if (v >= 1122 && v <= 1221)
        index = 8;
    else if (v < 120 || v > 1221)
        index = 9;
    else if (v <= 218)
        index = 10;
    else
        index = 11;
    return std::string(kConstellationName[static_cast<std::size_t>(index)]);
}

// Estimates each term's moment from a base in January 1900, a mean year length and the term's
// offset in minutes. For 1900, term 1 lies 21208 minutes, or 14 days 17:28, after 6 January 02:05:
// 20 January 19:33, 大寒.
std::string ChineseCalendar::ChineseTwentyFourDay() const {
    static const DateTime baseDate(1900, 1, 6, 2, 5, 0);
    int year = _date.Year();
    for (std::size_t k = 0; k < kSTermInfo.size(); ++k) {
        double minutes = 525948.76 * (year - 1900) + kSTermInfo[k];
        DateTime moment = baseDate.AddMinutes(minutes);
        // Only the day counts; the time of day is dropped.
        if (moment.DayOfYear() == _date.DayOfYear()) return std::string(kSolarTerm[k]);
    }
    return "";
}

std::string ChineseCalendar::ChineseCalendarHoliday() const {
    // Festivals belong to the ordinary month, so a leap month does not repeat them.
    if (_cIsLeapMonth) return "";
    std::string result;
    for (const auto& h : kLHolidayInfo) {
        if (h.Month == _cMonth && h.Day == _cDay) {
            result = h.HolidayName;
            break;
        }
    }
    // New Year's Eve is day 29 or 30 depending on the year, so the month length decides.
    if (_cMonth == 12 && _cDay == GetChineseMonthDays(_cYear, 12)) result = "除夕";
    return result;
}

std::string ChineseCalendar::DateHoliday() const {
    int month = _date.Month();
    int day = _date.Day();
    for (const auto& h : kSHolidayInfo)
        if (h.Month == month && h.Day == day) return std::string(h.HolidayName);
    return "";
}

// Works out which day of the month each matching rule falls on and compares it with the date.
// Weekdays count from Sunday as 1, as in the table.
std::string ChineseCalendar::WeekDayHoliday() const {
    int month = _date.Month();
    int weekDay = _date.DayOfWeek() + 1;
    int first = DateTime(_date.Year(), month, 1).DayOfWeek() + 1;
    // Days in the month's first, possibly partial, week, which ends on Saturday.
    int firstWeekDays = 8 - first;
    for (const auto& h : kWHolidayInfo) {
        if (h.Month != month || h.WeekDay != weekDay) continue;
        // A weekday earlier than that of the 1st is absent from the first week, so its count
        // starts a week later. With the 1st on a Wednesday, first is 4 and firstWeekDays is 4; the
        // second Sunday is 7 + 1 + 4 = 12. With the 1st on a Tuesday, the fourth Thursday is 5 + 5
        // + 14 = 24.
        int day = h.WeekDay < first ? (h.WeekAtMonth - 1) * 7 + h.WeekDay + firstWeekDays
                                    : h.WeekDay + firstWeekDays + (h.WeekAtMonth - 2) * 7;
        if (day == _date.Day()) return std::string(h.HolidayName);
    }
    return "";
}

}  // namespace dova::Calendar
