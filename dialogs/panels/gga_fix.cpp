/*
 * Reads a GGA sentence into a fix and formats a fix as one line of text. ReadGgaFix cuts the
 * sentence into views and converts them through helpers that return nothing for a malformed field.
 * Only a missing quality or too few fields reject the whole sentence; other fields may stay empty,
 * and GgaFixText leaves them out or says "No fix".
 */
#include "dialogs/panels/gga_fix.h"

#include <cmath>
#include <vector>

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// Empty fields are kept, so positions stay fixed: "a,,b" gives three. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

// A number filling its whole field.
std::optional<double> Number(std::string_view field) {
    double value = 0;
    int used = 0;
    // %n stores how many characters were read but does not count as a conversion, so success is 1.
    if (field.empty() || ScanC(field, "%lf%n", &value, &used) != 1) return std::nullopt;
    if (static_cast<std::size_t>(used) != field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> Whole(std::string_view field) {
    const std::optional<double> n = Number(field);
    // The upper bound also keeps the cast within the range of int. "08" gives 8, "4.5" gives
    // nothing.
    if (!n || *n != std::floor(*n) || *n < 0 || *n > 1e6) return std::nullopt;
    return static_cast<int>(*n);
}

// "ddmm.mmmm" (latitude) or "dddmm.mmmm" (longitude) with its hemisphere letter.
std::optional<double> Angle(std::string_view value, std::string_view hemisphere, double limit,
                            char negative, char positive) {
    const std::optional<double> raw = Number(value);
    if (!raw || *raw < 0 || hemisphere.size() != 1) return std::nullopt;
    if (hemisphere[0] != negative && hemisphere[0] != positive) return std::nullopt;
    // For 4807.038 the degrees are 48 and the minutes 7.038, so the angle is 48 + 7.038 / 60 =
    // 48.1173.
    const double degrees = std::floor(*raw / 100);
    const double minutes = *raw - degrees * 100;
    if (minutes >= 60) return std::nullopt;
    const double angle = degrees + minutes / 60;
    if (angle > limit) return std::nullopt;
    return hemisphere[0] == negative ? -angle : angle;
}

std::string AngleText(double angle, char negative, char positive) {
    const double magnitude = std::fabs(angle);
    const int degrees = static_cast<int>(magnitude);
    const double minutes = (magnitude - degrees) * 60;
    // The minutes are padded to two digits before the point, so 7.038 appears as 07.038.
    return FormatC("%d\xC2\xB0%06.3f'%c", degrees, minutes, angle < 0 ? negative : positive);
}

}  // namespace

std::optional<GgaFix> ReadGgaFix(std::string_view sentence) {
    const std::size_t at = sentence.find("GGA,");
    if (at == std::string_view::npos) return std::nullopt;
    // Skipping the four characters of "GGA," makes the time field 0, whatever prefix came before.
    std::string_view body = sentence.substr(at + 4);
    body = body.substr(0, body.find('*'));
    // Line ends are still there only when no "*" has cut them off.
    while (!body.empty() && (body.back() == '\r' || body.back() == '\n'))
        body.remove_suffix(1);
    const std::vector<std::string_view> f = Split(body);
    // The altitude, field 8, is the last one read.
    if (f.size() < 9) return std::nullopt;
    const std::optional<int> quality = Whole(f[5]);
    if (!quality) return std::nullopt;
    GgaFix fix;
    fix.utcTime = std::string(f[0]);
    fix.latitude = Angle(f[1], f[2], 90, 'S', 'N');
    fix.longitude = Angle(f[3], f[4], 180, 'W', 'E');
    fix.quality = *quality;
    fix.satellites = Whole(f[6]);
    fix.hdop = Number(f[7]);
    fix.altitude = Number(f[8]);
    return fix;
}

std::string FixQualityName(int quality) {
    static constexpr const char* kNames[] = {"No fix",    "GPS",       "DGPS",   "PPS",       "RTK",
                                             "Float RTK", "Estimated", "Manual", "Simulation"};
    // A number outside the table is shown as itself, so 9 gives "9".
    if (quality >= 0 && quality < static_cast<int>(std::size(kNames))) return kNames[quality];
    return std::to_string(quality);
}

std::string GgaFixText(const GgaFix& fix) {
    // Half a position is not shown; both angles are needed.
    if (fix.quality == 0 || !fix.latitude || !fix.longitude) return "No fix";
    std::string text = AngleText(*fix.latitude, 'S', 'N') + " " +
                       AngleText(*fix.longitude, 'W', 'E') + "  " + FixQualityName(fix.quality);
    if (fix.satellites) text += FormatC("  %d sats", *fix.satellites);
    if (fix.hdop) text += FormatC("  HDOP %.1f", *fix.hdop);
    if (fix.altitude) text += FormatC("  %.1f m", *fix.altitude);
    return text;
}

}  // namespace vadoreru
