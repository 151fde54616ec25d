// What the hand-written setting dialogs have in common: a refused, lost or unreadable answer ends
// each with its own message, and in a macro each records the group live mode would send.
#include <gtest/gtest.h>

#include <functional>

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
using Act = std::function<void(ScriptedUser::DialogSteps&)>;

// One way for a dialog's exchange with the simulated receiver to fail: the settings shape the
// receiver, the fault names the command it refuses or leaves unanswered, and error is the message
// box expected in the end.
struct FailureCase {
    int command;
    int dialog;
    std::vector<std::string> settings;
    const char* fault;
    bool pressOk;  // the set fails rather than the query
    int error;
};

// A dialog sends its command first to query and again to set. A plain fault such as refuse:ASDELAY
// therefore hits the query, while the rows with pressOk use #2 to let the query through and refuse
// the second sending.
TEST(HandWrittenDialogs, ARefusedOrLostAnswerShowsTheDialogsOwnErrorAndCancels) {
    const FailureCase cases[] = {
        {cmd::kAutoscanControls,
         dlg::kAutoscan,
         {},
         "refuse:ASDELAY",
         false,
         str::kCouldNotGetSetAutoscan},
        {cmd::kAutoscanControls,
         dlg::kAutoscan,
         {},
         "refuse:ASDELAY#2",
         true,
         str::kCouldNotGetSetAutoscan},
        {cmd::kRtcmTermination,
         dlg::kRtcmTermination,
         {},
         "refuse:RT",
         false,
         str::kCouldNotGetSetRtcmTerminators},
        {cmd::kGpsFixRate, dlg::kFixRate, {}, "drop:FIXRATE", false, str::kCouldNotGetSetFixRate},
        {cmd::kGpsFixRate,
         dlg::kFixRate,
         {},
         "refuse:FIXRATE#2",
         true,
         str::kCouldNotGetSetFixRate},
        {cmd::kFanSetpoints,
         dlg::kFanSetPoints,
         {},
         "refuse:FANSETPOINT",
         false,
         str::kCouldNotGetSetFanSetpoints},
        // Firmware before 02.07.04 has no fans: the receiver does not know the command.
        {cmd::kFanSetpoints,
         dlg::kFanSetPoints,
         {"firmware=02.07.03"},
         "",
         false,
         str::kCouldNotGetSetFanSetpoints},
        {cmd::kGpsType, dlg::kGpsType, {}, "refuse:MTGPSTYPE", false, str::kCouldNotGetSetGpsType},
        {cmd::kGpsInterfaceLines,
         dlg::kGpsInterfaceLines,
         {},
         "refuse:MTGPS3",
         false,
         str::kCouldNotGetSetGpsInterfaceLines},
        {cmd::kGpsInterfaceLines,
         dlg::kGpsInterfaceLines,
         {},
         "refuse:MTGPS4#2",
         true,
         str::kCouldNotGetSetGpsInterfaceLines},
        {cmd::kCanbusMode,
         dlg::kCanbusMode,
         {},
         "refuse:MTCANBUS",
         false,
         str::kCouldNotGetSetCanbus},
        {cmd::kRtcmType3Output,
         dlg::kRtcmType3,
         {},
         "refuse:MTRTCM3",
         false,
         str::kCouldNotGetSetRtcmType3Interval},
        {cmd::kRtcmType3Output,
         dlg::kRtcmType3,
         {},
         "refuse:MTRTCM3#2",
         true,
         str::kCouldNotGetSetRtcmType3Interval},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.command << " " << c.fault);
        std::vector<std::string> faults;
        // A row without a fault passes an empty list; there the firmware setting alone makes the
        // command fail.
        if (*c.fault != '\0') faults.emplace_back(c.fault);
        DialogRig rig({"vorrin", "", c.settings, faults});
        rig.Identify();
        // Only a failing set needs the user. OK is locked until the query has been answered, hence
        // the wait; a failing query ends the dialog with no button pressed.
        if (c.pressOk) rig.user.InDialog(c.dialog).WaitUntilEnabled(kIdOk).Press(kIdOk);
        if (std::string(c.fault).starts_with("drop")) {
            // The dialog waits, locked, until the response time-out.
            rig.user.InDialog(c.dialog).Inspect(
                [](const DialogModel& d) { EXPECT_FALSE(d.IsEnabled(kIdCancel)); });
        }
        // Scripted after the dialog steps, because the box appears only once the exchange has
        // failed.
        rig.user.AnswerMessageBox(c.error, modal_result::kOk);
        // A failed set also returns kCancel, although the user pressed OK.
        EXPECT_EQ(rig.Run(c.command), modal_result::kCancel);
        // The failure must be told once, even where the dialog sends several commands.
        EXPECT_EQ(rig.user.MessageBoxesSeen().size(), 1U);
    }
}

