#include "app/vrn_rec_view.h"

#include "app/comm_config.h"
#include "app/family_views.h"
#include "app/options_dialogs.h"
#include "app/vrn_tk_app.h"
#include "commands/group_messages.h"
#include "dialogs/access_code_options.h"
#include "dialogs/dialog_routes.h"
#include "dialogs/panels/diagnostic_view.h"
#include "dialogs/panels/gps_data_view.h"
#include "dialogs/tools/traffic_console_view.h"
#include "engine/feature_gates.h"
#include "engine/status_display.h"
#include "engine/version_compare.h"
#include "link/port_settings.h"
#include "platform/core/menu_bar.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

// Questions and notices the engine asks for are shown from the top of the message loop, never
// from inside its handlers.
enum ViewMessage : int {
    kShowPortFailure = 9301,
    kRunMainCommand,
    kShowLinkLost,
};

// The receiver commands this view carries out itself; the others arrive with their dialogs.
bool IsViewCommand(int command) {
    switch (command) {
        case cmd::kConfigurePcPort:
        case cmd::kRefresh:
        case cmd::kChangeUpdateRate:
        case cmd::kMaintenanceAccessCode:
            return true;
        default:
            return false;
    }
}

// The popups whose availability follows the receiver: the gate of each one's first item decides
// for the whole popup (mostly that a receiver is there at all).
PopupRules ReceiverPopupRules() {
    PopupRules rules;
    for (const int first : {cmd::kAntennaTrackingVoltage, cmd::kCommandPort, cmd::kInternalLogView,
                            cmd::kChannelByFrequency, cmd::kVasBuffering,
                            cmd::kExternalRtcmSourceMode, cmd::kFanControl, cmd::kHpGpsReceiver}) {
        rules[first] = PopupAvailability::kAskFirstItem;
    }
    return rules;
}

const DialogTemplate& StatusFormTemplate() {
    static const DialogTemplate* form = FindDialogTemplate(dlg::kReceiverStatusForm);
    return *form;
}

}  // namespace

CVrnRecView::CVrnRecView(EventLoop& loop, CReceiverDocument& document, CVrnTKApp& app,
                         SettingsStore& settings, GroupLedger* ledger)
    : View(loop, document),
      document_(document),
      app_(app),
      settings_(settings),
      form_(StatusFormTemplate()),
      questions_(loop, Id()),
      accessCodes_(&settings),
      session_(loop, document.Receiver(), *this, questions_, app.UpdateRate(), ledger) {
    baseTitle_ = form_.GetText(ctl::kReceiverConfigurationGroup);
    form_.SetSink(this);
    if (Engine()) Engine()->SetAccessCodes(&accessCodes_);
}

CVrnRecView::~CVrnRecView() {
    DetachTrafficConsole();
}

void CVrnRecView::OnDetached() {
    // The document and its port are going: the engine stops using them now.
    DetachTrafficConsole();
    session_.Detach();
}

int CVrnRecView::MenuId() const {
    return FamilyMenu(shownFamily_, document_.Receiver().softwareVersion);
}

void CVrnRecView::OnInitialUpdate() {
    ShowFamily(family::kNone);
    RefreshControls(status_hint::kAll);
    if (Engine()) Engine()->Start();
}

void CVrnRecView::OnUpdate(View* /*sender*/, int hint, const Payload* /*info*/) {
    if (hint == status_hint::kGpsData || hint == status_hint::kDiagnosticData) return;
    if (hint == status_hint::kWriteDone || hint == status_hint::kLineEvent) {
        RefreshControls(status_hint::kAll);
        return;
    }
    RefreshControls(hint);
}

// ---- Display ----

void CVrnRecView::ShowFamily(int familyCode) {
    const StatusLayout layout = LayoutForFamily(familyCode, baseTitle_);
    form_.SetText(ctl::kReceiverConfigurationGroup, layout.groupTitle);
    for (const StatusLayout::Label& label : layout.labels) {
        if (form_.Has(label.id)) form_.SetText(label.id, label.text);
    }
    for (const StatusLayout::Line& line : layout.lines) {
        if (line.labelId != 0 && form_.Has(line.labelId)) form_.Show(line.labelId, line.visible);
        if (form_.Has(line.valueId)) form_.Show(line.valueId, line.visible);
    }
    shownFamily_ = familyCode;
    InstallMenu();
}

void CVrnRecView::InstallMenu() {
    InstallMenu(MenuId());
}

