/*
 * Asks a receiver for one port's line settings, shows them as list and radio positions, and sends
 * the changed ones back. OnInitDialog picks one of three command forms and posts a query; OnReply
 * turns the answer into positions, and OnOK turns positions into a set payload. When the PC talks
 * through that very port, a second stage follows: wait on a timer, reopen the PC's port, ask
 * again, then store the new settings or return to the old ones. lineChanged_ and checkingMove_
 * tell OnReply which stage an answer belongs to.
 */
#include "dialogs/common/port_config_dialog.h"

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/vorrin/view_line_steps.h"
#include "link/port_settings.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The receiver's answer to a command-port change is sent at the old settings; the PC's port
// switches over only after this pause, so that the receiver has settled at the new ones.
constexpr int kReopenTimer = 1;
constexpr int kReopenDelayMs = 500;

int PositionIn(const std::vector<std::string>& items, const std::string& text) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

CVrnPortConfigDlg::CVrnPortConfigDlg(CVrnRecBaseView& owner, Arguments arguments)
    : CVrnReceiver(owner, dlg::kPortConfiguration), args_(std::move(arguments)) {}

// Goes by the first letter of the port's name: "Diagnostic Output" gives kDiagnosticOutput, "NMEA
// Input" kNmeaInput, and "RTCM Output" falls to the default. The blank stands in for an empty
// name, on which front() must not be called.
OstrelPort CVrnPortConfigDlg::Ostrel() const {
    switch (args_.portName.empty() ? ' ' : args_.portName.front()) {
        case 'D':
            return OstrelPort::kDiagnosticOutput;
        case 'N':
            return OstrelPort::kNmeaInput;
        default:
            return OstrelPort::kRtcmOutput;
    }
}

ZembaPort CVrnPortConfigDlg::Zemba() const {
    return args_.portName.starts_with("C") ? ZembaPort::kCommand : ZembaPort::kData;
}

void CVrnPortConfigDlg::FillList(int id, const std::vector<std::string>& items) {
    Controls().ResetContent(id);
    for (const std::string& item : items)
        Controls().AddString(id, item);
}

bool CVrnPortConfigDlg::OnInitDialog() {
    DialogModel& c = Controls();
    c.SetText(ctl::kPortNameGroup, args_.portName);
    // Hidden for every form first; the Ostrel form brings back what it needs. The visibility of
    // kPortOutputGroup later tells EnableOutputs and ReadChoices whether the output choice counts.
    for (int id : {ctl::kPortEnabled, ctl::kPortOutputGroup, ctl::kPortOutputBroadcast,
                   ctl::kPortOutputDiagnostic}) {
        c.Show(id, false);
    }
    baudItems_ = AllPortBaudItems();
    parityItems_ = AllPortParityItems();
    familyMask_ = Recording() ? family::kVorrin : OwnerView().FamilyCode();
    // While recording, no query is sent, so the full lists are used, form_ keeps its kVorrin
    // default, and OK is enabled here instead of after a reply.
    if (Recording()) {
        FillList(ctl::kPortBaudBox, baudItems_);
        FillList(ctl::kPortParityBox, parityItems_);
        c.Enable(kIdOk, true);
        return true;
    }
    const CVrnRecDoc* doc = OwnerView().GetRecDoc();
    if (familyMask_ == family::kVorrin && doc != nullptr) {
        form_ = Form::kVorrin;
        VorrinPortFacts facts;
        facts.firmware = doc->firmwareVersion;
        facts.hardwareNumber = doc->hardwareNumber;
        facts.newFirmware = args_.newFirmware;
        facts.auxiliaryPort = args_.code == vorrin::kAuxiliaryPortRate;
        facts.commandPort = args_.code == vorrin::kCommandPortSettings;
        facts.swapped = args_.swapped;
        baudItems_ = VorrinBaudItems(facts);
    } else {
        form_ = familyMask_ == family::kZemba ? Form::kZemba : Form::kOstrel;
        baudItems_ = ShortBaudItems();
        parityItems_ = ShortParityItems();
        // Eight data bits, always.
        c.Enable(ctl::kPortDataBitsSeven, false);
        c.Enable(ctl::kPortDataBitsEight, false);
    }
    FillList(ctl::kPortBaudBox, baudItems_);
    FillList(ctl::kPortParityBox, parityItems_);
    switch (form_) {
        case Form::kVorrin:
            break;
        case Form::kOstrel:
            c.Show(ctl::kPortEnabled, true);
            if (Ostrel() == OstrelPort::kDiagnosticOutput) {
                for (int id : {ctl::kPortOutputGroup, ctl::kPortOutputBroadcast,
                               ctl::kPortOutputDiagnostic}) {
                    c.Show(id, true);
                }
            }
            break;
        case Form::kZemba:
            // Only the rate can be changed.
            for (int id : {ctl::kPortParityBox, ctl::kPortStopBitsOne, ctl::kPortStopBitsTwo})
                c.Enable(id, false);
            break;
    }
    SendPortQuery();
    return true;
}

