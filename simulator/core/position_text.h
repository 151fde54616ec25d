#pragma once

#include <string>

#include "simulator/core/utc_time.h"

namespace vadoreru::sim {

// "ddmm.mmmm,N" and "dddmm.mmmm,E": a position as NMEA sentences give it.
std::string NmeaLatitude(double degrees);
std::string NmeaLongitude(double degrees);

// The fields of a GGA position sentence from its name on: "GGA,hhmmss.00,lat,N,lon,E,2,…"
// (a differential fix with nine satellites).
std::string GgaFields(const UtcTime& time, double latitudeDeg, double longitudeDeg);

}  // namespace vadoreru::sim
