/*
 * Builds the festival line by converting the date once and joining the calendar's non-empty
 * holiday texts in a fixed order.
 */
#include "core/calendar/CalendarUtil.h"

#include "core/calendar/ChineseCalendar.h"

namespace dova {

std::string CalendarUtil::GetDateFestival(const DateTime& date) {
    // Stays empty until the conversion succeeds, so the object can outlive the try block that
    // guards its construction.
    std::optional<Calendar::ChineseCalendar> calendar;
    try {
        calendar.emplace(date);
    } catch (const Calendar::ChineseCalendar::ChineseCalendarException&) {
        return "";
    }
    std::string line;
    for (const std::string& part :
         {calendar->ChineseTwentyFourDay(), calendar->ChineseCalendarHoliday(),
          calendar->DateHoliday(), calendar->WeekDayHoliday()}) {
        if (part.empty()) continue;
        line += ' ';
        line += part;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\n' ||
                             line.back() == '\r'))
        line.pop_back();
    return line;
}

}  // namespace dova
