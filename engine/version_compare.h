#pragma once

#include <string_view>

namespace vadoreru {

// Receiver version texts ("02.13.03", "1.20.04") are compared as plain character strings, byte by
// byte, on a prefix as long as the text compared with: "01.02" looks at 5 characters, "01.02.24"
// at 8. A shorter version sorts first; an empty one is below every version.
// Returns <0, 0 or >0 like strcmp.
inline int CompareVersion(std::string_view version, std::string_view with) {
    const std::string_view prefix = version.substr(0, with.size());
    return prefix.compare(with);
}
inline bool VersionAtLeast(std::string_view version, std::string_view with) {
    return CompareVersion(version, with) >= 0;
}
inline bool VersionBelow(std::string_view version, std::string_view with) {
    return CompareVersion(version, with) < 0;
}

}  // namespace vadoreru
