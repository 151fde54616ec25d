// The panels beside the status window and the HP GPS and Zemba output dialogs on screen, against
// simulated receivers in real time: each is photographed for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "app/vrn_tk_app.h"
#include "platform/core/clock.h"
#include "platform/core/debug_guards.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "resources/command_ids.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

// The program on screen with one simulated receiver, identified and polled.
class Desktop {
  public:
    Desktop(const char* family, const char* preset, const std::vector<std::string>& receiver = {})
        : driver_(loop_, clock_) {
        settings_.SetInt("Main", "UpdateRate", 500);
        std::string error;
        ReceiverPortSource source = SimulatedPortSource(loop_, family, preset, receiver, error);
        EXPECT_TRUE(source.makePort) << error;
        station_ =
            std::make_unique<ReceiverStation>(loop_, app_, settings_, std::move(source), &ledger_);
        app_.SetReceiverDocumentFactory([this] { return station_->Create(); });
        EXPECT_TRUE(
            app_.InitInstance(screen_.Hooks([this] { return app_.MainFrame()->WindowParts(); })));
        screen_.Window()->resize(1000, 720);
    }
    ~Desktop() {
        station_.reset();
        EXPECT_EQ(ledger_.Audit(), "");
    }
    void RunFor(std::int64_t ms) {
        const std::int64_t end = clock_.NowMs() + ms;
        loop_.RunUntil([&] { return clock_.NowMs() > end; });
    }
    // Opens the menu command's dialog, photographs it once the receiver has answered, and
    // closes it with Cancel (Exit, Done).
    void Photograph(int command, const std::string& name) {
        ASSERT_TRUE(app_.MainFrame()->Menus().QueryState(command).enabled) << name;
        auto ended = std::make_shared<bool>(false);
        auto shot = std::make_shared<bool>(false);
        auto shownAt = std::make_shared<std::int64_t>(-1);
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [this, ended, shot, shownAt, name, weak = std::weak_ptr(watch)] {
            if (*ended) return;
            ModalEntry* top = loop_.TopModal();
            QWidget* window = top ? screen_.Presenter().WindowOf(*top) : nullptr;
            if (window && window->isVisible()) {
                if (*shownAt < 0) *shownAt = clock_.NowMs();
                if (!*shot && clock_.NowMs() - *shownAt > 800) {
                    testing::SaveScreenshot(*window, name);
                    *shot = true;
                    if (auto* cancel = window->findChild<QAbstractButton*>(
                            QString("control%1").arg(kIdCancel)))
                        cancel->click();
                }
            }
            if (auto again = weak.lock()) QTimer::singleShot(50, *again);
        };
        QTimer::singleShot(0, *watch);
        loop_.PostIdleTask([this, ended, command] {
            app_.MainFrame()->Menus().Invoke(command);
            *ended = true;
        });
        const std::int64_t limit = clock_.NowMs() + 8000;
        loop_.RunUntil([&] { return *ended || clock_.NowMs() > limit; });
        EXPECT_TRUE(*ended) << name;
        EXPECT_TRUE(*shot) << name;
    }

    SystemClock clock_;
    EventLoop loop_{clock_};
    QtLoopDriver driver_;
    MemorySettingsStore settings_;
    CVrnTKApp app_{loop_, settings_, VersionTexts{"1.2.3", "A. Author", "Legal text"}};
    GroupLedger ledger_;
    QtDesktopScreen screen_{loop_, CMainFrame::kBottomPanelGap};
    std::unique_ptr<ReceiverStation> station_;
};

TEST(PanelScreens, TheHpGpsDialogsOfAVorrinInHpMode) {
    Desktop desktop("vorrin", "hp");
    desktop.RunFor(4000);
    desktop.Photograph(cmd::kHpGpsReceiver, "hp_receiver");
    desktop.Photograph(cmd::kHpGpsDataRate, "hp_bit_rate");
    desktop.Photograph(cmd::kHpFixRate, "hp_fix_rate");
    desktop.Photograph(cmd::kHpOutputMessages, "hp_outputs");
    desktop.Photograph(cmd::kHpVersion, "hp_version");
}

TEST(PanelScreens, TheZembaOutputsAndItsPanelsBesideTheStatusWindow) {
    // A receiver that tells its tracking state every second fills "Debug Messages" too.
    Desktop desktop("zemba", "", {"debug-every=1"});
    desktop.RunFor(8000);
    desktop.Photograph(cmd::kZembaOutputConfiguration, "zemba_outputs");
    testing::ProcessQtEvents();
    // The list follows: its last line is in view.
    bool sawList = false;
    for (QListWidget* list : desktop.screen_.Window()->findChildren<QListWidget*>()) {
        if (!list->isVisible() || list->count() < 3) continue;
        sawList = true;
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        EXPECT_TRUE(list->viewport()->rect().intersects(last));
    }
    EXPECT_TRUE(sawList);
    EXPECT_EQ(desktop.app_.MainFrame()->ChildFrames().Frames().size(), 3u);
    testing::SaveScreenshot(*desktop.screen_.Window(), "panels_zemba");
    // "Debug Messages" sits above "GPS Data", behind the status window: brought up to be seen.
    ChildFrameList& frames = desktop.app_.MainFrame()->ChildFrames();
    for (ChildFrame* frame : frames.Frames()) {
        if (frame->Title() == "Debug Messages") frames.BringToFront(*frame);
    }
    testing::ProcessQtEvents();
    testing::SaveScreenshot(*desktop.screen_.Window(), "panels_zemba_debug");
}

TEST(PanelScreens, AnOstrelsPanelsBesideTheStatusWindow) {
    Desktop desktop("ostrel-mkiv", "");
    desktop.RunFor(8000);
    testing::ProcessQtEvents();
    // The panels came without taking the activation: the status window keeps it on screen too.
    ChildFrame* active = desktop.app_.MainFrame()->ChildFrames().Active();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->ActiveView(), desktop.station_->View());
    EXPECT_EQ(desktop.screen_.Window()->ChildArea().currentSubWindow(),
              desktop.screen_.ChildWindows()->SubWindowOf(*active));
    EXPECT_EQ(desktop.app_.MainFrame()->ChildFrames().Frames().size(), 3u);
    testing::SaveScreenshot(*desktop.screen_.Window(), "panels_ostrel");
}

}  // namespace
}  // namespace vadoreru