void CVrnRecView::InstallMenu(int menuId) {
    CMainFrame* frame = app_.MainFrame();
    if (!frame) return;
    ChildFrame* active = frame->ChildFrames().Active();
    // Only the active window's menu is on the bar; activating this window installs it again.
    if (active && active->ActiveView() != this) return;
    // Identification finding nothing comes round every tick; the bar is rebuilt only on a change.
    if (frame->Menus().Installed().id == menuId && !frame->Menus().RebuildPending()) return;
    if (const MenuResource* menu = FindMenu(menuId)) {
        frame->Menus().Install(*menu, ReceiverPopupRules());
    }
}

void CVrnRecView::RefreshControls(int hint) {
    // The window's title names the port and its line settings, which a reopen may change.
    const std::string& portTitle = document_.Receiver().Title();
    if (!portTitle.empty() && document_.Title() != portTitle) document_.SetTitle(portTitle);
    for (const StatusText& text : StatusTexts(document_.Receiver(), hint)) {
        if (form_.Has(text.id) && form_.GetText(text.id) != text.text)
            form_.SetText(text.id, text.text);
    }
    RefreshSignalQuality();
}

void CVrnRecView::RefreshSignalQuality() {
    const int quality = document_.Receiver().status.signalQuality;
    if (quality == drawnQuality_) return;
    for (int i = 0; i < ctl::kSignalQualityBoxCount; ++i) {
        const int id = ctl::kFirstSignalQualityBox + i;
        form_.SetFilled(id, i < quality);
        // Hidden and shown again so that the box repaints.
        form_.Show(id, false);
        form_.Show(id, true);
    }
    drawnQuality_ = quality;
}

// ---- Engine host ----

void CVrnRecView::SetStatusText(std::string_view text) {
    if (CMainFrame* frame = app_.MainFrame()) frame->SetStatusText(text);
}

int CVrnRecView::ChosenFamily() const {
    CMainFrame* frame = app_.MainFrame();
    return frame ? frame->GetChosenFamily() : 0;
}

int CVrnRecView::LastIdentifiedFamily() const {
    return LoadLastFamily(settings_, document_.Receiver().GetLineSettings().portName);
}

void CVrnRecView::OnNoReceiver() {
    ShowFamily(family::kNone);
    RefreshControls(status_hint::kAll);
}

void CVrnRecView::OnReceiverIdentified(int familyCode) {
    // Kept for the stored port only (not for a simulated receiver).
    const std::string& port = Receiver().GetLineSettings().portName;
    if (LoadPortSettings(settings_).port == port) StoreLastFamily(settings_, port, familyCode);
    if (CMainFrame* frame = app_.MainFrame()) {
        // Panels of other families go.
        const FamilyView* view = FindFamilyView(familyCode);
        if (view == nullptr || !view->keepsGpsDataPanel) frame->HideGpsData();
        if (view == nullptr || !view->keepsDiagnosticPanel) frame->HideDiagnostic();
        if (view == nullptr || !view->keepsDebugMessagesPanel) frame->HideDebugMessages();
    }
    ShowFamily(familyCode);
    RefreshControls(status_hint::kAll);
    BringToFront();
}

void CVrnRecView::BringToFront() {
    CMainFrame* frame = app_.MainFrame();
    if (!frame) return;
    for (ChildFrame* child : frame->ChildFrames().Frames()) {
        if (child->ActiveView() == this) frame->ChildFrames().BringToFront(*child);
    }
}

void CVrnRecView::OnProgramModeDone() {
    // The receiver now runs its boot program and speaks no more commands: its document closes.
    app_.CloseReceiverDocument();
}

void CVrnRecView::RefreshStatusDisplay() {
    RefreshControls(status_hint::kAll);
}

void CVrnRecView::OnStatusOutcome(const StatusOutcome& outcome) {
    // The "Receiver Type" choice is read, and kept when it changed, whenever a group of the
    // view's own comes back, so a choice made while polling survives the program's end.
    ChosenFamily();
    CMainFrame* frame = app_.MainFrame();
    if (outcome.hideDiagnosticPanel && frame) frame->HideDiagnostic();
    if (outcome.menuChanged) InstallMenu();
    if (frame) {
        // Each line becomes its panel's pending line and the document's views are told; a
        // panel that cannot be made drops the line.
        const auto feed = [&](View* panel, CKvGpsData::Kind kind, const std::string& line) {
            auto* list = dynamic_cast<CKvGpsData*>(panel);
            if (list == nullptr) return;
            list->SetKind(kind);
            list->SetPendingLine(line);
            document_.UpdateAllViews(this, kPendingLineHint);
        };
        for (const std::string& sentence : outcome.gpsSentences)
            feed(frame->GetGpsDataView(document_), CKvGpsData::Kind::kGpsData, sentence);
        for (const std::string& message : outcome.debugMessages) {
            feed(frame->GetDebugMessagesView(document_), CKvGpsData::Kind::kDebugMessages, message);
        }
        // A new panel shows the stored report on its first update; one that exists is told.
        if (outcome.diagnosticsChanged) {
            const bool existed = frame->HasDiagnosticPanel();
            if (View* panel = frame->GetDiagnosticView(document_); panel && existed)
                document_.UpdateAllViews(this, kDiagnosticReportHint);
        }
    }
    if (outcome.hint >= 0) RefreshControls(outcome.hint);
}

