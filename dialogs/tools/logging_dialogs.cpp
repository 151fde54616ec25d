/*
 * Puts attribute logging on screen as two dialogs run one after the other by RunToolkitLogging.
 * The first loads the stored choices into its controls, checks them on OK and leaves an accepted
 * set in settings_. The second hands a copy of that set to an AttributeLogRun and listens to it:
 * OnCycle refreshes the values and the chart, and OnEnded closes the window. Stopping is therefore
 * indirect, since OnCancel only asks the run to stop and the dialog closes when the run reports
 * its end.
 */
#include "dialogs/tools/logging_dialogs.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/tools/tool_routes.h"
#include "platform/core/file_chooser.h"
#include "platform/core/settings_store.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

// The index is the attribute's bit in the stored mask, so reordering the entries would change what
// an already stored mask selects.
const std::array<int, 10> kLogAttributeBoxes = {
    ctl::kLogActualFrequency,    ctl::kLogAntennaVoltage,
    ctl::kLogDateTime,           ctl::kLogServiceId,
    ctl::kLogSignalQuality,      ctl::kLogSignalPower,
    ctl::kLogTemperature,        ctl::kLogVbsFlags,
    ctl::kLogTestFrequencyError, ctl::kLogChannelFrequencyError};
// Indexed like LogCycle::shown; the two orders must agree.
const std::array<int, kShownAttributeCount> kLogShownValues = {
    ctl::kLogShownFrequency, ctl::kLogShownServiceId, ctl::kLogShownQuality, ctl::kLogShownPower,
    ctl::kLogShownTemperature};

namespace {

constexpr const char* kSection = "Logging";
// The special attributes (bits 8 and 9) follow the stored mask; the dialog cannot change them.
constexpr std::uint32_t kSpecialAttributes = 0x300;
constexpr std::uint32_t kMaxUnsigned = 0xFFFFFFFFU;
constexpr int kBusyTimer = 1;
// The indicator has eleven positions, 0 to 10.
constexpr int kBusySteps = 10;

}  // namespace

// ---- The settings dialog ----

CVrnLoggingDlg::CVrnLoggingDlg(CVrnRecBaseView& owner)
    : CVrnReceiver(owner, dlg::kAttributeLogging) {}

// Without a settings store the initial values stand: mask 2 (only bit 1 ticked), 0 minutes, 10
// seconds and Append on. They equal the defaults passed to the store.
bool CVrnLoggingDlg::OnInitDialog() {
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 10;
    bool append = true;
    if (const SettingsStore* store = OwnerView().GetSettingsStore()) {
        storedMask_ = store->GetSplit32(kSection, "LogMaskLow", "LogMaskHigh", 2);
        minutes = store->GetSplit32(kSection, "MinLow", "MinHigh", 0);
        seconds = store->GetSplit32(kSection, "SecLow", "SecHigh", 10);
        append = store->GetInt(kSection, "Append", 1) != 0;
    }
    DialogModel& c = Controls();
    for (int bit = 0; bit < static_cast<int>(kLogAttributeBoxes.size()); ++bit)
        WriteMaskBit(*this, kLogAttributeBoxes[bit], storedMask_, bit);
    c.SetText(ctl::kLogMinutes, FormatC("%u", minutes));
    c.SetText(ctl::kLogSeconds, FormatC("%u", seconds));
    c.SetCheck(ctl::kLogAppend, append);
    return true;
}

void CVrnLoggingDlg::OnControl(int id, ControlEvent event) {
    if (id == ctl::kLogOpenFile && event == ControlEvent::kClicked) ChooseFile();
}

void CVrnLoggingDlg::ChooseFile() {
    DialogModel& c = Controls();
    const bool append = c.GetCheck(ctl::kLogAppend);
    FileChooserRequest request;
    request.save = true;
    request.title = "Select Log File";
    request.filter = std::string(LoadString(str::kFilterCsvFiles));
    request.defaultExtension = "CSV";
    request.initialName = c.GetText(ctl::kLogFile);
    // Appending destroys nothing, so the chooser asks about an existing file only when Append is
    // off.
    request.promptOverwrite = !append;
    request.overwriteQuestion =
        MessageTemplateFromString(str::kFileExistsReplace, MessageBoxRequest::Icon::kWarning,
                                  MessageBoxRequest::Buttons::kYesNo);
    if (ShowFileChooser(Loop(), Id(), request) != modal_result::kOk || !request.chosen) return;
    c.SetText(ctl::kLogFile, *request.chosen);
    // Remembers the path only when the chooser was set to ask. Choosing with Append on clears it,
    // so unticking Append later makes OnOK ask.
    overwriteConfirmed_ = append ? std::string() : *request.chosen;
}

