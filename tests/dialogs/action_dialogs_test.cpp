// The receiver actions: factory defaults (answered "Y" in the same group, the PC following the
// receiver to its factory line setting), reset, clearing the VBS tables, program mode, and what
// a macro view records for them.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/receiver_action_support.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using testing::Lines;

// "FD" ends on the receiver's question and "Y" answers it: only then does the dialog end with OK
// and the PC follow the receiver to 9600 baud, where it is found again.
TEST(FactoryDefaults, AVorrinConfirmsAndThePcFollowsItTo9600Baud) {
    DialogRig rig({"vorrin", "", {"baud=19200"}, {}});
    rig.Identify();
    const std::size_t mark = rig.tap->transcript.size();
    rig.user.InDialog(dlg::kFactoryDefaults)
        .Inspect([](const DialogModel& d) {
            EXPECT_TRUE(d.IsEnabled(kIdOk));
            EXPECT_TRUE(d.State(kIdCancel).defaultButton);
        })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kFactoryDefaults), modal_result::kOk);
    EXPECT_EQ(testing::Sent(*rig.tap, mark), (Lines{"FD\\r", "Y\\r"}));
    EXPECT_EQ(testing::Sent(*rig.tap, mark, '!'), (Lines{"open 9600"}));
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 9600);
    EXPECT_EQ(rig.doc->GetLineSettings().portName, "ttySIM0");
    EXPECT_EQ(rig.Engine().PollPhase(), 0);
    testing::ReadAgain(rig);
}

// Refused at "Y" (or at "FD"): the receiver kept its settings, so nothing changes on the PC's side
// either: message 45 and Cancel.
TEST(FactoryDefaults, ARefusalShowsTheErrorAndLeavesTheLineAlone) {
    for (const char* fault : {"refuse:Y", "refuse:FD"}) {
        SCOPED_TRACE(fault);
        DialogRig rig({"vorrin", "", {}, {fault}});
        rig.Identify();
        const std::size_t mark = rig.tap->transcript.size();
        rig.user.InDialog(dlg::kFactoryDefaults).Press(kIdOk);
        rig.user.AnswerMessageBox(str::kCouldNotSetFactoryDefaults, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kFactoryDefaults), modal_result::kCancel);
        EXPECT_TRUE(testing::Sent(*rig.tap, mark, '!').empty());
        EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 19200);
    }
}

// A Zemba takes its one sentence, and its line is not changed.
TEST(FactoryDefaults, AZembaTakesItsSentenceAndKeepsItsLine) {
    DialogRig rig({"zemba", "", {}, {}});
    rig.Identify();
    const std::size_t mark = rig.tap->transcript.size();
    rig.user.InDialog(dlg::kFactoryDefaults).Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kFactoryDefaults), modal_result::kOk);
    const Lines sent = testing::Sent(*rig.tap, mark);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_TRUE(sent[0].starts_with("$PSLIS,LBR,FACTORYDEFAULTS*")) << sent[0];
    EXPECT_TRUE(testing::Sent(*rig.tap, mark, '!').empty());
}

// Recording: the macro's family decides what is recorded; for a family with no factory defaults
// nothing is recorded and the dialog stays until cancelled.
TEST(FactoryDefaults, AMacroRecordsItsFamilysCommands) {
    struct Case {
        int family;
        Lines recorded;
    };
    const Case cases[] = {
        {family::kVorrin, {"FD", "Y"}},
        {family::kZemba, {"$PSLIS,LBR,FACTORYDEFAULTS"}},
        {family::kOstrelMkIV, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        DialogRig rig({"vorrin", "", {}, {}});
        auto macro = rig.MacroView(c.family);
        auto steps = rig.user.InDialog(dlg::kFactoryDefaults);
        steps.Press(kIdOk);
        if (c.recorded.empty()) {
            steps
                .Inspect([](const DialogModel& d) {
                    EXPECT_TRUE(d.IsEnabled(kIdOk));  // still there, nothing sent
                })
                .Press(kIdCancel);
        }
        const int result = rig.Run(cmd::kFactoryDefaults, macro.get());
        EXPECT_EQ(result, c.recorded.empty() ? modal_result::kCancel : modal_result::kOk);
        EXPECT_TRUE(rig.Written().empty());
        if (c.recorded.empty()) {
            EXPECT_TRUE(macro->Recorded().empty());
        } else {
            ASSERT_EQ(macro->Recorded().size(), 1U);
            EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c.recorded);
        }
    }
}