void CVrnRecView::OnAccessCodeRefused() {
    // Told in the status bar, not in a box: it comes again with every receiver identified.
    SetStatusText(LoadString(str::kAccessCodeRefused));
}

void CVrnRecView::RequestPortFailure() {
    Loop().Post(Id(), kShowPortFailure);
}

void CVrnRecView::RequestPortConfiguration() {
    Loop().Post(Id(), kRunMainCommand, cmd::kConfigurePcPort);
}

void CVrnRecView::OnLinkLost() {
    Loop().Post(Id(), kShowLinkLost);
}

void CVrnRecView::PostMainCommand(int commandId) {
    Loop().Post(Id(), kRunMainCommand, commandId);
}

void CVrnRecView::OnMessage(Message& message) {
    if (Engine() && (message.number == msg::kCommandRequest)) {
        // Requests addressed to the view go to its engine.
        Loop().Post(Engine()->Id(), message.number, message.wParam, std::move(message.payload));
        return;
    }
    switch (message.number) {
        case kShowPortFailure:
            // The port stays closed; the user chooses another instead of losing the session.
            ShowStringMessage(Loop(), Id(), str::kCommsInitFailed, MessageBoxRequest::Icon::kError,
                              MessageBoxRequest::Buttons::kOk);
            ConfigurePcPort();
            break;
        case kShowLinkLost: {
            CVrnRecDoc& receiver = document_.Receiver();
            const std::string reason = receiver.LastPortError();
            // Whatever waited for the receiver gets its answer, the identity is forgotten, and the
            // dead port is closed until the user chooses one.
            if (Engine()) Engine()->Refresh();
            receiver.ClosePort();
            SetStatusText("");
            OnNoReceiver();
            const int answer = ShowStringMessage(
                Loop(), Id(), str::kLinkLost, MessageBoxRequest::Icon::kWarning,
                MessageBoxRequest::Buttons::kYesNo, receiver.GetLineSettings().portName,
                reason.empty() ? "the port reports no reason" : reason);
            if (answer == modal_result::kYes) ConfigurePcPort();
            break;
        }
        case kRunMainCommand: {
            const int command = static_cast<int>(message.wParam);
            if (IsViewCommand(command)) {
                OnCommand(command);
            } else if (CMainFrame* frame = app_.MainFrame()) {
                frame->Menus().Invoke(command);
            }
            break;
        }
        default:
            break;
    }
}

// ---- Commands ----

bool CVrnRecView::UpdateCommand(int command, CommandState& state) {
    if (command == cmd::kTrafficConsole) {
        state.enabled = Engine() != nullptr;
        return true;
    }
    if (const DialogRoute* route = FindDialogRoute(command); route && !state.wholePopup) {
        const GateAnswer gate = RouteState(*this, *route);
        state.enabled = gate.enabled && Engine() != nullptr;
        if (gate.checked) state.checked = *gate.checked;
        return true;
    }
    // A popup's availability is the receiver's business even where its items' dialogs are not.
    if (!IsViewCommand(command) && !state.wholePopup) return false;
    const GateAnswer gate = QueryFeatureGate(command, document_.Receiver(), state.wholePopup);
    state.enabled = gate.enabled;
    if (gate.checked) state.checked = *gate.checked;
    return true;
}

bool CVrnRecView::OnCommand(int command) {
    if (!Engine()) return false;
    if (FindDialogRoute(command)) return RunRoute(*this, command).has_value();
    switch (command) {
        case cmd::kConfigurePcPort:
            ConfigurePcPort();
            return true;
        case cmd::kRefresh:
            Engine()->Refresh();
            return true;
        case cmd::kChangeUpdateRate:
            ChangeUpdateRate();
            return true;
        case cmd::kMaintenanceAccessCode:
            EditAccessCodes();
            return true;
        case cmd::kTrafficConsole:
            ShowTrafficConsole();
            return true;
        default:
            return false;
    }
}

