/*
 * Defines the loggable receiver attributes and formats their replies as lines of a comma-separated
 * log. One constant table drives it all: a mask selects entries from it, each entry's kind decides
 * how its reply is cut into fields, and header and data lines walk the same selection so that
 * their columns agree. The caller must supply reply values in that selection's order.
 */
#include "tools/attribute_log.h"

#include <array>
#include <ctime>

#include "commands/codes.h"
#include "commands/wire_text.h"

namespace vadoreru {

namespace {

using enum AttributeValueKind;

// Table order is column order, so entries must stay sorted by bit. Each header text starts with
// its own ", " separator, and the flags entry names seven columns in one text, which must match
// kVbsFlagKeys in number and order.
constexpr std::array kAttributes{
    LogAttribute{0, "actual-frequency", "Actual Frequency", vorrin::kActualFrequency,
                 ", Actual Frequency", kWhole, 0},
    LogAttribute{1, "antenna-voltage", "Antenna Tracking Voltage", vorrin::kAntennaTrackingVoltage,
                 ", Antenna Tracking Voltage", kWhole, -1},
    LogAttribute{2, "date-time", "Receiver Date and Time", vorrin::kTime, ", Receiver Date & Time",
                 kWhole, -1},
    LogAttribute{3, "service-id", "Service Identifier", vorrin::kServiceId, ", Service Identifier",
                 kWhole, 1},
    LogAttribute{4, "signal-quality", "Signal Quality", vorrin::kSignalQuality, ", Signal Quality",
                 kWhole, 2},
    LogAttribute{5, "signal-power", "Signal Power", vorrin::kSignalPower, ", Signal Power (dBm)",
                 kUpToDbm, 3},
    LogAttribute{6, "temperature", "Temperature", vorrin::kTemperature, ", Temperature (Deg C)",
                 kTemperatureWord, 4},
    LogAttribute{7, "vbs-flags", "VBS/VRC Status Flags", vorrin::kVersionTimes,
                 ", GGA, GLL, GSA, VTG, Time, Almanac, Sites", kVbsFlags, -1},
    LogAttribute{8, "test-frequency-error", "Built-in Test Frequency Error",
                 vorrin::kBitFrequencyError, ", Built-in Test Frequency Error (Hz)", kUpToHz, -1},
    LogAttribute{9, "channel-frequency-error", "Channel Frequency Error",
                 vorrin::kCarrierFrequencyError, ", Channel Frequency Error (Hz)", kUpToHz, -1},
};

// The endings of "GGA:", "GLL:", "GSA:", "VTG:", "Time:", "Alm:" and "Sites:".
constexpr std::array<std::string_view, 7> kVbsFlagKeys = {
    "GA:", "LL:", "SA:", "TG:", "me:", "lm:", "es:"};

// "-128 dBm" cut at " dBm" gives "-128"; a text without the ending comes back whole.
std::string_view UpTo(std::string_view text, std::string_view end) {
    const std::size_t at = text.find(end);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// "Temperature %s degC" as sscanf reads it: the literal word (after any blanks), any blanks,
// then the word up to the next blank.
std::string TemperatureWord(std::string_view text) {
    constexpr std::string_view kLabel = "Temperature";
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // When only blanks were found, i equals the size and substr returns an empty view, so the
    // comparison fails without reading past the end.
    if (text.substr(i, kLabel.size()) != kLabel) return {};
    i += kLabel.size();
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // "Temperature 41 degC" gives "41". The unit after the word is not checked, and a label with
    // nothing behind it gives an empty string.
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    return std::string(text.substr(i, end - i));
}

// The character just after a key's first occurrence, or a blank; bounded by the text's end.
char FlagAfter(std::string_view text, std::string_view key) {
    // For "GGA:1" the key "GA:" is found at 1 and the flag is the character at 4. A key that ends
    // the text has no character after it and counts as missing.
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos || at + key.size() >= text.size()) return ' ';
    return text[at + key.size()];
}

}  // namespace

std::span<const LogAttribute> LogAttributes() {
    return kAttributes;
}

// The match is exact, including letter case; an unknown name gives null, which the caller must
// check.
const LogAttribute* FindLogAttribute(std::string_view name) {
    for (const LogAttribute& a : kAttributes)
        if (a.name == name) return &a;
    return nullptr;
}

// Mask 0x28 selects bits 3 and 5, service-id and signal-power. Bits without a table entry are
// ignored, and the pointers stay valid for the whole program.
std::vector<const LogAttribute*> SelectedAttributes(std::uint32_t mask) {
    std::vector<const LogAttribute*> selected;
    for (const LogAttribute& a : kAttributes)
        if ((mask >> a.bit) & 1U) selected.push_back(&a);
    return selected;
}

// Each kind returns at least one field, even if it is empty; ShownValue relies on this when it
// takes the front.
std::vector<std::string> AttributeFields(AttributeValueKind kind, std::string_view replyValue) {
    switch (kind) {
        case kUpToDbm:
            return {std::string(UpTo(replyValue, " dBm"))};
        case kUpToHz:
            return {std::string(UpTo(replyValue, " Hz"))};
        case kTemperatureWord:
            return {TemperatureWord(replyValue)};
        case kVbsFlags: {
            std::vector<std::string> flags;
            for (const std::string_view key : kVbsFlagKeys)
                flags.emplace_back(1, FlagAfter(replyValue, key));
            return flags;
        }
        case kWhole:
            break;
    }
    return {std::string(replyValue)};
}

std::string ShownValue(AttributeValueKind kind, std::string_view replyValue) {
    return AttributeFields(kind, replyValue).front();
}

// A quote inside the text is doubled, so a"b is written as "a""b".
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Headers are joined without CsvField because their commas are real column separators. Mask 0x20
// gives "Date & Time, Signal Power (dBm)".
std::string LogHeaderLine(std::uint32_t mask) {
    std::string line = "Date & Time";
    for (const LogAttribute* a : SelectedAttributes(mask))
        line += a->header;
    line += "\r\n";
    return line;
}

// gmtime_r counts months from 0 and years from 1900, hence the two additions; time 0 gives
// "00:00:00 01/01/1970".
std::string LogTimeStamp(std::int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FormatC("%02d:%02d:%02d %02d/%02d/%04d", tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_mday,
                   tm.tm_mon + 1, tm.tm_year + 1900);
}

// Values are paired with attributes by position, not by bit, so the list must hold an entry for
// each selected attribute, with an empty optional for a failed one.
std::string LogDataLine(std::int64_t utcSeconds, std::uint32_t mask,
                        const std::vector<std::optional<std::string>>& replyValues) {
    std::string line = LogTimeStamp(utcSeconds);
    std::size_t i = 0;
    for (const LogAttribute* a : SelectedAttributes(mask)) {
        // A list that is too short counts as missing values for the rest. The conditional yields a
        // temporary, which the reference keeps alive for this pass of the loop.
        const std::optional<std::string>& value =
            i < replyValues.size() ? replyValues[i] : std::optional<std::string>();
        ++i;
        // Missing flags need seven separators, not one, or the columns after them would slide
        // under the wrong headers.
        if (!value) {
            const std::size_t columns = a->kind == kVbsFlags ? kVbsFlagKeys.size() : 1;
            for (std::size_t c = 0; c < columns; ++c)
                line += ", ";
            continue;
        }
        for (const std::string& field : AttributeFields(a->kind, *value)) {
            line += ", ";
            line += CsvField(field);
        }
    }
    line += "\r\n";
    return line;
}

}  // namespace vadoreru
