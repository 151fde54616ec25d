#include "resources/string_table.h"

#include <algorithm>
#include <array>

#include "resources/string_ids.h"

namespace vadoreru {

namespace {

struct StringResource {
    int id;
    std::string_view text;
};

// Sorted by id.
constexpr std::array kStrings{
    StringResource{str::kTimeout, "A timeout error has occurred.  Operation aborted."},
    StringResource{str::kMemoryLow, "Memory running low, operation aborted."},
    StringResource{str::kCommsInitFailed,
                   "An error occurred, could not initialise communications."},
    StringResource{str::kCouldNotLoadMacro, "An error occurred, could not load macro."},
    StringResource{str::kBadCrc, "The file has a bad CRC."},
};

}  // namespace

std::string_view LoadString(int id) {
    auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                               [](const StringResource& s, int v) { return s.id < v; });
    return (it != kStrings.end() && it->id == id) ? it->text : std::string_view{};
}

std::string InsertArguments(std::string_view text, std::string_view arg1, std::string_view arg2) {
    std::string out;
    out.reserve(text.size() + arg1.size() + arg2.size());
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
