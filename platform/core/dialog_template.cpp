/*
 * Builds the tree of layout items that describes a dialog, and walks that tree to list or look up
 * its controls. Control builders end in Make, which leaves all flags at their defaults for the
 * fluent setters to change; layout builders wrap their children in an item of the matching kind.
 * Controls() flattens the tree depth first and FindControl() searches that list. Both hand out
 * pointers into the template's own tree, so the pointers last only while that tree is neither
 * changed nor destroyed.
 */
#include "platform/core/dialog_template.h"

#include <utility>

namespace vadoreru {

namespace {

// Rows, columns, grids and stretches also carry a control member, but it is an unused default, so
// only their children count. A group holding a row of a label and an edit yields group, label,
// edit.
void CollectControls(const LayoutItem& item, std::vector<const ControlTemplate*>& out) {
    // A group box is a control of its own as well as a container: it comes before what it holds.
    if (item.kind == LayoutItem::Kind::kControl || item.kind == LayoutItem::Kind::kGroup) {
        out.push_back(&item.control);
    }
    for (const LayoutItem& child : item.children)
        CollectControls(child, out);
}

ControlTemplate Make(ControlKind kind, int id, std::string text = {}) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    return c;
}

}  // namespace

std::vector<const ControlTemplate*> DialogTemplate::Controls() const {
    std::vector<const ControlTemplate*> out;
    CollectControls(body, out);
    return out;
}

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
    if (controlId == kIdStatic) return nullptr;  // labels and frames are not addressable
    // The list is rebuilt on each call. If two controls share an id, the first in depth-first
    // order wins.
    for (const ControlTemplate* c : Controls()) {
        if (c->id == controlId) return c;
    }
    return nullptr;
}

ControlTemplate Label(std::string text) {
    return Make(ControlKind::kStatic, kIdStatic, std::move(text));
}
ControlTemplate Label(int id, std::string text) {
    return Make(ControlKind::kStatic, id, std::move(text));
}
ControlTemplate Edit(int id) {
    return Make(ControlKind::kEdit, id);
}
ControlTemplate ComboList(int id) {
    return Make(ControlKind::kComboList, id);
}
ControlTemplate ComboEdit(int id) {
    return Make(ControlKind::kComboEdit, id);
}
ControlTemplate ListBox(int id) {
    return Make(ControlKind::kListBox, id);
}
ControlTemplate CheckBox(int id, std::string text) {
    return Make(ControlKind::kCheckBox, id, std::move(text));
}
ControlTemplate Radio(int id, std::string text) {
    return Make(ControlKind::kRadioButton, id, std::move(text));
}
ControlTemplate PushButton(int id, std::string text) {
    return Make(ControlKind::kPushButton, id, std::move(text));
}
ControlTemplate OkButton() {
    // Default() returns a reference to the temporary button; returning by value copies it before
    // the temporary dies.
    return PushButton(kIdOk, "OK").Default();
}
ControlTemplate CancelButton() {
    return PushButton(kIdCancel, "Cancel");
}
ControlTemplate ProgressBar(int id) {
    return Make(ControlKind::kProgressBar, id);
}
ControlTemplate SignalBox(int id) {
    return Make(ControlKind::kSignalBox, id);
}

ControlTemplate Chart(int id) {
    return Make(ControlKind::kChart, id);
}

// Controls can be listed directly among the children, since each converts implicitly to a
// LayoutItem.
LayoutItem Row(std::vector<LayoutItem> children) {
    return LayoutItem(LayoutItem::Kind::kRow, std::move(children));
}
LayoutItem Column(std::vector<LayoutItem> children) {
    return LayoutItem(LayoutItem::Kind::kColumn, std::move(children));
}
LayoutItem Group(std::string title, std::vector<LayoutItem> children, int id) {
    LayoutItem group(LayoutItem::Kind::kGroup, std::move(children));
    // With the default id of kIdStatic the frame still appears in Controls(), but FindControl()
    // never returns it.
    group.control = Make(ControlKind::kGroupBox, id, std::move(title));
    return group;
}
LayoutItem Buttons(std::vector<LayoutItem> children) {
    return LayoutItem(LayoutItem::Kind::kButtonRow, std::move(children));
}
LayoutItem Stretch() {
    return LayoutItem(LayoutItem::Kind::kStretch, {});
}
LayoutItem Grid(std::vector<LayoutItem> rows) {
    return LayoutItem(LayoutItem::Kind::kGrid, std::move(rows));
}

const char* ControlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::kStatic:
            return "label";
        case ControlKind::kEdit:
            return "edit";
        case ControlKind::kComboList:
            return "combo-list";
        case ControlKind::kComboEdit:
            return "combo-edit";
        case ControlKind::kListBox:
            return "list";
        case ControlKind::kCheckBox:
            return "check";
        case ControlKind::kRadioButton:
            return "radio";
        case ControlKind::kPushButton:
            return "button";
        case ControlKind::kGroupBox:
            return "group";
        case ControlKind::kProgressBar:
            return "progress";
        case ControlKind::kChart:
            return "chart";
        case ControlKind::kSignalBox:
            return "signal-box";
    }
    // Reached only by a value outside the enumerators, as each of them has its case above.
    return "?";
}

}  // namespace vadoreru
