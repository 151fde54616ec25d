#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/receiver_status.h"

namespace vadoreru::ostrel {

// Every decoder takes a reply as the Ostrel dialect leaves it (the text after the sentence's
// name, without checksum) and gives nothing when the reply does not fit, so the caller keeps what
// it had.

// The identity report "serial,version,firmware,…".
struct IdentityReport {
    std::int32_t serialNumber = 0;  // the receiver's number + 2100000
    std::string firmwareVersion;
    // Set for the receivers that have the remote-site and diagnostic tables (all but the old
    // "Flash" form); those also start with the "Diagnostic Data" panel hidden.
    bool extendedStatus = false;
};
std::optional<IdentityReport> ReadIdentity(std::string_view reply);

// The current channel "A|M,channel": the label prefix ("Auto " / "Manual ") and the channel
// without blanks around it.
struct ChannelReport {
    std::string labelPrefix;
    std::string channel;
};
std::optional<ChannelReport> ReadChannel(std::string_view reply);

// One channel entry "number,name,…,frequency,…" (number 1 .. 32).
struct ChannelEntry {
    int number = 0;
    std::string name;  // without blanks and underscores
    std::optional<std::int64_t> frequencyHz;
};
std::optional<ChannelEntry> ReadChannelEntry(std::string_view reply);

// The channel number at the front of the channel text ("01" of "01 AORE").
std::string_view ChannelNumberOf(std::string_view channelText);

// Station numbers are four characters wide in firmware 1.02 and 1.03, three in the others.
int StationWidth(std::string_view firmwareVersion);

// The remote-site list: entries of `width` digits and a flag; station 0 is skipped, at most the
// table's capacity is kept.
std::optional<std::vector<SiteEntry>> ReadSiteList(std::string_view entries, int width);

// The station selection "A|M,entries": the stations label prefix and the selected stations that
// the remote-site table knows, separated by blanks.
struct StationSelection {
    std::string labelPrefix;
    std::string memoryText;
    std::vector<int> selectedStations;  // the known stations selected for output
};
std::optional<StationSelection> ReadStations(std::string_view reply, int width,
                                             const std::vector<SiteEntry>& remoteSites);

// The signal status: quality, power and AGC, service identifier with its five flag letters,
// frequency (the tuning offset added to the channel's frequency, when that is known) and the
// seven-flag alarm text. Returns false, changing nothing, when the reply does not fit.
bool ReadSignalStatus(std::string_view reply, std::optional<std::int64_t> channelFrequencyHz,
                      ReceiverStatus& status);

}  // namespace vadoreru::ostrel
