/*
 * Builds the Identity that a simulated receiver starts from and lets callers adjust it by name.
 * MakeIdentity fills in the family's standard values and then lets a preset overwrite some of
 * them; ApplySetting changes an existing Identity one key at a time. Presets and keys are tables
 * of names with small functions, and the same tables feed the listings and the lookups, so what is
 * offered is what is accepted. Each setter returns an empty string once the value is stored;
 * otherwise it returns a phrase that reads on from the key and leaves the Identity as it was.
 */
#include "simulator/identity.h"

#include <algorithm>
#include <array>

#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"
#include "simulator/vorrin/vorrin_clock_text.h"
#include "simulator/vorrin/vorrin_settings.h"

namespace vadoreru::sim {

namespace {

// Read in both directions, by ParseFamily and by FamilyName. A new family needs a row here and a
// larger array size; without the row its name comes out as "?".
constexpr std::array<std::pair<std::string_view, Family>, 4> kFamilyNames{{
    {"vorrin", Family::kVorrin},
    {"ostrel-mkiv", Family::kOstrelMkIV},
    {"ostrel-mkv", Family::kOstrelMkV},
    {"zemba", Family::kZemba},
}};

// The columns follow the order SetService builds a Channel in: number, name, frequency in Hz,
// symbol rate, service identifier, vector, longitude. The rows stand in ascending channel number,
// the order SetService sorts into.
std::vector<Channel> StandardChannels() {
    return {
        {1, "AORE", 1545065000, 2438, 0x0A1B, 0x55AA, -15.5},
        {2, "AORW", 1539885000, 1219, 0x0A2C, 0x3C3C, -54.0},
        {3, "IOR", 1545150000, 2438, 0x0B1D, 0x0F0F, 64.5},
        {4, "POR", 1545060000, 1219, 0x0C2E, 0x6969, 178.0},
        {5, "EMEA", 1545905000, 4876, 0x0D3F, 0x1234, 25.0},
        {16, "USER", 1542000000, 2438, 0x0000, 0x0000, 0.0},
    };
}

// Sets the fields shared by all families first, then those the chosen family uses. Fields of the
// other families keep the defaults of Identity, so a setting meant for another family can still be
// applied without harm to these values.
Identity Standard(Family family) {
    Identity id;
    id.family = family;
    id.preset = "standard";
    id.channels = StandardChannels();
    // Each entry is number, usable, selected, as in SetSites: {12, true, true} is what "12+" gives
    // there and {45, true, false} what "45" gives.
    id.remoteSites = {{12, true, true}, {45, true, false}, {101, true, true}};
    id.glonassSites = {{105, true, true}, {107, true, false}};
    switch (family) {
        case Family::kVorrin:
            id.serialNumber = 40123;
            id.firmwareVersion = "02.13.03";
            id.dspVersion = "1.07";
            id.thirdVersion = "02.10.00";
            id.hardwareNumber = 2;
            id.model = "Vorrin 12";
            id.options = "VBS VRC FM";
            id.gpsType = "G12_10HZ";
            id.mode = "VBS";
            id.memory = "4mb";
            id.accessCode = kDefaultAccessCode;
            break;
        case Family::kOstrelMkIV:
            id.serialNumber = 1234;
            id.firmwareVersion = "1.03";
            id.versionText = "MK4 1V3_2V1";
            id.mode = "RTCM";
            break;
        case Family::kOstrelMkV:
            id.serialNumber = 2345;
            id.firmwareVersion = "1.05";
            id.versionText = "MKV 1V5_2V1";
            id.mode = "RTCM";
            break;
        case Family::kZemba:
            id.serialNumber = 1234;
            id.firmwareVersion = "03.01.02";
            id.softwareVersion = "2.01.05";
            id.mode = "VBS";
            break;
    }
    return id;
}

// A named variation on a family's standard receiver. The function gets an Identity that Standard
// has already filled, so it assigns only what differs. It is a plain function pointer, so the
// lambdas in the table can't capture anything.
struct Preset {
    Family family;
    std::string_view name;
    std::string_view description;
    void (*apply)(Identity&);
};

// A name is unique only within its family: "old" appears once for each of the four, so a lookup
// has to compare the family as well. "standard" has no row, because it is the result of Standard
// with nothing applied.
const auto kPresets = std::to_array<Preset>({
    {Family::kVorrin, "old",
     "firmware 02.05.03 (maintenance groups for every MT command), 12 areas",
     [](Identity& id) {
         id.firmwareVersion = "02.05.03";
         id.thirdVersion = "01.09.05";
         id.dspVersion = "1.02";
         id.hardwareNumber = -1;
         id.model = "Vorrin 8";
         id.options = "VBS";
         id.gpsType = "ALLSTAR2";
     }},
    {Family::kVorrin, "vas", "a value-added-services model with data memory",
     [](Identity& id) {
         id.firmwareVersion = "02.11.02";
         id.model = "Pellord VAS 12";
         id.options = "VBS DATA";
         id.memory = "8mb";
     }},
    {Family::kVorrin, "hp", "HP-capable (message output control bit 0), in HP mode",
     [](Identity& id) {
         id.options = "VBS VRC";
         id.messageOutputControl = 1;
         id.mode = "HP";
     }},
    {Family::kVorrin, "autodownload", "no main software: answers \"Autodownload mode!\"",
     [](Identity& id) { id.autodownload = true; }},
    {Family::kVorrin, "logging", "data logging on, which blocks a download",
     [](Identity& id) { id.dataLogging = true; }},
    {Family::kOstrelMkIV, "old", "a one-to-three-character version field (flash form)",
     [](Identity& id) {
         id.versionText = "2b";
         id.firmwareVersion = "1.01";
     }},
    {Family::kOstrelMkV, "old", "a one-to-three-character version field (flash form)",
     [](Identity& id) {
         id.versionText = "MKV";
         id.firmwareVersion = "1.01";
     }},
    {Family::kZemba, "old", "software 1.20.03: periodic status, no site tables or channel list",
     [](Identity& id) { id.softwareVersion = "1.20.03"; }},
    {Family::kZemba, "no-echo", "does not echo the identity query",
     [](Identity& id) { id.echoIdentityQuery = false; }},
});

// Returns nothing for a word it doesn't know, instead of an error text, so that SetHeadDamage and
// SetChatter can accept extra words and phrase their own message.
std::optional<bool> ParseSwitch(std::string_view value) {
    const std::string v = ToUpper(TrimBlanks(value));
    if (v == "1" || v == "ON" || v == "YES" || v == "TRUE") return true;
    if (v == "0" || v == "OFF" || v == "NO" || v == "FALSE") return false;
    return std::nullopt;
}

// The range is checked on the 64-bit number before it is narrowed to the field's type, so low and
// high must themselves fit that type. Both limits are allowed values: for a channel from 1 to 32,
// 32 is stored, while 33 is refused and the old channel stays.
template <class T>
std::string SetInteger(T& field, std::string_view value, std::int64_t low, std::int64_t high,
                       int base = 10) {
    const auto n = ParseInteger(value, base);
    if (!n || *n < low || *n > high) {
        // The casts make the arguments match %lld on platforms where std::int64_t is a long rather
        // than a long long.
        return FormatWire("needs a whole number from %lld to %lld", static_cast<long long>(low),
                          static_cast<long long>(high));
    }
    field = static_cast<T>(*n);
    return {};
}

// The limits themselves are allowed, so a latitude of exactly 90 or -90 is stored.
std::string SetReal(double& field, std::string_view value, double low, double high) {
    const auto n = ParseReal(value);
    if (!n || *n < low || *n > high) return FormatWire("needs a number from %g to %g", low, high);
    field = *n;
    return {};
}

std::string SetSwitch(bool& field, std::string_view value) {
    const auto b = ParseSwitch(value);
    if (!b) return "needs on or off";
    field = *b;
    return {};
}

// The refused characters separate fields, start a sentence, introduce its checksum or end the
// line, so a value holding one would break up the sentence it is put into. Blanks are kept as
// written, and an empty value is accepted, which some keys use to mean none or unchanged.
std::string SetText(std::string& field, std::string_view value) {
    if (value.find_first_of(",*$\r\n") != std::string_view::npos) {
        return "may not contain a comma, \"*\", \"$\" or a line end";
    }
    field = std::string(value);
    return {};
}

// The names in the error come from ClockForms, so a form added there shows up in the message
// without a change here.
std::string SetClockForm(ClockForm& field, std::string_view value) {
    const std::optional<ClockForm> form = ParseClockForm(value);
    if (!form) {
        std::string names;
        for (const ClockFormName& f : ClockForms())
            names += (names.empty() ? "" : ", ") + std::string(f.name);
        return "needs one of " + names;
    }
    field = *form;
    return {};
}

// "on" damages the head of every identity answer, "once" only the first one's.
std::string SetHeadDamage(HeadDamage& field, std::string_view value) {
    // "once" has to be tried first, because ParseSwitch doesn't know the word and the value would
    // be refused.
    if (EqualsNoCase(TrimBlanks(value), "once")) {
        field = HeadDamage::kOnce;
        return {};
    }
    const auto b = ParseSwitch(value);
    if (!b) return "needs on, once or off";
    field = *b ? HeadDamage::kEveryTime : HeadDamage::kNever;
    return {};
}

// "timed": every chatterEveryMs; "before-answers": right before each answer; "on": both.
std::string SetChatter(Identity& id, std::string_view value) {
    const std::string v = ToUpper(TrimBlanks(value));
    // Both flags are assigned for either word, so an earlier choice doesn't linger:
    // "before-answers" followed by "timed" leaves only the timed lines on.
    if (v == "TIMED" || v == "BEFORE-ANSWERS") {
        id.chatterTimed = v == "TIMED";
        id.chatterBeforeAnswers = v == "BEFORE-ANSWERS";
        return {};
    }
    const auto both = ParseSwitch(value);
    if (!both) return "needs on, timed, before-answers or off";
    id.chatterTimed = *both;
    id.chatterBeforeAnswers = *both;
    return {};
}

// "N,NAME,FREQUENCY_HZ,SYMBOL_RATE[,SERVICE_ID,VECTOR,LONGITUDE]": replaces channel N or adds it.
std::string SetService(Identity& id, std::string_view value) {
    const std::vector<std::string_view> f = SplitFields(value);
    // The last three fields come together or not at all; five or six fields are refused.
    if (f.size() != 4 && f.size() != 7) return "needs N,NAME,FREQUENCY,RATE[,ID,VECTOR,LONGITUDE]";
    const auto number = ParseInteger(f[0]);
    const auto freq = ParseInteger(f[2]);
    const auto rate = ParseInteger(f[3]);
    // The short form supplies zeros for the identifier, vector and longitude, so both forms can go
    // through the same checks below. In the long form the identifier and vector are read as
    // hexadecimal, while the channel, frequency and rate are decimal.
    const auto serviceId = f.size() == 7 ? ParseInteger(f[4], 16) : std::optional<std::int64_t>(0);
    const auto vector = f.size() == 7 ? ParseInteger(f[5], 16) : std::optional<std::int64_t>(0);
    const auto longitude = f.size() == 7 ? ParseReal(f[6]) : std::optional<double>(0.0);
    const std::string name(TrimBlanks(f[1]));
    // The order within each group matters: an optional is tested for a value before it is
    // dereferenced, and the short-circuit || keeps the later tests from running on an empty one.
    // Once past this condition, all six can be dereferenced.
    if (!number || *number < 1 || *number > 32 || name.empty() || name.size() > 8 ||
        name.find_first_of("*$") != std::string::npos || !freq || *freq < 1000000000 ||
        *freq > 2000000000 || !rate ||
        (*rate != 609 && *rate != 1219 && *rate != 2438 && *rate != 4876) || !serviceId ||
        *serviceId < 0 || *serviceId > 0xFFFF || !vector || *vector < 0 || *vector > 0xFFFF ||
        !longitude || *longitude < -180 || *longitude > 180) {
        return "needs a channel 1 .. 32, a name of up to 8 characters, a frequency in Hz, a rate "
               "of "
               "609, 1219, 2438 or 4876 (and hexadecimal identifier and vector, a longitude)";
    }
    const Channel channel{static_cast<int>(*number),
                          name,
                          static_cast<std::uint32_t>(*freq),
                          static_cast<int>(*rate),
                          static_cast<unsigned>(*serviceId),
                          static_cast<unsigned>(*vector),
                          *longitude};
    // Removing the old entry first keeps channel numbers unique. With the standard list, a service
    // given as 5 replaces EMEA, and one given as 7 ends up between 5 and 16 after the sort.
    std::erase_if(id.channels, [&channel](const Channel& c) { return c.number == channel.number; });
    id.channels.push_back(channel);
    std::sort(id.channels.begin(), id.channels.end(),
              [](const Channel& a, const Channel& b) { return a.number < b.number; });
    return {};
}

// "12+,45,101+": station numbers, "+" for the ones selected for output.
std::string SetSites(std::vector<Site>& sites, std::string_view value) {
    // Items are gathered in a separate list and assigned only at the end, so one bad number or too
    // long a list leaves the present sites untouched.
    std::vector<Site> parsed;
    for (std::string_view item : SplitFields(value)) {
        item = TrimBlanks(item);
        // Only a mark at the very end of the item counts, and it is taken off before the number is
        // read. "12+" becomes station 12, usable and selected; "7-" becomes station 7, neither
        // usable nor selected; a bare "45" is usable but not selected.
        const bool selected = item.ends_with('+');
        const bool unusable = item.ends_with('-');
        if (selected || unusable) item.remove_suffix(1);
        const auto number = ParseInteger(item);
        if (!number || *number < 1 || *number > 999)
            return "needs station numbers 1 .. 999, \"+\" marking the selected, \"-\" the unusable";
        parsed.push_back({static_cast<int>(*number), !unusable, selected});
    }
    if (parsed.size() > 32) return "takes at most 32 stations";
    sites = parsed;
    return {};
}

// "MNEMONIC=VALUE": a Vorrin setting's value at power-up, one the receiver would take in a set.
std::string SetVorrinValue(Identity& id, std::string_view value) {
    const std::size_t eq = value.find('=');
    // Without a "=", the position is npos and substr takes the whole text, which is harmless here.
    // The check below must come before the value is cut out, since npos + 1 wraps to 0 and would
    // give the whole text as the value.
    const std::string mnemonic = ToUpper(TrimBlanks(value.substr(0, eq)));
    const VorrinSettingRow* row = FindVorrinSetting(mnemonic);
    if (eq == std::string_view::npos || row == nullptr) {
        return "needs MNEMONIC=VALUE with the mnemonic of a Vorrin setting (FIXRATE=2.5)";
    }
    // What gets stored is the text AcceptSetting returns, not the value as the caller wrote it.
    const std::optional<std::string> kept = AcceptSetting(*row, value.substr(eq + 1), row->factory);
    if (!kept) return "gives " + mnemonic + " a value the receiver would refuse";
    // A repeated mnemonic replaces its earlier value, so the last one given holds. The comparison
    // is exact and works because the mnemonic was put in upper case above.
    std::erase_if(id.vorrinValues, [&](const auto& v) { return v.first == mnemonic; });
    id.vorrinValues.emplace_back(mnemonic, *kept);
    return {};
}

// One key that ApplySetting accepts. The function returns an empty string on success, or else a
// phrase without the key's name, which ApplySetting puts in front.
struct SettingKey {
    std::string_view name;
    std::string_view description;
    std::string (*apply)(Identity&, std::string_view);
};

// The first row whose name matches is used, so names must differ by more than letter case. The
// order of the rows is also the order in which SettingKeys lists them.
const auto kSettingKeys = std::to_array<SettingKey>({
    {"serial", "serial number",
     [](Identity& id, std::string_view v) {
         // The upper limit is the largest 32-bit signed integer, so the cast to int in
         // DescribeIdentity keeps the number whole.
         return SetInteger(id.serialNumber, v, 0, 2147483647);
     }},
    {"firmware", "firmware version (Vorrin 02.13.03; Ostrel 1.03; Zemba status firmware)",
     [](Identity& id, std::string_view v) { return SetText(id.firmwareVersion, v); }},
    {"software", "Zemba software version (2.01.05)",
     [](Identity& id, std::string_view v) { return SetText(id.softwareVersion, v); }},
    {"version-text", "Ostrel version field of the identity report (MKV 1V5_2V1)",
     [](Identity& id, std::string_view v) { return SetText(id.versionText, v); }},
    {"dsp-version", "Vorrin second version line",
     [](Identity& id, std::string_view v) { return SetText(id.dspVersion, v); }},
    {"third-version", "Vorrin third version line, the kernel in area 0 (empty: none)",
     [](Identity& id, std::string_view v) { return SetText(id.thirdVersion, v); }},
    {"download-version", "version an area holds after a download (empty: unchanged)",
     [](Identity& id, std::string_view v) { return SetText(id.downloadVersion, v); }},
    {"hardware", "Vorrin hardware number (-1: not reported)",
     [](Identity& id, std::string_view v) { return SetInteger(id.hardwareNumber, v, -1, 99); }},
    {"model", "Vorrin model text",
     [](Identity& id, std::string_view v) { return SetText(id.model, v); }},
    {"options", "Vorrin installed options (VBS VRC FM ES DATA GLONASS LITE)",
     [](Identity& id, std::string_view v) { return SetText(id.options, v); }},
    {"gps-type", "Vorrin GPS type",
     [](Identity& id, std::string_view v) { return SetText(id.gpsType, v); }},
    {"mode", "detector mode (VBS VRC RTCM RAW PROM HP OFF)",
     [](Identity& id, std::string_view v) { return SetText(id.mode, v); }},
    {"memory", "Vorrin data memory (4mb; 0mb for none)",
     [](Identity& id, std::string_view v) { return SetText(id.memory, v); }},
    {"memory-device", "Ostrel memory device report (1,1 is the one a download accepts)",
     [](Identity& id, std::string_view v) {
         // SetText can't be used here, because it refuses commas and this value may hold two
         // fields, as in "1,1". Both returns spell out std::string because a lambda without a
         // declared return type needs them to agree.
         if (v.find_first_of("*$\r\n") != std::string_view::npos)
             return std::string("is not a field");
         id.memoryDevice = std::string(v);
         return std::string();
     }},
    {"download-mode", "Ostrel download mode at power-up (2: left in it by an unfinished download)",
     [](Identity& id, std::string_view v) { return SetInteger(id.downloadMode, v, 0, 2); }},
    {"access-code", "maintenance access code",
     [](Identity& id,
        std::string_view v) { return SetInteger(id.accessCode, v, -2147483648LL, 2147483647); }},
    {"baud", "command port speed the receiver insists on (0: any)",
     [](Identity& id, std::string_view v) { return SetInteger(id.baud, v, 0, 115200); }},
    {"echo", "Vorrin echo after power-up",
     [](Identity& id, std::string_view v) { return SetSwitch(id.echo, v); }},
    {"echo-rid", "Zemba echoes the identity query",
     [](Identity& id, std::string_view v) { return SetSwitch(id.echoIdentityQuery, v); }},
    {"autodownload", "Vorrin without main software",
     [](Identity& id, std::string_view v) { return SetSwitch(id.autodownload, v); }},
    {"logging", "Vorrin data logging on",
     [](Identity& id, std::string_view v) { return SetSwitch(id.dataLogging, v); }},
    {"vas-buffer", "Vorrin VAS buffering on",
     [](Identity& id, std::string_view v) { return SetSwitch(id.vasBuffering, v); }},
    {"moc", "Vorrin message output control, hexadecimal",
     [](Identity& id,
        std::string_view v) { return SetInteger(id.messageOutputControl, v, 0, 0xFFFF, 16); }},
    {"channel", "current channel (service) number",
     [](Identity& id, std::string_view v) { return SetInteger(id.channel, v, 1, 32); }},
    {"service", "a channel: N,NAME,FREQUENCY_HZ,RATE[,ID,VECTOR,LONGITUDE] (replaces or adds)",
     SetService},
    {"remote-sites",
     "remote sites: 12+,45,101+,7- (\"+\" marks the selected ones, \"-\" the unusable)",
     [](Identity& id, std::string_view v) { return SetSites(id.remoteSites, v); }},
    {"glonass-sites", "Glonass sites, as remote-sites",
     [](Identity& id, std::string_view v) { return SetSites(id.glonassSites, v); }},
    {"auto-channel", "automatic channel selection (Ostrel)",
     [](Identity& id, std::string_view v) { return SetSwitch(id.autoChannel, v); }},
    {"quality", "signal quality 0 .. 8",
     [](Identity& id, std::string_view v) { return SetInteger(id.signalQuality, v, 0, 8); }},
    {"temperature", "temperature in degrees C",
     [](Identity& id, std::string_view v) { return SetReal(id.temperature, v, -40, 120); }},
    {"almanac-lines", "Vorrin: lines of the almanac table (6); its dump passes 2048 bytes at 26",
     [](Identity& id, std::string_view v) { return SetInteger(id.almanacLines, v, 0, 512); }},
    {"config-lines", "Vorrin: lines the CONFIG report has beyond the standard five",
     [](Identity& id, std::string_view v) { return SetInteger(id.configLines, v, 0, 100000); }},
    {"log-lines", "Vorrin: entries the internal log holds beyond the standard three",
     [](Identity& id, std::string_view v) { return SetInteger(id.logLines, v, 0, 100000); }},
    {"self-test-lines", "Vorrin: result lines of the self-test (5)",
     [](Identity& id, std::string_view v) { return SetInteger(id.selfTestLines, v, 0, 100000); }},
    {"latitude", "position, degrees north",
     [](Identity& id, std::string_view v) { return SetReal(id.latitudeDeg, v, -90, 90); }},
    {"longitude", "position, degrees east",
     [](Identity& id, std::string_view v) { return SetReal(id.longitudeDeg, v, -180, 180); }},
    {"clock-offset", "receiver clock minus the PC clock, seconds",
     [](Identity& id, std::string_view v) {
         // The limit is 3650 days of 86400 seconds either way, about ten years.
         return SetInteger(id.clockOffsetS, v, -315360000, 315360000);
     }},
    {"clock-form",
     "Vorrin clock text in the TI answer: standard, labelled, date-first, dashes, dots, iso-date, "
     "two-digit-year",
     [](Identity& id, std::string_view v) { return SetClockForm(id.clockForm, v); }},
    {"damaged-identity-head",
     "Ostrel and Zemba: a damaged head line before the identity answer (on: every time, once, off)",
     [](Identity& id, std::string_view v) { return SetHeadDamage(id.identityHeadDamage, v); }},
    {"chatter",
     "unasked lines, GPS sentences (Ostrel, Zemba) or text (Vorrin): on (before each answer and "
     "every chatter-every ms), timed, before-answers, off",
     SetChatter},
    {"chatter-every", "with chatter: milliseconds between the unasked lines (200)",
     [](Identity& id, std::string_view v) { return SetInteger(id.chatterEveryMs, v, 10, 60000); }},
    {"vorrin-value",
     "Vorrin: MNEMONIC=VALUE, a setting's value at power-up and after factory defaults "
     "(FIXRATE=2.5); may be repeated",
     SetVorrinValue},
    {"debug-every", "Zemba: a debug message every so many seconds (0: only on events)",
     [](Identity& id, std::string_view v) { return SetInteger(id.debugEverySeconds, v, 0, 3600); }},
    {"no-outputs",
     "Zemba: a port without outputs reported as B,NONE (none), B, (empty) or B (letter)",
     [](Identity& id, std::string_view v) -> std::string {
         // Compared exactly, so unlike the on and off words these must be in lower case and
         // without blanks around them.
         if (v != "none" && v != "empty" && v != "letter") return "needs none, empty or letter";
         id.noOutputsForm = std::string(v);
         return {};
     }},
    {"boot-start-ms", "Zemba: boot loader start-up time before \"####\"",
     [](Identity& id, std::string_view v) { return SetInteger(id.bootStartMs, v, 0, 10000); }},
});

}  // namespace

// Takes the name in any letter case and returns nothing for an unknown one, leaving the message to
// the caller.
std::optional<Family> ParseFamily(std::string_view name) {
    for (const auto& [text, family] : kFamilyNames) {
        if (EqualsNoCase(text, name)) return family;
    }
    return std::nullopt;
}

// The returned view points at string literals, so it stays valid for the whole run of the program.
std::string_view FamilyName(Family family) {
    for (const auto& [text, f] : kFamilyNames) {
        if (f == family) return text;
    }
    return "?";
}

// Returns either an Identity or an error, not both. An empty preset name means the standard
// receiver, the same as "standard".
IdentityResult MakeIdentity(Family family, std::string_view preset) {
    Identity id = Standard(family);
    if (preset.empty() || EqualsNoCase(preset, "standard")) return {id, {}};
    for (const Preset& p : kPresets) {
        if (p.family == family && EqualsNoCase(p.name, preset)) {
            p.apply(id);
            // Keeps the table's spelling rather than the caller's: a request for "OLD" is recorded
            // as "old".
            id.preset = std::string(p.name);
            return {id, {}};
        }
    }
    // The message lists only the presets of this family; for Zemba it ends in "(known: standard,
    // old, no-echo)".
    std::string known = "standard";
    for (const Preset& p : kPresets) {
        if (p.family == family) known += ", " + std::string(p.name);
    }
    return {std::nullopt, "unknown preset \"" + std::string(preset) + "\" for " +
                              std::string(FamilyName(family)) + " (known: " + known + ")"};
}

// Changes the Identity in place, so when a key is applied twice the later call generally decides.
// The key's name goes in front of the setter's phrase as the caller wrote it: "quality" with the
// value "9" gives "quality needs a whole number from 0 to 8".
std::string ApplySetting(Identity& identity, std::string_view key, std::string_view value) {
    for (const SettingKey& k : kSettingKeys) {
        if (EqualsNoCase(k.name, key)) {
            std::string error = k.apply(identity, value);
            if (error.empty()) return {};
            return std::string(key) + " " + error;
        }
    }
    return "unknown setting \"" + std::string(key) + "\"";
}

std::vector<NamedEntry> PresetsOf(Family family) {
    // "standard" is put in by hand, ahead of the others, because the preset table has no row for
    // it.
    std::vector<NamedEntry> out{{"standard", "the family's standard receiver"}};
    for (const Preset& p : kPresets) {
        if (p.family == family) out.push_back({p.name, p.description});
    }
    return out;
}

std::vector<NamedEntry> SettingKeys() {
    std::vector<NamedEntry> out;
    for (const SettingKey& k : kSettingKeys)
        out.push_back({k.name, k.description});
    return out;
}

// Makes a one-line summary that shows only the versions the family uses. The standard Zemba
// receiver reads "zemba (standard): serial 1234, software 2.01.05, firmware 03.01.02".
std::string DescribeIdentity(const Identity& id) {
    std::string text = std::string(FamilyName(id.family)) + " (" + id.preset + ")";
    text += FormatWire(": serial %d", static_cast<int>(id.serialNumber));
    switch (id.family) {
        case Family::kVorrin:
            text += ", firmware " + id.firmwareVersion + ", model " + id.model + ", options " +
                    id.options;
            if (id.autodownload) text += ", autodownload mode";
            break;
        case Family::kOstrelMkIV:
        case Family::kOstrelMkV:
            text += ", firmware " + id.firmwareVersion + ", version " + id.versionText;
            break;
        case Family::kZemba:
            text += ", software " + id.softwareVersion + ", firmware " + id.firmwareVersion;
            break;
    }
    return text;
}

}  // namespace vadoreru::sim
