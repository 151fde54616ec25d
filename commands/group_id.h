#pragma once

#include <cstdint>

namespace vadoreru {

// Identifies a command group inside the engine that runs it. The engine's messages to itself carry
// a GroupId instead of the group, so a message about a group that has meanwhile finished (or been
// deleted with its view) is recognised as stale and ignored.
struct GroupId {
    std::uint64_t value = 0;

    constexpr bool IsNone() const { return value == 0; }
    friend constexpr bool operator==(GroupId, GroupId) = default;
};

}  // namespace vadoreru
