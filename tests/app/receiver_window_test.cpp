// The receiver document and its status window in the application: start-up with the stored port,
// the port dialog loop, identification changing the form, the menus and the panels, on virtual
// time against simulated receivers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/receiver_station.h"
#include "engine/status_parser.h"
#include "link/port_settings.h"
#include "platform/core/debug_guards.h"
#include "platform/core/doc_template.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/wire_tap.h"

namespace vadoreru {
namespace {

class ReceiverWindowTest : public ::testing::Test, public testing::ShellFixture {
  protected:
    // The application is made here but not initialised; StartUp does that, so a test can first
    // store settings, plug in receivers and script the user's answers.
    ReceiverWindowTest() { app_ = std::make_unique<CVrnTKApp>(loop_, settings_, VersionTexts{}); }
    // Every group posted in the test was answered exactly once or went with its window.
    ~ReceiverWindowTest() override {
        // The station was built with a reference to the application, so it goes first. Both must
        // be gone before the audit, because groups that end with their window are settled by then.
        station_.reset();
        app_.reset();
        EXPECT_EQ(ledger_.Audit(), "");
    }

    // The receivers the cable can reach: a Vorrin with the faults given, on the cable from the
    // start; a Zemba, an Ostrel MkIV, a Zemba with software 1.20.03 and a Vorrin without main
    // software to move it to.
    void PlugIn(const std::vector<std::string>& vorrinFaults = {}) {
        // The order matters: MoveCableTo takes an index into this list, from 0 for the Vorrin on
        // the cable at the start to 4 for the one in autodownload.
        const std::pair<const char*, const char*> receivers[] = {{"vorrin", ""},
                                                                 {"zemba", ""},
                                                                 {"ostrel-mkiv", ""},
                                                                 {"zemba", "old"},
                                                                 {"vorrin", "autodownload"}};
        for (const auto& [family, preset] : receivers) {
            // The list of built receivers is empty on the first pass alone, so the faults reach
            // receiver 0 and the others are built without any.
            const std::vector<std::string> faults =
                receivers_.empty() ? vorrinFaults : std::vector<std::string>{};
            sim::BuiltReceiver built = sim::BuildReceiver({family, preset, {}, faults}, clock_);
            ASSERT_TRUE(built.receiver) << built.error;
            receivers_.push_back(std::make_unique<sim::SimulatedPort>(loop_, std::move(built)));
        }
        auto cable = std::make_unique<testing::WireTap>(*receivers_.front(), clock_);
        // The raw pointer is taken before ownership moves to pendingPort_ and from there to the
        // station. It lets tests read the transcript and swap receivers, and must not be used once
        // the port is destroyed.
        cable_ = cable.get();
        pendingPort_ = std::move(cable);
    }
    // The cable is moved to another receiver; an open port stays open.
    void MoveCableTo(std::size_t receiver) {
        // The state is read before Close, which would lose it. With a closed port the receiver
        // document is not touched, so the cable can also be moved before StartUp, when there is no
        // station yet.
        const bool open = cable_->IsOpen();
        cable_->Close();
        cable_->Attach(*receivers_.at(receiver));
        if (open) cable_->Open(Receiver().GetLineSettings());
    }
    // Failed attempts count as well: with two failing opens and one that succeeds the result is 3.
    int Opens() const { return Count(cable_->transcript, "! open"); }
    // When the program wrote exactly these bytes (as the transcript writes them) from fromMs on.
    std::vector<std::int64_t> WriteTimes(const std::string& bytes, std::int64_t fromMs) const {
        // A write is a transcript line made of the time, " > " and the bytes. From "1200 > SN\r",
        // with the return written as a backslash and an r, come the time 1200 and the text after
        // the arrow. That text must match as a whole, so a longer command ending in the same
        // letters is not counted.
        std::vector<std::int64_t> times;
        std::istringstream lines(cable_->transcript);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t arrow = line.find(" > ");
            if (arrow == std::string::npos || line.substr(arrow + 3) != bytes) continue;
            const std::int64_t at = std::stoll(line.substr(0, arrow));
            if (at >= fromMs) times.push_back(at);
        }
        return times;
    }

