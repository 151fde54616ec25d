// The panels in the application, on virtual time against simulated receivers: a Zemba's positions
// in "GPS Data", an Ostrel's diagnostic report, a window the user works in keeping the activation
// while positions arrive, and the panels going with the family.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/receiver_station.h"
#include "dialogs/panels/gps_data_view.h"
#include "link/port_settings.h"
#include "platform/core/debug_guards.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/wire_tap.h"

namespace vadoreru {
namespace {

class PanelWindowTest : public ::testing::Test, public testing::ShellFixture {
  protected:
    ~PanelWindowTest() override {
        station_.reset();
        app_.reset();
        EXPECT_EQ(ledger_.Audit(), "");
    }

    // The program started with the receivers the cable can reach, the first on it.
    void StartWith(std::vector<sim::SimulationPlan> plans) {
        for (const sim::SimulationPlan& plan : plans) {
            sim::BuiltReceiver built = sim::BuildReceiver(plan, clock_);
            ASSERT_TRUE(built.receiver) << built.error;
            receivers_.push_back(std::make_unique<sim::SimulatedPort>(loop_, std::move(built)));
        }
        auto cable = std::make_shared<std::unique_ptr<SerialPort>>(
            std::make_unique<testing::WireTap>(*receivers_.front(), clock_));
        cable_ = static_cast<testing::WireTap*>(cable->get());
        ASSERT_TRUE(StorePortSettings(settings_, {"/dev/ttyUSB0", 9, 1, 0, 0, 0}));
        app_ = std::make_unique<CVrnTKApp>(loop_, settings_, VersionTexts{});
        ReceiverPortSource source;
        source.makePort = [cable]() -> std::unique_ptr<SerialPort> { return std::move(*cable); };
        station_ =
            std::make_unique<ReceiverStation>(loop_, *app_, settings_, std::move(source), &ledger_);
        app_->SetReceiverDocumentFactory([this] { return station_->Create(); });
        FrameHooks hooks;
        hooks.clientSize = [] { return std::pair{800, 600}; };
        ASSERT_TRUE(app_->InitInstance(hooks));
    }
    void MoveCableTo(std::size_t receiver) {
        const LineSettings line = station_->Document()->Receiver().GetLineSettings();
        cable_->Close();
        cable_->Attach(*receivers_.at(receiver));
        cable_->Open(line);
        Frame().Menus().Invoke(cmd::kRefresh);
    }
    void RunFor(std::int64_t ms) { driver_.RunFor(ms); }

    // The shown panel of that title and its view.
    template <typename V>
    V* Panel(const std::string& title) {
        for (ChildFrame* frame : Frame().ChildFrames().Frames()) {
            if (frame->IsVisible() && frame->Title() == title)
                return dynamic_cast<V*>(frame->ActiveView());
        }
        return nullptr;
    }
    int FrameCount() { return static_cast<int>(Frame().ChildFrames().Frames().size()); }

