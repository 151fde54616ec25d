/*
 * Answers the Ostrel sentences of the simulated receiver. Receive cuts the incoming bytes into
 * lines, and HandleLine checks that a line is a "$PRPS" sentence, builds its name, looks it up in
 * kSentences and runs the handler. Handlers share one OstrelState through OstrelCall: they read or
 * change it and leave an unframed reply, which HandleLine frames and sends. Setters check their
 * whole input before they change anything, so a sentence answered with NAK leaves the state as it
 * was.
 */
#include "simulator/ostrel/ostrel_receiver.h"

#include <array>
#include <cmath>

#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"
#include "simulator/core/position_text.h"
#include "simulator/core/utc_time.h"

namespace vadoreru::sim {

namespace {

constexpr std::size_t kLineLimit = 600;  // a data block of 128 bytes is about 280 characters
// How far the receiver's tuning lies from the channel's frequency; the status and the diagnostic
// report both give it, the status counting the actual frequency from the channel's.
constexpr int kTuningOffsetHz = -120;

// The wire carries the symbol rate as an index from -1 to 2. A rate without a case of its own goes
// out as 1, just like 2438.
int RateIndex(int symbolRate) {
    switch (symbolRate) {
        case 609:
            return -1;
        case 1219:
            return 0;
        case 4876:
            return 2;
        default:
            return 1;
    }
}

// Reverses RateIndex. ChannelEntrySet lets only -1 to 2 through, so there the default case stands
// for index 1.
int SymbolRateOf(std::int64_t index) {
    switch (index) {
        case -1:
            return 609;
        case 0:
            return 1219;
        case 2:
            return 4876;
        default:
            return 2438;
    }
}

// Gives a value only for 1 up to the model's highest channel (16, or 32 for the MkV). A number in
// range may still have no entry in the table, so callers also ask FindChannel.
std::optional<int> ChannelNumber(const OstrelState& s, std::string_view text) {
    const auto n = ParseInteger(text);
    if (!n || *n < 1 || *n > s.HighestChannel()) return std::nullopt;
    return static_cast<int>(*n);
}

// Each station is its zero-padded number followed by a flag, with no separator: at width 3,
// station 7 with its flag set gives "0071". The flag is the selection or the usability, depending
// on selectedFlag.
std::string Stations(const OstrelState& s, bool selectedFlag) {
    std::string out;
    for (const Site& site : s.identity.remoteSites) {
        const bool flag = selectedFlag ? site.selected : site.usable;
        out += FormatWire("%0*d%c", s.StationWidth(), site.id, flag ? '1' : '0');
    }
    return out;
}

void Identify(OstrelCall& c) {
    const Identity& id = c.state.identity;
    c.reply =
        FormatWire("$PRPS,DDV,%d,%s,%s,%s", static_cast<int>(id.serialNumber),
                   id.versionText.c_str(), id.firmwareVersion.c_str(), c.state.mkV ? "MKV" : "MK4");
}

void ChannelQuery(OstrelCall& c) {
    const Identity& id = c.state.identity;
    c.reply = FormatWire("$PRPS,DDD,%c,%02d", id.autoChannel ? 'A' : 'M', id.channel);
}

void ChannelSet(OstrelCall& c) {
    const std::string mode = c.fields.empty() ? std::string() : ToUpper(c.fields[0]);
    const auto number = c.fields.size() == 2 ? ChannelNumber(c.state, c.fields[1]) : std::nullopt;
    // Only a channel already in the table can be tuned, in automatic mode too, so the number is
    // required with "A" as well as with "M".
    if ((mode != "A" && mode != "M") || !number || !c.state.FindChannel(*number)) {
        c.Nak();
        return;
    }
    c.state.identity.autoChannel = mode == "A";
    c.state.identity.channel = *number;
    c.Ack();
}

void ChannelEntry(OstrelCall& c) {
    const auto number = c.fields.size() == 1 ? ChannelNumber(c.state, c.fields[0]) : std::nullopt;
    const Channel* ch = number ? c.state.FindChannel(*number) : nullptr;
    if (ch == nullptr) {
        c.Nak();
        return;
    }
    c.reply = FormatWire("$PRPS,DDC,%02d,%-8s,P,%010u,%d", ch->number, ch->name.c_str(),
                         ch->frequencyHz, RateIndex(ch->symbolRate));
}

void ChannelEntrySet(OstrelCall& c) {
    if (c.fields.size() != 5) {
        c.Nak();
        return;
    }
    const auto number = ChannelNumber(c.state, c.fields[0]);
    const std::string name(TrimBlanks(c.fields[1]));
    const auto freq = ParseInteger(c.fields[3]);
    const auto rate = ParseInteger(c.fields[4]);
    // The third field is accepted whatever it holds. The upper frequency limit also keeps the
    // value within the 32 bits it is stored in.
    if (!number || name.empty() || !freq || *freq < 1000000000 || *freq > 2000000000 || !rate ||
        *rate < -1 || *rate > 2) {
        c.Nak();
        return;
    }
    Channel* ch = c.state.FindChannel(*number);
    if (ch == nullptr) {
        // push_back may move the table and invalidate earlier Channel pointers, so ch is taken
        // from the table again afterwards. The zeros and 2438 are placeholders: name, frequency
        // and rate are set just below.
        c.state.identity.channels.push_back({*number, name, 0, 2438, 0, 0, 0});
        ch = &c.state.identity.channels.back();
    }
    ch->name = name;
    ch->frequencyHz = static_cast<std::uint32_t>(*freq);
    ch->symbolRate = SymbolRateOf(*rate);
    c.Ack();
}

void Status(OstrelCall& c) {
    const Identity& id = c.state.identity;
    // Signal strength as the receiver's 14-bit converter reads it (0x3FFF is 3.5 V).
    const unsigned power =
        static_cast<unsigned>(std::lround(0x3FFF * (0.6 + 0.3 * id.signalQuality) / 3.5));
    c.reply = FormatWire("$PRPS,DDS,11100,%d,%04X,%d,%d,1C,0,0,0001101", id.signalQuality,
                         power > 0x3FFF ? 0x3FFFu : power, id.channel % 10, kTuningOffsetHz);
}

void SiteList(OstrelCall& c) {
    c.reply = "$PRPS,DDL," + Stations(c.state, false);
}

void StationQuery(OstrelCall& c) {
    const bool variant = c.fields.size() == 1 && c.fields[0] == "0";
    if (!c.fields.empty() && !variant) {
        c.Nak();
        return;
    }
    c.reply =
        std::string("$PRPS,DDR,") + (c.state.autoStations ? "A," : "M,") + Stations(c.state, true);
}

void StationSet(OstrelCall& c) {
    OstrelState& s = c.state;
    std::vector<std::string_view> f = c.fields;
    if (f.empty()) {
        c.Nak();
        return;
    }
    const std::string mode(f[0]);
    f.erase(f.begin());
    // A lone "0" cannot be meant as a station entry, since an entry has at least four characters,
    // so dropping it loses nothing.
    if (!f.empty() && f[0] == "0") f.erase(f.begin());  // the MkV names its port
    if (mode == "A" || mode == "a") {
        s.autoStations = true;
        c.Ack();
        return;
    }
    if ((mode != "M" && mode != "m") || f.size() > 1) {
        c.Nak();
        return;
    }
    const std::string_view entries = f.empty() ? std::string_view() : f[0];
    // One entry is the station number plus its flag. At width 3, "00710120" splits into "0071" and
    // "0120": station 7 on, station 12 off.
    const std::size_t width = static_cast<std::size_t>(s.StationWidth()) + 1;
    if (entries.size() % width != 0) {
        c.Nak();
        return;
    }
    std::vector<std::pair<int, bool>> changes;
    for (std::size_t at = 0; at < entries.size(); at += width) {
        const auto id = ParseInteger(entries.substr(at, width - 1));
        const char state = entries[at + width - 1];
        bool known = false;
        // An entry that does not parse leaves known false, so id is dereferenced below only when
        // it holds a value.
        for (const Site& site : s.identity.remoteSites)
            known = known || (id && site.id == *id);
        if (!known || (state != '0' && state != '1')) {
            c.Nak();
            return;
        }
        // Changes are collected first and applied after the last entry has passed, so one bad
        // entry rejects the whole sentence without a half-made selection.
        changes.emplace_back(static_cast<int>(*id), state == '1');
    }
    // "M" names the whole selection; "m" changes only the stations it names.
    for (Site& site : s.identity.remoteSites) {
        // With "M", stations not named end up deselected, and an empty list deselects all of them.
        // If a station is named twice, its last entry wins.
        if (mode == "M") site.selected = false;
        for (const auto& [id, selected] : changes) {
            if (site.id == id) site.selected = selected;
        }
    }
    s.autoStations = false;
    c.Ack();
}

// Number and direction together identify an entry, because port 0 is listed once for 'T' and once
// for 'R'. The direction must be exactly one character and match in case.
OstrelPort* FindPort(OstrelState& s, std::string_view port, std::string_view direction) {
    const auto n = ParseInteger(port);
    for (OstrelPort& p : s.ports) {
        if (n && p.port == *n && direction.size() == 1 && p.direction == direction[0]) return &p;
    }
    return nullptr;
}

void PortQuery(OstrelCall& c) {
    OstrelPort* p = c.fields.size() == 2 ? FindPort(c.state, c.fields[0], c.fields[1]) : nullptr;
    if (p == nullptr) {
        c.Nak();
        return;
    }
    c.reply = FormatWire("$PRPS,DDP,%d,%c,%d,%d,%d", p->port, p->direction, p->mode, p->rate,
                         p->lineCode);
}

void PortSet(OstrelCall& c) {
    OstrelPort* p = c.fields.size() == 5 ? FindPort(c.state, c.fields[0], c.fields[1]) : nullptr;
    // When no port was found, the three values stay empty and the check below answers NAK, so p is
    // never dereferenced as null and the fields are read only when there are five.
    const auto mode = p ? ParseInteger(c.fields[2]) : std::nullopt;
    const auto rate = p ? ParseInteger(c.fields[3]) : std::nullopt;
    const auto code = p ? ParseInteger(c.fields[4]) : std::nullopt;
    if (!mode || *mode < 0 || *mode > 4 || !rate || *rate < 1 || *rate > 8 || !code || *code < 0 ||
        *code > 5) {
        c.Nak();
        return;
    }
    p->mode = static_cast<int>(*mode);
    p->rate = static_cast<int>(*rate);
    p->lineCode = static_cast<int>(*code);
    c.Ack();
}

void Position(OstrelCall& c) {
    const Identity& id = c.state.identity;
    c.reply = "$PRPS," + MovingGgaFields(c.utcSeconds, id.latitudeDeg, id.longitudeDeg);
}

void Diagnostics(OstrelCall& c) {
    const Identity& id = c.state.identity;
    c.reply = FormatWire("$PRPS,DDX,%d,0,2,1,0.001,0.002,0.010,1.20,1.25,1.31,%d,11100,%d",
                         id.signalQuality * 12, kTuningOffsetHz, id.channel % 10);
}

using OstrelHandler = void (*)(OstrelCall&);

struct OstrelSentence {
    std::string_view name;
    OstrelHandler handler;
};

// Queries are listed under "QRY," plus the sentence name, as HandleLine joins them, so "QRY,DDD"
// reads and "DDD" sets. A new sentence needs a line here and a name not yet used.
constexpr auto kSentences = std::to_array<OstrelSentence>({
    {"QRY,DDV", Identify},
    {"QRY,DDD", ChannelQuery},
    {"DDD", ChannelSet},
    {"QRY,DDC", ChannelEntry},
    {"DDC", ChannelEntrySet},
    {"QRY,DDS", Status},
    {"QRY,DDL", SiteList},
    {"QRY,DDR", StationQuery},
    {"DDR", StationSet},
    {"QRY,DDP", PortQuery},
    {"DDP", PortSet},
    {"QRY,GGA", Position},
    {"QRY,DDX", Diagnostics},
    {"DPM", OstrelDownloadMode},
    {"QRY,DPT", OstrelDeviceType},
    {"DPD", OstrelDownloadData},
    {"QRY,DPC", OstrelDownloadCheck},
});

}  // namespace

// The part before the first blank is compared as text: "1.02 B" is cut to "1.02" and gives 4,
// while "1.10" sorts after "1.03" and gives 3. Stations and StationSet both use this width, so
// they agree on the format.
int OstrelState::StationWidth() const {
    const std::string_view fw = identity.firmwareVersion;
    const std::string_view number = fw.substr(0, fw.find(' '));
    return number.compare("1.02") >= 0 && number.compare("1.03") <= 0 ? 4 : 3;
}

// The pointer leads into the channel table and is valid only until the table grows. Entries
// numbered above the model's highest channel are not found even if the identity contains them.
Channel* OstrelState::FindChannel(int number) {
    if (number < 1 || number > HighestChannel()) return nullptr;
    for (Channel& c : identity.channels) {
        if (c.number == number) return &c;
    }
    return nullptr;
}

OstrelReceiver::OstrelReceiver(const Identity& identity, const Clock& clock)
    : clock_(clock), lines_(kLineLimit), identityHead_(identity.identityHeadDamage) {
    state_.identity = identity;
    state_.mkV = identity.family == Family::kOstrelMkV;
    state_.downloadMode = identity.downloadMode;
    // Each entry is port, direction, mode, rate and line code. Line code 4 is no parity with the
    // stop-bit flag off (2 * 2 + 0).
    state_.ports = {{0, 'T', 1, 6, 4}, {0, 'R', 2, 5, 4}, {1, 'T', 3, 6, 4}};
}

std::string OstrelReceiver::RefusalText(Refusal refusal) const {
    (void)refusal;  // the Ostrel family knows only the negative acknowledgement
    return FrameSentence("$PRPS,NAK", "\r\n");
}

void OstrelReceiver::Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                             Responder& out) {
    (void)nowMs;
    for (const LineAssembler::Line& line : lines_.Add(bytes)) {
        // An overlong line is dropped without an answer, not even a NAK.
        if (!line.overlong) HandleLine(line.text, out);
    }
}

