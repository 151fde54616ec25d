// The Vorrin download as a technician meets it, against the simulated receiver on virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/firmware/firmware_dialogs.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/firmware/hex_files.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru::testing {
namespace {

using modal_result::kCancel;
using modal_result::kNo;
using modal_result::kOk;
using modal_result::kYes;

// HexFile writes one line more than the records asked for, so a file of 40 records puts 41 ':'
// lines on the wire.
constexpr int kRecords = 40;

// Compares whole lines. The transcript shows a carriage return as a backslash and an r, which is
// why the expected commands in these tests end in "\\r".
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keeps the commands in the order they were sent and drops the file's own lines, which start with
// ':'. The tests can then compare the dialogue with the receiver without listing the data.
std::vector<std::string> Commands(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (!l.empty() && l[0] != ':') out.push_back(l);
    }
    return out;
}

int DataLines(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return !l.empty() && l[0] == ':';
    }));
}

// What the program wrote after a point of the transcript.
std::vector<std::string> WrittenSince(const DialogRig& rig, std::size_t offset) {
    std::vector<std::string> lines;
    std::istringstream in(rig.tap->transcript.substr(offset));
    for (std::string line; std::getline(in, line);) {
        const std::size_t arrow = line.find(" > ");
        // The text after the arrow is kept whole, including the escaped line end, so it can be
        // compared with the same strings as the rig's own Written().
        if (arrow != std::string::npos) lines.push_back(line.substr(arrow + 3));
    }
    return lines;
}

// The user waits until the download is done and presses "Done".
void PressDoneWhenFinished(DialogRig& rig) {
    // This only lines up the steps, so it has to be called before the download runs. The Cancel
    // button is the one that ends the window; its caption turns to "Done" when the transfer has
    // finished.
    rig.user.InDialog(dlg::kDownloadingSoftware)
        .WaitUntil("done", [](const DialogModel& m) { return m.GetText(kIdCancel) == "Done"; })
        .Inspect(
            [](const DialogModel& m) { EXPECT_EQ(m.GetText(ctl::kDownloadTimeLeft), "00:00"); })
        .Press(kIdCancel);
}

struct DownloadFixture {
    explicit DownloadFixture(sim::SimulationPlan plan, sim::SimulatedPort::Options line = {})
        : rig(std::move(plan), line) {
        // The store is handed over in the constructor, so that what Remember writes later is what
        // the software download dialog reads.
        rig.view->SetSettingsStore(&rig.settings);
        rig.Identify();
    }
    std::string File(const std::string& name, int records = kRecords) {
        return dir.Write(name, HexFile(records));
    }
    // Sets what the menu's dialog starts from. A test can then press OK there at once, without
    // choosing a file or touching the automatic switch box.
    void Remember(const std::string& path, bool autoSwitch = true) {
        rig.settings.SetText("Download", "FileName", path);
        rig.settings.SetInt("Download", "AutoSwitch", autoSwitch ? 1 : 0);
    }
    // Declared before the rig, so it is destroyed after it: the files stay on disk for as long as
    // the rig exists.
    TempFolder dir;
    DialogRig rig;
};

