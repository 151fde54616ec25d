// The software version switch against the simulated Vorrin: the areas offered, the switch, the
// identity read again, and the message when the receiver does not switch.
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru::testing {
namespace {

TEST(SoftwareSwitchTest, OffersTheOtherRunnableAreasAndSwitchesToTheChosenOne) {
    DialogRig rig({"vorrin", "vas", {}, {}});
    rig.Identify();
    const std::string before = rig.doc->firmwareVersion;
    rig.user.InDialog(dlg::kSoftwareVersionSwitch)
        .WaitUntilEnabled(kIdOk)
        .Inspect([&](const DialogModel& m) {
            EXPECT_EQ(m.GetText(ctl::kSwitchActiveArea), "1");
            EXPECT_EQ(m.GetText(ctl::kSwitchActiveVersion), before);
            // The kernel, the data area and the blank ones are not offered.
            ASSERT_EQ(m.GetCount(ctl::kSwitchAreaList), 1);
            EXPECT_EQ(m.GetItemText(ctl::kSwitchAreaList, 0), "2\t" + before.substr(0, 6) + "00");
        })
        .Select(ctl::kSwitchAreaList, 0)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kConfirmSoftwareSwitch, modal_result::kYes);
    EXPECT_EQ(rig.Run(cmd::kSwitchSoftwareVersion), modal_result::kOk);
    const auto written = rig.Written();
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written[0], "SD\\r");
    EXPECT_EQ(written[1], "SS=2\\r");
    EXPECT_EQ(written[2], "Y\\r");
    // The receiver runs the other software now, and the window says so.
    rig.RunUntil([&] { return rig.doc->firmwareVersion == before.substr(0, 6) + "00"; }, 30000);
    EXPECT_EQ(rig.doc->firmwareVersion, before.substr(0, 6) + "00");
}

TEST(SoftwareSwitchTest, NothingSelectedOrARefusedSwitchIsTold) {
    DialogRig rig({"vorrin", "", {}, {"refuse:Y"}});
    rig.Identify();
    rig.user.InDialog(dlg::kSoftwareVersionSwitch).WaitUntilEnabled(kIdOk).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kNoItemSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kSoftwareVersionSwitch).Select(ctl::kSwitchAreaList, 0).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kConfirmSoftwareSwitch, modal_result::kYes);
    rig.user.AnswerMessageBox(str::kCouldNotGetSetSoftwareVersion, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSwitchSoftwareVersion), modal_result::kCancel);
    EXPECT_EQ(rig.doc->firmwareVersion, "02.13.03");
}

}  // namespace
}  // namespace vadoreru::testing
