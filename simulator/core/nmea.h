#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru::sim {

// The NMEA 0183 checksum: the exclusive-or of the given bytes.
std::uint8_t XorOf(std::string_view bytes);

// sentence ("$" first) followed by "*HH" over the bytes after the "$", then lineEnd.
std::string FrameSentence(std::string_view sentence, std::string_view lineEnd);

// A line the host sent, taken apart.
struct ReceivedSentence {
    std::string text;  // from the "$" up to the "*" (or the whole line when it has none)
    bool checksumPresent = false;
    bool checksumValid = true;
};

// Splits a line (without its line end) that begins with "$". Nothing when it does not.
std::optional<ReceivedSentence> ReadSentence(std::string_view line);

// Comma-separated fields; an empty text gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator = ',');

// Replaces the two checksum digits after the last "*" of each sentence in text with different
// ones (a damaged sentence); text without a checksum is returned unchanged.
std::string DamageChecksums(std::string_view text);

}  // namespace vadoreru::sim
