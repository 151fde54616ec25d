/*
 * Converts between text and raw bytes, as copies or, in AsByteSpan, as a view.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru::sim {

// Bytes on the simulated line.
using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline std::string ToText(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// No bytes are copied, so the text must outlive the span.
inline std::span<const std::uint8_t> AsByteSpan(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace vadoreru::sim