    // Start-up as the program does it; false when it ended.
    bool StartUp() {
        // A test that wants faults calls PlugIn itself before this; otherwise the receivers are
        // plugged in without faults.
        if (!cable_) PlugIn();
        ReceiverPortSource source;
        // Moves the one prepared port out, so a second call would return null. Later opens in a
        // test therefore go through the same port object.
        source.makePort = [this] { return std::move(pendingPort_); };
        station_ =
            std::make_unique<ReceiverStation>(loop_, *app_, settings_, std::move(source), &ledger_);
        // Must be set before InitInstance, since start-up itself already creates the document and
        // tries the port.
        app_->SetReceiverDocumentFactory([this] { return station_->Create(); });
        FrameHooks hooks;
        hooks.showMessage = [this](const std::string& text) { shownMessages_.push_back(text); };
        hooks.clientSize = [] { return std::pair{800, 600}; };
        const bool started = app_->InitInstance(hooks);
        // Skipped after a failed start, where the frame is not to be relied on.
        if (started) Frame().SetPanelTemplates(&gpsData_, &diagnostic_);
        return started;
    }
    static DocTemplate::Factories PanelFactories() {
        DocTemplate::Factories f;
        f.document = [] { return std::make_unique<Document>(); };
        return f;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // The panels shown now, by title.
    std::vector<std::string> ShownPanels() {
        std::vector<std::string> titles;
        for (ChildFrame* frame : Frame().ChildFrames().Frames()) {
            // The station's own view sits in the same list of child frames and is left out, so
            // that just the panels remain.
            if (frame->IsVisible() && frame->ActiveView() != station_->View())
                titles.push_back(frame->Title());
        }
        return titles;
    }
    void StoreUsablePort() {
        ASSERT_TRUE(StorePortSettings(settings_, {"/dev/ttyUSB0", 9, 1, 0, 0, 0}));
    }
    CVrnRecView& View() { return *station_->View(); }
    const DialogModel& Form() { return *View().Form(); }
    CVrnRecDoc& Receiver() { return station_->Document()->Receiver(); }
    // Runs until done or until ms of virtual time have passed.
    void RunUntil(const std::function<bool()>& done, std::int64_t ms) {
        const std::int64_t end = clock_.NowMs() + ms;
        // Reaching the time limit is not reported as a failure. A caller that depends on the
        // condition has to check it again afterwards, as RunUntilStatusPass3 does.
        driver_.RunUntil([&] { return done() || clock_.NowMs() >= end; });
    }
    void RunUntilStatusPass3() {
        // Phase 3 alone is not enough: the engine must also be idle, so that the answers of the
        // pass are in before a test reads the form.
        RunUntil([&] { return View().Engine()->PollPhase() == 3 && !View().Engine()->Busy(); },
                 20000);
        ASSERT_EQ(View().Engine()->PollPhase(), 3);
    }
    int InstalledMenu() { return Frame().Menus().Installed().id; }

    DocTemplate gpsData_{6, "", PanelFactories()};
    DocTemplate diagnostic_{7, "", PanelFactories()};
    std::vector<std::unique_ptr<sim::SimulatedPort>> receivers_;
    // Not owned. Null means that nothing is plugged in yet, which StartUp uses to decide whether
    // to call PlugIn.
    testing::WireTap* cable_ = nullptr;
    std::unique_ptr<SerialPort> pendingPort_;
    GroupLedger ledger_;
    std::unique_ptr<ReceiverStation> station_;
};

TEST_F(ReceiverWindowTest, AStoredPortThatWillNotOpenAsksAndNoEndsStartUp) {
    StoreUsablePort();
    PlugIn({"fail-open:1"});
    // Answers are scripted before StartUp because the message box appears inside it. Finished then
    // proves that the question was really asked.
    user_.AnswerMessageBox(str::kCouldNotOpenPort, modal_result::kNo);
    EXPECT_FALSE(StartUp());
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
}

TEST_F(ReceiverWindowTest, YesGivesThePortDialogUntilThePortOpensThenTheReceiverIsIdentified) {
    StoreUsablePort();
    PlugIn({"fail-open:2"});  // at start-up and after the first OK
    user_.AnswerMessageBox(str::kCouldNotOpenPort, modal_result::kYes);
    user_.InDialog(dlg::kCommConfig).Press(kIdOk);
    user_.InDialog(dlg::kCommConfig).Press(kIdOk);
    ASSERT_TRUE(StartUp());
    // The port is still closed when start-up returns; the OK that succeeds is handled while the
    // loop runs below.
    EXPECT_FALSE(Receiver().IsOpen());
    RunUntilStatusPass3();
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    // One attempt at start-up, one after the first OK and one after the second; the first two fail
    // because of the fault.
    EXPECT_EQ(Opens(), 3);
    EXPECT_EQ(Receiver().familyCode, family::kVorrin);
    EXPECT_EQ(Form().GetText(ctl::kReceiverConfigurationGroup), "Vorrin Receiver Configuration:");
    EXPECT_EQ(Form().GetText(ctl::kSerialNumberText), "40123");
    EXPECT_TRUE(Form().IsVisible(ctl::kModelText));
    EXPECT_EQ(InstalledMenu(), menu::kVorrin);
    EXPECT_EQ(Frame().StatusText(), "Ready");
    EXPECT_EQ(station_->Document()->Title(), "ttyUSB0:57600,8,N,1");
}

TEST_F(ReceiverWindowTest, NothingStoredShowsThePortDialogAtOnceAndCancelLeavesThePortClosed) {
    // No message box is scripted: without stored settings there has been no failed open to report,
    // and the dialog comes straight away.
    user_.InDialog(dlg::kCommConfig).Press(kIdCancel);
    ASSERT_TRUE(StartUp());
    // Five seconds of virtual time give polling or a further dialog the chance to show up after
    // the cancel; the checks below find the port closed and no family set.
    driver_.RunFor(5000);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_FALSE(Receiver().IsOpen());
    EXPECT_EQ(Receiver().familyCode, family::kNone);
    EXPECT_EQ(InstalledMenu(), menu::kNoReceiver);
}

TEST_F(ReceiverWindowTest, AReopenFailureSaysSoAndOffersThePortDialogInsteadOfQuitting) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // Both answers are queued before the failure is requested, as the message and the dialog come
    // up while the loop runs.
    user_.AnswerMessageBox(str::kCommsInitFailed, modal_result::kOk);
    user_.InDialog(dlg::kCommConfig).Press(kIdOk);
    View().RequestPortFailure();
    driver_.RunFor(100);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_FALSE(Frame().Closed());
    EXPECT_TRUE(Receiver().IsOpen());
}

TEST_F(ReceiverWindowTest, AReceiverSwappedForAnotherFamilyChangesFormMenuAndPanels) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    ASSERT_EQ(InstalledMenu(), menu::kVorrin);
    // The same label control is reused by the families: it reads "GPS Type:" here, "Channel:" for
    // a Zemba and "Manual Channel:" or "Auto Channel:" for an Ostrel.
    EXPECT_EQ(Form().GetText(ctl::kGpsTypeLabel), "GPS Type:");
    // The three panels, as a user or an earlier receiver left them.
    ASSERT_NE(Frame().GetGpsDataView(*station_->Document()), nullptr);
    ASSERT_NE(Frame().GetDebugMessagesView(*station_->Document()), nullptr);
    ASSERT_NE(Frame().GetDiagnosticView(*station_->Document()), nullptr);
    EXPECT_EQ(ShownPanels().size(), 3u);

