/*
 * Turns a dialog into plain views of its visible, numbered controls and prints these as JSON or as
 * aligned text. Labels come from the template's layout tree, while text, checks, selections and
 * entries come from the dialog's current state; ViewControls joins the two by control id.
 * ControlsJson and ControlsText read only the views, so they need no dialog. The JSON carries the
 * strings unescaped, whereas the text form escapes them for a terminal.
 */
#include "cli/dialog_controls.h"

#include <algorithm>
#include <map>

#include "cli/dialog_request.h"
#include "cli/macro_verbs.h"

namespace vadoreru {

namespace {

// Controls that carry their own text name themselves; the others take the label before them.
bool NamesItself(ControlKind kind) {
    return kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton ||
           kind == ControlKind::kPushButton || kind == ControlKind::kGroupBox;
}

// The label of each numbered control: the nearest unnumbered text before it among its siblings
// (in a row, the text to its left; in a column, the line above), or its own text.
void CollectLabels(const LayoutItem& item, std::map<int, std::string>& labels) {
    // The pending label is local to one list of siblings: a nested group starts without one, and
    // text inside it cannot label a control outside.
    std::string before;
    for (const LayoutItem& child : item.children) {
        if (child.kind == LayoutItem::Kind::kControl || child.kind == LayoutItem::Kind::kGroup) {
            const ControlTemplate& c = child.control;
            if (c.kind == ControlKind::kStatic && c.id == kIdStatic) {
                // A later text replaces an earlier one: after "A" and "B" an edit box is labelled
                // "B".
                before = StripMnemonics(c.text);
                continue;
            }
            if (c.id != kIdStatic)
                labels[c.id] = NamesItself(c.kind) ? StripMnemonics(c.text) : before;
            // A label serves one control. With "Angle", edit 10 and edit 11 in a row, 10 gets
            // "Angle" and 11 gets an empty label.
            before.clear();
        } else {
            before.clear();
        }
        CollectLabels(child, labels);
    }
}

std::string Padded(std::string text, std::size_t width) {
    // Text longer than the width is kept whole, since cutting it would lose part of a number or
    // label.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string Quoted(const std::string& text) {
    return "\"" + EscapeForTerminal(text) + "\"";
}

std::string StateText(const ControlView& c) {
    if (c.kind == "check") return c.checked ? "[x]" : "[ ]";
    if (c.kind == "radio") return c.checked ? "(x)" : "( )";
    if (c.kind == "button" || c.kind == "group") return "";
    // Must come before the hasEntries test, which a multi-select list box also meets and which
    // would report one selection instead of a count.
    if (c.multiSelect) {
        return std::to_string(c.selected.size()) + " of " + std::to_string(c.entries.size()) +
               " entries selected";
    }
    if (c.hasEntries) {
        std::string state = c.selection >= 0 ? Quoted(c.text) : "(nothing chosen)";
        state += " of " + std::to_string(c.entries.size()) + " entries";
        return state;
    }
    return Quoted(c.text);
}

}  // namespace

std::vector<ControlView> ViewControls(const DialogModel& dialog) {
    std::map<int, std::string> labels;
    CollectLabels(dialog.Template().body, labels);
    std::vector<ControlView> views;
    for (const int id : dialog.ControlIds()) {
        if (id == kIdStatic || !dialog.IsVisible(id)) continue;
        const ControlState& state = dialog.State(id);
        ControlView view;
        view.id = id;
        view.kind = ControlKindName(state.kind);
        // A control that CollectLabels did not find gets an empty label here, as the map's
        // operator[] adds a missing key with an empty string.
        view.label = labels[id];
        // A caption shows without its mnemonic marks; a value is shown as it is.
        view.text = NamesItself(state.kind) ? StripMnemonics(state.text) : state.text;
        view.checked = state.checked;
        view.selection = state.selection;
        view.enabled = dialog.IsEnabled(id);
        view.hasEntries = state.kind == ControlKind::kComboList ||
                          state.kind == ControlKind::kComboEdit ||
                          state.kind == ControlKind::kListBox;
        for (const ListEntry& entry : state.entries)
            view.entries.push_back(entry.text);
        view.multiSelect = state.multiSelect;
        if (state.multiSelect) view.selected = dialog.GetSelItems(id);
        views.push_back(std::move(view));
    }
    return views;
}

nlohmann::ordered_json ControlsJson(const std::vector<ControlView>& controls) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ControlView& c : controls) {
        nlohmann::ordered_json j = {{"id", c.id},           {"kind", c.kind},
                                    {"label", c.label},     {"text", c.text},
                                    {"checked", c.checked}, {"selection", c.selection},
                                    {"enabled", c.enabled}};
        if (c.hasEntries) j["entries"] = c.entries;
        // The key is left out for single-selection controls, so an empty array means that nothing
        // is selected in a multi-select list.
        if (c.multiSelect) j["selected"] = c.selected;
        list.push_back(std::move(j));
    }
    return list;
}

std::string ControlsText(const std::vector<ControlView>& controls) {
    std::size_t labelWidth = 0;
    // Measured on the escaped label, because that is what gets printed and escaping can change its
    // length.
    for (const ControlView& c : controls)
        labelWidth = std::max(labelWidth, EscapeForTerminal(c.label).size());
    std::string text;
    for (const ControlView& c : controls) {
        std::string line = Padded(std::to_string(c.id), 6) + "  " + Padded(c.kind, 10) + "  " +
                           Padded(EscapeForTerminal(c.label), labelWidth) + "  " + StateText(c);
        if (!c.enabled) line += "  (disabled)";
        // Buttons and groups have no state text, so their lines would otherwise end in padding.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
        // A list box holds what the dialog reports (the self-test's results): its lines follow.
        if (c.kind == "list") {
            for (std::size_t i = 0; i < c.entries.size(); ++i) {
                // Only multi-select lists fill selected. A single-selection list shows its text on
                // the control's own line and gets no stars here.
                const bool selected = std::find(c.selected.begin(), c.selected.end(),
                                                static_cast<int>(i)) != c.selected.end();
                text +=
                    (selected ? "      * " : "        ") + EscapeForTerminal(c.entries[i]) + "\n";
            }
        }
    }
    return text;
}

}  // namespace vadoreru
