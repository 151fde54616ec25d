#include "simulator/core/position_text.h"

#include <cmath>
#include <cstdint>

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

// Whole degrees and minutes to four decimals, in integers so that no rounding carries wrongly.
std::string Angle(double degrees, int degreeDigits, char positive, char negative) {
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

}  // namespace vadoreru::sim
