// Start-up and the main frame around the status window: a stored port that has gone, a file named
// on the command line, the "Receiver Type" choice kept while polling, popups that follow the
// receiver, the status window brought to the front, hidden panels destroyed, program mode closing
// the receiver document.
#include <gtest/gtest.h>

#include <memory>

#include "app/app_settings.h"
#include "app/receiver_station.h"
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/macros/mac_view.h"
#include "link/port_settings.h"
#include "macros/macro_document.h"
#include "platform/core/doc_template.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "simulator/link/simulated_port.h"
#include "tests/app/shell_fixture.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru {
namespace {

class StartUpTest : public ::testing::Test, public testing::ShellFixture {
  protected:
    StartUpTest() { app_ = std::make_unique<CVrnTKApp>(loop_, settings_, VersionTexts{}); }
    ~StartUpTest() override {
        station_.reset();
        app_.reset();
    }

    // Start-up as the program does it, with a simulated Vorrin behind the stored port; false when
    // it ended.
    bool StartUp(std::function<bool(const std::string&)> portExists = {}) {
        ReceiverPortSource source;
        source.makePort = [this] {
            std::string error;
            return sim::MakeSimulatedPort(loop_, {"vorrin", "", {}, {}}, error);
        };
        source.portExists = std::move(portExists);
        station_ = std::make_unique<ReceiverStation>(loop_, *app_, settings_, std::move(source));
        app_->SetReceiverDocumentFactory([this] { return station_->Create(); });
        app_->SetReceiverDocumentCloser([this] { station_->Close(); });
        FrameHooks hooks;
        hooks.clientSize = [] { return std::pair{800, 600}; };
        const bool started = app_->InitInstance(hooks);
        if (started) Frame().SetPanelTemplates(&gpsData_, &diagnostic_);
        return started;
    }
    void StorePort() { ASSERT_TRUE(StorePortSettings(settings_, {"/dev/ttyUSB0", 9, 1, 0, 0, 0})); }
    CVrnRecView& View() { return *station_->View(); }
    void RunUntil(const std::function<bool()>& done, std::int64_t ms) {
        const std::int64_t end = clock_.NowMs() + ms;
        driver_.RunUntil([&] { return done() || clock_.NowMs() >= end; });
    }
    void RunUntilStatusPass3() {
        RunUntil([&] { return View().Engine()->PollPhase() == 3 && !View().Engine()->Busy(); },
                 20000);
        ASSERT_EQ(View().Engine()->PollPhase(), 3);
    }
    ChildFrame* StatusFrame() {
        for (ChildFrame* frame : Frame().ChildFrames().Frames())
            if (station_->View() && frame->ActiveView() == station_->View()) return frame;
        return nullptr;
    }
    static DocTemplate::Factories PanelFactories() {
        DocTemplate::Factories f;
        f.document = [] { return std::make_unique<Document>(); };
        return f;
    }

