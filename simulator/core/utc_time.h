#pragma once

#include <cstdint>
#include <string>

namespace vadoreru::sim {

// A moment in universal time, broken down with gmtime_r (never through the time zone).
struct UtcTime {
    int year = 1970;
    int month = 1;  // 1 .. 12
    int day = 1;    // 1 .. 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

UtcTime BreakDownUtc(std::int64_t secondsSince1970);

// "YYYY-MM-DD HH:MM:SS", the receivers' log stamp.
std::string LogStamp(const UtcTime& t);

}  // namespace vadoreru::sim
