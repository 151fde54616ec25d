#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "commands/vrn_cmd.h"

namespace vadoreru {

class CVrnCmdArray;

// A macro's ordered command sequence. The list owns its commands; copying a list copies them.
class CVrnCmdList {
  public:
    using Storage = std::list<std::unique_ptr<CVrnCmd>>;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;

    CVrnCmdList() = default;
    CVrnCmdList(const CVrnCmdList& other) { CopyFrom(other); }
    CVrnCmdList& operator=(const CVrnCmdList& other);
    CVrnCmdList(CVrnCmdList&&) noexcept = default;
    CVrnCmdList& operator=(CVrnCmdList&&) noexcept = default;

    std::size_t GetCount() const { return commands_.size(); }
    bool IsEmpty() const { return commands_.empty(); }

    iterator begin() { return commands_.begin(); }
    iterator end() { return commands_.end(); }
    const_iterator begin() const { return commands_.begin(); }
    const_iterator end() const { return commands_.end(); }

    void AddTail(std::unique_ptr<CVrnCmd> cmd);
    iterator InsertBefore(const_iterator position, std::unique_ptr<CVrnCmd> cmd);
    // Takes the command out of the list without deleting it.
    std::unique_ptr<CVrnCmd> RemoveAt(const_iterator position);
    // The position of the i-th command, or end() when i is out of range.
    iterator FindIndex(std::size_t i);
    const_iterator FindIndex(std::size_t i) const;

    void CopyFrom(const CVrnCmdList& other);
    void AppendCopies(const CVrnCmdArray& group);
    void DeleteAll() { commands_.clear(); }

  private:
    Storage commands_;
};

}  // namespace vadoreru
