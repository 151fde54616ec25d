// The command line's technician on its own: message boxes, steps a user could not do, dialogs it
// was not told about, and waits that never end, with plain dialogs on virtual time.
#include "cli/dialog_user.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

#include "dialogs/monitor_dialog.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/dialog.h"
#include "platform/core/window.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/dialog_ids.h"

namespace vadoreru {
namespace {

// Plays requests against running modal dialogs and message boxes. Each test hands Play a request
// and a function that opens something modal. Play lets a DialogUser act on it while the driver
// runs the loop, then copies the player's reports into the fixture for the test to check. The next
// Play overwrites those reports, so they must be read before it. A run that the player has to
// break off returns kCancel, and the usage, failure or unanswered text tells why.
DialogChange Change(DialogChange::Kind kind, int id, std::string text = {}) {
    return {kind, id, std::move(text)};
}
using K = DialogChange::Kind;

// These ids also stand as literals in the expected messages and in the ControlsText listing, so a
// change here must be made there too.
constexpr int kName = 100;
constexpr int kLocked = 101;
constexpr int kTick = 102;
constexpr int kPick = 103;

// Gives one control of each kind the tests need. The labels become the names of the controls
// beside them in the player's listing, not entries of their own.
DialogTemplate Form(bool okEnabled = true) {
    DialogTemplate t;
    t.id = 61999;
    t.title = "Form";
    ControlTemplate ok = OkButton();
    // Disabled() changes ok in place, so this has to come before ok is put into the body.
    if (!okEnabled) ok.Disabled();
    t.body = Column({Row({Label("&Name:"), Edit(kName)}),
                     Row({Label("Locked:"), Edit(kLocked).Disabled()}), CheckBox(kTick, "&Tick"),
                     Row({Label("Pick:"), ComboList(kPick).Items({"Alpha", "Beta"})}),
                     Buttons({ok, CancelButton()})});
    return t;
}

// A dialog whose OK only says no (as a validation failure would) and stays open.
class Stubborn final : public Dialog {
  public:
    using Dialog::Dialog;

  protected:
    // Without the base handler the press is taken but closes nothing. Cancel is untouched, so the
    // player can still end the run.
    void OnOK() override {}
};

class DialogUserTest : public ::testing::Test {
  protected:
    // Runs open() (which shows a modal and returns its result) with the request played.
    int Play(const DialogRequest& request, const std::function<int()>& open) {
        // A new technician for every run, as a new program would have.
        ScriptedUser user;
        // The user is installed before the loop runs, so it is there when the modal opens.
        driver.SetUser(&user);
        DialogUser player(loop, user, request, /*stallMs*/ 2000, err);
        std::optional<int> result;
        // open() blocks until its modal closes, so it has to run from inside the loop that the
        // driver is turning. Capturing by reference is sound because this frame waits in RunUntil
        // until result is set.
        loop.PostIdleTask([&] { result = open(); });
        driver.RunUntil([&] { return result.has_value(); });
        // The reports are copied out here because player ends with this function.
        usage = player.UsageError();
        failure = player.StepFailure();
        unanswered = player.Unanswered();
        messages = player.Messages();
        controls = player.Controls();
        unused = player.UnusedAnswers();
        // The driver outlives this call and user does not, so the pointer must be taken back
        // before returning.
        driver.SetUser(nullptr);
        return *result;
    }
    // A default Form() temporary lives until the whole call expression ends, which covers the
    // modal run, so the lambda may hold it by reference.
    int PlayForm(const DialogRequest& request, const DialogTemplate& tmpl = Form()) {
        return Play(request, [&] { return Dialog(loop, tmpl, kNoWindow).DoModal(); });
    }

