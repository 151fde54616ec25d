/*
 * Turns the comma-separated report into display strings: the text is cut into a fixed number of
 * fields, units and flag letters are added, and the arrival time is reduced to a time of day.
 */
#include "dialogs/panels/diagnostic_report.h"

#include <vector>

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// The result has count entries whatever arrives, so the caller may index them all. "80,2" fills
// the first two and leaves the others empty; surplus fields are dropped.
std::vector<std::string> Fields(std::string_view text, std::size_t count) {
    std::vector<std::string> fields(count);
    for (std::size_t i = 0; i < count && !text.empty(); ++i) {
        const std::size_t comma = text.find(',');
        fields[i] = std::string(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return fields;
}

std::string WithUnit(const std::string& value, const char* unit) {
    return value.empty() ? value : value + unit;
}

}  // namespace

std::string StatusFlagLetters(std::string_view flags) {
    std::string shown = "- - - - -";
    constexpr char kLetters[] = {'F', 'L', 'S', 'C', 'R'};
    for (std::size_t flag = 0; flag < 5; ++flag) {
        // Flags fill the text from the right, two characters apart: "10001" puts F at 8 and R at
        // 0, giving "R - - - F".
        if (flag < flags.size() && flags[flag] == '1') shown[8 - 2 * flag] = kLetters[flag];
    }
    return shown;
}

DiagnosticReport DecodeDiagnosticReport(std::string_view report, std::int64_t utcSeconds) {
    const std::vector<std::string> f = Fields(report, 13);
    DiagnosticReport d;
    d.quality = f[0];
    d.syncErrors = f[1];
    d.decodeErrors = f[2];
    d.region = f[3];
    d.bitErrorRateMin = f[4];
    d.bitErrorRateAverage = f[5];
    d.bitErrorRateMax = f[6];
    d.signalMin = WithUnit(f[7], "V");
    d.signalAverage = WithUnit(f[8], "V");
    d.signalMax = WithUnit(f[9], "V");
    d.tuningOffset = WithUnit(f[10], "Hz");
    d.status = f[11].empty() ? std::string() : StatusFlagLetters(f[11]);
    d.service = f[12];
    // Floor division, so a time before 1970 still gives a time of day.
    const std::int64_t day = 86400;
    // For -60 the remainder is -60, and adding a day gives 86340, shown as "23:59".
    const std::int64_t ofDay = ((utcSeconds % day) + day) % day;
    d.lastUpdated =
        FormatC("%02d:%02d", static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60));
    return d;
}

}  // namespace vadoreru
