#pragma once

#include <cstdint>

namespace vadoreru {

// The only source of time for feature code. Real time in the programs, virtual time in tests,
// where the clock jumps to the next timer whenever nothing else is pending.
class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic milliseconds since an arbitrary start.
    virtual std::int64_t NowMs() const = 0;
    // Wall-clock time: seconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t UtcSeconds() const = 0;
};

class SystemClock final : public Clock {
  public:
    std::int64_t NowMs() const override;
    std::int64_t UtcSeconds() const override;
};

// Time that moves only when told to. Its wall clock starts at a fixed moment and moves with it.
class VirtualClock final : public Clock {
  public:
    // 2026-01-01 00:00:00 UTC: a fixed start makes runs repeat.
    static constexpr std::int64_t kDefaultUtcStart = 1767225600;

    explicit VirtualClock(std::int64_t utcStart = kDefaultUtcStart) : utcStart_(utcStart) {}

    std::int64_t NowMs() const override { return nowMs_; }
    std::int64_t UtcSeconds() const override { return utcStart_ + nowMs_ / 1000; }

    // Moves forward to t; never backwards.
    void AdvanceTo(std::int64_t t) {
        if (t > nowMs_) nowMs_ = t;
    }
    void Advance(std::int64_t ms) { AdvanceTo(nowMs_ + ms); }

  private:
    std::int64_t utcStart_;
    std::int64_t nowMs_ = 0;
};

}  // namespace vadoreru
