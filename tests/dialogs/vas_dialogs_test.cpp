// The value-added services' dialogs against the simulated VAS receiver, and against odd answers.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::AnsweringView;
using testing::DialogRig;
using testing::Replies;
using Lines = std::vector<std::string>;

// Runs the dialog twice on one rig, and the second run leans on the first: the simulated receiver
// starts with buffering off, keeps the ON it is sent, and so the second dialog opens showing On.
// Swapping the halves would break the expected radio states.
TEST(VasDialogs, BufferingOnAloneOffWithTheClientAcknowledged) {
    DialogRig rig({"vorrin", "vas", {}, {}});
    rig.Identify();
    // The user's steps are queued before Run, because Run returns only when the dialog has closed
    // with a result. Waiting for OK to be enabled holds the script back until the receiver's
    // answer has been read. The radio index counts from the Off button, so 0 is Off and 1 is On.
    rig.user.InDialog(dlg::kVasBuffering)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(ctl::kVasBufferingOff), 0); })
        .Click(ctl::kVasBufferingOn)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVasBuffering), modal_result::kOk);
    // Opening the dialog sends the bare query and OK sends the set. The carriage return is
    // compared in its escaped form, a backslash and an r, which is why the literals double the
    // backslash.
    EXPECT_EQ(rig.Written(), (Lines{"VASBUFFER\\r", "VASBUFFER=ON\\r"}));

    rig.user.InDialog(dlg::kVasBuffering)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(ctl::kVasBufferingOff), 1); })
        .Click(ctl::kVasBufferingOff)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVasBuffering), modal_result::kOk);
    // Switching off sends a second set, VASCLIENT=ACK, after the buffering one, while switching on
    // sends a single set. The first run's lines are absent here, so a call to Written covers what
    // went out since the previous call.
    EXPECT_EQ(rig.Written(), (Lines{"VASBUFFER\\r", "VASBUFFER=OFF\\r", "VASCLIENT=ACK\\r"}));
}

TEST(VasDialogs, RateAndTimeoutAreReadAndWritten) {
    DialogRig rig({"vorrin", "vas", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kVasDataRate)
        .WaitUntilEnabled(kIdOk)
        .Click(ctl::kVasRate1200)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVasDataRate), modal_result::kOk);
    // The rate is sent as the number on the chosen button, after the query made on opening.
    EXPECT_EQ(rig.Written(), (Lines{"VASRATE\\r", "VASRATE=1200\\r"}));
    // 2147483647 is the largest 32-bit signed integer, so it reads as a number and must be turned
    // down by the range check instead of by a failed conversion.
    rig.user.InDialog(dlg::kVasTimeout)
        .WaitUntilEnabled(kIdOk)
        .Type(ctl::kVasTimeoutEdit, "2147483647")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    // The refusal leaves the same dialog open, so these steps carry on in it and a single Run
    // covers both attempts.
    rig.user.InDialog(dlg::kVasTimeout).Type(ctl::kVasTimeoutEdit, "90").Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVasTimeout), modal_result::kOk);
    // One query and one set: the refused value sent nothing, and going back to the dialog did not
    // read the time-out again. The time-out travels in the same VASCLIENT command that carries ACK
    // when buffering is switched off.
    EXPECT_EQ(rig.Written(), (Lines{"VASCLIENT\\r", "VASCLIENT=90\\r"}));
}

TEST(VasDialogs, ClearAsksFirstAndStatusShowsBytes) {
    DialogRig rig({"vorrin", "vas", {}, {}});
    rig.Identify();
    // The clear dialog is a plain confirmation with nothing to read, so the script presses a
    // button without waiting for OK to be enabled.
    rig.user.InDialog(dlg::kVasClear).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kVasClearBuffer), modal_result::kCancel);
    // Cancel must leave the receiver untouched, and since no query is made on opening, not even
    // one line is expected.
    EXPECT_TRUE(rig.Written().empty());
    rig.user.InDialog(dlg::kVasClear).Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kVasClearBuffer), modal_result::kOk);
    EXPECT_EQ(rig.Written(), (Lines{"VASCLEAR\\r"}));

    // This view answers the status query with a bare number, and the dialog adds the unit to it.
    // Handing the view to Run puts its fixed reply in place of the simulated receiver's.
    AnsweringView view(rig.loop, Replies({{vorrin::kVasStatus, "1024"}}));
    rig.user.InDialog(dlg::kVasStatus)
        .WaitUntilEnabled(kIdCancel)
        .Inspect(
            [](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kVasStatusText), "1024 bytes"); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kVasStatus, &view), modal_result::kCancel);
}

