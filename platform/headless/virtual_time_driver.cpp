/*
 * Runs an event loop on a virtual clock, so a scenario takes no real waiting time. RunUntil and
 * RunFor dispatch events until none is ready, then call Idle, which lets the scripted user act or
 * moves the clock. RunReady dispatches without doing either. The driver is attached to the loop
 * from construction to destruction, so the loop must outlive it.
 */
#include "platform/headless/virtual_time_driver.h"

#include "platform/headless/scripted_user.h"

namespace vadoreru {

// Events dispatched before this point are not charged to the event budget.
VirtualTimeDriver::VirtualTimeDriver(EventLoop& loop, VirtualClock& clock, ScriptedUser* user)
    : loop_(loop), clock_(clock), user_(user), eventsAtStart_(loop.EventsDispatched()) {
    loop_.SetDriver(this);
}

VirtualTimeDriver::~VirtualTimeDriver() {
    loop_.SetDriver(nullptr);
}

void VirtualTimeDriver::RunUntil(const std::function<bool()>& done) {
    // Tested before each event, so the run stops as soon as the condition holds and may leave
    // events queued.
    while (!done()) {
        if (loop_.DispatchOne()) {
            CheckBudget();
            continue;
        }
        Idle(std::nullopt);
    }
}

void VirtualTimeDriver::RunFor(std::int64_t ms) {
    const std::int64_t end = clock_.NowMs() + ms;
    for (;;) {
        if (loop_.DispatchOne()) {
            CheckBudget();
            continue;
        }
        if (clock_.NowMs() >= end) {
            // Time is up; a modal still open is the test's business, not a failure.
            if (user_ && loop_.TopModal()) {
                const auto outcome = user_->Act(loop_, loop_.TopModal());
                // The action may have made new events ready, so they are dispatched before
                // returning, still at the end time.
                if (outcome == ScriptedUser::Outcome::kActed) continue;
                if (outcome == ScriptedUser::Outcome::kRefused) {
                    Fail("a user could not " + user_->RefusedStep());
                }
            }
            return;
        }
        Idle(end);
    }
}

void VirtualTimeDriver::RunReady() {
    while (loop_.DispatchOne())
        CheckBudget();
}

void VirtualTimeDriver::Idle(std::optional<std::int64_t> limit) {
    ModalEntry* top = loop_.TopModal();
    if (user_) {
        switch (user_->Act(loop_, top)) {
            case ScriptedUser::Outcome::kActed:
                return;
            case ScriptedUser::Outcome::kWaiting:
                break;
            case ScriptedUser::Outcome::kRefused:
                // Fail throws, so control does not run on into the next case.
                Fail("a user could not " + user_->RefusedStep());
            case ScriptedUser::Outcome::kNoStep:
                if (top) {
                    Fail("the " + top->Describe() +
                         " is open and the script has no answer for it (next step: " +
                         user_->NextStep() + ")");
                }
                break;
        }
    } else if (top) {
        Fail("the " + top->Describe() + " is open and no user is there to answer it");
    }
    std::optional<std::int64_t> next = loop_.NextTimerDue();
    // With the clock at 250 and a limit of 350, a timer due at 400 moves the clock only to 350.
    if (limit && (!next || *next > *limit)) next = limit;
    // With neither a timer nor a limit, nothing could ever make the caller's condition true.
    if (!next) {
        Fail(std::string("nothing is left to happen") +
             (user_ ? " (next step: " + user_->NextStep() + ")" : ""));
    }
    clock_.AdvanceTo(*next);
    CheckBudget();
}

void VirtualTimeDriver::CheckBudget() const {
    if (clock_.NowMs() > budget_.virtualMs) Fail("the scenario ran past its virtual-time budget");
    if (loop_.EventsDispatched() - eventsAtStart_ > budget_.events) {
        Fail("the scenario ran past its event budget");
    }
}

void VirtualTimeDriver::Fail(const std::string& why) const {
    throw ScenarioFailure(why + "\n  at virtual time " + std::to_string(clock_.NowMs()) +
                          " ms\n  modal stack:\n" + loop_.DescribeModalStack());
}

}  // namespace vadoreru
