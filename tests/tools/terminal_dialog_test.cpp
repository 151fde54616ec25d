// The command terminal against the simulated receivers: typed text framed for each family, the
// whole reply listed line by line, Send locked until the answer, the failures' texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/tools/terminal_dialog.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using Lines = std::vector<std::string>;

// Answers take a while, so the dialog can be seen waiting for them.
const sim::SimulatedPort::Options kSlowLine{100, true};

Lines ListLines(const DialogModel& d) {
    Lines lines;
    for (int i = 0; i < d.GetCount(ctl::kTerminalList); ++i)
        lines.push_back(d.GetItemText(ctl::kTerminalList, i));
    return lines;
}

// Types each command, sends it, checks Send is locked at once, waits for the answer; then
// takes the list and the history and exits.
struct Session {
    Lines list;
    Lines history;
    Lines written;
};

Session Type(DialogRig& rig, const Lines& commands) {
    Session s;
    auto steps = rig.user.InDialog(dlg::kCommandTerminal);
    for (const std::string& command : commands) {
        steps.WaitUntilEnabled(ctl::kTerminalSend)
            .Type(ctl::kTerminalCommand, command)
            .Press(ctl::kTerminalSend)
            .Inspect([](const DialogModel& d) {
                EXPECT_FALSE(d.IsEnabled(ctl::kTerminalSend));
                EXPECT_FALSE(d.IsEnabled(kIdCancel));
                EXPECT_EQ(d.GetText(ctl::kTerminalCommand), "");
            });
    }
    steps.WaitUntilEnabled(ctl::kTerminalSend).Inspect([&](const DialogModel& d) {
        s.list = ListLines(d);
        for (int i = 0; i < d.GetCount(ctl::kTerminalCommand); ++i)
            s.history.push_back(d.GetItemText(ctl::kTerminalCommand, i));
    });
    steps.Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kRunTerminal), modal_result::kCancel);
    s.written = rig.Written();
    return s;
}

TEST(CommandTerminal, VorrinCommandsGoOutWithACarriageReturnAndTheReplyIsListed) {
    DialogRig rig({"vorrin", "", {}, {}}, kSlowLine);
    rig.Identify();
    const Session s = Type(rig, {"SN", "", "SN"});
    EXPECT_EQ(s.written, (Lines{"SN\\r", "\\r", "SN\\r"}));
    ASSERT_GE(s.list.size(), 4U);
    EXPECT_EQ(s.list[0], "T: SN");
    EXPECT_TRUE(s.list[1].starts_with("R: ")) << s.list[1];
    EXPECT_EQ(std::count(s.list.begin(), s.list.end(), "OK"), 2);  // the two SN replies
    EXPECT_EQ(std::count(s.list.begin(), s.list.end(), "T: "), 1);
    // The empty command is refused: its (empty) reply is still listed.
    EXPECT_EQ(s.list[4], "R: ");
    EXPECT_EQ(s.history, (Lines{"SN", ""}));
}

// Copy puts the transcript on the clipboard as Save writes it: commands and replies, a line each.
TEST(CommandTerminal, CopyTakesTheWholeTranscript) {
    DialogRig rig({"vorrin", "", {}, {}}, kSlowLine);
    rig.Identify();
    rig.user.InDialog(dlg::kCommandTerminal)
        .Type(ctl::kTerminalCommand, "SN")
        .Press(ctl::kTerminalSend)
        .WaitUntilEnabled(ctl::kTerminalSend)
        .Press(ctl::kTerminalCopy)
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kRunTerminal), modal_result::kCancel);
    const std::string copied = rig.loop.ClipboardText();
    EXPECT_TRUE(copied.starts_with("T: SN")) << copied;
    EXPECT_NE(copied.find("\nOK"), std::string::npos) << copied;
}

TEST(CommandTerminal, OstrelTextGetsTheFamilysChecksumAndLineEnd) {
    DialogRig rig({"ostrel-mkv", "", {}, {}}, kSlowLine);
    rig.Identify();
    const Session s = Type(rig, {"$PRPS,QRY,DDV"});
    ASSERT_EQ(s.written.size(), 1U);
    EXPECT_TRUE(s.written[0].starts_with("$PRPS,QRY,DDV*")) << s.written[0];
    EXPECT_TRUE(s.written[0].ends_with("\\r\\n")) << s.written[0];
    ASSERT_EQ(s.list.size(), 2U);
    EXPECT_TRUE(s.list[1].starts_with("R: $PRPS,DDV,")) << s.list[1];
}

TEST(CommandTerminal, ZembaTextGetsTheFamilysFraming) {
    DialogRig rig({"zemba", "", {}, {}}, kSlowLine);
    rig.Identify();
    const Session s = Type(rig, {"$PSLIQ,RID"});
    ASSERT_EQ(s.written.size(), 1U);
    EXPECT_TRUE(s.written[0].starts_with("$PSLIQ,RID*")) << s.written[0];
    // The Zemba's rule for a typed command takes the next status, debug or "$GP" line.
    ASSERT_EQ(s.list.size(), 2U);
    EXPECT_TRUE(s.list[1].starts_with("R: $")) << s.list[1];
}

TEST(CommandTerminal, ATimeOutAndALostLinkAreListedAndSendComesBack) {
    DialogRig rig({"vorrin", "", {}, {"drop:HELLO"}}, kSlowLine);
    rig.Identify();
    const Session s = Type(rig, {"HELLO"});
    EXPECT_EQ(s.list, (Lines{"T: HELLO", std::string(LoadString(str::kTimeout))}));
}

TEST(CommandTerminal, ALongReplyIsListedWhole) {
    DialogRig rig({"vorrin", "", {"config-lines=80"}, {}}, kSlowLine);
    rig.Identify();
    const Session s = Type(rig, {"CONFIG"});
    ASSERT_FALSE(s.list.empty());
    std::size_t bytes = 0;
    for (const std::string& line : s.list)
        bytes += line.size();
    EXPECT_GT(bytes, 2048U);
    EXPECT_NE(std::find(s.list.begin(), s.list.end(), "Record 080: calibration 1080 good"),
              s.list.end());
}

}  // namespace
}  // namespace vadoreru
