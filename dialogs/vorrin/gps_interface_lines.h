#pragma once

#include <array>
#include <optional>

namespace vadoreru {

// A Vorrin's four GPS interface control lines (MTGPS1 … MTGPS4), line 1 first.
using GpsLines = std::array<bool, 4>;

// The GPS devices the dialog names, in the order of its buttons. Each but kOther fixes the four
// lines; kOther leaves them to the user.
enum class GpsDevice {
    kDisabledOrExternal,  // "Disabled or External GPS (Rev. F or later)"
    kLassenOrJupiter,     // "Trimble SK8 Lassen, Rockwell Jupiter 12"
    kAllstar,             // "Marconi Allstar 12"
    kG12OrDsm,            // "Ashtec G12, Trimble DSM 12, DCI FM"
    kOther,               // "Other - Check to Set (1)"
};

// The device the lines read from a receiver stand for. Lines that match no device's pattern
// exactly are still named when they are close: with line 3 on and line 4 off, lines 1 and 2
// choose among the internal GPS devices; otherwise any line 1 or 2 makes them "Other" and none
// makes them "Disabled or External" (so all four off shows as disabled, the lines kept as read).
GpsDevice DeviceOfLines(const GpsLines& lines);

// The lines a device fixes; nothing for kOther.
std::optional<GpsLines> LinesOfDevice(GpsDevice device);

}  // namespace vadoreru
