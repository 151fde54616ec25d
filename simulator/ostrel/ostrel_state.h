#pragma once

#include <cstdint>
#include <vector>

#include "simulator/core/bytes.h"
#include "simulator/identity.h"

namespace vadoreru::sim {

// One serial port of an Ostrel receiver as its port sentences describe it.
struct OstrelPort {
    int port = 0;
    char direction = 'T';  // 'T' transmits, 'R' receives
    int mode = 0;          // 0 off; 1 RTCM, 2 NMEA in, 3 broadcast, 4 diagnostic messages
    int rate = 6;          // 1 = 300 baud … 8 = 38400 baud
    int lineCode = 4;      // parity (0 even, 1 odd, 2 none) times two plus the stop-bit flag
};

struct OstrelState {
    Identity identity;
    bool mkV = false;
    std::vector<OstrelPort> ports;
    bool autoStations = false;

    // The download: 0 normal, 1 prepared, 2 receiving blocks.
    int downloadMode = 0;
    Bytes image;
    bool imageComplete = false;
    int imagesInstalled = 0;

    int HighestChannel() const { return mkV ? 32 : 16; }
    // Station numbers take four digits in firmware 1.02 and 1.03, three in the others.
    int StationWidth() const;
    Channel* FindChannel(int number);
};

}  // namespace vadoreru::sim
