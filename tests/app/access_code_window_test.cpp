// The maintenance access code on the desktop: the question an older Vorrin brings up once, the
// refusal told in the status bar, and the Options dialog that keeps codes, each played by the
// scripted user on virtual time against a simulated receiver whose code is 4711.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/app/shell_fixture.h"

namespace vadoreru {
namespace {

constexpr const char* kCode = "4711";
constexpr const char* kSerial = "40123";
constexpr const char* kModel = "Vorrin 8";

// The program's settings, which can refuse to keep anything (a full disk, a read-only folder).
class RefusingSettings final : public SettingsStore {
  public:
    explicit RefusingSettings(SettingsStore& kept) : kept_(kept) {}
    std::optional<std::string> Read(const std::string& section,
                                    const std::string& key) const override {
        return kept_.Read(section, key);
    }
    bool Write(const std::string& section, const std::string& key,
               const std::string& value) override {
        return !refuse && kept_.Write(section, key, value);
    }
    std::string LastError() const override { return refuse ? "No space left on device" : ""; }

    bool refuse = false;

  private:
    SettingsStore& kept_;
};

class AccessCodeWindowTest : public ::testing::Test, public testing::ShellFixture {
  protected:
    AccessCodeWindowTest() { app_ = std::make_unique<CVrnTKApp>(loop_, store_, VersionTexts{}); }
    ~AccessCodeWindowTest() override {
        station_.reset();
        app_.reset();
    }

    // Whatever a test did, the code never showed: not in the status bar, a message box, a
    // window title, the status form or the texts of a dialog.
    void TearDown() override {
        std::vector<std::string> shown = shownMessages_;
        for (const MessageBoxRequest& box : user_.MessageBoxesSeen()) {
            shown.push_back(box.text);
            shown.push_back(box.title);
        }
        shown.insert(shown.end(), dialogTexts_.begin(), dialogTexts_.end());
        if (station_ && station_->Document()) {
            shown.push_back(station_->Document()->Title());
            for (int id : View().Form()->ControlIds())
                shown.push_back(Form().GetText(id));
        }
        for (const std::string& text : shown) {
            EXPECT_EQ(text.find(kCode), std::string::npos) << text;
        }
    }

    // An old Vorrin (firmware 02.05.03: model and options only in maintenance mode) whose code is
    // 4711, as `vadoreru --simulate vorrin --preset old` runs it.
    void StartUp() {
        std::string error;
        ReceiverPortSource source =
            SimulatedPortSource(loop_, "vorrin", "old", {"access-code=4711"}, error);
        ASSERT_TRUE(source.makePort) << error;
        station_ = std::make_unique<ReceiverStation>(loop_, *app_, store_, std::move(source));
        app_->SetReceiverDocumentFactory([this] { return station_->Create(); });
        FrameHooks hooks;
        hooks.showMessage = [this](const std::string& text) { shownMessages_.push_back(text); };
        ASSERT_TRUE(app_->InitInstance(hooks));
    }
    void RunUntil(const std::function<bool()>& done, std::int64_t ms) {
        const std::int64_t end = clock_.NowMs() + ms;
        driver_.RunUntil([&] { return done() || clock_.NowMs() >= end; });
    }
    // Until status pass 2 has been read (phase 3) and nothing is in flight.
    void RunUntilStatusPass3() {
        RunUntil([&] { return View().Engine()->PollPhase() == 3 && !View().Engine()->Busy(); },
                 20000);
        ASSERT_EQ(View().Engine()->PollPhase(), 3);
    }
    void RefreshAndReadAgain() {
        ASSERT_EQ(Invoke(cmd::kRefresh), MenuBar::Outcome::kDone);
        RunUntilStatusPass3();
    }
    // Notes every text a dialog shows, for the check that the code never shows.
    std::function<void(const DialogModel&)> NoteTexts() {
        return [this](const DialogModel& dialog) {
            for (int id : dialog.ControlIds()) {
                if (id != ctl::kAccessCodeEdit) dialogTexts_.push_back(dialog.GetText(id));
            }
        };
    }
    void StoreCode(const char* key, const char* code) { settings_.Write("Maintenance", key, code); }
    std::optional<std::string> StoredCode(const char* key) {
        return settings_.Read("Maintenance", key);
    }

