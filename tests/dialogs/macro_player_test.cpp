// Playing a macro on the simulated Vorrin: one group in flight at a time, the password markers
// replaced by the access code, the progress, the output lines, failures and Cancel.
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "dialogs/macros/macro_player.h"
#include "macros/macro_document.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using Lines = std::vector<std::string>;

struct Step {
    int code;
    const char* payload;  // nullptr: no payload
};

std::string WriteMacro(const TempFolder& folder, const std::vector<Step>& steps,
                       int familyNumber = kNewMacroFamilyNumber) {
    CVrnMacDoc doc;
    doc.title = "Set up";
    doc.familyNumber = familyNumber;
    for (const Step& s : steps) {
        doc.commands.AddTail(std::make_unique<CVrnCmd>(
            family::kVorrin, s.code, s.payload != nullptr, s.payload != nullptr ? s.payload : ""));
    }
    const std::string path = folder / "setup.mac";
    EXPECT_FALSE(SaveMacroFile(path, doc).has_value());
    return path;
}

Lines Output(const DialogModel& d) {
    Lines lines;
    for (int i = 0; i < d.GetCount(ctl::kMacroOutputList); ++i)
        lines.push_back(d.GetItemText(ctl::kMacroOutputList, i));
    return lines;
}

const std::vector<Step> kMaintenanceMacro = {{vorrin::kPassword, "=0"},
                                             {vorrin::kMaintenanceMode, "=ON"},
                                             {vorrin::kMaskAngle, "=15"},
                                             {vorrin::kMaintenanceMode, "=OFF"}};

struct PlayerRig {
    explicit PlayerRig(std::vector<std::string> faults = {})
        : rig({"vorrin", "", {}, std::move(faults)}) {
        rig.view->SetSettingsStore(&rig.settings);
        rig.user.LetRun(dlg::kVbsTablesTransfer);
        rig.Identify();
    }
    // Plays the file through the menu command: the file dialog, Play, and the button at the end.
    int Play(const std::string& file, const std::function<void(const DialogModel&)>& look = {}) {
        rig.settings.SetText("MACROS", "FileName", file);
        rig.user.InDialog(dlg::kSelectMacroFile).Press(kIdOk);
        rig.user.InDialog(dlg::kPlayMacro)
            .Press(ctl::kPlayMacroButton)
            .WaitUntil("finished",
                       [](const DialogModel& d) {
                           const int n = d.GetCount(ctl::kMacroOutputList);
                           const std::string last =
                               n > 0 ? d.GetItemText(ctl::kMacroOutputList, n - 1) : "";
                           return last == "Macro completed." || last == "End of Error.";
                       })
            .Inspect([&](const DialogModel& d) {
                output = Output(d);
                if (look) look(d);
            })
            .Press(ctl::kMacroPlayerCancel);
        return rig.Run(cmd::kPlayMacro);
    }
    TempFolder folder;
    DialogRig rig;
    Lines output;
};

TEST(MacroPlayer, AMaintenanceMacroGoesAsThreeGroupsWithTheAccessCode) {
    PlayerRig p;
    const std::string file = WriteMacro(p.folder, kMaintenanceMacro);
    EXPECT_EQ(p.Play(file,
                     [](const DialogModel& d) {
                         EXPECT_EQ(d.State(ctl::kMacroProgress).progressPos, 100);
                         EXPECT_EQ(d.GetText(ctl::kMacroPlayerCancel), "Done");
                         EXPECT_EQ(d.GetText(ctl::kMacroTitleText), "Set up");
                     }),
              modal_result::kOk);
    EXPECT_EQ(p.output, (Lines{"Starting Macro...", "Macro completed."}));
    // The access code is the receiver's (0 here), sent with maintenance on; the rest one by one.
    const Lines written = p.rig.Written();
    const Lines played(written.begin(), written.begin() + 4);
    EXPECT_EQ(played, (Lines{"PW=0\\r", "MAINT=ON\\r", "MTANGLE=15\\r", "MAINT=OFF\\r"}));
}