TEST(VorrinDownloadTest, MenuDownloadIntoAnAreaThenSwitchAndIdentifyAgain) {
    DownloadFixture f({"vorrin", "", {"download-version=02.14.00"}, {}});
    f.Remember(f.File("02140002.h86"));
    // The steps and answers are given in the order the technician meets them: the dialog with the
    // remembered file, the overwrite question, then the progress window.
    f.rig.user.InDialog(dlg::kSoftwareDownload)
        .Inspect([](const DialogModel& m) { EXPECT_TRUE(m.GetCheck(ctl::kDownloadAutoSwitch)); })
        .Press(kIdOk);
    f.rig.user.AnswerMessageBox(str::kConfirmOverwriteArea, kYes);
    PressDoneWhenFinished(f.rig);
    EXPECT_EQ(f.rig.Run(cmd::kDownloadNewSoftware), kOk);
    const auto written = f.rig.Written();
    // The eighth character of the file name gives the area, here 2. The first "Y" confirms the
    // selection of that area and the second confirms the switch; the data lines left out by
    // Commands are checked separately below.
    const std::vector<std::string> expected = {"SD\\r", "LG\\r",   "PW=0\\r", "SD=2\\r",
                                               "Y\\r",  "SS=2\\r", "Y\\r"};
    auto commands = Commands(written);
    // Drops whatever follows the download, such as the commands that read the identity again. The
    // min keeps a list that is too short as it is, so a missing command still shows in the
    // comparison.
    commands.resize(std::min(commands.size(), expected.size()));
    EXPECT_EQ(commands, expected) << f.rig.tap->transcript;
    // 41 lines: each line of the file went out once.
    EXPECT_EQ(DataLines(written), kRecords + 1);
    // The identity is read afresh: the receiver now runs the new software.
    f.rig.RunUntil([&] { return f.rig.doc->firmwareVersion == "02.14.00"; }, 30000);
    EXPECT_EQ(f.rig.doc->firmwareVersion, "02.14.00");
}

TEST(VorrinDownloadTest, ConfirmationAndSwitchByTargetArea) {
    struct Case {
        const char* name;
        int question;
        bool autoSwitch;
        bool switched;  // "SS" sent
    };
    const Case cases[] = {
        {"02140001.h86", str::kConfirmOverwriteActiveArea, true, false},  // the running area
        {"02140003.h86", str::kConfirmDownloadToArea, true, true},        // a blank area
        {"02140002.h86", str::kConfirmOverwriteArea, false, false},       // no switch wanted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadFixture f({"vorrin", "", {}, {}});
        DownloadRequest request;
        request.path = f.File(c.name);
        // Here the switch wish comes with the request, because RunSoftwareDownload is called
        // directly and the menu's dialog is not involved.
        request.autoSwitch = c.autoSwitch;
        f.rig.user.AnswerMessageBox(c.question, kYes);
        PressDoneWhenFinished(f.rig);
        std::optional<int> result;
        DownloadReport report;
        f.rig.loop.PostIdleTask(
            [&] { result = RunSoftwareDownload(*f.rig.view, request, &report); });
        f.rig.RunUntil([&] { return result.has_value(); });
        EXPECT_EQ(result, kOk);
        EXPECT_EQ(report.result, DownloadReport::Result::kDone);
        // Character 7 of the name is the area digit, so "02140003.h86" looks for "SS=3". For the
        // running area no switch is sent even though autoSwitch is true.
        EXPECT_EQ(Has(f.rig.Written(), "SS=" + std::string(1, c.name[7]) + "\\r"), c.switched);
    }
}

// Runs a download of an already chosen file (as the command line does) and returns how it ended.
struct Ran {
    std::optional<int> result;
    DownloadReport report;
};
Ran RunDownload(DialogRig& rig, const DownloadRequest& request, bool stepsLeft = false) {
    Ran ran;
    // The task fills the local result while RunUntil turns the loop. The local has to stay in
    // place until the wait ends, as the lambda holds a reference to it.
    rig.loop.PostIdleTask(
        [&] { ran.result = RunSoftwareDownload(*rig.view, request, &ran.report); });
    try {
        rig.RunUntil([&] { return ran.result.has_value(); }, 120000);
    } catch (const std::exception&) {
        // Shows the last 3000 characters of the transcript, where the download got stuck. The size
        // is compared first because subtracting from a shorter transcript would wrap around to a
        // huge offset.
        ADD_FAILURE() << rig.tap->transcript.substr(
            rig.tap->transcript.size() > 3000 ? rig.tap->transcript.size() - 3000 : 0);
        // Thrown on so that the test stops here instead of checking a run that has no result.
        throw;
    }
    // Each scripted step must have been used up, so a question that was expected but not asked
    // fails the test. Callers whose script holds a wait that does not complete pass stepsLeft.
    if (!stepsLeft) {
        EXPECT_TRUE(rig.user.Finished()) << rig.user.NextStep();
    }
    return ran;
}

