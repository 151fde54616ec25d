// CANBUS Mode against simulated receivers of several firmware lines: older firmware knows only
// on and off, and takes "on" for the Deere protocol.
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

using testing::DialogRig;
using Lines = std::vector<std::string>;

// GetRadioIndex(kOff) counts from this first button, so Off is 0, Deere is 1 and Claas is 2, with
// -1 for no button chosen. The other two ids are worked out from it, so the three controls must
// keep consecutive ids in this order.
constexpr int kOff = ctl::kCanbusOff;
constexpr int kDeere = ctl::kCanbusOff + 1;
constexpr int kClaas = ctl::kCanbusOff + 2;

// The double backslash is deliberate: the wire tap writes a carriage return as the two characters
// \r, and these lines are compared with its transcript.
const Lines kMaintenanceQuery{"PW=0\\r", "MAINT=ON\\r", "MTCANBUS\\r", "MAINT=OFF\\r"};

Lines MaintenanceSet(const std::string& line) {
    return {"PW=0\\r", "MAINT=ON\\r", line, "MAINT=OFF\\r"};
}

Lines Joined(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The user's steps are queued first and played back once Run opens the dialog. The refusal leaves
// the dialog open with the focus on Claas, so the second InDialog goes on in the same one.
TEST(CanbusMode, OnOffFirmwareShowsOnAsDeereAndRefusesClaas) {
    DialogRig rig({"vorrin", "", {"firmware=01.02.22", "vorrin-value=MTCANBUS=ON"}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kCanbusMode)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(kOff), 1); })
        .Click(kClaas)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kFeatureNotSupportedByFirmware, modal_result::kOk);
    rig.user.InDialog(dlg::kCanbusMode)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), kClaas); })
        .Click(kDeere)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kCanbusMode), modal_result::kOk);
    // The comparison covers everything written during the run, so it also proves that the refused
    // Claas press sent nothing.
    EXPECT_EQ(rig.Written(), Joined(kMaintenanceQuery, MaintenanceSet("MTCANBUS=ON\\r")));
    EXPECT_EQ(rig.user.MessageBoxesSeen().at(0).text,
              "This feature is not supported in the Vorrin Firmware that is currently operating.");
}

// Which words the firmware knows, and whether it needs maintenance mode for them.
TEST(CanbusMode, TheFirmwareDecidesTheWordsAndTheGroupShape) {
    // The versions sit in pairs on each side of a change. 02.05.09 works without maintenance mode
    // and 02.05.08 needs it; 02.02.23 takes the names and 02.02.22 takes ON. 01.02.23 takes names
    // too, although the higher 02.00.00 does not, so one "newer than" comparison cannot decide the
    // words.
    const struct {
        const char* firmware;
        const char* value;  // what the receiver holds
        int shown;          // the button it shows as
        int chosen;
        Lines written;
    } cases[] = {
        {"02.13.03", "DEERE", 1, kClaas, {"MTCANBUS\\r", "MTCANBUS=CLAAS\\r"}},
        {"02.05.09", "CLAAS", 2, kOff, {"MTCANBUS\\r", "MTCANBUS=OFF\\r"}},
        {"02.05.08", "OFF", 0, kDeere,
         Joined(kMaintenanceQuery, MaintenanceSet("MTCANBUS=DEERE\\r"))},
        {"02.02.23", "OFF", 0, kClaas,
         Joined(kMaintenanceQuery, MaintenanceSet("MTCANBUS=CLAAS\\r"))},
        {"02.02.22", "OFF", 0, kDeere, Joined(kMaintenanceQuery, MaintenanceSet("MTCANBUS=ON\\r"))},
        {"02.00.00", "ON", 1, kOff, Joined(kMaintenanceQuery, MaintenanceSet("MTCANBUS=OFF\\r"))},
        {"01.02.23", "DEERE", 1, kClaas,
         Joined(kMaintenanceQuery, MaintenanceSet("MTCANBUS=CLAAS\\r"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.value);
        DialogRig rig({"vorrin",
                       "",
                       {std::string("firmware=") + c.firmware,
                        std::string("vorrin-value=MTCANBUS=") + c.value},
                       {}});
        rig.Identify();
        rig.user.InDialog(dlg::kCanbusMode)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(kOff), c.shown); })
            .Click(c.chosen)
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kCanbusMode), modal_result::kOk);
        // Written starts at the latest Run, so the lines Identify caused are not in the
        // comparison.
        EXPECT_EQ(rig.Written(), c.written);
    }
}

// Current firmware answers with a mode's name; an answer naming none selects no button, and OK
// then asks for one.
TEST(CanbusMode, AnAnswerNamingNoModeSelectsNothing) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // Created after Identify, so the document it lends the dialog already holds the firmware
    // version that decides how the answer is read.
    testing::AnsweringView view(rig.loop, testing::Replies({{vorrin::kCanbusOutput, "ON"}}),
                                rig.doc.get());
    rig.user.InDialog(dlg::kCanbusMode)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(kOff), -1); })
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kCanbusMode).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kCanbusMode, &view), modal_result::kCancel);
    // One group was answered, the query: pressing OK with no button chosen posted no set.
    EXPECT_EQ(view.answered.size(), 1U);
}

}  // namespace
}  // namespace vadoreru
