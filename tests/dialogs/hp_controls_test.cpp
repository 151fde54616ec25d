// The HP GPS controls: what each dialog reads from the receiver's replies, what it sends, and
// HPRESETGPS after every change, live and recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/codes.h"
#include "dialogs/hp/hp_values.h"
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

// ---- The rules on their own ----

TEST(HpValues, ReceiverTypeRepliesChooseByTableOrder) {
    // A known name is found inside the reply whatever its letter case, so "novatel oem4" gives
    // index 2. "Z12 and T4K" gives 0, the place of T4K, although Z12 stands first in the text. A
    // reply with no known name gives kHpOtherReceiver and keeps its own text in capitals, as
    // "rover9" becomes "ROVER9". An empty reply takes the same path with an empty name.
    const struct {
        std::string reply;
        int index;
        std::string other;
    } cases[] = {
        {"novatel oem4", 2, ""},
        {"Z12 and T4K", 0, ""},  // the table's order decides, not the reply's
        {"leica owi 3", 3, ""},
        {"rover9", kHpOtherReceiver, "ROVER9"},
        {"", kHpOtherReceiver, ""},
    };
    for (const auto& c : cases) {
        const HpReceiverChoice choice = HpReceiverOfReply(c.reply);
        EXPECT_EQ(choice.index, c.index) << c.reply;
        EXPECT_EQ(choice.otherName, c.other) << c.reply;
    }
    // The name ends up behind the "=" of an HPRCVR command, so characters with a meaning in the
    // command line itself are refused, while a blank or a hyphen inside the name passes.
    EXPECT_TRUE(IsSendableHpReceiverName("ROVER 9-B"));
    // The last string needs its explicit length of 3: built from the literal alone it would end at
    // the NUL, hold just "A" and no longer test an embedded NUL.
    for (const std::string& bad : Lines{"A=B", "A,B", "A\rB", std::string("A\0B", 3)})
        EXPECT_FALSE(IsSendableHpReceiverName(bad)) << bad;
}

// The result is the entry's position in the given table, or -1 for no match. Blanks around the
// reply are dropped first, so " 9600 " still finds entry 9, but after that the whole text must
// agree: "3840" is only the beginning of "38400" and selects nothing.
TEST(HpValues, RateRepliesSelectOnlyAWholeEntry) {
    EXPECT_EQ(RateEntryOfReply(kHpBitRates, "38400"), 11);
    EXPECT_EQ(RateEntryOfReply(kHpBitRates, " 9600 "), 9);
    EXPECT_EQ(RateEntryOfReply(kHpBitRates, "1"), -1);  // not "110"
    EXPECT_EQ(RateEntryOfReply(kHpBitRates, ""), -1);   // would have been 110 bps
    EXPECT_EQ(RateEntryOfReply(kHpBitRates, "3840"), -1);
    EXPECT_EQ(RateEntryOfReply(kHpFixRates, "10"), -1);
    EXPECT_EQ(RateEntryOfReply(kHpFixRates, "5"), 2);
}

