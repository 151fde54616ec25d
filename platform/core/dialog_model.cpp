/*
 * Holds the state of a dialog's controls and changes it on behalf of two sides: the dialog's
 * logic, and a user acting through a backend or a script. Construction turns the template into one
 * state per numbered control. Either side's change is stored first and then reported to the
 * observer; a user's action is also passed on to the sink, where the logic reacts. Using an
 * unknown control number throws, as does a logic call that needs another kind of control, while a
 * user action that the control cannot take returns false.
 */
#include "platform/core/dialog_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vadoreru {

namespace {

bool HasEntries(ControlKind kind) {
    return kind == ControlKind::kComboList || kind == ControlKind::kComboEdit ||
           kind == ControlKind::kListBox;
}

// Controls whose text the user types.
bool TakesTyping(ControlKind kind) {
    return kind == ControlKind::kEdit || kind == ControlKind::kComboEdit;
}

bool IsCheckable(ControlKind kind) {
    return kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton;
}

bool IsClickable(ControlKind kind) {
    return kind == ControlKind::kPushButton || IsCheckable(kind);
}

// The text a box shows is its selected entry; an edit field keeps what was typed.
bool TextFollowsSelection(ControlKind kind) {
    return kind == ControlKind::kComboList || kind == ControlKind::kListBox;
}

// Asking a control for something it does not have is a bug in the dialog's logic.
void Require(bool ok, const ControlState& c, const char* what) {
    if (!ok) {
        throw std::invalid_argument("control " + std::to_string(c.id) + " has no " + what);
    }
}

// Sorted boxes order their entries ignoring case. Only ASCII letters fold, so the order does not
// depend on the user's locale.
char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool LessNoCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned bytes, so that the bytes of non-ASCII UTF-8 characters sort after
        // ASCII whether or not char is signed.
        return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y));
    });
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: this form of std::equal is given no end for b and would
    // read past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

// The first characters of a UTF-8 text, never cutting a character in half.
std::string FirstCharacters(std::string text, int characters) {
    // Zero or less means no limit, not an empty text.
    if (characters <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes in UTF-8 have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for
        // them and for no other byte.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // The count compared is that of the characters before this one. With a limit of 2 and
        // "aéb", a raises the count to 1 and é to 2, the second byte of é is skipped, and b at
        // index 3 finds the count at 2, so the text is cut to 3 bytes.
        if (startsCharacter && count++ == characters) {
            text.resize(i);
            break;
        }
    }
    return text;
}

bool InRange(const ControlState& c, int position) {
    return position >= 0 && position < static_cast<int>(c.entries.size());
}

// The first match wins, ignoring the case of ASCII letters, so a later duplicate cannot be reached
// by its text. Gives -1 when nothing matches.
int FindEntry(const ControlState& c, std::string_view text) {
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        if (EqualNoCase(c.entries[i].text, text)) return static_cast<int>(i);
    }
    return -1;
}

// Selects an entry (or none with -1) and shows it where the box shows its selection. Returns
// whether anything changed.
bool SelectEntry(ControlState& c, int position) {
    std::string text = InRange(c, position) ? c.entries[position].text : std::string();
    // Both parts are compared because selecting -1 in a combo box that holds typed text leaves the
    // selection as it was but still empties the text.
    bool changed = c.selection != position || c.text != text;
    if (c.multiSelect) {
        // A plain click: the entry clicked is the only one selected.
        for (int i = 0; i < static_cast<int>(c.entries.size()); ++i) {
            changed = changed || c.entries[i].selected != (i == position);
            c.entries[i].selected = i == position;
        }
    }
    // Stored as given, so callers must pass -1 or a position they have already checked.
    c.selection = position;
    c.text = std::move(text);
    return changed;
}

int InsertEntry(ControlState& c, int position, std::string text) {
    // The position must lie between 0 and the number of entries; callers see to that. New entries
    // start with data 0.
    c.entries.insert(c.entries.begin() + position, ListEntry{std::move(text), 0});
    // With entry 2 selected, inserting at 2 pushes it to 3, while inserting at 3 leaves it alone.
    // A selection of -1 is below any valid position and so never moves.
    if (c.selection >= position) ++c.selection;  // the selected entry stays selected
    return position;
}

