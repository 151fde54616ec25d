/*
 * Keeps a list of commands and the list box lines that display them at equal positions. Insertions
 * go through InsertCommand and removals through TakeCommand, which change both sides together;
 * Assign replaces the commands and has Refill rebuild the lines. The longest line's length is
 * tracked along the way and sets the horizontal extent.
 */
#include "dialogs/macros/cmd_list_box.h"

#include <algorithm>

#include "macros/macro_display.h"

namespace vadoreru {

namespace {

// Room beyond the widest line, so its last character is not hidden under the box's edge.
constexpr int kExtentMargin = 4;

int Length(const std::string& line) {
    return static_cast<int>(line.size());
}

}  // namespace

CVrnCmdListBox::CVrnCmdListBox(DialogModel& form, int controlId) : form_(form), id_(controlId) {}

int CVrnCmdListBox::AppendGroup(const CVrnCmdArray& group) {
    int last = 0;
    for (int i = 0; i < group.GetCount(); ++i)
        last = AppendCommand(group.GetAt(i).Clone());
    return last;
}

int CVrnCmdListBox::AppendCommand(std::unique_ptr<CVrnCmd> cmd) {
    return InsertCommand(Count(), std::move(cmd));
}

int CVrnCmdListBox::InsertCommand(int i, std::unique_ptr<CVrnCmd> cmd) {
    // Brings the position into 0 to Count() before the list and the box both use it.
    if (i < 0 || i > Count()) i = Count();
    // The line is built first, because cmd is empty once it has been moved into the list.
    const std::string line = MacroDisplayLine(*cmd);
    list_.InsertBefore(list_.FindIndex(static_cast<std::size_t>(i)), std::move(cmd));
    const int index = form_.InsertString(id_, i, line);
    Widen(Length(line));
    return index;
}

std::unique_ptr<CVrnCmd> CVrnCmdListBox::TakeCommand(int i) {
    if (i < 0 || i >= Count()) return nullptr;
    // Read before the line is deleted. Only the loss of a longest line can reduce the width, so
    // other removals skip the full measurement.
    const bool wasWidest = Length(form_.GetItemText(id_, i)) == widest_;
    std::unique_ptr<CVrnCmd> cmd = list_.RemoveAt(list_.FindIndex(static_cast<std::size_t>(i)));
    form_.DeleteString(id_, i);
    if (wasWidest) Measure();
    return cmd;
}

int CVrnCmdListBox::DeleteCommand(int i) {
    // The returned command is dropped here, which destroys it.
    TakeCommand(i);
    return Count();
}

CVrnCmd* CVrnCmdListBox::CommandAt(int i) {
    if (i < 0 || i >= Count()) return nullptr;
    // The list still owns the command; the pointer must not be used after that line is deleted or
    // the list is replaced.
    return list_.FindIndex(static_cast<std::size_t>(i))->get();
}

void CVrnCmdListBox::Assign(const CVrnCmdList& list) {
    list_ = list;
    Refill();
}

void CVrnCmdListBox::Refill() {
    form_.ResetContent(id_);
    widest_ = 0;
    for (const std::unique_ptr<CVrnCmd>& cmd : list_) {
        const std::string line = MacroDisplayLine(*cmd);
        form_.AddString(id_, line);
        widest_ = std::max(widest_, Length(line));
    }
    form_.SetHorizontalExtent(id_, widest_ + kExtentMargin);
}

void CVrnCmdListBox::Widen(int length) {
    // Can only grow the width; shrinking needs Measure, which looks at the remaining lines.
    if (length <= widest_) return;
    widest_ = length;
    form_.SetHorizontalExtent(id_, widest_ + kExtentMargin);
}

void CVrnCmdListBox::Measure() {
    widest_ = 0;
    for (int i = 0; i < form_.GetCount(id_); ++i)
        widest_ = std::max(widest_, Length(form_.GetItemText(id_, i)));
    form_.SetHorizontalExtent(id_, widest_ + kExtentMargin);
}

}  // namespace vadoreru
