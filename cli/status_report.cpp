/*
 * Turns the state held in a receiver document into two outputs: a JSON object for scripts and a
 * text block for people. Both take the channel and detector mode from the same small helpers, but
 * they treat absent values differently: the JSON keeps its keys with null or empty text, while the
 * block drops the line. The functions only read the document, so they need no order of calls.
 */
#include "cli/status_report.h"

#include <utility>
#include <vector>

#include "cli/latin1.h"
#include "cli/link_options.h"
#include "cli/macro_verbs.h"
#include "commands/vrn_cmd.h"
#include "commands/wire_text.h"
#include "engine/family_table.h"
#include "engine/status_display.h"
#include "engine/utc_calendar.h"

namespace vadoreru {

namespace {

// The channel line shows the GPS type on a Vorrin and the channel on the others, as the status
// window does.
bool ShowsGpsType(const CVrnRecDoc& doc) {
    // A family code without a row in the table counts as not showing the GPS type, so its channel
    // text is kept.
    const FamilyRow* row = FindFamily(doc.familyCode);
    return row && row->layout.showsGpsType;
}

std::string ChannelOf(const CVrnRecDoc& doc) {
    return ShowsGpsType(doc) ? std::string() : doc.status.channelText;
}

std::string DetectorModeOf(const CVrnRecDoc& doc) {
    return doc.detectorMode + doc.status.detectorModeSuffix;
}

}  // namespace

std::string_view FamilyKey(int familyCode) {
    const FamilyRow* row = FindFamily(familyCode);
    return row ? row->key : "none";
}

std::string IsoUtc(std::int64_t utcSeconds) {
    // Only -1 means not read; 0 is a real time and is formatted like the others.
    if (utcSeconds == -1) return {};
    const UtcDateTime t = SplitUtc(utcSeconds);
    return FormatC("%04d-%02u-%02uT%02ld:%02ld:%02ldZ", t.year, t.month, t.day, t.hour, t.minute,
                   t.second);
}

nlohmann::ordered_json StatusJson(const CVrnRecDoc& doc) {
    const ReceiverStatus& s = doc.status;
    nlohmann::ordered_json j;
    // The JSON library throws on dump when a string is not valid UTF-8, so receiver bytes pass
    // through this conversion first.
    auto text = [](const std::string& bytes) { return BytesToUtf8(bytes); };
    j["family"] = std::string(FamilyKey(doc.familyCode));
    // Null covers both a number not read and no identified family, where a leftover number would
    // mean nothing. A serial number of 0 is still reported.
    if (doc.serialNumber == -1 || doc.familyCode == family::kNone) {
        j["serialNumber"] = nullptr;
    } else {
        j["serialNumber"] = doc.serialNumber;
    }
    j["firmwareVersion"] = text(doc.firmwareVersion);
    j["softwareVersion"] = text(doc.softwareVersion);
    j["secondVersion"] = text(s.secondVersion);
    j["model"] = text(doc.modelText);
    j["options"] = text(doc.optionsText);
    j["detectorMode"] = text(DetectorModeOf(doc));
    j["gpsType"] = text(doc.gpsType);
    j["memory"] = text(s.memoryText);
    j["channel"] = text(ChannelOf(doc));
    j["dataStatus"] = text(s.dataStatusText);
    j["actualFrequency"] = text(s.actualFrequencyText);
    j["signalPower"] = text(s.signalPowerText);
    j["serviceId"] = text(s.serviceIdText);
    // Written as stored, without the 0 to 8 clamp that StatusBlock applies.
    j["signalQuality"] = s.signalQuality;
    if (doc.receiverClock == -1) {
        j["receiverClock"] = nullptr;
    } else {
        j["receiverClock"] = IsoUtc(doc.receiverClock);
    }
    return j;
}

std::string StatusBlock(const CVrnRecDoc& doc) {
    const ReceiverStatus& s = doc.status;
    // The order of the entries is the order of the printed lines. Each value is an owned string
    // because several are temporaries.
    const std::vector<std::pair<const char*, std::string>> lines{
        {"Serial number", doc.serialNumber == -1 || doc.familyCode == family::kNone
                              ? std::string()
                              : FormatC("%ld", static_cast<long>(doc.serialNumber))},
        {"Firmware version", doc.firmwareVersion},
        {"Software version", doc.softwareVersion},
        {"Second version", s.secondVersion},
        {"Model", doc.modelText},
        {"Options", doc.optionsText},
        {"Detector mode", DetectorModeOf(doc)},
        {"GPS type", ShowsGpsType(doc) ? doc.gpsType : std::string()},
        {"Memory", s.memoryText},
        {"Channel", ChannelOf(doc)},
        {"Data status", s.dataStatusText},
        {"Actual frequency", s.actualFrequencyText},
        {"Signal power", s.signalPowerText},
        {"Service identifier", s.serviceIdText},
        {"Date and time", FormatReceiverClock(doc.receiverClock)},
    };
    std::string block = "Family: " + std::string(FamilyDisplayName(doc.familyCode)) + "\n";
    for (const auto& [name, value] : lines) {
        if (value.empty()) continue;
        block += std::string(name) + ": " + EscapeForTerminal(value) + "\n";
    }
    if (doc.familyCode != family::kNone) {
        // Clamped to 0..8 since both repeat counts are cast to an unsigned type, where a negative
        // number would become huge. A quality of 5 gives "#####... 5/8", and 11 is shown as 8/8.
        const int q = s.signalQuality < 0 ? 0 : (s.signalQuality > 8 ? 8 : s.signalQuality);
        block += "Signal quality: " + std::string(static_cast<std::size_t>(q), '#') +
                 std::string(static_cast<std::size_t>(8 - q), '.') + FormatC(" %d/8", q) + "\n";
    }
    return block;
}

}  // namespace vadoreru