// Used twice: to fill the dialog at the start, and after the PC's port has moved, when
// checkingMove_ sends the answer to CheckMovedPort instead of Show.
void CVrnPortConfigDlg::SendPortQuery() {
    switch (form_) {
        case Form::kVorrin:
            SendCommand(familyMask_, args_.code, kQuery, group_tag::kDialogQuery, true);
            break;
        case Form::kOstrel:
            SendCommand(familyMask_, args_.code, OstrelQueryPayload(Ostrel()),
                        group_tag::kDialogQuery, true);
            break;
        case Form::kZemba:
            SendCommand(familyMask_, args_.code, ZembaQueryPayload(Zemba()),
                        group_tag::kDialogQuery, true);
            break;
    }
}

void CVrnPortConfigDlg::Show(const PortChoices& choices) {
    DialogModel& c = Controls();
    c.SetCurSel(ctl::kPortBaudBox, choices.baud);
    c.SetCurSel(ctl::kPortParityBox, choices.parity);
    c.SetRadioIndex(ctl::kPortDataBitsSeven, choices.dataBits);
    c.SetRadioIndex(ctl::kPortStopBitsOne, choices.stopBits);
    c.SetCheck(ctl::kPortEnabled, choices.enabled);
    c.SetRadioIndex(ctl::kPortOutputBroadcast, choices.output);
    // Comes last because it reads the check box set just above.
    EnableOutputs();
}

void CVrnPortConfigDlg::EnableOutputs() {
    if (!Controls().IsVisible(ctl::kPortOutputGroup)) return;
    const bool enabled = Controls().GetCheck(ctl::kPortEnabled);
    Controls().Enable(ctl::kPortOutputBroadcast, enabled);
    Controls().Enable(ctl::kPortOutputDiagnostic, enabled);
}

void CVrnPortConfigDlg::OnControl(int id, ControlEvent event) {
    if (id == ctl::kPortEnabled && event == ControlEvent::kClicked) EnableOutputs();
}

// Gives choices only when every position is 0 or more. The fields are tested in the order listed;
// the first negative one brings the warning and the focus, and OnOK then stops without sending.
// The payload builders rely on this, as they use positions as indexes.
std::optional<PortChoices> CVrnPortConfigDlg::ReadChoices() {
    DialogModel& c = Controls();
    PortChoices choices;
    choices.baud = c.GetCurSel(ctl::kPortBaudBox);
    choices.parity = c.GetCurSel(ctl::kPortParityBox);
    choices.dataBits = c.GetRadioIndex(ctl::kPortDataBitsSeven);
    choices.stopBits = c.GetRadioIndex(ctl::kPortStopBitsOne);
    choices.enabled = c.GetCheck(ctl::kPortEnabled);
    // The hidden output choice counts as broadcast messages.
    choices.output =
        c.IsVisible(ctl::kPortOutputGroup) ? c.GetRadioIndex(ctl::kPortOutputBroadcast) : 0;
    const std::pair<int, int> fields[] = {{choices.baud, ctl::kPortBaudBox},
                                          {choices.parity, ctl::kPortParityBox},
                                          {choices.dataBits, ctl::kPortDataBitsSeven},
                                          {choices.stopBits, ctl::kPortStopBitsOne},
                                          {choices.output, ctl::kPortOutputBroadcast}};
    for (const auto& [value, id] : fields) {
        if (value >= 0) continue;
        ShowMessage(str::kValueMustBeSelected, MessageBoxRequest::Icon::kWarning);
        c.SetFocus(id);
        return std::nullopt;
    }
    return choices;
}

