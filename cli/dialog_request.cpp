/*
 * Parses the parts of a dialog request and checks them against a dialog's template. One table ties
 * each change option to its kind and serves both directions: ParseDialogChange reads an option and
 * its value, and Describe spells the change back for messages. ResolveDialogRoute finds the route
 * by number or name. CheckRequestFits then compares the changes and the button with the template
 * alone, so it needs no dialog state. The first and third of these explain a failure in their
 * error argument, the last in its return value.
 */
#include "cli/dialog_request.h"

#include "commands/wire_text.h"
#include "dialogs/dialog_routes.h"

namespace vadoreru {

namespace {

struct ChangeOption {
    std::string_view option;
    DialogChange::Kind kind;
    bool takesText;  // ID=TEXT rather than ID
};

// A new DialogChange::Kind needs a row here and a case in Takes. Without the row it cannot be
// parsed and Describe prints "?"; without the case it fits no control.
constexpr ChangeOption kChangeOptions[] = {
    {"--set", DialogChange::Kind::kSet, true},
    {"--check", DialogChange::Kind::kCheck, false},
    {"--uncheck", DialogChange::Kind::kUncheck, false},
    {"--choose", DialogChange::Kind::kChoose, true},
    {"--click", DialogChange::Kind::kClick, false},
};

const ChangeOption* FindChangeOption(DialogChange::Kind kind) {
    for (const ChangeOption& o : kChangeOptions) {
        if (o.kind == kind) return &o;
    }
    return nullptr;
}

// A control number as typed: decimal digits only, within the numbers templates use.
std::optional<int> ParseControlId(std::string_view text) {
    int id = 0;
    char extra = 0;
    // The digit test keeps out signs and blanks, which %d alone would accept. Nine digits at most
    // keep the value to 999999999, within a 32-bit int, and the length is tested before the scan
    // so that no overflow can occur. The trailing %c would raise the count to 2 if anything
    // followed the number.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
        text.size() > 9 || ScanC(text, "%d%c", &id, &extra) != 1) {
        return std::nullopt;
    }
    return id;
}

// The names carry their article because they end a sentence, as in "control 12 of dialog 100 is a
// check box".
std::string_view KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::kStatic:
            return "a label";
        case ControlKind::kEdit:
            return "an edit box";
        case ControlKind::kComboList:
            return "a drop-down list";
        case ControlKind::kComboEdit:
            return "a combo box";
        case ControlKind::kListBox:
            return "a list box";
        case ControlKind::kCheckBox:
            return "a check box";
        case ControlKind::kRadioButton:
            return "a radio button";
        case ControlKind::kPushButton:
            return "a button";
        case ControlKind::kGroupBox:
            return "a group box";
        case ControlKind::kProgressBar:
            return "a progress bar";
        case ControlKind::kSignalBox:
            return "a signal box";
        case ControlKind::kChart:
            return "a chart";
    }
    return "a control";
}

// Decides by kind alone. Whether the control is enabled, or has the entry named by --choose, is
// not looked at here.
bool Takes(DialogChange::Kind change, ControlKind control) {
    using K = ControlKind;
    switch (change) {
        case DialogChange::Kind::kSet:
            return control == K::kEdit || control == K::kComboEdit;
        case DialogChange::Kind::kCheck:
            return control == K::kCheckBox || control == K::kRadioButton;
        case DialogChange::Kind::kUncheck:
            // A radio button can be checked but not unchecked, as it is turned off by choosing
            // another one in its group.
            return control == K::kCheckBox;
        case DialogChange::Kind::kChoose:
            // An editable combo box takes both --set and --choose, since its text can be typed or
            // picked.
            return control == K::kComboList || control == K::kComboEdit || control == K::kListBox;
        case DialogChange::Kind::kClick:
            return control == K::kPushButton;
    }
    return false;
}

std::string NoSuchControl(std::string_view what, int id, const DialogTemplate& tmpl) {
    return std::string(what) + ": dialog " + std::to_string(tmpl.id) + " (\"" + tmpl.title +
           "\") has no control " + std::to_string(id);
}

// "its buttons: 1 Reset, 2 Done".
std::string ButtonList(const DialogTemplate& tmpl) {
    std::string list;
    for (const ControlTemplate* c : tmpl.Controls()) {
        // Buttons that carry kIdStatic are unnumbered, so --press could not name them.
        if (c->kind != ControlKind::kPushButton || c->id == kIdStatic) continue;
        list += (list.empty() ? "its buttons: " : ", ") + std::to_string(c->id) + " " +
                StripMnemonics(c->text);
    }
    return list.empty() ? "it has no buttons" : list;
}

}  // namespace

// For example, "&Save && exit\tCtrl+S" becomes "Save & exit": the first mark is dropped, the pair
// gives one "&", and the tab ends the text. A lone "&" at the very end is dropped too.
std::string StripMnemonics(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "&&" stands for a literal "&"; a single "&" marks the next letter.
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        // A tab starts a menu item's accelerator text.
        if (text[i] == '\t') break;
        plain += text[i];
    }
    return plain;
}

