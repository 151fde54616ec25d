#pragma once

#include <cstddef>
#include <string>

#include "platform/core/clock.h"
#include "simulator/identity.h"

namespace vadoreru::sim {

// What a chatty receiver says unasked, one line at a time and in turn. An Ostrel or a Zemba
// passes on its GPS's sentences ($GPGGA with the receiver's clock and position, then the two
// $GPGSV pages), with checksums and CR LF; a Vorrin reports what it tracks in plain text lines
// ended by CR, with no word the answers' rules look for ("=", "OK", "ERR", "WARN", prompts).
class ChatterLines {
  public:
    ChatterLines(const Identity& identity, const Clock& clock);

    std::string Next();

  private:
    std::string NextSentence();
    std::string NextTextLine();

    const Identity identity_;
    const Clock& clock_;
    std::size_t turn_ = 0;
};

}  // namespace vadoreru::sim
