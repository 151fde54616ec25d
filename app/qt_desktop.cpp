#include "app/qt_desktop.h"

#include <QMdiArea>
#include <QStatusBar>

#include "platform/qt/qt_serial_port.h"
#include "platform/qt/template_widgets.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"

namespace vadoreru {

ReceiverPortSource SystemPortSource() {
    ReceiverPortSource source;
    source.makePort = [] { return std::make_unique<QtSerialPort>(); };
    return source;
}

ReceiverPortSource SimulatedPortSource(EventLoop& loop, const std::string& family,
                                       const std::string& preset, std::string& error) {
    ReceiverPortSource source;
    sim::BuiltReceiver built = sim::BuildReceiver({family, preset, {}, {}}, loop.GetClock());
    if (!built.receiver) {
        error = built.error;
        return source;
    }
    // The port is made once, at start-up; the receiver waits for it here.
    auto receiver = std::make_shared<std::unique_ptr<sim::SimReceiver>>(std::move(built.receiver));
    source.makePort = [&loop, receiver] {
        return std::make_unique<sim::SimulatedPort>(loop, std::move(*receiver));
    };
    source.fixedLine = FactoryLineSettings("simulated " + family);
    return source;
}

QtDesktop::QtDesktop(EventLoop& loop, CVrnTKApp& app, SettingsStore& settings,
                     ReceiverPortSource source)
    : app_(app),
      presenter_(loop, [this]() -> QWidget* { return window_.get(); }),
      station_(loop, app, settings, std::move(source)) {}

QtDesktop::~QtDesktop() = default;

bool QtDesktop::Start() {
    app_.SetReceiverDocumentFactory([this] { return station_.Create(); });
    if (!app_.InitInstance(Hooks())) return false;
    // A child window shows its own menu while it is active: the status window its family's.
    app_.MainFrame()->SetMenuChooser([](ChildFrame& child) {
        auto* view = dynamic_cast<CVrnRecView*>(child.ActiveView());
        return view ? view->MenuId() : 0;
    });
    return true;
}

void QtDesktop::ShowMainWindow() {
    CMainFrame& frame = *app_.MainFrame();
    window_ =
        std::make_unique<QtMainWindow>(frame.Menus(), AcceleratorTable(menu::kMainAccelerators));
    window_->setWindowTitle(QString::fromUtf8(LoadString(str::kMainFrameTitle).data()));
    window_->AddTopBar(frame.ReceiverTypeBar());
    window_->SetMessageText(frame.StatusText());
    window_->SetCloseHandler([&frame] { frame.Close(); });
    // A form view's frame shows the form's controls.
    auto content = [](ChildFrame& child) -> std::unique_ptr<QWidget> {
        View* view = child.ActiveView();
        DialogModel* form = view ? view->Form() : nullptr;
        return form ? MakeFormWidget(*form) : std::make_unique<QWidget>();
    };
    childWindows_ =
        std::make_unique<QtMdiFrames>(frame.ChildFrames(), window_->ChildArea(), content);
    window_->show();
}

FrameHooks QtDesktop::Hooks() {
    FrameHooks hooks;
    hooks.showMessage = [this](const std::string& text) {
        if (window_) window_->SetMessageText(text);
    };
    hooks.show = [this] { ShowMainWindow(); };
    hooks.showWithoutActivating = [this] {
        if (!window_) return;
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->showNormal();
        window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    };
    hooks.isMinimised = [this] { return window_ && window_->isMinimized(); };
    hooks.setStatusBarVisible = [this](bool visible) {
        if (window_) window_->statusBar()->setVisible(visible);
    };
    // Panels are placed 53 pixels above the bottom of the client area, which held the bars of
    // the original layout; Qt's bars have other heights, so the client area is reported as the
    // child area plus that allowance, and the panels sit at the bottom of the child area.
    hooks.clientSize = [this] {
        if (!window_) return std::pair{0, 0};
        return std::pair{window_->ChildArea().width(),
                         window_->ChildArea().height() + CMainFrame::kBottomPanelGap};
    };
    return hooks;
}

}  // namespace vadoreru
