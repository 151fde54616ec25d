// The setting dialogs with more than one control: Autoscan, RTCM Termination, Fan Set Points and
// RTCM Type 3, each against the simulated receiver.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using Lines = std::vector<std::string>;

// The dialog joins two commands: AS for the box and ASDELAY for the two delays. Both are queried
// before OK is enabled and both are written on OK. The typed delays are the two ends of the
// accepted range, 65535 and 0, and the second run on the same rig shows that the receiver kept
// them.
TEST(Autoscan, ReadsAndWritesBothCommandsInOneGroup) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kAutoscan)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The simulated receiver starts with the box on, so the click that follows turns it
            // off and AS=OFF is expected.
            EXPECT_TRUE(d.GetCheck(ctl::kAutoscanEnabled));
            EXPECT_EQ(d.GetText(ctl::kAutoscanWaitLock), "60");
            EXPECT_EQ(d.GetText(ctl::kAutoscanWaitScan), "30");
        })
        .Click(ctl::kAutoscanEnabled)
        .Type(ctl::kAutoscanWaitLock, "65535")
        .Type(ctl::kAutoscanWaitScan, "0")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kAutoscanControls), modal_result::kOk);
    // ASDELAY carries the lock delay first and the scan delay second; with 65535 and 0, a swap
    // would show at once.
    EXPECT_EQ(rig.Written(), (Lines{"AS\\r", "ASDELAY\\r", "AS=OFF\\r", "ASDELAY=65535 0\\r"}));

    rig.user.InDialog(dlg::kAutoscan)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.GetCheck(ctl::kAutoscanEnabled));
            EXPECT_EQ(d.GetText(ctl::kAutoscanWaitLock), "65535");
            EXPECT_EQ(d.GetText(ctl::kAutoscanWaitScan), "0");
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kAutoscanControls), modal_result::kCancel);
}

// 65536 is one above the range and -1 one below. Each is typed in a different field, so the focus
// after the box shows which one was refused.
TEST(Autoscan, DelaysOutsideSixteenBitsAreRefusedWhereTheyWereTyped) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kAutoscan)
        .WaitUntilEnabled(kIdOk)
        .Type(ctl::kAutoscanWaitLock, "65536")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    // The lock delay is set right before the scan delay is spoiled, so the second refusal can come
    // from the scan delay alone.
    rig.user.InDialog(dlg::kAutoscan)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kAutoscanWaitLock); })
        .Type(ctl::kAutoscanWaitLock, "10")
        .Type(ctl::kAutoscanWaitScan, "-1")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    rig.user.InDialog(dlg::kAutoscan)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kAutoscanWaitScan); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kAutoscanControls), modal_result::kCancel);
    // Just the two queries: the second OK had a valid lock delay, but nothing is written unless
    // both fields pass.
    EXPECT_EQ(rig.Written(), (Lines{"AS\\r", "ASDELAY\\r"}));
    for (const MessageBoxRequest& box : rig.user.MessageBoxesSeen()) {
        EXPECT_EQ(box.text, "Enter an integer between 0 and 65535.");
    }
}

// The boxes clicked (from CR and LF both on), what is sent, and what the receiver shows after.
TEST(RtcmTermination, EachPairOfBoxesIsWrittenAndReadBack) {
    // A flag says that a box is clicked, not that it ends up on: with both clear the dialog is
    // confirmed untouched and CR+LF is written back.
    const struct {
        bool clearCr;
        bool clearLf;
        const char* sent;
    } cases[] = {
        {false, false, "RT=CR+LF\\r"},
        {true, false, "RT=LF\\r"},
        {false, true, "RT=CR\\r"},
        {true, true, "RT=\\r"},  // no terminator at all: "=" alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        // A new rig for each case, because the clicks toggle and count on both boxes being on at
        // the start.
        DialogRig rig({"vorrin", "", {}, {}});
        rig.Identify();
        auto steps = rig.user.InDialog(dlg::kRtcmTermination)
                         .WaitUntilEnabled(kIdOk)
                         .Inspect([](const DialogModel& d) {
                             EXPECT_TRUE(d.GetCheck(ctl::kTerminatorCr));
                             EXPECT_TRUE(d.GetCheck(ctl::kTerminatorLf));
                         });
        // One click turns a box off. Clearing CR alone leaves LF, so RT=LF is sent.
        if (c.clearCr) steps.Click(ctl::kTerminatorCr);
        if (c.clearLf) steps.Click(ctl::kTerminatorLf);
        steps.Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kRtcmTermination), modal_result::kOk);
        EXPECT_EQ(rig.Written(), (Lines{"RT\\r", c.sent}));

        // The same rig is asked again. For the last case this also shows that an empty value is
        // accepted as an answer and leaves both boxes off.
        rig.user.InDialog(dlg::kRtcmTermination)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) {
                EXPECT_EQ(d.GetCheck(ctl::kTerminatorCr), !c.clearCr);
                EXPECT_EQ(d.GetCheck(ctl::kTerminatorLf), !c.clearLf);
            })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kRtcmTermination), modal_result::kCancel);
    }
}

