// The VBS table transfer against the simulated Vorrin: sending a file line by line at its pace,
// receiving the dumps into a file, the checks before anything is sent, aborts and failures that
// leave files intact, and the step a macro records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "commands/codes.h"
#include "dialogs/vorrin/vbs_tables.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/answering_view.h"
#include "tests/dialogs/receiver_action_support.h"
#include "tests/platform/temp_folder.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using testing::Lines;

const std::string kAlmanac[] = {
    "01 0.00488 503712 -7.886E-09 0.96040 -2.04752 -1.73163 5153.703 0.00012 0.00000",
    "02 0.01392 503712 -8.057E-09 0.94187 1.09627 2.61590 5153.623 -0.00003 0.00000",
    "04 0.00224 503712 -7.737E-09 0.95567 -0.98014 0.52861 5153.661 0.00025 0.00000"};
const std::string kSites[] = {"0101 51.47790 -0.00150 45.2 NEW", "0202 52.00000 1.00000 12.0 NEW"};

// Three almanac lines, an empty line, two sites lines, an empty line.
std::string SixLineFile() {
    return kAlmanac[0] + "\n" + kAlmanac[1] + "\n" + kAlmanac[2] + "\n\n" + kSites[0] + "\n" +
           kSites[1] + "\n\n";
}

bool IsDone(const DialogModel& d) {
    return d.GetText(kIdCancel) == "Done" && d.IsEnabled(kIdCancel);
}

// The technician's choice in the first dialog: file, direction, tables.
void Choose(DialogRig& rig, const std::string& file, bool receive, bool almanac = true,
            bool sites = true) {
    auto steps = rig.user.InDialog(dlg::kSendReceiveVbsTables);
    steps.Type(ctl::kVbsTablesFileEdit, file);
    if (receive) steps.Click(ctl::kVbsTablesReceive);
    if (!almanac) steps.Click(ctl::kVbsTablesAlmanac);
    if (!sites) steps.Click(ctl::kVbsTablesSiteRef);
    steps.Press(kIdOk);
}

void PressDoneWhenFinished(DialogRig& rig) {
    rig.user.InDialog(dlg::kVbsTablesTransfer)
        .WaitUntil("the transfer is done", IsDone)
        .Inspect([](const DialogModel& d) {
            EXPECT_EQ(d.State(ctl::kVbsTablesProgress).progressPos, 100);
        })
        .Press(kIdCancel);
}

// The user looks at the transfer while it runs, then waits for what it tells.
void WatchTransfer(DialogRig& rig) {
    rig.user.InDialog(dlg::kVbsTablesTransfer).Inspect([](const DialogModel& d) {
        EXPECT_EQ(d.GetText(kIdCancel), "Cancel");
    });
}

int Receive(DialogRig& rig, const std::string& file, bool almanac = true, bool sites = true) {
    Choose(rig, file, true, almanac, sites);
    PressDoneWhenFinished(rig);
    return rig.Run(cmd::kSendReceiveVbsTables);
}

int Send(DialogRig& rig, const std::string& file, bool almanac = true, bool sites = true) {
    Choose(rig, file, false, almanac, sites);
    PressDoneWhenFinished(rig);
    return rig.Run(cmd::kSendReceiveVbsTables);
}

Lines Wire(std::initializer_list<std::string> lines) {
    Lines out;
    for (const std::string& l : lines)
        out.push_back(l + "\\r");
    return out;
}

class TableTransferTest : public ::testing::Test {
  protected:
    void SetUp() override { rig.Identify(); }
    DialogRig rig{{"vorrin", "", {}, {}}};
    TempFolder folder;
};

TEST_F(TableTransferTest, TheSixLineFileGoesOutAsTheExactSequenceOneLinePerTick) {
    const std::string file = folder.Write("six.tbl", SixLineFile());
    const std::size_t mark = rig.tap->transcript.size();
    EXPECT_EQ(Send(rig, file), modal_result::kOk);
    EXPECT_EQ(rig.Written(), Wire({"ALMANAC=LOAD", kAlmanac[0], kAlmanac[1], kAlmanac[2], "",
                                   "SITES=LOAD", kSites[0], kSites[1], ""}));
    // After each accepted line the next waits for its 500 ms tick.
    std::vector<std::int64_t> times;
    for (const testing::WireLine& l : testing::WireLines(*rig.tap, mark))
        if (l.direction == '>') times.push_back(l.atMs);
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (i == 5) continue;  // SITES=LOAD follows the almanac's "OK" at once
        EXPECT_GE(times[i] - times[i - 1], 500) << "line " << i;
    }
    // The receiver now holds the file's tables: a receive writes the same file.
    EXPECT_EQ(Receive(rig, folder / "back.tbl"), modal_result::kOk);
    EXPECT_EQ(folder.Read("back.tbl"), SixLineFile());
}

