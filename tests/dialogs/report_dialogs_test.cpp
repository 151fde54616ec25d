// The configuration report and the self-test: long answers read whole from their bytes, the
// self-test's steps around the dialog (the question, the longer time-out, the factory line
// setting and back), and their failures.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "dialogs/vorrin/config_report.h"
#include "dialogs/vorrin/self_test.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/receiver_action_support.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using testing::Lines;

std::string ConfigurationShown(DialogRig& rig) {
    std::string shown;
    rig.user.InDialog(dlg::kConfigurationReport)
        .WaitUntilEnabled(kIdCancel)
        .Inspect([&](const DialogModel& d) { shown = d.GetText(ctl::kConfigurationEdit); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kReceiverConfiguration), modal_result::kCancel);
    EXPECT_EQ(rig.Written(), (Lines{"CONFIG\\r"}));
    return shown;
}

TEST(ConfigurationReport, ShowsTheWholeReportLineByLine) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    EXPECT_EQ(ConfigurationShown(rig),
              "Memory: 2mb program and 4mb buffer\r\nModel: Vorrin 12\r\nGPS type: G12_10HZ\r\n"
              "Options: VBS VRC FM\r\nCommand port: 9600,8,N,1");
}

// A report of 85 lines and some 2700 bytes comes in bursts: it is no run-away answer, and it is
// shown to its last line, past the 2048 characters of a reply's text view.
TEST(ConfigurationReport, ALongReportIsShownWhole) {
    DialogRig rig({"vorrin", "", {"config-lines=80"}, {}});
    rig.Identify();
    const std::string shown = ConfigurationShown(rig);
    EXPECT_GT(shown.size(), 2048U);
    EXPECT_TRUE(shown.ends_with("\r\nRecord 080: calibration 1080 good")) << shown;
    EXPECT_TRUE(rig.host.notices.empty());
}

// A report that runs past even the long answers' bound is cut off: the user is told it was too
// long, then the dialog's own error ends it.
TEST(ConfigurationReport, AReportPastItsBoundIsToldTooLong) {
    DialogRig rig({"vorrin", "", {"config-lines=2100"}, {}});
    rig.Identify();
    // The status window's own reading of the report was cut off too (quietly); what was still to
    // come of it has to pass before the dialog's own report is asked.
    rig.driver.RunFor(5000);
    testing::ReadAgain(rig);
    rig.user.InDialog(dlg::kConfigurationReport).Inspect([](const DialogModel&) {});
    rig.user.AnswerMessageBox(str::kCouldNotGetConfiguration, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kReceiverConfiguration), modal_result::kCancel);
    EXPECT_EQ(rig.host.notices,
              (Lines{"The receiver's reply to CONFIG is too long: it was cut off and the command "
                     "failed."}));
}

TEST(ConfigurationReport, ReportTextEndsEachLineWithCrLf) {
    EXPECT_EQ(ReportText("A\rB\r\rC"), "A\r\nB\r\n\r\nC");
    EXPECT_EQ(ReportText(""), "");
}

TEST(SelfTestLines, CutAtEachCarriageReturn) {
    struct Case {
        std::string reply;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"A\rB\r", {"A", "B"}},
        {"A\r\rB\r", {"A", "", "B"}},
        // Text after the last CR loses its last character.
        {"A\rBC", {"A", "B"}},
        {"X", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(SelfTestLines(c.reply), c.lines);
    }
}

// The view asks first, runs the test at the factory line setting (the port is opened again at
// 9600 baud once the test command has gone) with a longer time-out, lists the results, asks for
// the power cycle, then goes back to its own line setting and reads the receiver afresh.
TEST(SelfTest, RunsAtTheFactoryLineSettingAndListsTheResults) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    const std::size_t mark = rig.tap->transcript.size();
    rig.user.AnswerMessageBox(str::kConfirmSelfTest, modal_result::kYes);
    rig.user.InDialog(dlg::kSelfTestResults)
        .Inspect([&](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(kIdCancel));
            EXPECT_EQ(rig.Engine().ResponseTimeoutMs(), 15000);
            EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 9600);
            EXPECT_EQ(rig.doc->GetLineSettings().portName, "ttySIM0");
        })
        .WaitUntilEnabled(kIdCancel)
        .Inspect([&](const DialogModel& d) {
            const ControlState& list = d.State(ctl::kSelfTestList);
            Lines shown;
            for (const ListEntry& e : list.entries)
                shown.push_back(e.text);
            EXPECT_EQ(shown, (Lines{"Self test started", "RAM test passed", "Flash checksum passed",
                                    "Demodulator loop-back passed", "Serial ports passed",
                                    "GPS interface passed", "Self test completed."}));
            EXPECT_TRUE(list.fixedPitch);
            EXPECT_EQ(list.horizontalExtent, CVrnSelfTestDlg::kListExtentCharacters);
            EXPECT_TRUE(rig.doc->firmwareVersion.empty());  // the identity is read again
        })
        .Press(kIdCancel);
    rig.user.AnswerMessageBox(str::kPowerfailReceiver, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSelfTest), modal_result::kCancel);
    EXPECT_EQ(testing::Sent(*rig.tap, mark), (Lines{"MTFACTORY TEST\\r"}));
    EXPECT_EQ(testing::Sent(*rig.tap, mark, '!'), (Lines{"open 9600", "open 19200"}));
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 19200);
    EXPECT_EQ(rig.Engine().ResponseTimeoutMs(), 10000);
    EXPECT_FALSE(rig.view->DialogOpen());
    EXPECT_EQ(rig.Engine().PollPhase(), 0);
    testing::ReadAgain(rig);  // and the receiver is found again
}