void CVrnLoggingDlg::StoreSettings(std::uint32_t mask, std::uint32_t minutes, std::uint32_t seconds,
                                   bool append) {
    SettingsStore* store = OwnerView().GetSettingsStore();
    if (store == nullptr) return;
    store->SetSplit32(kSection, "LogMaskLow", "LogMaskHigh", mask);
    store->SetSplit32(kSection, "MinLow", "MinHigh", minutes);
    store->SetSplit32(kSection, "SecLow", "SecHigh", seconds);
    store->SetInt(kSection, "Append", append ? 1 : 0);
}

// Any field that cannot be read returns early, with the dialog open and nothing stored. The later
// checks also keep it open, but by then the values are stored.
void CVrnLoggingDlg::OnOK() {
    DialogModel& c = Controls();
    const IntegerField minutesField{0, kMaxUnsigned, 0, kMaxUnsigned};
    const IntegerField secondsField{0, 59, 0, kMaxUnsigned};
    const std::optional<long long> minutes = ReadInteger(*this, ctl::kLogMinutes, minutesField);
    if (!minutes) return;
    const std::optional<long long> seconds = ReadInteger(*this, ctl::kLogSeconds, secondsField);
    if (!seconds) return;
    const std::optional<std::string> path = ReadRequiredText(*this, ctl::kLogFile);
    if (!path) return;
    // Bits 8 and 9 come from the stored mask and bits 0 to 7 from the boxes: a stored 0x302 with
    // only the first box ticked gives 0x301.
    std::uint32_t mask = storedMask_ & kSpecialAttributes;
    for (int bit = 0; bit < 8; ++bit)
        mask |= ReadMaskBit(*this, kLogAttributeBoxes[bit], 0, bit);
    const bool append = c.GetCheck(ctl::kLogAppend);
    const auto m = static_cast<std::uint32_t>(*minutes);
    const auto s = static_cast<std::uint32_t>(*seconds);
    // Kept whether the checks below pass or not.
    StoreSettings(mask, m, s, append);
    storedMask_ = mask;
    if (m == 0 && s == 0) {
        ShowMessage(str::kLoggingRateTooLow);
        c.SetFocus(ctl::kLogSeconds);
        return;
    }
    // Covers all ten attribute bits, so a stored special attribute is enough even with the first
    // eight boxes empty.
    if ((mask & 0x3FFU) == 0) {
        ShowMessage(str::kSelectAttributeToLog);
        c.SetFocus(ctl::kLogActualFrequency);
        return;
    }
    // A typed name, or Append unticked after choosing, would empty an old log unasked.
    std::error_code error;
    // The question is skipped when appending, when the chooser already handled this very path, or
    // when no such file is found. The error_code form of exists does not throw; a lookup error
    // counts as no file.
    if (!append && *path != overwriteConfirmed_ && std::filesystem::exists(*path, error) &&
        ShowMessage(str::kConfirmEmptyLogfile, MessageBoxRequest::Icon::kWarning, *path) !=
            modal_result::kYes)
        return;
    // Widened before multiplying, because large minute counts times 60 overflow 32 bits. 2 minutes
    // 30 seconds gives 150.
    settings_ = {mask, static_cast<std::int64_t>(m) * 60 + s, *path, append};
    EndDialog(modal_result::kOk);
}

// ---- The log window ----

namespace {

// The chart's span choices, in the order of the list.
constexpr std::int64_t kChartSpans[] = {600, 3600, 6 * 3600, 24 * 3600, 0};
// An index into kChartSpans, not a span: 1 selects 3600 seconds.
constexpr int kDefaultChartSpan = 1;

}  // namespace

// The chart reads the mask from settings_, as the parameter has been moved from. This relies on
// settings_ being declared before chart_.
CVrnLogStopDlg::CVrnLogStopDlg(CVrnRecBaseView& owner, AttributeLogSettings settings)
    : CVrnReceiver(owner, dlg::kLoggingRun),
      settings_(std::move(settings)),
      chart_(settings_.mask) {}

CVrnLogStopDlg::~CVrnLogStopDlg() = default;