// Odd answers: a buffering state is the whole word, a rate only an exact one, and a time-out
// without a number shows nothing, so OK cannot write "off" by accident.
TEST(VasDialogs, OddAnswersChooseNothingTheyDoNotSay) {
    DialogRig rig({"vorrin", "", {}, {}});
    // Each reply is a near miss. NONE contains the letters ON, so a search inside the text would
    // take it for On; " 1200" differs from a real rate by its leading space; "unknown" holds no
    // number at all.
    AnsweringView view(rig.loop, Replies({{vorrin::kVasBuffer, "NONE"},
                                          {vorrin::kVasRate, " 1200"},
                                          {vorrin::kVasClientDelay, "unknown"}}));
    // A state that is not recognised leaves the Off button chosen, which is index 0.
    rig.user.InDialog(dlg::kVasBuffering)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(ctl::kVasBufferingOff), 0); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kVasBuffering, &view), modal_result::kCancel);

    // The inexact rate checks no button, so OK is refused with a message and the dialog stays open
    // until the Cancel queued after it.
    rig.user.InDialog(dlg::kVasDataRate).WaitUntilEnabled(kIdOk).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kVasDataRate).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kVasDataRate, &view), modal_result::kCancel);

    // The edit stays empty for an answer without a number, and an empty edit fails the range check
    // on OK. The user has to type a value before one can be written.
    rig.user.InDialog(dlg::kVasTimeout)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kVasTimeoutEdit), ""); })
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    rig.user.InDialog(dlg::kVasTimeout).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kVasTimeout, &view), modal_result::kCancel);
    // Only the three queries went out.
    EXPECT_EQ(view.answered.size(), 3U);
}

TEST(VasDialogs, FailuresShowTheirMessages) {
    struct Case {
        int command;
        int dialog;
        int error;
    };
    // Each row pairs a command that queries the receiver on opening with the message expected when
    // that query is refused. The dialog id serves to label a failed expectation.
    const Case cases[] = {
        {cmd::kVasBuffering, dlg::kVasBuffering, str::kCouldNotGetSetVasBuffering},
        {cmd::kVasDataRate, dlg::kVasDataRate, str::kCouldNotGetSetVasDataRate},
        {cmd::kVasTimeout, dlg::kVasTimeout, str::kCouldNotGetSetVasTimeout},
        {cmd::kVasStatus, dlg::kVasStatus, str::kCouldNotGetSetVasDataRate},
    };
    for (const Case& c : cases) {
        DialogRig rig({"vorrin", "", {}, {}});
        // With no replies and a refusing result, the opening query fails. The script therefore
        // holds no dialog steps, just the answer to the message box, and the command ends as
        // cancelled.
        AnsweringView view(rig.loop, Replies({}), nullptr, group_result::kRefused);
        rig.user.AnswerMessageBox(c.error, modal_result::kOk);
        EXPECT_EQ(rig.Run(c.command, &view), modal_result::kCancel) << c.dialog;
    }
    DialogRig rig({"vorrin", "", {}, {}});
    AnsweringView view(rig.loop, Replies({}), nullptr, group_result::kRefused);
    // Clearing asks the receiver nothing until OK, so here the dialog does take a step first and
    // the refusal comes afterwards. The result is still kCancel although OK was pressed.
    rig.user.InDialog(dlg::kVasClear).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kCouldNotClearVasBuffer, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kVasClearBuffer, &view), modal_result::kCancel);
}

TEST(VasDialogs, MacroViewRecordsTheSettings) {
    struct Case {
        int command;
        int dialog;
        Lines recorded;
    };
    // The expected lines are the dialogs' starting values when there is no receiver to ask:
    // buffering off, rate 300 and time-out 60. Switching off records its two sets together as one
    // entry, matching the pair sent to a receiver.
    const std::vector<Case> cases = {
        {cmd::kVasBuffering, dlg::kVasBuffering, {"VASBUFFER =OFF", "VASCLIENT =ACK"}},
        {cmd::kVasDataRate, dlg::kVasDataRate, {"VASRATE =300"}},
        {cmd::kVasTimeout, dlg::kVasTimeout, {"VASCLIENT =60"}},
        {cmd::kVasClearBuffer, dlg::kVasClear, {"VASCLEAR"}},
    };
    for (const Case& c : cases) {
        DialogRig rig({"vorrin", "", {}, {}});
        // A macro view records what would have been sent. Nothing has to be read first, so the
        // script presses OK at once.
        auto macro = rig.MacroView();
        rig.user.InDialog(c.dialog).Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command, macro.get()), modal_result::kOk);
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c.recorded);
    }
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    // Status has no setting to record, so routing it to a macro view yields no value instead of a
    // result.
    EXPECT_FALSE(RunRoute(*macro, cmd::kVasStatus).has_value());
}

}  // namespace
}  // namespace vadoreru
