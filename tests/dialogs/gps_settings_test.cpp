// The dialogs of the receiver's internal GPS: position fix rate, GPS type and the interface
// control lines, against the simulated receiver.
#include <gtest/gtest.h>

#include <array>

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

constexpr std::array<int, 5> kRates{ctl::kFixRate1Hz, ctl::kFixRate2Hz, ctl::kFixRate5Hz,
                                    ctl::kFixRate10Hz, ctl::kFixRate20Hz};
constexpr std::array<int, 4> kLines{ctl::kGpsLine1, ctl::kGpsLine2, ctl::kGpsLine3, ctl::kGpsLine4};

TEST(FixRate, TwoAndAHalfHertzShowsAsTwoAndIsWrittenAsTwo) {
    DialogRig rig({"vorrin", "", {"vorrin-value=FIXRATE=2.5"}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kFixRate)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetRadioIndex(ctl::kFixRate1Hz), 1); })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kGpsFixRate), modal_result::kOk);
    EXPECT_EQ(rig.Written(), (Lines{"FIXRATE\\r", "FIXRATE=2.0\\r"}));
}

// A GPS is offered only the rates it can reach; a 20 Hz G12 is not taken for a 2 Hz one.
TEST(FixRate, TheGpsTypeDisablesTheRatesItCannotReach) {
    const struct {
        const char* gpsType;
        std::array<bool, 5> enabled;
    } cases[] = {
        {"ALLSTAR2", {true, true, false, false, false}},
        {"G12_5HZ", {true, true, true, false, false}},
        {"G12_10HZ", {true, true, true, true, false}},
        {"G12_20HZ", {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gpsType);
        DialogRig rig({"vorrin", "", {std::string("gps-type=") + c.gpsType}, {}});
        rig.Identify();
        ASSERT_EQ(rig.doc->gpsType, c.gpsType);
        rig.user.InDialog(dlg::kFixRate)
            .WaitUntilEnabled(kIdOk)
            .Inspect([&](const DialogModel& d) {
                for (std::size_t i = 0; i < kRates.size(); ++i) {
                    EXPECT_EQ(d.IsEnabled(kRates[i]), c.enabled[i]) << "button " << i;
                }
            })
            .Click(ctl::kFixRate2Hz)
            .Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kGpsFixRate), modal_result::kOk);
        EXPECT_EQ(rig.Written(), (Lines{"FIXRATE\\r", "FIXRATE=2.0\\r"}));
    }
}

// The receiver is reset to take a new type, so a text its quoted payload cannot carry is refused
// before anything is sent.
TEST(GpsType, ATextTheReceiverCannotTakeIsRefusedBeforeTheReset) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kGpsType)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kGpsTypeEdit), "G12_10HZ"); })
        .Type(ctl::kGpsTypeEdit, "  ")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kGpsType).Type(ctl::kGpsTypeEdit, "G12\"5HZ").Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kGpsType).Type(ctl::kGpsTypeEdit, "G12\r5HZ").Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kGpsType)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kGpsTypeEdit); })
        .Type(ctl::kGpsTypeEdit, "g12_5hz")
        .Press(kIdOk)
        // The dialog waits, locked, while the receiver resets; the user waits with it until the
        // dialog ends.
        .WaitUntil("the dialog to end", [](const DialogModel&) { return false; });
    EXPECT_EQ(rig.RunLeavingSteps(cmd::kGpsType), modal_result::kOk);
    EXPECT_EQ(rig.Written(), (Lines{"MTGPSTYPE\\r", "PW=0\\r", "MAINT=ON\\r",
                                    "MTGPSTYPE=\"G12_5HZ\"\\r", "MTRESET\\r"}));

    // The status is read again from the start, and shows the new type.
    EXPECT_EQ(rig.Engine().PollPhase(), 0);
    rig.RunUntil([&] { return rig.Engine().PollPhase() == 3 && !rig.Engine().Busy(); });
    EXPECT_EQ(rig.doc->gpsType, "G12_5HZ");
}

TEST(GpsType, AFailedSetLeavesTheStatusAlone) {
    DialogRig rig({"vorrin", "", {}, {"refuse:MTRESET"}});
    rig.Identify();
    rig.user.InDialog(dlg::kGpsType)
        .WaitUntilEnabled(kIdOk)
        .Type(ctl::kGpsTypeEdit, "ALLSTAR5")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kCouldNotGetSetGpsType, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kGpsType), modal_result::kCancel);
    EXPECT_EQ(rig.Engine().PollPhase(), 3);
}

