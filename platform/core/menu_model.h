#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vadoreru {

// A menu resource: the popups of a menu bar and their items, as data. A backend builds its menu
// bar from it; the headless backend keeps it as a model that tests query and invoke by number.
struct MenuItemResource {
    enum class Kind {
        Command,      // an item that sends `command` when chosen
        Separator,    // a line between groups of items
        Popup,        // a sub-menu: `text` and `items`
        RecentFiles,  // where the recent-file list goes (its first entry sends `command`)
    };

    Kind kind = Kind::Command;
    int command = 0;
    // The item's text with "&" before its mnemonic letter ("&&" for a plain "&") and, after a tab,
    // the accelerator text ("&New\tCtrl+N").
    std::string text;
    std::vector<MenuItemResource> items;
    // Shown unavailable whatever the update handlers say (a popup the resource greys for good).
    bool grayed = false;
};

struct MenuResource {
    int id = 0;
    std::vector<MenuItemResource> popups;  // each of kind Popup
};

// One key combination of an accelerator table, written the portable way: modifiers "Ctrl+",
// "Shift+", "Alt+" then the key ("N", "F5", "Insert", "Delete", "Backspace").
struct Accelerator {
    std::string_view keys;
    int command = 0;
};

// Helpers that keep menu tables short and readable.
inline MenuItemResource MenuCommand(int command, std::string text) {
    return {MenuItemResource::Kind::Command, command, std::move(text), {}, false};
}
inline MenuItemResource MenuSeparator() {
    return {MenuItemResource::Kind::Separator, 0, {}, {}, false};
}
inline MenuItemResource MenuPopup(std::string text, std::vector<MenuItemResource> items) {
    return {MenuItemResource::Kind::Popup, 0, std::move(text), std::move(items), false};
}
inline MenuItemResource Grayed(MenuItemResource item) {
    item.grayed = true;
    return item;
}
inline MenuItemResource MenuRecentFiles(int firstCommand) {
    return {MenuItemResource::Kind::RecentFiles, firstCommand, {}, {}, false};
}

}  // namespace vadoreru
