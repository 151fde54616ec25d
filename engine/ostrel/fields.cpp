#include "engine/ostrel/fields.h"

#include "commands/wire_text.h"

namespace vadoreru::ostrel {

namespace {

// Longest digit string scanned as a decimal: far below the 19 digits a 64-bit value holds, so the
// scan never overflows.
constexpr std::size_t kMaxDecimalDigits = 18;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view FieldAt(std::string_view reply, int n) {
    if (n < 1) return {};
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t comma = reply.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    const std::size_t end = reply.find(',', start);
    return reply.substr(start,
                        end == std::string_view::npos ? std::string_view::npos : end - start);
}

int FieldCount(std::string_view reply) {
    if (reply.empty()) return 0;
    int count = 1;
    for (char c : reply) {
        if (c == ',') ++count;
    }
    return count;
}

std::string_view AfterField(std::string_view reply, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = reply.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    return reply.substr(start);
}

std::optional<std::int64_t> DecimalOf(std::string_view text) {
    const std::string_view number = TrimBlanks(text);
    const std::size_t digitsFrom = !number.empty() && (number[0] == '-' || number[0] == '+');
    const std::string_view digits = number.substr(digitsFrom);
    if (digits.empty() || digits.size() > kMaxDecimalDigits) return std::nullopt;
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
    }
    long long value = 0;
    if (ScanC(number, "%lld", &value) != 1) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::optional<std::uint32_t> HexOf(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits || text.size() > 8) return std::nullopt;
    for (char c : text) {
        if (!IsHexDigit(c)) return std::nullopt;
    }
    unsigned value = 0;
    if (ScanC(text, "%x", &value) != 1) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string ChannelName(std::string_view field) {
    std::string name;
    for (char c : field) {
        if (c != ' ' && c != '_') name += c;
    }
    return name;
}

}  // namespace vadoreru::ostrel
