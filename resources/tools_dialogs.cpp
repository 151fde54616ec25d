// Templates of the technician's tools: the command terminal, the internal log, attribute logging.
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

std::vector<DialogTemplate> ToolTemplates() {
    std::vector<DialogTemplate> all;
    // Send is the default button, so Enter sends the command just typed and the dialog stays
    // usable for the next one. Exit carries kIdCancel, so it reports the same id as a Cancel
    // button would.
    all.push_back(
        TitledTemplate(dlg::kCommandTerminal, "Command Terminal",
                       Column({Label("Terminal Window:"),
                               ListBox(ctl::kTerminalList).FixedPitch().HorizontalScroll(),
                               Row({Label("Command:"), ComboEdit(ctl::kTerminalCommand),
                                    PushButton(ctl::kTerminalSend, "Send").Default()}),
                               Buttons({PushButton(ctl::kTerminalCopy, "&Copy"),
                                        PushButton(ctl::kTerminalSave, "Sa&ve..."),
                                        PushButton(kIdCancel, "&Exit")})})));
    // The log is an edit field rather than a list, read-only so that its text can be selected but
    // not changed. CancelButton is the only way out offered here, as there is nothing to confirm.
    all.push_back(TitledTemplate(
        dlg::kInternalLog, "Vorrin Receiver Internal Log",
        Column({Edit(ctl::kInternalLogEdit).MultiLine().ReadOnly().FixedPitch(),
                Buttons({PushButton(ctl::kInternalLogSaveAs, "&Save As"), CancelButton()})})));
    // Start Logging carries kIdOk, so code that runs the dialog sees an ordinary OK. Unlike the OK
    // of a SettingTemplate it is enabled at once. The two special attributes start disabled and
    // can be checked only after code enables them. The interval is split over two fields: 90
    // seconds is entered as 1 and 30.
    all.push_back(TitledTemplate(
        dlg::kAttributeLogging, "Receiver Attribute Logging",
        Column(
            {Group("Select Logging Attributes:",
                   {Grid({Row({CheckBox(ctl::kLogActualFrequency, "Actual Frequency"),
                               CheckBox(ctl::kLogSignalPower, "Signal Power")}),
                          Row({CheckBox(ctl::kLogServiceId, "Service Identifier"),
                               CheckBox(ctl::kLogSignalQuality, "Signal Quality")}),
                          Row({CheckBox(ctl::kLogDateTime, "Receiver Date and Time"),
                               CheckBox(ctl::kLogTemperature, "Temperature")}),
                          Row({CheckBox(ctl::kLogAntennaVoltage, "Antenna Tracking Voltage"),
                               CheckBox(ctl::kLogVbsFlags, "VBS/VRC Status Flags")})})}),
             Group(
                 "Select Special Logging Attributes:",
                 {CheckBox(ctl::kLogTestFrequencyError, "Built-in Test Frequency Error").Disabled(),
                  CheckBox(ctl::kLogChannelFrequencyError, "Channel Frequency Error").Disabled()}),
             Group("Logging Interval:", {Row({Edit(ctl::kLogMinutes), Label("Mins"),
                                              Edit(ctl::kLogSeconds), Label("Secs")})}),
             Group("Log File:",
                   {Row({Edit(ctl::kLogFile), PushButton(ctl::kLogOpenFile, "Open...")}),
                    CheckBox(ctl::kLogAppend, "Append to end of file")}),
             Buttons({PushButton(kIdOk, "Start Logging").Default(), CancelButton()})})));
    // Captions are labels without an id; the value beside each has an id and starts empty, to be
    // filled in while logging runs. The order of the chart spans matters to code that reads the
    // choice by index: "10 minutes" is 0 and "Whole run" is 4. Stop Logging is the default and
    // carries kIdCancel, so Enter ends the run as well.
    all.push_back(TitledTemplate(
        dlg::kLoggingRun, "Logging...",
        Column({Label("Logging Vorrin Receiver Data..."), ProgressBar(ctl::kLogBusyIndicator),
                Grid({Row({Label("Actual Frequency (Hz):"), Label(ctl::kLogShownFrequency, "")}),
                      Row({Label("Service ID:"), Label(ctl::kLogShownServiceId, "")}),
                      Row({Label("Signal Quality (0-8):"), Label(ctl::kLogShownQuality, "")}),
                      Row({Label("Signal Power (dBm):"), Label(ctl::kLogShownPower, "")}),
                      Row({Label("Temp (deg C):"), Label(ctl::kLogShownTemperature, "")})}),
                Chart(ctl::kLogChart),
                Row({Label("Chart s&pan:"),
                     ComboList(ctl::kLogChartSpan)
                         .Items({"10 minutes", "1 hour", "6 hours", "24 hours", "Whole run"}),
                     CheckBox(ctl::kLogChartPause, "P&ause chart")}),
                Buttons({PushButton(kIdCancel, "Stop Logging").Default()})})));
    // The traffic console window: a form beside the status window.
    DialogTemplate traffic = TitledTemplate(
        dlg::kTrafficConsoleForm, "",
        Column(
            {ListBox(ctl::kTrafficList).FixedPitch().HorizontalScroll(),
             Label(ctl::kTrafficStateText, "").Hidden(),
             Row({Label("&Filter:"), Edit(ctl::kTrafficFilter), CheckBox(ctl::kTrafficHex, "&Hex"),
                  CheckBox(ctl::kTrafficPause, "&Pause"), PushButton(ctl::kTrafficClear, "C&lear"),
                  PushButton(ctl::kTrafficCopy, "&Copy"),
                  PushButton(ctl::kTrafficSave, "&Save...")})}));
    // TitledTemplate has no parameter for formView, so the template is kept in a variable and the
    // flag set before it goes into the list. Setting it on traffic after the move below would not
    // reach the stored template.
    traffic.formView = true;
    all.push_back(std::move(traffic));
    // The order of the list carries no meaning within this function: each template is identified
    // by its own id.
    return all;
}

}  // namespace vadoreru