// Read as 0, 0, 0, 0 the lines name the disabled or external GPS, whose own pattern is
// 0, 0, 0, 1; the boxes keep the zeros, and OK writes them back as they were.
TEST(GpsInterfaceLines, AllLinesOffShowAsDisabledWithTheZerosKept) {
    DialogRig rig({"vorrin",
                   "",
                   {"vorrin-value=MTGPS1=0", "vorrin-value=MTGPS2=0", "vorrin-value=MTGPS3=0",
                    "vorrin-value=MTGPS4=0"},
                   {}});
    rig.Identify();
    rig.user.InDialog(dlg::kGpsInterfaceLines)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetRadioIndex(ctl::kGpsDeviceFirst), 0);
            for (const int line : kLines) {
                EXPECT_FALSE(d.GetCheck(line));
                EXPECT_FALSE(d.IsEnabled(line));
            }
        })
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kGpsInterfaceLines), modal_result::kOk);
    EXPECT_EQ(rig.Written(), (Lines{"MTGPS1\\r", "MTGPS2\\r", "MTGPS3\\r", "MTGPS4\\r",
                                    "MTGPS1=0\\r", "MTGPS2=0\\r", "MTGPS3=0\\r", "MTGPS4=0\\r"}));
}

std::array<bool, 4> Checked(const DialogModel& d) {
    return {d.GetCheck(kLines[0]), d.GetCheck(kLines[1]), d.GetCheck(kLines[2]),
            d.GetCheck(kLines[3])};
}

// A known device sets its lines and locks them; "Other" unlocks them with their values kept.
TEST(GpsInterfaceLines, ADeviceSetsItsLinesAndOtherLetsThemBeSetOneByOne) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kGpsInterfaceLines)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetRadioIndex(ctl::kGpsDeviceFirst), 3);  // factory 1, 1, 1, 0: a G12
            EXPECT_EQ(Checked(d), (std::array<bool, 4>{true, true, true, false}));
        })
        .Click(ctl::kGpsDeviceFirst + 2)  // Marconi Allstar 12
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(Checked(d), (std::array<bool, 4>{true, false, true, false}));
            EXPECT_FALSE(d.IsEnabled(ctl::kGpsLine4));
        })
        .Click(ctl::kGpsDeviceFirst + 4)  // Other
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(Checked(d), (std::array<bool, 4>{true, false, true, false}));
            EXPECT_TRUE(d.IsEnabled(ctl::kGpsLine4));
        })
        .Click(ctl::kGpsLine4)
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kGpsInterfaceLines), modal_result::kOk);
    const Lines written = rig.Written();
    EXPECT_EQ(Lines(written.begin() + 4, written.end()),
              (Lines{"MTGPS1=1\\r", "MTGPS2=0\\r", "MTGPS3=1\\r", "MTGPS4=1\\r"}));

    rig.user.InDialog(dlg::kGpsInterfaceLines)
        .WaitUntilEnabled(kIdOk)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.GetRadioIndex(ctl::kGpsDeviceFirst), 4);
            EXPECT_EQ(Checked(d), (std::array<bool, 4>{true, false, true, true}));
            EXPECT_TRUE(d.IsEnabled(ctl::kGpsLine1));
        })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kGpsInterfaceLines), modal_result::kCancel);
}

// Before 02.05.04 the lines are read and written in maintenance mode.
TEST(GpsInterfaceLines, FirmwareBefore020504UsesMaintenanceMode) {
    const struct {
        const char* firmware;
        Lines written;
    } cases[] = {
        {"02.05.03",
         {"PW=0\\r", "MAINT=ON\\r", "MTGPS1\\r", "MTGPS2\\r", "MTGPS3\\r", "MTGPS4\\r",
          "MAINT=OFF\\r", "PW=0\\r", "MAINT=ON\\r", "MTGPS1=1\\r", "MTGPS2=1\\r", "MTGPS3=1\\r",
          "MTGPS4=0\\r", "MAINT=OFF\\r"}},
        {"02.05.04",
         {"MTGPS1\\r", "MTGPS2\\r", "MTGPS3\\r", "MTGPS4\\r", "MTGPS1=1\\r", "MTGPS2=1\\r",
          "MTGPS3=1\\r", "MTGPS4=0\\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        rig.user.InDialog(dlg::kGpsInterfaceLines).WaitUntilEnabled(kIdOk).Press(kIdOk);
        EXPECT_EQ(rig.Run(cmd::kGpsInterfaceLines), modal_result::kOk);
        EXPECT_EQ(rig.Written(), c.written);
    }
}

}  // namespace
}  // namespace vadoreru
