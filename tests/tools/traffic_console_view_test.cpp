// The traffic console window against a simulated receiver: it lists what crosses the line with
// the access code masked, never changes what is sent, follows its filter, pause and hex column,
// saves and copies what it shows, and lets go of the link when it closes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/tools/traffic_console_view.h"
#include "link/receiver_link.h"
#include "platform/core/child_frame.h"
#include "platform/core/document.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

namespace fs = std::filesystem;
using testing::DialogRig;
using Lines = std::vector<std::string>;

// The list's lines without their time stamps ("> SN<CR>").
Lines Listed(const DialogModel& form) {
    Lines lines;
    for (int i = 0; i < form.GetCount(ctl::kTrafficList); ++i) {
        const std::string line = form.GetItemText(ctl::kTrafficList, i);
        lines.push_back(line.size() > 24 ? line.substr(24) : line);
    }
    return lines;
}

bool HasLine(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A receiver rig with the console window open on its link from before identification.
struct ConsoleRig {
    explicit ConsoleRig(std::vector<std::string> receiver = {})
        : rig({"vorrin", "", std::move(receiver), {}}),
          console(std::make_unique<TrafficConsoleView>(rig.loop, document, *rig.view->GetLink())) {}
    DialogModel& Form() { return *console->Form(); }

    DialogRig rig;
    Document document;
    std::unique_ptr<TrafficConsoleView> console;
};

TEST(TrafficConsoleWindow, ListsEveryExchangeAndSendsExactlyWhatAClosedConsoleWould) {
    ConsoleRig open;
    open.rig.Identify();
    open.rig.driver.RunFor(1300);
    DialogRig closed({"vorrin", "", {}, {}});
    closed.Identify();
    closed.driver.RunFor(1300);
    // The same bytes at the same times, with and without the window.
    EXPECT_EQ(open.rig.tap->transcript, closed.tap->transcript);

    // Every write is one line, every reply line one line, in the order they crossed.
    // A second into polling and the list has caught up: the last reply is shown although no
    // line end follows its CR.
    const Lines listed = Listed(open.Form());
    EXPECT_EQ(listed.back(), "< OK<CR>");
    Lines expected;
    for (const TrafficLine& line : open.console->Console().Lines())
        expected.push_back(std::string(1, line.direction) + " " + ReadableBytes(line.bytes));
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(HasLine(listed, "> SN<CR>")) << ::testing::PrintToString(listed);
    std::size_t writes = 0;
    std::istringstream wire(open.rig.tap->transcript);
    for (std::string line; std::getline(wire, line);)
        writes += line.find(" > ") != std::string::npos;
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const std::string& l) { return l.starts_with("> "); }),
              static_cast<std::ptrdiff_t>(writes));
}

TEST(TrafficConsoleWindow, NeverShowsTheAccessCode) {
    ConsoleRig open({"firmware=02.05.03", "access-code=4711"});
    open.rig.settings.Write("Maintenance", "Default", "4711");
    open.rig.Identify();
    open.rig.user.InDialog(dlg::kInternalLog).WaitUntilEnabled(kIdCancel).Press(kIdCancel);
    open.rig.Run(cmd::kInternalLogView);
    open.rig.driver.RunFor(1000);
    // The code went out (the receiver let the read through) but no line shows it.
    ASSERT_NE(open.rig.tap->transcript.find("PW=4711"), std::string::npos);
    const Lines listed = Listed(open.Form());
    EXPECT_TRUE(HasLine(listed, "> PW=****<CR>")) << ::testing::PrintToString(listed);
    for (const std::string& line : listed)
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
}

TEST(TrafficConsoleWindow, FilterHexPauseAndClear) {
    ConsoleRig open;
    DialogModel& form = open.Form();
    open.rig.Identify();
    open.rig.driver.RunFor(1000);

    ASSERT_TRUE(form.UserSetText(ctl::kTrafficFilter, "vr full"));
    EXPECT_EQ(Listed(form), (Lines{"> VR FULL<CR>"}));
    ASSERT_TRUE(form.UserClick(ctl::kTrafficHex));
    EXPECT_EQ(Listed(form),
              (Lines{"> VR FULL<CR>" + std::string(TrafficListing::kHexColumn - 37, ' ') +
                     "56 52 20 46 55 4C 4C 0D"}));
    ASSERT_TRUE(form.UserClick(ctl::kTrafficHex));
    ASSERT_TRUE(form.UserSetText(ctl::kTrafficFilter, ""));
    const int all = form.GetCount(ctl::kTrafficList);
    EXPECT_GT(all, 4);

    // Paused: the list holds still and says how much waits; resuming shows it all.
    ASSERT_TRUE(form.UserClick(ctl::kTrafficPause));
    open.rig.driver.RunFor(3000);
    EXPECT_EQ(form.GetCount(ctl::kTrafficList), all);
    EXPECT_TRUE(form.IsVisible(ctl::kTrafficStateText));
    EXPECT_TRUE(form.GetText(ctl::kTrafficStateText).starts_with("Paused: "));
    ASSERT_TRUE(form.UserClick(ctl::kTrafficPause));
    EXPECT_GT(form.GetCount(ctl::kTrafficList), all);
    EXPECT_FALSE(form.IsVisible(ctl::kTrafficStateText));

    ASSERT_TRUE(form.UserClick(ctl::kTrafficClear));
    EXPECT_EQ(form.GetCount(ctl::kTrafficList), 0);
    open.rig.driver.RunFor(3000);
    EXPECT_GT(form.GetCount(ctl::kTrafficList), 0);
}

