#pragma once

#include <cstdint>

namespace vadoreru {

// The linear congruential generator of the C run-time library (srand/rand), written out so that
// scrambled files read the same on every platform and standard library.
class CrtRandom {
  public:
    explicit CrtRandom(std::uint32_t seed) : state_(seed) {}

    // The next value, 0 .. 0x7FFF.
    int Next() {
        state_ = state_ * 214013u + 2531011u;  // modulo 2^32 by unsigned wrap-around
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t state_;
};

}  // namespace vadoreru
