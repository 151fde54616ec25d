#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "commands/binary_data.h"

namespace vadoreru::testing {

inline CBinaryData Bytes(std::string_view s) {
    return CBinaryData(s.data(), s.size());
}

inline std::string AsString(const CBinaryData& d) {
    return std::string(d.View());
}

// The line with "*HH" appended, HH being the exclusive-or of the bytes after its "$". Written
// here independently of the engine so that tests do not check the engine against itself.
inline std::string WithChecksum(std::string_view line) {
    std::uint8_t sum = 0;
    for (char c : line.substr(1))
        sum ^= static_cast<std::uint8_t>(c);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(line);
    out += '*';
    out += kHex[sum >> 4];
    out += kHex[sum & 0x0F];
    return out;
}

}  // namespace vadoreru::testing