// Refused before anything goes to the receiver: a wrong area for the receiver, a file that is
// not there, a line longer than the receiver's, logging on, a declined question.
TEST(VorrinDownloadTest, RefusalsBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        const char* preset;
        const char* name;
        // Empty means that the file is not created at all.
        std::string contents;
        std::vector<std::pair<int, int>> boxes;  // string, answer
    };
    // 201 characters before the line end. It is put after good records, so the refusal shows that
    // the lines are checked through before the transfer begins.
    const std::string longLine = ":" + std::string(200, '0') + "\r\n";
    const Case cases[] = {
        {"area beyond a newer kernel's four",
         "",
         "02140004.h86",
         HexFile(2),
         {{str::kInvalidDownloadArea, kOk}}},
        {"not a software file name",
         "",
         "firmware.h86",
         HexFile(2),
         {{str::kInvalidDownloadArea, kOk}}},
        {"missing file", "", "02140003.h86", "", {{str::kCouldNotOpenSoftwareFile, kOk}}},
        {"a line too long for the receiver",
         "",
         "02140003.h86",
         HexFile(2) + longLine,
         {{str::kSoftwareLineTooLong, kOk}}},
        {"data logging on",
         "logging",
         "02140003.h86",
         HexFile(2),
         {{str::kDataLoggingEnabled, kOk}}},
        {"confirmation declined",
         "",
         "02140003.h86",
         HexFile(2),
         {{str::kConfirmDownloadToArea, kNo}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadFixture f({"vorrin", c.preset, {}, {}});
        DownloadRequest request;
        // For the missing file the path is only put together, pointing into the folder where
        // nothing was written.
        request.path = c.contents.empty() ? f.dir / c.name : f.dir.Write(c.name, c.contents);
        for (const auto& [box, answer] : c.boxes)
            f.rig.user.AnswerMessageBox(box, answer);
        const auto before = f.rig.tap->transcript.size();
        const Ran ran = RunDownload(f.rig, request);
        EXPECT_EQ(ran.result, kCancel);
        // Leaves open whether a refusal counts as failed or cancelled; it must just not be
        // reported as done.
        EXPECT_NE(ran.report.result, DownloadReport::Result::kDone);
        EXPECT_FALSE(ran.report.anythingSent);
        const std::string wire = f.rig.tap->transcript.substr(before);
        // The access code and the area selection would be the first steps of a transfer. A plain
        // "SD" query has no equals sign, so it may appear here without failing the test.
        EXPECT_EQ(wire.find("PW="), std::string::npos) << wire;
        EXPECT_EQ(wire.find("SD="), std::string::npos) << wire;
    }
}

// After the transfer began every failure names its step and cause, then tells the user to
// power-fail the receiver; a failed switch answer only says the switch was not confirmed.
TEST(VorrinDownloadTest, FailuresAfterTheStartNameTheStepAndCause) {
    struct Case {
        const char* fault;
        int first;             // the first message
        std::string stepText;  // in it
        int then;              // the message after it (0: none)
    };
    const Case cases[] = {
        {"refuse:PW", str::kDownloadStoppedAt, "the access code: the receiver refused it",
         str::kDownloadAborted},
        {"drop:SD#2", str::kDownloadStoppedAt,
         "the selection of area 3: the receiver did not answer in time", str::kDownloadAborted},
        {"drop:SS#2", str::kDownloadStoppedAt,
         "the software switch request: the receiver did not answer in time", str::kDownloadAborted},
        {"hangup:LINE#20", str::kDownloadStoppedAt,
         "line 41 of the file: the connection to the receiver failed", str::kDownloadAborted},
        {"refuse:Y#2", str::kSwitchNotConfirmed, "did not confirm the switch", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        DownloadFixture f({"vorrin", "", {}, {c.fault}});
        DownloadRequest request;
        request.path = f.File("02140003.h86");
        // The technician watches the window until it ends, answering what it asks.
        f.rig.user.SetStandingAnswer(str::kConfirmDownloadToArea, kYes);
        f.rig.user.SetStandingAnswer(c.first, kOk);
        // Also set for the case that should not show this message. If it did appear, the run would
        // still end and the list of boxes below would differ.
        f.rig.user.SetStandingAnswer(str::kDownloadAborted, kOk);
        f.rig.user.InDialog(dlg::kDownloadingSoftware)
            .WaitUntil("the download ends", [](const DialogModel&) { return false; });
        // The wait above has a condition that stays false, so its step is still open when the
        // window closes; stepsLeft allows for that.
        const Ran ran = RunDownload(f.rig, request, true);
        std::vector<int> boxes;
        for (const MessageBoxRequest& box : f.rig.user.MessageBoxesSeen())
            boxes.push_back(box.stringId);
        // The whole list is compared, so an extra message, a missing one or a changed order fails
        // the case.
        std::vector<int> expected = {str::kConfirmDownloadToArea, c.first};
        if (c.then != 0) expected.push_back(c.then);
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(ran.result, kCancel);
        EXPECT_EQ(ran.report.result, DownloadReport::Result::kFailed);
        // Must hold before the message is dereferenced on the next line.
        ASSERT_TRUE(ran.report.message);
        EXPECT_NE(ran.report.message->find(c.stepText), std::string::npos) << *ran.report.message;
    }
}

// A receiver that refuses one data line says so only later, while other lines are already
// going: the download must not end "Done"; it fails at the latest line sent.
TEST(VorrinDownloadTest, AnErrorForOneLineFailsTheDownload) {
    // The pace matters: it spreads the 41 lines over time, so the refusal of the fifth can arrive
    // while most of the file is still unsent.
    DownloadFixture f({"vorrin", "", {}, {"refuse:LINE#5"}}, {0, true});  // a line's own pace
    DownloadRequest request;
    request.path = f.File("02140003.h86");
    f.rig.user.SetStandingAnswer(str::kConfirmDownloadToArea, kYes);
    f.rig.user.SetStandingAnswer(str::kDownloadStoppedAt, kOk);
    f.rig.user.SetStandingAnswer(str::kDownloadAborted, kOk);
    f.rig.user.InDialog(dlg::kDownloadingSoftware)
        .WaitUntil("the download ends", [](const DialogModel&) { return false; });
    const Ran ran = RunDownload(f.rig, request, true);
    ASSERT_TRUE(ran.report.message);
    // It stops at the line in flight when the refusal came, long before the last.
    EXPECT_NE(ran.report.message->find(": the receiver refused it."), std::string::npos)
        << *ran.report.message;
    EXPECT_EQ(ran.report.message->find("line 41"), std::string::npos) << *ran.report.message;
    // Some lines after the fifth may already be under way when the refusal arrives, so the test
    // sets a bound of 20 instead of an exact number.
    EXPECT_LT(DataLines(f.rig.Written()), 20);
    EXPECT_EQ(ran.result, kCancel);
    EXPECT_EQ(ran.report.result, DownloadReport::Result::kFailed);
    // After a failed transfer the receiver must not be told to run the area that was only partly
    // written.
    EXPECT_FALSE(Has(f.rig.Written(), "SS=3\\r"));
}

TEST(VorrinDownloadTest, ConfirmedCancelEndsWithThePowerFailInstruction) {
    DownloadFixture f({"vorrin", "", {}, {}}, {0, true});
    DownloadRequest request;
    // 400 records on a paced line give the technician time to press Cancel before the file is
    // through.
    request.path = f.File("02140003.h86", 400);
    // Does nothing but require the progress window to be there before the question about the area
    // is answered.
    f.rig.user.InDialog(dlg::kDownloadingSoftware).Inspect([](const DialogModel&) {});
    f.rig.user.AnswerMessageBox(str::kConfirmDownloadToArea, kYes);
    f.rig.user.InDialog(dlg::kDownloadingSoftware).WaitUntilEnabled(kIdCancel).Press(kIdCancel);
    f.rig.user.AnswerMessageBox(str::kConfirmAbortKernelDownload, kYes);
    f.rig.user.AnswerMessageBox(str::kDownloadAborted, kOk);
    // With stepsLeft at its default the run also fails if the abort question or the power-fail
    // message was not shown.
    const Ran ran = RunDownload(f.rig, request);
    EXPECT_EQ(ran.result, kCancel);
    EXPECT_EQ(ran.report.result, DownloadReport::Result::kCancelled);
    // The whole file would be 401 lines, so fewer means that the cancel took effect during the
    // transfer.
    EXPECT_LT(DataLines(f.rig.Written()), 401);
    EXPECT_FALSE(Has(f.rig.Written(), "SS=3\\r"));
}

// A file for a newer major version than the kernel: the kernel goes first (found beside the
// file), with the access code, maintenance mode and the kernel write; then the file itself
// without any access code.
TEST(VorrinDownloadTest, KernelPassFirstWhenTheFileNeedsANewerKernel) {
    DownloadFixture f({"vorrin", "old", {}, {}});
    const std::string kernel = f.File("02010000.h86", 5);
    f.File("01990000.h86", 5);  // another major version: never taken
    DownloadRequest request;
    // Major version 02 and area 3. The file of the same major version with area digit 0,
    // "02010000.h86", is the kernel that gets picked, although its other version digits differ.
    request.path = f.File("02060003.h86", 8);
    f.rig.user.AnswerMessageBox(str::kKernelUpdateNeeded, kYes);
    f.rig.user.AnswerMessageBox(str::kConfirmDownloadToArea, kYes);
    PressDoneWhenFinished(f.rig);
    const auto before = f.rig.tap->transcript.size();
    const Ran ran = RunDownload(f.rig, request);
    ASSERT_EQ(ran.result, kOk);
    EXPECT_EQ(ran.report.result, DownloadReport::Result::kDone);
    const auto written = WrittenSince(f.rig, before);
    auto commands = Commands(written);
    // What comes before maintenance mode is left out of the comparison, except for the access code
    // right before it, which is checked on its own below.
    const auto start = std::find(commands.begin(), commands.end(), "MAINT=ON\\r");
    ASSERT_NE(start, commands.end());
    // "SD=0" with its "Y" is the kernel pass and "SD=3" with its "Y" the file's own pass. No "PW"
    // stands between them, and a switch to area 3 closes the sequence.
    const std::vector<std::string> expected = {"MAINT=ON\\r",  "MTWRITE 0x28001C \"%d\" 0\\r",
                                               "MAINT=OFF\\r", "PW=0\\r",
                                               "SD=0\\r",      "Y\\r",
                                               "SD=3\\r",      "Y\\r",
                                               "SS=3\\r",      "Y\\r"};
    // Compared up to the last command, so nothing may follow the switch confirmation within the
    // run.
    EXPECT_EQ(std::vector<std::string>(start, commands.end()), expected) << f.rig.tap->transcript;
    EXPECT_EQ(*(start - 1), "PW=0\\r");
    // Five records and one line for the kernel, eight and one for the file: 15 data lines in both
    // passes together.
    EXPECT_EQ(DataLines(written), 6 + 9);
}

TEST(VorrinDownloadTest, RateAndTimeLeftFollowTheBytes) {
    struct Case {
        std::uint64_t sent, length;
        std::int64_t seconds;
        const char* rate;
        const char* left;
    };
    // 500 bytes in 1 s leave 500 more, so 1 s. 12345 in 2 s is 6172.5 a second, shown in thousands
    // as 6.2; the remaining 987655 take just over 160 s, shown as 02:40 and not rounded up. The
    // last case needs more than 32 bits: 2^33 bytes in 1000 s, and as many left, give 16:40.
    const Case cases[] = {{500, 1000, 1, "500.0 b/s", "00:01"},
                          {12345, 1000000, 2, "6.2 Kb/s", "02:40"},
                          {1ull << 33, 1ull << 34, 1000, "8589.9 Kb/s", "16:40"}};
    for (const Case& c : cases) {
        const RateTexts t = RateDisplayTexts(c.sent, c.length, c.seconds);
        EXPECT_EQ(t.rate, c.rate);
        EXPECT_EQ(t.timeLeft, c.left);
    }
}

}  // namespace
}  // namespace vadoreru::testing
