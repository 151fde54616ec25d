#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dialog_template.h"
#include "platform/core/modal.h"

namespace vadoreru {

struct DialogRoute;

// One change a user makes in a dialog before pressing its button.
struct DialogChange {
    enum class Kind {
        kSet,      // --set ID=TEXT: type into an edit box
        kCheck,    // --check ID: tick a check box, or choose a radio button
        kUncheck,  // --uncheck ID: clear a check box
        kChoose,   // --choose ID=ITEM: pick an entry of a combo or list box by its text
        kClick,    // --click ID: press a push button that does not end the dialog (Add -->)
    };
    Kind kind = Kind::kSet;
    int control = 0;
    std::string text;

    // "--set 1369=15", as the command line said it.
    std::string Describe() const;
};

// What `vadoreru-cli dialog` was asked to do.
struct DialogRequest {
    std::string command;  // the menu command's number or its readable name
    bool list = false;    // --list: the table of commands instead
    bool show = false;    // --show: print the controls before pressing
    bool json = false;
    std::vector<DialogChange> changes;  // in the order given
    std::optional<int> press;           // the button to press; OK when not given
    std::vector<int> answers;           // modal results for the message boxes that ask, in order
    std::string recordFile;             // --record: a macro to append to instead of a receiver

    int Button() const { return press.value_or(kIdOk); }
};

// An option of the dialog verb and its value ("--set", "1369=15") as a change; nullopt with the
// reason in error when the value does not fit.
std::optional<DialogChange> ParseDialogChange(std::string_view option, std::string_view value,
                                              std::string& error);

// "yes", "no", "ok", "cancel" as a modal result; nullopt for anything else.
std::optional<int> ParseAnswer(std::string_view text);
// The name of a modal result as --answer spells it ("yes").
std::string_view AnswerName(int result);

// The route a command names by number or readable name; nullptr with the reason in error.
const DialogRoute* ResolveDialogRoute(std::string_view command, std::string& error);

// A template's or menu's text as shown: without its mnemonic marks ("&Angle:" is "Angle:") and
// without a menu item's accelerator text.
std::string StripMnemonics(std::string_view text);

// Whether every change and the button fit the dialog's controls: each one names a control of the
// template of a kind that takes it. Returns the reason, empty when they fit.
std::string CheckRequestFits(const DialogTemplate& tmpl, const DialogRequest& request);

}  // namespace vadoreru
