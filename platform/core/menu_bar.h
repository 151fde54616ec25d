#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/command_target.h"
#include "platform/core/menu_model.h"

namespace vadoreru {

class RecentFileList;

// Whether a popup of the installed menu may be opened.
enum class PopupAvailability {
    kAvailable,         // always (what a menu resource gives every popup)
    kUnavailable,       // never
    kFollowsFirstItem,  // as long as its first item is enabled: its update handler decides
    kAskFirstItem,      // its first item's update handler decides for the whole popup
                        // (CommandState::wholePopup is set), which may differ from the item
};
// Rules for popups, keyed by the command of the popup's first item.
using PopupRules = std::map<int, PopupAvailability>;

// One command of the installed menu as a user would find it, for tests and the command line.
struct MenuEntry {
    std::vector<std::string> path;  // titles of the popups that lead to it, from the bar down
    int command = 0;
    std::string text;      // with its mnemonic "&" and its accelerator text after a tab
    bool enabled = false;  // the item's state, and every popup on the way may be opened
    bool checked = false;
};

// The menu bar of the main window as a model: the installed menu resource, the state of its items
// as the update handlers decide it, the accelerators and the status-bar prompts. Backends show it;
// the headless backend and the command line query it and invoke commands by number.
class MenuBar {
  public:
    // Looks up a string resource by number; empty when there is none.
    using StringLookup = std::function<std::string(int id)>;
    // The targets a command travels through, in order, as they are at the moment of asking.
    using TargetChain = std::function<std::vector<CommandTarget*>()>;

    enum class Outcome {
        kDone,            // a target ran the command
        kRefused,         // the command is unavailable now
        kNotHandled,      // available, but no target ran it
        kNoSuchShortcut,  // InvokeKeys: the keys are in no accelerator
    };

    // readyPrompt is the string shown when a command has no prompt of its own (or none is
    // highlighted).
    MenuBar(StringLookup strings, int readyPrompt);

    // Replaces the popups of the bar. While a popup is open the change is kept and made when it
    // closes, so a menu never changes under the user's pointer; a later call replaces a kept one.
    void Install(const MenuResource& menu, PopupRules rules = {});
    // The backend says true when a popup of the bar opens and false when the last one closes.
    void SetPopupOpen(bool open);
    bool PopupOpen() const { return popupOpen_; }
    bool RebuildPending() const { return pending_.has_value(); }
    const MenuResource& Installed() const { return installed_; }
    // Counts the rebuilds made; a backend redraws the bar when it changes.
    std::uint64_t Revision() const { return revision_; }
    // Called after each rebuild.
    void SetRebuildObserver(std::function<void()> observer) { onRebuilt_ = std::move(observer); }

    void SetTargetChain(TargetChain chain) { chain_ = std::move(chain); }
    void SetAccelerators(std::vector<Accelerator> table) { accelerators_ = std::move(table); }
    // Where the menu's recent-file placeholder takes its entries from (none: no entries).
    void SetRecentFiles(const RecentFileList* recent) { recent_ = recent; }

    // The state of command as the menu shows it when its popup opens: the first target of the
    // chain that claims it decides; unclaimed commands are unavailable.
    CommandState QueryState(int command, bool wholePopup = false) const;
    // Whether a popup of the installed menu may be opened (popup is one of its items).
    bool PopupEnabled(const MenuItemResource& popup) const;

    // Runs command as if chosen from the menu: its state is asked again first, so a stale menu or
    // an accelerator cannot run what is unavailable now.
    Outcome Invoke(int command);
    // Runs the command of an accelerator, written as in the tables ("Ctrl+N", "Shift+F6"); the
    // modifiers may come in any order and letter case does not matter.
    Outcome InvokeKeys(std::string_view keys);
    // The command an accelerator sends, if any.
    std::optional<int> CommandForKeys(std::string_view keys) const;

    // The status-bar prompt of command: its own string, else the ready text.
    std::string PromptFor(int command) const;
    std::string ReadyPrompt() const { return strings_(readyPrompt_); }

    // Every command of the installed menu, in menu order; the recent-file placeholder stands for
    // the list's entries (or one unavailable item while the list is empty).
    std::vector<MenuEntry> Flatten() const;
    // The first entry of Flatten for command.
    std::optional<MenuEntry> FindEntry(int command) const;

  private:
    struct PendingInstall {
        MenuResource menu;
        PopupRules rules;
    };

    void Apply(PendingInstall install);
    void FlattenItems(const std::vector<MenuItemResource>& items, std::vector<std::string>& path,
                      bool reachable, std::vector<MenuEntry>& out) const;

    StringLookup strings_;
    int readyPrompt_;
    MenuResource installed_;
    PopupRules rules_;
    std::optional<PendingInstall> pending_;
    bool popupOpen_ = false;
    std::uint64_t revision_ = 0;
    std::function<void()> onRebuilt_;
    TargetChain chain_;
    std::vector<Accelerator> accelerators_;
    const RecentFileList* recent_ = nullptr;
};

// Accelerator keys in one spelling: modifiers as "Ctrl+", "Shift+", "Alt+" in that order, then the
// key with its letters in capitals ("shift+ctrl+n" gives "Ctrl+Shift+N").
std::string NormalizeKeys(std::string_view keys);

}  // namespace vadoreru
