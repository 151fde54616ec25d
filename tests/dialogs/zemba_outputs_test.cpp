// The Zemba output configuration: what each port's reply shows, the port rule on every click,
// what Apply sends, and a visit with several applies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/codes.h"
#include "dialogs/zemba/output_ports.h"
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
using Lines = std::vector<std::string>;
using Z = ZembaOutput;

// The output format sentences that went on the wire, without their checksums (the status
// passes' own requests go on meanwhile).
Lines Sentences(const Lines& written) {
    Lines lines;
    for (const std::string& w : written) {
        if (w.find("LBR,FMT") != std::string::npos) lines.push_back(w.substr(0, w.find('*')));
    }
    return lines;
}

PortOutputs Of(std::initializer_list<Z> rows) {
    PortOutputs outputs{};
    for (Z r : rows)
        outputs[static_cast<std::size_t>(r)] = true;
    return outputs;
}

// ---- The rules on their own ----

TEST(ZembaOutputPorts, RepliesAreReadFieldByWholeField) {
    const struct {
        std::string reply;
        PortOutputs outputs;
    } cases[] = {
        {"B,VBS,RTCM", Of({Z::kVbs, Z::kRtcm})},
        {"", Of({})},               // a NAK
        {"A,VBSX", Of({Z::kVbs})},  // VBS is judged on three characters
        {"A,,HP,", Of({Z::kHp})},   // empty fields are no HP
        {"A,R,HPX,VB,GLONASSX", Of({})},
        {"B,GLONASS,RAW,NONE", Of({Z::kGlonass, Z::kRaw})},  // shown as reported
        {"b,vbs", Of({})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortOutputsOfReply(c.reply), c.outputs) << c.reply;
}

TEST(ZembaOutputPorts, ThePortRuleAfterEachClick) {
    const struct {
        PortOutputs before;  // with the clicked box already toggled
        Z clicked;
        PortOutputs after;
        bool cleared;
    } cases[] = {
        {Of({Z::kHp, Z::kVbs, Z::kGlonass}), Z::kHp, Of({Z::kHp}), true},
        {Of({Z::kHp, Z::kVbs}), Z::kVbs, Of({Z::kVbs}), true},
        {Of({}), Z::kHp, Of({}), false},  // HP unchecked: nothing else changes
        {Of({Z::kVbs}), Z::kHp, Of({Z::kVbs}), false},
        {Of({Z::kRaw, Z::kRtcm}), Z::kRaw, Of({Z::kRaw}), true},
        {Of({Z::kRaw, Z::kRtcm}), Z::kRtcm, Of({Z::kRtcm}), true},
        {Of({Z::kVbs, Z::kRtcm, Z::kGlonass}), Z::kGlonass, Of({Z::kVbs, Z::kRtcm, Z::kGlonass}),
         false},
        {Of({Z::kHp, Z::kRaw}), Z::kGlonass, Of({}), true},  // unchecked Glonass still clears
    };
    for (const auto& c : cases) {
        PortOutputs outputs = c.before;
        EXPECT_EQ(KeepPortRule(outputs, c.clicked), c.cleared);
        EXPECT_EQ(outputs, c.after);
    }
}

TEST(ZembaOutputPorts, PayloadsListTheStreamsInFixedOrder) {
    EXPECT_EQ(PortOutputsPayload('B', Of({Z::kHp})), "B,HP");
    EXPECT_EQ(PortOutputsPayload('A', Of({Z::kGlonass, Z::kVbs, Z::kRtcm})), "A,VBS,RTCM,GLONASS");
    EXPECT_EQ(PortOutputsPayload('A', Of({})), "A,NONE");
    EXPECT_EQ(PortOutputsPayload('B', Of({Z::kRaw})), "B,RAW");
}

// ---- The dialog against the simulated Zemba ----

TEST(ZembaOutputs, ShowsBothPortsAppliesSeveralTimesAndStaysOpen) {
    DialogRig rig({"zemba", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kZembaOutputConfiguration)
        .WaitUntilEnabled(ctl::kZembaCommandHp)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.GetCheck(ctl::kZembaCommandVbs));
            EXPECT_TRUE(d.GetCheck(ctl::kZembaDataRtcm));
            EXPECT_FALSE(d.GetCheck(ctl::kZembaDataHp));
            EXPECT_TRUE(d.IsEnabled(ctl::kZembaRawCaption));
            EXPECT_FALSE(d.IsEnabled(kIdOk));
        })
        .Click(ctl::kZembaDataGlonass)
        .Click(ctl::kZembaDataHp)  // clears RTCM and Glonass of the DATA port only
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.GetCheck(ctl::kZembaDataRtcm));
            EXPECT_FALSE(d.GetCheck(ctl::kZembaDataGlonass));
            EXPECT_TRUE(d.GetCheck(ctl::kZembaCommandVbs));
            EXPECT_TRUE(d.IsEnabled(kIdOk));
        })
        .Press(kIdOk)
        .WaitUntil("the set answered", [](const DialogModel& d) { return d.IsEnabled(kIdCancel); })
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(kIdOk));  // until the next click
            EXPECT_TRUE(d.GetCheck(ctl::kZembaDataHp));
        })
        .Click(ctl::kZembaCommandRaw)
        .Press(kIdOk)
        .WaitUntil("the second set answered",
                   [](const DialogModel& d) { return d.IsEnabled(kIdCancel); })
        .Press(kIdCancel);
    // "Exit" after an apply counts as OK.
    EXPECT_EQ(rig.Run(cmd::kZembaOutputConfiguration), modal_result::kOk);
    EXPECT_EQ(Sentences(rig.Written()),
              (Lines{"$PSLIQ,LBR,FMT,B", "$PSLIQ,LBR,FMT,A", "$PSLIS,LBR,FMT,B,VBS",
                     "$PSLIS,LBR,FMT,A,HP", "$PSLIS,LBR,FMT,B,RAW", "$PSLIS,LBR,FMT,A,HP"}));
}