TEST(HpValues, OutputRepliesAndPayloads) {
    // Names are trimmed and compared without regard to case, and empty or unknown items are
    // dropped. With both kinds present the later one sets the mode here: "GGA,MONITOR" gives 1,
    // "MONITOR,,quelm dp" gives 0, yet both flags stay set. The payload then follows the mode
    // alone, so the first of these sends "=MONITOR" without GGA. With nothing recognised the mode
    // is -1 and the payload "=None". The Q5 reply counts as set for "yes" in any letter case, but
    // not for "yes please".
    const struct {
        std::string outputs, q5;
        int mode;
        Lines checked;
        bool monitor, forceQ5;
        std::string payload;
    } cases[] = {
        {" gga , Mon-Hpq,XYZ", "no", 0, {"GGA", "MON-HPQ"}, false, false, "=GGA,MON-HPQ"},
        {"GGA,MONITOR", "YES", 1, {"GGA"}, true, true, "=MONITOR"},
        {"MONITOR,,quelm dp", "Yes", 0, {"QUELM DP"}, true, true, "=QUELM DP"},
        {"", "", -1, {}, false, false, "=None"},
        {"XYZ", "yes please", -1, {}, false, false, "=None"},
    };
    for (const auto& c : cases) {
        const HpOutputs read = HpOutputsOfReplies(c.outputs, c.q5);
        EXPECT_EQ(read.mode, c.mode) << c.outputs;
        Lines checked;
        // Flag i belongs to name i of kHpNmeaOutputs, so the collected names come out in the
        // table's order and the expected lists must be written in that order too.
        for (std::size_t i = 0; i < kHpNmeaOutputs.size(); ++i) {
            if (read.nmea[i]) checked.emplace_back(kHpNmeaOutputs[i]);
        }
        EXPECT_EQ(checked, c.checked) << c.outputs;
        EXPECT_EQ(read.monitor, c.monitor) << c.outputs;
        EXPECT_EQ(read.forceQ5, c.forceQ5) << c.q5;
        EXPECT_EQ(HpOutputPayload(read), c.payload) << c.outputs;
        // The Q5 setting has a payload in both states; a cleared box is sent as "=No" and not left
        // out.
        EXPECT_EQ(HpQ5Payload(read), c.forceQ5 ? "=Yes" : "=No");
    }
    // A chosen mode with nothing ticked under it still has to send something, and that is "=None".
    HpOutputs nmeaNone;
    nmeaNone.mode = 0;
    EXPECT_EQ(HpOutputPayload(nmeaNone), "=None");
    // GGA is ticked here but belongs to the other mode, so it must not leak into the payload of
    // the binary mode, where the monitor flag is off.
    HpOutputs binaryOff;
    binaryOff.mode = 1;
    binaryOff.nmea[0] = true;
    EXPECT_EQ(HpOutputPayload(binaryOff), "=None");
}

// ---- Live, against the simulated Vorrin in HP mode ----

struct LiveCase {
    const char* name;
    int command;
    int dialog;
    // Adds the user's actions between the moment OK becomes usable and the press on OK; a case
    // that changes nothing would leave it empty.
    std::function<void(ScriptedUser::DialogSteps&)> play;
    // The whole traffic of the dialog in order: the queries, then the sets, then the reset. The
    // carriage return is spelled as a backslash and an r.
    Lines written;
};

TEST(HpControls, EachDialogReadsChangesAndResetsTheGps) {
    const LiveCase cases[] = {
        {"receiver",
         cmd::kHpGpsReceiver,
         dlg::kHpReceiver,
         [](ScriptedUser::DialogSteps& s) {
             // The radio buttons have consecutive ids in the order of the receiver table, so an
             // offset from kHpReceiverT4k is a table index: the reply selects 0, and the click on
             // offset 4 makes the dialog send GRIL. The name edit is usable only while the last
             // choice, the other receiver, is selected.
             s.Inspect([](const DialogModel& d) {
                  EXPECT_EQ(d.GetRadioIndex(ctl::kHpReceiverT4k), 0);
                  EXPECT_FALSE(d.IsEnabled(ctl::kHpOtherNameEdit));
                  EXPECT_EQ(d.Focus(), ctl::kHpReceiverT4k);
              }).Click(ctl::kHpReceiverT4k + 4);
         },
         {"HPRCVR\\r", "HPRCVR=GRIL\\r", "HPRESETGPS\\r"}},
        {"bit rate",
         cmd::kHpGpsDataRate,
         dlg::kHpBitRate,
         [](ScriptedUser::DialogSteps& s) {
             // The text of the selected entry is compared, not its position, so this check also
             // fails if nothing is selected.
             s.Inspect([](const DialogModel& d) {
                  EXPECT_EQ(d.GetItemText(ctl::kHpBitRateList, d.GetCurSel(ctl::kHpBitRateList)),
                            "38400");
              }).SelectText(ctl::kHpBitRateList, "115200");
         },
         {"HPRCVRRATE\\r", "HPRCVRRATE=115200\\r", "HPRESETGPS\\r"}},
        {"fix rate",
         cmd::kHpFixRate,
         dlg::kHpFixRate,
         [](ScriptedUser::DialogSteps& s) { s.SelectText(ctl::kHpFixRateList, "5"); },
         {"HPRATE\\r", "HPRATE=5\\r", "HPRESETGPS\\r"}},
        {"outputs",
         cmd::kHpOutputMessages,
         dlg::kHpOutputFormats,
         [](ScriptedUser::DialogSteps& s) {
             // The simulated receiver starts with GGA and VTG on. The click on GGA therefore
             // clears it, and the click on offset 6 adds MON-HPQ, which leaves "VTG,MON-HPQ" to be
             // sent. The Q5 box goes from off to on and is written as its own command before the
             // reset.
             s.Inspect([](const DialogModel& d) {
                  EXPECT_EQ(d.GetRadioIndex(ctl::kHpNmeaFormats), 0);
                  EXPECT_TRUE(d.GetCheck(ctl::kHpOutputGga));
                  EXPECT_TRUE(d.GetCheck(ctl::kHpOutputGga + 2));  // VTG
                  EXPECT_FALSE(d.GetCheck(ctl::kHpForceQ5AsQ2));
                  EXPECT_FALSE(d.IsEnabled(ctl::kHpOutputMonitor));
              })
                 .Click(ctl::kHpOutputGga)
                 .Click(ctl::kHpOutputGga + 6)  // MON-HPQ
                 .Click(ctl::kHpForceQ5AsQ2);
         },
         {"HPOUTPUT\\r", "HPOUTPUTQ5ASQ2\\r", "HPOUTPUT=VTG,MON-HPQ\\r", "HPOUTPUTQ5ASQ2=Yes\\r",
          "HPRESETGPS\\r"}},
    };
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRig rig({"vorrin", "hp", {}, {}});
        rig.Identify();
        // The steps are laid down before Run, because Run returns only when the modal dialog has
        // ended. OK stays locked until the query is answered, so waiting for it guarantees that
        // the play function sees the receiver's values and not the dialog's initial ones.
        auto steps = rig.user.InDialog(c.dialog);
        steps.WaitUntilEnabled(kIdOk);
        c.play(steps);
        steps.Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command), modal_result::kOk);
        // An exact comparison: an additional command, a missing reset or a reset ahead of the set
        // would each fail here.
        EXPECT_EQ(rig.Written(), c.written);
    }
}

