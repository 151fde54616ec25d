/*
 * Keeps the installed menu as data and answers what each command looks like, whether it can run
 * and who runs it. State is not cached: QueryState asks the target chain anew each time, and
 * Flatten, PopupEnabled and Invoke all build on it. Install replaces menu and rules together, at
 * once or when the open popup closes. Shortcuts are compared in the single spelling that
 * NormalizeKeys produces and then take the same path as a menu choice.
 */
#include "platform/core/menu_bar.h"

#include <algorithm>

#include "platform/core/recent_files.h"

namespace vadoreru {

namespace {

// Shown in place of the recent-file list while it is empty.
constexpr const char* kEmptyRecentFilesText = "Recent File";

// Converts ASCII letters only, whatever the locale; other bytes pass unchanged.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Upper);
    return out;
}

// The command of a popup's first item, when that item is a command.
std::optional<int> FirstItemCommand(const MenuItemResource& popup) {
    if (popup.items.empty() || popup.items.front().kind != MenuItemResource::Kind::Command) {
        return std::nullopt;
    }
    return popup.items.front().command;
}

}  // namespace

std::string NormalizeKeys(std::string_view keys) {
    bool ctrl = false, shift = false, alt = false;
    std::string key;
    while (!keys.empty()) {
        // "Ctrl++" splits at index 4 into "CTRL" and the rest "+", which the next round takes as
        // the key.
        std::size_t plus = keys.find('+');
        // A "+" at the very end is the key itself ("Ctrl++").
        if (plus == 0 && keys.size() == 1) plus = std::string_view::npos;
        const std::string part = UpperAscii(keys.substr(0, plus));
        keys = plus == std::string_view::npos ? std::string_view() : keys.substr(plus + 1);
        // The last part is the key even if it spells a modifier, so "Ctrl" alone gives "CTRL". An
        // unknown part before it is overwritten by the key that follows.
        const bool last = plus == std::string_view::npos;
        if (!last && (part == "CTRL" || part == "CONTROL"))
            ctrl = true;
        else if (!last && part == "SHIFT")
            shift = true;
        else if (!last && part == "ALT")
            alt = true;
        else
            key = part;
    }
    return std::string(ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "") + (alt ? "Alt+" : "") + key;
}

MenuBar::MenuBar(StringLookup strings, int readyPrompt)
    : strings_(std::move(strings)), readyPrompt_(readyPrompt) {}

void MenuBar::Install(const MenuResource& menu, PopupRules rules) {
    PendingInstall install{menu, std::move(rules)};
    if (popupOpen_) {
        pending_ = std::move(install);
        return;
    }
    Apply(std::move(install));
}

void MenuBar::SetPopupOpen(bool open) {
    popupOpen_ = open;
    if (!open && pending_) {
        // Taken out and cleared before Apply, because the rebuild observer may open a popup and
        // install again; clearing afterwards would lose that newer menu.
        PendingInstall install = std::move(*pending_);
        pending_.reset();
        Apply(std::move(install));
    }
}

void MenuBar::Apply(PendingInstall install) {
    installed_ = std::move(install.menu);
    rules_ = std::move(install.rules);
    ++revision_;
    // Called last, so the observer already sees the new menu, rules and revision.
    if (onRebuilt_) onRebuilt_();
}

CommandState MenuBar::QueryState(int command, bool wholePopup) const {
    if (chain_) {
        for (CommandTarget* target : chain_()) {
            // A fresh state for each target, so changes made by one that then declines do not
            // reach the next.
            CommandState state;
            state.wholePopup = wholePopup;
            if (target && target->UpdateCommand(command, state)) return state;
        }
    }
    CommandState unclaimed;
    unclaimed.enabled = false;
    return unclaimed;
}

