#pragma once

#include <array>
#include <string_view>

namespace vadoreru {

// The receiver labels each VBS/VRC status flag ("GGA:Y GLL:N GSA:Y VTG:Y Time:Y Alm:Y Sites:N");
// each flag is found by the last letters of its label and the colon, whatever comes before.
inline constexpr std::array<std::string_view, 7> kVbsStatusKeys{
    "GA:", "LL:", "SA:", "TG:", "me:", "lm:", "es:"};

// The flags in that order (GGA, GLL, GSA, VTG, Time, Almanac, Sites): each the character right
// after its key, a blank when the key is absent or ends the reply.
std::array<char, kVbsStatusKeys.size()> VbsStatusFlags(std::string_view reply);

}  // namespace vadoreru