    MoveCableTo(1);
    EXPECT_EQ(Frame().Menus().Invoke(cmd::kRefresh), MenuBar::Outcome::kDone);
    // Refresh clears the form before it returns; the loop has not run since, so no answer of the
    // new receiver can be involved.
    EXPECT_EQ(Form().GetText(ctl::kSerialNumberText), "");
    // Waiting for the family first makes sure that the wait for pass 3 concerns the new receiver
    // and not what the Vorrin left behind.
    RunUntil([&] { return Receiver().familyCode == family::kZemba; }, 30000);
    RunUntilStatusPass3();
    EXPECT_EQ(Form().GetText(ctl::kReceiverConfigurationGroup), "Zemba Receiver Configuration:");
    EXPECT_EQ(Form().GetText(ctl::kGpsTypeLabel), "Channel:");
    EXPECT_EQ(Form().GetText(ctl::kFirmwareVersionLabel), "Firmware Version:");
    EXPECT_TRUE(Form().IsVisible(ctl::kSoftwareVersionText));
    EXPECT_FALSE(Form().IsVisible(ctl::kModelText));
    EXPECT_FALSE(Form().IsVisible(ctl::kDetectorModeText));
    EXPECT_EQ(InstalledMenu(), menu::kZemba);
    EXPECT_EQ(Form().GetText(ctl::kSerialNumberText), "501234");
    // A Zemba has no diagnostic report.
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"GPS Data", "Debug Messages"}));
}

TEST_F(ReceiverWindowTest, TheQualityBoxesShowTheSignalQuality) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    driver_.RunFor(3000);
    const int quality = Receiver().status.signalQuality;
    // With a quality of 0 all boxes would be empty and the loop below would prove little.
    ASSERT_GT(quality, 0);
    for (int i = 0; i < ctl::kSignalQualityBoxCount; ++i) {
        // The boxes fill from the first one up: a quality of 3 fills boxes 0, 1 and 2 and leaves
        // the rest empty.
        EXPECT_EQ(Form().State(ctl::kFirstSignalQualityBox + i).filled, i < quality) << i;
    }
}

