// The technician's tool windows on screen: the traffic console beside the status window of a
// simulated receiver, and the log window with its chart of a few minutes of values. Each is
// photographed for a person to look at.
#include <gtest/gtest.h>

#include <QChart>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "app/vrn_tk_app.h"
#include "link/receiver_link.h"
#include "platform/core/child_frame.h"
#include "platform/core/clock.h"
#include "platform/core/debug_guards.h"
#include "platform/core/settings_store.h"
#include "platform/qt/chart_widget.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/template_widgets.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "tests/qt/qt_environment.h"
#include "tools/attribute_chart.h"

namespace vadoreru {
namespace {

// The program on screen with one simulated receiver, identified and polled.
class Desktop {
  public:
    Desktop(const char* family, const std::vector<std::string>& receiver) : driver_(loop_, clock_) {
        settings_.SetInt("Main", "UpdateRate", 500);
        settings_.Write("Maintenance", "Default", "4711");
        std::string error;
        ReceiverPortSource source = SimulatedPortSource(loop_, family, "", receiver, error);
        EXPECT_TRUE(source.makePort) << error;
        station_ =
            std::make_unique<ReceiverStation>(loop_, app_, settings_, std::move(source), &ledger_);
        app_.SetReceiverDocumentFactory([this] { return station_->Create(); });
        EXPECT_TRUE(
            app_.InitInstance(screen_.Hooks([this] { return app_.MainFrame()->WindowParts(); })));
        screen_.Window()->resize(1120, 720);
    }
    ~Desktop() {
        station_.reset();
        EXPECT_EQ(ledger_.Audit(), "");
    }
    void RunFor(std::int64_t ms) {
        const std::int64_t end = clock_.NowMs() + ms;
        loop_.RunUntil([&] { return clock_.NowMs() > end; });
    }

    SystemClock clock_;
    EventLoop loop_{clock_};
    QtLoopDriver driver_;
    MemorySettingsStore settings_;
    CVrnTKApp app_{loop_, settings_, VersionTexts{"1.2.3", "A. Author", "Legal text"}};
    GroupLedger ledger_;
    QtDesktopScreen screen_{loop_, 53};
    std::unique_ptr<ReceiverStation> station_;
};

TEST(ToolScreens, TheTrafficConsoleBesideAnOldVorrinsStatusWindow) {
    // Firmware before 02.05.05 reads its options in maintenance mode: the code crosses the line.
    Desktop desktop("vorrin", {"firmware=02.05.03", "access-code=4711"});
    desktop.RunFor(1500);
    ASSERT_TRUE(desktop.app_.MainFrame()->Menus().QueryState(cmd::kTrafficConsole).enabled);
    desktop.app_.MainFrame()->Menus().Invoke(cmd::kTrafficConsole);
    desktop.RunFor(5000);
    testing::ProcessQtEvents();
    QListWidget* list = desktop.screen_.Window()->findChild<QListWidget*>(
        QString("control%1").arg(ctl::kTrafficList));
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->count(), 5);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_FALSE(list->item(i)->text().contains("4711")) << list->item(i)->text().toStdString();
    testing::SaveScreenshot(*desktop.screen_.Window(), "traffic_console");
    // With the hex column.
    auto* hex =
        desktop.screen_.Window()->findChild<QCheckBox*>(QString("control%1").arg(ctl::kTrafficHex));
    ASSERT_NE(hex, nullptr);
    hex->click();
    desktop.RunFor(300);
    testing::ProcessQtEvents();
    // Every line a Vorrin sends or reads ends with its CR, in hex too.
    EXPECT_TRUE(list->item(list->count() - 1)->text().endsWith(" 0D"))
        << list->item(list->count() - 1)->text().toStdString();
    testing::SaveScreenshot(*desktop.screen_.Window(), "traffic_console_hex");

    // Asked for again, the one window comes to the front; closed, it lets go of the link.
    desktop.app_.MainFrame()->Menus().Invoke(cmd::kTrafficConsole);
    ChildFrameList& frames = desktop.app_.MainFrame()->ChildFrames();
    std::vector<ChildFrame*> consoles;
    for (ChildFrame* frame : frames.Frames()) {
        if (frame->Title() == "Traffic Console") consoles.push_back(frame);
    }
    ASSERT_EQ(consoles.size(), 1U);
    EXPECT_EQ(frames.Active(), consoles[0]);
    ReceiverLink* link = desktop.station_->View()->GetLink();
    EXPECT_NE(link->Tap(), nullptr);
    frames.Destroy(*consoles[0]);
    EXPECT_EQ(link->Tap(), nullptr);
    desktop.RunFor(1500);
}

TEST(ToolScreens, TheLogWindowChartsAFewMinutesOfValues) {
    DialogModel model(*FindDialogTemplate(dlg::kLoggingRun));
    const LogAttribute* quality = FindLogAttribute("signal-quality");
    const LogAttribute* power = FindLogAttribute("signal-power");
    const LogAttribute* temperature = FindLogAttribute("temperature");
    AttributeChart chart((1U << quality->bit) | (1U << power->bit) | (1U << temperature->bit));
    const std::int64_t start = 1772625600;  // 2026-03-04 12:00:00 UTC
    // Five minutes at one line every five seconds: a fade in the middle.
    for (int k = 0; k <= 60; ++k) {
        const double fade = k > 25 && k < 35 ? 9.0 : 0.0;
        const int q = static_cast<int>(7 - fade / 3);
        chart.Add(start + 5 * k,
                  {{quality, std::to_string(q)},
                   {power, std::to_string(static_cast<int>(-96 - fade - (k % 3))) + " dBm"},
                   {temperature, "Temperature " + std::to_string(41 + k / 20) + " degC"}});
    }
    model.SetText(ctl::kLogShownQuality, "7");
    model.SetText(ctl::kLogShownPower, "-97");
    model.SetText(ctl::kLogShownTemperature, "44");
    model.SetCurSel(ctl::kLogChartSpan, 1);
    model.SetChart(ctl::kLogChart, chart.Data());
    QDialog host;
    host.setWindowTitle("Logging...");
    TemplateWidgets widgets(model, host);
    host.show();
    testing::ProcessQtEvents();
    auto* view = qobject_cast<ChartWidget*>(widgets.Widget(ctl::kLogChart));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->chart()->series().size(), 3);
    EXPECT_EQ(view->chart()->axes(Qt::Vertical).size(), 3);
    testing::SaveScreenshot(host, "logging_chart");
    // Drawn anew for a shorter span: the old series and axes are gone.
    chart.SetSpan(120);
    model.SetChart(ctl::kLogChart, chart.Data());
    testing::ProcessQtEvents();
    EXPECT_EQ(view->chart()->series().size(), 3);
    EXPECT_EQ(view->chart()->axes(Qt::Vertical).size(), 3);
    EXPECT_EQ(view->chart()->axes(Qt::Horizontal).size(), 1);
}

}  // namespace
}  // namespace vadoreru
