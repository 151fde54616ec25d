#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vadoreru {

// One row of the built-in beam table: the satellite beams an Ostrel or Zemba receiver can be tuned
// to, with the descrambling parameters a Zemba receiver needs for each.
struct BeamRow {
    std::string_view name;  // at most 7 characters
    std::uint32_t frequencyHz;
    std::uint16_t symbolRate;  // bits per second
    std::uint16_t serviceId;
    std::uint16_t initialVector;
    std::uint16_t serviceNumber;  // 1 .. 32
};

inline constexpr int kBeamCount = 13;

// Rounds to the nearest 500 Hz, as the receivers report tuned frequencies.
std::int64_t RoundToBeamGrid(std::int64_t frequencyHz);

// The first row that matches: at the same (rounded) frequency the first two characters of name
// must equal the row's name's (case-sensitive); elsewhere the whole name must equal it ignoring
// case. -1 when none matches.
int FindBeam(std::int64_t frequencyHz, std::string_view name);

// The names of every row at the (rounded) frequency, and at the symbol rate when one is given,
// joined with " / "; "(%10d)?" of the rounded frequency when none matches.
std::string BeamNamesAt(std::int64_t frequencyHz, std::optional<int> symbolRate = std::nullopt);

// The row, or nothing for a row outside 0 .. 12.
std::optional<BeamRow> GetBeam(int row);

}  // namespace vadoreru
