// The Ostrel download against the simulated receiver on virtual time: blocks of 128 bytes as
// hexadecimal text, the memory device check, restarts, and mode 0 on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/firmware/firmware_dialogs.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru::testing {
namespace {

using modal_result::kCancel;
using modal_result::kOk;
using modal_result::kYes;

// The sentences the program wrote after a point of the transcript, by their head up to the
// checksum ("$PRPS,DPD,00080,…").
std::vector<std::string> SentencesSince(const DialogRig& rig, std::size_t offset) {
    std::vector<std::string> lines;
    std::istringstream in(rig.tap->transcript.substr(offset));
    for (std::string line; std::getline(in, line);) {
        // Lines the program wrote carry " > "; the rest of the transcript is skipped. The arrow
        // with its two spaces is three characters long, so the sentence starts at arrow + 3.
        const std::size_t arrow = line.find(" > ");
        if (arrow == std::string::npos) continue;
        std::string sentence = line.substr(arrow + 3);
        // Cuts off the '*' and the checksum after it. If there is no '*', find gives npos and
        // substr keeps the whole sentence.
        sentence = sentence.substr(0, sentence.find('*'));
        lines.push_back(sentence);
    }
    return lines;
}

// Counts the lines that begin with the given head, since rfind from position 0 can match only at
// the start. "$PRPS,DPD,00000," thus finds the first block whatever data follows it.
int Count(const std::vector<std::string>& lines, const std::string& head) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; }));
}

struct OstrelRun {
    // Stays empty until RunSoftwareDownload returns, which is what Download waits for.
    std::optional<int> result;
    DownloadReport report;
    std::vector<std::string> written;
    std::vector<int> boxes;
    std::vector<std::uint32_t> colours;  // of the bar's unfilled part, as they changed
};

// Downloads an image of `size` bytes into a simulated Ostrel; the technician answers every
// question with Yes and acknowledges what is told.
OstrelRun Download(std::vector<std::string> settings, std::vector<std::string> faults,
                   std::size_t size, const std::string& name = "image.bin",
                   bool cancelMidway = false) {
    TempFolder dir;
    // The line is paced, so the technician has moments to look at the window between blocks.
    DialogRig rig({"ostrel-mkiv", "", std::move(settings), std::move(faults)}, {0, true});
    rig.Identify();
    std::string bytes(size, '\0');
    // A pattern that shows a misplaced block: byte 0 is 0x07 and byte 1 is 0x26, while byte 128,
    // the first of the second block, is 0x87. The values repeat only after 256 bytes, so
    // neighbouring blocks differ.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    DownloadRequest request;
    request.path = dir.Write(name, bytes);
    request.closeWhenDone = true;
    int blocksSeen = 0;
    // Counts its own calls and asks for the cancel from the fourth one on. Without cancelMidway
    // the && stops before the increment, so the download is left to run to its end.
    request.cancelRequested = [&] { return cancelMidway && ++blocksSeen > 3; };
    for (const int box :
         {str::kConfirmDownloadFirmware, str::kUnrecognisedMemoryDevice,
          str::kCouldNotCompleteDownload, str::kDownloadAborted, str::kOstrelImageTooLarge,
          str::kNotABinaryImage, str::kCouldNotVerifyMemoryDevice}) {
        rig.user.SetStandingAnswer(box, box == str::kConfirmDownloadFirmware ? kYes : kOk);
    }
    // The technician watches the bar until the window ends, noting each colour of its unfilled
    // part.
    OstrelRun run;
    rig.user.InDialog(dlg::kDownloadingSoftware)
        .WaitUntil("the download ends", [&run](const DialogModel& m) {
            const std::uint32_t colour = m.State(ctl::kDownloadProgress).progressRemainder;
            // Adds a colour only when it differs from the last one noted: red, red, orange gives
            // two entries. Returning false each time keeps this step sampling instead of
            // completing.
            if (run.colours.empty() || run.colours.back() != colour) run.colours.push_back(colour);
            return false;
        });
    // Taken after Identify, so the identification traffic does not count among the sentences of
    // the download.
    const std::size_t before = rig.tap->transcript.size();
    // The call returns only with the final result, so it runs as a task inside the loop that
    // RunUntil drives. The lambda writes into locals of this function, which outlive the wait
    // below.
    rig.loop.PostIdleTask(
        [&] { run.result = RunSoftwareDownload(*rig.view, request, &run.report); });
    rig.RunUntil([&] { return run.result.has_value(); }, 300000);
    run.written = SentencesSince(rig, before);
    for (const MessageBoxRequest& box : rig.user.MessageBoxesSeen())
        run.boxes.push_back(box.stringId);
    return run;
}

TEST(OstrelDownloadTest, BlocksOfHexTextBetweenTheModes) {
    // 1000 bytes make seven full blocks (896 bytes) and one of 104, so the eight DPD sentences
    // stand at indexes 3 to 10, between the mode 2 sentence and the end check.
    const OstrelRun run = Download({}, {}, 1000);
    ASSERT_EQ(run.result, kOk);
    EXPECT_EQ(run.report.result, DownloadReport::Result::kDone);
    EXPECT_EQ(run.report.bytes, 1000u);
    ASSERT_GE(run.written.size(), 13u);
    EXPECT_EQ(run.written[0], "$PRPS,DPM,1");
    EXPECT_EQ(run.written[1], "$PRPS,QRY,DPT");
    EXPECT_EQ(run.written[2], "$PRPS,DPM,2");
    // The address is five hexadecimal digits, and the data begins with the image's first two
    // bytes, 0x07 and 0x26.
    EXPECT_EQ(run.written[3].substr(0, 20), "$PRPS,DPD,00000,0726");
    EXPECT_EQ(run.written[3].size(), std::string("$PRPS,DPD,00000,").size() + 256);
    // The eighth block starts at 7 * 128 = 896, which is 0x380. It is sent at its real length, two
    // digits for each of its 104 bytes, without padding.
    EXPECT_EQ(run.written[10].substr(0, 16), "$PRPS,DPD,00380,");
    EXPECT_EQ(run.written[10].size(), std::string("$PRPS,DPD,00380,").size() + 2 * 104);
    EXPECT_EQ(run.written[11], "$PRPS,QRY,DPC");
    EXPECT_EQ(run.written[12], "$PRPS,DPM,0");
    EXPECT_EQ(run.boxes, std::vector<int>{str::kConfirmDownloadFirmware});
}

