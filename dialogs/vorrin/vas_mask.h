#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace vadoreru {

// The value-added services' data types are numbered 1 … 255; bit n of a mask is type n (bit 0 is
// never set).
inline constexpr int kVasFirstType = 1;
inline constexpr int kVasLastType = 255;
using VasTypeMask = std::bitset<kVasLastType + 1>;

// Reads the receiver's mask text: "0" (or nothing) for no type, else comma-separated numbers and
// ranges ("2-4,9"); a range whose first number is the larger marks nothing. Nothing when an item
// does not read or names a type outside 1 … 255.
std::optional<VasTypeMask> ParseVasMask(std::string_view text);

// The mask as the receiver takes it, after "=": ascending, every run of two or more types as
// "first-last" ("1-3,5,7-8"); "0" for no type.
std::string FormatVasMask(const VasTypeMask& mask);

}  // namespace vadoreru
