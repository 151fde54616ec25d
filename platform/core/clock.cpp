/*
 * Reads the steady clock for intervals, which changes to the wall clock do not disturb, and the
 * system clock for the date.
 */
#include "platform/core/clock.h"

#include <chrono>

namespace vadoreru {

std::int64_t SystemClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vadoreru