TEST(OstrelDownloadTest, EveryUnsuccessfulEndTellsTheReceiverModeZeroFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        std::vector<std::string> faults;
        int message;
        int restarts;  // "$PRPS,DPM,2" sent this many times more than once
    };
    const Case cases[] = {
        {"a memory device it cannot take",
         {"memory-device=2,1"},
         {},
         str::kUnrecognisedMemoryDevice,
         -1},
        {"the device query refused", {}, {"refuse:DPT"}, str::kCouldNotVerifyMemoryDevice, -1},
        {"every block refused", {}, {"refuse:DPD"}, str::kCouldNotCompleteDownload, 2},
        {"the end check refused", {}, {"refuse:DPC"}, str::kCouldNotCompleteDownload, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 600 bytes are five blocks, the last one of 88 bytes.
        const OstrelRun run = Download(c.settings, c.faults, 600);
        EXPECT_EQ(run.result, kCancel);
        EXPECT_EQ(run.report.result, DownloadReport::Result::kFailed);
        ASSERT_FALSE(run.written.empty());
        EXPECT_EQ(run.written.back(), "$PRPS,DPM,0");
        EXPECT_NE(std::find(run.boxes.begin(), run.boxes.end(), c.message), run.boxes.end());
        // The first "$PRPS,DPM,2" is no restart, hence the minus one. A run that fails at the
        // device query sends none and gives -1; refusing each block gives three attempts, so 2; a
        // refused end check is not retried, so 0.
        EXPECT_EQ(Count(run.written, "$PRPS,DPM,2") - 1, c.restarts);
    }
}

TEST(OstrelDownloadTest, AFailedBlockRestartsFromTheBeginning) {
    // The fault hits the third block of the first attempt. The transfer then enters mode 2 again
    // and resends from address 00000 instead of repeating just the refused block.
    const OstrelRun run = Download({}, {"refuse:DPD#3"}, 600);
    ASSERT_EQ(run.result, kOk);
    EXPECT_EQ(Count(run.written, "$PRPS,DPM,2"), 2);
    EXPECT_EQ(Count(run.written, "$PRPS,DPD,00000,"), 2);
    EXPECT_EQ(run.written.back(), "$PRPS,DPM,0");
    EXPECT_EQ(run.colours, (std::vector<std::uint32_t>{0xFF0000, 0xFFA500}));
}

// The bar's unfilled part by restarts: red, orange after the first failure, yellow after the
// second; the third gives up.
TEST(OstrelDownloadTest, TheBarTurnsOrangeThenYellowAsTheTransferRestarts) {
    // The faults count DPD sentences across the attempts: the first attempt ends at its second
    // block (2), the next at its third (5), the last at its third again (8).
    const OstrelRun run = Download({}, {"refuse:DPD#2", "refuse:DPD#5", "refuse:DPD#8"}, 600);
    EXPECT_EQ(run.report.result, DownloadReport::Result::kFailed);
    EXPECT_EQ(run.colours, (std::vector<std::uint32_t>{0xFF0000, 0xFFA500, 0xFFFF00}));
    EXPECT_EQ(Count(run.written, "$PRPS,DPD,00000,"), 3);
    EXPECT_NE(std::find(run.boxes.begin(), run.boxes.end(), str::kCouldNotCompleteDownload),
              run.boxes.end());
}

TEST(OstrelDownloadTest, ACancelLeavesDownloadModeAndSaysToPowerFail) {
    // 3000 bytes are 24 blocks, so a cancel at the fourth query falls well before the end.
    const OstrelRun run = Download({}, {}, 3000, "image.bin", true);
    EXPECT_EQ(run.result, kCancel);
    EXPECT_EQ(run.report.result, DownloadReport::Result::kCancelled);
    EXPECT_EQ(run.written.back(), "$PRPS,DPM,0");
    EXPECT_EQ(run.boxes.back(), str::kDownloadAborted);
}

TEST(OstrelDownloadTest, RefusedBeforeAnythingIsSent) {
    struct Case {
        std::size_t size;
        const char* name;
        int message;
    };
    const Case cases[] = {{0x100000, "big.bin", str::kOstrelImageTooLarge},
                          {1000, "02140003.h86", str::kNotABinaryImage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case has the same 1000 bytes that download well as "image.bin", so it is the
        // file name that gets it refused.
        const OstrelRun run = Download({}, {}, c.size, c.name);
        EXPECT_EQ(run.result, kCancel);
        EXPECT_TRUE(run.written.empty());
        // The exact list also shows that the technician is not asked to confirm a download that
        // cannot start.
        EXPECT_EQ(run.boxes, std::vector<int>{c.message});
    }
}

}  // namespace
}  // namespace vadoreru::testing
