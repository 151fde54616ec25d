/*
 * Runs a MenuBar against a chain of three fake command targets and checks what it shows, runs and
 * refuses. The fixture's constructor gives the bar its target chain, its accelerator table and a
 * small menu; a test then sets what the targets claim and handle, and asks the bar. Commands that
 * run are written to one journal shared by the targets, so its contents show both who acted and
 * that nobody else did. Some tests install the menu again with another id or with popup rules. The
 * last test needs no menu and checks how key combinations are spelled.
 */
#include "platform/core/menu_bar.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/recent_files.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {
namespace {

using Journal = std::vector<std::string>;

// A target whose claims the test sets; it writes down the commands it runs.
class FakeTarget final : public CommandTarget {
  public:
    FakeTarget(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    std::map<int, CommandState> claims;
    std::vector<int> handles;

    // False means "no claim" and leaves the state untouched, so the question can pass to the next
    // target. A claim that disables the command is different: it returns true with enabled set to
    // false.
    bool UpdateCommand(int command, CommandState& state) override {
        auto it = claims.find(command);
        if (it == claims.end()) return false;
        state = it->second;
        return true;
    }
    // Looks only at handles, never at claims, so a test can set up a command that is claimed but
    // run by nobody, or run by a target that made no claim.
    bool OnCommand(int command) override {
        if (std::find(handles.begin(), handles.end(), command) == handles.end()) return false;
        journal_.push_back(name_ + " ran " + std::to_string(command));
        return true;
    }

  private:
    // Held by reference: the journal has to outlive the target.
    Journal& journal_;
    std::string name_;
};

CommandState Enabled(bool enabled = true, bool checked = false) {
    CommandState state;
    state.enabled = enabled;
    state.checked = checked;
    return state;
}

constexpr int kPrivateMenu = 900;

// A small menu with a gated sub-popup, a recent-file list and an item that changes its text.
MenuResource TestMenu(int id = kPrivateMenu) {
    // The antenna command is the first item of the nested popup. The popup rules in the tests use
    // its id to name that popup, so moving it would change what they test.
    return {id,
            {MenuPopup("&File", {MenuCommand(cmd::kFileNew, "&New\tCtrl+N"),
                                 MenuCommand(cmd::kFileSave, "&Save\tCtrl+S"), MenuSeparator(),
                                 MenuRecentFiles(cmd::kRecentFile1), MenuSeparator(),
                                 MenuCommand(cmd::kExit, "E&xit")}),
             MenuPopup("&Maintenance",
                       {MenuPopup("Receiver &Status",
                                  {MenuCommand(cmd::kAntennaTrackingVoltage, "&Antenna"),
                                   MenuCommand(cmd::kReceiverConfiguration, "&Configuration")}),
                        MenuCommand(cmd::kHeightDisplay, "&Height Display")})}};
}

class MenuBarTest : public ::testing::Test {
  protected:
    MenuBarTest() {
        // The order in this list is the order of precedence: view, document, app. The pointers
        // stay valid for as long as the bar exists, because the bar is declared after the targets
        // and so destroyed before them.
        bar.SetTargetChain([this] { return std::vector<CommandTarget*>{&view, &document, &app}; });
        bar.SetAccelerators(AcceleratorTable(menu::kMainAccelerators));
        bar.Install(TestMenu());
    }

    // The entries of Flatten as "text enabled checked" for one command.
    std::string Shown(int command) const {
        // Looks the entry up anew on each call, so a changed claim shows without another Install.
        // An enabled, ticked item reads like "&Height Display (metres) on checked".
        const std::optional<MenuEntry> entry = bar.FindEntry(command);
        if (!entry) return "(absent)";
        return entry->text + (entry->enabled ? " on" : " off") + (entry->checked ? " checked" : "");
    }

