#include "engine/status_display.h"

#include <array>
#include <chrono>

#include "commands/vrn_cmd.h"
#include "commands/wire_text.h"
#include "resources/control_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsOstrel(int familyCode) {
    return familyCode == family::kOstrelMkIV || familyCode == family::kOstrelMkV;
}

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

std::string LabelString(int stringId, std::string_view identifierName) {
    const std::string_view text = LoadString(stringId);
    return text.empty() ? std::string(identifierName) : std::string(text);
}

StatusLayout LayoutForFamily(int familyCode, std::string_view baseTitle) {
    StatusLayout layout;
    const std::string base(baseTitle);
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
    auto relabel = [&layout](int id, std::string text) {
        for (auto& label : layout.labels) {
            if (label.id == id) {
                label.text = std::move(text);
                return;
            }
        }
        layout.labels.push_back({id, std::move(text)});
    };

    if (familyCode == family::kVorrin) {
        layout.groupTitle = FormatC("Vorrin %s", base.c_str());
        relabel(ctl::kGpsTypeLabel, LabelString(str::kLabelGpsType, "IDS_VORRIN_RECEIVER_GPSTYPE"));
        relabel(ctl::kDataMemoryLabel,
                LabelString(str::kLabelDataMemory, "IDS_VORRIN_RECEIVER_MEMORY"));
        show(ctl::kModelText);
        show(ctl::kModelOptionsText);
        show(ctl::kDataMemoryText);
        show(ctl::kDetectorModeText);
        show(ctl::kGpsTypeText);
    } else if (IsOstrel(familyCode)) {
        layout.groupTitle = FormatC("Ostrel %s %s", base.c_str(),
                                    familyCode == family::kOstrelMkV ? "MkV" : "MkIV");
        relabel(ctl::kGpsTypeLabel, LabelString(str::kLabelChannel, "IDS_OSTREL_RECEIVER_GPSTYPE"));
        relabel(ctl::kDataStatusLabel, LabelString(str::kLabelAlarmStatus, "IDS_ALARM_STATUS"));
        relabel(ctl::kDataMemoryLabel,
                LabelString(str::kLabelStations, "IDS_OSTREL_RECEIVER_MEMORY"));
        show(ctl::kGpsTypeText);
        show(ctl::kDataMemoryText);
        show(ctl::kDetectorModeText);
    } else if (familyCode == family::kZemba) {
        layout.groupTitle = FormatC("Zemba %s", base.c_str());
        relabel(ctl::kGpsTypeLabel, LabelString(str::kLabelChannel, "IDS_OSTREL_RECEIVER_GPSTYPE"));
        relabel(ctl::kDataStatusLabel, LabelString(str::kLabelDataReceived, "IDS_DATA_RECEIVED"));
        relabel(ctl::kDataMemoryLabel,
                LabelString(str::kLabelStations, "IDS_OSTREL_RECEIVER_MEMORY"));
        relabel(ctl::kFirmwareVersionLabel,
                LabelString(str::kLabelFirmwareVersion, "IDS_ZEMBA_FIRMWARE_VERSION"));
        relabel(ctl::kSecondVersionLabel,
                LabelString(str::kLabelDetectorMode, "IDS_ZEMBA_DSP_VERSION"));
        relabel(ctl::kSignalPowerLabel,
                LabelString(str::kLabelSignalStatus, "IDS_ZEMBA_SIGNAL_POWER"));
        relabel(ctl::kModelOptionsLabel,
                LabelString(str::kLabelGlonassSites, "IDS_ZEMBA_GLONASS_SITES"));
        relabel(ctl::kSoftwareVersionLabel,
                LabelString(str::kLabelSoftwareVersion, "IDS_ZEMBA_SOFTWARE_VERSION"));
        show(ctl::kSoftwareVersionText);
        show(ctl::kGpsTypeText);
    } else {
        layout.groupTitle = base;
    }
    return layout;
}

std::vector<StatusText> StatusTexts(const CVrnRecDoc& doc, int hint) {
    const bool all = hint == 0;
    const ReceiverStatus& s = doc.status;
    std::vector<StatusText> texts;
    const bool zemba = doc.familyCode == family::kZemba;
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
        texts.push_back({ctl::kSecondVersionText,
                         zemba ? doc.detectorMode + s.detectorModeSuffix : s.secondVersion});
    }
    if (all || (hint & 4)) {
        texts.push_back({ctl::kReceiverClockText, FormatReceiverClock(doc.receiverClock)});
        texts.push_back({ctl::kDataStatusText, s.dataStatusText});
    }
    if (all || (hint & 8)) {
        texts.push_back({ctl::kDataMemoryText, s.memoryText});
        texts.push_back({ctl::kModelText, doc.modelText});
        texts.push_back({ctl::kModelOptionsText, doc.optionsText});
        texts.push_back(
            {ctl::kGpsTypeText, doc.familyCode == family::kVorrin ? doc.gpsType : s.channelText});
        texts.push_back(
            {ctl::kSerialNumberText, doc.serialNumber == -1
                                         ? std::string()
                                         : FormatC("%ld", static_cast<long>(doc.serialNumber))});
        if (IsOstrel(doc.familyCode) || zemba) {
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

UtcDateTime SplitUtc(std::int64_t utcSeconds) {
    using namespace std::chrono;
    const sys_seconds at{seconds{utcSeconds}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{at - day};
    const sys_days newYear{date.year() / January / 1};
    return UtcDateTime{static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()),
                       static_cast<int>((day - newYear).count()) + 1,
                       static_cast<long>(time.hours().count()),
                       static_cast<long>(time.minutes().count()),
                       static_cast<long>(time.seconds().count())};
}

std::string FormatReceiverClock(std::int64_t utcSeconds) {
    if (utcSeconds == -1) return {};
    const UtcDateTime t = SplitUtc(utcSeconds);
    return FormatC("%03d %s %02u %02ld:%02ld:%02ld %d UTC", t.dayOfYear, kMonths[t.month - 1],
                   t.day, t.hour, t.minute, t.second, t.year);
}

}  // namespace vadoreru
