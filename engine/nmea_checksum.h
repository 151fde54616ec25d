#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vadoreru {

// The NMEA 0183 checksum: the exclusive-or of the given bytes.
std::uint8_t NmeaChecksum(std::string_view bytes);

// The checksum as it is written on the wire: "*" and two upper-case hexadecimal digits.
std::string ChecksumText(std::uint8_t checksum);

}  // namespace vadoreru
