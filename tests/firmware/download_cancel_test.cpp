// A Vorrin download cancelled at each of its steps, from the command line (Ctrl+C, polled at
// every answer) and by the technician's Cancel button: every one ends, tells the power-fail
// instruction, closes the window and leaves the link usable.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "dialogs/firmware/firmware_dialogs.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/firmware/hex_files.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru::testing {
namespace {

using modal_result::kCancel;
using modal_result::kYes;

constexpr int kRecords = 300;

// What the download has shown and written so far, for choosing the moment of the cancel.
struct Seen {
    const DownloadProgress* progress = nullptr;
    const std::string* wire = nullptr;
};

struct Moment {
    const char* name;
    std::function<bool(const Seen&)> reached;
};

const Moment kMoments[] = {
    {"before the start", [](const Seen& s) { return s.wire->find("SD\\r") != std::string::npos; }},
    {"at the first rate shown", [](const Seen& s) { return !s.progress->rateText.empty(); }},
    {"mid data", [](const Seen& s) { return s.progress->percent >= 50; }},
    {"at the last line", [](const Seen& s) { return s.progress->percent >= 100; }},
    {"waiting for the switch answer",
     [](const Seen& s) { return s.wire->find("SS=3\\r") != std::string::npos; }},
};

struct Ended {
    std::optional<int> result;
    DownloadReport report;
    std::vector<int> boxes;
    bool identifiedAgain = false;
};

// Runs a download of a file into area 3 (the simulated Vorrin switches to it afterwards) and
// cancels it when `moment` is reached: from the command line, or with the Cancel button.
Ended RunAndCancel(const Moment& moment, bool byButton) {
    TempFolder dir;
    DialogRig rig({"vorrin", "", {}, {}}, {0, true});
    rig.view->SetSettingsStore(&rig.settings);
    rig.Identify();
    DownloadRequest request;
    request.path = dir.Write("02140003.h86", HexFile(kRecords));
    request.closeWhenDone = true;
    DownloadProgress last;
    bool reached = false;
    const auto check = [&] {
        const Seen seen{&last, &rig.tap->transcript};
        reached = reached || moment.reached(seen);
        return reached;
    };
    request.onProgress = [&](const DownloadProgress& p) {
        last = p;
        check();
    };
    if (!byButton) request.cancelRequested = check;
    rig.user.SetStandingAnswer(str::kConfirmDownloadToArea, kYes);
    rig.user.SetStandingAnswer(str::kConfirmAbortKernelDownload, kYes);
    rig.user.SetStandingAnswer(str::kDownloadAborted, modal_result::kOk);
    if (byButton) {
        rig.user.InDialog(dlg::kDownloadingSoftware)
            .WaitUntil(moment.name,
                       [&](const DialogModel& m) { return check() && m.IsEnabled(kIdCancel); })
            .Press(kIdCancel);
    }
    rig.user.InDialog(dlg::kDownloadingSoftware)
        .WaitUntil("the download ends", [](const DialogModel&) { return false; });
    Ended ended;
    rig.loop.PostIdleTask(
        [&] { ended.result = RunSoftwareDownload(*rig.view, request, &ended.report); });
    rig.RunUntil([&] { return ended.result.has_value(); }, 300000);
    for (const MessageBoxRequest& box : rig.user.MessageBoxesSeen())
        ended.boxes.push_back(box.stringId);
    // The link is usable: the receiver is identified again.
    rig.RunUntil([&] { return rig.Engine().PollPhase() == 3 && !rig.Engine().Busy(); }, 60000);
    ended.identifiedAgain = rig.Engine().PollPhase() == 3 && !rig.doc->firmwareVersion.empty();
    return ended;
}

TEST(DownloadCancelTest, ACancelFromTheCommandLineEndsAtEveryStep) {
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        const Ended ended = RunAndCancel(moment, false);
        ASSERT_TRUE(ended.result.has_value()) << "the download never ended";
        EXPECT_EQ(*ended.result, kCancel);
        EXPECT_EQ(ended.report.result, DownloadReport::Result::kCancelled);
        // Before the transfer nothing was written to the receiver: no power-fail instruction.
        const bool before = std::string(moment.name) == "before the start";
        const std::vector<int> told =
            before ? std::vector<int>{}
                   : std::vector<int>{str::kConfirmDownloadToArea, str::kDownloadAborted};
        EXPECT_EQ(ended.boxes, told);
        EXPECT_TRUE(ended.identifiedAgain);
    }
}

// The button is enabled from the first line on; the question comes first.
TEST(DownloadCancelTest, TheCancelButtonEndsAtEveryStepOnceItIsEnabled) {
    for (const Moment& moment : kMoments) {
        if (std::string(moment.name) == "before the start") continue;
        SCOPED_TRACE(moment.name);
        const Ended ended = RunAndCancel(moment, true);
        ASSERT_TRUE(ended.result.has_value()) << "the download never ended";
        EXPECT_EQ(*ended.result, kCancel);
        EXPECT_EQ(ended.report.result, DownloadReport::Result::kCancelled);
        EXPECT_EQ(ended.boxes,
                  (std::vector<int>{str::kConfirmDownloadToArea, str::kConfirmAbortKernelDownload,
                                    str::kDownloadAborted}));
        EXPECT_TRUE(ended.identifiedAgain);
    }
}

}  // namespace
}  // namespace vadoreru::testing
