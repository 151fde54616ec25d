#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vadoreru::zemba {

// Small readers for the comma-separated fields of Zemba replies. Each number must fill its whole
// field; anything else (blank, junk after the digits, a 0 byte) reads as nothing.

// The fields of a reply text in order; an empty text is one empty field.
std::vector<std::string_view> SplitFields(std::string_view text);

// The field at position i (0-based), or an empty text past the end.
std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t i);

std::optional<std::int64_t> ReadWholeInteger(std::string_view field);
std::optional<std::uint32_t> ReadWholeHex(std::string_view field);
// A finite decimal number.
std::optional<double> ReadWholeReal(std::string_view field);

}  // namespace vadoreru::zemba
