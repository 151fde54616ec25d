/*
 * Converts between the receiver's mask text and a bitset with one bit per type. Parsing trims the
 * text, cuts it at the commas and lets each item set its bits in one shared mask, giving up at the
 * first bad item. Formatting walks the bits upwards and joins neighbours into runs.
 */
#include "dialogs/vorrin/vas_mask.h"

#include "commands/wire_text.h"

namespace vadoreru {

namespace {

bool IsType(int n) {
    return n >= kVasFirstType && n <= kVasLastType;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// One item: a number, or two around "-", with nothing else but blanks.
bool MarkItem(std::string_view item, VasTypeMask& mask) {
    int first = 0;
    int last = 0;
    int used = 0;
    if (item.find('-') != std::string_view::npos) {
        if (ScanC(item, " %d - %d %n", &first, &last, &used) < 2) return false;
    } else {
        if (ScanC(item, " %d %n", &first, &used) < 1) return false;
        last = first;
    }
    // %n stores how many characters were read, so "2-4x" stops at 3 of 4 and is refused.
    if (static_cast<std::size_t>(used) != item.size()) return false;
    if (!IsType(first) || !IsType(last)) return false;
    for (int type = first; type <= last; ++type)
        mask.set(static_cast<std::size_t>(type));
    return true;
}

}  // namespace

std::optional<VasTypeMask> ParseVasMask(std::string_view text) {
    VasTypeMask mask;
    const std::string_view whole = Trimmed(text);
    if (whole.empty() || whole == "0") return mask;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = whole.find(',', start);
        // After the last comma the count is huge, and substr cuts it to the rest of the text. An
        // empty item, as in "1,,2", fails in MarkItem.
        const std::string_view item = whole.substr(start, comma - start);
        if (!MarkItem(item, mask)) return std::nullopt;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return mask;
}

std::string FormatVasMask(const VasTypeMask& mask) {
    std::string text;
    int type = kVasFirstType;
    while (type <= kVasLastType) {
        if (!mask.test(static_cast<std::size_t>(type))) {
            ++type;
            continue;
        }
        int last = type;
        // The bound keeps last + 1 at 255 or less; test(256) would throw.
        while (last < kVasLastType && mask.test(static_cast<std::size_t>(last + 1)))
            ++last;
        if (!text.empty()) text += ",";
        text += last > type ? FormatC("%d-%d", type, last) : FormatC("%d", type);
        type = last + 1;
    }
    return text.empty() ? "0" : text;
}

}  // namespace vadoreru