std::string DialogChange::Describe() const {
    const ChangeOption* o = FindChangeOption(kind);
    std::string text = std::string(o ? o->option : "?") + " " + std::to_string(control);
    // The local text hides the member of the same name, hence this->text.
    if (o && o->takesText) text += "=" + this->text;
    return text;
}

std::optional<DialogChange> ParseDialogChange(std::string_view option, std::string_view value,
                                              std::string& error) {
    for (const ChangeOption& o : kChangeOptions) {
        if (o.option != option) continue;
        DialogChange change;
        change.kind = o.kind;
        std::string_view idText = value;
        if (o.takesText) {
            // Splits at the first "=", so the text may hold more of them: "12=a=b" sets control 12
            // to "a=b". "12=" is valid and gives an empty text, while "=a" fails below for want of
            // a number.
            const std::size_t equals = value.find('=');
            if (equals == std::string_view::npos) {
                error = std::string(option) + ": give ID=TEXT (a control number, \"=\", the text)";
                return std::nullopt;
            }
            idText = value.substr(0, equals);
            change.text = std::string(value.substr(equals + 1));
        }
        // For options without a text the whole value must be the number, so "--check 12=x" is
        // refused here.
        const std::optional<int> id = ParseControlId(idText);
        if (!id) {
            error =
                std::string(option) + ": \"" + std::string(idText) + "\" is not a control number";
            return std::nullopt;
        }
        change.control = *id;
        return change;
    }
    error = "unknown change " + std::string(option);
    return std::nullopt;
}

// Matches exact lower-case words only. AnswerName also names retry, abort and ignore, which are
// not accepted as input here.
std::optional<int> ParseAnswer(std::string_view text) {
    if (text == "yes") return modal_result::kYes;
    if (text == "no") return modal_result::kNo;
    if (text == "ok") return modal_result::kOk;
    if (text == "cancel") return modal_result::kCancel;
    return std::nullopt;
}

std::string_view AnswerName(int result) {
    switch (result) {
        case modal_result::kYes:
            return "yes";
        case modal_result::kNo:
            return "no";
        case modal_result::kOk:
            return "ok";
        case modal_result::kCancel:
            return "cancel";
        case modal_result::kRetry:
            return "retry";
        case modal_result::kAbort:
            return "abort";
        case modal_result::kIgnore:
            return "ignore";
        default:
            return "?";
    }
}

const DialogRoute* ResolveDialogRoute(std::string_view command, std::string& error) {
    // Text that parses as a number is never tried as a name, so an unknown number gets its own
    // message. Ten digits or more do not parse, and go on to the lookup by name.
    if (const std::optional<int> number = ParseControlId(command)) {
        if (const DialogRoute* route = FindDialogRoute(*number)) return route;
        error = "no receiver dialog has the menu command " + std::string(command) +
                " (vadoreru-cli dialog --list shows them)";
        return nullptr;
    }
    if (const DialogRoute* route = FindDialogRoute(command)) return route;
    error = "\"" + std::string(command) +
            "\" names no receiver dialog (vadoreru-cli dialog --list shows them)";
    return nullptr;
}

// Changes are checked in the order given and the first misfit is returned, so a request with
// several shows one at a time. The button comes last.
std::string CheckRequestFits(const DialogTemplate& tmpl, const DialogRequest& request) {
    for (const DialogChange& change : request.changes) {
        const ControlTemplate* c = tmpl.FindControl(change.control);
        if (c == nullptr) return NoSuchControl(change.Describe(), change.control, tmpl);
        if (!Takes(change.kind, c->kind)) {
            return change.Describe() + ": control " + std::to_string(change.control) +
                   " of dialog " + std::to_string(tmpl.id) + " is " +
                   std::string(KindName(c->kind));
        }
    }
    const int id = request.Button();
    const ControlTemplate* button = tmpl.FindControl(id);
    // Without --press, Button() falls back to kIdOk, an id the user never typed. A template
    // lacking it therefore gets a message that lists the buttons to choose from, while a wrong
    // --press is told that its control does not exist.
    if (button == nullptr && !request.press) {
        return "dialog " + std::to_string(tmpl.id) + " (\"" + tmpl.title +
               "\") has no OK button: name the one to press with --press ID (" + ButtonList(tmpl) +
               ")";
    }
    const std::string press = "--press " + std::to_string(id);
    if (button == nullptr) return NoSuchControl(press, id, tmpl);
    // An id given to --press may belong to an edit box or a label, which exists but cannot be
    // pressed.
    if (button->kind != ControlKind::kPushButton) {
        return press + ": control " + std::to_string(id) + " of dialog " + std::to_string(tmpl.id) +
               " is " + std::string(KindName(button->kind));
    }
    return {};
}

}  // namespace vadoreru