// Above 02.05.04 the reset needs no maintenance mode; up to it, the reset takes the place of
// "MAINT=OFF". Either way the echo is turned off again and the status read afresh.
TEST(ResetReceiver, FirmwareDecidesTheGroupAndTheStatusIsReadAgain) {
    struct Case {
        const char* firmware;
        Lines written;
    };
    const Case cases[] = {
        {"02.05.04", {"PW=0\\r", "MAINT=ON\\r", "MTRESET\\r", "EO=OFF\\r"}},
        {"02.05.05", {"MTRESET\\r", "EO=OFF\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        const std::size_t mark = rig.tap->transcript.size();
        rig.user.InDialog(dlg::kResetReceiver)
            .Inspect([](const DialogModel& d) { EXPECT_TRUE(d.State(kIdOk).defaultButton); })
            .Press(kIdOk);
        // The receiver takes a while to restart; the dialog waits for it, locked.
        rig.user.AnswerMessageBox(0, modal_result::kOk);
        EXPECT_EQ(testing::RunThenShowBox(rig, cmd::kResetReceiver), modal_result::kOk);
        EXPECT_EQ(testing::Sent(*rig.tap, mark), c.written);
        EXPECT_EQ(rig.Engine().PollPhase(), 0);
    }
}

TEST(ClearVbsTables, MaintenanceBelow020509AndPlainFromIt) {
    struct Case {
        const char* firmware;
        Lines written;
    };
    const Case cases[] = {
        {"02.05.08", {"PW=0\\r", "MAINT=ON\\r", "MTVBS RESET\\r", "MAINT=OFF\\r"}},
        {"02.05.09", {"MTVBS RESET\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kClearVbsTables).Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kClearVbsTables), modal_result::kOk);
        EXPECT_EQ(rig.Written(), c.written);
    }
}

TEST(ReceiverActions, ARefusalShowsTheActionsError) {
    struct Case {
        int command;
        int dialog;
        const char* fault;
        int error;
    };
    const Case cases[] = {
        {cmd::kResetReceiver, dlg::kResetReceiver, "refuse:MTRESET", str::kCouldNotResetReceiver},
        {cmd::kClearVbsTables, dlg::kClearVbsTables, "refuse:MTVBS RESET",
         str::kCouldNotResetVbsTables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        DialogRig rig({"vorrin", "", {}, {c.fault}});
        rig.Identify();
        rig.user.InDialog(c.dialog).Press(kIdOk);
        rig.user.AnswerMessageBox(c.error, modal_result::kOk);
        EXPECT_EQ(rig.Run(c.command), modal_result::kCancel);
    }
}

// A macro view records fixed groups for these two, without a dialog.
TEST(ReceiverActions, AMacroRecordsTheFixedGroupsWithoutADialog) {
    struct Case {
        int command;
        Lines recorded;
    };
    const Case cases[] = {
        {cmd::kResetReceiver, {"PW =0", "MAINT =ON", "MTRESET", "EO =OFF"}},
        {cmd::kClearVbsTables, {"PW =0", "MAINT =ON", "MTVBS RESET", "MAINT =OFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        DialogRig rig({"vorrin", "", {}, {}});
        auto macro = rig.MacroView();
        EXPECT_EQ(rig.Run(c.command, macro.get()), modal_result::kOk);
        rig.RunUntil([&] { return !macro->Recorded().empty(); }, 1000);
        ASSERT_EQ(macro->Recorded().size(), 1U);
        EXPECT_EQ(testing::Describe(*macro->Recorded()[0]), c.recorded);
    }
}

// The module and its options follow the model and the firmware; the confirmation goes with the
// command, and once the receiver has taken it the engine tells the view to close the receiver.
TEST(ProgramMode, ThePayloadFollowsModelAndFirmwareAndTheReceiverIsClosed) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        bool gps, fm, ignoreBreak;  // enabled
        bool tickIgnoreBreak;
        std::string written;
    };
    const Case cases[] = {
        {"12, current", {}, true, false, true, false, "PM=GPS\\rY\\r"},
        {"12, ignore break", {}, true, false, true, true, "PM=GPS NB\\rY\\r"},
        {"FM module only", {"model=Vorrin FM"}, false, true, true, false, "PM=FM\\rY\\r"},
        {"no break before 02.05.07",
         {"firmware=02.05.06", "model=Vorrin 8"},
         true,
         false,
         false,
         false,
         "PM=GPS\\rY\\r"},
        {"before 02.05.02",
         {"firmware=02.05.01", "model=Vorrin 8"},
         true,
         false,
         false,
         false,
         "PM=ON\\rY\\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogRig rig({"vorrin", "", c.settings, {}});
        rig.Identify();
        auto steps = rig.user.InDialog(dlg::kProgramMode);
        steps.Inspect([&](const DialogModel& d) {
            EXPECT_EQ(d.IsEnabled(ctl::kProgramModeGps), c.gps);
            EXPECT_EQ(d.IsEnabled(ctl::kProgramModeFm), c.fm);
            EXPECT_EQ(d.IsEnabled(ctl::kProgramModeIgnoreBreak), c.ignoreBreak);
            EXPECT_EQ(d.GetRadioIndex(ctl::kProgramModeGps), c.fm && !c.gps ? 1 : 0);
            EXPECT_TRUE(d.IsEnabled(kIdOk));
        });
        if (c.tickIgnoreBreak) steps.Click(ctl::kProgramModeIgnoreBreak);
        steps.Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kProgramMode), modal_result::kOk);
        rig.RunUntil([&] { return rig.host.programModeDone > 0; }, 5000);
        EXPECT_EQ(rig.host.programModeDone, 1);
        EXPECT_EQ(rig.Written(), (Lines{c.written}));
    }
}

}  // namespace
}  // namespace vadoreru
