/*
 * Converts between the texts of channels and services and their values; input that does not fit
 * gives an empty optional instead of an error.
 */
#include "dialogs/common/channel_texts.h"

#include <cmath>

#include "commands/wire_text.h"
#include "engine/reply_fields.h"

namespace vadoreru {

std::optional<int> SymbolRateIndex(std::string_view text) {
    for (std::size_t i = 0; i < kSymbolRateTexts.size(); ++i) {
        if (text == kSymbolRateTexts[i]) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<SatService> ReadServiceLine(std::string_view line) {
    SatService s;
    unsigned long frequency = 0;
    int rate = 0;
    int consumed = 0;
    // %n is not counted as a conversion, hence 5. The blank before it skips to the name, and
    // consumed stays 0 if scanning stops earlier.
    if (ScanC(line, "%2d %lu %d %lf %lf %n", &s.number, &frequency, &rate, &s.latitude,
              &s.longitude, &consumed) != 5 ||
        consumed <= 0) {
        return std::nullopt;
    }
    std::string_view rest = line.substr(static_cast<std::size_t>(consumed));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    // unsigned long can be wider than 32 bits, so the range is checked before the cast.
    if (rest.empty() || frequency > UINT32_MAX) return std::nullopt;
    s.frequencyHz = static_cast<std::uint32_t>(frequency);
    s.rate = rate == 609 ? 0 : rate == 1219 ? 1 : rate == 4876 ? 3 : 2;
    s.name = std::string(rest.substr(0, kServiceNameLength));
    return s;
}

std::string ListedServiceName(std::string_view name) {
    if (name.find("Pellord") != std::string_view::npos) return std::string(name);
    // Only the last bracket is cut: "Alpha (East) (2)" becomes "Alpha (East)".
    const std::size_t bracket = name.rfind('(');
    if (bracket == std::string_view::npos) return std::string(name);
    name = name.substr(0, bracket);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return std::string(name);
}

std::optional<std::int64_t> MegahertzToHertz(std::string_view text) {
    const std::optional<double> mhz = WholeReal(TrimSpaces(text));
    if (!mhz || *mhz <= 0 || *mhz > 1e4) return std::nullopt;
    // Rounding absorbs the binary error of the product: "1545.0650" gives 1545065000.
    return std::llround(*mhz * 1e6);
}

}  // namespace vadoreru
