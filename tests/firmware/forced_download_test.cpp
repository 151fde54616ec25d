// The Tools menu's "Zemba Software Download" and "Ostrel Software Download": a receiver nobody
// identified takes new firmware after the technician's Yes, without the family's preparation
// commands; a No sends nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_routes.h"
#include "firmware/zemba_image.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru::testing {
namespace {

using modal_result::kNo;
using modal_result::kOk;
using modal_result::kYes;

struct Case {
    const char* what;
    const char* family;  // of the simulated receiver
    std::vector<std::string> settings;
    int command;
    int question;
    std::string image;
    const char* firstWrite;  // the transcript's first write of the download
    const char* notWritten;  // a preparation command forced mode leaves out
};

std::string ZembaImage() {
    std::string bytes(firmware::kZembaImageSize, '\xFF');
    for (std::size_t i = 4; i < 600; ++i)
        bytes[i] = static_cast<char>(i % 0x1A);
    return bytes;
}

const Case kCases[] = {
    {"Zemba",
     "zemba",
     {},
     cmd::kZembaSoftwareDownload,
     str::kAskForcedZembaDownload,
     ZembaImage(),
     "\\x02\\x7F\\x00\\x04\\x83\\x03",
     "$PSLIS,MSG"},
    // An Ostrel left in download mode by a download that did not finish.
    {"Ostrel",
     "ostrel-mkiv",
     {"download-mode=2"},
     cmd::kOstrelSoftwareDownload,
     str::kAskForcedOstrelDownload,
     std::string(300, '\x5A'),
     "$PRPS,DPD,00000,",
     "$PRPS,DPM,1"},
};

TEST(ForcedDownloadTest, TheToolsMenuDownloadsIntoAReceiverNobodyIdentified) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        DialogRig rig({c.family, "", c.settings, {}}, {0, true});
        rig.view->SetSettingsStore(&rig.settings);
        rig.Engine().Start();  // identification has begun, nothing is known yet
        rig.settings.SetText("Download", "FileName", dir.Write("image.bin", c.image));
        rig.user.AnswerMessageBox(c.question, kYes);
        rig.user.InDialog(dlg::kSoftwareDownload)
            .Inspect([](const DialogModel& m) {
                EXPECT_FALSE(m.State(ctl::kDownloadAutoSwitch).visible);
            })
            .Press(kIdOk);
        rig.user.SetStandingAnswer(str::kConfirmDownloadFirmware, kYes);
        rig.user.InDialog(dlg::kDownloadingSoftware)
            .WaitUntil("done", [](const DialogModel& m) { return m.GetText(kIdCancel) == "Done"; })
            .Press(kIdCancel);
        EXPECT_EQ(rig.Run(c.command), kOk);
        const std::string wire = rig.tap->transcript;
        EXPECT_NE(wire.find(c.firstWrite), std::string::npos) << wire.substr(0, 2000);
        EXPECT_EQ(wire.find(c.notWritten), std::string::npos);
        // Afterwards the receiver, out of its boot loader or download mode, is identified.
        rig.RunUntil([&] { return rig.Engine().PollPhase() == 3 && !rig.Engine().Busy(); });
        EXPECT_EQ(rig.Engine().PollPhase(), 3);
    }
}

TEST(ForcedDownloadTest, ANoToTheQuestionSendsNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        DialogRig rig({c.family, "", {}, {}});
        rig.user.AnswerMessageBox(c.question, kNo);
        EXPECT_EQ(rig.Run(c.command), modal_result::kCancel);
        EXPECT_EQ(rig.Written(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vadoreru::testing
