#pragma once

#include <string>
#include <string_view>

namespace vadoreru::sim {

inline constexpr int kHexEndOfFile = 1;

// What a receiver makes of one Intel-hex record line: ':', the byte count, a 16-bit address, the
// record type (0 .. 5), the data bytes and a checksum that brings the sum of all bytes to 0.
struct HexRecordCheck {
    bool valid = false;
    int type = -1;
    std::string problem;  // for the receiver's error line when not valid
};

HexRecordCheck CheckHexRecord(std::string_view line);

}  // namespace vadoreru::sim
