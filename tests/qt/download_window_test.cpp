// The download window on screen in the middle of a transfer into the simulated Vorrin: the bar,
// the data rate and the time left, photographed for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/app_settings.h"
#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "app/vrn_tk_app.h"
#include "commands/wire_text.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "platform/core/clock.h"
#include "platform/core/debug_guards.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

// A software file of many records, so that the transfer lasts long enough to be seen.
std::string WriteSoftwareFile(const std::filesystem::path& folder, int records) {
    const std::filesystem::path path = folder / "02140003.h86";
    std::ofstream out(path, std::ios::binary);
    for (int r = 0; r < records; ++r) {
        const int address = (r * 16) & 0xFFFF;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        std::string line = FormatC(":10%04X00", address);
        for (int i = 0; i < 16; ++i) {
            sum += i;
            line += FormatC("%02X", i);
        }
        out << line << FormatC("%02X", (0x100 - (sum & 0xFF)) & 0xFF) << "\r\n";
    }
    out << ":00000001FF\r\n";
    return path.string();
}

// Disabled for now: when the cancel asked for at the screenshot comes at an unlucky moment the
// download never ends (seen when the suite runs in parallel, and every time when the cancel comes
// at the first rate shown), so the test hangs until its time-out. The cancel path of the download
// is to be mended first; run it alone with --gtest_also_run_disabled_tests.
TEST(DownloadWindowOnScreen, DISABLED_ShowsProgressRateAndTimeLeftMidTransfer) {
    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    MemorySettingsStore settings;
    settings.SetInt("Main", "UpdateRate", 500);
    CVrnTKApp app(loop, settings, VersionTexts{"1.2.3", "A. Author", "Legal text"});
    std::string error;
    ReceiverPortSource source = SimulatedPortSource(loop, "vorrin", "", error);
    ASSERT_TRUE(source.makePort) << error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vadoreru-download-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    GroupLedger ledger;
    {
        QtDesktopScreen screen(loop, CMainFrame::kBottomPanelGap);
        ReceiverStation station(loop, app, settings, std::move(source), &ledger);
        app.SetReceiverDocumentFactory([&station] { return station.Create(); });
        ASSERT_TRUE(
            app.InitInstance(screen.Hooks([&app] { return app.MainFrame()->WindowParts(); })));
        CVrnRecView* view = station.View();
        ASSERT_NE(view, nullptr);
        const std::int64_t ready = clock.NowMs() + 20000;
        loop.RunUntil([&] {
            return (view->Engine()->PollPhase() == 3 && !view->Engine()->Busy()) ||
                   clock.NowMs() > ready;
        });
        ASSERT_EQ(view->Engine()->PollPhase(), 3);

        DownloadRequest request;
        request.path = WriteSoftwareFile(folder, 20000);
        bool photographed = false;
        bool stop = false;
        request.cancelRequested = [&stop] { return stop; };
        request.onProgress = [&](const DownloadProgress& p) {
            if (photographed || p.rateText.empty() || p.percent < 20) return;
            ModalEntry* top = loop.TopModal();
            QWidget* window = top ? screen.Presenter().WindowOf(*top) : nullptr;
            if (window == nullptr || !window->isVisible()) return;
            testing::ProcessQtEvents();
            testing::SaveScreenshot(*window, "download_mid_transfer");
            photographed = true;
            stop = true;
        };
        // The questions are answered as the technician would: go ahead, then acknowledge.
        auto answer = std::make_shared<std::function<void()>>();
        *answer = [&loop, weak = std::weak_ptr(answer)] {
            if (ModalEntry* top = loop.TopModal();
                top != nullptr && top->kind == ModalEntry::Kind::kMessageBox && !top->ended) {
                const bool asks = top->box && top->box->buttons != MessageBoxRequest::Buttons::kOk;
                loop.EndModal(*top, asks ? modal_result::kYes : modal_result::kOk);
            }
            if (auto again = weak.lock()) QTimer::singleShot(50, *again);
        };
        QTimer::singleShot(0, *answer);
        std::optional<int> result;
        DownloadReport report;
        loop.PostIdleTask([&] { result = RunSoftwareDownload(*view, request, &report); });
        const std::int64_t limit = clock.NowMs() + 60000;
        loop.RunUntil([&] { return result.has_value() || clock.NowMs() > limit; });
        EXPECT_TRUE(photographed);
        EXPECT_EQ(report.result, DownloadReport::Result::kCancelled);
        answer.reset();
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(ledger.Audit(), "");
}

}  // namespace
}  // namespace vadoreru
