/*
 * Gives a window its rows from a console's lines, either all kept ones or those made since the
 * last call. taken_ remembers the console's running line count, and the difference from the
 * present count tells how many lines at the end of the deque are new. Calls must therefore stay
 * with the same console.
 */
#include "tools/traffic_listing.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vadoreru {

namespace {

std::string Listed(const TrafficLine& line, bool hex) {
    std::string text = FormatTrafficLine(line, false);
    if (!hex) return text;
    // Text too long for the column still gets two blanks: 63 characters are padded to 65, 32 to
    // 64.
    text.resize(std::max(text.size() + 2, TrafficListing::kHexColumn), ' ');
    return text + HexBytes(line.bytes);
}

bool HoldsNoCase(std::string_view text, std::string_view filter) {
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return std::search(text.begin(), text.end(), filter.begin(), filter.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

std::vector<std::string> TrafficListing::Collect(const TrafficConsole& console, std::size_t first,
                                                 std::size_t cap) const {
    const std::deque<TrafficLine>& lines = console.Lines();
    // Walk back from the newest so that a long history costs only the lines that are shown.
    std::vector<std::string> shown;
    // The cap counts lines that pass the filter, so a rare match can take the walk back to first.
    for (std::size_t i = lines.size(); i > first && shown.size() < cap; --i) {
        std::string text = Listed(lines[i - 1], hex_);
        if (filter_.empty() || HoldsNoCase(text, filter_)) shown.push_back(std::move(text));
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

std::vector<std::string> TrafficListing::Rebuild(const TrafficConsole& console, std::size_t cap) {
    taken_ = console.LinesMade();
    return Collect(console, 0, cap);
}

std::vector<std::string> TrafficListing::TakeNew(const TrafficConsole& console, std::size_t cap) {
    const std::uint64_t made = console.LinesMade();
    const std::uint64_t fresh = made - taken_;
    const std::size_t kept = console.Lines().size();
    // With 30 new lines and 20 kept, 10 are missed and listing starts at 0; with 50 kept it starts
    // at 20. Lines removed by Clear() before being taken count as missed too, but those cut by cap
    // do not.
    if (fresh > kept) missed_ += fresh - kept;
    taken_ = made;
    const std::size_t first = fresh >= kept ? 0 : kept - static_cast<std::size_t>(fresh);
    return Collect(console, first, cap);
}

}  // namespace vadoreru
