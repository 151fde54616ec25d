#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vadoreru {

// The symbol rates a receiver can be tuned to, as their texts, in radio-button order.
inline constexpr std::array<std::string_view, 4> kSymbolRateTexts{"609", "1219", "2438", "4876"};

// The button of a rate text; nothing for any other text.
std::optional<int> SymbolRateIndex(std::string_view text);

// One satellite service as a Vorrin's services table lists it.
struct SatService {
    int number = -1;  // -1: an empty record
    std::uint32_t frequencyHz = 0;
    int rate = -1;           // index into kSymbolRateTexts; -1 empty
    double latitude = 0.0;   // radians
    double longitude = 0.0;  // radians
    std::string name;        // at most kServiceNameLength characters
};
inline constexpr std::size_t kServiceNameLength = 50;

// One line of the services table: number (two digits at most), frequency, symbol rate in bits per
// second, latitude and longitude in radians, and the rest of the line as the name. Nothing unless
// all six are there. A rate other than 609, 1219 or 4876 reads as 2438.
std::optional<SatService> ReadServiceLine(std::string_view line);

// The name a service is offered under in the channel list: a bracketed suffix and the blanks
// before it are dropped, except in the maker's own "Pellord" names.
std::string ListedServiceName(std::string_view name);

// A frequency in megahertz ("1545.0650") as hertz; nothing when it is no number.
std::optional<std::int64_t> MegahertzToHertz(std::string_view text);

}  // namespace vadoreru
