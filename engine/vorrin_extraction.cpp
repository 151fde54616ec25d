#include "engine/vorrin_extraction.h"

#include <string_view>

#include "engine/reply_scan.h"

namespace vadoreru {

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
    {0, Rule::ValueAfterEquals, "Actual"},
    {1, Rule::ValueAfterEquals, "Auxiliary"},
    {2, Rule::ValueAfterEquals, "Autoscan"},
    {3, Rule::ValueAfterEquals, "delays"},
    {4, Rule::ValueAfterEquals, "Enabled"},
    {6, Rule::ValueAfterEquals, "Command"},
    {9, Rule::ValueAfterEquals, "Detector"},
    {10, Rule::ValueAfterEquals, "Data Port Mode"},
    {11, Rule::ValueAfterEquals, "Data"},
    {12, Rule::ValueAfterEquals, "Echo"},
    {16, Rule::ValueAfterEquals, "FM Mode"},
    {17, Rule::ValueAfterEquals, "Frequency"},
    {19, Rule::ValueAfterEquals, "Maintenance"},
    {20, Rule::ValueAfterEquals, "Mask Angle"},
    {21, Rule::AntennaVoltage, "voltage"},
    {22, Rule::FrequencyError, "error"},
    {23, Rule::ValueAfterEquals, "CANBUS"},
    {24, Rule::FrequencyError, "error"},
    {28, Rule::FailsOnOk, {}},
    {29, Rule::GpsControlLine, "GPS"},
    {30, Rule::GpsControlLine, "GPS"},
    {31, Rule::GpsControlLine, "GPS"},
    {32, Rule::GpsControlLine, "GPS"},
    {33, Rule::ValueAfterEquals, "Height"},
    {36, Rule::WholeText, "Model"},
    {37, Rule::InstalledOptions, "Installed options"},
    {38, Rule::ValueAfterEquals, "Reacquisition"},
    {39, Rule::WholeText, "Quelm"},
    {40, Rule::Rtcm3Interval, "RTCM3"},
    {41, Rule::AfterFirstLine, "SymRate"},
    {42, Rule::AfterFirstLine, "Flush"},
    {43, Rule::ValueAfterEquals, "port swap"},
    {44, Rule::WholeText, "Temperature"},
    {45, Rule::MustBeEmpty, {}},
    {47, Rule::ValueAfterEquals, "Power"},
    {48, Rule::ValueAfterEquals, {}},
    {49, Rule::ValueAfterEquals, "Remote"},
    {50, Rule::ValueAfterEquals, "Termination"},
    {51, Rule::AfterFirstLine, "Address"},
    {56, Rule::ValueAfterEquals, "Identifier"},
    {58, Rule::ValueAfterEquals, "Serial"},
    {59, Rule::ValueAfterEquals, "Quality"},
    {60, Rule::ValueAfterEquals, "Symbol"},
    {61, Rule::SoftwareSwitchQuery, "Currently"},
    {62, Rule::WholeText, "Demodulator"},
    {63, Rule::ValueAfterEquals, "Services"},
    {64, Rule::Trimmed, {}},
    {65, Rule::ValueAfterEquals, "Uplink"},
    {66, Rule::KeepsOk, {}},
    {67, Rule::ValueAfterEquals, "VBSPOS"},
    {68, Rule::WholeText, "Version"},
    {69, Rule::AfterFirstLine, "SiteId"},
    {70, Rule::WholeText, "Time:"},
    {72, Rule::ValueAfterEquals, "Internal GPS Rate"},
    {73, Rule::ValueAfterEquals, {}},
    {76, Rule::Trimmed, {}},
    {78, Rule::Trimmed, "GPS Type"},
    {79, Rule::ValueAfterEquals, "GPS rate"},
    {80, Rule::ValueAfterEquals, "VASBUFFER"},
    {82, Rule::ValueAfterEquals, "VASRATE"},
    {83, Rule::ValueAfterEquals, "VASSTATUS"},
    {85, Rule::ValueAfterEquals, "VASMASK"},
    {86, Rule::ValueAfterEquals, "Data logging"},
    {87, Rule::GlonassSites, "ongitude\r"},
    {88, Rule::ValueAfterEquals, "Exponent"},
    {89, Rule::ValueAfterEquals, "VBS Minimum"},
    {90, Rule::ValueAfterEquals, "VBS Maximum"},
    {91, Rule::ValueAfterEquals, "Control"},
    {92, Rule::ValueAfterEquals, "Setpoints"},
    {95, Rule::OutputControlValue, "Message Output Control"},
    {100, Rule::ValueAfterEquals, "Display"},
    {101, Rule::ValueAfterEquals, "FM Timeout"},
    {102, Rule::ValueAfterEquals, "GPS Receiver"},
    {103, Rule::HpReceiverRate, "GPS Data"},
    {104, Rule::HpPositionRate, "Position Rate"},
    {105, Rule::ValueAfterEquals, "Output"},
    {107, Rule::ValueAfterEquals, "Version"},
    {108, Rule::ValueAfterEquals, "Q5 as Q2"},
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

bool ExtractVorrinValue(CVrnCmd& cmd) {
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

}  // namespace vadoreru