TEST_F(TableTransferTest, AlmanacOnlyStopsAtTheFirstEmptyLine) {
    const std::string file = folder.Write("six.tbl", SixLineFile());
    EXPECT_EQ(Receive(rig, folder / "before.tbl"), modal_result::kOk);
    EXPECT_EQ(Send(rig, file, true, false), modal_result::kOk);
    EXPECT_EQ(rig.Written(), Wire({"ALMANAC=LOAD", kAlmanac[0], kAlmanac[1], kAlmanac[2], ""}));
    // The sites table is the receiver's own still.
    EXPECT_EQ(Receive(rig, folder / "sites.tbl", false, true), modal_result::kOk);
    EXPECT_EQ(rig.Written(), Wire({"SITES=DUMP"}));
    const std::string before = folder.Read("before.tbl");
    EXPECT_EQ(folder.Read("sites.tbl"), before.substr(before.find("\n\n") + 2));
}

TEST_F(TableTransferTest, AFileWithoutItsLastEmptyLineIsRefusedBeforeAnythingIsSent) {
    std::string text = SixLineFile();
    text.pop_back();
    const std::string file = folder.Write("short.tbl", text);
    Choose(rig, file, false);
    rig.user.AnswerMessageBox(str::kCouldNotReadFromFile, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kCancel);
    EXPECT_TRUE(rig.Written().empty());
    EXPECT_NE(rig.user.MessageBoxesSeen().back().text.find(file), std::string::npos);
}

TEST_F(TableTransferTest, ReceivingTheSitesAloneWritesTheSitesDump) {
    EXPECT_EQ(Receive(rig, folder / "sites.tbl", false, true), modal_result::kOk);
    EXPECT_EQ(rig.Written(), Wire({"SITES=DUMP"}));
    const std::string sites = folder.Read("sites.tbl");
    ASSERT_GE(sites.size(), 2u);
    EXPECT_EQ(sites.substr(sites.size() - 2), "\n\n");
    EXPECT_EQ(sites.find("\n\n"), sites.size() - 2);  // one table, one empty line
    EXPECT_NE(sites.find(" IN-USE\n"), std::string::npos);
}

TEST_F(TableTransferTest, ConfirmedCancelStopsTheSendingAtOnce) {
    const std::string file = folder.Write("six.tbl", SixLineFile());
    Choose(rig, file, false);
    rig.user.InDialog(dlg::kVbsTablesTransfer)
        .WaitUntil("two lines sent",
                   [](const DialogModel& d) {
                       const std::size_t read = kAlmanac[0].size() + kAlmanac[1].size() + 2;
                       return d.State(ctl::kVbsTablesProgress).progressPos >=
                              static_cast<int>(read * 100 / SixLineFile().size());
                   })
        .Press(kIdCancel);
    rig.user.AnswerMessageBox(str::kConfirmAbortVbsTransfer, modal_result::kYes);
    rig.user.AnswerMessageBox(str::kPowerfailReceiver, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kAbort);
    EXPECT_EQ(rig.Written(), Wire({"ALMANAC=LOAD", kAlmanac[0], kAlmanac[1]}));
    // Nothing follows, however long one waits.
    const std::size_t mark = rig.tap->transcript.size();
    rig.RunUntil([] { return false; }, 3000);
    for (const std::string& line : testing::Sent(*rig.tap, mark))
        EXPECT_EQ(line.find("ALMANAC"), std::string::npos) << line;
}

TEST_F(TableTransferTest, CancelAnsweredNoCarriesOn) {
    const std::string file = folder.Write("six.tbl", SixLineFile());
    Choose(rig, file, false);
    rig.user.InDialog(dlg::kVbsTablesTransfer)
        .WaitUntil(
            "a line sent",
            [](const DialogModel& d) { return d.State(ctl::kVbsTablesProgress).progressPos > 0; })
        .Press(kIdCancel);
    rig.user.AnswerMessageBox(str::kConfirmAbortVbsTransfer, modal_result::kNo);
    PressDoneWhenFinished(rig);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kOk);
    EXPECT_EQ(rig.Written().size(), 9u);
}

// The receiver refuses a line after it has been written, while nothing waits for an answer: the
// transfer fails there and sends nothing more.
TEST_F(TableTransferTest, ARefusedLineFailsTheTransferAtThatLine) {
    const std::string file = folder.Write("bad.tbl", kAlmanac[0] + "\nnot an almanac line\n" +
                                                         kAlmanac[1] + "\n\n" + kSites[0] + "\n\n");
    Choose(rig, file, false);
    WatchTransfer(rig);
    rig.user.AnswerMessageBox(str::kCouldNotTransferVbsTables, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kAbort);
    EXPECT_EQ(rig.Written(), Wire({"ALMANAC=LOAD", kAlmanac[0], "not an almanac line"}));
}