    DocTemplate gpsData_{6, "", PanelFactories()};
    DocTemplate diagnostic_{7, "", PanelFactories()};
    std::unique_ptr<ReceiverStation> station_;
};

TEST_F(StartUpTest, AStoredPortThatIsGoneGoesStraightToThePortDialog) {
    StorePort();
    std::vector<std::string> asked;
    // No "could not open" question (whose No would end the program): the port dialog at once.
    user_.InDialog(dlg::kCommConfig).Press(kIdCancel);
    ASSERT_TRUE(StartUp([&](const std::string& name) {
        asked.push_back(name);
        return false;
    }));
    driver_.RunFor(1000);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(asked, std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_FALSE(station_->Document()->Receiver().IsOpen());
}

TEST_F(StartUpTest, APortThatIsThereIsOpened) {
    StorePort();
    ASSERT_TRUE(StartUp([](const std::string&) { return true; }));
    EXPECT_TRUE(station_->Document()->Receiver().IsOpen());
}

TEST_F(StartUpTest, AMacroNamedOnTheCommandLineOpensItsWindowInsteadOfTheReceiver) {
    StorePort();
    const TempFolder dir;
    const std::string path = dir / "start-up.mac";
    CVrnMacDoc macro;
    macro.title = "Line 3";
    macro.commands.AddTail(
        std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kMaskAngle, true, "=15"));
    ASSERT_FALSE(SaveMacroFile(path, macro).has_value());
    app_->SetStartupFile(path);
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(station_->Document(), nullptr);  // no receiver document was made
    ASSERT_NE(Frame().ChildFrames().Active(), nullptr);
    auto* view = dynamic_cast<CVrnMacView*>(Frame().ChildFrames().Active()->ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Form()->GetText(ctl::kMacroTitleEdit), "Line 3");
    EXPECT_EQ(view->Form()->GetItemText(ctl::kMacroCommandList, 0), "MTANGLE=15");
    // The macro window's menu, with its "Commands" popup.
    EXPECT_EQ(Frame().Menus().QueryState(cmd::kMacroAdd).enabled, true);
}

TEST_F(StartUpTest, AFileNamedOnTheCommandLineThatDoesNotOpenEndsStartUpWithAMessage) {
    StorePort();
    app_->SetStartupFile("/tmp/no-such-folder/plan.mac");
    user_.AnswerMessageBox(str::kCouldNotOpenDocumentFile, modal_result::kOk);
    EXPECT_FALSE(StartUp());
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(station_->Document(), nullptr);
    ASSERT_EQ(user_.MessageBoxesSeen().size(), 1u);
    EXPECT_NE(user_.MessageBoxesSeen()[0].text.find("plan.mac"), std::string::npos);
}

TEST_F(StartUpTest, TheReceiverTypeChosenWhilePollingIsKept) {
    StorePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // The user picks "Zemba Family" (position 2) while the Vorrin is polled: no identification
    // runs, yet the choice is stored by the next group the window reads.
    Frame().ReceiverTypeBar().SetCurSel(ctl::kFamilyBox, 2);
    driver_.RunFor(3000);
    EXPECT_EQ(settings_.GetInt(settings::kMain, settings::kDefaultFamily, -1), 2);
}

TEST_F(StartUpTest, TheReceiverStatusPopupFollowsThePresentReceiver) {
    StorePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    const MenuItemResource* receiverStatus = nullptr;
    std::function<void(const std::vector<MenuItemResource>&)> find =
        [&](const std::vector<MenuItemResource>& items) {
            for (const MenuItemResource& item : items) {
                if (item.kind != MenuItemResource::Kind::Popup) continue;
                if (!item.items.empty() &&
                    item.items.front().command == cmd::kAntennaTrackingVoltage)
                    receiverStatus = &item;
                find(item.items);
            }
        };
    find(Frame().Menus().Installed().popups);
    ASSERT_NE(receiverStatus, nullptr);
    EXPECT_TRUE(Frame().Menus().PopupEnabled(*receiverStatus));
    // The receiver's clock is forgotten (no longer present): the popup closes with it.
    station_->Document()->Receiver().receiverClock = -1;
    EXPECT_FALSE(Frame().Menus().PopupEnabled(*receiverStatus));
}

TEST_F(StartUpTest, TheStatusWindowComesToTheFrontWhenAReceiverIsIdentified) {
    StorePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // A panel the user made active.
    ASSERT_NE(Frame().GetGpsDataView(*station_->Document()), nullptr);
    for (ChildFrame* frame : Frame().ChildFrames().Frames())
        if (frame != StatusFrame()) Frame().ChildFrames().Activate(*frame);
    ASSERT_NE(Frame().ChildFrames().Active(), StatusFrame());
    // Polling alone leaves the user's window active …
    driver_.RunFor(3000);
    ASSERT_NE(Frame().ChildFrames().Active(), StatusFrame());
    // … an identification brings the status window to the front (the receiver is identified
    // again after the identity was forgotten).
    View().Engine()->Refresh();
    RunUntilStatusPass3();
    EXPECT_EQ(Frame().ChildFrames().Active(), StatusFrame());
}

TEST_F(StartUpTest, AHiddenPanelIsDestroyedWhenTheLoopIsIdle) {
    StorePort();
    ASSERT_TRUE(StartUp());
    ASSERT_NE(Frame().GetDiagnosticView(*station_->Document()), nullptr);
    const std::size_t before = Frame().ChildFrames().Frames().size();
    Frame().HideDiagnostic();
    driver_.RunFor(10);
    EXPECT_EQ(Frame().ChildFrames().Frames().size(), before - 1);
}

TEST_F(StartUpTest, AFinishedProgramModeGroupClosesTheReceiverDocument) {
    StorePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    // The receiver view's own program-mode group (nothing in it for this family: it completes
    // at once).
    auto group = std::make_unique<CVrnCmdArray>(View().Engine()->Id());
    group->tag = group_tag::kProgramMode;
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kRestart));
    loop_.Post(View().Engine()->Id(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    RunUntil([&] { return station_->Document() == nullptr; }, 5000);
    EXPECT_EQ(station_->Document(), nullptr);
    EXPECT_EQ(station_->View(), nullptr);
    EXPECT_TRUE(Frame().ChildFrames().Frames().empty());
    EXPECT_FALSE(Frame().Closed());  // the program goes on
}

// The same from the menu: the program-mode dialog posts its group to the status window, whose
// engine sends it and, once the receiver has confirmed, has the window close the receiver.
TEST_F(StartUpTest, TheProgramModeDialogEndsWithTheReceiverDocumentClosed) {
    StorePort();
    ASSERT_TRUE(StartUp());
    RunUntilStatusPass3();
    user_.InDialog(dlg::kProgramMode).Press(kIdOk);
    EXPECT_EQ(Frame().Menus().Invoke(cmd::kProgramMode), MenuBar::Outcome::kDone);
    RunUntil([&] { return station_->Document() == nullptr; }, 5000);
    EXPECT_EQ(station_->Document(), nullptr);
    EXPECT_EQ(station_->View(), nullptr);
    EXPECT_FALSE(Frame().Closed());
}

}  // namespace
}  // namespace vadoreru
