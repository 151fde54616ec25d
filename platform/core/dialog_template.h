#pragma once

#include <string>
#include <vector>

namespace vadoreru {

// Standard button numbers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// Labels and frames that nothing addresses.
inline constexpr int kIdStatic = -1;

enum class ControlKind {
    kStatic,     // a label
    kEdit,       // a text box
    kComboList,  // a drop-down list: choose one of its entries
    kComboEdit,  // a drop-down with an edit field: choose or type
    kListBox,
    kCheckBox,
    kRadioButton,  // one button of a radio group (the group starts at a button marked groupStart)
    kPushButton,
    kGroupBox,     // a titled frame around other controls (in layouts: a container)
    kProgressBar,  // the toolkit's own progress bar
    kSignalBox,    // the status form's small filled or framed box
    kChart,        // lines of numbers over time (platform/core/chart_data.h)
};

// The kind's name in dumps and the command-line tool's output ("edit", "radio", "label").
const char* ControlKindName(ControlKind kind);

// One control of a template, with the flags that decide how it looks and behaves. Texts mark the
// mnemonic letter with "&" ("&Refresh"); "&&" stands for a literal ampersand ("Date && Time:").
struct ControlTemplate {
    ControlKind kind = ControlKind::kStatic;
    int id = kIdStatic;
    std::string text;
    std::vector<std::string> items;  // initial entries of a combo or list box

    bool startsDisabled = false;  // e.g. OK until the receiver has answered
    bool startsHidden = false;
    bool readOnly = false;           // edit
    bool password = false;           // single-line edit that shows a mask instead of its text
    bool multiLine = false;          // edit
    int limit = 0;                   // edit: most characters accepted; 0 for no limit
    bool defaultButton = false;      // push button pressed by Enter
    bool groupStart = false;         // radio: first button of its group
    bool notifyDoubleClick = false;  // list box
    bool fixedPitch = false;         // list box or edit in the fixed-pitch system font
    bool horizontalScroll = false;   // list box with a horizontal extent
    bool sorted = false;             // combo or list box keeps its entries sorted
    bool multiSelect = false;        // list box: Shift and Ctrl select several entries

    // Fluent setters keep templates readable.
    ControlTemplate& Disabled() {
        startsDisabled = true;
        return *this;
    }
    ControlTemplate& Hidden() {
        startsHidden = true;
        return *this;
    }
    ControlTemplate& ReadOnly() {
        readOnly = true;
        return *this;
    }
    ControlTemplate& Password() {
        password = true;
        return *this;
    }
    ControlTemplate& MultiLine() {
        multiLine = true;
        return *this;
    }
    ControlTemplate& Limit(int characters) {
        limit = characters;
        return *this;
    }
    ControlTemplate& Default() {
        defaultButton = true;
        return *this;
    }
    ControlTemplate& GroupStart() {
        groupStart = true;
        return *this;
    }
    ControlTemplate& DoubleClicks() {
        notifyDoubleClick = true;
        return *this;
    }
    ControlTemplate& FixedPitch() {
        fixedPitch = true;
        return *this;
    }
    ControlTemplate& HorizontalScroll() {
        horizontalScroll = true;
        return *this;
    }
    ControlTemplate& Sorted() {
        sorted = true;
        return *this;
    }
    ControlTemplate& MultiSelect() {
        multiSelect = true;
        return *this;
    }
    ControlTemplate& Items(std::vector<std::string> entries) {
        items = std::move(entries);
        return *this;
    }
};

// How controls are arranged: rows, columns, titled group boxes, a row of buttons and grids.
// Backends turn it into their own layouts; there is no pixel geometry.
struct LayoutItem {
    // kGrid: its children are rows (kRow) whose cells line up in columns, so labels and the values
    // beside them align; a hidden row takes no room.
    enum class Kind { kControl, kRow, kColumn, kGroup, kButtonRow, kStretch, kGrid };

    LayoutItem() = default;
    // Implicit on purpose: a control stands for itself in a row or column.
    LayoutItem(ControlTemplate c) : kind(Kind::kControl), control(std::move(c)) {}  // NOLINT
    LayoutItem(Kind k, std::vector<LayoutItem> items) : kind(k), children(std::move(items)) {}

    Kind kind = Kind::kControl;
    ControlTemplate control;  // kControl; for kGroup the group box itself (its id and title)
    std::vector<LayoutItem> children;
};

// A dialog box or form view resource.
struct DialogTemplate {
    int id = 0;
    std::string title;
    bool formView = false;  // lives in a window or bar instead of running modally
    LayoutItem body;

    // Every control of the template, depth first, including group boxes.
    std::vector<const ControlTemplate*> Controls() const;
    const ControlTemplate* FindControl(int controlId) const;
};

// Builders for templates.
ControlTemplate Label(std::string text);
ControlTemplate Label(int id, std::string text);
ControlTemplate Edit(int id);
ControlTemplate ComboList(int id);
ControlTemplate ComboEdit(int id);
ControlTemplate ListBox(int id);
ControlTemplate CheckBox(int id, std::string text);
ControlTemplate Radio(int id, std::string text);
ControlTemplate PushButton(int id, std::string text);
ControlTemplate OkButton();      // "OK", default button
ControlTemplate CancelButton();  // "Cancel"
ControlTemplate ProgressBar(int id);
ControlTemplate SignalBox(int id);
ControlTemplate Chart(int id);

LayoutItem Row(std::vector<LayoutItem> children);
LayoutItem Column(std::vector<LayoutItem> children);
LayoutItem Group(std::string title, std::vector<LayoutItem> children, int id = kIdStatic);
LayoutItem Buttons(std::vector<LayoutItem> children);
LayoutItem Stretch();
LayoutItem Grid(std::vector<LayoutItem> rows);

}  // namespace vadoreru
