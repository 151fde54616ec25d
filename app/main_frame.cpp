#include "app/main_frame.h"

#include "app/app_settings.h"
#include "app/family_views.h"
#include "app/vrn_tk_app.h"
#include "platform/core/doc_template.h"
#include "platform/core/document.h"
#include "platform/core/event_loop.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

CMainFrame::CMainFrame(EventLoop& loop, SettingsStore& settings, CVrnTKApp& app, FrameHooks hooks)
    : Window(loop),
      settings_(settings),
      app_(app),
      hooks_(std::move(hooks)),
      typeBar_(*FindDialogTemplate(dlg::kReceiverTypeBar)),
      menus_([](int id) { return std::string(LoadString(id)); }, str::kReady),
      frames_(loop) {}

CMainFrame::~CMainFrame() {
    frames_.RemoveObserver(this);
}

bool CMainFrame::Create() {
    const MenuResource* menu = FindMenu(menu::kNoReceiver);
    if (!menu) return false;
    menus_.Install(*menu);
    menus_.SetAccelerators(AcceleratorTable(menu::kMainAccelerators));
    // The active child window's view, document and frame first, then this frame and the
    // application.
    menus_.SetTargetChain([this] {
        std::vector<CommandTarget*> chain = frames_.ActiveTargets();
        chain.push_back(this);
        chain.push_back(&app_);
        return chain;
    });

    frames_.AddObserver(this);

    hasFamilyBox_ = typeBar_.Has(ctl::kFamilyBox);
    if (hasFamilyBox_) {
        // The box holds "Automatic" from its template; the families follow with their values.
        typeBar_.SetItemData(ctl::kFamilyBox, 0, 0);
        for (const FamilyChoice& choice : kFamilyChoices) {
            const int position = typeBar_.AddString(ctl::kFamilyBox, choice.text);
            typeBar_.SetItemData(ctl::kFamilyBox, position, choice.family);
        }
        storedFamilyPosition_ = settings_.GetInt(settings::kMain, settings::kDefaultFamily, 0);
        // A stored position outside the list leaves the box without a selection.
        const bool inList = storedFamilyPosition_ >= 0 &&
                            storedFamilyPosition_ < typeBar_.GetCount(ctl::kFamilyBox);
        typeBar_.SetCurSel(ctl::kFamilyBox, inList ? storedFamilyPosition_ : -1);
    }
    SetStatusText(LoadString(str::kReady));
    return true;
}

int CMainFrame::GetChosenFamily() {
    if (!hasFamilyBox_) return 0;
    const int position = typeBar_.GetCurSel(ctl::kFamilyBox);
    // No selection, or text typed into the box: automatic, and nothing is stored.
    if (position < 0) return 0;
    if (position != storedFamilyPosition_) {
        storedFamilyPosition_ = position;
        settings_.SetInt(settings::kMain, settings::kDefaultFamily, position);
    }
    return static_cast<int>(typeBar_.GetItemData(ctl::kFamilyBox, position));
}

void CMainFrame::SetStatusText(std::string_view text) {
    statusText_ = std::string(text);
    if (hooks_.showMessage) hooks_.showMessage(statusText_);
}

void CMainFrame::Close() {
    if (closed_) return;
    // Modified macros are asked about first; Cancel keeps the program running.
    if (!app_.CloseAllDocuments()) return;
    settings_.SetInt(settings::kMain, settings::kUpdateRate, app_.UpdateRate());
    closed_ = true;
    Loop().Quit(0);
}

void CMainFrame::OnActiveChanged(ChildFrame* active) {
    int menuId = menu::kNoReceiver;
    if (active) {
        // A child window's own menu, when it has one: the receiver's follows its family, a
        // document type's is its resource (the macro window's menu 3).
        menuId = menuOf_ ? menuOf_(*active) : 0;
        if (menuId == 0 && active->Template() && FindMenu(active->Template()->ResourceId()))
            menuId = active->Template()->ResourceId();
        if (menuId == 0) return;
    }
    if (const MenuResource* menu = FindMenu(menuId)) menus_.Install(*menu);
}

MainWindowParts CMainFrame::WindowParts() {
    return MainWindowParts{menus_,
                           AcceleratorTable(menu::kMainAccelerators),
                           &typeBar_,
                           frames_,
                           std::string(LoadString(str::kMainFrameTitle)),
                           statusText_,
                           [this] { Close(); },
                           [this](ChildFrame& child) { app_.CloseChildFrame(child); }};
}

void CMainFrame::OnRestoreCommand() {
    if (hooks_.isMinimised && hooks_.isMinimised() && hooks_.showWithoutActivating) {
        hooks_.showWithoutActivating();
    }
}

bool CMainFrame::UpdateCommand(int command, CommandState& state) {
    if (command != cmd::kViewStatusBar) return false;
    state.checked = statusBarVisible_;
    return true;
}