int SortedPosition(const ControlState& c, std::string_view text) {
    // After entries that compare equal, so equal texts keep the order they were added in.
    auto at = std::upper_bound(
        c.entries.begin(), c.entries.end(), text,
        [](std::string_view t, const ListEntry& e) { return LessNoCase(t, e.text); });
    return static_cast<int>(at - c.entries.begin());
}

// Builds the starting state of one control, and throws when the template asks for something its
// kind cannot do, so a bad template fails when the dialog is constructed and not while it is in
// use.
ControlState StateFromTemplate(const ControlTemplate& t) {
    ControlState s;
    s.kind = t.kind;
    s.id = t.id;
    s.text = t.text;
    s.enabled = !t.startsDisabled;
    s.visible = !t.startsHidden;
    s.readOnly = t.readOnly;
    s.multiLine = t.multiLine;
    // A negative limit becomes 0, which FirstCharacters takes as no limit.
    s.limit = std::max(0, t.limit);
    s.defaultButton = t.defaultButton;
    s.notifyDoubleClick = t.notifyDoubleClick;
    s.fixedPitch = t.fixedPitch;
    s.sorted = t.sorted;
    // Dropped for anything but a list box, which lets SetSel and UserSelectItems test this flag
    // alone without looking at the kind.
    s.multiSelect = t.multiSelect && t.kind == ControlKind::kListBox;
    if (!t.items.empty() && !HasEntries(t.kind)) {
        throw std::invalid_argument("control " + std::to_string(t.id) +
                                    " has entries but is no combo or list box");
    }
    // Only a one-line box can mask what is typed; a mask anywhere else would show the text.
    if (t.password && (t.kind != ControlKind::kEdit || t.multiLine)) {
        throw std::invalid_argument("control " + std::to_string(t.id) +
                                    " is masked but is no one-line edit");
    }
    for (const std::string& item : t.items) {
        // A sorted box finds the place of each item as it arrives, so the template may list its
        // items in any order.
        InsertEntry(s, s.sorted ? SortedPosition(s, item) : static_cast<int>(s.entries.size()),
                    item);
    }
    // A drop-down list or list box shows the entry its text names, or nothing.
    if (TextFollowsSelection(s.kind) && !s.text.empty()) SelectEntry(s, FindEntry(s, s.text));
    return s;
}

std::string Where(const DialogTemplate& tmpl) {
    return "dialog " + std::to_string(tmpl.id);
}

}  // namespace

// Only the template's address is kept, so the template must outlive the model; the error message
// in State still reads it.
DialogModel::DialogModel(const DialogTemplate& tmpl) : template_(&tmpl) {
    int group = kIdStatic;  // the radio group being filled
    for (const ControlTemplate* t : tmpl.Controls()) {
        if (t->kind == ControlKind::kRadioButton) {
            // Radio groups are addressed by their first button's number.
            if (t->id == kIdStatic) {
                throw std::invalid_argument(Where(tmpl) + ": a radio button without a number");
            }
            // A group runs on until a radio button marked as a start, and the first radio button
            // opens a group even without the mark. Buttons 10 (start), 11, 12 (start) and 13 give
            // group 10 with members 10 and 11, and group 12 with members 12 and 13.
            if (t->groupStart || group == kIdStatic) group = t->id;
        }
        // Controls with the static number cannot be told apart, so they get no state here and may
        // appear more than once without counting as duplicates.
        if (t->id == kIdStatic) continue;
        auto [it, added] = controls_.emplace(t->id, StateFromTemplate(*t));
        if (!added) {
            throw std::invalid_argument(Where(tmpl) + " uses control number " +
                                        std::to_string(t->id) + " twice");
        }
        order_.push_back(t->id);
        if (t->kind == ControlKind::kRadioButton) {
            it->second.radioGroup = group;
            radioGroups_[group].push_back(t->id);
        }
    }
    // Serves as the stack of numbered group boxes around the item being visited; it is empty at
    // the root.
    std::vector<int> groups;
    RecordEnclosingGroups(tmpl.body, groups);
}