    CVrnRecView& View() { return *station_->View(); }
    const DialogModel& Form() { return *View().Form(); }
    std::string Refusal() const { return std::string(LoadString(str::kAccessCodeRefused)); }

    RefusingSettings store_{settings_};
    std::unique_ptr<ReceiverStation> station_;
    std::vector<std::string> dialogTexts_;
};

TEST_F(AccessCodeWindowTest, TheQuestionComesOnceAndARememberedCodeShowsTheModel) {
    user_.InDialog(dlg::kAccessCodeQuestion)
        .Inspect([](const DialogModel& d) {
            // Why the code is wanted, and for which receiver.
            const std::string text = d.GetText(ctl::kAccessCodeQuestionText);
            EXPECT_NE(text.find(kSerial), std::string::npos) << text;
            EXPECT_NE(text.find("maintenance"), std::string::npos) << text;
            EXPECT_TRUE(d.GetCheck(ctl::kRememberAccessCode));
            EXPECT_EQ(d.GetText(ctl::kAccessCodeEdit), "");
            EXPECT_EQ(d.Focus(), ctl::kAccessCodeEdit);
        })
        .Inspect(NoteTexts())
        .Type(ctl::kAccessCodeEdit, kCode)
        .Press(kIdOk);
    StartUp();
    RunUntilStatusPass3();
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(Form().GetText(ctl::kModelText), kModel);
    EXPECT_TRUE(Form().IsVisible(ctl::kModelText));
    EXPECT_EQ(StoredCode(kSerial), kCode);
    EXPECT_NE(app_->MainFrame()->StatusText(), Refusal());

    // Identified again: the kept code is sent, nobody is asked (an unexpected dialog fails).
    RefreshAndReadAgain();
    EXPECT_EQ(Form().GetText(ctl::kModelText), kModel);
}

TEST_F(AccessCodeWindowTest, CancelAsksNoMoreThisRunAndTheStatusBarTellsTheRefusal) {
    user_.InDialog(dlg::kAccessCodeQuestion).Press(kIdCancel);
    StartUp();
    RunUntilStatusPass3();
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(Form().GetText(ctl::kModelText), "");
    EXPECT_EQ(app_->MainFrame()->StatusText(), Refusal());
    EXPECT_FALSE(StoredCode(kSerial));
    EXPECT_FALSE(StoredCode("Default"));
    // Told in the status bar only: no box to pile up with every pass.
    EXPECT_TRUE(user_.MessageBoxesSeen().empty());

    // Identified again: no second question, the refusal is told again.
    RefreshAndReadAgain();
    EXPECT_EQ(app_->MainFrame()->StatusText(), Refusal());
    EXPECT_TRUE(user_.MessageBoxesSeen().empty());
}

TEST_F(AccessCodeWindowTest, ABadNumberKeepsTheQuestionOpenAndACodeNotRememberedLastsTheRun) {
    const char* bad[] = {"", "47a1", "4294967296", "47 11", "0x1267"};
    for (const char* text : bad) {
        user_.InDialog(dlg::kAccessCodeQuestion).Type(ctl::kAccessCodeEdit, text).Press(kIdOk);
        user_.AnswerMessageBox(str::kEnterAccessCode, modal_result::kOk);
        // Still open, emptied (the mask hid the mistake) and ready for the code again.
        user_.InDialog(dlg::kAccessCodeQuestion).Inspect([text](const DialogModel& d) {
            SCOPED_TRACE(text);
            EXPECT_EQ(d.GetText(ctl::kAccessCodeEdit), "");
            EXPECT_EQ(d.Focus(), ctl::kAccessCodeEdit);
        });
    }
    // Blanks around the number do not matter.
    user_.InDialog(dlg::kAccessCodeQuestion)
        .Type(ctl::kAccessCodeEdit, " 4711 ")
        .Click(ctl::kRememberAccessCode)
        .Press(kIdOk);
    StartUp();
    RunUntilStatusPass3();
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(Form().GetText(ctl::kModelText), kModel);
    EXPECT_FALSE(StoredCode(kSerial));
    RefreshAndReadAgain();
    EXPECT_EQ(Form().GetText(ctl::kModelText), kModel);
}

// A wrong default is stored, so nobody is asked and the receiver refuses it.
class AccessCodeOptionsTest : public AccessCodeWindowTest {
  protected:
    void StartRefused() {
        StoreCode("Default", "1");
        StartUp();
        RunUntilStatusPass3();
        ASSERT_EQ(app_->MainFrame()->StatusText(), Refusal());
        ASSERT_EQ(Form().GetText(ctl::kModelText), "");
    }
    // The poll ticks after a change: the model is read again without a refresh.
    void RunTwoTicks() { driver_.RunFor(2 * app_->UpdateRate() + 1000); }
};

TEST_F(AccessCodeOptionsTest, ADefaultCodeIsKeptAndTheModelIsReadAgainAtOnce) {
    StartRefused();
    user_.InDialog(dlg::kAccessCodeOptions)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kAccessCodeForReceiver),
                      "This &receiver (serial number 40123)");
            EXPECT_EQ(d.GetRadioIndex(ctl::kAccessCodeForReceiver), 0);
            EXPECT_EQ(d.GetText(ctl::kAccessCodeReceiverState),
                      LoadString(str::kAccessCodeOwnNotStored));
            EXPECT_EQ(d.GetText(ctl::kAccessCodeDefaultState),
                      LoadString(str::kAccessCodeDefaultStored));
            // Nothing of its own to forget; the edit starts empty, whatever is stored.
            EXPECT_FALSE(d.IsEnabled(ctl::kForgetReceiverAccessCode));
            EXPECT_EQ(d.GetText(ctl::kAccessCodeEdit), "");
        })
        .Inspect(NoteTexts())
        .Click(ctl::kAccessCodeForDefault)
        .Type(ctl::kAccessCodeEdit, kCode)
        .Press(kIdOk);
    EXPECT_EQ(Invoke(cmd::kMaintenanceAccessCode), MenuBar::Outcome::kDone);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(StoredCode("Default"), kCode);
    EXPECT_FALSE(StoredCode(kSerial));
    EXPECT_NE(app_->MainFrame()->StatusText(), Refusal());
    RunTwoTicks();
    EXPECT_EQ(Form().GetText(ctl::kModelText), kModel);
}

