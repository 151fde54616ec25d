/*
 * Writes positions and GGA fields as text, in degrees and decimal minutes. Angle does the
 * conversion for both axes, and the two GGA builders add a time and fixed or slowly varying fix
 * data. They leave the "$", the letters before "GGA" and the checksum to the caller.
 */
#include "simulator/core/position_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

// Whole degrees and minutes to four decimals, in integers so that no rounding carries wrongly.
std::string Angle(double degrees, int degreeDigits, char positive, char negative) {
    // One degree is 600000 units, so a latitude of 12.5 gives 7500000, which splits into 12
    // degrees and 300000 units and is written "1230.0000". The sign is carried by the letter
    // alone.
    const std::int64_t tenThousandths = std::llround(std::fabs(degrees) * 60.0 * 10000.0);
    const std::int64_t whole = tenThousandths / 600000;
    const std::int64_t minutes = tenThousandths % 600000;
    return FormatWire("%0*lld%02lld.%04lld,%c", degreeDigits, static_cast<long long>(whole),
                      static_cast<long long>(minutes / 10000),
                      static_cast<long long>(minutes % 10000), degrees < 0 ? negative : positive);
}

}  // namespace

std::string NmeaLatitude(double degrees) {
    return Angle(degrees, 2, 'N', 'S');
}

std::string NmeaLongitude(double degrees) {
    return Angle(degrees, 3, 'E', 'W');
}

std::string GgaFields(const UtcTime& time, double latitudeDeg, double longitudeDeg) {
    return FormatWire("GGA,%02d%02d%02d.00,", time.hour, time.minute, time.second) +
           NmeaLatitude(latitudeDeg) + "," + NmeaLongitude(longitudeDeg) +
           ",2,09,0.9,45.2,M,47.0,M,3.0,0101";
}

std::string MovingGgaFields(std::int64_t utcSeconds, double latitudeDeg, double longitudeDeg) {
    const UtcTime time = BreakDownUtc(utcSeconds);
    constexpr double kTwoPi = 6.283185307179586;
    // Adding 300 before the second remainder keeps the phase from going negative for times before
    // 1970: -1 becomes 299.
    const double phase = kTwoPi * static_cast<double>(((utcSeconds % 300) + 300) % 300) / 300.0;
    // A loop of about four metres through the position itself (a degree of latitude is 111 km),
    // back on it every five minutes.
    const double latitude = latitudeDeg + 2.0e-5 * std::sin(phase);
    // A degree of longitude shrinks with the cosine of the latitude; the floor of 0.1 keeps the
    // division below from blowing up near the poles.
    const double cosLat = std::max(0.1, std::cos(latitudeDeg * kTwoPi / 360.0));
    const double longitude = longitudeDeg + 2.0e-5 / cosLat * (1.0 - std::cos(phase));
    constexpr int kSatellites[] = {9, 10, 8, 9};
    constexpr double kHdop[] = {0.9, 0.8, 1.1, 1.0};
    // Second 125 falls in minute 2, which picks 8 satellites and an HDOP of 1.1.
    const auto minute = static_cast<std::size_t>(((utcSeconds / 60) % 4 + 4) % 4);
    const double height = 45.2 + 0.3 * std::sin(2 * phase);
    return FormatWire("GGA,%02d%02d%02d.00,", time.hour, time.minute, time.second) +
           NmeaLatitude(latitude) + "," + NmeaLongitude(longitude) +
           FormatWire(",2,%02d,%.1f,%.1f,M,47.0,M,3.0,0101", kSatellites[minute], kHdop[minute],
                      height);
}

}  // namespace vadoreru::sim