// Walks the layout depth first. A box is recorded before it is pushed, so its own list names only
// the boxes around it: with group 20 inside group 10 and edit 21 inside group 20, control 20 gets
// 10, and control 21 gets 10 and 20.
void DialogModel::RecordEnclosingGroups(const LayoutItem& item, std::vector<int>& groups) {
    const bool isControl =
        item.kind == LayoutItem::Kind::kControl || item.kind == LayoutItem::Kind::kGroup;
    // A control outside any numbered box gets no record, which UserCanReach reads as nothing
    // standing in its way.
    if (isControl && item.control.id != kIdStatic && !groups.empty()) {
        enclosingGroups_[item.control.id] = groups;
    }
    // Only numbered group boxes can be hidden or disabled, so only they matter to the user.
    const bool opens = item.kind == LayoutItem::Kind::kGroup && item.control.id != kIdStatic;
    if (opens) groups.push_back(item.control.id);
    for (const LayoutItem& child : item.children)
        RecordEnclosingGroups(child, groups);
    // Popped after the children, so that the siblings that follow are not recorded as being inside
    // this box.
    if (opens) groups.pop_back();
}

const ControlState& DialogModel::State(int id) const {
    auto it = controls_.find(id);
    if (it == controls_.end()) {
        throw std::out_of_range(Where(*template_) + " has no control " + std::to_string(id));
    }
    return it->second;
}

ControlState& DialogModel::Mutable(int id) {
    // Shares the lookup and its exception with State. Casting const away is allowed because this
    // method is not const, so the model and its controls may be changed.
    return const_cast<ControlState&>(State(id));
}

std::vector<int> DialogModel::ControlIds() const {
    return order_;
}

// Called once the new state is stored, so an observer that reads the control back finds the new
// values.
void DialogModel::Changed(int id) {
    if (observer_) observer_->OnControlChanged(id);
}

// Enable and Show touch only a control's own flags; the effect of the boxes around it is worked
// out here on each request. Enabling a box again therefore brings its controls back just as they
// were.
bool DialogModel::UserCanReach(const ControlState& c) const {
    if (!c.enabled || !c.visible) return false;
    // A group box holds its controls: when it is hidden or disabled, so are they on screen.
    auto groups = enclosingGroups_.find(c.id);
    if (groups == enclosingGroups_.end()) return true;
    // The whole path counts, not just the nearest box: one hidden outer box is enough to put the
    // control out of reach.
    return std::all_of(groups->second.begin(), groups->second.end(), [this](int g) {
        const ControlState& box = State(g);
        return box.enabled && box.visible;
    });
}

// For focus that follows a user's action. Unlike SetFocus, it stays silent when the control
// already has the focus.
void DialogModel::TakeFocus(int id) {
    if (focus_ == id) return;
    focus_ = id;
    if (observer_) observer_->OnFocusChanged(id);
}

// Switches the buttons one at a time in group order and reports those that change. Moving the mark
// from the third button to the first reports the first while the third is still checked, and then
// the third, so an observer can briefly see two checked.
void DialogModel::CheckRadio(ControlState& radio) {
    for (int member : radioGroups_.at(radio.radioGroup)) {
        ControlState& button = Mutable(member);
        const bool checked = member == radio.id;
        if (button.checked == checked) continue;
        button.checked = checked;
        Changed(member);
    }
}

// ---- The logic's side ----

std::string DialogModel::GetText(int id) const {
    return State(id).text;
}

// Like the logic's other calls, this tells the observer but not the sink, so a handler that sets a
// text does not set off another control event.
void DialogModel::SetText(int id, std::string text) {
    ControlState& c = Mutable(id);
    bool changed = false;
    if (TextFollowsSelection(c.kind)) {
        // A drop-down list cannot show a text that is not one of its entries.
        changed = SelectEntry(c, FindEntry(c, text));
    } else {
        // Stored whole, even beyond the limit: the limit only stops the user's typing.
        changed = c.text != text || c.selection != -1;
        c.text = std::move(text);
        c.selection = -1;  // for a combo box: typed text is not a choice from its list
    }
    // In an editable combo box, setting the very text of the chosen entry still counts as a
    // change, because the choice is dropped.
    if (changed) Changed(id);
}

bool DialogModel::GetCheck(int id) const {
    const ControlState& c = State(id);
    Require(IsCheckable(c.kind), c, "check mark");
    return c.checked;
}

