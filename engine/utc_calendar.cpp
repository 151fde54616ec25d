/*
 * Converts between calendar dates and seconds since 1970, one way with integer arithmetic and the
 * other through std::chrono. The conversions to days and seconds do not check their arguments, so
 * a date from outside has to pass IsValidDate first.
 */
#include "engine/utc_calendar.h"

#include <chrono>

namespace vadoreru {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
    // The month is checked first because DaysInMonth uses it as an array index.
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

std::int64_t DaysSinceEpoch(int year, int month, int day) {
    // Counted from 1 March, so that the leap day ends a year.
    const int y = month <= 2 ? year - 1 : year;
    // Rounds down for negative years too: -1 gives era -1 and year 399 of it, not era 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    // Days before the month, counted from March: April (1) gives 155 / 5 = 31, May (2) gives 308 /
    // 5 = 61.
    const int dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

std::int64_t UtcSecondsOf(int year, int month, int day, int hour, int minute, int second) {
    return DaysSinceEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

UtcDateTime SplitUtc(std::int64_t utcSeconds) {
    using namespace std::chrono;
    const sys_seconds at{seconds{utcSeconds}};
    // Rounding down keeps the time of day non-negative before 1970: -1 becomes 31 December 1969,
    // 23:59:59.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{at - day};
    const sys_days newYear{date.year() / January / 1};
    return UtcDateTime{static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()),
                       static_cast<int>((day - newYear).count()) + 1,
                       static_cast<long>(time.hours().count()),
                       static_cast<long>(time.minutes().count()),
                       static_cast<long>(time.seconds().count())};
}

}  // namespace vadoreru