void OstrelReceiver::HandleLine(std::string_view line, Responder& out) {
    // Lines that are not "$PRPS" sentences are other talkers' business (or noise).
    const std::optional<ReceivedSentence> sentence = ReadSentence(line);
    if (!sentence || !sentence->text.starts_with("$PRPS,")) return;
    std::vector<std::string_view> fields = SplitFields(std::string_view(sentence->text).substr(6));
    std::string name(fields.front());
    fields.erase(fields.begin());
    // A query takes its subject into the name, so "QRY,DDC,05" becomes the name "QRY,DDC" with
    // "05" as its only field, and handlers see just their arguments.
    if (name == "QRY" && !fields.empty()) {
        name += "," + std::string(fields.front());
        fields.erase(fields.begin());
    }
    // The link may refuse a command before the checksum is looked at. The handler then does not
    // run and the state stays unchanged.
    if (const auto refusal = out.BeginCommand(name)) {
        out.SendText(RefusalText(*refusal));
        return;
    }
    OstrelCall call{
        state_, std::move(fields), clock_.UtcSeconds() + state_.identity.clockOffsetS, {}};
    const OstrelSentence* known = nullptr;
    for (const OstrelSentence& s : kSentences) {
        if (s.name == name) known = &s;
    }
    // A bad checksum is answered with NAK even for a known name, and must not reach a handler,
    // which would act on damaged fields.
    if (!sentence->checksumValid || known == nullptr) {
        call.Nak();
    } else {
        known->handler(call);
    }
    std::string answer = FrameSentence(call.reply, "\r\n");
    // The test is on the reply and not on the name, so an identity query answered with NAK gets
    // nothing put before it.
    if (call.reply.starts_with("$PRPS,DDV,")) answer = identityHead_.LineBefore(answer) + answer;
    out.SendText(answer);
}

}  // namespace vadoreru::sim
