#pragma once

#include <array>
#include <string_view>

namespace vadoreru {

// The GPS position fix rates a Vorrin can be set to, in the order of the dialog's buttons, as the
// receiver writes them ("=2.0").
inline constexpr std::array<std::string_view, 5> kFixRateWords{"1.0", "2.0", "5.0", "10.0", "20.0"};

// The button a FIXRATE answer selects: the text up to "Hz", trimmed, in any letter case. A GPS
// running at 2.5 Hz shows as 2 Hz. -1 when the answer names no rate of the dialog.
int FixRateButton(std::string_view reply);

// How many rates, from the slowest, the receiver's GPS type allows: a 2 Hz GPS (ALLSTAR2, G12_2…)
// the first two, a 5 Hz one three, a 10 Hz one four; any other type all five.
int FixRatesAllowed(std::string_view gpsType);

}  // namespace vadoreru
