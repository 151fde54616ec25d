/*
 * Checks one hex record and reports the first problem met, or the record's type when none is
 * found. The length tests come before bytes are indexed, and the checksum is tested before the
 * type. For example ":00000001FF" decodes to 0, 0, 0, 1 and 255, which add up to 256, so it is a
 * valid record of type 1.
 */
#include "simulator/core/intel_hex.h"

#include <optional>
#include <vector>

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

}  // namespace

HexRecordCheck CheckHexRecord(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != ':') return {false, -1, "Record does not start with ':'"};
    const std::string_view digits = line.substr(1);
    // Ten digits are the five bytes each record has: count, two address bytes, type and checksum.
    // An even number of digits also keeps digits[i + 1] in range.
    if (digits.size() < 10 || digits.size() % 2 != 0) return {false, -1, "Record length wrong"};
    std::vector<int> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const auto high = HexDigit(digits[i]);
        const auto low = HexDigit(digits[i + 1]);
        if (!high || !low) return {false, -1, "Record holds a character that is not hexadecimal"};
        bytes.push_back(*high * 16 + *low);
    }
    if (static_cast<std::size_t>(bytes[0]) + 5 != bytes.size()) {
        return {false, -1, "Record byte count wrong"};
    }
    int sum = 0;
    for (int b : bytes)
        sum += b;
    if (sum % 256 != 0) return {false, -1, "Record checksum wrong"};
    if (bytes[3] > 5) return {false, -1, "Record type unknown"};
    return {true, bytes[3], {}};
}

}  // namespace vadoreru::sim
