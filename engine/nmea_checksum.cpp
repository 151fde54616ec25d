#include "engine/nmea_checksum.h"

namespace vadoreru {

std::uint8_t NmeaChecksum(std::string_view bytes) {
    std::uint8_t sum = 0;
    for (const char c : bytes)
        sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

std::string ChecksumText(std::uint8_t checksum) {
    // A digit table rather than printf: the result must not depend on any locale.
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    return {'*', kHexDigits[checksum >> 4], kHexDigits[checksum & 0x0F]};
}

}  // namespace vadoreru
