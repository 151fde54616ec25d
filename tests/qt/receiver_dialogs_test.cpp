// Every receiver dialog on screen as the desktop program opens it from its menu, against the
// simulated Vorrin in real time: each is photographed once the receiver's values are shown, for a
// person to look at, and then closed with Cancel (Done).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "app/vrn_tk_app.h"
#include "dialogs/dialog_routes.h"
#include "platform/core/clock.h"
#include "platform/core/debug_guards.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

// Routes that open a dialog Cancel closes (the self-test and the Tools menu's downloads ask a
// question first).
bool OpensAPlainDialog(const DialogRoute& route) {
    return route.dialog != 0 && route.command != cmd::kSelfTest &&
           route.command != cmd::kZembaSoftwareDownload &&
           route.command != cmd::kOstrelSoftwareDownload;
}

TEST(ReceiverDialogsOnScreen, EachDialogShowsTheReceiversValues) {
    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    MemorySettingsStore settings;
    settings.SetInt("Main", "UpdateRate", 500);
    CVrnTKApp app(loop, settings, VersionTexts{"1.2.3", "A. Author", "Legal text"});
    std::string error;
    ReceiverPortSource source = SimulatedPortSource(loop, "vorrin", "", error);
    ASSERT_TRUE(source.makePort) << error;
    GroupLedger ledger;
    {
        QtDesktopScreen screen(loop, CMainFrame::kBottomPanelGap);
        ReceiverStation station(loop, app, settings, std::move(source), &ledger);
        app.SetReceiverDocumentFactory([&station] { return station.Create(); });
        ASSERT_TRUE(
            app.InitInstance(screen.Hooks([&app] { return app.MainFrame()->WindowParts(); })));
        CVrnRecView* view = station.View();
        ASSERT_NE(view, nullptr);
        const std::int64_t end = clock.NowMs() + 20000;
        loop.RunUntil([&] {
            return (view->Engine()->PollPhase() == 3 && !view->Engine()->Busy()) ||
                   clock.NowMs() > end;
        });
        ASSERT_EQ(view->Engine()->PollPhase(), 3);

        for (const DialogRoute& route : DialogRoutes()) {
            if (!OpensAPlainDialog(route)) continue;
            SCOPED_TRACE(std::string(route.name));
            if (!app.MainFrame()->Menus().QueryState(route.command).enabled) continue;
            // Shared with the watcher, which outlives this iteration by a timer tick.
            struct Watch {
                bool ended = false;
                bool photographed = false;
                std::int64_t shownAt = -1;
            };
            auto state = std::make_shared<Watch>();
            const std::string name = "dialog_" + std::string(route.name);
            // Watches the top modal from Qt's loop: once it has been on screen long enough for the
            // receiver to answer (and a monitor to tick), photograph it and press Cancel (Done).
            auto watch = std::make_shared<std::function<void()>>();
            *watch = [&loop, &screen, &clock, state, name, weak = std::weak_ptr(watch)] {
                if (state->ended) return;
                ModalEntry* top = loop.TopModal();
                QWidget* window = top ? screen.Presenter().WindowOf(*top) : nullptr;
                if (window && window->isVisible()) {
                    if (state->shownAt < 0) state->shownAt = clock.NowMs();
                    if (!state->photographed && clock.NowMs() - state->shownAt > 800) {
                        testing::SaveScreenshot(*window, name);
                        state->photographed = true;
                        if (auto* cancel = window->findChild<QAbstractButton*>(
                                QString("control%1").arg(kIdCancel))) {
                            cancel->click();
                        }
                    }
                }
                if (auto again = weak.lock()) QTimer::singleShot(50, *again);
            };
            QTimer::singleShot(0, *watch);
            loop.PostIdleTask([&app, state, command = route.command] {
                app.MainFrame()->Menus().Invoke(command);
                state->ended = true;
            });
            const std::int64_t limit = clock.NowMs() + 8000;
            loop.RunUntil([&] { return state->ended || clock.NowMs() > limit; });
            EXPECT_TRUE(state->ended);
            EXPECT_TRUE(state->photographed);
        }
    }
    EXPECT_EQ(ledger.Audit(), "");
}

}  // namespace
}  // namespace vadoreru