// A port without outputs may be reported as "A,NONE", "A," or "A": each reads as a port that was
// read and carries nothing, so the next apply sends it as it is.
TEST(ZembaOutputs, EveryFormOfAPortWithoutOutputsReadsAsNone) {
    for (const char* form : {"none", "empty", "letter"}) {
        SCOPED_TRACE(form);
        DialogRig rig({"zemba", "", {std::string("no-outputs=") + form}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kZembaOutputConfiguration)
            .WaitUntilEnabled(ctl::kZembaDataRtcm)
            .Click(ctl::kZembaDataRtcm)
            .Press(kIdOk)
            .WaitUntil("the set answered", [](const DialogModel& d) { return !d.IsEnabled(kIdOk); })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kZembaOutputConfiguration), modal_result::kOk);
        rig.user.InDialog(dlg::kZembaOutputConfiguration)
            .WaitUntilEnabled(ctl::kZembaDataRtcm)
            .Inspect([](const DialogModel& d) {
                for (int box : {ctl::kZembaDataHp, ctl::kZembaDataVbs, ctl::kZembaDataRtcm,
                                ctl::kZembaDataGlonass, ctl::kZembaDataRaw})
                    EXPECT_FALSE(d.GetCheck(box)) << box;
                EXPECT_TRUE(d.GetCheck(ctl::kZembaCommandVbs));
            })
            .Click(ctl::kZembaCommandHp)
            .Press(kIdOk)
            .WaitUntil("the set answered", [](const DialogModel& d) { return !d.IsEnabled(kIdOk); })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(cmd::kZembaOutputConfiguration), modal_result::kOk);
        EXPECT_EQ(Sentences(rig.Written()),
                  (Lines{"$PSLIQ,LBR,FMT,B", "$PSLIQ,LBR,FMT,A", "$PSLIS,LBR,FMT,B,HP",
                         "$PSLIS,LBR,FMT,A,NONE"}));
    }
}

TEST(ZembaOutputs, RowsWaitForTheReplyButExitDoesNot) {
    DialogRig rig({"zemba", "", {}, {}}, {300, false});
    rig.Identify();
    rig.user.InDialog(dlg::kZembaOutputConfiguration)
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(ctl::kZembaCommandHp));
            EXPECT_FALSE(d.IsEnabled(ctl::kZembaHpCaption));
            EXPECT_FALSE(d.IsEnabled(kIdOk));
            EXPECT_TRUE(d.IsEnabled(kIdCancel));
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kZembaOutputConfiguration), modal_result::kCancel);
    // The answer that comes after the window went is dropped with it.
    rig.RunUntil([] { return false; }, 2000);
}

// A port the receiver did not report (a NAK) is left alone unless the user changes it: sending
// "NONE" for it would switch its outputs off.
TEST(ZembaOutputs, AnUnreadPortIsNotSwitchedOff) {
    DialogRig rig({"zemba", "", {}, {}});
    AnsweringView view(rig.loop, [](CVrnCmdArray& group) {
        for (int i = 0; i < group.GetCount(); ++i) {
            CVrnCmd& c = group.GetAt(i);
            if (c.code == zemba::kOutputFormat && c.payload.View() == ",B") c.reply.SetText("B,HP");
        }
    });
    rig.user.InDialog(dlg::kZembaOutputConfiguration)
        .WaitUntilEnabled(ctl::kZembaCommandHp)
        .Click(ctl::kZembaCommandVbs)
        .Press(kIdOk)
        .WaitUntil("the set answered", [](const DialogModel& d) { return d.IsEnabled(kIdCancel); })
        .Click(ctl::kZembaDataRtcm)
        .Press(kIdOk)
        .WaitUntil("the second set answered",
                   [](const DialogModel& d) { return d.IsEnabled(kIdCancel); })
        .Click(ctl::kZembaDataRtcm)
        .Press(kIdOk)
        .WaitUntil("the third set answered",
                   [](const DialogModel& d) { return d.IsEnabled(kIdCancel); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kZembaOutputConfiguration, &view), modal_result::kOk);
    ASSERT_EQ(view.answered.size(), 4U);
    EXPECT_EQ(testing::Describe(*view.answered[1]), (Lines{"$PSLIS,LBR,FMT, B,VBS"}));
    EXPECT_EQ(testing::Describe(*view.answered[2]),
              (Lines{"$PSLIS,LBR,FMT, B,VBS", "$PSLIS,LBR,FMT, A,RTCM"}));
    // Once applied, the DATA port's state is known and goes out with every apply.
    EXPECT_EQ(testing::Describe(*view.answered[3]),
              (Lines{"$PSLIS,LBR,FMT, B,VBS", "$PSLIS,LBR,FMT, A,NONE"}));
}

TEST(ZembaOutputs, AFailedGroupEndsTheDialogWithItsMessage) {
    DialogRig rig({"zemba", "", {}, {}});
    AnsweringView view(
        rig.loop, [](CVrnCmdArray&) {}, nullptr, group_result::kRefused);
    rig.user.AnswerMessageBox(str::kCouldNotGetSetZembaOutputs, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kZembaOutputConfiguration, &view), modal_result::kCancel);
}

}  // namespace
}  // namespace vadoreru