// This dialog has nothing to set, so it is left by Cancel, and the version query is the only
// command written; no reset of the GPS may follow a mere look.
TEST(HpControls, TheVersionIsShownReadOnly) {
    DialogRig rig({"vorrin", "hp", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kHpVersion)
        .WaitUntilEnabled(kIdCancel)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetText(ctl::kHpVersionEdit), "T4K 2.10");
            EXPECT_TRUE(d.State(ctl::kHpVersionEdit).readOnly);
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kHpVersion), modal_result::kCancel);
    EXPECT_EQ(rig.Written(), (Lines{"HPVERSION\\r"}));
}

TEST(HpControls, AnUnknownReceiverShowsAsOtherAndItsNameIsChecked) {
    DialogRig rig({"vorrin", "hp", {}, {}});
    // The view answers the groups itself from the given replies and keeps them, which lets the
    // test choose a reply that the simulated receiver would not give.
    AnsweringView view(rig.loop, Replies({{vorrin::kHpReceiver, "rover9"}}));
    rig.user.InDialog(dlg::kHpReceiver)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetRadioIndex(ctl::kHpReceiverT4k), kHpOtherReceiver);
            EXPECT_EQ(d.GetText(ctl::kHpOtherNameEdit), "ROVER9");
            EXPECT_TRUE(d.IsEnabled(ctl::kHpOtherNameEdit));
        })
        .Type(ctl::kHpOtherNameEdit, "")
        .Press(kIdOk);
    // Each refused OK leaves the dialog open with the focus back on the name. The first attempt
    // fails because the name is empty, the second because "X=1,2" holds characters that may not be
    // sent.
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kHpReceiver)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kHpOtherNameEdit); })
        .Type(ctl::kHpOtherNameEdit, "X=1,2")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kHpReceiverNameInvalid, modal_result::kOk);
    rig.user.InDialog(dlg::kHpReceiver)
        .Click(ctl::kHpReceiverT4k + 1)
        .Inspect([](const DialogModel& d) { EXPECT_FALSE(d.IsEnabled(ctl::kHpOtherNameEdit)); })
        .Click(ctl::kHpReceiverOther)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kHpOtherNameEdit); })
        .Type(ctl::kHpOtherNameEdit, "ROVER9")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kHpGpsReceiver, &view), modal_result::kOk);
    // Two groups in all, the query and the final set: neither of the two refused names produced
    // one. The set and the reset travel in the same group.
    ASSERT_EQ(view.answered.size(), 2U);
    EXPECT_EQ(testing::Describe(*view.answered[1]), (Lines{"HPRCVR =ROVER9", "HPRESETGPS"}));
}

