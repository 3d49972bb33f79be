#pragma once

#include <string>

#include "core/DateTime.h"

namespace dova {

/// Calendar texts for the lobby.
class CalendarUtil {
public:
    /// The festival line under the lobby clock: each of the solar term, the lunar festival, the
    /// Gregorian festival and the n-th-weekday festival that the date has, each after one space
    /// (" 春节 情人节"); trailing white space removed. Empty for a date the calendar cannot
    /// convert, so the lobby never fails on it.
    static std::string GetDateFestival(const DateTime& date);
};

}  // namespace dova
