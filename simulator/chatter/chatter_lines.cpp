/*
 * Makes the lines a receiver sends without being asked. Next picks plain text or GPS sentences by
 * the identity's family, and both styles choose their line from the same turn counter, which moves
 * on only after the line is made. The position sentence reads the clock at each call, while the
 * satellite pages are fixed text.
 */
#include "simulator/chatter/chatter_lines.h"

#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"
#include "simulator/core/position_text.h"
#include "simulator/core/utc_time.h"

namespace vadoreru::sim {

namespace {

// Seven satellites in view, on two pages.
constexpr const char* kSatellitePages[] = {
    "$GPGSV,2,1,07,02,61,074,42,05,27,181,38,07,44,301,40,13,09,039,31",
    "$GPGSV,2,2,07,18,33,254,36,21,12,120,29,26,58,190,44",
};

}  // namespace

// The identity is kept as a copy but the clock only as a reference, so the clock must outlive this
// object.
ChatterLines::ChatterLines(const Identity& identity, const Clock& clock)
    : identity_(identity), clock_(clock) {}

std::string ChatterLines::Next() {
    std::string line = identity_.family == Family::kVorrin ? NextTextLine() : NextSentence();
    ++turn_;
    return line;
}

std::string ChatterLines::NextSentence() {
    switch (turn_ % 3) {
        case 0: {
            // The offset makes the sentence show the receiver's own time, which may differ from
            // the clock's.
            const UtcTime now = BreakDownUtc(clock_.UtcSeconds() + identity_.clockOffsetS);
            return FrameSentence(
                "$GP" + GgaFields(now, identity_.latitudeDeg, identity_.longitudeDeg), "\r\n");
        }
        case 1:
            return FrameSentence(kSatellitePages[0], "\r\n");
        default:
            return FrameSentence(kSatellitePages[1], "\r\n");
    }
}

std::string ChatterLines::NextTextLine() {
    if (turn_ % 2 == 0) {
        for (const Channel& c : identity_.channels) {
            if (c.number == identity_.channel) return "Tracking " + c.name + "\r";
        }
        return "Searching\r";
    }
    std::size_t inUse = 0;
    for (const Site& s : identity_.remoteSites)
        inUse += s.selected ? 1 : 0;
    return FormatWire("VBS sites in use %zu\r", inUse);
}

}  // namespace vadoreru::sim
