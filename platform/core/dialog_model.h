#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/chart_data.h"
#include "platform/core/dialog_template.h"

namespace vadoreru {

// What a user did to a control, as the dialog's logic hears of it.
enum class ControlEvent {
    kClicked,           // push button, check box, radio button
    kChanged,           // the user changed an edit's text
    kSelectionChanged,  // combo or list box
    kDoubleClicked,     // list box entry
};

struct ListEntry {
    std::string text;
    std::intptr_t data = 0;
    bool selected = false;  // several-selection list box only
};

// The state of one control. Backends show it; the scripted user reads and changes it directly.
struct ControlState {
    ControlKind kind = ControlKind::kStatic;
    int id = kIdStatic;
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;  // check box, radio button
    int limit = 0;         // edit
    bool readOnly = false;
    bool multiLine = false;
    bool defaultButton = false;
    bool notifyDoubleClick = false;
    bool fixedPitch = false;
    bool sorted = false;
    bool multiSelect = false;    // list box: entries carry their own selected flag
    int radioGroup = kIdStatic;  // radio: id of the first button of its group
    std::vector<ListEntry> entries;
    int selection = -1;        // several-selection list box: the entry clicked last
    int horizontalExtent = 0;  // list box, in characters
    int topIndex = 0;          // list box: the first entry in view
    int visibleRows = 0;       // list box: how many entries fit (the backend tells; 0 unknown)
    int progressMin = 0, progressMax = 100, progressPos = 0;
    std::uint32_t progressRemainder = 0xFF0000;  // progress bar: the unfilled part, 0xRRGGBB
    bool filled = false;                         // signal box: filled rather than framed
    ChartData chart;                             // chart
};

// The controls of a dialog or form view, addressed by number, with the operations its logic uses
// (Set…/Get…) and the ones a user performs (User…). User operations respect what a user could do:
// a disabled, hidden or read-only control refuses them. Every change is reported to the observer
// (the Qt backend mirrors it on screen); user operations are reported to the sink (the logic).
class DialogModel {
  public:
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void OnControlChanged(int id) = 0;
        virtual void OnFocusChanged(int id) = 0;
    };
    class Sink {
      public:
        virtual ~Sink() = default;
        virtual void OnControlEvent(int id, ControlEvent event) = 0;
        // Escape or the close box.
        virtual void OnCloseRequested() = 0;
    };

    explicit DialogModel(const DialogTemplate& tmpl);

    const DialogTemplate& Template() const { return *template_; }
    void SetObserver(Observer* observer) { observer_ = observer; }
    void SetSink(Sink* sink) { sink_ = sink; }

    bool Has(int id) const { return controls_.contains(id); }
    const ControlState& State(int id) const;  // throws std::out_of_range for an unknown id
    std::vector<int> ControlIds() const;      // in template order

    // The logic's side.
    std::string GetText(int id) const;
    void SetText(int id, std::string text);
    bool GetCheck(int id) const;
    void SetCheck(int id, bool checked);
    // Position of the checked button in the radio group that starts at firstId; -1 for none.
    int GetRadioIndex(int firstId) const;
    void SetRadioIndex(int firstId, int position);
    void Enable(int id, bool enabled);
    bool IsEnabled(int id) const;
    void Show(int id, bool visible);
    bool IsVisible(int id) const;
    void SetFocus(int id);
    int Focus() const { return focus_; }
    void SetLimit(int id, int characters);

    // Combo and list boxes. Positions count from 0; -1 means none.
    int AddString(int id, std::string text);  // sorted boxes insert in order
    int InsertString(int id, int position, std::string text);
    void DeleteString(int id, int position);
    // Appends the texts at the end (of a sorted box too) and drops the oldest entries so that at
    // most cap remain (0: no cap), with one report to the observer: a list that follows a fast
    // stream takes its lines a batch at a time instead of redrawing for each.
    void AppendStrings(int id, std::vector<std::string> texts, int cap = 0);
    void ResetContent(int id);
    int GetCount(int id) const;
    std::string GetItemText(int id, int position) const;
    std::intptr_t GetItemData(int id, int position) const;
    void SetItemData(int id, int position, std::intptr_t data);
    int FindStringExact(int id, std::string_view text) const;
    int GetCurSel(int id) const;
    void SetCurSel(int id, int position);
    void SetHorizontalExtent(int id, int characters);
    // List boxes scroll: the first entry in view (kept within the entries; deleting entries above
    // it moves it up with them) and the number of entries that fit, which the backend reports.
    int GetTopIndex(int id) const;
    void SetTopIndex(int id, int position);
    int GetVisibleRows(int id) const;
    void SetVisibleRows(int id, int rows);
    // Several-selection list boxes (the others answer with their one selection): the selected
    // positions in ascending order, and selecting or deselecting one entry (-1: all of them).
    std::vector<int> GetSelItems(int id) const;
    void SetSel(int id, int position, bool selected);

    // Progress bars and signal boxes.
    void SetProgressRange(int id, int low, int high);
    void SetProgressPos(int id, int pos);
    // The colour of the bar's unfilled part, 0xRRGGBB (red unless told).
    void SetProgressRemainder(int id, std::uint32_t rgb);
    void SetFilled(int id, bool filled);
    // Charts: what they show, replaced whole.
    void SetChart(int id, ChartData chart);
    const ChartData& GetChart(int id) const;

    // The user's side: false when a user could not have done it.
    bool UserSetText(int id, std::string text);
    bool UserClick(int id);
    bool UserSelect(int id, int position);
    bool UserSelectText(int id, std::string_view text);
    // Shift/Ctrl clicks in a several-selection list box: exactly these positions end up selected.
    bool UserSelectItems(int id, const std::vector<int>& positions);
    bool UserDoubleClick(int id, int position);
    // Scrolls a list box so that the entry at top is the first in view.
    bool UserScroll(int id, int top);
    void UserClose();

  private:
    ControlState& Mutable(int id);
    void Changed(int id);
    bool UserCanReach(const ControlState& c) const;
    // Checks a radio button and unchecks the others of its group.
    void CheckRadio(ControlState& radio);
    // A user working a control gives it the focus.
    void TakeFocus(int id);
    void RecordEnclosingGroups(const LayoutItem& item, std::vector<int>& groups);

    const DialogTemplate* template_;
    std::map<int, ControlState> controls_;
    std::vector<int> order_;                           // ids in template order
    std::map<int, std::vector<int>> radioGroups_;      // first button → its buttons, in order
    std::map<int, std::vector<int>> enclosingGroups_;  // control → numbered group boxes around it
    int focus_ = kIdStatic;
    Observer* observer_ = nullptr;
    Sink* sink_ = nullptr;
};

}  // namespace vadoreru
