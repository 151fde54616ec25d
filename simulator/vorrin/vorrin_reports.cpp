/*
 * Answers identity and status queries from the state, the settings and the configured identity,
 * with fixed text where no value is kept. Most handlers build one line and pass it to Report,
 * which refuses a payload and adds the OK. The full version, the configuration and the temperature
 * write their replies directly. These handlers only read the state, except that a temperature
 * reset overwrites the stored extremes.
 */
#include "simulator/core/utc_time.h"
#include "simulator/vorrin/vorrin_clock_text.h"
#include "simulator/vorrin/vorrin_handlers.h"

namespace vadoreru::sim::vorrin {

namespace {

// Status values are read-only: a payload is refused.
bool QueryOnly(Context& c) {
    if (!c.call.HasPayload()) return true;
    c.out.Error();
    return false;
}

// Callers build the text before the payload is checked, so building it must not change any state.
void Report(Context& c, const std::string& text) {
    if (!QueryOnly(c)) return;
    c.out.Line(text);
    c.out.Ok();
}

// The first channel whose name equals the UP setting, in any letter case. UP takes free text, so
// it may name no channel, and the result is then null.
const Channel* TunedChannel(const VorrinState& s) {
    const std::string up = s.Setting("UP");
    for (const Channel& ch : s.identity.channels) {
        if (EqualsNoCase(ch.name, up)) return &ch;
    }
    return nullptr;
}

// Long answers leave the receiver in bursts of this many lines with a pause between them.
constexpr int kLinesPerBurst = 16;
constexpr int kBurstPauseMs = 10;

std::string Degrees(double value) {
    return FormatWire("%.0f", value);
}

}  // namespace

// The reported value lies a fixed 1234 above the tuned one: 1545065000 gives 1545066234. A setting
// that cannot be read counts as 0.
void ActualFrequency(Context& c) {
    const auto tuned = ParseInteger(c.state.Setting("FR")).value_or(0);
    Report(c, FormatWire("Actual Frequency=%lld", static_cast<long long>(tuned + 1234)));
}

// Each quality step adds 2 dBm to a floor of -140, so quality 20 reads -100 dBm.
void SignalPower(Context& c) {
    Report(c, FormatWire("Signal Power=%d dBm", -140 + 2 * c.state.identity.signalQuality));
}

// Without a matching channel the number is 0, and the reply is still OK.
void ServiceIdentifier(Context& c) {
    const Channel* ch = TunedChannel(c.state);
    Report(c, FormatWire("Service Identifier=%d", ch ? ch->number : 0));
}

void SignalQuality(Context& c) {
    Report(c, FormatWire("Signal Quality=%d", c.state.identity.signalQuality));
}

void SerialNumber(Context& c) {
    Report(c, FormatWire("Serial Number=%d", static_cast<int>(c.state.identity.serialNumber)));
}

void Time(Context& c) {
    Report(c, VorrinClockText(BreakDownUtc(c.call.utcSeconds), c.state.identity.clockForm));
}

void Version(Context& c) {
    const Identity& id = c.state.identity;
    if (!c.call.HasPayload()) {
        Report(c, "Software Version " + id.firmwareVersion);
        return;
    }
    if (c.call.Word() != "FULL") {
        c.out.Error();
        return;
    }
    c.out.Line("Software Version " + id.firmwareVersion + ", built 14/03/2005");
    c.out.Line("DSP Version " + id.dspVersion);
    // The line stays even without a kernel version, as the bare label.
    c.out.Line(id.thirdVersion.empty() ? "Boot Version" : "Boot Version " + id.thirdVersion);
    // A negative number means that no hardware line is shown; 0 is printed.
    if (id.hardwareNumber >= 0) c.out.Line(FormatWire("H/ware Version %d", id.hardwareNumber));
    c.out.Ok();
}

void Services(Context& c) {
    std::string names;
    for (const Channel& ch : c.state.identity.channels) {
        names += (names.empty() ? "" : ",") + ch.name;
    }
    Report(c, "Services=" + names);
}

void VbsStatus(Context& c) {
    Report(c, "GGA:Y GLL:N GSA:Y VTG:Y Time:Y Alm:Y Sites:Y");
}

void AntennaVoltage(Context& c) {
    Report(c, "Antenna tracking voltage=4.85V");
}

void TestFrequencyError(Context& c) {
    Report(c, "Built-in test frequency error=-12 Hz");
}

void ChannelFrequencyError(Context& c) {
    Report(c, "Channel frequency error=35 Hz");
}

void Model(Context& c) {
    Report(c, c.state.identity.model + " Model");
}

void Options(Context& c) {
    Report(c, "Installed options: " + c.state.identity.options);
}

void Configuration(Context& c) {
    if (!QueryOnly(c)) return;
    const VorrinState& s = c.state;
    // The memory line comes first: the toolkit reads the buffer size after the first "and".
    c.out.Line("Memory: 2mb program and " + s.identity.memory + " buffer");
    c.out.Line("Model: " + s.identity.model);
    c.out.Line("GPS type: " + s.Setting("MTGPSTYPE"));
    c.out.Line("Options: " + s.identity.options);
    c.out.Line("Command port: " + s.Setting("CR"));
    // A longer report (config-lines) is printed as a receiver prints it, a burst at a time, so
    // it reaches the host in pieces.
    for (int i = 1; i <= s.identity.configLines; ++i) {
        // Pause sends what has gathered before it waits. With 40 records it falls before records
        // 16 and 32, so the first piece holds the five heading lines and records 1 to 15.
        if (i % kLinesPerBurst == 0) c.out.Pause(kBurstPauseMs);
        c.out.Line(FormatWire("Record %03d: calibration %d good", i, 1000 + i));
    }
    c.out.Ok();
}

void Temperature(Context& c) {
    VorrinState& s = c.state;
    const double now = s.identity.temperature;
    if (c.call.HasPayload()) {
        if (c.call.Word() != "RESET") {
            c.out.Error();
            return;
        }
        // Both extremes restart from the present value, so the reply that follows shows the same
        // figure three times. Any other payload has returned with ERR and left them alone.
        s.temperatureMin = now;
        s.temperatureMax = now;
    }
    c.out.Line("Temperature " + Degrees(now) + " degC (min " + Degrees(s.temperatureMin) +
               " degC, max " + Degrees(s.temperatureMax) + " degC)");
    c.out.Ok();
}

void VasStatus(Context& c) {
    Report(c, FormatWire("VASSTATUS=%u", c.state.vasBytes));
}

void HpVersion(Context& c) {
    Report(c, "HP Version=T4K 2.10");
}

}  // namespace vadoreru::sim::vorrin
