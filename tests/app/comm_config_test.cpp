/*
 * Plays the port configuration dialog with a scripted user and checks what it shows, what it
 * returns and when it refuses OK. Each test first queues the user's steps on user_, then calls
 * Run, which opens the dialog and blocks until the script has closed it. Settings go in through
 * the constructor and come back from Result; one test also takes them through the settings store.
 */
#include "app/comm_config.h"

#include <gtest/gtest.h>

#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/app/shell_fixture.h"

namespace vadoreru {
namespace {

// Start runs in the constructor because each dialog needs the id of an existing main frame as its
// owner.
class CommConfigTest : public ::testing::Test, public testing::ShellFixture {
  protected:
    CommConfigTest() { Start(); }

    // The script must be queued before this call, since DoModal returns only once the dialog is
    // closed. Steps left over afterwards fail the test and are named.
    int Run(CCommConfig& dialog) {
        const int result = dialog.DoModal();
        EXPECT_TRUE(user_.Finished()) << user_.NextStep();
        return result;
    }

    // The third port has no description, so its line must be the bare path without the " - "
    // separator.
    const std::vector<PortChoice> ports_ = {
        {"/dev/ttyS0", "Serial port"}, {"/dev/ttyUSB0", "FT232R USB UART"}, {"/dev/ttyACM0", ""}};
};

TEST_F(CommConfigTest, ListsTheSystemPortsWithDescriptionsAndKeepsTheProgramsOwnPort) {
    CCommConfig dialog(loop_, Frame().Id(), {}, ports_, "/tmp/simulator-pty");
    user_.InDialog(dlg::kCommConfig)
        .Inspect([](const DialogModel& m) {
            // Three system ports plus the program's own, which is not among them and is therefore
            // added at the end, at index 3.
            ASSERT_EQ(m.GetCount(ctl::kPortNameBox), 4);
            EXPECT_EQ(m.GetItemText(ctl::kPortNameBox, 0), "/dev/ttyS0 - Serial port");
            EXPECT_EQ(m.GetItemText(ctl::kPortNameBox, 2), "/dev/ttyACM0");
            EXPECT_EQ(m.GetItemText(ctl::kPortNameBox, 3), "/tmp/simulator-pty");
            // Default settings choose no baud rate: -1 means no selection, while the list itself
            // is filled.
            EXPECT_EQ(m.GetCurSel(ctl::kBaudBox), -1);
            EXPECT_EQ(m.GetCount(ctl::kBaudBox), 11);
            EXPECT_EQ(m.GetItemText(ctl::kBaudBox, 10), "57600, 38400, 9600");
        })
        .Press(kIdCancel);
    EXPECT_EQ(Run(dialog), modal_result::kCancel);
}

TEST_F(CommConfigTest, ShowsTheStoredSettingsAndReturnsTheChoice) {
    // "CmdPort" as a previous run left it.
    ASSERT_TRUE(StorePortSettings(settings_, {"/dev/ttyUSB0", 10, 0, 2, 1, 3}));
    // The fields after the port are indexes, not values: 10 is the last baud entry, 0 seven data
    // bits, 2 even parity, 1 two stop bits and 3 both kinds of flow control.
    CCommConfig dialog(loop_, Frame().Id(), LoadPortSettings(settings_), ports_, "/dev/ttyUSB0");
    user_.InDialog(dlg::kCommConfig)
        .Inspect([](const DialogModel& m) {
            EXPECT_EQ(m.GetCurSel(ctl::kPortNameBox), 1);
            EXPECT_EQ(m.GetCurSel(ctl::kBaudBox), 10);
            EXPECT_EQ(m.GetCurSel(ctl::kParityBox), 2);
            EXPECT_TRUE(m.GetCheck(ctl::kDataBitsSeven));
            EXPECT_TRUE(m.GetCheck(ctl::kStopBitsTwo));
            EXPECT_TRUE(m.GetCheck(ctl::kFlowBoth));
        })
        .Select(ctl::kBaudBox, 7)
        .Click(ctl::kFlowHardware)
        .Press(kIdOk);
    ASSERT_EQ(Run(dialog), modal_result::kOk);
    // Only the two changed fields differ from what was loaded: baud goes from 10 to 7 and flow
    // from 3 to 2.
    EXPECT_EQ(dialog.Result(), (PortSettings{"/dev/ttyUSB0", 7, 0, 2, 1, 2}));
    ASSERT_TRUE(StorePortSettings(settings_, dialog.Result()));
    EXPECT_EQ(settings_.Read("CmdPort", "BaudRate"), "7");
    EXPECT_EQ(settings_.Read("CmdPort", "Flow"), "2");
}

TEST_F(CommConfigTest, ATypedDevicePathIsAccepted) {
    // The stored port "x" is not in the list, yet it must appear as the text of the box.
    CCommConfig dialog(loop_, Frame().Id(), {"x", 6, 1, 0, 0, 0}, ports_);
    user_.InDialog(dlg::kCommConfig)
        .Inspect([](const DialogModel& m) { EXPECT_EQ(m.GetText(ctl::kPortNameBox), "x"); })
        .Type(ctl::kPortNameBox, "  /tmp/vadoreru-sim ")
        .Press(kIdOk);
    ASSERT_EQ(Run(dialog), modal_result::kOk);
    // The blanks typed around the path are gone from the result.
    EXPECT_EQ(dialog.Result().port, "/tmp/vadoreru-sim");
}

TEST_F(CommConfigTest, OkWithAFieldWithoutValueSaysSoAndStaysOpen) {
    struct Case {
        const char* missing;
        int focus;
        std::function<void(ScriptedUser::DialogSteps&)> fill;  // everything but the missing one
    };
    // Captures the flags by copy, because the returned function runs after this call has ended and
    // its parameters no longer exist.
    auto all = [](bool port, bool baud, bool parity, bool data, bool stop, bool flow) {
        return [=](ScriptedUser::DialogSteps& s) {
            if (port) s.Select(ctl::kPortNameBox, 0);
            if (baud) s.Select(ctl::kBaudBox, 6);
            if (parity) s.Select(ctl::kParityBox, 0);
            if (data) s.Click(ctl::kDataBitsEight);
            if (stop) s.Click(ctl::kStopBitsOne);
            if (flow) s.Click(ctl::kFlowNone);
        };
    };
    // Each row leaves out exactly one field. For a radio group the focus is expected on its first
    // button.
    const Case cases[] = {
        {"port", ctl::kPortNameBox, all(false, true, true, true, true, true)},
        {"baud", ctl::kBaudBox, all(true, false, true, true, true, true)},
        {"parity", ctl::kParityBox, all(true, true, false, true, true, true)},
        {"data bits", ctl::kDataBitsSeven, all(true, true, true, false, true, true)},
        {"stop bits", ctl::kStopBitsOne, all(true, true, true, true, false, true)},
        {"flow", ctl::kFlowNone, all(true, true, true, true, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        CCommConfig dialog(loop_, Frame().Id(), {}, ports_);
        auto steps = user_.InDialog(dlg::kCommConfig);
        c.fill(steps);
        steps.Press(kIdOk);
        user_.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
        const int focus = c.focus;
        // A second visit to the same dialog can only be played if OK left it open after the
        // message box.
        user_.InDialog(dlg::kCommConfig)
            .Inspect([focus](const DialogModel& m) { EXPECT_EQ(m.Focus(), focus); })
            .Press(kIdCancel);
        EXPECT_EQ(Run(dialog), modal_result::kCancel);
        EXPECT_EQ(user_.MessageBoxesSeen().back().text, "A value must be selected for this field.");
    }
}

}  // namespace
}  // namespace vadoreru