std::string CVrnPortConfigDlg::Payload(const PortChoices& choices) const {
    switch (form_) {
        case Form::kOstrel:
            return OstrelPortPayload(choices, Ostrel());
        case Form::kZemba:
            return ZembaPortPayload(choices, Zemba(), baudItems_);
        case Form::kVorrin:
            break;
    }
    return VorrinPortPayload(choices, baudItems_);
}

// The Vorrin form reads and sets a port with one code, and the payload tells the two apart; the
// other forms have a separate code for setting.
int CVrnPortConfigDlg::SetCode() const {
    switch (form_) {
        case Form::kOstrel:
            return ostrel::kSetPortSettings;
        case Form::kZemba:
            return zemba::kSetPortSpeed;
        case Form::kVorrin:
            break;
    }
    return args_.code;
}

// Starting from oldLine_ keeps what the dialog does not offer, such as the port name and flow, so
// oldLine_ must be filled first. For "9600" in the short list, baud 5 becomes baudChoice 6 in the
// full list and baudRate 9600; dataBits 1 becomes 8 and stopBits 0 becomes 1.
LineSettings CVrnPortConfigDlg::LineOf(const PortChoices& choices) const {
    LineSettings line = oldLine_;
    const std::string& rate = baudItems_.at(static_cast<std::size_t>(choices.baud));
    // The PC's baud list starts with the same items as the receiver's.
    line.baudChoice = PositionIn(AllPortBaudItems(), rate);
    ScanC(rate, "%d", &line.baudRate);
    line.dataBits = choices.dataBits + 7;
    // Both parity lists begin None, Odd, Even, as the PC's does.
    line.parity = choices.parity;
    line.stopBits = choices.stopBits + 1;
    return line;
}

void CVrnPortConfigDlg::OnOK() {
    const std::optional<PortChoices> choices = ReadChoices();
    if (!choices) return;
    const std::string payload = Payload(*choices);
    // While recording, or without a document, there are no PC line settings to move, so the change
    // ends like that of any other port.
    const bool withLine = args_.withLine && !Recording() && OwnerView().GetRecDoc() != nullptr;
    const bool posted = SendBuilt(
        [&] {
            auto group = NewGroup();
            group->Add(Command(familyMask_, SetCode(), payload));
            // An empty line at the new settings, for the receiver to settle on.
            if (args_.withLine) group->Add(Command(vorrin::kDataLine, std::string_view()));
            return group;
        },
        group_tag::kDialogSet, true);
    if (!posted || !withLine) return;
    // The engine opens the port again at these settings once the change has been written.
    CVrnRecDoc& doc = *OwnerView().GetRecDoc();
    // The old settings are taken before SetLineSettings replaces them: LineOf builds on them, and
    // PutPcPortBack needs them if the change fails.
    oldLine_ = doc.GetLineSettings();
    newLine_ = LineOf(*choices);
    chosenBaud_ = choices->baud;
    doc.SetLineSettings(newLine_);
    lineChanged_ = true;
}

// Loading first keeps the stored values that are not set here. The store holds positions: 7 data
// bits go in as 0 and 8 as 1, one stop bit as 0, and the rate as its place in the full list. The
// flow setting is filled in only where the stored one is negative.
void CVrnPortConfigDlg::StorePcPort() {
    SettingsStore* store = OwnerView().GetSettingsStore();
    if (store == nullptr) return;
    PortSettings settings = LoadPortSettings(*store);
    settings.port = newLine_.portName;
    settings.baudRate = newLine_.baudChoice;
    settings.dataBits = newLine_.dataBits == 7 ? 0 : 1;
    settings.parity = newLine_.parity;
    settings.stopBits = newLine_.stopBits - 1;
    if (settings.flow < 0) settings.flow = newLine_.flow;
    StorePortSettings(*store, settings);
}

