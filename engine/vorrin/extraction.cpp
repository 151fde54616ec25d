#include "engine/vorrin/extraction.h"

#include <string_view>

#include "commands/codes.h"
#include "engine/reply_scan.h"

namespace vadoreru::vorrin {

namespace {

// Blanks trimmed from values: space, tab, CR, LF.
constexpr std::string_view kBlanks = " \t\r\n";

enum class Rule {
    ValueAfterEquals,     // the value after the last "=", trimmed
    OutputControlValue,   // value after "="; a query also needs the keyword
    WholeText,            // the text as it came
    InstalledOptions,     // the text from position 18 on, trimmed
    AfterFirstLine,       // the text after the first CR
    AntennaVoltage,       // "voltage", 8 bytes on, up to "V"
    FrequencyError,       // "error", 6 bytes on, up to "Hz"
    GpsControlLine,       // the first non-blank byte after "default is"
    Rtcm3Interval,        // "OFF…", or the text between "every " and " seconds"
    MustBeEmpty,          // nothing may come before "OK"
    SoftwareSwitchQuery,  // the text from the first "[" on; a set must end on its prompt
    Trimmed,              // the text trimmed
    GlonassSites,         // the text after "ongitude\r"
    HpReceiverRate,       // value after "=", cut before " bps"
    HpPositionRate,       // value after "=", cut before "Hz"
    FailsOnOk,            // completes on its prompt; "OK" means the test did not run
    KeepsOk,              // a user's free command: the terminator is part of what they see
};

struct ExtractionRow {
    int code;
    Rule rule;
    // Must be present in the reply for it to be accepted (none when empty).
    std::string_view keyword;
};

constexpr ExtractionRow kRows[] = {
    {vorrin::kActualFrequency, Rule::ValueAfterEquals, "Actual"},
    {vorrin::kAuxiliaryPortRate, Rule::ValueAfterEquals, "Auxiliary"},
    {vorrin::kAutoscan, Rule::ValueAfterEquals, "Autoscan"},
    {vorrin::kAutoscanDelay, Rule::ValueAfterEquals, "delays"},
    {vorrin::kEnabledVrcCell, Rule::ValueAfterEquals, "Enabled"},
    {vorrin::kCommandPortSettings, Rule::ValueAfterEquals, "Command"},
    {vorrin::kDetectorMode, Rule::ValueAfterEquals, "Detector"},
    {vorrin::kDataPortOutputMode, Rule::ValueAfterEquals, "Data Port Mode"},
    {vorrin::kDataPortRate, Rule::ValueAfterEquals, "Data"},
    {vorrin::kEchoMode, Rule::ValueAfterEquals, "Echo"},
    {vorrin::kExternalRtcmMode, Rule::ValueAfterEquals, "FM Mode"},
    {vorrin::kFrequency, Rule::ValueAfterEquals, "Frequency"},
    {vorrin::kMaintenanceMode, Rule::ValueAfterEquals, "Maintenance"},
    {vorrin::kMaskAngle, Rule::ValueAfterEquals, "Mask Angle"},
    {vorrin::kAntennaTrackingVoltage, Rule::AntennaVoltage, "voltage"},
    {vorrin::kBitFrequencyError, Rule::FrequencyError, "error"},
    {vorrin::kCanbusOutput, Rule::ValueAfterEquals, "CANBUS"},
    {vorrin::kCarrierFrequencyError, Rule::FrequencyError, "error"},
    {vorrin::kSelfTest, Rule::FailsOnOk, {}},
    {vorrin::kGpsControlLine1, Rule::GpsControlLine, "GPS"},
    {vorrin::kGpsControlLine2, Rule::GpsControlLine, "GPS"},
    {vorrin::kGpsControlLine3, Rule::GpsControlLine, "GPS"},
    {vorrin::kGpsControlLine4, Rule::GpsControlLine, "GPS"},
    {vorrin::kHeightDisplay, Rule::ValueAfterEquals, "Height"},
    {vorrin::kModel, Rule::WholeText, "Model"},
    {vorrin::kOptions, Rule::InstalledOptions, "Installed options"},
    {vorrin::kReacquisitionDelay, Rule::ValueAfterEquals, "Reacquisition"},
    {vorrin::kReset, Rule::WholeText, "Quelm"},
    {vorrin::kRtcmType3Output, Rule::Rtcm3Interval, "RTCM3"},
    {vorrin::kUplinkServiceTable, Rule::AfterFirstLine, "SymRate"},
    {vorrin::kServiceTable, Rule::AfterFirstLine, "Flush"},
    {vorrin::kPortSwap, Rule::ValueAfterEquals, "port swap"},
    {vorrin::kTemperature, Rule::WholeText, "Temperature"},
    {vorrin::kClearVbsTables, Rule::MustBeEmpty, {}},
    {vorrin::kSignalPower, Rule::ValueAfterEquals, "Power"},
    {vorrin::kPassword, Rule::ValueAfterEquals, {}},
    {vorrin::kRemoteSitesEnabled, Rule::ValueAfterEquals, "Remote"},
    {vorrin::kRtcmTerminators, Rule::ValueAfterEquals, "Termination"},
    {vorrin::kSoftwareDownload, Rule::AfterFirstLine, "Address"},
    {vorrin::kServiceId, Rule::ValueAfterEquals, "Identifier"},
    {vorrin::kSerialNumber, Rule::ValueAfterEquals, "Serial"},
    {vorrin::kSignalQuality, Rule::ValueAfterEquals, "Quality"},
    {vorrin::kSymbolRate, Rule::ValueAfterEquals, "Symbol"},
    {vorrin::kSoftwareSwitch, Rule::SoftwareSwitchQuery, "Currently"},
    {vorrin::kSoftwareSwitchLine, Rule::WholeText, "Demodulator"},
    {vorrin::kServices, Rule::ValueAfterEquals, "Services"},
    {vorrin::kTime, Rule::Trimmed, {}},
    {vorrin::kUplink, Rule::ValueAfterEquals, "Uplink"},
    {code::kUserCommand, Rule::KeepsOk, {}},
    {vorrin::kManualPosition, Rule::ValueAfterEquals, "VBSPOS"},
    {vorrin::kVersion, Rule::WholeText, "Version"},
    {vorrin::kVrcTable, Rule::AfterFirstLine, "SiteId"},
    {vorrin::kVersionTimes, Rule::WholeText, "Time:"},
    {vorrin::kInternalGpsRate, Rule::ValueAfterEquals, "Internal GPS Rate"},
    {vorrin::kAuxiliaryOutput, Rule::ValueAfterEquals, {}},
    {vorrin::kConfiguration, Rule::Trimmed, {}},
    {vorrin::kGpsType, Rule::Trimmed, "GPS Type"},
    {vorrin::kFixRate, Rule::ValueAfterEquals, "GPS rate"},
    {vorrin::kVasBuffer, Rule::ValueAfterEquals, "VASBUFFER"},
    {vorrin::kVasRate, Rule::ValueAfterEquals, "VASRATE"},
    {vorrin::kVasStatus, Rule::ValueAfterEquals, "VASSTATUS"},
    {vorrin::kVasMask, Rule::ValueAfterEquals, "VASMASK"},
    {vorrin::kDataLogging, Rule::ValueAfterEquals, "Data logging"},
    {vorrin::kGlonassSites, Rule::GlonassSites, "ongitude\r"},
    {vorrin::kVbsExponent, Rule::ValueAfterEquals, "Exponent"},
    {vorrin::kVbsMinimumDistance, Rule::ValueAfterEquals, "VBS Minimum"},
    {vorrin::kVbsMaximumSites, Rule::ValueAfterEquals, "VBS Maximum"},
    {vorrin::kFanControl, Rule::ValueAfterEquals, "Control"},
    {vorrin::kFanSetpoints, Rule::ValueAfterEquals, "Setpoints"},
    {vorrin::kMessageOutputControl, Rule::OutputControlValue, "Message Output Control"},
    {vorrin::kDisplayPositionFormat, Rule::ValueAfterEquals, "Display"},
    {vorrin::kExternalRtcmTimeout, Rule::ValueAfterEquals, "FM Timeout"},
    {vorrin::kHpReceiver, Rule::ValueAfterEquals, "GPS Receiver"},
    {vorrin::kHpReceiverRate, Rule::HpReceiverRate, "GPS Data"},
    {vorrin::kHpRate, Rule::HpPositionRate, "Position Rate"},
    {vorrin::kHpOutput, Rule::ValueAfterEquals, "Output"},
    {vorrin::kHpVersion, Rule::ValueAfterEquals, "Version"},
    {vorrin::kHpOutputQ5AsQ2, Rule::ValueAfterEquals, "Q5 as Q2"},
};

const ExtractionRow* RowFor(int code) {
    for (const ExtractionRow& row : kRows) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

void Trim(CBinaryData& text) {
    text.TrimLeft(kBlanks);
    text.TrimRight(kBlanks);
}

// Keeps what follows the last "=", trimmed; a text without "=" stays exactly as it is.
void KeepValueAfterEquals(CBinaryData& text) {
    const std::ptrdiff_t equals = text.FindLastByte('=');
    if (equals == CBinaryData::kNotFound) return;
    text = text.Mid(static_cast<std::size_t>(equals) + 1);
    Trim(text);
}

// Cuts the text in front of the first occurrence of t; a text without t stays whole.
void CutBefore(CBinaryData& text, std::string_view t) {
    const std::ptrdiff_t at = text.Find(t);
    if (at != CBinaryData::kNotFound) text = text.Left(static_cast<std::size_t>(at));
}

// The text from offset bytes after the start of keyword up to the first end marker after that,
// trimmed. The keyword is known to be present.
CBinaryData MeasuredValue(const CBinaryData& text, std::string_view keyword, std::size_t offset,
                          std::string_view endMarker) {
    const auto keywordAt = static_cast<std::size_t>(text.Find(keyword));
    CBinaryData value = text.Mid(keywordAt + offset);
    CutBefore(value, endMarker);
    Trim(value);
    return value;
}

CBinaryData FirstNonBlankAfter(const CBinaryData& text, std::string_view marker) {
    const std::ptrdiff_t at = text.Find(marker);
    if (at == CBinaryData::kNotFound) return {};
    CBinaryData rest = text.Mid(static_cast<std::size_t>(at) + marker.size());
    rest.TrimLeft(kBlanks);
    return rest.Left(1);
}

CBinaryData Rtcm3Interval(const CBinaryData& text) {
    CBinaryData value;
    if (const std::ptrdiff_t off = text.Find("OFF"); off != CBinaryData::kNotFound) {
        value = text.Mid(static_cast<std::size_t>(off));
    } else if (const std::ptrdiff_t every = text.Find("every "); every != CBinaryData::kNotFound) {
        value = text.Mid(static_cast<std::size_t>(every) + 6);
        CutBefore(value, " seconds");
    }
    Trim(value);
    return value;
}

// Rules whose keyword only counts in some cases check it themselves.
bool KeywordAlwaysRequired(Rule rule) {
    return rule != Rule::OutputControlValue && rule != Rule::SoftwareSwitchQuery;
}

}  // namespace

bool ExtractValue(CVrnCmd& cmd) {
    const ExtractionRow* row = RowFor(cmd.code);
    if (row == nullptr) return true;  // the text before "OK\r" is the value
    CBinaryData& reply = cmd.reply;
    if (!row->keyword.empty() && KeywordAlwaysRequired(row->rule) &&
        !Contains(reply, row->keyword)) {
        return false;
    }

    switch (row->rule) {
        case Rule::ValueAfterEquals:
            KeepValueAfterEquals(reply);
            return true;
        case Rule::OutputControlValue:
            if (!cmd.hasPayload && !Contains(reply, row->keyword)) return false;
            KeepValueAfterEquals(reply);
            return true;
        case Rule::WholeText:
            return true;
        case Rule::InstalledOptions:
            reply = reply.Mid(18);
            Trim(reply);
            return true;
        case Rule::AfterFirstLine: {
            // A CR at the very start is not taken as the end of a first line.
            const std::ptrdiff_t cr = reply.FindByte('\r');
            if (cr > 0) reply = reply.Mid(static_cast<std::size_t>(cr) + 1);
            return true;
        }
        case Rule::AntennaVoltage:
            reply = MeasuredValue(reply, row->keyword, 8, "V");
            return true;
        case Rule::FrequencyError:
            reply = MeasuredValue(reply, row->keyword, 6, "Hz");
            return true;
        case Rule::GpsControlLine:
            reply = FirstNonBlankAfter(reply, "default is");
            return true;
        case Rule::Rtcm3Interval:
            reply = Rtcm3Interval(reply);
            return true;
        case Rule::MustBeEmpty:
            return reply.IsEmpty();
        case Rule::SoftwareSwitchQuery: {
            if (cmd.hasPayload || !Contains(reply, row->keyword)) return false;
            const std::ptrdiff_t bracket = reply.FindByte('[');
            if (bracket == CBinaryData::kNotFound) {
                reply.Clear();
            } else {
                reply = reply.Mid(static_cast<std::size_t>(bracket));
                Trim(reply);
            }
            return true;
        }
        case Rule::Trimmed:
            Trim(reply);
            return true;
        case Rule::GlonassSites: {
            const auto at = static_cast<std::size_t>(reply.Find(row->keyword));
            reply = reply.Mid(at + row->keyword.size());
            return true;
        }
        case Rule::HpReceiverRate:
            KeepValueAfterEquals(reply);
            CutBefore(reply, " bps");
            return true;
        case Rule::HpPositionRate:
            KeepValueAfterEquals(reply);
            CutBefore(reply, "Hz");
            return true;
        case Rule::FailsOnOk:
            return false;
        case Rule::KeepsOk:
            reply.Append("OK\r");
            return true;
    }
    return true;
}

}  // namespace vadoreru::vorrin
