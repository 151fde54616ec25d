#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru {

// Whether name matches pattern: "*" stands for any run of characters (none included), "?" for
// exactly one, everything else for itself with letter case ignored (ASCII letters, whatever the
// locale), as file names are matched on the platform the firmware files come from. "*.*" matches
// every name, with or without a dot.
bool WildcardMatch(std::string_view pattern, std::string_view name);

struct WildcardSearchResult {
    std::vector<std::string> names;    // file names without their folder, sorted
    std::optional<std::string> error;  // the folder could not be read
};

// The regular files (or links to them) directly in folder whose names match pattern, sorted by
// name with letter case ignored (ties in byte order). Folders never match. A folder that does not
// exist gives no names and an error.
WildcardSearchResult FindMatchingFiles(const std::filesystem::path& folder,
                                       std::string_view pattern);

}  // namespace vadoreru
