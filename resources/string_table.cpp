/*
 * Builds an array of string resources, sorted by number at compile time from strings.def, and
 * finds a text in it by binary search. The search depends on that order, and a static check stops
 * the build if two entries share a number. InsertArguments does not touch the table: it fills in
 * whatever text the caller hands it.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <array>

namespace vadoreru {

namespace {

struct StringResource {
    int id;
    std::string_view text;
};

constexpr StringResource kUnsorted[] = {
#define VADORERU_STRING(name, number, text) StringResource{number, text},
#include "resources/strings.def"
#undef VADORERU_STRING
};

constexpr auto SortedStrings() {
    std::array<StringResource, std::size(kUnsorted)> sorted{};
    std::copy(std::begin(kUnsorted), std::end(kUnsorted), sorted.begin());
    std::sort(sorted.begin(), sorted.end(),
              [](const StringResource& a, const StringResource& b) { return a.id < b.id; });
    return sorted;
}

constexpr auto kStrings = SortedStrings();

constexpr bool NumbersAreUnique() {
    // Equal numbers are neighbours once sorted, so comparing each entry with the one before it is
    // enough.
    for (std::size_t i = 1; i < kStrings.size(); ++i) {
        if (kStrings[i - 1].id == kStrings[i].id) return false;
    }
    return true;
}
static_assert(NumbersAreUnique(), "a string number is used twice");

}  // namespace

std::string_view LoadString(int id) {
    auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                               [](const StringResource& s, int v) { return s.id < v; });
    // lower_bound stops at the first number not below id, which may be a larger one or the end, so
    // both are checked.
    return (it != kStrings.end() && it->id == id) ? it->text : std::string_view{};
}

std::string InsertArguments(std::string_view text, std::string_view arg1, std::string_view arg2) {
    std::string out;
    out.reserve(text.size() + arg1.size() + arg2.size());
    // One pass over text: a "%1" inside an argument is not expanded again, and "%3" or a final "%"
    // is copied unchanged.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace vadoreru
