#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "commands/binary_data.h"
#include "engine/line_dialect.h"

namespace vadoreru {

// Line framing and checks shared by the two NMEA-style dialects (Ostrel and Zemba).

// A sentence's head is judged once this many bytes from its "$" on have arrived.
inline constexpr std::size_t kSentenceHeadBytes = 6;

// Whether a dialect wants the sentence whose first kSentenceHeadBytes bytes (from its "$") are
// given.
using SentenceHeadTest = bool (*)(std::string_view head);

// Finds the first line of a wanted sentence. Bytes in front of it (noise, and the "$" of every
// unwanted sentence) are dropped from the input. When the line's CR has arrived, the line and its
// CR are removed from the input and the line is returned; otherwise the result is empty and the
// input starts with the wanted sentence (or holds too little to judge a head yet).
//
// memo lets a caller that comes back with more bytes skip what was already looked at: a wanted
// sentence still waiting for its CR is not scanned again from its "$".
std::optional<CBinaryData> TakeSentenceLine(CBinaryData& input, ParseMemo& memo,
                                            SentenceHeadTest wanted);

// Checks the checksum of a line that carries one ("*" and two hexadecimal digits, over the bytes
// between "$" and "*") and cuts it off. Returns false when it does not match. receivedChecksum
// gets the checksum text as received (empty for a line without "*").
bool CutVerifiedChecksum(CBinaryData& line, std::string& receivedChecksum);

enum class Acknowledgement { None, Ack, Nak };

// A line is an acknowledgement when the text after its head field (up to the first comma) is
// exactly ",ACK" or ",NAK".
Acknowledgement AcknowledgementOf(const CBinaryData& line);

}  // namespace vadoreru