// The replies pair command codes with the texts handed to the dialog; the last one is the text it
// cannot read.
struct UnreadableCase {
    int command;
    std::vector<testing::CodeReply> replies;
    int error;
};

// Answers the dialogs cannot read take the error path too: nothing is shown or sent.
TEST(HandWrittenDialogs, AnAnswerThatCannotBeReadIsAFailure) {
    // The autoscan delay and the fan setpoints each need two numbers, so 60 or 65.00 alone fails.
    // For the type 3 interval, -5 is negative and 2147483648 is one more than a signed 32-bit
    // integer holds.
    const UnreadableCase cases[] = {
        {cmd::kAutoscanControls,
         {{vorrin::kAutoscan, "ON"}, {vorrin::kAutoscanDelay, "60"}},
         str::kCouldNotGetSetAutoscan},
        {cmd::kFanSetpoints, {{vorrin::kFanSetpoints, "65.00"}}, str::kCouldNotGetSetFanSetpoints},
        {cmd::kFanSetpoints,
         {{vorrin::kFanSetpoints, "warm, cool"}},
         str::kCouldNotGetSetFanSetpoints},
        {cmd::kGpsType, {{vorrin::kGpsType, "GPS G12_10HZ"}}, str::kCouldNotGetSetGpsType},
        {cmd::kRtcmType3Output,
         {{vorrin::kRtcmType3Output, "every"}},
         str::kCouldNotGetSetRtcmType3Interval},
        {cmd::kRtcmType3Output,
         {{vorrin::kRtcmType3Output, "-5"}},
         str::kCouldNotGetSetRtcmType3Interval},
        {cmd::kRtcmType3Output,
         {{vorrin::kRtcmType3Output, "2147483648"}},
         str::kCouldNotGetSetRtcmType3Interval},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.replies.back().reply);
        DialogRig rig({"vorrin", "", {}, {}});
        // This view answers in place of the simulated receiver, so the texts can be ones the
        // receiver would not give, and the rig is not identified first.
        AnsweringView view(rig.loop, Replies(c.replies));
        rig.user.AnswerMessageBox(c.error, modal_result::kOk);
        EXPECT_EQ(rig.Run(c.command, &view), modal_result::kCancel);
        // Counts groups rather than commands: the autoscan row has two replies and still expects
        // 1. A set sent after the unreadable answer would raise the count.
        EXPECT_EQ(view.answered.size(), 1U);
    }
}

// What the dialogs make of answers that are odd but readable.
TEST(HandWrittenDialogs, OddButReadableAnswersShowWhatTheySay) {
    DialogRig rig({"vorrin", "", {}, {}});
    // One view serves all four dialogs below, with the replies chosen by command code. Each dialog
    // is cancelled, so the odd values are only shown and never written back.
    AnsweringView view(rig.loop, Replies({{vorrin::kRtcmType3Output, "OFF (no reference position)"},
                                          {vorrin::kFanSetpoints, " 70.5 ,60"},
                                          {vorrin::kAutoscan, "ON"},
                                          {vorrin::kAutoscanDelay, "5 7 9"},
                                          {vorrin::kRtcmTerminators, "LF"}}));
    rig.user.InDialog(dlg::kRtcmType3)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The words after OFF are ignored; the box is clear and the interval shows 0.
            EXPECT_FALSE(d.GetCheck(ctl::kRtcm3Enabled));
            EXPECT_EQ(d.GetText(ctl::kRtcm3IntervalEdit), "0");
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kRtcmType3Output, &view), modal_result::kCancel);
    rig.user.InDialog(dlg::kFanSetPoints)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // Blanks around the numbers are dropped and two decimals are shown, so 70.5 becomes
            // 70.50 and 60 becomes 60.00.
            EXPECT_EQ(d.GetText(ctl::kFanStartEdit), "70.50");
            EXPECT_EQ(d.GetText(ctl::kFanStopEdit), "60.00");
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kFanSetpoints, &view), modal_result::kCancel);
    rig.user.InDialog(dlg::kAutoscan)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The first two numbers fill the two fields and the third, 9, is ignored.
            EXPECT_EQ(d.GetText(ctl::kAutoscanWaitLock), "5");
            EXPECT_EQ(d.GetText(ctl::kAutoscanWaitScan), "7");
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kAutoscanControls, &view), modal_result::kCancel);
    rig.user.InDialog(dlg::kRtcmTermination)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The terminators are read separately, so LF alone leaves CR unchecked.
            EXPECT_FALSE(d.GetCheck(ctl::kTerminatorCr));
            EXPECT_TRUE(d.GetCheck(ctl::kTerminatorLf));
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kRtcmTermination, &view), modal_result::kCancel);
}

