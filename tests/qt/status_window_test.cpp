// The desktop program with a simulated receiver of each family, as `vadoreru --simulate` runs it:
// real time on the Qt loop, the receiver identified and its status window on screen. Screenshots
// of each status window are saved for a person to look at.
#include <gtest/gtest.h>
#include <QLabel>
#include <QMdiSubWindow>

#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "app/vrn_tk_app.h"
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

// Whether any label inside widget shows text.
bool ShowsLabel(QWidget& widget, const QString& text) {
    for (QLabel* label : widget.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text) return true;
    }
    return false;
}

struct FamilyCase {
    const char* family;
    const char* title;   // the status window's group box
    const char* serial;  // as the form shows it
    int menu;
};

TEST(StatusWindowOnScreen, EachFamilyIsIdentifiedAndShownLive) {
    const FamilyCase cases[] = {
        {"vorrin", "Vorrin Receiver Configuration:", "40123", menu::kVorrin},
        {"ostrel-mkiv", "Ostrel Receiver Configuration: MkIV", "2101234", menu::kOstrel},
        {"ostrel-mkv", "Ostrel Receiver Configuration: MkV", "2102345", menu::kOstrel},
        {"zemba", "Zemba Receiver Configuration:", "501234", menu::kZemba},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.family);
        SystemClock clock;
        EventLoop loop(clock);
        QtLoopDriver driver(loop, clock);
        MemorySettingsStore settings;
        // A short update rate keeps the test quick; the program reads it from the settings.
        settings.SetInt("Main", "UpdateRate", 500);
        CVrnTKApp app(loop, settings, VersionTexts{"1.2.3", "A. Author", "Legal text"});
        std::string error;
        ReceiverPortSource source = SimulatedPortSource(loop, c.family, "", error);
        ASSERT_TRUE(source.makePort) << error;
        // Every group posted was answered once or went with its window.
        GroupLedger ledger;
        {
            // Put together as the program's main() does it.
            QtDesktopScreen screen(loop, CMainFrame::kBottomPanelGap);
            ReceiverStation station(loop, app, settings, std::move(source), &ledger);
            app.SetReceiverDocumentFactory([&station] { return station.Create(); });
            ASSERT_TRUE(
                app.InitInstance(screen.Hooks([&app] { return app.MainFrame()->WindowParts(); })));
            screen.Window()->resize(760, 640);

            CVrnRecView* view = station.View();
            ASSERT_NE(view, nullptr);
            const std::int64_t end = clock.NowMs() + 20000;
            loop.RunUntil([&] {
                // A status pass 3 has been read: the receiver's frequency is shown.
                return (view->Engine()->PollPhase() == 3 &&
                        view->Form()->GetText(ctl::kSerialNumberText) == c.serial &&
                        !view->Form()->GetText(ctl::kActualFrequencyText).empty()) ||
                       clock.NowMs() > end;
            });
            // Two more update periods, so that a whole periodic pass has been read for the picture.
            const std::int64_t settled = clock.NowMs() + 1200;
            loop.RunUntil([&] { return clock.NowMs() > settled; });
            EXPECT_EQ(view->Form()->GetText(ctl::kSerialNumberText), c.serial);
            EXPECT_NE(view->Form()->GetText(ctl::kActualFrequencyText), "");
            EXPECT_NE(view->Form()->GetText(ctl::kReceiverClockText), "");
            EXPECT_EQ(view->Form()->GetText(ctl::kReceiverConfigurationGroup), c.title);
            EXPECT_EQ(app.MainFrame()->Menus().Installed().id, c.menu);

            ChildFrame* frame = app.MainFrame()->ChildFrames().Active();
            ASSERT_NE(frame, nullptr);
            QMdiSubWindow* window = screen.ChildWindows()->SubWindowOf(*frame);
            ASSERT_NE(window, nullptr);
            window->resize(520, 560);
            testing::ProcessQtEvents();
            EXPECT_TRUE(ShowsLabel(*window->widget(), c.serial));
            testing::SaveScreenshot(*screen.Window(), std::string("status_window_") + c.family);
        }
        EXPECT_EQ(ledger.Audit(), "");
    }
}

}  // namespace
}  // namespace vadoreru
