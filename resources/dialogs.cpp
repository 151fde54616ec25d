#include "resources/dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"

namespace vadoreru {

namespace {

// A line of the status form: a label and the value beside it, hidden together.
LayoutItem StatusLine(ControlTemplate label, int valueId, bool hidden = false) {
    ControlTemplate value = Label(valueId, "");
    if (hidden) {
        label.Hidden();
        value.Hidden();
    }
    return Row({std::move(label), std::move(value)});
}

LayoutItem SignalQualityBoxes() {
    std::vector<LayoutItem> boxes;
    for (int i = 0; i < ctl::kSignalQualityBoxCount; ++i) {
        boxes.emplace_back(SignalBox(ctl::kFirstSignalQualityBox + i));
    }
    boxes.push_back(Stretch());
    return Row(std::move(boxes));
}

// The receiver status window's form. It holds the lines of every family; it starts as it shows
// while no receiver is identified, and the status view shows, hides and relabels lines per family.
DialogTemplate ReceiverStatusForm() {
    constexpr bool kHidden = true;
    DialogTemplate d;
    d.id = dlg::kReceiverStatusForm;
    d.formView = true;
    d.body = Column({
        Group("Receiver Configuration:",
              {Grid({
                  StatusLine(Label("Serial Number:"), ctl::kSerialNumberText),
                  StatusLine(Label(ctl::kGpsTypeLabel, "GPS Type:"), ctl::kGpsTypeText, kHidden),
                  StatusLine(Label(ctl::kModelLabel, "Model:"), ctl::kModelText, kHidden),
                  StatusLine(Label(ctl::kModelOptionsLabel, "Model Options:"),
                             ctl::kModelOptionsText, kHidden),
                  StatusLine(Label(ctl::kDataMemoryLabel, "Data Memory:"), ctl::kDataMemoryText,
                             kHidden),
                  StatusLine(Label(ctl::kSoftwareVersionLabel, "Software Version:"),
                             ctl::kSoftwareVersionText, kHidden),
                  StatusLine(Label(ctl::kFirmwareVersionLabel, "Software Version:"),
                             ctl::kFirmwareVersionText),
                  StatusLine(Label(ctl::kSecondVersionLabel, "DSP Version:"),
                             ctl::kSecondVersionText),
                  StatusLine(Label(ctl::kDetectorModeLabel, "Detector Mode:"),
                             ctl::kDetectorModeText, kHidden),
                  StatusLine(Label("Date && Time:"), ctl::kReceiverClockText),
                  StatusLine(Label(ctl::kDataStatusLabel, "Data Status:"), ctl::kDataStatusText),
                  StatusLine(Label("Actual Frequency:"), ctl::kActualFrequencyText),
                  StatusLine(Label(ctl::kSignalPowerLabel, "Signal Power:"), ctl::kSignalPowerText),
                  StatusLine(Label("Service Identifier:"), ctl::kServiceIdText),
                  Row({Label("Signal Quality:"), SignalQualityBoxes()}),
              })},
              ctl::kReceiverConfigurationGroup),
        Buttons({
            PushButton(ctl::kRefreshButton, "&Refresh"),
            PushButton(ctl::kSetPortButton, "Set &Port"),
        }),
    });
    return d;
}

// The main window's bar for choosing which receiver family identification looks for. The box
// holds "Automatic" from the start; the main window appends the families.
DialogTemplate ReceiverTypeBar() {
    DialogTemplate d;
    d.id = dlg::kReceiverTypeBar;
    d.title = "Receiver Type";
    d.formView = true;
    d.body = Row({Label("Receiver Type:"), ComboEdit(ctl::kFamilyBox).Items({"Automatic"})});
    return d;
}

// The About box: the texts come from the build's version information.
DialogTemplate About() {
    DialogTemplate d;
    d.id = dlg::kAbout;
    d.title = "About Vadoreru";
    d.body = Column({
        Label(ctl::kAboutName, ""),
        Grid({
            Row({Label("Version:"), Label(ctl::kAboutProductVersion, "")}),
            Row({Label("Author:"), Label(ctl::kAboutAuthor, "")}),
        }),
        Label(ctl::kAboutLegalNotice, ""),
        Buttons({OkButton()}),
    });
    return d;
}

// The serial port the program talks to the receiver through, and its line settings.
DialogTemplate CommConfig() {
    DialogTemplate d;
    d.id = dlg::kCommConfig;
    d.title = "Communications Port Configuration";
    d.body = Column({
        Grid({
            Row({Label("&Port:"), ComboEdit(ctl::kPortNameBox)}),
            Row({Label("&Baud Rate:"),
                 ComboList(ctl::kBaudBox)
                     .Items({"150", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400",
                             "57600", "57600, 38400, 9600"})}),
            Row({Label("P&arity:"),
                 ComboList(ctl::kParityBox).Items({"None", "Odd", "Even", "Mark", "Space"})}),
        }),
        Row({
            Group("Data Bits",
                  {Radio(ctl::kDataBitsSeven, "7").GroupStart(), Radio(ctl::kDataBitsEight, "8")}),
            Group("Stop Bits",
                  {Radio(ctl::kStopBitsOne, "1").GroupStart(), Radio(ctl::kStopBitsTwo, "2")}),
        }),
        Group("Flow Control", {Radio(ctl::kFlowNone, "None").GroupStart(),
                               Radio(ctl::kFlowSoftware, "Software (Xon/Xoff)"),
                               Radio(ctl::kFlowHardware, "Hardware (Cts/Rts)"),
                               Radio(ctl::kFlowBoth, "Hardware && Software")}),
        Buttons({OkButton(), CancelButton()}),
    });
    return d;
}

DialogTemplate UpdateRate() {
    DialogTemplate d;
    d.id = dlg::kUpdateRate;
    d.title = "Change Update Rate";
    d.body = Column({
        Row({Label("Update Rate (Secs):"), Edit(ctl::kUpdateRateEdit)}),
        Buttons({OkButton(), CancelButton()}),
    });
    return d;
}

DialogTemplate Preferences() {
    DialogTemplate d;
    d.id = dlg::kPreferences;
    d.title = "Preferences";
    d.body = Column({
        Group("Confirmations:",
              {CheckBox(ctl::kConfirmSoftwareSwitch, "Software Switch"),
               CheckBox(ctl::kConfirmSoftwareDownload, "Software Download"),
               CheckBox(ctl::kConfirmPortSwap, "Command and Auxiliary Port Swap")}),
        Buttons({OkButton(), CancelButton()}),
    });
    return d;
}

// Asked once when a receiver needs its maintenance access code for what it reads in maintenance
// mode and nothing names one. The code is a secret: the edit is masked.
DialogTemplate AccessCodeQuestion() {
    DialogTemplate d;
    d.id = dlg::kAccessCodeQuestion;
    d.title = "Maintenance Access Code";
    d.body = Column({
        Label(ctl::kAccessCodeQuestionText, ""),
        Row({Label("&Access code:"), Edit(ctl::kAccessCodeEdit).Password()}),
        CheckBox(ctl::kRememberAccessCode, "&Remember this code for this receiver"),
        Buttons({OkButton(), CancelButton()}),
    });
    return d;
}

// Keeps a code for the connected receiver or the default for every other one; it tells only
// whether a code is stored, never the code.
DialogTemplate AccessCodeOptions() {
    DialogTemplate d;
    d.id = dlg::kAccessCodeOptions;
    d.title = "Maintenance Access Code";
    d.body = Column({
        Group("Set the code for",
              {
                  Grid({
                      Row({Radio(ctl::kAccessCodeForReceiver, "This &receiver").GroupStart(),
                           Label(ctl::kAccessCodeReceiverState, "")}),
                      Row({Radio(ctl::kAccessCodeForDefault,
                                 "&Default code (every receiver without its own)"),
                           Label(ctl::kAccessCodeDefaultState, "")}),
                  }),
                  CheckBox(ctl::kForgetReceiverAccessCode,
                           "&Forget this receiver's own code (the default applies again)"),
              }),
        Row({Label("&New code:"), Edit(ctl::kAccessCodeEdit).Password()}),
        Buttons({OkButton(), CancelButton()}),
    });
    return d;
}

const std::vector<DialogTemplate>& Catalogue() {
    static const std::vector<DialogTemplate> templates = [] {
        std::vector<DialogTemplate> all;
        all.push_back(ReceiverStatusForm());
        all.push_back(ReceiverTypeBar());
        all.push_back(About());
        all.push_back(CommConfig());
        all.push_back(UpdateRate());
        all.push_back(Preferences());
        all.push_back(AccessCodeQuestion());
        all.push_back(AccessCodeOptions());
        for (auto* set : {VorrinSettingTemplates, VorrinActionTemplates, ChannelTemplates,
                          PortTemplates, VasTemplates, VbsTemplates, MacroTemplates,
                          // HP GPS controls, the Zemba output configuration and the panels.
                          HpAndOutputTemplates, PanelTemplates,
                          // Firmware.
                          FirmwareTemplates,
                          // VBS table transfer
                          TableTemplates}) {
            for (DialogTemplate& d : set())
                all.push_back(std::move(d));
        }
        // The technician's tools.
        for (DialogTemplate& d : ToolTemplates())
            all.push_back(std::move(d));
        std::sort(all.begin(), all.end(),
                  [](const DialogTemplate& a, const DialogTemplate& b) { return a.id < b.id; });
        return all;
    }();
    return templates;
}

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    const std::vector<DialogTemplate>& all = Catalogue();
    auto it = std::lower_bound(all.begin(), all.end(), id,
                               [](const DialogTemplate& t, int wanted) { return t.id < wanted; });
    return it != all.end() && it->id == id ? &*it : nullptr;
}

std::span<const DialogTemplate> AllDialogTemplates() {
    return Catalogue();
}

}  // namespace vadoreru
