#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "simulator/identity.h"

namespace vadoreru::sim {

// A sentence the receiver puts out by itself: every periodS seconds (0: off), next at nextMs.
struct ZembaOutput {
    int periodS = 0;
    std::int64_t nextMs = 0;
};

struct ZembaState {
    Identity identity;
    std::map<char, int> portBaud;                      // 'B' command port, 'A' data port
    std::map<char, std::vector<std::string>> formats;  // output streams per port
    bool sitesAuto = false;
    bool glonassAuto = false;
    std::int64_t tunedAtMs = -60000;  // the demodulator locks a few seconds after tuning
    ZembaOutput status;
    ZembaOutput position;
    ZembaOutput debug;

    const Channel* TunedChannel() const;
    // 0 idle … 5 tracking, one step a second after tuning.
    int TrackingState(std::int64_t nowMs) const;
};

// A receiver fresh from the factory (or from its factory-defaults command).
ZembaState MakeZembaState(const Identity& identity);

// The sentences the receiver sends by itself, framed with checksum and CR LF.
std::string ZembaStatusSentence(const ZembaState& state, std::int64_t nowMs,
                                std::int64_t utcSeconds);
std::string ZembaPositionSentence(const ZembaState& state, std::int64_t utcSeconds);
std::string ZembaDebugSentence(std::string_view text);

}  // namespace vadoreru::sim
