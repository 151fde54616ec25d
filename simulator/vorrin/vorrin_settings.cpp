/*
 * Defines the settings and turns the text given for one into the text to keep and show. Each row
 * ties a mnemonic to a reply pattern, a check and the values allowed. AcceptSetting picks the
 * parser by the row's check and returns the value in a uniform form, or nothing when it is
 * refused; SettingReply puts a value into the pattern. No setting is stored here: the caller keeps
 * the accepted text and hands it back for later replies.
 */
#include "simulator/vorrin/vorrin_settings.h"

#include <array>
#include <vector>

#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"

namespace vadoreru::sim {

namespace {

// Word compares these as text, so a rate must be typed exactly as it stands here.
constexpr std::string_view kHpRates =
    "110|134|150|200|300|1200|1800|2400|4800|9600|19200|38400|57600|115200";

// How the allowed text is read depends on the check: choices split at "|" for words, an inclusive
// "low..high" for numbers, and empty where the parser has its own rules. Choices must be in
// capitals, because Word raises the input to capitals before comparing. The "{}" marks where the
// value goes, so VASCLIENT answers with the bare value.
constexpr auto kRows = std::to_array<VorrinSettingRow>({
    {"AR", "Auxiliary Port={}", SettingCheck::kPort, "", "9600,8,N,1", ""},
    {"AS", "Autoscan={}", SettingCheck::kWord, "ON|OFF", "ON", ""},
    {"ASDELAY", "Autoscan delays={}", SettingCheck::kPair, "0..65535", "60 30", ""},
    {"CE", "Enabled Cell={}", SettingCheck::kUnsigned, "0..31", "1", ""},
    {"CR", "Command Port={}", SettingCheck::kPort, "", "9600,8,N,1", ""},
    {"DM", "Detector Mode={}", SettingCheck::kWord, "VBS|VRC|RTCM|RAW|PROM|HP|OFF", "VBS", ""},
    {"DO", "Data Port Mode={}", SettingCheck::kWord, "NMEA|ERTCM|SCF", "NMEA", ""},
    {"DR", "Data Port={}", SettingCheck::kPort, "", "9600,8,N,1", ""},
    {"EO", "Echo={}", SettingCheck::kWord, "ON|OFF", "ON", ""},
    {"FM", "FM Mode={}", SettingCheck::kWord, "OFF|PRIMARY|SECONDARY|ONLY", "OFF", ""},
    {"FR", "Frequency={}", SettingCheck::kUnsigned, "1000000000..2000000000", "1545065000", ""},
    {"MTANGLE", "Mask Angle={}", SettingCheck::kUnsigned, "0..90", "5", ""},
    {"MTCANBUS", "CANBUS={}", SettingCheck::kWord, "ON|OFF|DEERE|CLAAS", "OFF", "01.02.13"},
    {"MTGPS1", "GPS interface line 1 default is {}", SettingCheck::kWord, "0|1", "1", ""},
    {"MTGPS2", "GPS interface line 2 default is {}", SettingCheck::kWord, "0|1", "1", ""},
    {"MTGPS3", "GPS interface line 3 default is {}", SettingCheck::kWord, "0|1", "1", ""},
    {"MTGPS4", "GPS interface line 4 default is {}", SettingCheck::kWord, "0|1", "0", ""},
    {"MTHEIGHT", "Height Display={}", SettingCheck::kWord, "ON|OFF", "OFF", ""},
    {"MTREACDELAY", "Reacquisition Delay={}", SettingCheck::kWord, "NONE|SHORT|MEDIUM|LONG",
     "MEDIUM", ""},
    {"MTRTCM3", "RTCM3 output {}", SettingCheck::kInterval, "0..2147483647", "0", ""},
    {"MTSWAP", "Command/auxiliary port swap={}", SettingCheck::kWord, "ON|OFF", "OFF", ""},
    {"RE", "Remote Sites Enabled={}", SettingCheck::kHex, "", "fffffffe", ""},
    {"RT", "RTCM Termination={}", SettingCheck::kTerminators, "", "CR+LF", ""},
    {"SR", "Symbol Rate={}", SettingCheck::kWord, "609|1219|2438|4876", "2438", ""},
    {"UP", "Uplink={}", SettingCheck::kText, "", "AORE", ""},
    {"VBSPOS", "VBSPOS={}", SettingCheck::kPosition, "", "51,28,40.44,N,0,0,5.40,W", ""},
    {"IR", "Internal GPS Rate={}", SettingCheck::kPort, "", "9600,8,N,1", ""},
    {"AO", "Auxiliary Output={}", SettingCheck::kWord, "NONE|ERTCM|SCF|EXTGPS", "NONE", ""},
    {"MTGPSTYPE", "GPS Type is {}", SettingCheck::kQuoted, "", "G12_10HZ", "01.02.29"},
    {"FIXRATE", "GPS rate={}Hz", SettingCheck::kWord, "1.0|2.0|2.5|5.0|10.0|20.0", "1.0", ""},
    {"VASBUFFER", "VASBUFFER={}", SettingCheck::kWord, "ON|OFF", "OFF", ""},
    {"VASCLIENT", "{}", SettingCheck::kClient, "0..2147483646", "60", ""},
    {"VASRATE", "VASRATE={}", SettingCheck::kWord, "300|600|1200|2400", "1200", ""},
    {"VASMASK", "VASMASK={}", SettingCheck::kMask, "", "0", ""},
    {"LG", "Data logging={}", SettingCheck::kWord, "ON|OFF", "OFF", ""},
    {"VBSEXPONENT", "VBS Exponent={}", SettingCheck::kReal, "0.5..3.5", "1.0", "02.04.04"},
    {"VBSDISTANCE", "VBS Minimum Distance={}", SettingCheck::kReal, "1.0..100000.0", "400.0",
     "02.04.04"},
    {"VBSMAXSITES", "VBS Maximum Sites={}", SettingCheck::kUnsigned, "1..31", "31", "02.04.04"},
    {"FANCONTROL", "Fan Control={}", SettingCheck::kWord, "ON|OFF", "OFF", "02.07.04"},
    {"FANSETPOINT", "Fan Setpoints={}", SettingCheck::kSetPoints, "0..80", "65.00, 55.00",
     "02.07.04"},
    {"MOC", "Message Output Control={}", SettingCheck::kHexWord, "", "0000", "02.13.03"},
    {"DISPPOSFMT", "Display Position Format={}", SettingCheck::kWord, "DMS|DM", "DMS", "02.13.03"},
    {"FMTIMEOUT", "FM Timeout={}", SettingCheck::kUnsigned, "1..32", "15", ""},
});

// HP settings come with the HP mode (firmware 02.13.03 on).
constexpr auto kHpRows = std::to_array<VorrinSettingRow>({
    {"HPRCVR", "HP GPS Receiver={}", SettingCheck::kText, "", "T4K", "02.13.03"},
    {"HPRCVRRATE", "HP GPS Data Rate={} bps", SettingCheck::kWord, kHpRates, "38400", "02.13.03"},
    {"HPRATE", "HP Position Rate={}Hz", SettingCheck::kWord, "1|2|5", "1", "02.13.03"},
    {"HPOUTPUT", "HP Output={}", SettingCheck::kText, "", "GGA,VTG", "02.13.03"},
    {"HPOUTPUTQ5ASQ2", "HP Q5 as Q2={}", SettingCheck::kWord, "YES|NO", "NO", "02.13.03"},
});

// Both tables are joined once, on the first call, and the vector never changes afterwards. Row
// pointers and spans handed out from it therefore stay valid.
const std::vector<VorrinSettingRow>& AllRows() {
    static const std::vector<VorrinSettingRow> rows = [] {
        std::vector<VorrinSettingRow> all(kRows.begin(), kRows.end());
        all.insert(all.end(), kHpRows.begin(), kHpRows.end());
        return all;
    }();
    return rows;
}

struct Range {
    double low = 0;
    double high = 0;
};

// "0.5..3.5" splits at the double dot into 0.5 and 3.5. Text without one gives 0 to 0, which would
// let only zero through, so a numeric row needs its range.
Range RangeOf(std::string_view allowed) {
    const std::size_t dots = allowed.find("..");
    if (dots == std::string_view::npos) return {};
    return {ParseReal(allowed.substr(0, dots)).value_or(0),
            ParseReal(allowed.substr(dots + 2)).value_or(0)};
}

// Both bounds are included. The integer is compared as a double, which is exact for the largest
// bound in the tables, 2147483647.
std::optional<std::int64_t> UnsignedIn(std::string_view text, std::string_view allowed) {
    const auto n = ParseInteger(text);
    const Range r = RangeOf(allowed);
    if (!n || *n < r.low || *n > r.high) return std::nullopt;
    return n;
}

std::optional<double> RealIn(std::string_view text, std::string_view allowed) {
    const auto n = ParseReal(text);
    const Range r = RangeOf(allowed);
    if (!n || *n < r.low || *n > r.high) return std::nullopt;
    return n;
}

// Returns the choice in capitals, so " on " is kept as "ON". The match is on text and not on
// value: "5" does not match "5.0" in FIXRATE.
std::optional<std::string> Word(std::string_view given, std::string_view allowed) {
    const std::string word = ToUpper(TrimBlanks(given));
    for (std::string_view choice : SplitFields(allowed, '|')) {
        if (word == choice) return word;
    }
    return std::nullopt;
}

// Wants exactly four fields: rate, data bits, parity letter and stop bits. "9600,8,n,1" comes back
// as "9600,8,N,1".
std::optional<std::string> Port(std::string_view given) {
    const auto fields = SplitFields(TrimBlanks(given));
    if (fields.size() != 4) return std::nullopt;
    // Narrower than the HP rates: 110, 134, 200 and 1800 are not taken here.
    static constexpr std::array<int, 11> kRates{150,  300,   600,   1200,  2400,  4800,
                                                9600, 19200, 38400, 57600, 115200};
    const auto rate = ParseInteger(fields[0]);
    const auto bits = ParseInteger(fields[1]);
    const std::string parity = ToUpper(TrimBlanks(fields[2]));
    const auto stop = ParseInteger(fields[3]);
    bool rateKnown = false;
    for (int r : kRates)
        rateKnown = rateKnown || (rate && *rate == r);
    // The tests run from left to right, so each number is known to exist before it is read, and
    // the parity is one character long before its letter is looked up.
    if (!rateKnown || !bits || (*bits != 7 && *bits != 8) || parity.size() != 1 ||
        std::string_view("NOEMS").find(parity[0]) == std::string_view::npos || !stop ||
        (*stop != 1 && *stop != 2)) {
        return std::nullopt;
    }
    // The rate must stay the first field, because the setting handler reads the new command port
    // speed up to the first comma.
    return FormatWire("%lld,%lld,%c,%lld", static_cast<long long>(*rate),
                      static_cast<long long>(*bits), parity[0], static_cast<long long>(*stop));
}

// Reads degrees, minutes and seconds with a hemisphere letter for latitude, then the same for
// longitude. Signs are refused, since the letters carry the direction.
std::optional<std::string> Position(std::string_view given) {
    const auto f = SplitFields(TrimBlanks(given));
    if (f.size() != 7 && f.size() != 8) return std::nullopt;
    const auto latDeg = ParseInteger(f[0]);
    const auto latMin = ParseInteger(f[1]);
    const auto latSec = ParseReal(f[2]);
    const std::string ns = ToUpper(TrimBlanks(f[3]));
    const auto lonDeg = ParseInteger(f[4]);
    const auto lonMin = ParseInteger(f[5]);
    const auto lonSec = ParseReal(f[6]);
    // The last letter may be left out, which means east.
    const std::string ew = f.size() == 8 ? ToUpper(TrimBlanks(f[7])) : "E";
    // Degrees may reach 90 or 180, but minutes stop at 59 and seconds must stay below 60. The
    // presence tests come first, so no missing number is read.
    if (!latDeg || !latMin || !latSec || !lonDeg || !lonMin || !lonSec || *latDeg < 0 ||
        *latDeg > 90 || *latMin < 0 || *latMin > 59 || *latSec < 0 || *latSec >= 60 ||
        *lonDeg < 0 || *lonDeg > 180 || *lonMin < 0 || *lonMin > 59 || *lonSec < 0 ||
        *lonSec >= 60 || (ns != "N" && ns != "S") || (ew != "E" && ew != "W")) {
        return std::nullopt;
    }
    // Nothing lies beyond the poles or the date line.
    if ((*latDeg == 90 && (*latMin > 0 || *latSec > 0)) ||
        (*lonDeg == 180 && (*lonMin > 0 || *lonSec > 0))) {
        return std::nullopt;
    }
    // The result has eight fields even when seven were given, so stored positions share one form.
    return FormatWire("%d,%d,%.2f,%s,%d,%d,%.2f,%s", static_cast<int>(*latDeg),
                      static_cast<int>(*latMin), *latSec, ns.c_str(), static_cast<int>(*lonDeg),
                      static_cast<int>(*lonMin), *lonSec, ew.c_str());
}

// Takes a lone "0", or a list of numbers and ranges such as "1,5-8". The text is kept as typed
// apart from the blanks around it.
std::optional<std::string> Mask(std::string_view given) {
    const std::string_view text = TrimBlanks(given);
    // Zero is valid only by itself; inside a list the lower bound of 1 refuses it, as in "0,5".
    if (text == "0") return std::string(text);
    for (std::string_view item : SplitFields(text)) {
        const std::size_t dash = item.find('-');
        // Without a dash the position is npos, and substr then yields the whole item.
        const std::string_view first = item.substr(0, dash);
        const auto a = UnsignedIn(first, "1..255");
        if (!a) return std::nullopt;
        if (dash != std::string_view::npos && !UnsignedIn(item.substr(dash + 1), "1..255")) {
            return std::nullopt;
        }
    }
    return std::string(text);
}

}  // namespace

std::span<const VorrinSettingRow> VorrinSettingRows() {
    return AllRows();
}

// The comparison is exact, letter case included, so callers pass the mnemonic from the command
// table and not the typed text. Null when there is no such row.
const VorrinSettingRow* FindVorrinSetting(std::string_view mnemonic) {
    for (const VorrinSettingRow& row : AllRows()) {
        if (row.mnemonic == mnemonic) return &row;
    }
    return nullptr;
}

std::string SettingReply(const VorrinSettingRow& row, std::string_view value) {
    std::string shown(value);
    // An interval is shown in words: "0" gives "RTCM3 output OFF" and "10" gives "RTCM3 output
    // every 10 seconds". The stored value stays the plain number.
    if (row.check == SettingCheck::kInterval) {
        shown = value == "0" ? "OFF" : "every " + shown + " seconds";
    }
    std::string reply(row.reply);
    const std::size_t at = reply.find("{}");
    if (at != std::string::npos) reply.replace(at, 2, shown);
    return reply;
}

// The result is what gets stored, so every check must return text that later readers of the
// setting can parse. Nothing means refused, which is not the same as an empty string. The current
// value matters only to the client check.
std::optional<std::string> AcceptSetting(const VorrinSettingRow& row, std::string_view given,
                                         std::string_view current) {
    const std::string_view text = TrimBlanks(given);
    switch (row.check) {
        case SettingCheck::kWord:
            return Word(text, row.allowed);
        case SettingCheck::kUnsigned:
        case SettingCheck::kInterval:
            if (auto n = UnsignedIn(text, row.allowed))
                return FormatWire("%lld", static_cast<long long>(*n));
            return std::nullopt;
        case SettingCheck::kReal:
            // Kept with one decimal, so "2" becomes "2.0".
            if (auto n = RealIn(text, row.allowed)) return FormatWire("%.1f", *n);
            return std::nullopt;
        case SettingCheck::kHex:
            // Up to 32 bits, printed in small letters without leading zeros: "FFFFFFFE" becomes
            // "fffffffe".
            if (auto n = ParseInteger(text, 16); n && *n >= 0 && *n <= 0xFFFFFFFFLL) {
                return FormatWire("%llx", static_cast<unsigned long long>(*n));
            }
            return std::nullopt;
        case SettingCheck::kHexWord:
            // Up to 16 bits, padded to four capital digits: "1f" becomes "001F". The setting
            // handler reads MOC back as hex and wants its lowest bit set for the HP detector mode.
            if (auto n = ParseInteger(text, 16); n && *n >= 0 && *n <= 0xFFFF) {
                return FormatWire("%04llX", static_cast<unsigned long long>(*n));
            }
            return std::nullopt;
        case SettingCheck::kPort:
            return Port(text);
        case SettingCheck::kText:
            // Free text keeps its letter case; only empty text is refused.
            if (text.empty()) return std::nullopt;
            return std::string(text);
        case SettingCheck::kPair: {
            // The pair is split at the first blank, and both numbers must lie in the same range. A
            // single number is refused.
            const std::size_t blank = text.find(' ');
            if (blank == std::string_view::npos) return std::nullopt;
            const auto a = UnsignedIn(text.substr(0, blank), row.allowed);
            const auto b = UnsignedIn(text.substr(blank + 1), row.allowed);
            if (!a || !b) return std::nullopt;
            return FormatWire("%lld %lld", static_cast<long long>(*a), static_cast<long long>(*b));
        }
        case SettingCheck::kPosition:
            return Position(text);
        case SettingCheck::kSetPoints: {
            const auto f = SplitFields(text);
            if (f.size() != 2) return std::nullopt;
            const auto start = RealIn(f[0], row.allowed);
            const auto stop = RealIn(f[1], row.allowed);
            // The second point may equal the first but not exceed it: "65,55" is kept as "65.00,
            // 55.00", while "55,65" is refused.
            if (!start || !stop || *stop > *start) return std::nullopt;
            return FormatWire("%.2f, %.2f", *start, *stop);
        }
        case SettingCheck::kTerminators: {
            const std::string t = ToUpper(text);
            // Empty text is a valid choice here and comes back as an empty string, so callers must
            // test the optional and not its content. "LF+CR" is refused, as the order counts.
            if (t.empty() || t == "CR" || t == "LF" || t == "CR+LF") return t;
            return std::nullopt;
        }
        case SettingCheck::kMask:
            return Mask(text);
        case SettingCheck::kQuoted: {
            std::string_view inner = text;
            // Quotes are optional and removed only as a pair. The length test keeps a lone quote
            // from counting as both the opening and the closing one.
            if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"') {
                inner = inner.substr(1, inner.size() - 2);
            }
            // Checked after the quotes are gone, so a quoted blank is refused too.
            if (TrimBlanks(inner).empty()) return std::nullopt;
            return ToUpper(TrimBlanks(inner));
        }
        case SettingCheck::kClient:
            // "ACK" is accepted without changing anything: the current value is returned, stored
            // again and shown in the reply.
            if (EqualsNoCase(text, "ACK")) return std::string(current);
            if (auto n = UnsignedIn(text, row.allowed))
                return FormatWire("%lld", static_cast<long long>(*n));
            return std::nullopt;
    }
    // Each case above returns, so only a check that has no case ends here, and its value is
    // refused.
    return std::nullopt;
}

}  // namespace vadoreru::sim