// An empty or unknown rate selects nothing, so OK cannot write a rate nobody chose.
TEST(HpControls, ARateReplyOfNoEntryAsksForOne) {
    // "10" begins with the entry "1" but is not an entry itself, so it is treated like the empty
    // reply.
    for (const char* reply : {"", "10"}) {
        SCOPED_TRACE(reply);
        DialogRig rig({"vorrin", "hp", {}, {}});
        AnsweringView view(rig.loop, Replies({{vorrin::kHpRate, reply}}));
        rig.user.InDialog(dlg::kHpFixRate)
            .WaitUntilEnabled(kIdOk)
            .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetCurSel(ctl::kHpFixRateList), -1); })
            .Press(kIdOk);
        rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
        // The message leaves the dialog open, so the script has to cancel it, or Run would not
        // return.
        rig.user.InDialog(dlg::kHpFixRate).Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kHpFixRate, &view), modal_result::kCancel);
        EXPECT_EQ(view.answered.size(), 1U);  // the query alone
    }
}

TEST(HpControls, TheOutputModeDecidesWhichBoxesAreUsableAndWhatIsSent) {
    DialogRig rig({"vorrin", "hp", {}, {}});
    // The two replies answer the two commands of one query group, and the monitor named last puts
    // the dialog in the binary mode.
    AnsweringView view(
        rig.loop, Replies({{vorrin::kHpOutput, "GGA,MONITOR"}, {vorrin::kHpOutputQ5AsQ2, "Yes"}}));
    rig.user.InDialog(dlg::kHpOutputFormats)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetRadioIndex(ctl::kHpNmeaFormats), 1);
            EXPECT_TRUE(d.GetCheck(ctl::kHpOutputGga));  // kept, though disabled
            EXPECT_FALSE(d.IsEnabled(ctl::kHpOutputGga));
            EXPECT_TRUE(d.IsEnabled(ctl::kHpOutputMonitor));
            EXPECT_TRUE(d.GetCheck(ctl::kHpForceQ5AsQ2));
        })
        .Click(ctl::kHpNmeaFormats)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.IsEnabled(ctl::kHpOutputGga));
            EXPECT_FALSE(d.IsEnabled(ctl::kHpOutputMonitor));
        })
        .Click(ctl::kHpBinaryFormats)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kHpOutputMessages, &view), modal_result::kOk);
    ASSERT_EQ(view.answered.size(), 2U);
    // GGA is still ticked when OK is pressed, but only the boxes of the selected mode count, so
    // the output command carries MONITOR alone.
    EXPECT_EQ(testing::Describe(*view.answered[1]),
              (Lines{"HPOUTPUT =MONITOR", "HPOUTPUTQ5ASQ2 =Yes", "HPRESETGPS"}));
}

// While the set is out neither OK nor Cancel can be pressed: a second OK would send a second set
// and a second reset of the GPS.
TEST(HpControls, TheOutputSetLocksOkAndCancel) {
    // The receiver takes 200 ms to answer, which leaves time to look at the buttons while the set
    // is still on its way.
    DialogRig rig({"vorrin", "hp", {}, {}}, {200, false});
    rig.Identify();
    rig.user.InDialog(dlg::kHpOutputFormats)
        .WaitUntilEnabled(kIdOk)
        .Press(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(kIdOk));
            EXPECT_FALSE(d.IsEnabled(kIdCancel));
        });
    // The dialog closes by itself with OK once the set has been answered; the script holds no step
    // for that.
    EXPECT_EQ(rig.RunLeavingSteps(cmd::kHpOutputMessages), modal_result::kOk);
    EXPECT_EQ(rig.Written(), (Lines{"HPOUTPUT\\r", "HPOUTPUTQ5ASQ2\\r", "HPOUTPUT=GGA,VTG\\r",
                                    "HPOUTPUTQ5ASQ2=No\\r", "HPRESETGPS\\r"}));
}

