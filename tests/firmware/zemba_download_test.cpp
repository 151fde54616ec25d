// The Zemba download against the simulated receiver and its boot loader on virtual time: the
// wake-up and the PC's switch to 38400 baud, the greeting, the reset, the image in 256-byte
// blocks with their check bytes, the start of the new software; resends, the loader's "Abort",
// silence, and a bad image. Every way out leaves the view reading lines again and the PC at its
// own line speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/firmware/firmware_dialogs.h"
#include "dialogs/firmware/zemba_download_dialog.h"
#include "firmware/zemba_image.h"
#include "link/receiver_link.h"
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

constexpr int kLineBaud = 19200;

// An image whose used words end in block `blocks` - 1; the rest is erased memory.
std::string ZembaImage(int blocks, std::size_t size = firmware::kZembaImageSize) {
    std::string bytes(size, '\xFF');
    const std::size_t used = static_cast<std::size_t>(blocks) * firmware::kZembaBlockSize;
    for (std::size_t i = 4; i < used && i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 0x1A);  // never an escape byte
    // An erased word at the start of the second block: a block may begin with 0xFF.
    if (blocks > 1) bytes.replace(256, 2, "\xFF\xFF");
    return bytes;
}

// What one write of the program was, told by its bytes.
std::string KindOf(const std::string& bytes) {
    if (bytes.starts_with("$PSLIS,MSG,")) return "MSG " + bytes.substr(11, 13);
    if (bytes == std::string("\x02\x7F\x00\x04\x83\x03", 6)) return "wake";
    if (bytes == "$") return "$";
    if (bytes == std::string("\x00\x08\x00\x00\x00\x00\x00\x00", 8)) return "reset";
    if (bytes.size() == 8 && bytes.starts_with(std::string("\x00\x08\x00\x00", 4))) {
        const auto b = [&](int i) {
            return static_cast<unsigned>(static_cast<unsigned char>(bytes[i]));
        };
        return "length " + std::to_string((b(4) << 24) | (b(5) << 16) | (b(6) << 8) | b(7));
    }
    if (bytes.size() == 256) return "block";
    if (bytes.size() == 1) return "check";
    if (bytes.empty()) return "start";
    return "other " + bytes.substr(0, 20);
}

// The program's writes after a point of the transcript, decoded from the tap's escapes.
std::vector<std::string> WritesSince(const DialogRig& rig, std::size_t offset,
                                     std::vector<std::int64_t>* times = nullptr) {
    std::vector<std::string> writes;
    std::istringstream in(rig.tap->transcript.substr(offset));
    for (std::string line; std::getline(in, line);) {
        const std::size_t arrow = line.find(" > ");
        if (arrow == std::string::npos) continue;
        const std::string text = line.substr(arrow + 3);
        std::string bytes;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\' || i + 1 >= text.size()) {
                bytes += text[i];
                continue;
            }
            const char e = text[++i];
            if (e == 'r') {
                bytes += '\r';
            } else if (e == 'n') {
                bytes += '\n';
            } else if (e == 'x') {
                bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                bytes += e;
            }
        }
        writes.push_back(KindOf(bytes));
        if (times) times->push_back(std::stoll(line.substr(0, arrow)));
    }
    return writes;
}

int Count(const std::vector<std::string>& writes, const std::string& kind) {
    return static_cast<int>(std::count(writes.begin(), writes.end(), kind));
}

struct ZembaRun {
    std::vector<std::int64_t> times;  // of the writes, virtual ms
    std::optional<int> result;
    DownloadReport report;
    std::vector<std::string> writes;
    std::vector<int> boxes;
    bool rawAfter = true;
    int baudAfter = 0;
    std::string versionAfter;
};

struct ZembaCase {
    std::vector<std::string> settings{};
    std::vector<std::string> faults{};
    int blocks = 18;
    std::string preset{};
    bool forced = false;
    std::string image{};  // instead of ZembaImage(blocks)
    bool paced = false;   // every byte takes its time on the line
    // The technician presses Cancel once the bar shows this much (0: never).
    int cancelAtPercent = 0;
};