// Undoes the move and closes the dialog with kCancel. With an engine, the port is reopened at
// oldLine_; without one, only the document's settings go back, and reopened stays true because no
// opening was tried.
void CVrnPortConfigDlg::PutPcPortBack() {
    ShowMessage(str::kCouldNotGetChangePortSettings);
    lineChanged_ = false;
    bool reopened = true;
    if (OwnerView().GetEngine() != nullptr) {
        reopened = ReopenWithLineSettings(OwnerView(), oldLine_);
    } else if (CVrnRecDoc* doc = OwnerView().GetRecDoc()) {
        doc->SetLineSettings(oldLine_);
    }
    if (reopened) {
        ShowMessage(str::kPcPortKeptAt, MessageBoxRequest::Icon::kInformation, PortTitle(oldLine_));
    } else {
        ShowMessage(str::kCouldNotReopenPortAtRate, MessageBoxRequest::Icon::kError,
                    oldLine_.portName, FormatC("%d", oldLine_.baudRate));
    }
    EndDialog(modal_result::kCancel);
}

void CVrnPortConfigDlg::OnReply(int result, CVrnCmdArray& group) {
    // Has to be tested first: the second query carries the same kDialogQuery tag as the first, and
    // its failure must lead to PutPcPortBack through CheckMovedPort.
    if (checkingMove_) return CheckMovedPort(result, group);
    if (IsFailure(result)) {
        // The document already holds the new settings at this point, so a failure must restore the
        // old ones.
        if (lineChanged_) return PutPcPortBack();
        return FailWith(str::kCouldNotGetChangePortSettings);
    }
    if (group.tag == group_tag::kDialogSet) {
        if (!lineChanged_) return EndDialog(modal_result::kOk);
        LockButtons(true);
        Loop().SetTimer(Id(), kReopenTimer, kReopenDelayMs, EventLoop::TimerKind::kPrecise);
        return;
    }
    const std::optional<PortChoices> choices = ReadAnswer(group);
    if (!choices) return FailWith(str::kCouldNotGetChangePortSettings);
    Show(*choices);
    LockButtons(false);
}

// Reads the first command's reply only. An empty group gives nothing, which OnReply reports as a
// failure and CheckMovedPort takes as a change not accepted.
std::optional<PortChoices> CVrnPortConfigDlg::ReadAnswer(const CVrnCmdArray& group) const {
    if (group.GetCount() < 1) return std::nullopt;
    const std::string reply = group.GetAt(0).reply.Text();
    switch (form_) {
        case Form::kVorrin:
            return ReadVorrinPort(reply, baudItems_);
        case Form::kOstrel:
            return ReadOstrelPort(reply, Ostrel());
        case Form::kZemba:
            return ReadZembaPort(reply, Zemba(), baudItems_);
    }
    return std::nullopt;
}

// A receiver that refuses the change answers at the old settings, which the PC has already left,
// so the refusal itself may never be read: only an answer at the new settings, naming the new
// rate, shows that the receiver took them. Anything else puts the PC's port back.
void CVrnPortConfigDlg::CheckMovedPort(int result, const CVrnCmdArray& group) {
    checkingMove_ = false;
    const std::optional<PortChoices> choices = IsFailure(result) ? std::nullopt : ReadAnswer(group);
    // Both are positions in baudItems_. A rate outside the list reads as -1 and cannot match,
    // since ReadChoices lets only 0 or more through.
    if (!choices || choices->baud != chosenBaud_) return PutPcPortBack();
    StorePcPort();
    EndDialog(modal_result::kOk);
}

void CVrnPortConfigDlg::OnTimer(int timerId) {
    if (timerId != kReopenTimer) return;
    Loop().KillTimer(Id(), kReopenTimer);
    // Without an engine there is no port to reopen and no way to ask again, so the settings are
    // stored unconfirmed.
    if (OwnerView().GetEngine() == nullptr) {
        StorePcPort();
        return EndDialog(modal_result::kOk);
    }
    if (!ReopenWithLineSettings(OwnerView(), newLine_)) {
        ShowMessage(str::kCouldNotReopenPortAtRate, MessageBoxRequest::Icon::kError,
                    newLine_.portName, FormatC("%d", newLine_.baudRate));
        return PutPcPortBack();
    }
    // Set before the query goes, so that its answer reaches CheckMovedPort.
    checkingMove_ = true;
    SendPortQuery();
}

}  // namespace vadoreru
