/*
 * Formats and parses numbers independently of the process locale, and compares names without
 * regard to case. Both number parsers trim blanks first and accept a result only when from_chars
 * has used up all that remains. TrimBlanks returns a view into its argument, so the text behind it
 * must stay alive.
 */
#include "simulator/core/c_text.h"

#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>

#include "platform/core/c_locale.h"

namespace vadoreru::sim {

namespace {

// toupper is undefined for most negative values, which a plain char above 0x7F can be, hence the
// cast.
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

}  // namespace

std::string FormatWire(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = VFormatInCLocale(format, args);
    va_end(args);
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::optional<std::int64_t> ParseInteger(std::string_view text, int base) {
    text = TrimBlanks(text);
    // from_chars takes a minus sign but not a plus, so a leading plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // The ptr test turns down "12a", where from_chars stops after 12; a value too large for 64
    // bits fails through ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> ParseReal(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Upper(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace vadoreru::sim