// A flood of lines: the window keeps the newest 5000, also when they come while it is paused,
// and says how many went by unseen.
TEST(TrafficConsoleWindow, KeepsTheNewestLinesOfAFlood) {
    ConsoleRig open;
    DialogModel& form = open.Form();
    LinkTap& tap = *open.rig.view->GetLink()->Tap();
    const auto send = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            const std::string text = "Q" + std::to_string(i) + "\r";
            tap.OnSent({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        }
    };
    const int cap = static_cast<int>(TrafficConsoleView::kKeptLines);
    send(0, cap + 100);
    open.rig.driver.RunFor(300);
    ASSERT_EQ(form.GetCount(ctl::kTrafficList), cap);
    EXPECT_EQ(Listed(form).front(), "> Q100<CR>");
    EXPECT_EQ(Listed(form).back(), "> Q" + std::to_string(cap + 99) + "<CR>");
    // The newest line is in view.
    EXPECT_GE(
        form.GetTopIndex(ctl::kTrafficList) + std::max(1, form.GetVisibleRows(ctl::kTrafficList)),
        cap);

    ASSERT_TRUE(form.UserClick(ctl::kTrafficPause));
    send(cap + 100, cap + 7);
    open.rig.driver.RunFor(300);
    EXPECT_EQ(Listed(form).back(), "> Q" + std::to_string(cap + 99) + "<CR>");
    ASSERT_TRUE(form.UserClick(ctl::kTrafficPause));
    EXPECT_EQ(form.GetCount(ctl::kTrafficList), cap);
    EXPECT_EQ(Listed(form).back(), "> Q" + std::to_string(2 * cap + 106) + "<CR>");
    EXPECT_TRUE(form.IsVisible(ctl::kTrafficStateText));
    // The hundred the first flood pushed out before the window looked, and seven while paused.
    EXPECT_EQ(form.GetText(ctl::kTrafficStateText), "107 lines went by unseen and are not kept.");
}

TEST(TrafficConsoleWindow, SavesAndCopiesTheLinesShown) {
    ConsoleRig open;
    DialogModel& form = open.Form();
    open.rig.Identify();
    open.rig.driver.RunFor(500);
    ASSERT_TRUE(form.UserSetText(ctl::kTrafficFilter, "VR FULL<CR>"));
    const fs::path dir = fs::temp_directory_path() / ("traffic_save_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "traffic.txt";
    open.rig.user.AnswerFileChooser(file.string());
    bool saved_ = false;
    open.rig.loop.PostIdleTask([&] { saved_ = form.UserClick(ctl::kTrafficSave); });
    open.rig.RunUntil([&] { return saved_; });
    ASSERT_TRUE(saved_);
    EXPECT_TRUE(open.rig.user.Finished());
    std::ifstream in(file);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), form.GetItemText(ctl::kTrafficList, 0) + "\n");
    EXPECT_TRUE(saved.str().ends_with(" > VR FULL<CR>\n"));

    ASSERT_TRUE(form.UserSelect(ctl::kTrafficList, 0));
    ASSERT_TRUE(form.UserClick(ctl::kTrafficCopy));
    EXPECT_EQ(open.rig.loop.ClipboardText(), saved.str());
    fs::remove_all(dir);
}

TEST(TrafficConsoleWindow, LetsGoOfTheLinkWhenItCloses) {
    ConsoleRig open;
    ReceiverLink& link = *open.rig.view->GetLink();
    EXPECT_EQ(link.Tap() != nullptr, true);
    open.console.reset();
    EXPECT_EQ(link.Tap(), nullptr);
    // A receiver view that goes first makes it let go too; its lines stay.
    ConsoleRig second;
    second.rig.Identify();
    second.console->Detach();
    EXPECT_EQ(second.rig.view->GetLink()->Tap(), nullptr);
    EXPECT_FALSE(second.console->Console().Lines().empty());
}

}  // namespace
}  // namespace vadoreru