void DialogModel::SetCheck(int id, bool checked) {
    ControlState& c = Mutable(id);
    Require(IsCheckable(c.kind), c, "check mark");
    // Checking a radio button unchecks the others in its group. Unchecking one affects that button
    // alone and can leave the group with none checked.
    if (checked && c.kind == ControlKind::kRadioButton) {
        CheckRadio(c);
    } else if (c.checked != checked) {
        c.checked = checked;
        Changed(id);
    }
}

// Takes the number of the group's first button. A later member carries the first button's number
// as its group, so it fails the check and throws.
int DialogModel::GetRadioIndex(int firstId) const {
    const ControlState& first = State(firstId);
    Require(first.kind == ControlKind::kRadioButton && first.radioGroup == firstId, first,
            "radio group starting with it");
    const std::vector<int>& members = radioGroups_.at(firstId);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (State(members[i]).checked) return static_cast<int>(i);
    }
    // No button of the group is checked.
    return -1;
}

void DialogModel::SetRadioIndex(int firstId, int position) {
    ControlState& first = Mutable(firstId);
    Require(first.kind == ControlKind::kRadioButton && first.radioGroup == firstId, first,
            "radio group starting with it");
    const std::vector<int>& members = radioGroups_.at(firstId);
    // A position of -1 passes, matches no button below and so clears the group; other positions
    // outside the group are ignored.
    if (position < -1 || position >= static_cast<int>(members.size())) return;
    for (std::size_t i = 0; i < members.size(); ++i) {
        ControlState& button = Mutable(members[i]);
        const bool checked = static_cast<int>(i) == position;
        if (button.checked == checked) continue;
        button.checked = checked;
        Changed(members[i]);
    }
}

void DialogModel::Enable(int id, bool enabled) {
    ControlState& c = Mutable(id);
    if (c.enabled == enabled) return;
    c.enabled = enabled;
    Changed(id);
}

bool DialogModel::IsEnabled(int id) const {
    return State(id).enabled;
}

void DialogModel::Show(int id, bool visible) {
    ControlState& c = Mutable(id);
    if (c.visible == visible) return;
    c.visible = visible;
    Changed(id);
}

bool DialogModel::IsVisible(int id) const {
    return State(id).visible;
}

void DialogModel::SetFocus(int id) {
    // Called only for its exception: an unknown number throws before the focus moves.
    State(id);
    focus_ = id;
    // Told even when the focus was already there: a message box may have taken the screen's focus
    // meanwhile, and the logic wants it back on this control.
    if (observer_) observer_->OnFocusChanged(id);
}

void DialogModel::SetLimit(int id, int characters) {
    ControlState& c = Mutable(id);
    Require(TakesTyping(c.kind), c, "text limit");
    characters = std::max(0, characters);
    if (c.limit == characters) return;
    c.limit = characters;  // the text already there stays whole
    Changed(id);
}

// ---- Combo and list boxes ----

int DialogModel::AddString(int id, std::string text) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    // The place is found before the next call moves the text away.
    const int position = c.sorted ? SortedPosition(c, text) : static_cast<int>(c.entries.size());
    InsertEntry(c, position, std::move(text));
    Changed(id);
    return position;
}

int DialogModel::InsertString(int id, int position, std::string text) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    const int count = static_cast<int>(c.entries.size());
    if (position == -1) position = count;  // -1 appends
    // A position equal to the count is valid and adds the text at the end.
    if (position < 0 || position > count) return -1;
    InsertEntry(c, position, std::move(text));  // at the place asked for, even when sorted
    Changed(id);
    return position;
}

void DialogModel::DeleteString(int id, int position) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    if (!InRange(c, position)) return;
    c.entries.erase(c.entries.begin() + position);
    // When a row above the top one goes, the rows below move up by one, and the same entry must
    // stay at the top. Deleting the top row itself lets the next entry take its place.
    if (c.topIndex > position) --c.topIndex;
    // Deleting the last of three entries while it is the top row leaves two, so the top becomes 1.
    // An emptied box gets 0.
    if (c.topIndex >= static_cast<int>(c.entries.size())) {
        c.topIndex = std::max(0, static_cast<int>(c.entries.size()) - 1);
    }
    if (c.selection == position) {
        if (TextFollowsSelection(c.kind)) {
            SelectEntry(c, -1);
        } else {
            c.selection = -1;  // the edit field keeps its text
        }
    } else if (c.selection > position) {
        --c.selection;
    }
    Changed(id);
}

