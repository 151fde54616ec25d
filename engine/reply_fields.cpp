/*
 * Splits reply text into fields and converts a field only when the whole of it is a number. The
 * number readers check the length before they scan, and half-numeric text gives nothing instead of
 * a partial value. They refuse blanks, so padded fields go through TrimSpaces first. The field
 * texts are views into the caller's buffer.
 */
#include "engine/reply_fields.h"

#include <algorithm>
#include <cmath>

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// Longer numbers than these cannot be what a receiver means, and would overflow the conversion.
constexpr std::size_t kMaxDecimalDigits = 18;
// Eight hex digits fill the 32-bit result exactly, up to FFFFFFFF.
constexpr std::size_t kMaxHexDigits = 8;
constexpr std::size_t kMaxRealLength = 32;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The scanner would skip blanks in front of a number; a field must begin with what it holds.
bool BeginsWithBlank(std::string_view text) {
    const char c = text.front();
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            // What follows the last comma is a field even when empty: empty text gives one field,
            // "a," gives two.
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view();
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::optional<std::int64_t> WholeInteger(std::string_view text) {
    // The length of the sign, 0 or 1, so a lone "-" leaves no digits and is refused.
    const std::size_t digitsFrom = !text.empty() && (text[0] == '-' || text[0] == '+');
    const std::string_view digits = text.substr(digitsFrom);
    if (digits.empty() || digits.size() > kMaxDecimalDigits) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    long long value = 0;
    if (ScanC(text, "%lld", &value) != 1) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::optional<std::uint32_t> WholeHex(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > std::min(maxDigits, kMaxHexDigits)) return std::nullopt;
    // The scanner would accept a sign or "0x" in front; this check refuses both.
    if (!std::all_of(text.begin(), text.end(), IsHexDigit)) return std::nullopt;
    unsigned value = 0;
    if (ScanC(text, "%x", &value) != 1) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<double> WholeReal(std::string_view text) {
    if (text.empty() || text.size() > kMaxRealLength || BeginsWithBlank(text)) {
        return std::nullopt;
    }
    double value = 0;
    int used = 0;
    if (ScanC(text, "%lf%n", &value, &used) != 1) return std::nullopt;
    // The scanner stops at the first character that does not fit: "1.5V" uses 3 of 4 and is
    // refused. The finite test turns away "inf" and "nan".
    if (static_cast<std::size_t>(used) != text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vadoreru
