/*
 * Frames, reads, splits and damages NMEA sentences. The checksum covers the bytes between the "$"
 * and the "*", so FrameSentence and ReadSentence both leave out the first character before calling
 * XorOf. ReadSentence does not reject a bad checksum but records it in the result for the caller
 * to judge.
 */
#include "simulator/core/nmea.h"

#include <cctype>

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::uint8_t XorOf(std::string_view bytes) {
    std::uint8_t sum = 0;
    for (char c : bytes)
        sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

std::string FrameSentence(std::string_view sentence, std::string_view lineEnd) {
    // substr(1) would throw on an empty sentence.
    const std::string_view body = sentence.empty() ? sentence : sentence.substr(1);
    std::string out(sentence);
    out += FormatWire("*%02X", XorOf(body));
    out += lineEnd;
    return out;
}

std::optional<ReceivedSentence> ReadSentence(std::string_view line) {
    if (line.empty() || line.front() != '$') return std::nullopt;
    ReceivedSentence sentence;
    const std::size_t star = line.rfind('*');
    if (star == std::string_view::npos) {
        sentence.text = std::string(line);
        return sentence;
    }
    sentence.text = std::string(line.substr(0, star));
    sentence.checksumPresent = true;
    const std::string_view digits = line.substr(star + 1);
    const auto given = ParseInteger(digits, 16);
    // ParseInteger would also accept blanks or a plus sign, as in "+5", so the two characters are
    // tested as hex digits themselves.
    sentence.checksumValid = digits.size() == 2 && IsHexDigit(digits[0]) && IsHexDigit(digits[1]) &&
                             given && *given == XorOf(line.substr(1, star - 1));
    return sentence;
}

// The fields are views into text, which must outlive them. A separator at the end gives a last
// empty field, so "A,B," yields three.
std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            fields.push_back(text.substr(from));
            return fields;
        }
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string DamageChecksums(std::string_view text) {
    std::string out(text);
    for (std::size_t star = out.find('*'); star != std::string::npos;
         star = out.find('*', star + 1)) {
        if (star + 2 >= out.size() || !IsHexDigit(out[star + 1]) || !IsHexDigit(out[star + 2])) {
            continue;
        }
        const auto value = ParseInteger(std::string_view(out).substr(star + 1, 2), 16);
        // The mask 0x5A has bits in both halves, so both digits change: "3C" becomes "66".
        const std::string damaged = FormatWire("%02X", static_cast<unsigned>(*value ^ 0x5A));
        out[star + 1] = damaged[0];
        out[star + 2] = damaged[1];
    }
    return out;
}

}  // namespace vadoreru::sim
