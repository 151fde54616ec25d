#pragma once

#include <optional>
#include <string>

namespace vadoreru {

// What a menu item or an accelerator shows for a command: whether it may be chosen, whether it
// carries a check mark, and a text that replaces the item's own (none keeps the resource's text).
struct CommandState {
    // Set by the asker: the command stands for the whole popup it heads (its availability).
    bool wholePopup = false;
    bool enabled = true;
    bool checked = false;
    std::optional<std::string> text;
};

// Anything that decides and carries out menu commands: views, documents, frames, the application.
// Commands travel along a chain of targets (the active view, its document, its frame, the main
// frame, the application); the first target that claims a command decides its state and runs it.
class CommandTarget {
  public:
    virtual ~CommandTarget() = default;

    // Claims command by returning true after setting state (which arrives enabled, unchecked, with
    // no text of its own). A command that no target claims is unavailable.
    virtual bool UpdateCommand(int command, CommandState& state) {
        (void)command;
        (void)state;
        return false;
    }
    // Runs command; true when this target handled it.
    virtual bool OnCommand(int command) {
        (void)command;
        return false;
    }
};

}  // namespace vadoreru