bool MenuBar::PopupEnabled(const MenuItemResource& popup) const {
    // Rules are keyed by the first item's command, so a popup that is empty or starts with a
    // separator, submenu or recent-file placeholder has no rule and can be opened.
    const std::optional<int> first = FirstItemCommand(popup);
    if (!first) return true;
    const auto rule = rules_.find(*first);
    if (rule == rules_.end()) return true;
    switch (rule->second) {
        case PopupAvailability::kAvailable:
            return true;
        case PopupAvailability::kUnavailable:
            return false;
        case PopupAvailability::kFollowsFirstItem:
            return QueryState(*first).enabled;
        case PopupAvailability::kAskFirstItem:
            return QueryState(*first, true).enabled;
    }
    return true;
}

MenuBar::Outcome MenuBar::Invoke(int command) {
    if (!QueryState(command).enabled) return Outcome::kRefused;
    if (chain_) {
        // The target that claimed the state need not be the one that runs the command: each is
        // offered it in order until one returns true.
        for (CommandTarget* target : chain_()) {
            if (target && target->OnCommand(command)) return Outcome::kDone;
        }
    }
    return Outcome::kNotHandled;
}

std::optional<int> MenuBar::CommandForKeys(std::string_view keys) const {
    const std::string wanted = NormalizeKeys(keys);
    // The first match wins when two accelerators normalize to the same keys.
    for (const Accelerator& accelerator : accelerators_) {
        if (NormalizeKeys(accelerator.keys) == wanted) return accelerator.command;
    }
    return std::nullopt;
}

MenuBar::Outcome MenuBar::InvokeKeys(std::string_view keys) {
    const std::optional<int> command = CommandForKeys(keys);
    if (!command) return Outcome::kNoSuchShortcut;
    return Invoke(*command);
}

std::string MenuBar::PromptFor(int command) const {
    std::string prompt = strings_(command);
    return prompt.empty() ? ReadyPrompt() : prompt;
}

std::vector<MenuEntry> MenuBar::Flatten() const {
    std::vector<MenuEntry> out;
    std::vector<std::string> path;
    FlattenItems(installed_.popups, path, true, out);
    return out;
}

std::optional<MenuEntry> MenuBar::FindEntry(int command) const {
    // The temporary list lives until the loop ends, so the match can be moved out of it.
    for (MenuEntry& entry : Flatten()) {
        if (entry.command == command) return std::move(entry);
    }
    return std::nullopt;
}

void MenuBar::FlattenItems(const std::vector<MenuItemResource>& items,
                           std::vector<std::string>& path, bool reachable,
                           std::vector<MenuEntry>& out) const {
    auto add = [&](int command, std::string text) {
        // A target's own text replaces the resource text. Inside a popup that cannot be opened the
        // item is reported as disabled, whatever its own state, but keeps its check mark.
        const CommandState state = QueryState(command);
        out.push_back({path, command, state.text.value_or(std::move(text)),
                       reachable && state.enabled, state.checked});
    };
    for (const MenuItemResource& item : items) {
        switch (item.kind) {
            case MenuItemResource::Kind::Separator:
                break;
            case MenuItemResource::Kind::Command:
                add(item.command, item.text);
                break;
            case MenuItemResource::Kind::Popup:
                path.push_back(item.text);
                // One blocked popup makes everything below it unreachable, at any depth; the items
                // are still listed. The path is restored afterwards for the items that follow.
                FlattenItems(item.items, path, reachable && PopupEnabled(item), out);
                path.pop_back();
                break;
            case MenuItemResource::Kind::RecentFiles:
                if (!recent_ || recent_->Empty()) {
                    out.push_back({path, item.command,
                                   item.text.empty() ? kEmptyRecentFilesText : item.text, false,
                                   false});
                    break;
                }
                for (std::size_t i = 0; i < recent_->Size(); ++i) {
                    // Entries take consecutive commands: if FirstCommand() is 100, three files get
                    // 100, 101 and 102. Their state comes from the target chain like that of other
                    // commands.
                    add(recent_->FirstCommand() + static_cast<int>(i), recent_->DisplayText(i));
                }
                break;
        }
    }
}

}  // namespace vadoreru
