// The maintenance access code on the desktop: the question an older Vorrin brings up once and the
// refusal told in the status bar, played by the scripted user on virtual time against a
// simulated receiver whose code is 4711.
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

}  // namespace
}  // namespace vadoreru
