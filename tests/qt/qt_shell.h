#pragma once

#include <QMdiArea>
#include <QStatusBar>
#include <memory>
#include <string>

#include "app/vrn_tk_app.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_mdi_frames.h"
#include "platform/qt/qt_presenter.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru::testing {

// The application shell on the Qt backend, put together as the desktop program does it.
struct QtShell {
    SystemClock clock;
    EventLoop loop{clock};
    QtLoopDriver driver{loop, clock};
    MemorySettingsStore settings;
    CVrnTKApp app{loop, settings, VersionTexts{"1.2.3", "A. Author", "Legal text"}};
    std::unique_ptr<QtMainWindow> window;
    std::unique_ptr<QtMdiFrames> childWindows;
    QtPresenter presenter{loop, [this]() -> QWidget* { return window.get(); }};

    bool Start() {
        FrameHooks hooks;
        hooks.showMessage = [this](const std::string& text) {
            if (window) window->SetMessageText(text);
        };
        hooks.show = [this] {
            CMainFrame& frame = *app.MainFrame();
            window = std::make_unique<QtMainWindow>(frame.Menus(),
                                                    AcceleratorTable(menu::kMainAccelerators));
            window->setWindowTitle(QString::fromUtf8(LoadString(str::kMainFrameTitle).data()));
            window->AddTopBar(frame.ReceiverTypeBar());
            window->SetMessageText(frame.StatusText());
            window->SetCloseHandler([&frame] { frame.Close(); });
            childWindows = std::make_unique<QtMdiFrames>(frame.ChildFrames(), window->ChildArea());
            window->resize(800, 500);
            window->show();
        };
        hooks.clientSize = [this] {
            return std::pair{window->ChildArea().width(),
                             window->ChildArea().height() + CMainFrame::kBottomPanelGap};
        };
        hooks.setStatusBarVisible = [this](bool visible) {
            window->statusBar()->setVisible(visible);
        };
        return app.InitInstance(hooks);
    }
    ~QtShell() { window.reset(); }
};

}  // namespace vadoreru::testing
