// The receiver's internal log: the firmware gates of reading, clearing and initialising, a long
// log read whole, saving through the atomic writer, and the failures.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/dialog_routes.h"
#include "dialogs/tools/internal_log_dialog.h"
#include "engine/vorrin/dialect.h"
#include "platform/core/atomic_file.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/support/null_serial_port.h"
#include "tools/internal_log_text.h"

namespace vadoreru {
namespace {

namespace fs = std::filesystem;
using testing::DialogRig;
using Lines = std::vector<std::string>;

// The lines expected on the wire when a command needs maintenance mode: the password and MAINT=ON
// before it, MAINT=OFF after it. Each "\\r" is a backslash and an r, the escaped form in which
// WireTap notes a carriage return.
Lines Wrapped(const std::string& line) {
    return {"PW=0\\r", "MAINT=ON\\r", line, "MAINT=OFF\\r"};
}

// Opens the log, takes what it shows and closes it.
std::string ViewLog(DialogRig& rig) {
    std::string shown;
    // The user's steps are queued before Run, which returns only once the dialog has closed.
    // Cancel becoming enabled is the sign that the read is over; text taken earlier could be
    // incomplete.
    rig.user.InDialog(dlg::kInternalLog)
        .WaitUntilEnabled(kIdCancel)
        .Inspect([&](const DialogModel& d) { shown = d.GetText(ctl::kInternalLogEdit); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kInternalLogView), modal_result::kCancel);
    return shown;
}

// Runs clear or initialise with the answer given, and lets the engine send what it was given.
Lines RunAction(DialogRig& rig, int command, int answer) {
    const int question = command == cmd::kInternalLogClear ? str::kConfirmClearInternalLog
                                                           : str::kConfirmReinitialiseInternalLog;
    // The answer has to be waiting before the command runs, because the question is asked inside
    // Run. Any command other than clear is expected to ask the initialise question.
    rig.user.AnswerMessageBox(question, answer);
    rig.Run(command);
    // The group goes out after the handler has returned.
    rig.driver.RunFor(5000);
    Lines written;
    // Only the log command and its maintenance wrapping count, so other traffic during those five
    // seconds does not disturb the comparison.
    for (const std::string& line : rig.Written())
        if (line.starts_with("MTLOG") || line.starts_with("PW") || line.starts_with("MAINT"))
            written.push_back(line);
    return written;
}

TEST(InternalLog, ReadingIsPlainAboveFirmware020504) {
    struct Case {
        const char* firmware;
        Lines written;
    };
    // The two middle cases sit on either side of the gate: 02.05.05 reads plainly, 02.05.04 still
    // needs the wrapping. Clearing and initialising have their gate one version lower, so the two
    // must not share one check.
    const Case cases[] = {
        {"02.05.05", {"MTLOG READ\\r"}},
        {"02.13.03", {"MTLOG READ\\r"}},
        {"02.05.04", Wrapped("MTLOG READ\\r")},
        {"02.05.03", Wrapped("MTLOG READ\\r")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        EXPECT_EQ(ViewLog(rig),
                  "2025-12-30 08:14:02 Power up\r\n2025-12-30 08:14:09 L-band lock\r\n"
                  "2025-12-31 17:40:55 Power up\r\n");
        // The written lines are compared unfiltered here, so showing the log may send nothing
        // besides the read and its wrapping.
        EXPECT_EQ(rig.Written(), c.written);
    }
}

TEST(InternalLog, ClearingAndInitialisingArePlainFromFirmware020504) {
    struct Case {
        const char* firmware;
        int command;
        Lines written;
    };
    // 02.05.04 is already plain here, though reading the log on that same firmware is wrapped.
    const Case cases[] = {
        {"02.05.04", cmd::kInternalLogClear, {"MTLOG FLUSH\\r"}},
        {"02.05.03", cmd::kInternalLogClear, Wrapped("MTLOG FLUSH\\r")},
        {"02.13.03", cmd::kInternalLogInitialise, {"MTLOG CREATE\\r"}},
        {"02.05.03", cmd::kInternalLogInitialise, Wrapped("MTLOG CREATE\\r")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        EXPECT_EQ(RunAction(rig, c.command, modal_result::kYes), c.written);
        // The receiver took it: the view still knows its receiver.
        EXPECT_EQ(rig.Engine().PollPhase(), 3);
    }
}

TEST(InternalLog, AnsweringNoSendsNothing) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // The empty list also rules out PW and MAINT lines: after No, the receiver must not even be
    // put into maintenance mode.
    EXPECT_EQ(RunAction(rig, cmd::kInternalLogClear, modal_result::kNo), Lines{});
    EXPECT_EQ(RunAction(rig, cmd::kInternalLogInitialise, modal_result::kNo), Lines{});
}

TEST(InternalLog, ALogOfSixtyLinesIsReadWhole) {
    // The simulated log has its three usual lines, and log-lines adds 57 more, which makes the 60
    // counted below.
    DialogRig rig({"vorrin", "", {"log-lines=57"}, {}});
    rig.Identify();
    const std::string shown = ViewLog(rig);
    std::size_t lines = 0;
    for (std::size_t at = shown.find("\r\n"); at != std::string::npos;
         at = shown.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 60U);
    EXPECT_TRUE(shown.ends_with("Entry 00057\r\n")) << shown;
    // A doubled carriage return would mean that a line end already complete had been converted
    // again.
    EXPECT_EQ(shown.find("\r\r"), std::string::npos);
}

// A receiver whose log runs past the long answers' bound: the reply was cut off there and the
// read refused. The user is told the log is too long, not that it is corrupted.
TEST(InternalLog, ALogPastTheLongAnswersBoundIsToldTooLongNotCorrupted) {
    struct Case {
        std::string reply;
        int message;
    };
    // The first two replies reach one bound each, the count of carriage returns and the count of
    // bytes; reaching either is enough to be told too long. The third is refused as well but stays
    // short of both, so it keeps the general read error.
    const Case cases[] = {
        {std::string(vorrin::Dialect::kBulkReplyCarriageReturns, '\r'), str::kInternalLogTooLong},
        {std::string(vorrin::Dialect::kBulkReplyBytes, 'x'), str::kInternalLogTooLong},
        {"ERR\r", str::kInternalLogReadError},
    };
    for (const Case& c : cases) {
        VirtualClock clock;
        EventLoop loop(clock);
        ScriptedUser user;
        VirtualTimeDriver driver(loop, clock, &user);
        testing::NullSerialPort port;
        CVrnRecDoc doc(port);
        doc.familyCode = family::kVorrin;
        doc.firmwareVersion = "02.13.03";
        // This view answers the group itself in place of a simulated receiver: the lambda fills in
        // the reply, and the group is then reported as refused. The dialog gets the same result in
        // all three cases and can tell them apart only by the reply left in the first command.
        testing::AnsweringView view(
            loop,
            [&](CVrnCmdArray& group) {
                group.GetAt(0).reply.Clear();
                group.GetAt(0).reply.AppendBytes(c.reply.data(), c.reply.size());
            },
            &doc, group_result::kRefused);
        user.AnswerMessageBox(c.message, modal_result::kOk);
        std::optional<int> result;
        // RunRoute returns only when the dialog has ended, so it is started from the loop, and the
        // driver turns the loop until the result is there.
        loop.PostIdleTask([&] { result = RunRoute(view, cmd::kInternalLogView); });
        driver.RunUntil([&] { return result.has_value(); });
        EXPECT_EQ(result, modal_result::kCancel);
        // An answer still waiting would mean that the expected message box never came up.
        EXPECT_TRUE(user.Finished()) << user.NextStep();
    }
}

TEST(InternalLog, AFailedReadSaysTheLogMayBeCorrupted) {
    DialogRig rig({"vorrin", "", {}, {"refuse:MTLOG"}});
    rig.Identify();
    // Only the message is answered and no step in the dialog is scripted: after a failed read the
    // dialog has to close by itself.
    rig.user.AnswerMessageBox(str::kInternalLogReadError, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kInternalLogView), modal_result::kCancel);
}

class InternalLogSave : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name give each test a folder of its own, so tests running
        // side by side do not meet in the same files.
        dir_ = fs::temp_directory_path() /
               ("vadoreru-internal-log-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // This runs even when an ASSERT ended the test early, so the folder does not stay behind.
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(InternalLogSave, WritesTheTextWholeAndSaysSoOnlyAfterwards) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    const std::string path = (dir_ / "receiver.log").string();
    // An empty file is put there first so that saving has something to replace and must ask. The
    // writer returns an error or nothing, so no value means success.
    ASSERT_FALSE(WriteFileAtomically(path, std::span<const std::uint8_t>()).has_value());
    rig.user.InDialog(dlg::kInternalLog).WaitUntilEnabled(kIdCancel).Press(ctl::kInternalLogSaveAs);
    // The answers are queued in the order the boxes must appear: chooser, replace question, then
    // the message that the log was written. The dialog stays open after saving and is closed as a
    // separate step.
    rig.user.AnswerFileChooser(path);
    rig.user.AnswerMessageBox(str::kFileExistsReplace, modal_result::kYes);
    rig.user.AnswerMessageBox(str::kInternalLogWritten, modal_result::kOk);
    rig.user.InDialog(dlg::kInternalLog).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kInternalLogView), modal_result::kCancel);
    std::string contents;
    ASSERT_FALSE(ReadWholeFile(path, contents).has_value());
    EXPECT_EQ(contents,
              "2025-12-30 08:14:02 Power up\r\n2025-12-30 08:14:09 L-band lock\r\n"
              "2025-12-31 17:40:55 Power up\r\n");
}

