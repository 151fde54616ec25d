// vadoreru: the desktop program. Puts the application shell on screen with the Qt backend: real
// time on the Qt event loop, widgets built from templates, and the per-user settings file.

#include <QApplication>
#include <QMdiArea>
#include <QStatusBar>
#include <clocale>
#include <memory>
#include <string>

#include "app/vrn_tk_app.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_mdi_frames.h"
#include "platform/qt/qt_port_list.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/qt_settings_store.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

using namespace vadoreru;

// The main window on screen and the child windows inside it.
struct Screen {
    std::unique_ptr<QtMainWindow> window;
    std::unique_ptr<QtMdiFrames> childWindows;
    ~Screen() { childWindows.reset(); }
};

// Builds the main window for the frame's logic the first time the frame asks to be shown.
FrameHooks QtFrameHooks(CVrnTKApp& app, Screen& screen) {
    std::unique_ptr<QtMainWindow>& window = screen.window;
    FrameHooks hooks;
    hooks.showMessage = [&window](const std::string& text) {
        if (window) window->SetMessageText(text);
    };
    hooks.show = [&app, &screen, &window] {
        CMainFrame& frame = *app.MainFrame();
        window = std::make_unique<QtMainWindow>(frame.Menus(),
                                                AcceleratorTable(menu::kMainAccelerators));
        window->setWindowTitle(QString::fromUtf8(LoadString(str::kMainFrameTitle).data()));
        window->AddTopBar(frame.ReceiverTypeBar());
        window->SetMessageText(frame.StatusText());
        window->SetCloseHandler([&frame] { frame.Close(); });
        screen.childWindows =
            std::make_unique<QtMdiFrames>(frame.ChildFrames(), window->ChildArea());
        window->show();
    };
    hooks.showWithoutActivating = [&window] {
        if (!window) return;
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->showNormal();
        window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    };
    hooks.isMinimised = [&window] { return window && window->isMinimized(); };
    hooks.setStatusBarVisible = [&window](bool visible) {
        if (window) window->statusBar()->setVisible(visible);
    };
    // Panels are placed 53 pixels above the bottom of the client area, which held the bars of
    // the original layout; Qt's bars have other heights, so the client area is reported as the
    // child area plus that allowance, and the panels sit at the bottom of the child area.
    hooks.clientSize = [&window] {
        if (!window) return std::pair{0, 0};
        return std::pair{window->ChildArea().width(),
                         window->ChildArea().height() + CMainFrame::kBottomPanelGap};
    };
    return hooks;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    // Qt sets the C library's locale from the environment; wire text and times must stay C.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
    // The program ends when the main frame closes, not when Qt runs out of windows.
    QApplication::setQuitOnLastWindowClosed(false);

    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    QtSettingsStore settings{std::string(LoadString(str::kMainFrameTitle))};
    CVrnTKApp app(loop, settings, BuildVersionTexts());
    app.SetPortLister([] {
        std::vector<PortChoice> ports;
        for (SystemPort& port : ListSystemPorts()) {
            ports.push_back({std::move(port.name), std::move(port.description)});
        }
        return ports;
    });
    Screen screen;
    QtPresenter presenter(loop, [&screen]() -> QWidget* { return screen.window.get(); });

    if (!app.InitInstance(QtFrameHooks(app, screen))) return 1;
    return loop.Run();
}
