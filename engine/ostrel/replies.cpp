/*
 * Turns receiver replies into numbers and display texts for the status passes. The readers cut a
 * reply at its commas or into fixed-width entries and give nothing, or false, when a required part
 * does not fit. Results feed later calls: the firmware text from ReadIdentity decides
 * StationWidth, that width cuts both the site list and the station selection, and the sites read
 * first decide which selected stations are kept. No state is held here; only ReadSignalStatus
 * writes into the caller's status.
 */
#include "engine/ostrel/replies.h"

#include <algorithm>
#include <limits>

#include "commands/wire_text.h"
#include "engine/ostrel/family.h"
#include "engine/ostrel/fields.h"
#include "engine/reply_fields.h"
#include "engine/version_compare.h"

namespace vadoreru::ostrel {

namespace {

// Firmware that reports no version text is the first release with the tables.
constexpr std::string_view kUnnamedVersion = "1.09beta";
// Version texts of three characters or fewer are the old "Flash" form.
constexpr std::size_t kFlashFormLength = 3;

// Full scale of the 14-bit signal power reading, in volts.
constexpr double kPowerFullScale = 0x3FFF;
constexpr double kPowerVolts = 3.5;

// The flag letters: five service flags, shown in the dashes after the service identifier, and
// seven alarm flags.
constexpr std::string_view kServiceDashes = "    [-----]";
constexpr std::string_view kServiceLetters = "FLSCR";  // flags 1 .. 5, shown right to left
// BuildPass3 tests S, A, G and D by their position in the finished text, so reordering these
// letters changes which queries are sent.
constexpr std::string_view kAlarmLetters = "SABGNED";
constexpr int kDdsFieldCount = 9;

// Flags beyond the end of a short field count as clear.
bool FlagSet(std::string_view flags, std::size_t i) {
    return i < flags.size() && flags[i] == '1';
}

std::string Parenthesised(std::string_view first, std::string_view second) {
    std::string text(first);
    text += "  (";
    text += second;
    text += ')';
    return text;
}

// "Auto " for the automatic selection, "Manual " for the manual one.
std::string ModePrefix(std::string_view mode, bool lowerCaseToo) {
    if (mode == "A" || (lowerCaseToo && mode == "a")) return "Auto ";
    if (mode == "M" || (lowerCaseToo && mode == "m")) return "Manual ";
    return {};
}

// Blank padding is allowed, so " 12" gives 12; a field of blanks alone is refused.
std::optional<int> StationNumber(std::string_view digits) {
    const std::optional<std::int64_t> n = WholeInteger(TrimSpaces(digits));
    if (!n || *n < 0 || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

// Splits "NNNNf NNNNf …" into (station, flag) pairs; nothing when the text is not a whole number
// of entries or a station is not a number.
struct StationFlag {
    int station;
    char flag;
};
std::optional<std::vector<StationFlag>> StationEntries(std::string_view entries, int width) {
    const std::size_t step = static_cast<std::size_t>(width) + 1;
    // Testing the width first keeps a step of 0 (width -1) away from the division. Empty text
    // passes and gives an empty list, not a failure.
    if (width < 1 || entries.size() % step != 0) return std::nullopt;
    std::vector<StationFlag> out;
    out.reserve(entries.size() / step);
    // With width 3, "01210450" is cut into steps of 4 and gives (12, '1') and (45, '0').
    for (std::size_t at = 0; at < entries.size(); at += step) {
        const std::optional<int> station = StationNumber(entries.substr(at, step - 1));
        if (!station) return std::nullopt;
        out.push_back({*station, entries[at + step - 1]});
    }
    return out;
}

std::string ServiceIdText(std::string_view identifier, std::string_view flags) {
    std::string text(identifier);
    const std::size_t firstDash = text.size() + kServiceDashes.find('-');
    text += kServiceDashes;
    // Flag 5 is the leftmost letter (R), flag 1 the rightmost (F).
    for (std::size_t flag = 0; flag < kServiceLetters.size(); ++flag) {
        if (FlagSet(flags, flag)) {
            // Flags "10010" put F on the last dash and C on the second, giving "[-C--F]" after the
            // identifier.
            text[firstDash + kServiceLetters.size() - 1 - flag] = kServiceLetters[flag];
        }
    }
    return text;
}

// The text has seven characters even for an empty field, so a status that was read differs from
// the empty, unknown state BuildPass3 tests for.
std::string AlarmText(std::string_view flags) {
    std::string text(kAlarmLetters.size(), '-');
    for (std::size_t i = 0; i < kAlarmLetters.size(); ++i) {
        if (FlagSet(flags, i)) text[i] = kAlarmLetters[i];
    }
    return text;
}

}  // namespace

std::optional<IdentityReport> ReadIdentity(std::string_view reply) {
    const std::optional<std::int64_t> serial = WholeInteger(TrimSpaces(FieldAt(reply, 1)));
    // The limit is lowered by the offset before comparing, so the sum below cannot overflow 32
    // bits.
    if (!serial || *serial < 0 ||
        *serial > std::numeric_limits<std::int32_t>::max() - std::int64_t{kSerialOffset}) {
        return std::nullopt;
    }
    IdentityReport report;
    report.serialNumber = static_cast<std::int32_t>(*serial + std::int64_t{kSerialOffset});
    std::string_view version = FieldAt(reply, 2);
    const std::string_view firmware = FieldAt(reply, 3);
    // A missing version field counts as empty too.
    if (version.empty()) {
        report.firmwareVersion = Parenthesised(firmware, kUnnamedVersion);
        report.extendedStatus = true;
    } else if (version.size() <= kFlashFormLength) {
        report.firmwareVersion = std::string(version) + " Flash: " + std::string(firmware);
        report.extendedStatus = false;
    } else {
        // "MK4 1V3_2V1": the model in front of the version is dropped.
        const std::size_t blank = version.rfind(' ');
        if ((version.starts_with("MK4") || version.starts_with("MKV")) &&
            blank != std::string_view::npos) {
            version = version.substr(blank + 1);
        }
        report.firmwareVersion = Parenthesised(firmware, version);
        report.extendedStatus = true;
    }
    return report;
}

std::optional<ChannelReport> ReadChannel(std::string_view reply) {
    if (FieldCount(reply) < 2) return std::nullopt;
    // A mode letter other than A or M leaves the prefix empty and does not refuse the reply.
    return ChannelReport{ModePrefix(FieldAt(reply, 1), false),
                         std::string(TrimSpaces(FieldAt(reply, 2)))};
}

std::optional<ChannelEntry> ReadChannelEntry(std::string_view reply) {
    const std::optional<std::int64_t> number = WholeInteger(TrimSpaces(FieldAt(reply, 1)));
    // ReadPass1 indexes the service table with this number, so its range is checked here.
    if (!number || *number < 1 || *number > ReceiverStatus::kMaxServices) return std::nullopt;
    ChannelEntry entry;
    entry.number = static_cast<int>(*number);
    entry.name = ChannelName(FieldAt(reply, 2));
    const std::optional<std::int64_t> frequency = WholeInteger(TrimSpaces(FieldAt(reply, 4)));
    // ReadPass2 narrows the frequency to int, hence the 32-bit limit. An unreadable or larger
    // value leaves the entry valid but without a frequency.
    if (frequency && *frequency >= 0 && *frequency <= std::numeric_limits<std::int32_t>::max()) {
        entry.frequencyHz = *frequency;
    }
    return entry;
}

std::string_view ChannelNumberOf(std::string_view channelText) {
    // Without a blank, find gives npos and the whole text is returned, so "07" and "07 ABC" give
    // the same number.
    return channelText.substr(0, channelText.find(' '));
}

int StationWidth(std::string_view firmwareVersion) {
    // Both ends belong to the wide form: 1.02 and 1.03 give 4, while 1.01 and 1.04 give 3.
    const bool narrow =
        VersionBelow(firmwareVersion, "1.02") || CompareVersion(firmwareVersion, "1.03") > 0;
    return narrow ? 3 : 4;
}

std::optional<std::vector<SiteEntry>> ReadSiteList(std::string_view entries, int width) {
    const std::optional<std::vector<StationFlag>> stations = StationEntries(entries, width);
    if (!stations) return std::nullopt;
    std::vector<SiteEntry> sites;
    for (const StationFlag& s : *stations) {
        // Skipped before the capacity test, so zero entries take up no room in the table.
        if (s.station == 0) continue;
        if (sites.size() >= static_cast<std::size_t>(ReceiverStatus::kSiteCapacity)) break;
        // Three-digit lists carry no in-use flag: every listed site is in use.
        sites.push_back({s.station, width == 3 || s.flag == '1', 0});
    }
    return sites;
}

std::optional<StationSelection> ReadStations(std::string_view reply, int width,
                                             const std::vector<SiteEntry>& remoteSites) {
    // A reply with nothing after its mode gives an empty selection, not a failure.
    const std::optional<std::vector<StationFlag>> stations =
        StationEntries(AfterField(reply, 1), width);
    if (!stations) return std::nullopt;
    StationSelection selection{ModePrefix(FieldAt(reply, 1), true), {}, {}};
    for (const StationFlag& s : *stations) {
        if (s.flag != '1') continue;
        bool known = false;
        for (const SiteEntry& site : remoteSites)
            known = known || site.station == s.station;
        // With only site 12 in the table, "A,01210451" selects station 12 and drops 45. The table
        // must therefore be read first; BuildPass3 queues the site list ahead of the stations.
        if (!known) continue;
        selection.selectedStations.push_back(s.station);
        if (!selection.memoryText.empty()) selection.memoryText += ' ';
        selection.memoryText += FormatC("%d", s.station);
    }
    return selection;
}

bool ReadSignalStatus(std::string_view reply, std::optional<std::int64_t> channelFrequencyHz,
                      ReceiverStatus& status) {
    if (FieldCount(reply) < kDdsFieldCount) return false;

    const std::optional<std::int64_t> quality = WholeInteger(TrimSpaces(FieldAt(reply, 2)));
    int signalQuality = 0;
    // Shifts the reading by one and holds it to 0 .. 8: -1 gives 0, 4 gives 5, and 7 or more gives
    // 8.
    if (quality) signalQuality = static_cast<int>(std::clamp<std::int64_t>(*quality + 1, 0, 8));

    std::string power;
    if (const std::optional<std::uint32_t> reading = WholeHex(FieldAt(reply, 3), 4)) {
        // A reading of 3FFF gives "+3.5 V".
        power = FormatC("%+4.1f V", *reading * kPowerVolts / kPowerFullScale);
        // No signal at all shows no quality either.
        if (*reading == 0) signalQuality = 0;
    } else {
        signalQuality = 0;
    }
    // The field is hexadecimal but shown in decimal: "0A" appends " AGC: +10dB", even when the
    // power text is empty.
    if (const std::optional<std::uint32_t> agc = WholeHex(FieldAt(reply, 6), 2)) {
        power += FormatC(" AGC: +%02ddB", static_cast<int>(*agc));
    }

    std::string frequency;
    const std::optional<std::int64_t> tuningOffset = WholeInteger(TrimSpaces(FieldAt(reply, 5)));
    // With either value missing the text stays empty; an offset of 250 on 1537440000 gives
    // "1537440250".
    if (tuningOffset && channelFrequencyHz) {
        frequency = FormatC("%10lld", static_cast<long long>(*channelFrequencyHz + *tuningOffset));
    }

    // From here on the old values are replaced, so a part that could not be read clears its text
    // instead of keeping the previous one.
    status.signalQuality = signalQuality;
    status.signalPowerText = std::move(power);
    status.serviceIdText = ServiceIdText(FieldAt(reply, 4), FieldAt(reply, 1));
    status.actualFrequencyText = std::move(frequency);
    status.dataStatusText = AlarmText(FieldAt(reply, 9));
    status.ddsFlags = status.dataStatusText;
    return true;
}

}  // namespace vadoreru::ostrel