// Firmware above 02.05.04 tests plainly; up to it, the test takes the place of "MAINT=OFF".
TEST(SelfTest, FirmwareDecidesTheGroup) {
    struct Case {
        const char* firmware;
        Lines written;
    };
    const Case cases[] = {
        {"02.05.04", {"PW=0\\r", "MAINT=ON\\r", "MTFACTORY TEST\\r"}},
        {"02.05.05", {"MTFACTORY TEST\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        rig.user.AnswerMessageBox(str::kConfirmSelfTest, modal_result::kYes);
        rig.user.InDialog(dlg::kSelfTestResults)
            .WaitUntilEnabled(kIdCancel)
            .Inspect([](const DialogModel& d) {
                EXPECT_EQ(d.GetItemText(ctl::kSelfTestList, 1), "RAM test passed");
            })
            .Press(kIdCancel);
        rig.user.AnswerMessageBox(str::kPowerfailReceiver, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kSelfTest), modal_result::kCancel);
        EXPECT_EQ(rig.Written(), c.written);
    }
}

// Sixty results come one by one: no run-away answer, every line listed.
TEST(SelfTest, SixtyResultsAreAllListed) {
    DialogRig rig({"vorrin", "", {"self-test-lines=60"}, {}});
    rig.Identify();
    rig.user.AnswerMessageBox(str::kConfirmSelfTest, modal_result::kYes);
    rig.user.InDialog(dlg::kSelfTestResults)
        .WaitUntilEnabled(kIdCancel)
        .Inspect([](const DialogModel& d) {
            ASSERT_EQ(d.GetCount(ctl::kSelfTestList), 62);
            EXPECT_EQ(d.GetItemText(ctl::kSelfTestList, 60), "Test 60 passed");
        })
        .Press(kIdCancel);
    rig.user.AnswerMessageBox(str::kPowerfailReceiver, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSelfTest), modal_result::kCancel);
    EXPECT_TRUE(rig.host.notices.empty());
}

TEST(SelfTest, NoToTheQuestionDoesNothing) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.AnswerMessageBox(str::kConfirmSelfTest, modal_result::kNo);
    EXPECT_EQ(rig.Run(cmd::kSelfTest), modal_result::kCancel);
    EXPECT_TRUE(rig.Written().empty());
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 19200);
    EXPECT_FALSE(rig.view->DialogOpen());
}

// A refused test, or one whose results never come, gives message 47; the view still asks for the
// power cycle and goes back to its line setting. Unanswered, it ends after the self-test's 15 s
// instead of leaving the dialog locked for ever.
TEST(SelfTest, ARefusedOrUnansweredTestShowsItsErrorAndTheLineComesBack) {
    struct Case {
        const char* fault;
        std::int64_t atLeastMs;
    };
    const Case cases[] = {{"refuse:MTFACTORY TEST", 0}, {"drop:MTFACTORY TEST", 15000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        DialogRig rig({"vorrin", "", {}, {c.fault}});
        rig.Identify();
        const std::int64_t start = rig.clock.NowMs();
        rig.user.AnswerMessageBox(str::kConfirmSelfTest, modal_result::kYes);
        // (A refusal comes before the dialog has waited for anything.)
        if (c.atLeastMs > 0) {
            rig.user.InDialog(dlg::kSelfTestResults).Inspect([](const DialogModel& d) {
                EXPECT_FALSE(d.IsEnabled(kIdCancel));
            });
        }
        rig.user.AnswerMessageBox(str::kCouldNotInitiateSelfTest, modal_result::kOk);
        rig.user.AnswerMessageBox(str::kPowerfailReceiver, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kSelfTest), modal_result::kCancel);
        EXPECT_GE(rig.clock.NowMs() - start, c.atLeastMs);
        EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 19200);
        EXPECT_EQ(rig.Engine().ResponseTimeoutMs(), 10000);
    }
}

}  // namespace
}  // namespace vadoreru