// The progress after each answered group, counting the skipped marker.
TEST(MacroPlayer, ProgressCountsTheMarkers) {
    PlayerRig p;
    const std::string file = WriteMacro(p.folder, kMaintenanceMacro);
    std::vector<int> seen;
    CVrnPlayMacroDlg player(*p.rig.view, file);
    player.SetOnProgress([&](int position, int count) { seen.push_back(position * 100 / count); });
    p.rig.user.InDialog(dlg::kPlayMacro)
        .Press(ctl::kPlayMacroButton)
        .WaitUntil(
            "done",
            [](const DialogModel& d) { return d.GetText(ctl::kMacroPlayerCancel) == "Done"; })
        .Press(ctl::kMacroPlayerCancel);
    std::optional<int> result;
    p.rig.loop.PostIdleTask([&] { result = p.rig.view->RunDialog(player); });
    p.rig.RunUntil([&] { return result.has_value(); });
    EXPECT_EQ(result, modal_result::kOk);
    EXPECT_EQ(seen, (std::vector<int>{0, 50, 75, 100}));
    EXPECT_EQ(player.GetOutcome(), CVrnPlayMacroDlg::Outcome::kCompleted);
    ASSERT_EQ(player.PlayedCommands().size(), 3U);
    EXPECT_EQ(player.PlayedCommands()[1].index, 2);
}

// Markers in a row go as one access code; a marker at the end, or alone, sends nothing.
TEST(MacroPlayer, PasswordMarkersAreSkipped) {
    struct Case {
        std::vector<Step> steps;
        Lines written;
    };
    const std::vector<Case> cases = {
        {{{vorrin::kPassword, "=0"},
          {vorrin::kPassword, "=0"},
          {vorrin::kMaintenanceMode, "=ON"},
          {vorrin::kMaintenanceMode, "=OFF"}},
         {"PW=0\\r", "MAINT=ON\\r", "MAINT=OFF\\r"}},
        {{{vorrin::kMaskAngle, "=12"}, {vorrin::kPassword, "=0"}}, {"MTANGLE=12\\r"}},
        {{{vorrin::kPassword, "=0"}}, {}},
    };
    for (const Case& c : cases) {
        PlayerRig p;
        EXPECT_EQ(p.Play(WriteMacro(p.folder, c.steps)), modal_result::kOk);
        EXPECT_EQ(p.output, (Lines{"Starting Macro...", "Macro completed."}));
        Lines written = p.rig.Written();
        written.resize(std::min(written.size(), c.written.size()));
        EXPECT_EQ(written, c.written);
    }
}

// The third command fails: its position, the command and the receiver's own answer are shown, and
// the user is told that the receiver was left in maintenance mode. Nothing after it is sent.
TEST(MacroPlayer, AFailureStopsThePlaybackAndSaysWhere) {
    PlayerRig p({"refuse:MTANGLE"});
    const std::string file = WriteMacro(p.folder, kMaintenanceMacro);
    EXPECT_EQ(p.Play(file,
                     [](const DialogModel& d) {
                         EXPECT_EQ(d.GetText(ctl::kMacroPlayerCancel), "Cancel");
                     }),
              modal_result::kOk);
    ASSERT_EQ(p.output.size(), 6U);
    EXPECT_EQ(p.output[1], "Error on Cmd#: 2");
    EXPECT_EQ(p.output[2], "C: MTANGLE=15");
    EXPECT_EQ(p.output[3], "R: (refused)");
    EXPECT_NE(p.output[4].find("maintenance mode"), std::string::npos);
    EXPECT_EQ(p.output[5], "End of Error.");
    const Lines written = p.rig.Written();
    EXPECT_EQ(std::count(written.begin(), written.end(), "MAINT=OFF\\r"), 0);
}

// Cancel while a command is in flight: that command is answered, nothing more is sent, and the
// dialog closes with Cancel, whether the command succeeded or failed.
TEST(MacroPlayer, CancelWaitsForTheCommandInFlight) {
    for (const bool refused : {false, true}) {
        // The answers take a while, so that Cancel comes while the first is awaited.
        PlayerRig p(refused ? std::vector<std::string>{"refuse:MTANGLE", "slow:300:MTANGLE"}
                            : std::vector<std::string>{"slow:300:MTANGLE"});
        const std::string file =
            WriteMacro(p.folder, {{vorrin::kMaskAngle, "=15"}, {vorrin::kMaskAngle, "=16"}});
        p.rig.settings.SetText("MACROS", "FileName", file);
        p.rig.user.InDialog(dlg::kSelectMacroFile).Press(kIdOk);
        p.rig.user.InDialog(dlg::kPlayMacro)
            .Press(ctl::kPlayMacroButton)
            .Press(ctl::kMacroPlayerCancel);
        EXPECT_EQ(p.rig.Run(cmd::kPlayMacro), modal_result::kCancel) << refused;
        const Lines written = p.rig.Written();
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written.front(), "MTANGLE=15\\r");
        EXPECT_EQ(std::count(written.begin(), written.end(), "MTANGLE=16\\r"), 0);
    }
}

