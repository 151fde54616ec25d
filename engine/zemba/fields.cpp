/*
 * Splits a comma-separated reply text and turns single fields into numbers. The number readers
 * follow one pattern: check the length and first character, scan, then compare the count of
 * scanned characters with the field's size, so a partly numeric field gives nothing. The split
 * fields are views into the caller's text, which must outlive them.
 */
#include "engine/zemba/fields.h"

#include <cmath>

#include "commands/wire_text.h"

namespace vadoreru::zemba {

namespace {

// Longer numbers than this cannot be what a receiver means, and would overflow the conversion.
constexpr std::size_t kMaxIntegerDigits = 18;
// Eight hexadecimal digits fill 32 bits exactly; a longer field could overflow the result.
constexpr std::size_t kMaxHexDigits = 8;
constexpr std::size_t kMaxRealLength = 32;

// The scanner would skip blanks and take a sign in front of hexadecimal digits; a field must
// begin with what it holds.
bool BeginsWithBlank(std::string_view field) {
    // front() needs a non-empty field; both callers test empty() first.
    const char c = field.front();
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        // Neighbouring commas give an empty field, so later fields keep their positions: "a,,b"
        // becomes "a", "", "b".
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view();
}

std::optional<std::int64_t> ReadWholeInteger(std::string_view field) {
    if (field.empty() || field.size() > kMaxIntegerDigits || BeginsWithBlank(field)) {
        return std::nullopt;
    }
    long long value = 0;
    int used = 0;
    if (ScanC(field, "%lld%n", &value, &used) != 1) return std::nullopt;
    // %n stores how many characters were read: "12x" gives 2 against a size of 3 and is refused.
    if (static_cast<std::size_t>(used) != field.size()) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ReadWholeHex(std::string_view field) {
    if (field.empty() || field.size() > kMaxHexDigits || !IsHexDigit(field.front())) {
        return std::nullopt;
    }
    unsigned value = 0;
    int used = 0;
    if (ScanC(field, "%x%n", &value, &used) != 1) return std::nullopt;
    if (static_cast<std::size_t>(used) != field.size()) return std::nullopt;
    return value;
}

std::optional<double> ReadWholeReal(std::string_view field) {
    if (field.empty() || field.size() > kMaxRealLength || BeginsWithBlank(field)) {
        return std::nullopt;
    }
    double value = 0;
    int used = 0;
    if (ScanC(field, "%lf%n", &value, &used) != 1) return std::nullopt;
    // The scan accepts "inf" and "nan", which fill their field, so the finite test has to turn
    // them away.
    if (static_cast<std::size_t>(used) != field.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vadoreru::zemba