// Adds a batch under a single report, at the end even in a sorted box, and then drops entries from
// the front until cap holds; a cap of 0 or less means none. With 98 entries, 5 new ones and a cap
// of 100, three are dropped: a selection at 10 moves to 7, one at 2 is lost, and a top row of 1
// becomes 0.
void DialogModel::AppendStrings(int id, std::vector<std::string> texts, int cap) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    // An empty batch returns before the cap is applied, so it does not trim a box that is already
    // longer.
    if (texts.empty()) return;
    for (std::string& text : texts)
        c.entries.push_back(ListEntry{std::move(text), 0});
    const int count = static_cast<int>(c.entries.size());
    const int dropped = cap > 0 && count > cap ? count - cap : 0;
    if (dropped > 0) {
        c.entries.erase(c.entries.begin(), c.entries.begin() + dropped);
        c.topIndex = std::max(0, c.topIndex - dropped);
        if (c.selection >= dropped) {
            c.selection -= dropped;
        } else if (c.selection >= 0) {
            if (TextFollowsSelection(c.kind)) {
                SelectEntry(c, -1);
            } else {
                c.selection = -1;
            }
        }
    }
    Changed(id);
}

void DialogModel::ResetContent(int id) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    // The text is tested as well, since a combo box without entries can still hold typed text that
    // has to be cleared.
    if (c.entries.empty() && c.selection == -1 && c.text.empty()) return;
    c.entries.clear();
    c.topIndex = 0;
    SelectEntry(c, -1);  // a combo box's edit field is emptied too
    Changed(id);
}

int DialogModel::GetTopIndex(int id) const {
    return State(id).topIndex;
}

void DialogModel::SetTopIndex(int id, int position) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    // An empty box gives 0 and not -1, because std::clamp needs a lower bound that is not above
    // the upper one.
    const int last = std::max(0, static_cast<int>(c.entries.size()) - 1);
    position = std::clamp(position, 0, last);
    if (c.topIndex == position) return;
    c.topIndex = position;
    Changed(id);
}

int DialogModel::GetVisibleRows(int id) const {
    return State(id).visibleRows;
}

void DialogModel::SetVisibleRows(int id, int rows) {
    // The backend's report of its own layout: nothing to mirror back.
    Mutable(id).visibleRows = std::max(0, rows);
}

int DialogModel::GetCount(int id) const {
    const ControlState& c = State(id);
    Require(HasEntries(c.kind), c, "entries");
    return static_cast<int>(c.entries.size());
}

std::string DialogModel::GetItemText(int id, int position) const {
    const ControlState& c = State(id);
    Require(HasEntries(c.kind), c, "entries");
    return InRange(c, position) ? c.entries[position].text : std::string();
}

std::intptr_t DialogModel::GetItemData(int id, int position) const {
    const ControlState& c = State(id);
    Require(HasEntries(c.kind), c, "entries");
    // Out of range gives 0, the same value that a new entry starts with, so a caller that must
    // tell the two apart has to check the position itself.
    return InRange(c, position) ? c.entries[position].data : 0;
}

void DialogModel::SetItemData(int id, int position, std::intptr_t data) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    if (!InRange(c, position)) return;
    if (c.entries[position].data == data) return;
    c.entries[position].data = data;
    Changed(id);
}

int DialogModel::FindStringExact(int id, std::string_view text) const {
    const ControlState& c = State(id);
    Require(HasEntries(c.kind), c, "entries");
    return FindEntry(c, text);
}

int DialogModel::GetCurSel(int id) const {
    const ControlState& c = State(id);
    Require(HasEntries(c.kind), c, "entries");
    // In a box with several selections this is the caret, which SetSel does not move; the marked
    // entries come from GetSelItems.
    return c.selection;
}

void DialogModel::SetCurSel(int id, int position) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    if (position != -1 && !InRange(c, position)) return;
    if (SelectEntry(c, position)) Changed(id);
}

void DialogModel::SetHorizontalExtent(int id, int characters) {
    ControlState& c = Mutable(id);
    Require(HasEntries(c.kind), c, "entries");
    characters = std::max(0, characters);
    if (c.horizontalExtent == characters) return;
    c.horizontalExtent = characters;
    Changed(id);
}