bool CMainFrame::OnCommand(int command) {
    if (command != cmd::kViewStatusBar) return false;
    statusBarVisible_ = !statusBarVisible_;
    if (hooks_.setStatusBarVisible) hooks_.setStatusBarVisible(statusBarVisible_);
    return true;
}

namespace {

constexpr const char* kPanelTitles[] = {"GPS Data", "Debug Messages", "Diagnostic Data"};

}  // namespace

void CMainFrame::SetPanelTemplates(DocTemplate* gpsData, DocTemplate* diagnostic) {
    gpsDataTemplate_ = gpsData;
    diagnosticTemplate_ = diagnostic;
}

View* CMainFrame::GetGpsDataView(Document& document) {
    return GetPanelView(kGpsData, document);
}
View* CMainFrame::GetDebugMessagesView(Document& document) {
    return GetPanelView(kDebugMessages, document);
}
View* CMainFrame::GetDiagnosticView(Document& document) {
    return GetPanelView(kDiagnostic, document);
}
bool CMainFrame::HasDiagnosticPanel() {
    PanelSlot& slot = panels_[kDiagnostic];
    if (slot.shown && !frames_.Contains(slot.shown)) slot.shown = nullptr;  // closed by the user
    return slot.shown != nullptr;
}
View* CMainFrame::HideGpsData() {
    return HidePanel(kGpsData);
}
View* CMainFrame::HideDebugMessages() {
    return HidePanel(kDebugMessages);
}
View* CMainFrame::HideDiagnostic() {
    return HidePanel(kDiagnostic);
}

View* CMainFrame::GetPanelView(Panel panel, Document& document) {
    PanelSlot& slot = panels_[panel];
    if (slot.shown && !frames_.Contains(slot.shown)) slot.shown = nullptr;  // closed by the user
    if (!slot.shown) {
        DocTemplate* tmpl = panel == kDiagnostic ? diagnosticTemplate_ : gpsDataTemplate_;
        if (!tmpl) return nullptr;
        std::unique_ptr<ChildFrame> made = tmpl->CreateFrame(Loop(), document);
        if (!made) return nullptr;
        // A panel never takes the activation from a window the user works in: the macro editor
        // keeps it while positions arrive every second, and so does the status window. Only when
        // no window or a panel was active is the new panel activated and the status window then
        // given the activation, as after any panel's creation.
        const ChildFrame* active = frames_.Active();
        bool panelActive = false;
        for (const PanelSlot& other : panels_)
            panelActive |= active != nullptr && other.shown == active;
        const bool handBack = active == nullptr || panelActive;
        ChildFrame* frame = frames_.Add(std::move(made), /*activate=*/handBack);
        frame->InitialUpdate();
        frame->SetTitle(kPanelTitles[panel]);
        PlacePanel(panel, *frame);
        slot.shown = frame;
        if (handBack && activateStatusWindow_) activateStatusWindow_(document);
    }
    return slot.shown->ActiveView();
}

void CMainFrame::PlacePanel(Panel panel, ChildFrame& frame) const {
    const auto [width, height] = hooks_.clientSize ? hooks_.clientSize() : std::pair{0, 0};
    const FrameRect& r = frame.Rect();
    switch (panel) {
        case kGpsData:
            frame.MoveTo(0, height - kBottomPanelGap - r.height);
            break;
        case kDebugMessages:
            // On top of the place of "GPS Data" (both panels have the same height).
            frame.MoveTo(0, height - kBottomPanelGap - 2 * r.height);
            break;
        case kDiagnostic:
            frame.MoveTo(width - kRightPanelGap - r.width, 0);
            break;
        case kPanelCount:
            break;
    }
}

View* CMainFrame::HidePanel(Panel panel) {
    PanelSlot& slot = panels_[panel];
    if (slot.shown && frames_.Contains(slot.shown)) {
        frames_.Hide(*slot.shown);
        slot.hidden.push_back(slot.shown);
        // The event pump destroys hidden panels when it next has nothing else to do.
        if (!destroyPending_) {
            destroyPending_ = true;
            Loop().PostIdleTask([&loop = Loop(), id = Id()] {
                if (auto* frame = dynamic_cast<CMainFrame*>(loop.Find(id))) {
                    frame->destroyPending_ = false;
                    frame->DestroyHiddenPanels();
                }
            });
        }
    }
    slot.shown = nullptr;
    return nullptr;
}

void CMainFrame::DestroyHiddenPanels() {
    for (Panel panel : {kDiagnostic, kGpsData, kDebugMessages}) {
        for (ChildFrame* frame : panels_[panel].hidden) {
            if (frames_.Contains(frame)) frames_.Destroy(*frame);
        }
        panels_[panel].hidden.clear();
    }
}

}  // namespace vadoreru