TEST_F(AccessCodeOptionsTest, AReceiversOwnCodeIsKeptThenForgottenAndTheDefaultAppliesAgain) {
    StartRefused();
    user_.InDialog(dlg::kAccessCodeOptions).Type(ctl::kAccessCodeEdit, kCode).Press(kIdOk);
    ASSERT_EQ(Invoke(cmd::kMaintenanceAccessCode), MenuBar::Outcome::kDone);
    EXPECT_EQ(StoredCode(kSerial), kCode);
    EXPECT_EQ(StoredCode("Default"), "1");
    RunTwoTicks();
    EXPECT_EQ(Form().GetText(ctl::kModelText), kModel);

    user_.InDialog(dlg::kAccessCodeOptions)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kAccessCodeReceiverState),
                      LoadString(str::kAccessCodeOwnStored));
            EXPECT_TRUE(d.IsEnabled(ctl::kForgetReceiverAccessCode));
            EXPECT_TRUE(d.IsEnabled(ctl::kAccessCodeEdit));
        })
        .Inspect(NoteTexts())
        .Click(ctl::kForgetReceiverAccessCode)
        // Forgetting takes no new code; choosing the default cannot forget.
        .Inspect([](const DialogModel& d) { EXPECT_FALSE(d.IsEnabled(ctl::kAccessCodeEdit)); })
        .Click(ctl::kAccessCodeForDefault)
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(ctl::kForgetReceiverAccessCode));
            EXPECT_FALSE(d.GetCheck(ctl::kForgetReceiverAccessCode));
            EXPECT_TRUE(d.IsEnabled(ctl::kAccessCodeEdit));
        })
        .Click(ctl::kAccessCodeForReceiver)
        .Click(ctl::kForgetReceiverAccessCode)
        .Press(kIdOk);
    ASSERT_EQ(Invoke(cmd::kMaintenanceAccessCode), MenuBar::Outcome::kDone);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_FALSE(MaintAccessCode(&settings_).Stored(40123));
    EXPECT_EQ(StoredCode("Default"), "1");
    // The wrong default is sent again, and its refusal is told again.
    RunTwoTicks();
    EXPECT_EQ(Form().GetText(ctl::kModelText), "");
    EXPECT_EQ(app_->MainFrame()->StatusText(), Refusal());
}