ZembaRun Download(const ZembaCase& c) {
    TempFolder dir;
    DialogRig rig({"zemba", c.preset, c.settings, c.faults}, {0, c.paced});
    rig.Identify();
    if (c.forced) rig.doc->familyCode = 16;
    DownloadRequest request;
    request.path = dir.Write("0305XY.bin", c.image.empty() ? ZembaImage(c.blocks) : c.image);
    request.closeWhenDone = true;
    for (const int box :
         {str::kConfirmDownloadFirmware, str::kBootLoaderNoResponse, str::kCouldNotCompleteDownload,
          str::kDownloadAborted, str::kCouldNotVerifyMemoryDevice, str::kZembaImageTooSmall,
          str::kZembaImageBreaksProtocol, str::kNotABinaryImage, str::kConfirmAbortDownload,
          str::kSoftwareAlreadyLoaded}) {
        const bool asks = box == str::kConfirmDownloadFirmware || box == str::kConfirmAbortDownload;
        rig.user.SetStandingAnswer(box, asks ? kYes : kOk);
    }
    if (c.cancelAtPercent > 0) {
        rig.user.InDialog(dlg::kDownloadingSoftware)
            .WaitUntil("the bar",
                       [&](const DialogModel& m) {
                           return m.State(ctl::kDownloadProgress).progressPos >=
                                      c.cancelAtPercent &&
                                  m.IsEnabled(kIdCancel);
                       })
            .Press(kIdCancel);
    }
    rig.user.InDialog(dlg::kDownloadingSoftware)
        .WaitUntil("the download ends", [](const DialogModel&) { return false; });
    ZembaRun run;
    const std::size_t before = rig.tap->transcript.size();
    rig.loop.PostIdleTask(
        [&] { run.result = RunSoftwareDownload(*rig.view, request, &run.report); });
    rig.RunUntil([&] { return run.result.has_value(); }, 600000);
    run.writes = WritesSince(rig, before, &run.times);
    for (const MessageBoxRequest& box : rig.user.MessageBoxesSeen())
        run.boxes.push_back(box.stringId);
    run.rawAfter = rig.view->GetLink()->rawReceive;
    run.baudAfter = rig.doc->GetLineSettings().baudRate;
    rig.RunUntil([&] { return rig.Engine().PollPhase() == 3 && !rig.Engine().Busy(); }, 60000);
    run.versionAfter = rig.doc->softwareVersion;
    return run;
}

std::vector<std::string> Expected(std::vector<std::string> head, int blocks, int sendsOfFirst = 1) {
    for (int i = 0; i < blocks; ++i) {
        if (i == 0) head.push_back("length " + std::to_string(blocks * 256));
        for (int s = 0; s < (i == 0 ? sendsOfFirst : 1); ++s) {
            head.push_back("block");
            head.push_back("check");
        }
    }
    head.push_back("start");
    return head;
}

TEST(ZembaDownloadTest, ImageGoesInByteOrderAndTheReceiverRestartsWithIt) {
    const ZembaRun run = Download({.settings = {"download-version=3.05.00"}});
    ASSERT_EQ(run.result, kOk);
    EXPECT_EQ(run.report.result, DownloadReport::Result::kDone);
    EXPECT_EQ(run.report.bytes, 18u * 256u);
    // Outputs off, the wake-up, the greeting and the reset; the wake-up and greeting again;
    // the length with the first block only; 18 blocks, then the start.
    EXPECT_EQ(run.writes, Expected({"MSG LBR,STS,B,OFF", "MSG LBR,GGA,B,OFF", "wake", "$", "reset",
                                    "wake", "$"},
                                   18));
    EXPECT_EQ(run.boxes, std::vector<int>{str::kConfirmDownloadFirmware});
    EXPECT_FALSE(run.rawAfter);
    EXPECT_EQ(run.baudAfter, kLineBaud);
    EXPECT_EQ(run.versionAfter, "3.05.00");
}

// An older receiver is not told to stop its outputs; from the Tools menu (no receiver
// identified) only the wake-up goes first, and the transfer starts with the greeting alone.
TEST(ZembaDownloadTest, OlderSoftwareAndForcedModeSendLess) {
    const ZembaRun old = Download({.blocks = 3, .preset = "old"});
    EXPECT_EQ(old.writes, Expected({"wake", "$", "reset", "wake", "$"}, 3));
    EXPECT_EQ(old.report.result, DownloadReport::Result::kDone);

    const ZembaRun forced = Download({.blocks = 3, .forced = true});
    EXPECT_EQ(forced.writes, Expected({"wake", "$"}, 3));
    EXPECT_EQ(forced.report.result, DownloadReport::Result::kDone);
    EXPECT_EQ(forced.boxes, std::vector<int>{str::kConfirmDownloadFirmware});
}

