#pragma once

#include <cstdint>
#include <string>

#include "simulator/core/utc_time.h"

namespace vadoreru::sim {

// "ddmm.mmmm,N" and "dddmm.mmmm,E": a position as NMEA sentences give it.
std::string NmeaLatitude(double degrees);
std::string NmeaLongitude(double degrees);

// The fields of a GGA position sentence from its name on: "GGA,hhmmss.00,lat,N,lon,E,2,…"
// (a differential fix with nine satellites).
std::string GgaFields(const UtcTime& time, double latitudeDeg, double longitudeDeg);

// The same for a receiver whose antenna stands still while its fix wanders as a real one does:
// a slow loop of a few metres through the position (on it at every whole five minutes of UTC), a
// height that breathes by a few decimetres, and satellites and HDOP that come and go each
// minute. The same second always gives the same sentence.
std::string MovingGgaFields(std::int64_t utcSeconds, double latitudeDeg, double longitudeDeg);

}  // namespace vadoreru::sim