// The fan must start at or above the temperature at which it stops.
TEST(FanSetPoints, AStopAboveTheStartIsRefusedWithAnInformationMessage) {
    // The refused pair is 50 and 50.5. Raising the start to 50.5 makes the two equal, and that is
    // accepted, so the comparison has to let equal values through.
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kFanSetPoints)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kFanStartEdit), "65.00");
            EXPECT_EQ(d.GetText(ctl::kFanStopEdit), "55.00");
        })
        .Type(ctl::kFanStartEdit, "50")
        .Type(ctl::kFanStopEdit, "50.5")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kFanStartBelowStop, modal_result::kOk);
    // The focus goes to the start field. The stop field keeps its 50.5, so one correction is
    // enough.
    rig.user.InDialog(dlg::kFanSetPoints)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kFanStartEdit); })
        .Type(ctl::kFanStartEdit, "50.5")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kFanSetpoints), modal_result::kOk);
    // One set after the query: the refused OK sent nothing. The typed 50.5 goes out with two
    // decimals and a space before each number.
    EXPECT_EQ(rig.Written(), (Lines{"FANSETPOINT\\r", "FANSETPOINT= 50.50, 50.50\\r"}));
    ASSERT_EQ(rig.user.MessageBoxesSeen().size(), 1U);
    EXPECT_EQ(rig.user.MessageBoxesSeen()[0].icon, MessageBoxRequest::Icon::kInformation);

    rig.user.InDialog(dlg::kFanSetPoints)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kFanStartEdit), "50.50");
            EXPECT_EQ(d.GetText(ctl::kFanStopEdit), "50.50");
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kFanSetpoints), modal_result::kCancel);
}

TEST(FanSetPoints, TemperaturesOutsideZeroToEightyAreRefused) {
    // One value above the range, one below and one that is no number. 80.01 is also above the
    // start of 65.00, yet the range message is expected, so the range of the field is judged
    // before start and stop are compared.
    for (const char* typed : {"80.01", "-1", "hot"}) {
        SCOPED_TRACE(typed);
        DialogRig rig({"vorrin", "", {}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kFanSetPoints)
            .WaitUntilEnabled(kIdOk)
            .Type(ctl::kFanStopEdit, typed)
            .Press(kIdOk);
        // Text that is no number gets a box of its own; the other two get the one that states a
        // range.
        rig.user.AnswerMessageBox(
            std::string(typed) == "hot" ? str::kEnterNumber : str::kEnterNumberInRange,
            modal_result::kOk);
        rig.user.InDialog(dlg::kFanSetPoints)
            .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kFanStopEdit); })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kFanSetpoints), modal_result::kCancel);
        // The query alone: a refused temperature is not sent.
        EXPECT_EQ(rig.Written(), (Lines{"FANSETPOINT\\r"}));
    }
}

// The box turns the message on (the interval can then be typed) and off (the interval is 0);
// the interval is always written in maintenance mode.
TEST(RtcmType3, TheBoxTurnsTheIntervalOnAndOff) {
    // There is no separate on and off command: an interval of 0 is off and another value is on, so
    // the box has to follow the interval when it is read and set it when it is clicked.
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kRtcmType3)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // An interval of 0 shows as an empty box and a locked field. The click comes before
            // the typing because it unlocks the field.
            EXPECT_FALSE(d.GetCheck(ctl::kRtcm3Enabled));
            EXPECT_EQ(d.GetText(ctl::kRtcm3IntervalEdit), "0");
            EXPECT_FALSE(d.IsEnabled(ctl::kRtcm3IntervalEdit));
        })
        .Click(ctl::kRtcm3Enabled)
        .Type(ctl::kRtcm3IntervalEdit, "10")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRtcmType3Output), modal_result::kOk);
    // The query goes out plain and only the set is wrapped: access code, maintenance on, the
    // interval, maintenance off.
    EXPECT_EQ(rig.Written(),
              (Lines{"MTRTCM3\\r", "PW=0\\r", "MAINT=ON\\r", "MTRTCM3=10\\r", "MAINT=OFF\\r"}));

    rig.user.InDialog(dlg::kRtcmType3)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            // The 10 written by the first run comes back as a checked box and an open field.
            EXPECT_TRUE(d.GetCheck(ctl::kRtcm3Enabled));
            EXPECT_EQ(d.GetText(ctl::kRtcm3IntervalEdit), "10");
            EXPECT_TRUE(d.IsEnabled(ctl::kRtcm3IntervalEdit));
        })
        .Click(ctl::kRtcm3Enabled)
        .Inspect([](const DialogModel& d) {
            // Clearing the box puts 0 in the field at once, before OK, and locks it, so the 10 is
            // gone and 0 is what OK sends.
            EXPECT_EQ(d.GetText(ctl::kRtcm3IntervalEdit), "0");
            EXPECT_FALSE(d.IsEnabled(ctl::kRtcm3IntervalEdit));
        })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRtcmType3Output), modal_result::kOk);
    EXPECT_EQ(rig.Written(),
              (Lines{"MTRTCM3\\r", "PW=0\\r", "MAINT=ON\\r", "MTRTCM3=0\\r", "MAINT=OFF\\r"}));
}

// 2147483648 is 2 to the power 31, one more than a signed 32-bit integer can hold; 2147483647 is
// the largest accepted.
TEST(RtcmType3, AnIntervalBeyondThirtyOneBitsIsRefused) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kRtcmType3)
        .WaitUntilEnabled(kIdOk)
        .Click(ctl::kRtcm3Enabled)
        .Type(ctl::kRtcm3IntervalEdit, "2147483648")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    // The box is still checked after the refusal, so the field is open and the number can be typed
    // again without another click.
    rig.user.InDialog(dlg::kRtcmType3).Type(ctl::kRtcm3IntervalEdit, "2147483647").Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kRtcmType3Output), modal_result::kOk);
    // at() throws when there is no such element, so a missing box or line fails the test rather
    // than reading past the end.
    EXPECT_EQ(rig.user.MessageBoxesSeen().at(0).text, "Enter an integer between 0 and 2147483647.");
    // Index 3 is the set itself, after the query, the access code and maintenance on.
    EXPECT_EQ(rig.Written().at(3), "MTRTCM3=2147483647\\r");
}

}  // namespace
}  // namespace vadoreru