// Every way it ends without success: the message, the power-fail instruction once the image
// had begun to go, the view reading lines again and the PC back at its speed.
TEST(ZembaDownloadTest, FailuresTellWhatHappenedAndRestoreTheLine) {
    struct Case {
        const char* what;
        ZembaCase run;
        std::vector<int> boxes;  // after the confirmation
        DownloadReport::Result result;
    };
    const Case cases[] = {
        {"a block answered 0x03 for ever",
         {.faults = {"refuse:BOOT,BLOCK"}, .blocks = 4},
         {str::kCouldNotCompleteDownload, str::kDownloadAborted},
         DownloadReport::Result::kFailed},
        {"the loader answers Abort",
         {.faults = {"abort-block:2"}, .blocks = 4},
         {str::kCouldNotCompleteDownload, str::kDownloadAborted},
         DownloadReport::Result::kFailed},
        {"the loader never wakes",
         {.faults = {"stall-boot"}, .blocks = 4},
         {str::kCouldNotVerifyMemoryDevice},
         DownloadReport::Result::kFailed},
        {"the loader goes silent mid-image",
         {.faults = {"stall-boot:BOOT,BLOCK#2"}, .blocks = 4},
         {str::kCouldNotCompleteDownload, str::kDownloadAborted},
         DownloadReport::Result::kFailed},
        {"the cable is pulled mid-image",
         {.faults = {"hangup:BOOT,BLOCK#2"}, .blocks = 4},
         {str::kCouldNotCompleteDownload, str::kDownloadAborted},
         DownloadReport::Result::kFailed},
        {"the technician cancels",
         {.blocks = 40, .cancelAtPercent = 30},
         {str::kConfirmAbortDownload, str::kDownloadAborted},
         DownloadReport::Result::kCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZembaRun run = Download(c.run);
        std::vector<int> expected = {str::kConfirmDownloadFirmware};
        expected.insert(expected.end(), c.boxes.begin(), c.boxes.end());
        EXPECT_EQ(run.boxes, expected);
        EXPECT_EQ(run.report.result, c.result);
        EXPECT_FALSE(run.rawAfter);
        EXPECT_EQ(run.baudAfter, kLineBaud);
    }
}

TEST(ZembaDownloadTest, ResendsTheSameBlockAndCapsTheResends) {
    const ZembaRun once = Download({.faults = {"nak-block:1"}, .blocks = 4});
    EXPECT_EQ(once.writes, Expected({"MSG LBR,STS,B,OFF", "MSG LBR,GGA,B,OFF", "wake", "$", "reset",
                                     "wake", "$"},
                                    4, 2));
    const ZembaRun capped = Download({.faults = {"refuse:BOOT,BLOCK"}, .blocks = 4});
    EXPECT_EQ(Count(capped.writes, "block"), ZembaDownloadDlg::kBlockSends);
    EXPECT_EQ(Count(capped.writes, "start"), 0);
}

// The loader's pause after a block counts from the block's last byte: on a line paced at
// 38400 baud a block takes 67 ms, and its check byte follows 100 ms after that.
TEST(ZembaDownloadTest, ThePauseAfterABlockFollowsItsLastByte) {
    const ZembaRun run = Download({.blocks = 4, .paced = true});
    ASSERT_EQ(run.report.result, DownloadReport::Result::kDone);
    int blocks = 0;
    for (std::size_t i = 0; i + 1 < run.writes.size(); ++i) {
        if (run.writes[i] != "block") continue;
        ++blocks;
        EXPECT_EQ(run.writes[i + 1], "check");
        EXPECT_GE(run.times[i + 1] - run.times[i], 67 + 100) << "block " << blocks;
    }
    EXPECT_EQ(blocks, 4);
}

// A bad image is refused before the receiver hears anything.
TEST(ZembaDownloadTest, BadImagesAreRefusedBeforeTheBootLoader) {
    struct Case {
        const char* what;
        std::string image;
        int message;
    };
    std::string escapes = ZembaImage(2);
    escapes.replace(1000, 3, "\x1B\x1B\x1B");
    const Case cases[] = {
        {"too small", ZembaImage(2, firmware::kZembaImageSize - 1), str::kZembaImageTooSmall},
        {"three escapes", escapes, str::kZembaImageBreaksProtocol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZembaRun run = Download({.image = c.image});
        EXPECT_EQ(run.boxes, std::vector<int>{c.message});
        EXPECT_EQ(run.writes, std::vector<std::string>{});
        EXPECT_EQ(run.report.result, DownloadReport::Result::kFailed);
        EXPECT_FALSE(run.rawAfter);
    }
}

}  // namespace
}  // namespace vadoreru::testing
