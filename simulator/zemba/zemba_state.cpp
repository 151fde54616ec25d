/*
 * Builds the receiver's starting state and turns the current state into framed status, position
 * and debug sentences. The sentence functions change nothing: time is passed in, and tracking
 * progress is worked out from the moment of the last tuning or restart.
 */
#include "simulator/zemba/zemba_state.h"

#include <algorithm>

#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"
#include "simulator/core/position_text.h"
#include "simulator/core/utc_time.h"

namespace vadoreru::sim {

// The pointer leads into identity.channels and is no longer valid once that list grows. It is
// nullptr when no channel has the selected number.
const Channel* ZembaState::TunedChannel() const {
    for (const Channel& c : identity.channels) {
        if (c.number == identity.channel) return &c;
    }
    return nullptr;
}

int ZembaState::TrackingState(std::int64_t nowMs) const {
    // One step per second since tuning: 3400 ms gives 3, and 5000 ms or more stays at 5. A tuning
    // time in the future gives 0.
    return static_cast<int>(std::clamp<std::int64_t>((nowMs - tunedAtMs) / 1000, 0, 5));
}

ZembaState MakeZembaState(const Identity& identity) {
    ZembaState s;
    s.identity = identity;
    // A baud of 0 still needs a usable table entry, so port B gets 9600.
    s.portBaud = {{'B', identity.baud == 0 ? 9600 : identity.baud}, {'A', 9600}};
    s.formats = {{'B', {"VBS"}}, {'A', {"RTCM"}}};
    if (identity.debugEverySeconds > 0) s.debug.periodS = identity.debugEverySeconds;
    return s;
}

std::string ZembaStatusSentence(const ZembaState& s, std::int64_t nowMs, std::int64_t utcSeconds) {
    const UtcTime t = BreakDownUtc(utcSeconds);
    const int tracking = s.TrackingState(nowMs);
    const bool locked = tracking == 5;
    const Channel* ch = s.TunedChannel();
    // The status word: a clear bit 7, 6, 5 or 4 means time, position, almanac or sites arrive.
    const unsigned statusWord = locked ? 0x0000 : 0x00F0;
    // Without a tuned channel its number, frequency and symbol rate are sent as 0; signal quality
    // stays 0.0 until tracking reaches 5.
    const std::string sentence = FormatWire(
        "$PSLIS,LBR,STS,%02d%02d%02d,%02d:%02d:%02d,18,%s,9,0.9,3,%04X,%d,%.4f,%d,%.1f,"
        "28,45,0.001,0,0,0,0,0,0,%d,%d",
        t.day, t.month, t.year % 100, t.hour, t.minute, t.second,
        s.identity.firmwareVersion.c_str(), statusWord, ch ? ch->number : 0,
        ch ? ch->frequencyHz / 1e6 : 0.0, ch ? ch->symbolRate : 0,
        locked ? static_cast<double>(s.identity.signalQuality) : 0.0, locked ? 1 : 0, tracking);
    return FrameSentence(sentence, "\r\n");
}

std::string ZembaPositionSentence(const ZembaState& s, std::int64_t utcSeconds) {
    return FrameSentence(
        "$GP" + MovingGgaFields(utcSeconds, s.identity.latitudeDeg, s.identity.longitudeDeg),
        "\r\n");
}

std::string ZembaDebugSentence(std::string_view text) {
    return FrameSentence("$PSLIS,DBG," + std::string(text), "\r\n");
}

}  // namespace vadoreru::sim