TEST_F(ReceiverWindowTest, TheRefreshButtonForgetsTheReceiverAndIdentifiesItAgain) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    ASSERT_TRUE(View().Form()->UserClick(ctl::kRefreshButton));
    // -1 stands for a serial number not known yet. It is checked before the loop runs again, so
    // the value read at the end must come from a new identification.
    EXPECT_EQ(Receiver().serialNumber, -1);
    EXPECT_EQ(Form().GetText(ctl::kReceiverClockText), "");
    RunUntilStatusPass3();
    EXPECT_EQ(Receiver().serialNumber, 40123);
}

TEST_F(ReceiverWindowTest, AutomaticChannelSelectionIsOfferedToAnOstrelAndSetsIt) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // The starting point for the check further down: with the Vorrin the command is disabled, so
    // finding it enabled later is due to the Ostrel.
    EXPECT_FALSE(Frame().Menus().QueryState(cmd::kAutomaticChannelSelection).enabled);

    MoveCableTo(2);
    ASSERT_EQ(Frame().Menus().Invoke(cmd::kRefresh), MenuBar::Outcome::kDone);
    RunUntil([&] { return Receiver().familyCode == family::kOstrelMkIV; }, 30000);
    RunUntilStatusPass3();
    // The clock is -1 until the receiver has reported it, which may come after the pass has been
    // reached.
    RunUntil([&] { return Receiver().receiverClock != -1; }, 5000);
    ASSERT_EQ(InstalledMenu(), menu::kOstrel);
    EXPECT_EQ(Form().GetText(ctl::kGpsTypeLabel), "Manual Channel:");
    // The selected stations come with a periodic pass.
    RunUntil([&] { return !Form().GetText(ctl::kDataMemoryText).empty(); }, 5000);
    EXPECT_EQ(Form().GetText(ctl::kDataMemoryText), "12 101");
    EXPECT_EQ(Form().GetText(ctl::kDataMemoryLabel), "Manual Stations:");
    EXPECT_TRUE(Frame().Menus().QueryState(cmd::kAutomaticChannelSelection).enabled);

    EXPECT_EQ(Frame().Menus().Invoke(cmd::kAutomaticChannelSelection), MenuBar::Outcome::kDone);
    // The label follows the receiver's reported state and not the command itself, so the loop must
    // run for the set and the next status to go over the wire. The check after it is needed
    // because RunUntil gives no sign of a timeout.
    RunUntil([&] { return Form().GetText(ctl::kGpsTypeLabel) == "Auto Channel:"; }, 10000);
    EXPECT_EQ(Form().GetText(ctl::kGpsTypeLabel), "Auto Channel:");
}

TEST_F(ReceiverWindowTest, APulledCableIsToldOnceAndOffersThePortDialog) {
    constexpr std::int64_t kPulledAtMs = 30000;
    StoreUsablePort();
    PlugIn({"pull-cable:" + std::to_string(kPulledAtMs)});
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // Identification has to be over before the cable is pulled; otherwise the test would exercise
    // a failed start instead of a lost link.
    ASSERT_LT(clock_.NowMs(), kPulledAtMs);
    user_.AnswerMessageBox(str::kLinkLost, modal_result::kYes);
    user_.InDialog(dlg::kCommConfig).Press(kIdCancel);
    // The condition never holds, so this runs on time alone, until 30000 + 10000 = 40000 ms on the
    // virtual clock. The ten seconds after the pull leave room for a second message, for which the
    // script has no answer.
    RunUntil([] { return false; }, kPulledAtMs + 10000 - clock_.NowMs());
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_FALSE(Receiver().IsOpen());
    EXPECT_EQ(Form().GetText(ctl::kSerialNumberText), "");
    EXPECT_EQ(InstalledMenu(), menu::kNoReceiver);
    EXPECT_FALSE(View().Engine()->Busy());
    EXPECT_FALSE(Frame().Closed());
}

