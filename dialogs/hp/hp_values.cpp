/*
 * Translates between the receiver's reply text and the values the HP dialogs show, and builds the
 * payloads sent back. The functions keep no state and touch no dialog. Letter case is removed with
 * Upper where names are compared, and surrounding blanks with Trimmed for rates and output names.
 * What matches no table entry becomes "Other", -1 or a skipped name, not an error.
 */
#include "dialogs/hp/hp_values.h"

#include <algorithm>
#include <cctype>

namespace vadoreru {

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Returns a view into the caller's text, so the result is valid only as long as that text is.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

HpReceiverChoice HpReceiverOfReply(std::string_view reply) {
    const std::string upper = Upper(reply);
    for (std::size_t i = 0; i < kHpReceiverNames.size(); ++i) {
        // A substring is enough: "rx oem4-g2" becomes "RX OEM4-G2" and gives index 2. If two names
        // occur, the one earlier in the table wins, wherever it stands in the reply.
        if (upper.find(kHpReceiverNames[i]) != std::string::npos) {
            return {static_cast<int>(i), {}};
        }
    }
    return {kHpOtherReceiver, upper};
}

bool IsSendableHpReceiverName(std::string_view name) {
    // An empty name passes, since there is no character to reject; the receiver dialog tests for
    // that itself.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '=' || c == ',' || std::iscntrl(static_cast<unsigned char>(c)) != 0;
    });
}

int RateEntryOfReply(std::span<const std::string_view> entries, std::string_view reply) {
    const std::string_view wanted = Trimmed(reply);
    if (wanted.empty()) return -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == wanted) return static_cast<int>(i);
    }
    return -1;
}

HpOutputs HpOutputsOfReplies(std::string_view outputs, std::string_view q5) {
    HpOutputs read;
    while (!outputs.empty()) {
        const std::size_t comma = outputs.find(',');
        const std::string token = Upper(Trimmed(outputs.substr(0, comma)));
        // The last name has no comma after it. Adding 1 to npos would wrap to 0 and read the same
        // text again without end, so the rest is set to empty instead.
        outputs = comma == std::string_view::npos ? std::string_view() : outputs.substr(comma + 1);
        if (token.empty()) continue;
        const auto known = std::find(kHpNmeaOutputs.begin(), kHpNmeaOutputs.end(), token);
        if (known != kHpNmeaOutputs.end()) {
            read.nmea[static_cast<std::size_t>(known - kHpNmeaOutputs.begin())] = true;
            // The mode follows the last known name, but earlier flags stay set. "GGA, monitor"
            // gives nmea[0], monitor and mode 1, which HpOutputPayload writes as "=MONITOR".
            read.mode = 0;
        } else if (token == kHpMonitorOutput) {
            read.monitor = true;
            read.mode = 1;
        }
    }
    read.forceQ5 = Upper(q5) == "YES";
    return read;
}

std::string HpOutputPayload(const HpOutputs& outputs) {
    std::string names;
    // The mode decides which flags count; those of the other mode are ignored. With mode -1, or no
    // flag set in the chosen mode, the payload is "=None".
    if (outputs.mode == 0) {
        for (std::size_t i = 0; i < kHpNmeaOutputs.size(); ++i) {
            if (!outputs.nmea[i]) continue;
            if (!names.empty()) names += ',';
            names += kHpNmeaOutputs[i];
        }
    } else if (outputs.mode == 1 && outputs.monitor) {
        names = kHpMonitorOutput;
    }
    return "=" + (names.empty() ? std::string("None") : names);
}

std::string HpQ5Payload(const HpOutputs& outputs) {
    return outputs.forceQ5 ? "=Yes" : "=No";
}

}  // namespace vadoreru
