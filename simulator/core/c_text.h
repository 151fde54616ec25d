#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vadoreru::sim {

// Text the simulated receivers put on the wire is C-locale text whatever the process locale:
// numbers are formatted here and parsed with std::from_chars, never with the locale's help.

// printf-style formatting under the C locale.
std::string FormatWire(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whole-text number parsing: the text must hold the number and nothing else (blanks around it
// are allowed).
std::optional<std::int64_t> ParseInteger(std::string_view text, int base = 10);
std::optional<double> ParseReal(std::string_view text);

std::string_view TrimBlanks(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace vadoreru::sim
