#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/loop_driver.h"

namespace vadoreru {

class ScriptedUser;

// A scenario went wrong: an unexpected or unanswered modal, a budget exceeded, nothing left to
// wait for. The text names the modal stack and the virtual time.
class ScenarioFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs an event loop on virtual time: whenever nothing is ready, the scripted user gets the
// top-most modal, and if it has nothing to do the clock jumps to the next timer. A scenario that
// would wait forever, or runs past its budgets, fails at once.
class VirtualTimeDriver final : public LoopDriver {
  public:
    struct Budget {
        std::int64_t virtualMs = 24 * 3600 * 1000;  // a day of virtual time
        std::uint64_t events = 10'000'000;
    };

    VirtualTimeDriver(EventLoop& loop, VirtualClock& clock, ScriptedUser* user = nullptr);
    ~VirtualTimeDriver() override;

    void SetBudget(Budget budget) { budget_ = budget; }
    void SetUser(ScriptedUser* user) { user_ = user; }

    void RunUntil(const std::function<bool()>& done) override;
    void Wake() override {}

    // Lets virtual time pass while everything due runs.
    void RunFor(std::int64_t ms);
    // Runs what is ready now, without moving the clock.
    void RunReady();

    [[noreturn]] void Fail(const std::string& why) const;

  private:
    // Nothing is ready now: let the user act or move the clock. Returns false when time may not
    // move past limit (RunFor's end).
    void Idle(std::optional<std::int64_t> limit);
    void CheckBudget() const;

    EventLoop& loop_;
    VirtualClock& clock_;
    ScriptedUser* user_;
    Budget budget_;
    std::uint64_t eventsAtStart_;
};

}  // namespace vadoreru
