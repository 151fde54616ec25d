#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vadoreru::ostrel {

// The n-th comma-separated field of a reply (counted from 1); empty when the reply has fewer.
std::string_view FieldAt(std::string_view reply, int n);

// How many comma-separated fields the reply has (an empty reply has none).
int FieldCount(std::string_view reply);

// The text after the n-th field and its comma; empty when there is none.
std::string_view AfterField(std::string_view reply, int n);

// A decimal number that fills the whole text (blanks around it allowed); nothing otherwise, and
// nothing for more digits than a 64-bit value holds.
std::optional<std::int64_t> DecimalOf(std::string_view text);

// Hexadecimal digits only, one to maxDigits of them (at most 8); nothing otherwise.
std::optional<std::uint32_t> HexOf(std::string_view text, std::size_t maxDigits);

// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

// A channel name as the receiver pads it, without its blanks and underscores.
std::string ChannelName(std::string_view field);

}  // namespace vadoreru::ostrel
