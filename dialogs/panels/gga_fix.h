#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vadoreru {

// The position of a GGA sentence, as the "GPS Data" panel shows it above the raw sentences and
// `vadoreru-cli watch gps --json` prints it.
struct GgaFix {
    std::string utcTime;              // "hhmmss.ss" as sent
    std::optional<double> latitude;   // degrees, south negative
    std::optional<double> longitude;  // degrees, west negative
    int quality = 0;                  // 0 no fix, 1 GPS, 2 DGPS, …
    std::optional<int> satellites;
    std::optional<double> hdop;
    std::optional<double> altitude;  // metres above mean sea level

    bool operator==(const GgaFix&) const = default;
};

// Reads the fields after "GGA," in a sentence ("$GPGGA,…*47", "GPGGA,…" or "GGA,…"); the
// checksum, when present, is not checked (the link has done that). Nothing when the text holds
// no GGA sentence or its fix quality is not a number; a field that does not read is left empty.
std::optional<GgaFix> ReadGgaFix(std::string_view sentence);

// "51°28.674'N 0°00.090'W  DGPS  9 sats  HDOP 0.9  45.2 m" or "No fix".
std::string GgaFixText(const GgaFix& fix);
// The quality's name: "No fix", "GPS", "DGPS", "PPS", "RTK", "Float RTK", "Estimated", "Manual",
// "Simulation", or the number.
std::string FixQualityName(int quality);

}  // namespace vadoreru
