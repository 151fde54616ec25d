#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vadoreru {

// What the HP GPS dialogs read from the receiver's replies and what they send back, apart from
// any dialog, so each rule is tested on its own.

// The device kinds of the HP receiver dialog, in radio-button order; the last button, "Other",
// carries a typed name.
inline constexpr std::array<std::string_view, 5> kHpReceiverNames{"T4K", "Z12", "OEM4", "OWI",
                                                                  "GRIL"};
inline constexpr int kHpOtherReceiver = 5;

struct HpReceiverChoice {
    int index = -1;         // radio index; kHpOtherReceiver for a name of no known kind
    std::string otherName;  // only for kHpOtherReceiver
};
// The first known name (table order) found anywhere in the upper-cased reply; otherwise "Other"
// with the whole upper-cased reply.
HpReceiverChoice HpReceiverOfReply(std::string_view reply);
// Whether a typed name can go back to the receiver as "=" and the name: "=", "," and control
// characters would make the receiver read another command or field.
bool IsSendableHpReceiverName(std::string_view name);

// The lists' entries: bit rates in bps, fix rates in Hz.
inline constexpr std::array<std::string_view, 14> kHpBitRates{
    "110",  "134",  "150",  "200",   "300",   "1200",  "1800",
    "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
inline constexpr std::array<std::string_view, 3> kHpFixRates{"1", "2", "5"};
// The entry equal to the reply without its surrounding blanks; -1 when none is (an empty reply
// selects nothing, so it can never be written back as the first rate).
int RateEntryOfReply(std::span<const std::string_view> entries, std::string_view reply);

// The NMEA outputs in the order they are offered and written; the binary mode's one output.
inline constexpr std::array<std::string_view, 8> kHpNmeaOutputs{
    "GGA", "RMC", "VTG", "GSA", "GST", "MON-PVT", "MON-HPQ", "QUELM DP"};
inline constexpr std::string_view kHpMonitorOutput = "MONITOR";

struct HpOutputs {
    int mode = -1;  // -1 none, 0 NMEA, 1 binary
    std::array<bool, kHpNmeaOutputs.size()> nmea{};
    bool monitor = false;
    bool forceQ5 = false;

    bool operator==(const HpOutputs&) const = default;
};
// The outputs reply (names separated by ",", blanks and case ignored, unknown names skipped; the
// mode is that of the last known name) and the Q5 reply ("yes" in any case).
HpOutputs HpOutputsOfReplies(std::string_view outputs, std::string_view q5);
// "=GGA,VTG", "=MONITOR" or "=None"; and "=Yes" or "=No".
std::string HpOutputPayload(const HpOutputs& outputs);
std::string HpQ5Payload(const HpOutputs& outputs);

}  // namespace vadoreru
