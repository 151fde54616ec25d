#pragma once

#include <cstdint>

namespace vadoreru {

// When attribute logging starts its cycles: cycle k at start + k × interval on the monotonic
// clock, the first at the start. A cycle still in flight at its successor's time delays only that
// successor, which starts as soon as it may; the slots missed meanwhile are skipped, never made up
// in a burst, so the log keeps its phase and never drifts.
class LogSchedule {
  public:
    LogSchedule(std::int64_t startMs, std::int64_t intervalMs);

    std::int64_t NextDueMs() const { return startMs_ + next_ * intervalMs_; }
    bool Due(std::int64_t nowMs) const { return nowMs >= NextDueMs(); }
    // A cycle starts now: the next one is due at the first slot after now.
    void Started(std::int64_t nowMs);
    std::int64_t IntervalMs() const { return intervalMs_; }

  private:
    std::int64_t startMs_;
    std::int64_t intervalMs_;
    std::int64_t next_ = 0;
};

}  // namespace vadoreru