std::vector<int> DialogModel::GetSelItems(int id) const {
    const ControlState& c = State(id);
    Require(HasEntries(c.kind), c, "entries");
    std::vector<int> positions;
    // The marks on the entries are kept only for boxes with several selections; other boxes answer
    // from the single selection, giving one position or none.
    if (!c.multiSelect) {
        if (c.selection >= 0) positions.push_back(c.selection);
        return positions;
    }
    for (int i = 0; i < static_cast<int>(c.entries.size()); ++i) {
        if (c.entries[i].selected) positions.push_back(i);
    }
    return positions;
}

void DialogModel::SetSel(int id, int position, bool selected) {
    ControlState& c = Mutable(id);
    Require(c.multiSelect, c, "several selections");
    if (position != -1 && !InRange(c, position)) return;
    bool changed = false;
    for (int i = 0; i < static_cast<int>(c.entries.size()); ++i) {
        // A position of -1 applies to all entries at once. The caret and the control's text stay
        // as they are.
        if ((position == -1 || i == position) && c.entries[i].selected != selected) {
            c.entries[i].selected = selected;
            changed = true;
        }
    }
    if (changed) Changed(id);
}

// ---- Progress bars and signal boxes ----

void DialogModel::SetProgressRange(int id, int low, int high) {
    ControlState& c = Mutable(id);
    Require(c.kind == ControlKind::kProgressBar, c, "progress range");
    // A reversed range is ignored, since the clamping here and in SetProgressPos needs low not to
    // exceed high.
    if (low > high) return;
    c.progressMin = low;
    c.progressMax = high;
    // The bar may have stood outside the new range: a position of 80 becomes 50 when the range
    // shrinks to 0 to 50.
    c.progressPos = std::clamp(c.progressPos, low, high);
    Changed(id);
}

void DialogModel::SetProgressPos(int id, int pos) {
    ControlState& c = Mutable(id);
    Require(c.kind == ControlKind::kProgressBar, c, "progress position");
    pos = std::clamp(pos, c.progressMin, c.progressMax);
    // Compared after clamping, so driving a full bar further past its end reports nothing.
    if (c.progressPos == pos) return;
    c.progressPos = pos;
    Changed(id);
}

void DialogModel::SetProgressRemainder(int id, std::uint32_t rgb) {
    ControlState& c = Mutable(id);
    Require(c.kind == ControlKind::kProgressBar, c, "progress colour");
    if (c.progressRemainder == rgb) return;
    c.progressRemainder = rgb;
    Changed(id);
}

void DialogModel::SetFilled(int id, bool filled) {
    ControlState& c = Mutable(id);
    Require(c.kind == ControlKind::kSignalBox, c, "fill");
    if (c.filled == filled) return;
    c.filled = filled;
    Changed(id);
}

void DialogModel::SetChart(int id, ChartData chart) {
    ControlState& c = Mutable(id);
    Require(c.kind == ControlKind::kChart, c, "chart");
    // Spares the observer a report when the logic sets the same data again.
    if (c.chart == chart) return;
    c.chart = std::move(chart);
    Changed(id);
}

// The reference points into the model, so a later SetChart changes what the caller sees through
// it.
const ChartData& DialogModel::GetChart(int id) const {
    const ControlState& c = State(id);
    Require(c.kind == ControlKind::kChart, c, "chart");
    return c.chart;
}

// ---- The user's side ----
// The sink hears of an action last, after the state has changed: the logic may end the dialog.

bool DialogModel::UserSetText(int id, std::string text) {
    ControlState& c = Mutable(id);
    if (!TakesTyping(c.kind) || c.readOnly || !UserCanReach(c)) return false;
    // The focus moves even if the text turns out to be the same, since the user has gone to the
    // field all the same.
    TakeFocus(id);
    // The limit that SetText ignores applies here, so a longer text set by the logic is cut as
    // soon as it comes back through the user.
    text = FirstCharacters(std::move(text), c.limit);
    // The action is accepted, hence true, but with nothing changed neither the observer nor the
    // sink is told.
    if (c.text == text && c.selection == -1) return true;
    c.text = std::move(text);
    c.selection = -1;  // typed text is not a choice from a combo box's list
    Changed(id);
    if (sink_) sink_->OnControlEvent(id, ControlEvent::kChanged);
    return true;
}

