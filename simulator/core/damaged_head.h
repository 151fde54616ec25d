#pragma once

#include <string>
#include <string_view>

#include "simulator/identity.h"

namespace vadoreru::sim {

// The line a glitch leaves of a sentence's beginning: its head (up to the first comma) intact,
// the next five bytes with their top bit set, then CR LF. "$PRPS,DDV,…" gives
// "$PRPS\xAC\xC4\xC4\xD6\xAC\r\n".
std::string DamagedHeadLine(std::string_view sentence);

// Decides which identity answers a receiver sends with a damaged head line in front.
class HeadDamager {
  public:
    explicit HeadDamager(HeadDamage damage) : damage_(damage) {}

    // The damaged line to send before this answer; empty when the answer goes out clean.
    std::string LineBefore(std::string_view answer);

  private:
    HeadDamage damage_;
    bool spent_ = false;  // "once" has happened
};

}  // namespace vadoreru::sim
