#pragma once

#include <cstdint>

namespace vadoreru {

// Calendar arithmetic in universal time, whatever the program's time zone (never through TZ or
// the C library's local time): the one place the receivers' dates and times are converted.

// A date of the proleptic Gregorian calendar: month 1 .. 12, day within its month.
bool IsValidDate(int year, int month, int day);

// Days from 1 January 1970 to the date (negative before it).
std::int64_t DaysSinceEpoch(int year, int month, int day);

// Seconds since 1970 of a date and time of day; a second of 60 (a leap second) counts as the next
// minute's first.
std::int64_t UtcSecondsOf(int year, int month, int day, int hour, int minute, int second);

// Receivers that send two-digit years mean 20xx below this, 19xx from it on.
inline constexpr int kTwoDigitYearPivot = 38;
inline constexpr int FullYearOf(int twoDigitYear) {
    return twoDigitYear + (twoDigitYear < kTwoDigitYearPivot ? 2000 : 1900);
}

// A time as universal-time calendar fields.
struct UtcDateTime {
    int year;
    unsigned month;  // 1 .. 12
    unsigned day;    // 1 .. 31
    int dayOfYear;   // 1 .. 366
    long hour;
    long minute;
    long second;
};
UtcDateTime SplitUtc(std::int64_t utcSeconds);

}  // namespace vadoreru