// A long almanac (its dump well past 2048 bytes) is written whole and goes back line for line.
TEST(TableTransferLong, ALongTableIsKeptWholeAndSentBack) {
    DialogRig rig({"vorrin", "", {"almanac-lines=60"}, {}});
    rig.Identify();
    TempFolder folder;
    ASSERT_EQ(Receive(rig, folder / "long.tbl", true, false), modal_result::kOk);
    const std::string text = folder.Read("long.tbl");
    EXPECT_GT(text.size(), 4000u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 61);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    ASSERT_EQ(Send(rig, folder / "long.tbl", true, false), modal_result::kOk);
    EXPECT_EQ(rig.Written().size(), 62u);  // =LOAD, 60 lines, the empty line
    ASSERT_EQ(Receive(rig, folder / "again.tbl", true, false), modal_result::kOk);
    EXPECT_EQ(folder.Read("again.tbl"), text);
}

// A receive that fails keeps the old file as it was.
TEST(TableTransferFailure, AFailedReceiveLeavesTheOldFileUntouched) {
    // A refusal comes at once; an unanswered dump leaves the transfer waiting for its time-out.
    for (const auto& [fault, waits] : {std::pair{"refuse:SITES", false}, {"drop:SITES", true}}) {
        SCOPED_TRACE(fault);
        DialogRig rig({"vorrin", "", {}, {fault}});
        rig.Identify();
        TempFolder folder;
        const std::string file = folder.Write("old.tbl", SixLineFile());
        Choose(rig, file, true);
        rig.user.AnswerMessageBox(str::kFileExistsReplace, modal_result::kYes);
        if (waits) WatchTransfer(rig);
        rig.user.AnswerMessageBox(str::kCouldNotTransferVbsTables, modal_result::kOk);
        EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kAbort);
        EXPECT_EQ(folder.Read("old.tbl"), SixLineFile());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1);  // no temporary file left behind
    }
}

// The dump arrives but cannot be written (its folder went meanwhile): message 135 and the abort
// end, with nothing left behind.
TEST(TableTransferFailure, ADumpThatCannotBeWrittenIsAnAbort) {
    DialogRig rig({"vorrin", "", {}, {}}, {.latencyMs = 50});
    rig.Identify();
    TempFolder folder;
    const std::filesystem::path sub = folder.Path() / "sub";
    std::filesystem::create_directory(sub);
    Choose(rig, (sub / "tables.tbl").string(), true);
    rig.user.InDialog(dlg::kVbsTablesTransfer).Inspect([&](const DialogModel& d) {
        EXPECT_FALSE(d.IsEnabled(kIdCancel));  // no abort while the dump is on its way
        std::filesystem::remove(sub);
    });
    rig.user.AnswerMessageBox(str::kCouldNotWriteToFile, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kAbort);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The cable is pulled in the middle of a send: the transfer says so and sends nothing more.
TEST(TableTransferFailure, APulledCableEndsTheSend) {
    std::int64_t identifiedAt = 0;
    {
        DialogRig probe({"vorrin", "", {}, {}});
        probe.Identify();
        identifiedAt = probe.clock.NowMs();
    }
    // "=LOAD" goes out at once, the lines every 500 ms: the cable goes after the second line.
    const std::string pull = "pull-cable:" + std::to_string(identifiedAt + 1200);
    DialogRig rig({"vorrin", "", {}, {pull}});
    rig.Identify();
    ASSERT_EQ(rig.clock.NowMs(), identifiedAt);
    TempFolder folder;
    const std::string file = folder.Write("six.tbl", SixLineFile());
    Choose(rig, file, false);
    WatchTransfer(rig);
    rig.user.AnswerMessageBox(str::kCouldNotTransferVbsTables, modal_result::kOk);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kAbort);
    EXPECT_EQ(rig.Written(), Wire({"ALMANAC=LOAD", kAlmanac[0], kAlmanac[1]}));
    EXPECT_EQ(folder.Read("six.tbl"), SixLineFile());
}

