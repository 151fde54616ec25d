/*
 * Compares the menu and accelerator resources with expected values written out here by hand.
 * Outline turns a list of items into one line of text, so that a menu bar or a popup can be
 * checked with a single string comparison. ForEachPopup and ForEachCommand walk a menu recursively
 * and hand what they find to a callback, which is how the tests over whole menus reach nested
 * items. PopupCases, UsualTexts and kTextInMenu hold the expected layout and wording, so a change
 * to a menu has to be made there as well. The accelerator tests then tie the key table back to the
 * commands and key names found in the menus.
 */
#include "resources/menus.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "resources/string_table.h"

namespace vadoreru {
namespace {

using namespace std::string_view_literals;

using Kind = MenuItemResource::Kind;
using Path = std::vector<std::string>;

// The tests that loop over whole menus take their numbers from here. A menu whose number is not in
// this list is not looked at by them, so a new menu has to be added here as well as to the
// expected tables.
constexpr int kAllMenus[] = {2, 3, 4, 5, 8, 9};

// The function returns a reference, and gtest's ASSERT macros work only in functions returning
// void. An unknown number is therefore recorded with ADD_FAILURE and a default-constructed menu is
// returned, so that the caller can carry on. That menu is static because the reference must
// outlive the call.
const MenuResource& Menu(int id) {
    static const MenuResource kMissing;
    const MenuResource* menu = FindMenu(id);
    if (menu == nullptr) {
        ADD_FAILURE() << "no menu " << id;
        return kMissing;
    }
    return *menu;
}

// One popup's items as a line: command numbers, "-" for a separator, "[title]" for a sub-popup
// and "mru<first command>" for the recent-file list.
std::string Outline(const std::vector<MenuItemResource>& items) {
    std::string out;
    for (const auto& item : items) {
        // The blank goes before each item except the first, so the line has no blank at either
        // end. The expected strings are compared exactly and must be written the same way.
        if (!out.empty()) out += ' ';
        switch (item.kind) {
            case Kind::Command:
                out += std::to_string(item.command);
                break;
            case Kind::Separator:
                out += '-';
                break;
            case Kind::Popup:
                // Only the title is written; the items inside are not. A change within a sub-popup
                // leaves its parent's line as it was, which is why each sub-popup has a row of its
                // own in PopupCases.
                out += "[" + item.text + "]";
                break;
            case Kind::RecentFiles:
                out += "mru" + std::to_string(item.command);
                break;
        }
    }
    return out;
}

// Follows path one title per level. For {"&Operation", "&Mode"} the item "&Operation" matches at
// depth 0, and since 1 is not the path's size of 2 the search goes on inside it at depth 1, where
// "&Mode" matches and is returned. Titles are compared with their ampersands. The path must not be
// empty, because path[depth] is read without a check. The first popup with a matching title
// decides the result: a later one of the same title is not tried. The pointer refers into items.
const MenuItemResource* FindPopup(const std::vector<MenuItemResource>& items, const Path& path,
                                  std::size_t depth = 0) {
    for (const auto& item : items) {
        if (item.kind != Kind::Popup || item.text != path[depth]) continue;
        return depth + 1 == path.size() ? &item : FindPopup(item.items, path, depth + 1);
    }
    return nullptr;
}

// Calls visit(path, popup) for every popup and sub-popup of a menu.
void ForEachPopup(const MenuResource& menu,
                  const std::function<void(const Path&, const MenuItemResource&)>& visit) {
    // A lambda cannot call itself by name unless it is held in a variable of a declared type,
    // hence the std::function. It captures itself by reference, which is sound because it is used
    // only while this function runs.
    std::function<void(const Path&, const MenuItemResource&)> walk = [&](const Path& path,
                                                                         const auto& popup) {
        // A popup is visited before its sub-popups, so visit sees a parent ahead of its children.
        visit(path, popup);
        for (const auto& item : popup.items) {
            if (item.kind != Kind::Popup) continue;
            // Each sub-popup gets its own copy of the path, so a title added for one does not show
            // up in the path of the next one beside it.
            Path child = path;
            child.push_back(item.text);
            walk(child, item);
        }
    };
    // The entries of the menu bar are taken as popups without a look at their kind.
    // MenusAreWellFormed is the test that checks this.
    for (const auto& popup : menu.popups)
        walk({popup.text}, popup);
}

// Calls visit(item) for every command item and recent-file list of a menu, at any depth.
void ForEachCommand(const MenuResource& menu,
                    const std::function<void(const MenuItemResource&)>& visit) {
    // Looks only at the items directly inside each popup, since ForEachPopup also calls back for
    // the sub-popups. Descending here as well would report nested commands more than once. A
    // command placed straight on the menu bar would not be reported, as it is not an item of a
    // popup.
    ForEachPopup(menu, [&](const Path&, const MenuItemResource& popup) {
        for (const auto& item : popup.items) {
            if (item.kind == Kind::Command || item.kind == Kind::RecentFiles) visit(item);
        }
    });
}

TEST(MenusTest, UnknownNumbersHaveNoMenu) {
    // 6 and 7 fall in the gap between the menus 5 and 8, and 10 lies just past the last one. 32816
    // is a command in menus 3 and 4, so this also shows that a command number is not taken for a
    // menu number.
    for (int id : {0, 1, 6, 7, 10, 32816}) {
        EXPECT_EQ(FindMenu(id), nullptr) << id;
    }
    for (int id : kAllMenus) {
        ASSERT_NE(FindMenu(id), nullptr) << id;
        // The number stored in the menu must agree with the number it is found by.
        EXPECT_EQ(FindMenu(id)->id, id);
    }
}

TEST(MenusTest, MenuBarsHoldTheirPopupsInOrder) {
    const std::pair<int, std::string> kBars[] = {
        {2, "[&File] [Op&tions] [Tools] [&View] [&Help]"},
        {3,
         "[&File] [&Commands] [&Operation] [&Maintenance] [&Setup] [Op&tions] [&View] [&Window] "
         "[&Help]"},
        {4, "[&File] [&Operation] [&Maintenance] [&Setup] [Op&tions] [&View] [&Window] [&Help]"},
        {5, "[&File] [&Operation] [&Maintenance] [Op&tions] [&View] [&Window] [&Help]"},
        {8, "[&File] [&Operation] [&Maintenance] [Op&tions] [&View] [&Window] [&Help]"},
        {9, "[&File] [&Operation] [&Maintenance] [Op&tions] [&View] [&Window] [&Help]"},
    };
    for (const auto& [id, bar] : kBars) {
        SCOPED_TRACE(id);
        // A menu's popups are a list of the same item type as a popup's contents, so Outline
        // serves for the bar too and gives just the bracketed titles.
        EXPECT_EQ(Outline(Menu(id).popups), bar);
    }
}

// The path names the titles from the menu bar down, with their ampersands, and the outline is in
// the notation that Outline writes.
struct PopupCase {
    int menu;
    Path path;
    const char* outline;
};

// Every popup of every menu, item by item.
const std::vector<PopupCase>& PopupCases() {
    // Built once, on the first call. The tests loop over the returned reference, so the table has
    // to outlive the call.
    static const std::vector<PopupCase> cases{
        // No receiver identified: the main window's own menu.
        {2, {"&File"}, "57600 57601 - 57606 - mru57616 - 57665"},
        {2, {"Op&tions"}, "1581 32833 61745"},
        {2, {"Tools"}, "32885 32886"},
        {2, {"&View"}, "59393"},
        {2, {"&Help"}, "57664"},

        // The macro window.
        {3, {"&File"}, "57600 57601 57602 57603 57604 - 57607 57609 57606 - mru57616 - 57665"},
        {3, {"&Commands"}, "1541 1552 1542 - 1546 1547 - 1544 1545"},
        {3,
         {"&Operation"},
         "[&Mode] [&Port Settings] - 32836 [&Channel Selection] 32849 32841 32871 "
         "[&External RTCM Source] 32863 [&HP Controls] 32815 32814 32817 - 32813 32816 32818 - "
         "32854 - [Val&ue Added Services]"},
        {3, {"&Operation", "&Mode"}, "32873 32800 32801 32802 32803 32804 32840"},
        {3, {"&Operation", "&Port Settings"}, "32823 32824 32847"},
        {3, {"&Operation", "&Channel Selection"}, "32846 32805"},
        {3, {"&Operation", "&External RTCM Source"}, "32811 32872"},
        {3, {"&Operation", "&HP Controls"}, "32874 32875 32876 32877"},
        {3, {"&Operation", "Val&ue Added Services"}, "32855 32856 32858 - 32859"},
        {3, {"&Maintenance"}, "[Fa&n] 32795 - 32850 32798 - 32797 32796"},
        {3, {"&Maintenance", "Fa&n"}, "32865 32866"},
        {3, {"&Setup"}, "32853 32794 - 32842 32784 32861 32864 - 32791 32792 32860 32787"},
        {3, {"Op&tions"}, "32833"},
        {3, {"&View"}, "59393"},
        {3, {"&Window"}, "57650 57651 57649"},
        {3, {"&Help"}, "57664"},

        // Vorrin.
        {4, {"&File"}, "57600 57601 - mru57616 - 57665"},
        {4,
         {"&Operation"},
         "[&Mode] [&Port Settings] - 32836 32849 [&Channel Selection] 32841 32871 "
         "[&External RTCM Source] 32863 [&HP Controls] 32815 32814 32817 - 32813 32816 32818 - "
         "32854 - [Val&ue Added Services] - 32845 32831"},
        {4, {"&Operation", "&Mode"}, "32873 32800 32801 32802 32803 32804 32840"},
        {4, {"&Operation", "&Port Settings"}, "32822 32823 32824 32847"},
        {4, {"&Operation", "&Channel Selection"}, "32846 32805"},
        {4, {"&Operation", "&External RTCM Source"}, "32811 32872"},
        {4, {"&Operation", "&HP Controls"}, "32874 32875 32876 32877 32878"},
        {4, {"&Operation", "Val&ue Added Services"}, "32855 32856 32858 32857 - 32859"},
        {4,
         {"&Maintenance"},
         "[Receiver &Status] [Internal &Log] [Fa&n] 32795 - 32850 32798 - 32799 32797 32796 - "
         "32830 32834 - 32838"},
        {4, {"&Maintenance", "Receiver &Status"}, "32819 32851 32820 32821"},
        {4, {"&Maintenance", "Internal &Log"}, "32827 32828 32829"},
        {4, {"&Maintenance", "Fa&n"}, "32865 32866"},
        {4,
         {"&Setup"},
         "32853 32794 - 32842 32784 32861 32864 - 32826 32837 - 32791 32792 32860 32787"},
        {4, {"Op&tions"}, "32833 1581 1579 61745"},
        {4, {"&View"}, "59393 1580"},
        {4, {"&Window"}, "57650 57651 57649"},
        {4, {"&Help"}, "57664"},

        // Ostrel.
        {5, {"&File"}, "57600 57601 - mru57616 - 57665"},
        {5,
         {"&Operation"},
         "[&Mode] [&Port Settings] - [&Channel Selection] [&External RTCM Source] "
         "[Remote &Sites Output] - 32845 32831"},
        {5, {"&Operation", "&Mode"}, "32873 32802 32803 32840"},
        {5, {"&Operation", "&Port Settings"}, "32879 32880 32881"},
        {5, {"&Operation", "&Channel Selection"}, "32882 32846 32805"},
        {5, {"&Operation", "&External RTCM Source"}, "32811 32872"},
        {5, {"&Operation", "Remote &Sites Output"}, "32883 32817"},
        {5, {"&Maintenance"}, "32834 - 32838"},
        {5, {"Op&tions"}, "32833 1581 1579 61745"},
        {5, {"&View"}, "59393 1580"},
        {5, {"&Window"}, "57650 57651 57649"},
        {5, {"&Help"}, "57664"},

        // Zemba, software below 1.20.04.
        {8, {"&File"}, "57600 57601 - mru57616 - 57665"},
        {8, {"&Operation"}, "[&Mode] [&Port Settings] - [&Channel Selection] - 32845 32831"},
        {8, {"&Operation", "&Mode"}, "32803 32800 32840"},
        {8, {"&Operation", "&Port Settings"}, "32822 32823"},
        {8, {"&Operation", "&Channel Selection"}, "32846 32805"},
        {8, {"&Maintenance"}, "32834 - 32797 - 32838"},
        {8, {"Op&tions"}, "32833 1581 1579 61745"},
        {8, {"&View"}, "59393 1580"},
        {8, {"&Window"}, "57650 57651 57649"},
        {8, {"&Help"}, "57664"},

        // Zemba, software 1.20.04 and later.
        {9, {"&File"}, "57600 57601 - mru57616 - 57665"},
        {9,
         {"&Operation"},
         "32889 [&Port Settings] - [&Channel Selection] [Glonass Sites &Output] 32817 - 32813 - "
         "32845 32831"},
        {9, {"&Operation", "&Port Settings"}, "32822 32823"},
        {9, {"&Operation", "&Channel Selection"}, "32846 32805"},
        {9, {"&Operation", "Glonass Sites &Output"}, "32887 32888"},
        {9, {"&Maintenance"}, "32834 - 32797 - 32838"},
        {9, {"Op&tions"}, "32833 1581 1579 61745"},
        {9, {"&View"}, "59393 1580"},
        {9, {"&Window"}, "57650 57651 57649"},
        {9, {"&Help"}, "57664"},
    };
    return cases;
}

std::string PathText(const Path& path) {
    std::string out;
    for (const auto& p : path)
        out += (out.empty() ? "" : " > ") + p;
    return out;
}

TEST(MenusTest, EveryPopupHoldsItsItemsInOrder) {
    for (const auto& c : PopupCases()) {
        SCOPED_TRACE("menu " + std::to_string(c.menu) + ": " + PathText(c.path));
        const MenuItemResource* popup = FindPopup(Menu(c.menu).popups, c.path);
        // This ends the whole test, not just this row, because popup is read on the next line.
        // Rows after a popup that cannot be found go unchecked until that row is put right.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Outline(popup->items), c.outline);
    }
}

// The other direction of the test above. That one fails for a row whose popup does not exist; this
// one fails for a popup that has no row, so a popup added to a menu cannot go unnoticed.
TEST(MenusTest, TheCasesCoverEveryPopup) {
    // The menu number is part of the key because the same path occurs in several menus: {"&File"}
    // is in all six.
    std::set<std::pair<int, Path>> covered;
    for (const auto& c : PopupCases())
        covered.insert({c.menu, c.path});
    for (int id : kAllMenus) {
        ForEachPopup(Menu(id), [&](const Path& path, const MenuItemResource&) {
            EXPECT_TRUE(covered.count({id, path})) << "menu " << id << ": " << PathText(path);
        });
    }
}

// The text of each command as most menus show it; kTextInMenu lists where a menu differs.
const std::map<int, std::string>& UsualTexts() {
    // The key is the command number, so there is one usual text for each. Should a number be
    // entered twice, std::map keeps the first entry and drops the second without a word. Two
    // commands may share a text, as 32883 and 32887 do with "&Auto".
    static const std::map<int, std::string> texts{
        {57600, "&New\tCtrl+N"},
        {57601, "&Open...\tCtrl+O"},
        {57602, "&Close"},
        {57603, "&Save\tCtrl+S"},
        {57604, "Save &As..."},
        {57606, "P&rint Setup..."},
        {57607, "&Print...\tCtrl+P"},
        {57609, "Print Pre&view"},
        {57665, "E&xit"},
        {57650, "&Cascade"},
        {57651, "&Tile"},
        {57649, "&Arrange Icons"},
        {57664, "&About Toolkit..."},
        {59393, "&Status Bar"},
        {1579, "&Set Port"},
        {1580, "&Refresh\tF5"},
        {1581, "Change &Update Rate"},
        {32833, "&Edit Preferences"},
        {61745, "Maintenance &Access Code..."},
        {32885, "Zemba Software Download"},
        {32886, "Ostrel Software Download"},
        {1541, "&Add"},
        {1552, "&Edit"},
        {1542, "&Delete"},
        {1546, "Move &Up"},
        {1547, "Move &Down"},
        {1544, "Move &First"},
        {1545, "Move &Last"},
        {32873, "&HP"},
        {32800, "&VBS"},
        {32801, "VR&C"},
        {32802, "&RTCM"},
        {32803, "RA&W"},
        {32804, "&PROM"},
        {32840, "&OFF"},
        {32822, "&Command Port"},
        {32823, "&Data Port"},
        {32824, "&Auxiliary Port"},
        {32847, "&Internal GPS Port"},
        {32879, "&RTCM Output"},
        {32880, "&NMEA Input"},
        {32881, "&Diagnostic Output"},
        {32836, "&Autoscan Controls"},
        {32849, "Au&xiliary Port Output"},
        {32882, "&Automatic"},
        {32846, "By &Frequency"},
        {32805, "By &Service Name"},
        {32841, "&Data Port Output"},
        {32871, "D&isplay Position Format"},
        {32811, "&Mode"},
        {32872, "&Timeout"},
        {32863, "Glonass Sites &Output Table"},
        {32874, "&GPS Receiver"},
        {32875, "GPS Data &Rate"},
        {32876, "Position &Fix Rate"},
        {32877, "&Output Messages"},
        {32878, "&Version"},
        {32815, "Reac&quisition Delay"},
        {32814, "&RTCM Termination"},
        {32817, "Remote &Sites Output Table"},
        {32883, "&Auto"},
        {32887, "&Auto"},
        {32888, "&Manual"},
        {32889, "&Mode"},
        {32813, "Ma&nual VBS/VRC Position"},
        {32816, "VBS/VRC Mas&k Angle"},
        {32818, "&VRC Cell Selection"},
        {32854, "Set &GPS Position Fix Rate"},
        {32855, "Set &Buffering On/Off"},
        {32856, "Set &Data Rate"},
        {32858, "Set &Timeout"},
        {32857, "View &Status"},
        {32859, "&Clear Buffer"},
        {32845, "Pla&y Macro"},
        {32831, "Toolkit &Logging"},
        {32819, "&Antenna Tracking Voltage"},
        {32851, "&Receiver Configuration"},
        {32820, "&Temperature"},
        {32821, "&VBS/VRC Status Flags"},
        {32827, "&View"},
        {32828, "&Clear"},
        {32829, "&Initialise"},
        {32865, "Fan &Control"},
        {32866, "Fan &Setpoints"},
        {32795, "&Height Display"},
        {32850, "Send/Receive VBS Ta&bles"},
        {32798, "&Clear VBS Tables"},
        {32799, "Initiate Self &Test"},
        {32797, "Set &Factory Defaults"},
        {32796, "&Reset Receiver"},
        {32830, "Switch Software &Version"},
        {32834, "&Download New Software"},
        {32838, "Run Ter&minal"},
        {32853, "Set GPS &Type"},
        {32794, "Set GPS &Interface Control Lines"},
        {32842, "Set CAN&BUS Mode"},
        {32784, "Set RTCM Type &3 Message Output"},
        {32861, "Set &VAS Data Mask"},
        {32864, "Set VBS P&arameters"},
        {32826, "Set CMD and AUX &Port Swap State"},
        {32837, "Enable GPS or ES Pr&ogram Mode"},
        {32791, "Edit &INMARSAT Service Table"},
        {32792, "Edit &Services Table"},
        {32860, "Edit &VAS Data Types"},
        {32787, "Edit V&RC Table"},
    };
    return texts;
}

struct TextInMenu {
    int menu;
    int command;
    const char* text;
};

// A row here takes precedence over UsualTexts for that menu alone. Command 32800 is "&VBS" in
// menus 3 and 4, but menu 8 shows it as "RTCM  - Data Port Only". A row whose command is not in
// its menu is never looked up and does not fail.
constexpr TextInMenu kTextInMenu[] = {
    {2, 1581, "Change Default &Update Rate"},
    {3, 32787, "Edit VR&C Table"},
    {5, 32817, "&Manual"},
    // Three and two blanks before the dashes.
    {8, 32803, "RAW   - Data Port Only"},
    {8, 32800, "RTCM  - Data Port Only"},
    {8, 32840, "RTCM  - Data Port, RAW Cmd Port"},
    {8, 32822, "&Command"},
    {8, 32823, "&Data"},
    {9, 32822, "&Command"},
    {9, 32823, "&Data"},
    {9, 32817, "Remote &Sites Output"},
    {9, 32813, "Manual &VBS Position"},
};

TEST(MenusTest, EveryCommandCarriesItsText) {
    for (int id : kAllMenus) {
        ForEachCommand(Menu(id), [&](const MenuItemResource& item) {
            if (item.kind == Kind::RecentFiles) {
                EXPECT_TRUE(item.text.empty());
                // Leaves only the callback for this item; the walk goes on with the next one.
                return;
            }
            SCOPED_TRACE("menu " + std::to_string(id) + ", command " +
                         std::to_string(item.command));
            auto special = std::find_if(
                std::begin(kTextInMenu), std::end(kTextInMenu),
                [&](const TextInMenu& t) { return t.menu == id && t.command == item.command; });
            if (special != std::end(kTextInMenu)) {
                EXPECT_EQ(item.text, special->text);
                return;
            }
            auto usual = UsualTexts().find(item.command);
            // Guards the read of usual->second below. Inside the callback a failed ASSERT returns
            // from the callback only, so one command without an expected text does not hide
            // problems with the others.
            ASSERT_NE(usual, UsualTexts().end());
            EXPECT_EQ(item.text, usual->second);
        });
    }
}

TEST(MenusTest, EveryMenuCommandHasAStatusBarPrompt) {
    for (int id : kAllMenus) {
        ForEachCommand(Menu(id), [&](const MenuItemResource& item) {
            // The prompt is stored in the string table under the command's own number. The
            // recent-file list is included, as ForEachCommand reports it too.
            EXPECT_FALSE(LoadString(item.command).empty())
                << "menu " << id << ", command " << item.command;
        });
    }
    // The recent-file list shows as many entries as it keeps.
    for (int i = 0; i < cmd::kRecentFileCount; ++i) {
        // A menu holds the recent-file list as a single item with one command number, so the loop
        // above asks for one prompt per list. The entries have consecutive numbers from
        // kRecentFile1, and each needs the prompt.
        EXPECT_EQ(LoadString(cmd::kRecentFile1 + i), "Open this document"sv);
    }
}

// The test above is content with a prompt that is not empty. Here the wording is compared for a
// selection of commands, so two prompts that had changed places would be noticed among these.
TEST(MenusTest, PromptsSayWhatTheCommandDoes) {
    EXPECT_EQ(LoadString(cmd::kConfigurePcPort),
              "Configure the port the program uses for communicating with the Quelm receiver"sv);
    EXPECT_EQ(LoadString(cmd::kRefresh), "Refresh the Receiver Status Window"sv);
    EXPECT_EQ(LoadString(cmd::kPlayMacro),
              "Plays a macro file to the currently connected receiver."sv);
    EXPECT_EQ(LoadString(cmd::kSendReceiveVbsTables),
              "Sends or Receives the VBS Tables to or from the Vorrin Receiver"sv);
    EXPECT_EQ(LoadString(cmd::kZembaOutputConfiguration), "Set receiver mode"sv);
    EXPECT_EQ(LoadString(cmd::kMacroMoveDown),
              "Moves the current command down in the macro list."sv);
    EXPECT_EQ(LoadString(cmd::kFileNew), "Create a new document"sv);
    EXPECT_EQ(LoadString(cmd::kExit), "Quit the application; prompts to save documents"sv);
    EXPECT_EQ(LoadString(cmd::kViewStatusBar), "Show or hide the status bar"sv);
}

// Rules every menu keeps, whatever its contents: a backend relies on them when it builds a menu
// bar, and they catch a separator or an item left over from the menu another was derived from.
TEST(MenusTest, MenusAreWellFormed) {
    for (int id : kAllMenus) {
        const MenuResource& menu = Menu(id);
        for (const auto& popup : menu.popups) {
            EXPECT_EQ(popup.kind, Kind::Popup) << "menu " << id;
        }
        ForEachPopup(menu, [&](const Path& path, const MenuItemResource& popup) {
            SCOPED_TRACE("menu " + std::to_string(id) + ": " + PathText(path));
            // Must come before the checks below, because front() and back() are undefined on an
            // empty vector. A failure skips the rest for this popup only.
            ASSERT_FALSE(popup.items.empty());
            EXPECT_NE(popup.items.front().kind, Kind::Separator);
            EXPECT_NE(popup.items.back().kind, Kind::Separator);
            // Starts at 1 so that each item can be compared with the one before it. Together with
            // the checks on both ends, a separator must always have a real item on either side.
            for (std::size_t i = 1; i < popup.items.size(); ++i) {
                EXPECT_FALSE(popup.items[i - 1].kind == Kind::Separator &&
                             popup.items[i].kind == Kind::Separator);
            }
        });
        // Made anew for each menu: a command may appear in several menus, as 57600 does, but only
        // once within one. insert() reports false in second when the number is already there.
        std::set<int> seen;
        ForEachCommand(menu, [&](const MenuItemResource& item) {
            EXPECT_TRUE(seen.insert(item.command).second)
                << "menu " << id << " has command " << item.command << " twice";
        });
    }
}

// At most one mnemonic letter per text; "&&" would be a plain ampersand.
TEST(MenusTest, TextsMarkAtMostOneMnemonic) {
    auto check = [](const std::string& text) {
        // The key name after the tab is not part of the label: "&New\tCtrl+N" is checked as
        // "&New". Without a tab find() gives npos, and substr then keeps the whole text.
        const std::string label = text.substr(0, text.find('\t'));
        int marks = 0;
        for (std::size_t i = 0; i < label.size(); ++i) {
            if (label[i] != '&') continue;
            if (i + 1 < label.size() && label[i + 1] == '&') {
                // Steps over the second ampersand of a pair, which would otherwise be counted as a
                // mark. In "A&&B" the pair is met at index 1, the loop continues at index 3 and
                // marks stays 0.
                ++i;
                continue;
            }
            ++marks;
            // An ampersand at the very end has no letter to mark, so it fails here.
            EXPECT_LT(i + 1, label.size()) << text;
        }
        EXPECT_LE(marks, 1) << text;
    };
    for (int id : kAllMenus) {
        ForEachPopup(Menu(id), [&](const Path&, const MenuItemResource& popup) {
            // Covers popup titles at all levels, since sub-popups are visited in their turn.
            // Below, only command items need checking.
            check(popup.text);
            for (const auto& item : popup.items) {
                if (item.kind == Kind::Command) check(item.text);
            }
        });
    }
}

TEST(AcceleratorsTest, TableTwoBindsTheStandardKeys) {
    const std::vector<std::pair<std::string_view, int>> kExpected{
        {"Ctrl+N", 57600},
        {"Ctrl+O", 57601},
        {"Ctrl+S", 57603},
        {"Ctrl+P", 57607},
        {"F5", 1580},
        {"F6", 57680},
        {"Shift+F6", 57681},
        {"Ctrl+C", 57634},
        {"Ctrl+Insert", 57634},
        {"Ctrl+X", 57635},
        {"Shift+Delete", 57635},
        {"Ctrl+V", 57637},
        {"Shift+Insert", 57637},
        {"Ctrl+Z", 57643},
        {"Alt+Backspace", 57643},
    };
    // The whole table is copied into pairs and compared at once, so a missing, extra or reordered
    // entry fails as well as a wrong one. Several keys may share a command: Ctrl+C and Ctrl+Insert
    // both give 57634.
    std::vector<std::pair<std::string_view, int>> actual;
    for (const auto& a : AcceleratorTable(menu::kMainAccelerators)) {
        actual.emplace_back(a.keys, a.command);
    }
    EXPECT_EQ(actual, kExpected);
    // A number without a table gives an empty one, so a loop over a wrong table number would
    // simply do nothing.
    EXPECT_TRUE(AcceleratorTable(0).empty());
    EXPECT_TRUE(AcceleratorTable(3).empty());
}

TEST(AcceleratorsTest, EveryKeyReachesACommandThatExists) {
    // These commands may have a key without standing in a menu. An accelerator for something else
    // must be found in at least one menu.
    const std::set<int> kClipboardAndPanes{cmd::kEditCopy, cmd::kEditCut,  cmd::kEditPaste,
                                           cmd::kEditUndo, cmd::kNextPane, cmd::kPreviousPane};
    // Collected over all menus together. F5 passes because menus 4, 5, 8 and 9 hold command 1580,
    // although menus 2 and 3 do not.
    std::set<int> inMenus;
    for (int id : kAllMenus) {
        ForEachCommand(Menu(id),
                       [&](const MenuItemResource& item) { inMenus.insert(item.command); });
    }
    for (const auto& a : AcceleratorTable(menu::kMainAccelerators)) {
        SCOPED_TRACE(std::string(a.keys));
        EXPECT_TRUE(inMenus.count(a.command) || kClipboardAndPanes.count(a.command));
        EXPECT_FALSE(LoadString(a.command).empty());
    }
}

// The key shown after a tab in a menu text is the key that table 2 binds to the same command.
TEST(AcceleratorsTest, KeysShownInMenusMatchTheTable) {
    const auto& table = AcceleratorTable(menu::kMainAccelerators);
    for (int id : kAllMenus) {
        ForEachCommand(Menu(id), [&](const MenuItemResource& item) {
            const auto tab = item.text.find('\t');
            // Most items show no key and are passed over. The check runs from the menus to the
            // table only, so a key that no menu text mentions, such as Ctrl+Insert, is not
            // reported here.
            if (tab == std::string::npos) return;
            // For "&Save\tCtrl+S" the tab is at index 5 and keys becomes "Ctrl+S", which the table
            // must bind to 57603. The names are compared letter for letter, so menus and table
            // have to spell a key alike.
            const std::string keys = item.text.substr(tab + 1);
            auto it = std::find_if(table.begin(), table.end(),
                                   [&](const Accelerator& a) { return a.keys == keys; });
            ASSERT_NE(it, table.end()) << item.text;
            EXPECT_EQ(it->command, item.command) << item.text;
        });
    }
}

}  // namespace
}  // namespace vadoreru
