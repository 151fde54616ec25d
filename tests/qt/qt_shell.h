#pragma once

#include <memory>
#include <string>

#include "app/vrn_tk_app.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru::testing {

// The application shell on the Qt backend, put together as the desktop program does it (without
// a receiver document).
struct QtShell {
    SystemClock clock;
    EventLoop loop{clock};
    QtLoopDriver driver{loop, clock};
    MemorySettingsStore settings;
    CVrnTKApp app{loop, settings, VersionTexts{"1.2.3", "A. Author", "Legal text"}};
    QtDesktopScreen screen{loop, CMainFrame::kBottomPanelGap};
    QtPresenter& presenter = screen.Presenter();

    bool Start() {
        FrameHooks hooks = screen.Hooks([this] { return app.MainFrame()->WindowParts(); });
        // A fixed size, so screenshots and panel places do not depend on the platform's default.
        hooks.show = [this, show = hooks.show] {
            show();
            screen.Window()->resize(800, 500);
        };
        return app.InitInstance(hooks);
    }
    QtMainWindow* Window() const { return screen.Window(); }
};

}  // namespace vadoreru::testing
