/*
 * Looks up satellite beams in a fixed table by frequency and name, by frequency alone, or by row
 * number. The lookups by frequency pass the caller's value through RoundToBeamGrid first, so a
 * table frequency that is not a multiple of 500 Hz could never be matched. A beam's position in
 * the table is its row number, which FindBeam returns and GetBeam takes, so reordering the rows
 * changes what a number means.
 */
#include "link/beam_table.h"

#include <array>

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// The beams of the correction service: four geostationary satellites with their regional and
// global beams, and the user-defined slot.
constexpr std::array<BeamRow, kBeamCount> kBeams{{
    {"AORE", 1545065000, 2438, 0x0A1B, 0x55AA, 1},
    {"AORW", 1539885000, 1219, 0x0A2C, 0x3C3C, 2},
    {"IOR", 1545150000, 2438, 0x0B1D, 0x0F0F, 3},
    {"POR", 1545060000, 1219, 0x0C2E, 0x6969, 4},
    {"EMEA", 1545905000, 4876, 0x0D3F, 0x1234, 5},
    {"AORE-G", 1537440000, 1219, 0x0A1C, 0x2B2B, 6},
    {"AORW-G", 1537500000, 1219, 0x0A2D, 0x4D4D, 7},
    {"IOR-G", 1537600000, 1219, 0x0B1E, 0x1E1E, 8},
    {"POR-G", 1537700000, 1219, 0x0C2F, 0x7A7A, 9},
    {"AMER", 1544975000, 2438, 0x0E40, 0x2345, 10},
    {"ASIA", 1545125000, 2438, 0x0F41, 0x3456, 11},
    {"OCEA", 1545500000, 2438, 0x1042, 0x4567, 12},
    {"USER", 1542000000, 2438, 0x0000, 0x0000, 16},
}};

// Folds only A to Z, whatever the locale; other bytes must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// Adding half a step before the division sends a tie upwards: 1545065249 gives 1545065000,
// 1545065250 gives 1545065500.
std::int64_t RoundToBeamGrid(std::int64_t frequencyHz) {
    return (frequencyHz + 250) / 500 * 500;
}

int FindBeam(std::int64_t frequencyHz, std::string_view name) {
    const std::int64_t rounded = RoundToBeamGrid(frequencyHz);
    for (int i = 0; i < kBeamCount; ++i) {
        const BeamRow& row = kBeams[static_cast<std::size_t>(i)];
        if (rounded == static_cast<std::int64_t>(row.frequencyHz)) {
            // Two letters decide here and the first such row wins: "AORW" at 1545065100 Hz rounds
            // to 1545065000 and returns row 0 (AORE) before row 1 is looked at.
            if (name.substr(0, 2) == row.name.substr(0, 2)) return i;
        } else if (EqualIgnoringCase(name, row.name)) {
            return i;
        }
    }
    return -1;
}

std::string BeamNamesAt(std::int64_t frequencyHz, std::optional<int> symbolRate) {
    const std::int64_t rounded = RoundToBeamGrid(frequencyHz);
    std::string names;
    for (const BeamRow& row : kBeams) {
        if (rounded != static_cast<std::int64_t>(row.frequencyHz)) continue;
        if (symbolRate && *symbolRate != row.symbolRate) continue;
        if (!names.empty()) names += " / ";
        names += row.name;
    }
    if (names.empty()) names = FormatC("(%10lld)?", static_cast<long long>(rounded));
    return names;
}

std::optional<BeamRow> GetBeam(int row) {
    if (row < 0 || row >= kBeamCount) return std::nullopt;
    // The copy's name still points at the table's string literal, so it outlives the returned row.
    return kBeams[static_cast<std::size_t>(row)];
}

}  // namespace vadoreru