TEST_F(InternalLogSave, AFileThatCannotBeWrittenIsToldAndNothingIsLeft) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // The parent folder does not exist, so the file cannot be created. No replace question is
    // queued, since there is no file to replace.
    const std::string path = (dir_ / "no-such-folder" / "receiver.log").string();
    rig.user.InDialog(dlg::kInternalLog).WaitUntilEnabled(kIdCancel).Press(ctl::kInternalLogSaveAs);
    rig.user.AnswerFileChooser(path);
    rig.user.AnswerMessageBox(str::kCouldNotWriteInternalLog, modal_result::kOk);
    rig.user.InDialog(dlg::kInternalLog).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kInternalLogView), modal_result::kCancel);
    EXPECT_FALSE(fs::exists(path));
}

// After clearing, the log is empty: Save As does nothing (no chooser opens).
TEST_F(InternalLogSave, AnEmptyLogIsNotSaved) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    RunAction(rig, cmd::kInternalLogClear, modal_result::kYes);
    // Save As and Cancel are pressed in one go with no answer queued for a file chooser, so a
    // chooser opening here would find no answer.
    rig.user.InDialog(dlg::kInternalLog)
        .WaitUntilEnabled(kIdCancel)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.GetText(ctl::kInternalLogEdit), ""); })
        .Press(ctl::kInternalLogSaveAs)
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kInternalLogView), modal_result::kCancel);
}

TEST(InternalLogText, EachLineEndsOnceInCrLf) {
    struct Case {
        std::string reply;
        std::string text;
    };
    // A lone CR gains an LF, a CR LF pair is left alone, and so is a lone LF. Nothing is added at
    // the end: "A\r\nB" keeps its last line open, and an empty reply stays empty.
    const Case cases[] = {
        {"A\rB\r", "A\r\nB\r\n"},
        {"A\r\nB", "A\r\nB"},
        {"\r\r", "\r\n\r\n"},
        {"x\ny", "x\ny"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternalLogText(c.reply), c.text) << c.reply;
}

}  // namespace
}  // namespace vadoreru
