/*
 * Keeps cycles on a fixed grid of slots counted from the start time.
 */
#include "tools/log_schedule.h"

#include <algorithm>

namespace vadoreru {

LogSchedule::LogSchedule(std::int64_t startMs, std::int64_t intervalMs)
    : startMs_(startMs), intervalMs_(std::max<std::int64_t>(intervalMs, 1)) {}

void LogSchedule::Started(std::int64_t nowMs) {
    const std::int64_t slot = nowMs <= startMs_ ? 0 : (nowMs - startMs_) / intervalMs_;
    // With start 0 and interval 10, a cycle started at 35 is in slot 3, so the next is due at 40.
    next_ = std::max(next_ + 1, slot + 1);
}

}  // namespace vadoreru
