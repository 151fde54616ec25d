#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vadoreru {

// Readers for the comma-separated fields of the NMEA-style replies (Ostrel and Zemba). Each number
// must fill its whole text: anything else (a blank, junk after the digits, a 0 byte) reads as
// nothing, so a damaged reply never passes for a value.

// The fields of a reply text in order; an empty text is one empty field.
std::vector<std::string_view> SplitFields(std::string_view text);
// The field at position i (0-based), or an empty text past the end.
std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t i);

// The text without the spaces around it.
std::string_view TrimSpaces(std::string_view text);

// An optional sign and one to 18 decimal digits (far inside 64 bits), nothing else.
std::optional<std::int64_t> WholeInteger(std::string_view text);
// One to maxDigits (at most 8) hexadecimal digits, nothing else.
std::optional<std::uint32_t> WholeHex(std::string_view text, std::size_t maxDigits = 8);
// A finite decimal number in C-locale form, nothing else.
std::optional<double> WholeReal(std::string_view text);

}  // namespace vadoreru
