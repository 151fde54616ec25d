// The download window on screen in the middle of a transfer into each simulated family: the
// bar (orange after an Ostrel restart), the data rate, the time left and the step, photographed
// for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/receiver_station.h"
#include "app/vrn_tk_app.h"
#include "commands/wire_text.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "link/port_settings.h"
#include "platform/core/clock.h"
#include "platform/core/debug_guards.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

// A software file of many records, so that the transfer lasts long enough to be seen.
std::string SoftwareFile(int records) {
    std::string out;
    for (int r = 0; r < records; ++r) {
        const int address = (r * 16) & 0xFFFF;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        std::string line = FormatC(":10%04X00", address);
        for (int i = 0; i < 16; ++i) {
            sum += i;
            line += FormatC("%02X", i);
        }
        out += line + FormatC("%02X", (0x100 - (sum & 0xFF)) & 0xFF) + "\r\n";
    }
    return out + ":00000001FF\r\n";
}

// One download on screen, photographed mid-transfer and then cancelled.
struct OnScreen {
    const char* photo;
    const char* family;
    std::vector<std::string> faults;
    std::string fileName;
    std::string contents;
};

// The simulated line runs at its own pace (9600 baud), so the rate shows after its first second
// as on a real line; the photograph is taken from the screen's own timer, never from inside the
// download's progress report, and the cancel comes after it, as the technician's would.
void PhotographMidTransfer(const OnScreen& d) {
    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    MemorySettingsStore settings;
    settings.SetInt("Main", "UpdateRate", 500);
    CVrnTKApp app(loop, settings, VersionTexts{"1.2.3", "A. Author", "Legal text"});
    sim::BuiltReceiver built = sim::BuildReceiver({d.family, "", {}, d.faults}, clock);
    ASSERT_TRUE(built.receiver) << built.error;
    auto port = std::make_shared<std::unique_ptr<SerialPort>>(std::make_unique<sim::SimulatedPort>(
        loop, std::move(built), sim::SimulatedPort::Options{0, true}));
    ReceiverPortSource source;
    source.makePort = [port] { return std::move(*port); };
    source.fixedLine = FactoryLineSettings(std::string("simulated ") + d.family);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vadoreru-download-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / d.fileName;
    std::ofstream(file, std::ios::binary) << d.contents;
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
        request.path = file.string();
        // A download that ends before the photograph closes its window instead of waiting for
        // "Done": the test then fails instead of hanging.
        request.closeWhenDone = true;
        bool wanted = false;
        bool photographed = false;
        bool stop = false;
        request.cancelRequested = [&stop] { return stop; };
        request.onProgress = [&](const DownloadProgress& p) {
            wanted = wanted || (!p.rateText.empty() && p.percent >= 10);
        };
        // The questions are answered as the technician would: go ahead, then acknowledge.
        auto answer = std::make_shared<std::function<void()>>();
        *answer = [&, weak = std::weak_ptr(answer)] {
            // A copy still queued in Qt after the test let go must touch nothing of it.
            auto self = weak.lock();
            if (!self) return;
            ModalEntry* top = loop.TopModal();
            if (top != nullptr && top->kind == ModalEntry::Kind::kMessageBox && !top->ended) {
                const bool asks = top->box && top->box->buttons != MessageBoxRequest::Buttons::kOk;
                loop.EndModal(*top, asks ? modal_result::kYes : modal_result::kOk);
            } else if (wanted && !photographed && top != nullptr &&
                       top->templateId == dlg::kDownloadingSoftware) {
                if (QWidget* window = screen.Presenter().WindowOf(*top);
                    window != nullptr && window->isVisible()) {
                    testing::SaveScreenshot(*window, d.photo);
                    photographed = true;
                    stop = true;
                }
            }
            QTimer::singleShot(50, *self);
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

TEST(DownloadWindowOnScreen, ShowsProgressRateAndTimeLeftMidTransfer) {
    std::string zemba(0x78000, '\xFF');
    for (std::size_t i = 4; i < 0x2000; ++i)
        zemba[i] = static_cast<char>(i % 26);
    std::string ostrel(4000, '\0');
    for (std::size_t i = 0; i < ostrel.size(); ++i)
        ostrel[i] = static_cast<char>(i * 31 + 7);
    const OnScreen downloads[] = {
        {"download_mid_transfer", "vorrin", {}, "02140003.h86", SoftwareFile(300)},
        // The second block is refused: the transfer starts again and the bar turns orange.
        {"download_ostrel_restarted", "ostrel-mkiv", {"refuse:DPD#2"}, "image.bin", ostrel},
        {"download_zemba_boot_loader", "zemba", {}, "0305XY.bin", zemba},
    };
    for (const OnScreen& d : downloads) {
        SCOPED_TRACE(d.photo);
        PhotographMidTransfer(d);
    }
}

}  // namespace
}  // namespace vadoreru