    std::vector<std::unique_ptr<sim::SimulatedPort>> receivers_;
    testing::WireTap* cable_ = nullptr;
    GroupLedger ledger_;
    std::unique_ptr<ReceiverStation> station_;
};

TEST_F(PanelWindowTest, AZembasPositionsFillGpsDataWithTheFixAbove) {
    StartWith({{"zemba", "", {}, {}}});
    RunFor(20000);
    CKvGpsData* gps = Panel<CKvGpsData>("GPS Data");
    ASSERT_NE(gps, nullptr);
    DialogModel& f = *gps->Form();
    const int lines = f.GetCount(ctl::kGpsDataList);
    EXPECT_GT(lines, 5);
    const std::string last = f.GetItemText(ctl::kGpsDataList, lines - 1);
    EXPECT_NE(last.find("  $GPGGA,"), std::string::npos) << last;
    EXPECT_EQ(last.find('*'), std::string::npos) << last;  // shown without its checksum
    EXPECT_NE(f.GetText(ctl::kGpsFixText).find("DGPS"), std::string::npos)
        << f.GetText(ctl::kGpsFixText);
    // The position wanders: not every line says the same.
    EXPECT_NE(f.GetItemText(ctl::kGpsDataList, 0).substr(20),
              f.GetItemText(ctl::kGpsDataList, lines - 1).substr(20));
}

// The two list panels side by side, each with its own lines.
TEST_F(PanelWindowTest, AZembasDebugMessagesGoToTheirOwnPanel) {
    StartWith({{"zemba", "", {"debug-every=2"}, {}}});
    RunFor(20000);
    CKvGpsData* debug = Panel<CKvGpsData>("Debug Messages");
    CKvGpsData* gps = Panel<CKvGpsData>("GPS Data");
    ASSERT_NE(debug, nullptr);
    ASSERT_NE(gps, nullptr);
    const DialogModel& d = *debug->Form();
    ASSERT_GT(d.GetCount(ctl::kGpsDataList), 3);
    for (int i = 0; i < d.GetCount(ctl::kGpsDataList); ++i) {
        const std::string line = d.GetItemText(ctl::kGpsDataList, i);
        EXPECT_NE(line.find("  Tracking state "), std::string::npos) << line;
    }
    EXPECT_FALSE(d.IsVisible(ctl::kGpsFixText));
    for (int i = 0; i < gps->Form()->GetCount(ctl::kGpsDataList); ++i) {
        EXPECT_NE(gps->Form()->GetItemText(ctl::kGpsDataList, i).find("$GPGGA"), std::string::npos);
    }
}

TEST_F(PanelWindowTest, AnotherWindowKeepsTheActivationWhilePositionsArrive) {
    StartWith({{"zemba", "", {}, {}}});
    // Identified (which brings the status window to the front), before the first position.
    const std::int64_t end = clock_.NowMs() + 30000;
    driver_.RunUntil([&] {
        return station_->Document()->Receiver().familyCode == family::kZemba ||
               clock_.NowMs() > end;
    });
    ASSERT_EQ(Panel<View>("GPS Data"), nullptr);
    // The user works in another window (a macro editor, say).
    Document other;
    auto editor = std::make_unique<ChildFrame>(loop_);
    editor->SetView(std::make_unique<View>(loop_, other));
    ChildFrame* mine = Frame().ChildFrames().Add(std::move(editor));
    ASSERT_EQ(Frame().ChildFrames().Active(), mine);
    for (int second = 0; second < 15; ++second) {
        RunFor(1000);
        ASSERT_EQ(Frame().ChildFrames().Active(), mine) << "after " << second + 1 << " s";
    }
    ASSERT_NE(Panel<CKvGpsData>("GPS Data"), nullptr);
    Frame().ChildFrames().Destroy(*mine);
}

TEST_F(PanelWindowTest, AnOstrelsDiagnosticReportIsDecoded) {
    StartWith({{"ostrel-mkiv", "", {}, {}}});
    RunFor(20000);
    View* diagnostic = Panel<View>("Diagnostic Data");
    ASSERT_NE(diagnostic, nullptr);
    const DialogModel& f = *diagnostic->Form();
    EXPECT_EQ(f.GetText(ctl::kDiagnosticStatusText), "- - S L F");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticSignalAverageText), "1.25V");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticLastUpdatedText).size(), 5u);
    ASSERT_NE(Panel<CKvGpsData>("GPS Data"), nullptr);
}

// No hidden frame outlives its family: the panels of a Zemba go when a Vorrin takes its place,
// and a later Ostrel gets a new "GPS Data" panel with its first position.
TEST_F(PanelWindowTest, PanelsGoWithTheirFamilyAndComeBackWithTheirData) {
    StartWith({{"zemba", "", {}, {}}, {"vorrin", "", {}, {}}, {"ostrel-mkiv", "", {}, {}}});
    RunFor(15000);
    ASSERT_NE(Panel<CKvGpsData>("GPS Data"), nullptr);
    MoveCableTo(1);
    RunFor(15000);
    EXPECT_EQ(Panel<View>("GPS Data"), nullptr);
    EXPECT_EQ(Panel<View>("Debug Messages"), nullptr);
    EXPECT_EQ(FrameCount(), 1);  // the status window alone: the hidden panels were destroyed
    MoveCableTo(2);
    RunFor(20000);
    CKvGpsData* gps = Panel<CKvGpsData>("GPS Data");
    ASSERT_NE(gps, nullptr);
    EXPECT_GT(gps->Form()->GetCount(ctl::kGpsDataList), 0);
}

}  // namespace
}  // namespace vadoreru
