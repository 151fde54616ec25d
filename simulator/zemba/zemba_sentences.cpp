/*
 * Carries out the sentences a host can send: each handler checks its fields, reads or changes the
 * state in the ZembaCall, and leaves answers, debug texts or flags there for the receiver to send.
 * FindZembaHandler picks the handler from a table by the exact sentence name, and the handler sees
 * just the fields after that name. Handlers that answer use a NAK for bad input, while the silent
 * ones simply return. Input is checked before the state is touched, so a rejected sentence leaves
 * the settings as they were.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "simulator/core/c_text.h"
#include "simulator/core/version_text.h"
#include "simulator/zemba/zemba_receiver.h"

namespace vadoreru::sim {

namespace {

constexpr std::array<std::string_view, 6> kOutputWords{"HP",      "VBS", "RTCM",
                                                       "GLONASS", "RAW", "NONE"};
// The capability bits of the site reports: remote-site output (0x04), Glonass-site output (0x10).
constexpr unsigned kCapabilities = 0x14;

// The comparison is strict: software 1.20.03 itself does not pass a check against "1.20.03".
bool SoftwareAbove(const ZembaState& s, std::string_view version) {
    return CompareVersion(s.identity.softwareVersion, version, 7) > 0;
}

// Accepts exactly one upper-case letter; "b" or "AB" gives nullopt, which most callers turn into a
// NAK.
std::optional<char> PortLetter(std::string_view field) {
    if (field == "A" || field == "B") return field[0];
    return std::nullopt;
}

void Identify(ZembaCall& c) {
    const Identity& id = c.state.identity;
    c.sentences.push_back(FormatWire("$PSLIS,RID,ZEMBA,LBR2,%s,%s,%d", id.softwareVersion.c_str(),
                                     id.firmwareVersion.c_str(),
                                     static_cast<int>(id.serialNumber)));
}

void ChannelEntry(ZembaCall& c) {
    const auto number = c.fields.size() == 1 ? ParseInteger(c.fields[0]) : std::nullopt;
    // The checks run left to right, so *number is read only once it is known to hold a value.
    if (!SoftwareAbove(c.state, "2.00.00") || !number || *number < 1 || *number > 32) {
        c.Nak();
        return;
    }
    for (const Channel& ch : c.state.identity.channels) {
        if (ch.number != *number) continue;
        // The last field is a code for the symbol rate: 1219 gives 0, 4876 gives 2 and every other
        // rate gives 1.
        c.sentences.push_back(FormatWire("$PSLIS,LBR,DDC,%02d,%-8s,P,%010u,%d", ch.number,
                                         ch.name.c_str(), ch.frequencyHz,
                                         ch.symbolRate == 1219   ? 0
                                         : ch.symbolRate == 4876 ? 2
                                                                 : 1));
        return;
    }
    // A number from 1 to 32 that is missing from the channel list is still a valid question, so it
    // gets a blank entry instead of a NAK.
    c.sentences.push_back(
        FormatWire("$PSLIS,LBR,DDC,%02d,,,0000000000,1", static_cast<int>(*number)));
}

// A site report: "A" or "M", the capability bits, the count, then per site its three-digit
// number, a usable flag and a selected flag.
std::string SiteReport(std::string_view head, bool automatic, const std::vector<Site>& sites) {
    // In manual mode with one site, number 7, usable but not selected, the SITES report reads
    // "$PSLIS,LBR,SITES,M,14,1,00710".
    std::string text = FormatWire("$PSLIS,LBR,%s,%c,%02X,%zu", std::string(head).c_str(),
                                  automatic ? 'A' : 'M', kCapabilities, sites.size());
    for (const Site& site : sites) {
        text += FormatWire(",%03d%d%d", site.id, site.usable ? 1 : 0, site.selected ? 1 : 0);
    }
    return text;
}

// "A" (automatic) or "M" followed by "NNNs" per site (number and new state).
void SetSites(ZembaCall& c, std::vector<Site>& sites, bool& automatic) {
    if (!SoftwareAbove(c.state, "1.20.03") || c.fields.empty()) {
        c.Nak();
        return;
    }
    // "A" must stand alone; with further fields it falls through to the check for "M" and is
    // refused. The selected flags of the sites stay as they are.
    if (c.fields[0] == "A" && c.fields.size() == 1) {
        automatic = true;
        c.Ack();
        return;
    }
    if (c.fields[0] != "M") {
        c.Nak();
        return;
    }
    // Entries are applied to a copy, so one bad entry refuses the whole sentence without leaving
    // earlier ones in force.
    std::vector<Site> changed = sites;
    for (std::size_t i = 1; i < c.fields.size(); ++i) {
        const std::string_view entry = c.fields[i];
        const auto id = entry.size() == 4 ? ParseInteger(entry.substr(0, 3)) : std::nullopt;
        // An entry that is not four characters long, or whose number does not parse, has no id and
        // matches no site. "0071" means site 7, selected.
        auto site = std::find_if(changed.begin(), changed.end(),
                                 [&id](const Site& s) { return id && s.id == *id; });
        // The end test must come first: it guards both entry[3] and site->usable. An unusable site
        // is refused even when the entry would deselect it.
        if (site == changed.end() || (entry[3] != '0' && entry[3] != '1') || !site->usable) {
            c.Nak();
            return;
        }
        site->selected = entry[3] == '1';
    }
    // Sites that were not named keep their flag, so "M" alone just switches to manual selection.
    sites = changed;
    automatic = false;
    c.Ack();
}

void RemoteSites(ZembaCall& c) {
    if (!SoftwareAbove(c.state, "1.20.03")) {
        c.Nak();
        return;
    }
    c.sentences.push_back(SiteReport("SITES", c.state.sitesAuto, c.state.identity.remoteSites));
}

void SetRemoteSites(ZembaCall& c) {
    SetSites(c, c.state.identity.remoteSites, c.state.sitesAuto);
}

void GlonassSites(ZembaCall& c) {
    if (!SoftwareAbove(c.state, "1.20.03")) {
        c.Nak();
        return;
    }
    c.sentences.push_back(
        SiteReport("GLONASS", c.state.glonassAuto, c.state.identity.glonassSites));
}

void SetGlonassSites(ZembaCall& c) {
    SetSites(c, c.state.identity.glonassSites, c.state.glonassAuto);
}

// "LBR,STS,B,5": status every 5 s on the command port; "ONCE" now; "OFF" stops it. Likewise
// "LBR,GGA" (position) and "DBG" (debug messages).
void MessageControl(ZembaCall& c) {
    std::vector<std::string_view> f = c.fields;
    std::string what;
    // Both shapes are reduced to a message name in what and the two fields port and rate in f.
    // "LBR,STS,B,5" leaves "LBR,STS" and {"B", "5"}; "DBG,B,OFF" leaves "DBG" and {"B", "OFF"}.
    // Any other field count leaves what empty and ends in a NAK.
    if (f.size() == 4 && f[0] == "LBR") {
        what = "LBR," + std::string(f[1]);
        f.erase(f.begin(), f.begin() + 2);
    } else if (f.size() == 3) {
        what = std::string(f[0]);
        f.erase(f.begin());
    }
    ZembaOutput* output = what == "LBR,STS"   ? &c.state.status
                          : what == "LBR,GGA" ? &c.state.position
                          : what == "DBG"     ? &c.state.debug
                                              : nullptr;
    const auto port = f.size() == 2 ? PortLetter(f[0]) : std::nullopt;
    const std::string rate = f.size() == 2 ? ToUpper(f[1]) : std::string();
    const auto seconds = ParseInteger(rate);
    const bool rateOk =
        rate == "OFF" || rate == "ONCE" || (seconds && *seconds >= 1 && *seconds <= 3600);
    if (output == nullptr || !port || !rateOk) {
        c.Nak();
        return;
    }
    c.Ack();
    // A valid request for port A is acknowledged but changes no schedule.
    if (*port != 'B') return;  // the data port's output does not come down this line
    // "ONCE" leaves a running schedule alone; the flags make HandleLine put the sentence after the
    // ACK.
    if (rate == "ONCE") {
        if (output == &c.state.status) {
            c.statusOnce = true;
        } else if (output == &c.state.position) {
            c.positionOnce = true;
        } else {
            c.Debug(FormatWire("Tracking state %d", c.state.TrackingState(c.nowMs)));
        }
        return;
    }
    // Here rate is neither "OFF" nor "ONCE", so rateOk guarantees that seconds holds 1 to 3600. A
    // period of 0 is what Tick and NextTickMs read as switched off.
    output->periodS = rate == "OFF" ? 0 : static_cast<int>(*seconds);
    // The first periodic sentence comes one full period after the command, not at once.
    output->nextMs = c.nowMs + output->periodS * 1000LL;
}

// "VBS,RTCM"; a port without outputs in the receiver's form: "NONE", "" (after the port's comma)
// or nothing at all (not even the comma).
std::string FormatList(const std::vector<std::string>& words, std::string_view noOutputs) {
    // The leading comma is part of the result, because the form "letter" must end right after the
    // port letter.
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : ",") + w;
    if (!text.empty()) return "," + text;
    if (noOutputs == "empty") return ",";
    if (noOutputs == "letter") return "";
    return ",NONE";
}

void OutputFormat(ZembaCall& c) {
    // Without a field the question is about the command port B; one field must be a port letter,
    // and more are refused.
    const auto port = c.fields.empty()       ? std::optional<char>('B')
                      : c.fields.size() == 1 ? PortLetter(c.fields[0])
                                             : std::nullopt;
    if (!port) {
        c.Nak();
        return;
    }
    c.sentences.push_back(FormatWire("$PSLIS,LBR,FMT,%c", *port) +
                          FormatList(c.state.formats[*port], c.state.identity.noOutputsForm));
}

// "B,VBS,RTCM" sets a port's streams; a mode word alone ("VBS", "BOTH") sets the command port.
void SetOutputFormat(ZembaCall& c) {
    std::vector<std::string_view> f = c.fields;
    char port = 'B';
    if (!f.empty() && PortLetter(f[0])) {
        port = f[0][0];
        f.erase(f.begin());
    }
    std::vector<std::string> words;
    for (std::string_view field : f) {
        const std::string word = ToUpper(TrimBlanks(field));
        const bool known =
            word == "BOTH" || word == "OFF" || word == "VRC" || word == "PROM" ||
            std::find(kOutputWords.begin(), kOutputWords.end(), word) != kOutputWords.end();
        if (!known) {
            c.Nak();
            return;
        }
        // "NONE" is accepted but not stored, so "B,NONE" empties the port's list and a later query
        // shows the receiver's no-outputs form.
        if (word != "NONE") words.push_back(word);
    }
    // This tests the fields rather than the words: a port letter alone is refused, while "NONE"
    // passes with an empty word list.
    if (f.empty()) {
        c.Nak();
        return;
    }
    c.state.formats[port] = words;
    c.Ack();
}

void PortSpeed(ZembaCall& c) {
    const auto port = c.fields.size() == 1 ? PortLetter(c.fields[0]) : std::nullopt;
    if (!port) {
        c.Nak();
        return;
    }
    c.sentences.push_back(FormatWire("$PSLIS,SPD,%c,%d", *port, c.state.portBaud[*port]));
}

// Carried out without an answer; the command port takes its new speed at once.
void SetPortSpeed(ZembaCall& c) {
    const auto port = c.fields.size() == 2 ? PortLetter(c.fields[0]) : std::nullopt;
    const auto rate = c.fields.size() == 2 ? ParseInteger(c.fields[1]) : std::nullopt;
    static constexpr int kRates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600};
    if (!port || !rate ||
        std::find(std::begin(kRates), std::end(kRates), *rate) == std::end(kRates)) {
        return;  // a silent command has no way to say no
    }
    // LineBaud reads the entry for port B, so the new speed counts from the next time it is asked.
    c.state.portBaud[*port] = static_cast<int>(*rate);
}

void Tuning(ZembaCall& c) {
    const Channel* ch = c.state.TunedChannel();
    if (ch == nullptr) {
        c.Nak();
        return;
    }
    c.sentences.push_back(FormatWire("$PSLIS,LBR,TNS,%.4f,%d,%04X,%04X", ch->frequencyHz / 1e6,
                                     ch->symbolRate, ch->serviceId, ch->vector));
}

// "freq MHz,rate[,id,vector]", carried out without an answer: a known carrier selects its
// channel, any other goes into the user channel 16.
void SetTuning(ZembaCall& c) {
    if (c.fields.size() != 2 && c.fields.size() != 4) return;
    const auto mhz = ParseReal(c.fields[0]);
    const auto rate = ParseReal(c.fields[1]);
    // The range also keeps the frequency in hertz within 32 bits: 2000 MHz is 2000000000.
    if (!mhz || *mhz < 1000 || *mhz > 2000 || !rate) return;
    const auto hz = static_cast<std::uint32_t>(std::llround(*mhz * 1e6));
    const int symbolRate = static_cast<int>(std::lround(*rate));
    Identity& id = c.state.identity;
    Channel* target = nullptr;
    for (Channel& ch : id.channels) {
        // Carriers less than 500 Hz apart count as the same. Adding 500 on either side avoids an
        // unsigned subtraction that could wrap. For a channel at 1537440000 Hz, 1537440499 matches
        // and 1537440500 does not.
        const bool sameCarrier = ch.frequencyHz + 500 > hz && ch.frequencyHz < hz + 500;
        // Channel 16 is left out so that it is reached only through the user-channel branch below.
        // If several channels match, the last one wins.
        if (sameCarrier && ch.symbolRate == symbolRate && ch.number != 16) target = &ch;
    }
    if (target == nullptr) {
        auto user = std::find_if(id.channels.begin(), id.channels.end(),
                                 [](const Channel& ch) { return ch.number == 16; });
        if (user == id.channels.end()) {
            id.channels.push_back({16, "USER", 0, 2438, 0, 0, 0});
            // Growing the vector can move its elements, so the iterator is taken afresh.
            user = id.channels.end() - 1;
        }
        user->frequencyHz = hz;
        user->symbolRate = symbolRate;
        // The two-field form keeps the id and vector channel 16 already had; in the four-field
        // form they are hexadecimal and unreadable text becomes 0.
        if (c.fields.size() == 4) {
            user->serviceId = static_cast<unsigned>(ParseInteger(c.fields[2], 16).value_or(0));
            user->vector = static_cast<unsigned>(ParseInteger(c.fields[3], 16).value_or(0));
        }
        target = &*user;
    }
    id.channel = target->number;
    // Tracking starts again from state 0, even when the same channel is selected again.
    c.state.tunedAtMs = c.nowMs;
    c.Debug(FormatWire("Tuned to %.4f MHz", hz / 1e6));
}

void Restart(ZembaCall& c) {
    c.restart = true;
}

// A GGA sentence from the host seeds the receiver's position (silently).
void SeedPosition(ZembaCall& c) {
    if (c.fields.size() < 5) return;
    // Splits degrees from minutes by a fixed digit count: "4807.038" with two degree digits is 48
    // + 7.038 / 60 = 48.1173. Text with nothing after the degrees is rejected.
    auto angle = [](std::string_view text, int degreeDigits) -> std::optional<double> {
        if (text.size() <= static_cast<std::size_t>(degreeDigits)) return std::nullopt;
        const auto deg = ParseInteger(text.substr(0, degreeDigits));
        const auto min = ParseReal(text.substr(degreeDigits));
        if (!deg || !min) return std::nullopt;
        return static_cast<double>(*deg) + *min / 60.0;
    };
    const auto lat = angle(c.fields[1], 2);
    const auto lon = angle(c.fields[3], 3);
    if (!lat || !lon) return;
    // South and west become negative; any other hemisphere text leaves the value positive.
    c.state.identity.latitudeDeg = c.fields[2] == "S" ? -*lat : *lat;
    c.state.identity.longitudeDeg = c.fields[4] == "W" ? -*lon : *lon;
    c.Debug("Position seeded");
}

void FactoryDefaults(ZembaCall& c) {
    // The speed must be saved first, because the next line replaces the whole state, including
    // channels, sites, position and schedules.
    const int baud = c.state.portBaud['B'];
    c.state = MakeZembaState(c.factory);
    c.state.portBaud['B'] = baud;  // the line the host talks on stays where it is
    c.Debug("Factory defaults restored");
    c.restart = true;
}

struct ZembaSentence {
    std::string_view name;
    ZembaHandler handler;
};

// Names must be spelled as SentenceName builds them: two further parts after "LBR", otherwise one,
// and none for names starting with "GP".
constexpr auto kSentences = std::to_array<ZembaSentence>({
    {"PSLIQ,RID", Identify},
    {"PSLIQ,LBR,DDC", ChannelEntry},
    {"PSLIQ,LBR,SITES", RemoteSites},
    {"PSLIS,LBR,SITES", SetRemoteSites},
    {"PSLIQ,LBR,GLONASS", GlonassSites},
    {"PSLIS,LBR,GLONASS", SetGlonassSites},
    {"PSLIS,MSG", MessageControl},
    {"PSLIQ,LBR,FMT", OutputFormat},
    {"PSLIS,LBR,FMT", SetOutputFormat},
    {"PSLIQ,SPD", PortSpeed},
    {"PSLIS,SPD", SetPortSpeed},
    {"PSLIQ,LBR,TNS", Tuning},
    {"PSLIS,LBR,TNS", SetTuning},
    {"PSLIS,RESTART", Restart},
    {"GPGGA", SeedPosition},
    {"PSLIS,LBR,FACTORYDEFAULTS", FactoryDefaults},
});

}  // namespace

// Returns nullptr for an unknown name, which HandleLine answers with a NAK.
ZembaHandler FindZembaHandler(std::string_view name) {
    for (const ZembaSentence& s : kSentences) {
        if (s.name == name) return s.handler;
    }
    return nullptr;
}

}  // namespace vadoreru::sim
