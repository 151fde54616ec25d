#pragma once

#include <memory>
#include <vector>

#include "commands/group_id.h"
#include "commands/vrn_cmd.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class CVrnCmdList;

// Group tags with a meaning shared between senders, the engine and the views.
namespace group_tag {
inline constexpr int kIdentification = 0;
inline constexpr int kStatusPass1 = 1;  // the status passes carry their number as their tag
inline constexpr int kStatusPass2 = 2;
inline constexpr int kStatusPass3 = 3;
inline constexpr int kStatusFollowUp = 4;  // a query the status view asks after a pass
inline constexpr int kReceiverMode = 5;
inline constexpr int kProgramMode = 7;
inline constexpr int kDialogQuery = 8;
inline constexpr int kDialogSet = 9;
// The VRC cell table editor reads (and rewrites) a table: tags of its own, apart from the
// identification and status passes the engine treats specially.
inline constexpr int kVrcTableRead = 10;
inline constexpr int kVrcTableEdit = 11;
inline constexpr int kListenerNotification = 99;

// Tags 1 .. 3: a refused query in them does not fail the pass.
inline constexpr bool IsStatusPass(int tag) {
    return tag >= kStatusPass1 && tag <= kStatusPass3;
}
}  // namespace group_tag

// A command group: the unit of work a sender posts to a view and gets back when it is finished.
// The group owns its commands; copying a group copies them.
class CVrnCmdArray {
  public:
    explicit CVrnCmdArray(WindowId replyWindow = kNoWindow) : replyWindow(replyWindow) {}
    CVrnCmdArray(const CVrnCmdArray& other);
    CVrnCmdArray& operator=(const CVrnCmdArray& other);
    CVrnCmdArray(CVrnCmdArray&&) noexcept = default;
    CVrnCmdArray& operator=(CVrnCmdArray&&) noexcept = default;

    int GetCount() const { return static_cast<int>(commands_.size()); }
    // Throws std::invalid_argument for a position outside 0 .. count-1.
    CVrnCmd& GetAt(int i);
    const CVrnCmd& GetAt(int i) const;
    void Add(std::unique_ptr<CVrnCmd> cmd);
    // Inserts before position i; i equal to the count appends.
    void InsertAt(int i, std::unique_ptr<CVrnCmd> cmd);
    // Takes the command at i out of the group without deleting it.
    std::unique_ptr<CVrnCmd> RemoveAt(int i);

    // Moves cursor forward to the next command that matches mask; false when the end is reached.
    bool FindNext(int mask);
    void DeleteAll() { commands_.clear(); }
    void AssignFromList(const CVrnCmdList& list);

    int tag = 0;
    int cursor = 0;
    WindowId replyWindow;
    // Set by the engine that runs the group; none until then.
    GroupId id;

  private:
    std::vector<std::unique_ptr<CVrnCmd>> commands_;
};

}  // namespace vadoreru