// The act adds the user's choices before OK is pressed; an empty one accepts the defaults. The
// recorded lines are the group as Describe prints it.
struct RecordingCase {
    int command;
    int dialog;
    Act act;
    Lines recorded;
};

// A macro starts from the defaults, offers every choice (no receiver limits it) and records the
// group live mode would send, with 0 for the access code.
TEST(HandWrittenDialogs, RecordingStartsFromTheDefaultsAndRecordsTheLiveGroup) {
    // The rows with an empty act pin the defaults themselves, such as 60 30 for the autoscan
    // delay. Typed text is normalised before recording: allstar5 becomes ALLSTAR5. The GPS type
    // group ends with the reset, while the other maintenance groups end with MAINT =OFF.
    const RecordingCase cases[] = {
        {cmd::kAutoscanControls, dlg::kAutoscan, [](auto&) {}, {"AS =ON", "ASDELAY =60 30"}},
        {cmd::kRtcmTermination, dlg::kRtcmTermination, [](auto&) {}, {"RT =CR+LF"}},
        {cmd::kGpsFixRate,
         dlg::kFixRate,
         [](auto& s) {
             s.Inspect([](const DialogModel& d) {
                  EXPECT_TRUE(d.IsEnabled(ctl::kFixRate20Hz));
              }).Click(ctl::kFixRate20Hz);
         },
         {"FIXRATE =20.0"}},
        {cmd::kFanSetpoints, dlg::kFanSetPoints, [](auto&) {}, {"FANSETPOINT = 65.00, 55.00"}},
        {cmd::kGpsType,
         dlg::kGpsType,
         [](auto& s) { s.Type(ctl::kGpsTypeEdit, "allstar5"); },
         {"PW =0", "MAINT =ON", "MTGPSTYPE =\"ALLSTAR5\"", "MTRESET"}},
        {cmd::kGpsInterfaceLines,
         dlg::kGpsInterfaceLines,
         [](auto& s) { s.Click(ctl::kGpsDeviceFirst + 1); },
         {"PW =0", "MAINT =ON", "MTGPS1 =0", "MTGPS2 =0", "MTGPS3 =1", "MTGPS4 =0", "MAINT =OFF"}},
        // A macro writes the mode names of current firmware, plainly.
        {cmd::kCanbusMode, dlg::kCanbusMode, [](auto&) {}, {"MTCANBUS =DEERE"}},
        {cmd::kRtcmType3Output,
         dlg::kRtcmType3,
         [](auto& s) { s.Click(ctl::kRtcm3Enabled).Type(ctl::kRtcm3IntervalEdit, "30"); },
         {"PW =0", "MAINT =ON", "MTRTCM3 =30", "MAINT =OFF"}},
    };
    for (const RecordingCase& c : cases) {
        SCOPED_TRACE(c.recorded.back());
        DialogRig rig({"vorrin", "", {}, {}});
        // This scope owns the view and Run gets only a pointer, so the recording can still be
        // examined after the dialog has closed.
        auto macro = rig.MacroView();
        // There is no WaitUntilEnabled here: with no receiver to query, OK must be enabled as soon
        // as the dialog opens.
        auto steps = rig.user.InDialog(c.dialog).Inspect(
            [](const DialogModel& d) { EXPECT_TRUE(d.IsEnabled(kIdOk)); });
        // Works on the same step list, so its clicks and typing fall between the check above and
        // the press of OK below.
        c.act(steps);
        steps.Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command, macro.get()), modal_result::kOk);
        // Recording must send nothing to the receiver.
        EXPECT_TRUE(rig.Written().empty());
        // All the commands form a single group. The assertion also guards the access to the first
        // element below.
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c.recorded);
    }
}

// With no device chosen yet, the interface lines dialog asks for one before recording anything.
TEST(HandWrittenDialogs, RecordingTheInterfaceLinesNeedsADevice) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    // An index of -1 means no radio button is selected; live mode would have chosen one from the
    // lines it read.
    rig.user.InDialog(dlg::kGpsInterfaceLines)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(ctl::kGpsDeviceFirst), -1); })
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    // The refusal leaves the dialog open, so the script has to return to it and cancel.
    rig.user.InDialog(dlg::kGpsInterfaceLines).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kGpsInterfaceLines, macro.get()), modal_result::kCancel);
    // Neither the refused OK nor the cancel may leave a group in the macro.
    EXPECT_TRUE(macro->Recorded().empty());
}

}  // namespace
}  // namespace vadoreru