TEST_F(AccessCodeOptionsTest, WithoutAnIdentifiedReceiverOnlyTheDefaultCanBeSet) {
    StoreCode("Default", "1");
    StartUp();
    // Before status pass 1 has read the receiver's serial number.
    ASSERT_LT(View().Engine()->PollPhase(), 2);
    user_.InDialog(dlg::kAccessCodeOptions)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kAccessCodeForReceiver), "This &receiver (none identified)");
            EXPECT_FALSE(d.IsEnabled(ctl::kAccessCodeForReceiver));
            EXPECT_EQ(d.GetRadioIndex(ctl::kAccessCodeForReceiver), 1);
            EXPECT_EQ(d.GetText(ctl::kAccessCodeReceiverState), "");
            EXPECT_FALSE(d.IsEnabled(ctl::kForgetReceiverAccessCode));
        })
        .Type(ctl::kAccessCodeEdit, kCode)
        .Press(kIdOk);
    ASSERT_EQ(Invoke(cmd::kMaintenanceAccessCode), MenuBar::Outcome::kDone);
    EXPECT_EQ(StoredCode("Default"), kCode);
    RunUntilStatusPass3();
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(Form().GetText(ctl::kModelText), kModel);
}

TEST_F(AccessCodeOptionsTest, ABadNumberOrAFailedWriteKeepsTheDialogAndChangesNothing) {
    StartRefused();
    store_.refuse = true;
    user_.InDialog(dlg::kAccessCodeOptions).Type(ctl::kAccessCodeEdit, "-2147483649").Press(kIdOk);
    user_.AnswerMessageBox(str::kEnterAccessCode, modal_result::kOk);
    user_.InDialog(dlg::kAccessCodeOptions).Type(ctl::kAccessCodeEdit, kCode).Press(kIdOk);
    user_.AnswerMessageBox(str::kCouldNotStoreAccessCode, modal_result::kOk);
    user_.InDialog(dlg::kAccessCodeOptions).Press(kIdCancel);
    ASSERT_EQ(Invoke(cmd::kMaintenanceAccessCode), MenuBar::Outcome::kDone);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    ASSERT_EQ(user_.MessageBoxesSeen().size(), 2u);
    // The store's own reason is told.
    EXPECT_NE(user_.MessageBoxesSeen()[1].text.find("No space left on device"), std::string::npos)
        << user_.MessageBoxesSeen()[1].text;
    EXPECT_FALSE(StoredCode(kSerial));
    EXPECT_EQ(StoredCode("Default"), "1");
    EXPECT_EQ(app_->MainFrame()->StatusText(), Refusal());
}

// The shell alone (a macro file opened at start-up): its own menu still keeps a default code.
TEST_F(AccessCodeOptionsTest, WithoutAStatusWindowTheDefaultCodeIsKept) {
    Start();
    user_.InDialog(dlg::kAccessCodeOptions)
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(ctl::kAccessCodeForReceiver));
            EXPECT_EQ(d.GetRadioIndex(ctl::kAccessCodeForReceiver), 1);
        })
        .Type(ctl::kAccessCodeEdit, kCode)
        .Press(kIdOk);
    ASSERT_EQ(Invoke(cmd::kMaintenanceAccessCode), MenuBar::Outcome::kDone);
    EXPECT_TRUE(user_.Finished()) << user_.NextStep();
    EXPECT_EQ(StoredCode("Default"), kCode);
}

}  // namespace
}  // namespace vadoreru