TEST_F(ReceiverWindowTest, ChangingTheUpdateRateRestartsThePolling) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // The edit takes seconds while the application keeps milliseconds, hence 5 here and 5000
    // below.
    user_.InDialog(dlg::kUpdateRate).Type(ctl::kUpdateRateEdit, "5").Press(kIdOk);
    EXPECT_EQ(Frame().Menus().Invoke(cmd::kChangeUpdateRate), MenuBar::Outcome::kDone);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(App().UpdateRate(), 5000);
    // The periodic pass now comes every five seconds: its serial-number queries on the wire.
    const std::int64_t changedAt = clock_.NowMs();
    // 21 seconds hold about four passes of five seconds. Three writes are required, so that at
    // least two intervals are compared; virtual time lets them be checked for exact equality.
    RunUntil([] { return false; }, 21000);
    const std::vector<std::int64_t> times = WriteTimes("SN\\r", changedAt);
    ASSERT_GE(times.size(), 3u) << cable_->transcript;
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ(times[i] - times[i - 1], 5000) << cable_->transcript;
}

TEST_F(ReceiverWindowTest, AnAutodownloadReceiverDeclinedEndsTheProgramAfterAsking) {
    StoreUsablePort();
    PlugIn();
    // Done before StartUp, while the port is closed, so the first receiver the program meets is
    // the one in autodownload.
    MoveCableTo(4);
    // The order of the answers matters: declining the download leads to the question whether to
    // quit, and Yes to that closes the frame.
    user_.AnswerMessageBox(str::kAutodownloadMode, modal_result::kNo);
    user_.AnswerMessageBox(str::kConfirmQuit, modal_result::kYes);
    // Start-up still succeeds, because the receiver's mode becomes known through the polling and
    // the program closes later in the loop.
    ASSERT_TRUE(StartUp());
    RunUntil([&] { return Frame().Closed(); }, 20000);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_TRUE(Frame().Closed());
}

TEST_F(ReceiverWindowTest, AZembaBefore12004GetsItsOlderMenu) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    MoveCableTo(3);
    ASSERT_EQ(Frame().Menus().Invoke(cmd::kRefresh), MenuBar::Outcome::kDone);
    RunUntil([&] { return Receiver().familyCode == family::kZemba; }, 30000);
    RunUntilStatusPass3();
    EXPECT_EQ(Receiver().softwareVersion, "1.20.03");
    // Software 1.20.03 leads to another menu than kZemba, which the Zemba without a preset gets.
    EXPECT_EQ(InstalledMenu(), menu::kZembaBefore12004);
}

// A setting dialog from the receiver menu: the status polling pauses while it is open, so the
// wire carries only the dialog's query and set; polling goes on afterwards.
TEST_F(ReceiverWindowTest, ASettingDialogFromTheMenuPausesPollingWhileItIsOpen) {
    StoreUsablePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // Lets a pass that is under way finish first, so that none of its writes fall into the part of
    // the transcript examined below.
    RunUntil([&] { return !View().Engine()->Busy(); }, 5000);
    ASSERT_TRUE(Frame().Menus().QueryState(cmd::kMaskAngle).enabled);
    // The dialog is held open for 2500 ms so that polling would show on the wire if it went on.
    // The end time is fixed when the script is written, not when the dialog opens; no virtual time
    // passes in between because the loop is not running.
    user_.InDialog(dlg::kMinimumMaskAngle)
        .WaitUntilEnabled(kIdOk)
        .WaitUntil("two poll periods", [&, until = clock_.NowMs() + 2500](
                                           const DialogModel&) { return clock_.NowMs() >= until; })
        .Type(ctl::kMaskAngleEdit, "20")
        .Press(kIdOk);
    // Remembers the transcript's length, so that what was written before the dialog is left out.
    const std::size_t from = cable_->transcript.size();
    // Returns after the dialog has been closed, so query and set are both in the transcript
    // already.
    ASSERT_EQ(Frame().Menus().Invoke(cmd::kMaskAngle), MenuBar::Outcome::kDone);
    std::vector<std::string> written;
    std::istringstream lines(cable_->transcript.substr(from));
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t arrow = line.find(" > "); arrow != std::string::npos) {
            written.push_back(line.substr(arrow + 3));
        }
    }
    // The whole list is compared, so a single status query during the wait would fail the test, as
    // would the wrong order.
    EXPECT_EQ(written, (std::vector<std::string>{"MTANGLE\\r", "MTANGLE=20\\r"}));
    EXPECT_FALSE(View().Engine()->DialogOpen());
    const std::size_t after = cable_->transcript.size();
    driver_.RunFor(3000);
    // The search starts at the length taken after the dialog closed, so any write found belongs to
    // polling that has resumed.
    EXPECT_NE(cable_->transcript.find(" > ", after), std::string::npos);
}

}  // namespace
}  // namespace vadoreru