void CVrnRecView::ShowTrafficConsole() {
    CMainFrame* frame = app_.MainFrame();
    if (!frame) return;
    const ChildFrame* status = nullptr;
    for (const ChildFrame* f : frame->ChildFrames().Frames()) {
        if (f->ActiveView() == this) status = f;
    }
    const ChildFrame* shown = vadoreru::ShowTrafficConsole(
        Loop(), frame->ChildFrames(), document_, session_.Link(), trafficConsoleFrame_, status);
    trafficConsoleFrame_ = shown ? shown->Id() : WindowId{};
    trafficConsoleView_ = shown && shown->ActiveView() ? shown->ActiveView()->Id() : WindowId{};
}

// Through the loop's registry rather than the main frame, which may be going itself.
void CVrnRecView::DetachTrafficConsole() {
    if (auto* console = dynamic_cast<TrafficConsoleView*>(Loop().Find(trafficConsoleView_)))
        console->Detach();
    trafficConsoleView_ = WindowId{};
}

void CVrnRecView::OnControlEvent(int id, ControlEvent event) {
    if (event != ControlEvent::kClicked) return;
    if (id == ctl::kRefreshButton) OnCommand(cmd::kRefresh);
    if (id == ctl::kSetPortButton) OnCommand(cmd::kConfigurePcPort);
}

bool CVrnRecView::ConfirmPortSwap() const {
    return (app_.PreferenceWord() & preference::kConfirmPortSwap) != 0;
}

bool CVrnRecView::ConfirmSoftwareDownload() const {
    return (app_.PreferenceWord() & preference::kConfirmSoftwareDownload) != 0;
}

bool CVrnRecView::ConfirmSoftwareSwitch() const {
    return (app_.PreferenceWord() & preference::kConfirmSoftwareSwitch) != 0;
}

void CVrnRecView::ConfigurePcPort() {
    if (!Engine()) return;
    CVrnRecDoc& receiver = document_.Receiver();
    Engine()->SetDialogOpen(true);
    Engine()->SetPollPhase(0);
    PortSettings settings = LoadPortSettings(settings_);
    while (true) {
        const std::string own = receiver.IsOpen() ? receiver.GetLineSettings().portName : "";
        CCommConfig dialog(Loop(), Id(), settings, app_.SystemPorts(), own);
        if (dialog.DoModal() != modal_result::kOk || !Engine()) break;
        settings = dialog.Result();
        receiver.ForgetIdentity();
        RefreshControls(status_hint::kAll);
        StorePortSettings(settings_, settings);
        if (receiver.HardwareHandshake()) session_.Link().ClearLineErrors();
        const std::optional<LineSettings> line = DeriveLineSettings(settings);
        if (!line) continue;
        receiver.SetLineSettings(*line);
        if (receiver.OpenPort()) {
            app_.SetPortOpenedOnce();
            if (Engine()) Engine()->OnPortOpened();
            if (receiver.HardwareHandshake()) session_.Link().ClearLineErrors();
            session_.Link().FlushLink();
            SetStatusText("");
            RefreshControls(status_hint::kAll);
            break;
        }
        // The dialog comes again; the status bar says why the port did not open.
        SetStatusText(receiver.LastPortError());
    }
    if (Engine()) Engine()->SetDialogOpen(false);
}

void CVrnRecView::ChangeUpdateRate() {
    CUpdateRateDlg dialog(Loop(), Id(), app_.UpdateRate());
    if (dialog.DoModal() != modal_result::kOk || !Engine()) return;
    app_.SetUpdateRate(dialog.UpdateRateMs());
    Engine()->ChangeUpdateRate(dialog.UpdateRateMs());
}

void CVrnRecView::EditAccessCodes() {
    if (!Engine()) return;
    // The serial number is the receiver's once status pass 1 has been read.
    const CVrnRecDoc& receiver = document_.Receiver();
    std::optional<std::int32_t> identified;
    if (receiver.familyCode != family::kNone && Engine()->PollPhase() >= 2) {
        identified = receiver.serialNumber;
    }
    AccessCodeOptionsDialog dialog(Loop(), Id(), accessCodes_, identified);
    if (dialog.DoModal() != modal_result::kOk || !Engine()) return;
    // The model and options are read again with the code that applies now, without waiting for
    // the next identification; the old refusal no longer holds.
    Engine()->OnAccessCodesChanged();
    CMainFrame* frame = app_.MainFrame();
    if (frame && frame->StatusText() == LoadString(str::kAccessCodeRefused)) {
        SetStatusText(LoadString(str::kReady));
    }
}

}  // namespace vadoreru
