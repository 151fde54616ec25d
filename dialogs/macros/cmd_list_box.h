#pragma once

#include <memory>

#include "commands/vrn_cmd.h"
#include "commands/vrn_cmd_array.h"
#include "commands/vrn_cmd_list.h"
#include "platform/core/dialog_model.h"

namespace vadoreru {

// The macro window's command list: the commands and their display lines in one list box, kept in
// step (line i shows command i). Positions are line numbers. The box's horizontal extent follows
// the widest line, so a long payload can be scrolled to.
class CVrnCmdListBox {
  public:
    CVrnCmdListBox(DialogModel& form, int controlId);
    CVrnCmdListBox(const CVrnCmdListBox&) = delete;
    CVrnCmdListBox& operator=(const CVrnCmdListBox&) = delete;

    // Appends a copy of every command of the group; the index of the last line added, 0 when the
    // group was empty.
    int AppendGroup(const CVrnCmdArray& group);
    int AppendCommand(std::unique_ptr<CVrnCmd> cmd);
    // Inserts before line i; appends when there is no line i. Returns the new line's index.
    int InsertCommand(int i, std::unique_ptr<CVrnCmd> cmd);
    // Removes line i and hands its command over; none when there is no line i.
    std::unique_ptr<CVrnCmd> TakeCommand(int i);
    // Removes line i and its command; the number of lines left.
    int DeleteCommand(int i);
    // The command of line i; none when there is no line i.
    CVrnCmd* CommandAt(int i);

    // Replaces the commands by a copy of list and shows them.
    void Assign(const CVrnCmdList& list);
    // Rebuilds every line from the commands.
    void Refill();

    const CVrnCmdList& List() const { return list_; }
    int Count() const { return static_cast<int>(list_.GetCount()); }
    // Length of the longest line, in characters.
    int Widest() const { return widest_; }

  private:
    void Widen(int length);
    void Measure();

    DialogModel& form_;
    int id_;
    CVrnCmdList list_;
    int widest_ = 0;
};

}  // namespace vadoreru
