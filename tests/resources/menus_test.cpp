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
#include "tests/support/golden.h"

namespace vadoreru {
namespace {

using namespace std::string_view_literals;

using Kind = MenuItemResource::Kind;
using Path = std::vector<std::string>;

// Every menu resource, by the number its constant gives it.
constexpr int kAllMenus[] = {menu::kNoReceiver,       menu::kMacro, menu::kVorrin, menu::kOstrel,
                             menu::kZembaBefore12004, menu::kZemba};
// Resource numbers are 16-bit.
constexpr int kHighestResourceNumber = 65535;

const MenuResource& Menu(int id) {
    static const MenuResource kMissing;
    const MenuResource* menu = FindMenu(id);
    if (menu == nullptr) {
        ADD_FAILURE() << "no menu " << id;
        return kMissing;
    }
    return *menu;
}

// Calls visit(path, popup) for every popup and sub-popup of a menu.
void ForEachPopup(const MenuResource& menu,
                  const std::function<void(const Path&, const MenuItemResource&)>& visit) {
    std::function<void(const Path&, const MenuItemResource&)> walk = [&](const Path& path,
                                                                         const auto& popup) {
        visit(path, popup);
        for (const auto& item : popup.items) {
            if (item.kind != Kind::Popup) continue;
            Path child = path;
            child.push_back(item.text);
            walk(child, item);
        }
    };
    for (const auto& popup : menu.popups)
        walk({popup.text}, popup);
}

// Calls visit(item) for every command item and recent-file list of a menu, at any depth.
void ForEachCommand(const MenuResource& menu,
                    const std::function<void(const MenuItemResource&)>& visit) {
    ForEachPopup(menu, [&](const Path&, const MenuItemResource& popup) {
        for (const auto& item : popup.items) {
            if (item.kind == Kind::Command || item.kind == Kind::RecentFiles) visit(item);
        }
    });
}

std::string PathText(const Path& path) {
    std::string out;
    for (const auto& p : path)
        out += (out.empty() ? "" : " > ") + p;
    return out;
}

// A text as the dump shows it: tabs and line breaks written out.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

void DumpPopup(const MenuItemResource& popup, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + Escaped(popup.text) + (popup.grayed ? " (grayed)" : "") + "\n";
    for (const auto& item : popup.items) {
        switch (item.kind) {
            case Kind::Popup:
                DumpPopup(item, depth + 1, out);
                break;
            case Kind::Separator:
                out += indent + "  -\n";
                break;
            case Kind::Command:
                out += indent + "  " + std::to_string(item.command) + " " + Escaped(item.text) +
                       " | " + Escaped(LoadString(item.command)) + "\n";
                break;
            case Kind::RecentFiles:
                out += indent + "  recent files from " + std::to_string(item.command) + " | " +
                       Escaped(LoadString(item.command)) + "\n";
                break;
        }
    }
}

// Every menu as the user sees it, each command with its number and status-bar prompt, then the
// accelerator table.
std::string MenusDump() {
    std::string out;
    for (int id : kAllMenus) {
        out += "menu " + std::to_string(id) + "\n";
        for (const auto& popup : Menu(id).popups)
            DumpPopup(popup, 1, out);
    }
    out += "accelerators " + std::to_string(menu::kMainAccelerators) + "\n";
    for (const Accelerator& a : AcceleratorTable(menu::kMainAccelerators))
        out += "  " + std::string(a.keys) + " " + std::to_string(a.command) + "\n";
    return out;
}

// The menus and keys the user sees, one golden file; VADORERU_UPDATE_GOLDEN=1 writes it anew.
TEST(MenusTest, MenusAndKeysAreAsDumped) {
    testing::ExpectGolden("tests/resources/golden/menus.txt", MenusDump());
}

TEST(MenusTest, TheMenuResourcesAreExactlyTheNamedOnes) {
    std::vector<int> menus;
    std::vector<int> acceleratorTables;
    for (int id = 0; id <= kHighestResourceNumber; ++id) {
        if (const MenuResource* menu = FindMenu(id)) {
            menus.push_back(id);
            EXPECT_EQ(menu->id, id);
        }
        if (!AcceleratorTable(id).empty()) acceleratorTables.push_back(id);
    }
    EXPECT_EQ(menus, std::vector<int>(std::begin(kAllMenus), std::end(kAllMenus)));
    EXPECT_EQ(acceleratorTables, std::vector<int>{menu::kMainAccelerators});
}

TEST(MenusTest, EveryMenuCommandHasAStatusBarPrompt) {
    for (int id : kAllMenus) {
        ForEachCommand(Menu(id), [&](const MenuItemResource& item) {
            EXPECT_FALSE(LoadString(item.command).empty())
                << "menu " << id << ", command " << item.command;
        });
    }
    // The recent-file list shows as many entries as it keeps.
    for (int i = 0; i < cmd::kRecentFileCount; ++i) {
        EXPECT_EQ(LoadString(cmd::kRecentFile1 + i), "Open this document"sv);
    }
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
            ASSERT_FALSE(popup.items.empty());
            EXPECT_NE(popup.items.front().kind, Kind::Separator);
            EXPECT_NE(popup.items.back().kind, Kind::Separator);
            for (std::size_t i = 1; i < popup.items.size(); ++i) {
                EXPECT_FALSE(popup.items[i - 1].kind == Kind::Separator &&
                             popup.items[i].kind == Kind::Separator);
            }
        });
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
        const std::string label = text.substr(0, text.find('\t'));
        int marks = 0;
        for (std::size_t i = 0; i < label.size(); ++i) {
            if (label[i] != '&') continue;
            if (i + 1 < label.size() && label[i + 1] == '&') {
                ++i;
                continue;
            }
            ++marks;
            EXPECT_LT(i + 1, label.size()) << text;
        }
        EXPECT_LE(marks, 1) << text;
    };
    for (int id : kAllMenus) {
        ForEachPopup(Menu(id), [&](const Path&, const MenuItemResource& popup) {
            check(popup.text);
            for (const auto& item : popup.items) {
                if (item.kind == Kind::Command) check(item.text);
            }
        });
    }
}

TEST(AcceleratorsTest, EveryKeyReachesACommandThatExists) {
    const std::set<int> kClipboardAndPanes{cmd::kEditCopy, cmd::kEditCut,  cmd::kEditPaste,
                                           cmd::kEditUndo, cmd::kNextPane, cmd::kPreviousPane};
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
            if (tab == std::string::npos) return;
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