// A recorded VBS table step sends the file's tables (the transfer closing by itself), then a line
// holding one blank whose answer carries the playback on; a file that cannot be sent stops it.
TEST(MacroPlayer, AVbsTableStepSendsTheTablesAndCarriesOn) {
    PlayerRig p;
    const std::string tables = p.folder.Write(
        "bench.tbl",
        "01 0.00488 503712 -7.886E-09 0.96040 -2.04752 -1.73163 5153.703 0.00012 0.00000\n\n"
        "0101 51.47790 -0.00150 45.2 NEW\n\n");
    const std::string file = WriteMacro(
        p.folder, {{code::kVbsTablesDownload, tables.c_str()}, {vorrin::kMaskAngle, "=15"}});
    EXPECT_EQ(p.Play(file), modal_result::kOk);
    EXPECT_EQ(p.output, (Lines{"Starting Macro...", "Macro completed."}));
    const Lines written = p.rig.Written();
    ASSERT_GE(written.size(), 2U);
    EXPECT_EQ(written[written.size() - 2], " \\r");
    EXPECT_EQ(written.back(), "MTANGLE=15\\r");

    PlayerRig missing;
    const std::string broken = WriteMacro(
        missing.folder,
        {{code::kVbsTablesDownload, "/nonexistent/bench.tbl"}, {vorrin::kMaskAngle, "=15"}});
    missing.rig.user.SetStandingAnswer(str::kCouldNotOpenFile, modal_result::kOk);
    EXPECT_EQ(missing.Play(broken), modal_result::kOk);
    EXPECT_EQ(missing.output,
              (Lines{"Starting Macro...", "Error during VBS Tables Download", "End of Error."}));
    EXPECT_TRUE(missing.rig.Written().empty());
}

TEST(MacroPlayer, MacrosThatCannotBePlayedAreRefused) {
    PlayerRig p;
    // Made for a Zemba.
    p.rig.settings.SetText("MACROS", "FileName",
                           WriteMacro(p.folder, {{vorrin::kMaskAngle, "=15"}}, 500000));
    p.rig.user.InDialog(dlg::kSelectMacroFile).Press(kIdOk);
    p.rig.user.AnswerMessageBox(str::kMacroForOtherReceiverType, modal_result::kOk);
    EXPECT_EQ(p.rig.Run(cmd::kPlayMacro), modal_result::kCancel);

    // Not a macro at all: the reason, then the player's own message.
    p.rig.settings.SetText("MACROS", "FileName", p.folder.Write("junk.mac", "not a macro"));
    p.rig.user.InDialog(dlg::kSelectMacroFile).Press(kIdOk);
    p.rig.user.AnswerMessageBox(str::kMacroFileUnreadable, modal_result::kOk);
    p.rig.user.AnswerMessageBox(str::kCouldNotLoadMacro, modal_result::kOk);
    EXPECT_EQ(p.rig.Run(cmd::kPlayMacro), modal_result::kCancel);

    // Empty: the player stays open.
    p.rig.settings.SetText("MACROS", "FileName", WriteMacro(p.folder, {}));
    p.rig.user.InDialog(dlg::kSelectMacroFile).Press(kIdOk);
    p.rig.user.InDialog(dlg::kPlayMacro).Press(ctl::kPlayMacroButton);
    p.rig.user.AnswerMessageBox(str::kMacroHasNoCommands, modal_result::kOk);
    p.rig.user.InDialog(dlg::kPlayMacro).Press(ctl::kMacroPlayerCancel);
    EXPECT_EQ(p.rig.Run(cmd::kPlayMacro), modal_result::kCancel);
    EXPECT_TRUE(p.rig.Written().empty() || p.rig.Written().front().rfind("MTANGLE", 0) != 0);

    // No file chosen yet.
    p.rig.settings.SetText("MACROS", "FileName", "");
    p.rig.user.InDialog(dlg::kSelectMacroFile).Press(kIdOk);
    p.rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    p.rig.user.InDialog(dlg::kSelectMacroFile).Press(kIdCancel);
    EXPECT_EQ(p.rig.Run(cmd::kPlayMacro), modal_result::kCancel);
}

}  // namespace
}  // namespace vadoreru
