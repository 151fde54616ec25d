/*
 * Implements two owning containers of command objects, an array addressed by int position and a
 * list addressed by iterator. Both hold unique_ptrs, so a command is moved in and out, while
 * copies between containers are deep and made with Clone. AssignFromList and AppendCopies carry
 * commands from one kind to the other and leave the source as it was. Entries must not be null,
 * since copying, searching and GetAt dereference them.
 */
#include <stdexcept>

#include "commands/vrn_cmd_array.h"
#include "commands/vrn_cmd_list.h"

namespace vadoreru {

CVrnCmdArray::CVrnCmdArray(const CVrnCmdArray& other)
    : tag(other.tag), cursor(other.cursor), replyWindow(other.replyWindow), id(other.id) {
    commands_.reserve(other.commands_.size());
    for (const auto& cmd : other.commands_)
        commands_.push_back(cmd->Clone());
}

CVrnCmdArray& CVrnCmdArray::operator=(const CVrnCmdArray& other) {
    // The copy is finished before this array changes, so a Clone that throws leaves the old
    // commands in place.
    if (this != &other) *this = CVrnCmdArray(other);
    return *this;
}

CVrnCmd& CVrnCmdArray::GetAt(int i) {
    return const_cast<CVrnCmd&>(static_cast<const CVrnCmdArray&>(*this).GetAt(i));
}

const CVrnCmd& CVrnCmdArray::GetAt(int i) const {
    if (i < 0 || i >= GetCount()) throw std::invalid_argument("command position out of range");
    return *commands_[static_cast<std::size_t>(i)];
}

void CVrnCmdArray::Add(std::unique_ptr<CVrnCmd> cmd) {
    commands_.push_back(std::move(cmd));
}

void CVrnCmdArray::InsertAt(int i, std::unique_ptr<CVrnCmd> cmd) {
    // Unlike in GetAt and RemoveAt, i may equal GetCount(), which appends.
    if (i < 0 || i > GetCount()) throw std::invalid_argument("insert position out of range");
    commands_.insert(commands_.begin() + i, std::move(cmd));
}

std::unique_ptr<CVrnCmd> CVrnCmdArray::RemoveAt(int i) {
    if (i < 0 || i >= GetCount()) throw std::invalid_argument("command position out of range");
    // The pointer is moved out first; erasing the slot while it still owned the command would
    // delete it.
    auto cmd = std::move(commands_[static_cast<std::size_t>(i)]);
    commands_.erase(commands_.begin() + i);
    return cmd;
}

// The cursor stays on the match, so the caller must advance it to go on. With matches at 1 and 3
// and the cursor at -1, the first call stops at 1, and so does a second one without an advance.
bool CVrnCmdArray::FindNext(int mask) {
    if (cursor < 0) cursor = 0;
    while (cursor < GetCount()) {
        if (commands_[static_cast<std::size_t>(cursor)]->Matches(mask)) return true;
        ++cursor;
    }
    return false;
}

void CVrnCmdArray::AssignFromList(const CVrnCmdList& list) {
    DeleteAll();
    for (const auto& cmd : list)
        commands_.push_back(cmd->Clone());
}

CVrnCmdList& CVrnCmdList::operator=(const CVrnCmdList& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

void CVrnCmdList::AddTail(std::unique_ptr<CVrnCmd> cmd) {
    commands_.push_back(std::move(cmd));
}

CVrnCmdList::iterator CVrnCmdList::InsertBefore(const_iterator position,
                                                std::unique_ptr<CVrnCmd> cmd) {
    return commands_.insert(position, std::move(cmd));
}

// The position must refer to a command, not end(), because its node is dereferenced.
std::unique_ptr<CVrnCmd> CVrnCmdList::RemoveAt(const_iterator position) {
    auto node = commands_.erase(position, position);  // a mutable iterator to the same node
    auto cmd = std::move(*node);
    commands_.erase(node);
    return cmd;
}

CVrnCmdList::iterator CVrnCmdList::FindIndex(std::size_t i) {
    if (i >= commands_.size()) return commands_.end();
    return std::next(commands_.begin(), static_cast<std::ptrdiff_t>(i));
}

CVrnCmdList::const_iterator CVrnCmdList::FindIndex(std::size_t i) const {
    if (i >= commands_.size()) return commands_.end();
    return std::next(commands_.begin(), static_cast<std::ptrdiff_t>(i));
}

void CVrnCmdList::CopyFrom(const CVrnCmdList& other) {
    // Without this test DeleteAll would empty the source before the loop reads it.
    if (this == &other) return;
    DeleteAll();
    for (const auto& cmd : other)
        commands_.push_back(cmd->Clone());
}

void CVrnCmdList::AppendCopies(const CVrnCmdArray& group) {
    for (int i = 0; i < group.GetCount(); ++i)
        commands_.push_back(group.GetAt(i).Clone());
}

}  // namespace vadoreru
