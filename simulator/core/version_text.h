#pragma once

#include <cstddef>
#include <string_view>

namespace vadoreru::sim {

// Receivers compare version texts the way the toolkit does: as byte strings over a fixed prefix
// ("02.05.09" against "02.05.10" compares character by character).
inline int CompareVersion(std::string_view version, std::string_view other,
                          std::size_t length = 8) {
    return version.substr(0, length).compare(other.substr(0, length));
}

inline bool VersionAtLeast(std::string_view version, std::string_view floor,
                           std::size_t length = 8) {
    return CompareVersion(version, floor, length) >= 0;
}

}  // namespace vadoreru::sim
