#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vadoreru {

// One entry of a receiver's remote-site or Glonass-site table.
struct SiteEntry {
    int station = 0;
    bool inUse = false;
    int extra = 0;
};

// A service (channel) the receiver reported: the beam-table row it matched (-1 for none) and its
// name as the receiver gave it. Entries are indexed by service number 1 .. 32.
struct DiscoveredService {
    int beamRow = -1;
    std::string name;
    bool known = false;
};

// What the status passes read beyond the identity, and the texts the status window shows. Kept on
// the receiver document; the display texts are emptied with the identity, the tables last.
struct ReceiverStatus {
    static constexpr int kMaxServices = 32;
    static constexpr int kSiteCapacity = 32;

    // ---- Display texts (emptied by ForgetIdentity) ----
    std::string memoryText;           // Vorrin data memory; Ostrel/Zemba stations
    std::string channelText;          // Ostrel/Zemba channel (shown in the GPS type line)
    std::string secondVersion;        // second line of the version report (DSP version)
    std::string thirdVersion;         // third line of the version report
    std::string dataStatusText;       // Ostrel alarm status; Zemba data received
    std::string actualFrequencyText;  // "%10d" frequency, maybe with more
    std::string signalPowerText;
    std::string serviceIdText;
    int signalQuality = 0;  // 0 .. 8 filled boxes
    // "Auto " / "Manual " in front of the channel and stations labels; empty for none.
    std::string channelLabelPrefix;
    std::string stationsLabelPrefix;
    // Extra text after the detector mode (Zemba VRC cells).
    std::string detectorModeSuffix;

    // ---- Values read by the passes (emptied by ForgetIdentity) ----
    bool portSwapOn = false;
    std::uint32_t messageOutputControl = 0;  // Vorrin MOC; bit 0 gates HP mode
    bool extendedStatus = false;             // Ostrel/Zemba: pass 3 asks for the extra tables
    std::string ddsFlags;                    // Ostrel: seven-flag text of the last DDS reply
    std::optional<int> frequencyOffset;      // Ostrel: from the current channel's entry
    std::string diagnosticReport;            // Ostrel DDX, for the "Diagnostic Data" panel
    std::int64_t diagnosticUtcSeconds = 0;   // when it arrived (seconds since 1970 UTC)
    std::string lastGgaSentence;             // for the "GPS Data" panel

    // ---- Tables (last as long as the document) ----
    std::array<DiscoveredService, kMaxServices + 1> services{};  // [1 .. 32]
    int highestService = 0;                                      // 0: the table is empty
    std::vector<SiteEntry> remoteSites;
    std::vector<SiteEntry> glonassSites;

    // Empties the display texts and the values read by the passes; the tables stay.
    void ClearReadings();
};

}  // namespace vadoreru