    // Order matters: members are built as declared, loop needs clock, and driver needs both.
    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    std::ostringstream err;
    // usage is for a request that does not fit the controls, failure for a step that could not be
    // carried out, and unanswered for the text of a question that had no answer left.
    std::optional<std::string> usage, failure, unanswered;
    std::vector<std::string> messages;
    std::vector<ControlView> controls;
    std::size_t unused = 0;
};

TEST_F(DialogUserTest, QuestionsTakeTheAnswersInOrderAndNoticesAreRead) {
    struct Case {
        const char* name;
        MessageBoxRequest::Buttons buttons;
        std::vector<int> answers;
        int result;
        std::size_t unused;
        const char* unanswered;  // or nullptr
        const char* failure;     // or nullptr
    };
    using B = MessageBoxRequest::Buttons;
    // A box with only OK takes nothing from the answers, so a kYes given to it stays unused. A
    // question takes the first one: of no and yes, it returns no and leaves 1. An answer that is
    // not among the choices is not used up either, and ends the box with kCancel and a failure.
    // Running out of answers also gives kCancel, but fills unanswered instead.
    const Case cases[] = {
        {"a notice", B::kOk, {}, modal_result::kOk, 0, nullptr, nullptr},
        {"a notice leaves the answers for the questions",
         B::kOk,
         {modal_result::kYes},
         modal_result::kOk,
         1,
         nullptr,
         nullptr},
        {"yes", B::kYesNo, {modal_result::kYes}, modal_result::kYes, 0, nullptr, nullptr},
        {"the first of two",
         B::kYesNo,
         {modal_result::kNo, modal_result::kYes},
         modal_result::kNo,
         1,
         nullptr,
         nullptr},
        {"cancel",
         B::kOkCancel,
         {modal_result::kCancel},
         modal_result::kCancel,
         0,
         nullptr,
         nullptr},
        {"no answer", B::kYesNo, {}, modal_result::kCancel, 0, "Go on?", nullptr},
        {"an answer that is no choice",
         B::kYesNo,
         {modal_result::kOk},
         modal_result::kCancel,
         1,
         nullptr,
         "--answer ok does not answer \"Go on?\" (answer yes or no)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRequest request;
        request.answers = c.answers;
        MessageBoxRequest box;
        box.text = "Go on?";
        box.buttons = c.buttons;
        EXPECT_EQ(Play(request, [&] { return ShowMessageBox(loop, kNoWindow, box); }), c.result);
        EXPECT_EQ(unused, c.unused);
        // The text is recorded once in every row, even when the box got no valid answer.
        EXPECT_EQ(messages, std::vector<std::string>{"Go on?"});
        EXPECT_EQ(unanswered.value_or(""), c.unanswered ? c.unanswered : "");
        EXPECT_EQ(failure.value_or(""), c.failure ? c.failure : "");
    }
}

TEST_F(DialogUserTest, ChangesAreMadeAsAUserWouldAndShownBeforePressing) {
    DialogRequest request;
    // "beta" is to find the entry "Beta", so the match ignores case.
    request.changes = {Change(K::kSet, kName, "Ada"), Change(K::kCheck, kTick),
                       Change(K::kChoose, kPick, "beta")};
    ASSERT_EQ(PlayForm(request), modal_result::kOk) << failure.value_or("");
    // Four inputs and two buttons; the labels are not counted.
    ASSERT_EQ(controls.size(), 6u);
    EXPECT_EQ(controls[0].label, "Name:");
    EXPECT_EQ(controls[0].text, "Ada");
    EXPECT_EQ(controls[1].label, "Locked:");
    EXPECT_FALSE(controls[1].enabled);
    EXPECT_EQ(controls[2].label, "Tick");
    EXPECT_TRUE(controls[2].checked);
    EXPECT_EQ(controls[3].label, "Pick:");
    // The selection counts from 0, so the second entry is 1.
    EXPECT_EQ(controls[3].selection, 1);
    EXPECT_EQ(controls[3].text, "Beta");
    EXPECT_EQ(controls[3].entries, (std::vector<std::string>{"Alpha", "Beta"}));
    // Labels are padded so that the values line up: "Locked:" is the longest with 7 characters and
    // gets 2 spaces, "Name:" has 5 and gets 4. A longer label in Form would shift the expected
    // text.
    EXPECT_EQ(ControlsText(controls),
              "100     edit        Name:    \"Ada\"\n"
              "101     edit        Locked:  \"\"  (disabled)\n"
              "102     check       Tick     [x]\n"
              "103     combo-list  Pick:    \"Beta\" of 2 entries\n"
              "1       button      OK\n"
              "2       button      Cancel\n");
}

TEST_F(DialogUserTest, WhatAUserCouldNotDoEndsTheDialogAndSaysWhy) {
    struct Case {
        const char* name;
        std::vector<DialogChange> changes;
        bool okEnabled;
        const char* failure;
    };
    // The first two rows fail while a change is made, the last one only at the press. With no
    // --press typed, its message names button 1 instead of an option.
    const Case cases[] = {
        {"typing into a disabled box",
         {Change(K::kSet, kLocked, "x")},
         true,
         "--set 101=x: control 101 is disabled"},
        {"an entry the list has not",
         {Change(K::kChoose, kPick, "Gamma")},
         true,
         "--choose 103=Gamma: control 103 has no entry \"Gamma\" (its entries: \"Alpha\", "
         "\"Beta\")"},
        {"a disabled button", {}, false, "cannot press button 1: control 1 is disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRequest request;
        request.changes = c.changes;
        EXPECT_EQ(PlayForm(request, Form(c.okEnabled)), modal_result::kCancel);
        EXPECT_EQ(failure.value_or(""), c.failure);
    }
    // A change that does not fit the controls at all is a wrong command line; nothing is done.
    DialogRequest wrong;
    // The first change would fit on its own. It must not be made, because the second asks to
    // uncheck a list.
    wrong.changes = {Change(K::kSet, kName, "x"), Change(K::kUncheck, kPick)};
    EXPECT_EQ(PlayForm(wrong), modal_result::kCancel);
    EXPECT_EQ(usage.value_or(""), "--uncheck 103: control 103 of dialog 61999 is a drop-down list");
    EXPECT_TRUE(controls.empty());
}

TEST_F(DialogUserTest, ADialogLeftOpenOrNotAskedForEndsTheRun) {
    const DialogTemplate form = Form();
    // An empty request still presses OK, and Stubborn ignores it. The player must notice that the
    // dialog is still there and cancel it.
    EXPECT_EQ(Play({}, [&] { return Stubborn(loop, form, kNoWindow).DoModal(); }),
              modal_result::kCancel);
    EXPECT_EQ(failure.value_or(""), "the dialog \"Form\" stayed open after button 1 was pressed");

    // The first dialog is played; a second one opened from it is nobody's.
    DialogTemplate other = form;
    // The id is what sets the two dialogs apart, since the copy shares title and controls.
    other.id = 61998;
    EXPECT_EQ(Play({},
                   [&] {
                       Dialog first(loop, form, kNoWindow);
                       // Posted before DoModal, so that it runs inside the first dialog's own
                       // modal loop, with that dialog as its owner.
                       loop.PostIdleTask([&] { Dialog(loop, other, first.Id()).DoModal(); });
                       // This result is the first dialog's, so the kCancel expected below shows
                       // that it was closed too, not just the one on top.
                       return first.DoModal();
                   }),
              modal_result::kCancel);
    EXPECT_EQ(failure.value_or(""), "the command line says nothing about the dialog 61998");
}

// A receiver dialog that waits for something other than a group of its own (a monitor that is
// never ticked) is given up after the stall time.
class SilentView final : public Window, public CVrnRecBaseView {
  public:
    using Window::Window;
    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    // There is no document behind this view; its loop and id are simply the window's own.
    CVrnRecDoc* GetRecDoc() override { return nullptr; }
};

class NeverTicked final : public MonitorDialog {
  public:
    explicit NeverTicked(CVrnRecBaseView& view) : MonitorDialog(view, dlg::kMinimumMaskAngle) {}

  protected:
    // Asks for nothing, so no reply can come to move the dialog on.
    void Query() override {}
    bool ShowValues(CVrnCmdArray&) override { return true; }
    int ErrorString() const override { return 0; }
};

TEST_F(DialogUserTest, AWaitThatNeverEndsIsGivenUp) {
    SilentView view(loop);
    const std::int64_t start = clock.NowMs();
    EXPECT_EQ(Play({}, [&] { return NeverTicked(view).DoModal(); }), modal_result::kCancel);
    EXPECT_NE(failure.value_or("").find("nothing happened for 2 s"), std::string::npos)
        << failure.value_or("");
    // The clock is virtual, so these are simulated milliseconds. The run must last the 2000 ms
    // stall time that Play sets, and end less than 200 ms after it. A new stall time there changes
    // both bounds and the "2 s" in the message.
    EXPECT_GE(clock.NowMs() - start, 2000);
    EXPECT_LT(clock.NowMs() - start, 2200);
}

}  // namespace
}  // namespace vadoreru