bool CVrnLogStopDlg::OnInitDialog() {
    Controls().SetProgressRange(ctl::kLogBusyIndicator, 0, kBusySteps);
    // Only numbers are charted: a log of dates, names and flags has no chart.
    Controls().SetCurSel(ctl::kLogChartSpan, kDefaultChartSpan);
    for (const int id : {ctl::kLogChart, ctl::kLogChartSpan, ctl::kLogChartPause})
        Controls().Show(id, chart_.HasSeries());
    DrawChart();
    // Stored in run_ before Start, because Start can call OnEnded on this dialog before it
    // returns.
    run_ = std::make_unique<AttributeLogRun>(OwnerView(), settings_, *this);
    if (!run_->Start()) return true;  // told and ended in OnEnded
    // Started only for a live run. After a failed Start, OnEnded has already killed this timer and
    // nothing would stop a new one.
    Loop().SetTimer(Id(), kBusyTimer, 1000);
    return true;
}

void CVrnLogStopDlg::OnTimer(int timerId) {
    if (timerId == kBusyTimer) AdvanceBusyIndicator();
}

void CVrnLogStopDlg::AdvanceBusyIndicator() {
    // Steps from 0 to 10 and then back to 0. Both the one-second timer and each finished cycle
    // advance it.
    busyStep_ = (busyStep_ + 1) % (kBusySteps + 1);
    Controls().SetProgressPos(ctl::kLogBusyIndicator, busyStep_);
}

void CVrnLogStopDlg::OnCancel() {
    // Stop Logging: the cycle in flight still writes its line, then the window goes.
    if (run_ && !run_->Ended()) {
        // Prevents a second press while the last reply is awaited. With no query in flight,
        // RequestStop calls OnEnded before returning, so EndDialog must not follow here.
        Controls().Enable(kIdCancel, false);
        run_->RequestStop();
        return;
    }
    EndDialog(modal_result::kCancel);
}

void CVrnLogStopDlg::OnControl(int id, ControlEvent event) {
    if (id == ctl::kLogChartSpan && event == ControlEvent::kSelectionChanged) {
        const int chosen = Controls().GetCurSel(ctl::kLogChartSpan);
        // No selection, or an index past the table, keeps the current span.
        if (chosen >= 0 && chosen < static_cast<int>(std::size(kChartSpans)))
            chart_.SetSpan(kChartSpans[chosen]);
        DrawChart();
    } else if (id == ctl::kLogChartPause && event == ControlEvent::kClicked) {
        // DrawChart reads the pause box itself: ticking it leaves the picture alone, and unticking
        // it draws the points gathered meanwhile.
        DrawChart();
    }
}

void CVrnLogStopDlg::DrawChart() {
    if (!chart_.HasSeries() || Controls().GetCheck(ctl::kLogChartPause)) return;
    Controls().SetChart(ctl::kLogChart, chart_.Data());
}

void CVrnLogStopDlg::OnCycle(const LogCycle& cycle) {
    DialogModel& c = Controls();
    // A refused cycle carries empty strings, so the previous values are cleared rather than left
    // looking current.
    for (int i = 0; i < kShownAttributeCount; ++i)
        c.SetText(kLogShownValues[i], cycle.shown[i]);
    // Only answered cycles add points to the chart. They are added even while it is paused, since
    // only the drawing is held back.
    if (cycle.answered) {
        chart_.Add(cycle.utcSeconds, cycle.values);
        DrawChart();
    }
    AdvanceBusyIndicator();
    if (onCycle_) onCycle_(cycle);
}

void CVrnLogStopDlg::OnEnded(int failureString, const std::string& arg1, const std::string& arg2) {
    // Stopped before the message is shown, so the indicator does not go on moving behind it.
    Loop().KillTimer(Id(), kBusyTimer);
    if (failureString != 0) ShowMessage(failureString, MessageBoxRequest::Icon::kError, arg1, arg2);
    // A requested stop gives kOk; a log that ended by failure gives kCancel, which is also what
    // RunToolkitLogging then returns.
    EndDialog(failureString == 0 ? modal_result::kOk : modal_result::kCancel);
}

// ---- Menu handler ----

int RunToolkitLogging(CVrnRecBaseView& view, int /*command*/) {
    CVrnLoggingDlg settings(view);
    if (view.RunDialog(settings) != modal_result::kOk) return modal_result::kCancel;
    // Reached only after OK, since Settings() holds an accepted path and interval only then. The
    // log dialog takes its own copy.
    CVrnLogStopDlg log(view, settings.Settings());
    return view.RunDialog(log);
}

}  // namespace vadoreru
