#pragma once

#include "platform/core/clock.h"
#include "platform/core/crt_random.h"

namespace vadoreru {

// Random numbers for things like timer identifiers: the C run-time generator seeded from the
// clock's wall time, so that a test on virtual time repeats exactly.
class RandomSource {
  public:
    explicit RandomSource(const Clock& clock)
        : generator_(static_cast<std::uint32_t>(clock.UtcSeconds())) {}

    // 0 .. 0x7FFF.
    int Next() { return generator_.Next(); }

  private:
    CrtRandom generator_;
};

}  // namespace vadoreru