// The first dialog's checks, in order, each keeping it open.
TEST_F(TableTransferTest, TheChoiceIsCheckedBeforeTheTransferStarts) {
    const std::string existing = folder.Write("old.tbl", SixLineFile());
    auto steps = rig.user.InDialog(dlg::kSendReceiveVbsTables);
    steps.Inspect([](const DialogModel& d) {
        EXPECT_EQ(d.GetText(ctl::kVbsTablesFileEdit), "NONE SELECTED");
        EXPECT_EQ(d.GetRadioIndex(ctl::kVbsTablesSend), 0);
        EXPECT_TRUE(d.GetCheck(ctl::kVbsTablesAlmanac));
        EXPECT_TRUE(d.GetCheck(ctl::kVbsTablesSiteRef));
    });
    steps.Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kSendReceiveVbsTables)
        .Type(ctl::kVbsTablesFileEdit, folder / "missing.tbl")
        .Click(ctl::kVbsTablesAlmanac)
        .Click(ctl::kVbsTablesSiteRef)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kSelectAtLeastOneTable, modal_result::kOk);
    // A send needs a file that is there.
    rig.user.InDialog(dlg::kSendReceiveVbsTables).Click(ctl::kVbsTablesSiteRef).Press(kIdOk);
    rig.user.AnswerMessageBox(str::kCouldNotOpenFile, modal_result::kOk);
    // A receive asks before it replaces a file the chooser did not ask about.
    rig.user.InDialog(dlg::kSendReceiveVbsTables)
        .Type(ctl::kVbsTablesFileEdit, existing)
        .Click(ctl::kVbsTablesReceive)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kFileExistsReplace, modal_result::kNo);
    rig.user.InDialog(dlg::kSendReceiveVbsTables).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables), modal_result::kCancel);
    EXPECT_TRUE(rig.Written().empty());
    EXPECT_EQ(folder.Read("old.tbl"), SixLineFile());
}

TEST_F(TableTransferTest, TheMacroPlayersSendClosesByItself) {
    const std::string file = folder.Write("six.tbl", SixLineFile());
    std::optional<int> result;
    rig.loop.PostIdleTask([&] { result = RunVbsTableSend(*rig.view, file); });
    rig.user.InDialog(dlg::kVbsTablesTransfer).WaitUntil("never", [](const DialogModel&) {
        return false;
    });
    rig.RunUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, modal_result::kOk);
    EXPECT_EQ(testing::Sent(*rig.tap, 0).back(), "\\r");
}

// In a macro window the dialogs record one command: code 1000 with the file as its payload. The
// first dialog offers only a send of both tables.
TEST(TableTransferRecording, RecordsOneVbsTablesDownloadCommand) {
    DialogRig rig({"vorrin", "", {}, {}});
    auto macro = rig.MacroView();
    rig.user.InDialog(dlg::kSendReceiveVbsTables)
        .Inspect([](const DialogModel& d) {
            EXPECT_FALSE(d.IsEnabled(ctl::kVbsTablesReceive));
            EXPECT_FALSE(d.IsEnabled(ctl::kVbsTablesAlmanac));
            EXPECT_FALSE(d.IsEnabled(ctl::kVbsTablesSiteRef));
        })
        .Type(ctl::kVbsTablesFileEdit, "C:\\tables\\site7.tbl")
        .Press(kIdOk);
    EXPECT_EQ(rig.Run(cmd::kSendReceiveVbsTables, macro.get()), modal_result::kOk);
    ASSERT_EQ(macro->Recorded().size(), 1u);
    const CVrnCmdArray& group = *macro->Recorded()[0];
    ASSERT_EQ(group.GetCount(), 1);
    EXPECT_EQ(group.GetAt(0).code, code::kVbsTablesDownload);
    EXPECT_EQ(group.GetAt(0).payload.View(), "C:\\tables\\site7.tbl");
}

// Lines longer than a piece go in pieces; each piece and each table's end as its own command.
TEST(TableTransferPieces, A250CharacterLineGoesAs199And51) {
    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    VirtualTimeDriver driver{loop, clock, &user};
    testing::AnsweringView view(loop, [](CVrnCmdArray&) {});
    TempFolder folder;
    const std::string file = folder.Write("long.tbl", std::string(250, '7') + "\r\n\r\n");
    std::optional<int> result;
    loop.PostIdleTask([&] { result = RunVbsTableSend(view, file, true, false); });
    user.InDialog(dlg::kVbsTablesTransfer).WaitUntil("never", [](const DialogModel&) {
        return false;
    });
    driver.RunUntil([&] { return result.has_value(); });
    ASSERT_EQ(result, modal_result::kOk);
    Lines sent;
    for (const auto& group : view.answered)
        for (const std::string& line : testing::Describe(*group))
            sent.push_back(line);
    EXPECT_EQ(sent, (Lines{"ALMANAC =LOAD", " " + std::string(199, '7'), " " + std::string(51, '7'),
                           " "}));
}

}  // namespace
}  // namespace vadoreru