bool DialogModel::UserClick(int id) {
    ControlState& c = Mutable(id);
    if (!IsClickable(c.kind) || !UserCanReach(c)) return false;
    TakeFocus(id);
    if (c.kind == ControlKind::kCheckBox) {
        c.checked = !c.checked;
        Changed(id);
    } else if (c.kind == ControlKind::kRadioButton) {
        CheckRadio(c);
    }
    // Each accepted click is passed on, even on a radio button that was already checked. For a
    // push button, which has no state to flip, this is the point of the click.
    if (sink_) sink_->OnControlEvent(id, ControlEvent::kClicked);
    return true;
}

bool DialogModel::UserSelect(int id, int position) {
    ControlState& c = Mutable(id);
    if (!HasEntries(c.kind) || !UserCanReach(c) || !InRange(c, position)) return false;
    TakeFocus(id);
    if (SelectEntry(c, position)) Changed(id);
    // Sent even when the entry was already the selected one, while the observer hears only of a
    // real change.
    if (sink_) sink_->OnControlEvent(id, ControlEvent::kSelectionChanged);
    return true;
}

bool DialogModel::UserSelectText(int id, std::string_view text) {
    const ControlState& c = State(id);
    if (!HasEntries(c.kind)) return false;
    const int position = FindEntry(c, text);
    // UserSelect decides whether the control can be reached; only the text is resolved here.
    return position >= 0 && UserSelect(id, position);
}

bool DialogModel::UserScroll(int id, int top) {
    const ControlState& c = State(id);
    // Only the box's own visible flag matters, so a disabled box can still be scrolled. The focus
    // stays where it is and the sink is not told, because scrolling chooses nothing.
    if (!HasEntries(c.kind) || !c.visible) return false;
    SetTopIndex(id, top);
    return true;
}

bool DialogModel::UserSelectItems(int id, const std::vector<int>& positions) {
    ControlState& c = Mutable(id);
    // A box with a single selection takes exactly one position; an empty list cannot clear it.
    if (!c.multiSelect) return positions.size() == 1 && UserSelect(id, positions.front());
    if (!UserCanReach(c)) return false;
    // The positions are checked before anything changes, so a single bad one refuses the whole
    // action and leaves the old selection in place.
    for (int position : positions) {
        if (!InRange(c, position)) return false;
    }
    TakeFocus(id);
    bool changed = false;
    for (int i = 0; i < static_cast<int>(c.entries.size()); ++i) {
        const bool selected = std::find(positions.begin(), positions.end(), i) != positions.end();
        changed = changed || c.entries[i].selected != selected;
        c.entries[i].selected = selected;
    }
    // The caret is the position named last, not the highest: a list of 4 and 1 marks both entries
    // and puts the caret, and with it the control's text, on entry 1. An empty list gives -1 and
    // an empty text.
    const int caret = positions.empty() ? -1 : positions.back();
    std::string caretText = InRange(c, caret) ? c.entries[caret].text : std::string();
    if (c.selection != caret || c.text != caretText) {
        c.selection = caret;
        c.text = std::move(caretText);
        changed = true;
    }
    if (changed) Changed(id);
    if (sink_) sink_->OnControlEvent(id, ControlEvent::kSelectionChanged);
    return true;
}

bool DialogModel::UserDoubleClick(int id, int position) {
    ControlState& c = Mutable(id);
    if (c.kind != ControlKind::kListBox || !c.notifyDoubleClick || !UserCanReach(c) ||
        !InRange(c, position)) {
        return false;
    }
    TakeFocus(id);
    // The first click of the two selects the entry.
    if (SelectEntry(c, position)) {
        Changed(id);
        if (sink_) sink_->OnControlEvent(id, ControlEvent::kSelectionChanged);
    }
    // On an entry that was not yet selected the sink has by now heard of the new selection, so it
    // gets two events in that order; on one already selected it gets only this one.
    if (sink_) sink_->OnControlEvent(id, ControlEvent::kDoubleClicked);
    return true;
}

void DialogModel::UserClose() {
    // No state changes here: whether the dialog ends is left to the sink, which may turn the
    // request down.
    if (sink_) sink_->OnCloseRequested();
}

}  // namespace vadoreru