TEST(HpControls, AFailedQueryShowsTheDialogsOwnMessage) {
    const struct {
        int command, error;
    } cases[] = {
        {cmd::kHpGpsReceiver, str::kCouldNotGetSetHpReceiverType},
        {cmd::kHpGpsDataRate, str::kCouldNotGetSetHpBitRate},
        {cmd::kHpFixRate, str::kCouldNotGetSetHpFixRate},
        {cmd::kHpOutputMessages, str::kCouldNotGetSetHpOutputMessages},
        {cmd::kHpVersion, str::kCouldNotGetHpVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        DialogRig rig({"vorrin", "hp", {}, {}});
        // The query group comes back as timed out. No dialog steps are scripted, since the failure
        // shows the message and ends the dialog without any input.
        AnsweringView view(rig.loop, Replies({}), nullptr, group_result::kTimeout);
        rig.user.AnswerMessageBox(c.error, modal_result::kOk);
        EXPECT_EQ(rig.Run(c.command, &view), modal_result::kCancel);
    }
}

// ---- Recording ----

TEST(HpControls, RecordingShowsTheDefaultsAndRecordsTheResetToo) {
    // While recording there is no receiver to ask, so the dialogs start from their own defaults.
    // The receiver type has none and must be clicked; the bit rate and the fix rate are recorded
    // as 38400 and 1 without a touch; the outputs start with no mode selected, which is recorded
    // as None and No.
    const struct {
        int command, dialog;
        std::function<void(ScriptedUser::DialogSteps&)> play;
        Lines recorded;
    } cases[] = {
        {cmd::kHpGpsReceiver,
         dlg::kHpReceiver,
         [](ScriptedUser::DialogSteps& s) {
             s.Inspect([](const DialogModel& d) {
                  EXPECT_EQ(d.GetRadioIndex(ctl::kHpReceiverT4k), -1);
              }).Click(ctl::kHpReceiverT4k + 2);
         },
         {"HPRCVR =OEM4", "HPRESETGPS"}},
        {cmd::kHpGpsDataRate,
         dlg::kHpBitRate,
         [](ScriptedUser::DialogSteps&) {},
         {"HPRCVRRATE =38400", "HPRESETGPS"}},
        {cmd::kHpFixRate,
         dlg::kHpFixRate,
         [](ScriptedUser::DialogSteps&) {},
         {"HPRATE =1", "HPRESETGPS"}},
        {cmd::kHpOutputMessages,
         dlg::kHpOutputFormats,
         [](ScriptedUser::DialogSteps& s) {
             s.Inspect([](const DialogModel& d) {
                 EXPECT_EQ(d.GetRadioIndex(ctl::kHpNmeaFormats), -1);
                 EXPECT_FALSE(d.IsEnabled(ctl::kHpOutputGga));
             });
         },
         {"HPOUTPUT =None", "HPOUTPUTQ5ASQ2 =No", "HPRESETGPS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        DialogRig rig({"vorrin", "", {}, {}});
        auto macro = rig.MacroView();
        auto steps = rig.user.InDialog(c.dialog);
        // OK is usable from the start, with no wait as in the live test, because no query is
        // outstanding.
        steps.Inspect([](const DialogModel& d) { EXPECT_TRUE(d.IsEnabled(kIdOk)); });
        c.play(steps);
        steps.Press(kIdOk);
        EXPECT_EQ(rig.Run(c.command, macro.get()), modal_result::kOk);
        // The setting and its reset are recorded as one group, so that playback cannot get one
        // without the other.
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c.recorded);
    }
}

TEST(HpControls, TheVersionIsNotOnTheMacroMenu) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    // The second check is the counterpart: the macro view does take the HP output dialog, so it is
    // the version dialog alone that this test shows to be turned away.
    EXPECT_FALSE(ViewHandles(*macro, *FindDialogRoute(cmd::kHpVersion)));
    EXPECT_TRUE(ViewHandles(*macro, *FindDialogRoute(cmd::kHpOutputMessages)));
}

}  // namespace
}  // namespace vadoreru
