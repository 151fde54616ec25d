/*
 * Turns a receiver family's layout row and the document's stored values into lists of control ids
 * with their texts and visibility, without touching a control itself. LayoutForFamily gives the
 * look of a family, StatusTexts the values a refresh hint asks for; both look the family up with
 * FindFamily and cope with a code that has no row. Neither keeps state between calls. For families
 * with channelLabels StatusTexts also returns two label texts that the layout sets, so the layout
 * has to be applied first or it would overwrite them.
 */
#include "engine/status_display.h"

#include <array>

#include "commands/vrn_cmd.h"
#include "commands/wire_text.h"
#include "engine/family_table.h"
#include "engine/utc_calendar.h"
#include "resources/control_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The lines the families show or hide; every other line keeps the form's state.
const std::vector<StatusLayout::Line> kNoReceiverLines{
    {ctl::kModelLabel, ctl::kModelText, false},
    {ctl::kModelOptionsLabel, ctl::kModelOptionsText, false},
    {ctl::kDataMemoryLabel, ctl::kDataMemoryText, false},
    {ctl::kDetectorModeLabel, ctl::kDetectorModeText, false},
    {ctl::kGpsTypeLabel, ctl::kGpsTypeText, false},
    {ctl::kSoftwareVersionLabel, ctl::kSoftwareVersionText, false},
};

}  // namespace

// An empty table text counts as missing, so a lost resource shows up by its name instead of as a
// blank label.
std::string LabelString(int stringId, std::string_view identifierName) {
    const std::string_view text = LoadString(stringId);
    return text.empty() ? std::string(identifierName) : std::string(text);
}

StatusLayout LayoutForFamily(int familyCode, std::string_view baseTitle) {
    StatusLayout layout;
    const std::string base(baseTitle);
    // Starting from all six lines hidden means nothing shown for an earlier family carries over; a
    // line appears only if the family lists its value id. An id without a line here is ignored.
    layout.lines = kNoReceiverLines;
    auto show = [&layout](int valueId) {
        for (auto& line : layout.lines)
            if (line.valueId == valueId) line.visible = true;
    };
    // The labels every family may have changed go back to the form's texts first.
    layout.labels = {
        {ctl::kGpsTypeLabel, "GPS Type:"},
        {ctl::kModelOptionsLabel, "Model Options:"},
        {ctl::kDataMemoryLabel, "Data Memory:"},
        {ctl::kFirmwareVersionLabel, "Software Version:"},
        {ctl::kSecondVersionLabel, "DSP Version:"},
        {ctl::kDataStatusLabel, "Data Status:"},
        {ctl::kSignalPowerLabel, LabelString(str::kLabelSignalPower, "IDS_SIGNAL_POWER")},
    };
    // Replaces the text in place when the id already has an entry, so each label keeps a single
    // entry and the result does not depend on the order in which they are applied.
    auto relabel = [&layout](int id, std::string text) {
        for (auto& label : layout.labels) {
            if (label.id == id) {
                label.text = std::move(text);
                return;
            }
        }
        layout.labels.push_back({id, std::move(text)});
    };

    const FamilyRow* row = FindFamily(familyCode);
    // Without a row the result is still complete: the plain title, the default labels and the
    // lines hidden.
    if (row == nullptr) {
        layout.groupTitle = base;
        return layout;
    }
    const FamilyLayout& family = row->layout;
    layout.groupTitle = std::string(family.titlePrefix) + base + std::string(family.titleSuffix);
    for (const FamilyLayout::Relabel& r : family.relabels)
        relabel(r.labelId, LabelString(r.stringId, r.identifierName));
    for (const int valueId : family.shownValues)
        show(valueId);
    return layout;
}

std::vector<StatusText> StatusTexts(const CVrnRecDoc& doc, int hint) {
    // Hints are tested bit by bit: 5 gives the dynamic and the clock part, and 68 (64 + 4) the
    // clock part alone. The -1 that means no refresh has every bit set and would return
    // everything, so the caller must filter it out.
    const bool all = hint == 0;
    const ReceiverStatus& s = doc.status;
    std::vector<StatusText> texts;
    const FamilyRow* row = FindFamily(doc.familyCode);
    // Stands in for a missing row so the flags below need no null check; it must live as long as
    // the reference bound to it.
    const FamilyLayout noReceiver;
    const FamilyLayout& family = row ? row->layout : noReceiver;
    if (all || (hint & 1)) {
        texts.push_back({ctl::kActualFrequencyText, s.actualFrequencyText});
        texts.push_back({ctl::kServiceIdText, s.serviceIdText});
        texts.push_back({ctl::kSignalPowerText, s.signalPowerText});
    }
    if (all || (hint & 2)) {
        texts.push_back({ctl::kDetectorModeText, doc.detectorMode + s.detectorModeSuffix});
        texts.push_back({ctl::kFirmwareVersionText, doc.firmwareVersion});
        texts.push_back({ctl::kSoftwareVersionText, doc.softwareVersion});
        // A Zemba shows its output format where other receivers show the second version line.
        texts.push_back({ctl::kSecondVersionText, family.outputFormatAsSecondVersion
                                                      ? doc.detectorMode + s.detectorModeSuffix
                                                      : s.secondVersion});
    }
    if (all || (hint & 4)) {
        texts.push_back({ctl::kReceiverClockText, FormatReceiverClock(doc.receiverClock)});
        texts.push_back({ctl::kDataStatusText, s.dataStatusText});
    }
    if (all || (hint & 8)) {
        texts.push_back({ctl::kDataMemoryText, s.memoryText});
        texts.push_back({ctl::kModelText, doc.modelText});
        texts.push_back({ctl::kModelOptionsText, doc.optionsText});
        // One control serves two meanings: the GPS type, or the channel text for families that do
        // not show a type.
        texts.push_back({ctl::kGpsTypeText, family.showsGpsType ? doc.gpsType : s.channelText});
        // A serial number of -1 means not read and gives an empty text, which clears the control;
        // 0 is printed like any other number.
        texts.push_back(
            {ctl::kSerialNumberText, doc.serialNumber == -1
                                         ? std::string()
                                         : FormatC("%ld", static_cast<long>(doc.serialNumber))});
        if (family.channelLabels) {
            texts.push_back({ctl::kGpsTypeLabel,
                             s.channelLabelPrefix +
                                 LabelString(str::kLabelChannel, "IDS_OSTREL_RECEIVER_GPSTYPE")});
            texts.push_back({ctl::kDataMemoryLabel,
                             s.stationsLabelPrefix +
                                 LabelString(str::kLabelStations, "IDS_OSTREL_RECEIVER_MEMORY")});
        }
    }
    return texts;
}

std::string FormatReceiverClock(std::int64_t utcSeconds) {
    if (utcSeconds == -1) return {};
    const UtcDateTime t = SplitUtc(utcSeconds);
    // For 0 this gives "001 Jan 01 00:00:00 1970 UTC". The conversions must match the field types
    // of UtcDateTime: int, unsigned and long.
    return FormatC("%03d %s %02u %02ld:%02ld:%02ld %d UTC", t.dayOfYear, kMonths[t.month - 1],
                   t.day, t.hour, t.minute, t.second, t.year);
}

}  // namespace vadoreru
