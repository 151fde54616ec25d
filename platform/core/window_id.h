#pragma once

#include <cstdint>
#include <functional>

namespace vadoreru {

// Identifies a window for its whole life. Identifiers are handed out in increasing order and never
// reused, so a message posted to a window that has gone away can be recognised and dropped instead
// of reaching whichever window happens to live at the same address later.
class WindowId {
  public:
    constexpr WindowId() = default;
    constexpr explicit WindowId(std::uint64_t value) : value_(value) {}

    constexpr std::uint64_t Value() const { return value_; }
    constexpr bool IsNone() const { return value_ == 0; }
    constexpr explicit operator bool() const { return value_ != 0; }

    friend constexpr bool operator==(WindowId, WindowId) = default;
    friend constexpr auto operator<=>(WindowId, WindowId) = default;

  private:
    std::uint64_t value_ = 0;
};

// The "no window" value: a group created by the archive loader has no reply window.
inline constexpr WindowId kNoWindow{};

}  // namespace vadoreru

template <>
struct std::hash<vadoreru::WindowId> {
    std::size_t operator()(vadoreru::WindowId id) const noexcept {
        return std::hash<std::uint64_t>{}(id.Value());
    }
};
