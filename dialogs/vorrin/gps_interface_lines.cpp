/*
 * Translates between line states and devices: every combination of lines gets a device, while a
 * device gives back one fixed pattern or none, so a pattern survives the round trip but an inexact
 * reading may not.
 */
#include "dialogs/vorrin/gps_interface_lines.h"

namespace vadoreru {

GpsDevice DeviceOfLines(const GpsLines& lines) {
    const auto [line1, line2, line3, line4] = lines;
    if (line3 && !line4) {
        if (line1 && line2) return GpsDevice::kG12OrDsm;
        if (line1) return GpsDevice::kAllstar;
        if (line2) return GpsDevice::kOther;
        return GpsDevice::kLassenOrJupiter;
    }
    return line1 || line2 ? GpsDevice::kOther : GpsDevice::kDisabledOrExternal;
}

std::optional<GpsLines> LinesOfDevice(GpsDevice device) {
    switch (device) {
        case GpsDevice::kDisabledOrExternal:
            return GpsLines{false, false, false, true};
        case GpsDevice::kLassenOrJupiter:
            return GpsLines{false, false, true, false};
        case GpsDevice::kAllstar:
            return GpsLines{true, false, true, false};
        case GpsDevice::kG12OrDsm:
            return GpsLines{true, true, true, false};
        case GpsDevice::kOther:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vadoreru