    // Declared before the targets, which bind a reference to it when they are constructed.
    Journal journal;
    FakeTarget view{journal, "view"};
    FakeTarget document{journal, "document"};
    FakeTarget app{journal, "app"};
    MenuBar bar{[](int id) { return std::string(LoadString(id)); }, str::kReady};
};

TEST_F(MenuBarTest, FirstClaimDecidesAndTheFirstHandlerRuns) {
    // The app's later claim would enable the command; the view's refusal still stands because it
    // comes first in the chain.
    view.claims[cmd::kFileSave] = Enabled(false);
    app.claims[cmd::kFileSave] = Enabled(true);
    EXPECT_FALSE(bar.QueryState(cmd::kFileSave).enabled);  // the view speaks first
    EXPECT_FALSE(bar.QueryState(cmd::kExit).enabled);      // nobody claims it: unavailable

    // The claim comes from the app but the document runs the command: the target that enables a
    // command need not be the one that handles it. The single journal entry also shows that the
    // app, which could have handled it too, was not reached.
    app.claims[cmd::kFileNew] = Enabled();
    document.handles = {cmd::kFileNew};
    app.handles = {cmd::kFileNew};
    EXPECT_EQ(bar.Invoke(cmd::kFileNew), MenuBar::Outcome::kDone);
    EXPECT_EQ(journal, (Journal{"document ran 57600"}));

    app.claims[cmd::kHeightDisplay] = Enabled();  // claimed but nobody runs it
    EXPECT_EQ(bar.Invoke(cmd::kHeightDisplay), MenuBar::Outcome::kNotHandled);
}

TEST_F(MenuBarTest, GateIsCheckedAgainForAcceleratorsAndStaleMenus) {
    // The view is able to run the command throughout, so an empty journal below can only mean that
    // its state held it back.
    view.handles = {cmd::kFileSave};
    view.claims[cmd::kFileSave] = Enabled(false);
    EXPECT_EQ(bar.InvokeKeys("Ctrl+S"), MenuBar::Outcome::kRefused);
    EXPECT_TRUE(journal.empty());

    view.claims[cmd::kFileSave] = Enabled(true);
    EXPECT_EQ(Shown(cmd::kFileSave), "&Save\tCtrl+S on");  // the user sees it enabled...
    view.claims[cmd::kFileSave] = Enabled(false);          // ...and the receiver goes away
    EXPECT_EQ(bar.Invoke(cmd::kFileSave), MenuBar::Outcome::kRefused);
    EXPECT_TRUE(journal.empty());

    view.claims[cmd::kFileSave] = Enabled(true);
    // The keys match whatever their letter case. A combination missing from the table gives
    // kNoSuchShortcut, which differs from kRefused for a known but disabled command.
    EXPECT_EQ(bar.InvokeKeys("ctrl+s"), MenuBar::Outcome::kDone);
    EXPECT_EQ(journal, (Journal{"view ran 57603"}));
    EXPECT_EQ(bar.InvokeKeys("Ctrl+Q"), MenuBar::Outcome::kNoSuchShortcut);
}

TEST_F(MenuBarTest, RebuildWaitsWhileAPopupIsOpen) {
    int rebuilds = 0;
    bar.SetRebuildObserver([&] { ++rebuilds; });
    const std::uint64_t revision = bar.Revision();

    bar.SetPopupOpen(true);
    // Neither request takes effect while the popup is open. Menu 901 is never installed: closing
    // the popup installs 902 alone, so the observer runs once and the revision rises by one, not
    // two.
    bar.Install(TestMenu(901));
    bar.Install(TestMenu(902));  // the later request wins
    EXPECT_EQ(bar.Installed().id, kPrivateMenu);
    EXPECT_TRUE(bar.RebuildPending());
    EXPECT_EQ(rebuilds, 0);

    bar.SetPopupOpen(false);
    EXPECT_EQ(bar.Installed().id, 902);
    EXPECT_FALSE(bar.RebuildPending());
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(bar.Revision(), revision + 1);

    bar.Install(TestMenu(903));  // no popup open: at once
    EXPECT_EQ(bar.Installed().id, 903);
}

TEST_F(MenuBarTest, PromptsComeFromTheStringTableWithReadyAsFallback) {
    EXPECT_EQ(bar.PromptFor(cmd::kFileNew), "Create a new document");
    EXPECT_EQ(bar.PromptFor(cmd::kExit), "Quit the application; prompts to save documents");
    // No prompt is found for this number, so the text of the ready string given to the bar's
    // constructor appears instead.
    EXPECT_EQ(bar.PromptFor(12345), "Ready");
    EXPECT_EQ(bar.ReadyPrompt(), "Ready");
}

TEST_F(MenuBarTest, GatedPopupFollowsItsFirstItem) {
    app.claims[cmd::kAntennaTrackingVoltage] = Enabled(false);
    app.claims[cmd::kReceiverConfiguration] = Enabled(true);
    app.claims[cmd::kHeightDisplay] = Enabled(true);

    // Without a rule a popup stays available: each item shows its own state.
    EXPECT_EQ(Shown(cmd::kReceiverConfiguration), "&Configuration on");

    // The rule names the popup by the command of its first item. The configuration item is still
    // claimed as enabled, yet shows as off because the antenna item is off; once that is enabled,
    // the whole popup follows without a new Install.
    bar.Install(TestMenu(), {{cmd::kAntennaTrackingVoltage, PopupAvailability::kFollowsFirstItem}});
    EXPECT_EQ(Shown(cmd::kReceiverConfiguration), "&Configuration off");
    EXPECT_EQ(Shown(cmd::kHeightDisplay), "&Height Display on");  // outside the popup
    app.claims[cmd::kAntennaTrackingVoltage] = Enabled(true);
    EXPECT_EQ(Shown(cmd::kReceiverConfiguration), "&Configuration on");

    // The antenna item's claim is enabled at this point, so only the rule can turn it off.
    bar.Install(TestMenu(), {{cmd::kAntennaTrackingVoltage, PopupAvailability::kUnavailable}});
    EXPECT_EQ(Shown(cmd::kAntennaTrackingVoltage), "&Antenna off");
    const std::optional<MenuEntry> entry = bar.FindEntry(cmd::kAntennaTrackingVoltage);
    ASSERT_TRUE(entry);
    // The path runs from the outermost popup inwards and keeps the "&" marks.
    EXPECT_EQ(entry->path, (std::vector<std::string>{"&Maintenance", "Receiver &Status"}));
}

TEST_F(MenuBarTest, FlattenShowsCheckMarksTextsAndTheRecentFiles) {
    CommandState changed = Enabled(true, true);
    // A text in the state replaces the one from the menu resource; the other tests leave it unset
    // and see the resource's text.
    changed.text = "&Height Display (metres)";
    app.claims[cmd::kHeightDisplay] = changed;
    EXPECT_EQ(Shown(cmd::kHeightDisplay), "&Height Display (metres) on checked");

    // An empty list shows one unavailable placeholder.
    EXPECT_EQ(Shown(cmd::kRecentFile1), "Recent File off");

    RecentFileList recent(nullptr, cmd::kRecentFile1);
    recent.Add("/m/a.mac");
    recent.Add("/m/b.mac");
    bar.SetRecentFiles(&recent);
    app.claims[cmd::kRecentFile1] = Enabled();
    app.claims[cmd::kRecentFile1 + 1] = Enabled();
    std::vector<std::string> file;
    // Comparing the whole path keeps out entries of other popups. The two separators of this popup
    // add no texts, and the single recent-file item has become two entries, newest first.
    for (const MenuEntry& entry : bar.Flatten()) {
        if (entry.path == std::vector<std::string>{"&File"}) file.push_back(entry.text);
    }
    EXPECT_EQ(file, (std::vector<std::string>{"&New\tCtrl+N", "&Save\tCtrl+S", "&1 b.mac",
                                              "&2 a.mac", "E&xit"}));
    EXPECT_EQ(Shown(cmd::kRecentFile1 + 1), "&2 a.mac on");
}

TEST(NormalizeKeysTest, OneSpellingForEachCombination) {
    // Modifiers come out with Ctrl before Shift whatever order they were typed in, and a named key
    // is put in capitals. In "Ctrl++" the last plus is the key itself, not a divider.
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+N", "Ctrl+N"}, {"shift+ctrl+n", "Ctrl+Shift+N"}, {"Alt+Backspace", "Alt+BACKSPACE"},
        {"F5", "F5"},         {"Shift+F6", "Shift+F6"},         {"Ctrl++", "Ctrl++"},
    };
    for (const auto& [keys, normal] : cases)
        EXPECT_EQ(NormalizeKeys(keys), normal) << keys;
}

}  // namespace
}  // namespace vadoreru
