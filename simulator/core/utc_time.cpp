/*
 * Breaks seconds since 1970 into calendar fields and formats such fields as a stamp.
 */
#include "simulator/core/utc_time.h"

#include <ctime>

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

UtcTime BreakDownUtc(std::int64_t secondsSince1970) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm parts{};
    // gmtime_r fails when the year does not fit its field; the result is then the default,
    // 1970-01-01 00:00:00.
    if (gmtime_r(&t, &parts) == nullptr) return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::string LogStamp(const UtcTime& t) {
    return FormatWire("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
}

}  // namespace vadoreru::sim
