/*
 * Lists the files of one folder whose names fit a wildcard pattern. FindMatchingFiles walks the
 * folder without descending into it, tests each regular file with WildcardMatch and sorts the
 * names it kept with NameBefore. Matching and sorting both fold case through Lower, so they agree
 * on which letters are equal.
 */
#include "platform/core/wildcard_search.h"

#include <algorithm>

namespace vadoreru {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-blind order, with byte order deciding between names that differ only in case.
bool NameBefore(const std::string& a, const std::string& b) {
    const auto lowerLess = [](char x, char y) {
        // Compared as unsigned, so bytes above 127 sort after ASCII whether or not char is signed.
        return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess))
        return false;
    return a < b;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    // Greedy matching that goes back to the last "*" on a mismatch: linear in practice, and never
    // worse than pattern length × name length.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; both positions are kept so that it can be widened
            // later.
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Lets the last star take one more character and retries: "*ab" on "aab" fails at the
            // second "a", restarts there and matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

WildcardSearchResult FindMatchingFiles(const std::filesystem::path& folder,
                                       std::string_view pattern) {
    WildcardSearchResult result;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        result.error = "Could not read the folder \"" + folder.string() + "\": " + ec.message();
        return result;
    }
    while (it != std::filesystem::directory_iterator()) {
        std::error_code typeError;
        // An entry whose type cannot be read is skipped without ending the search.
        if (it->is_regular_file(typeError)) {
            std::string name = it->path().filename().string();
            if (WildcardMatch(pattern, name)) result.names.push_back(std::move(name));
        }
        if (it.increment(ec); ec) break;
    }
    // After a failure part way through, the names found so far are still returned along with the
    // error.
    if (ec) result.error = "Could not read the folder \"" + folder.string() + "\": " + ec.message();
    std::sort(result.names.begin(), result.names.end(), NameBefore);
    return result;
}

}  // namespace vadoreru
