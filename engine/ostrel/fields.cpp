/*
 * Cuts comma-separated replies by scanning from comma to comma; the field texts are views into the
 * caller's reply, which must outlive them.
 */
#include "engine/ostrel/fields.h"

namespace vadoreru::ostrel {

// An empty field and a missing one look alike: field 2 of both "7,,3" and "7" is empty.
std::string_view FieldAt(std::string_view reply, int n) {
    if (n < 1) return {};
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t comma = reply.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    const std::size_t end = reply.find(',', start);
    return reply.substr(start,
                        end == std::string_view::npos ? std::string_view::npos : end - start);
}

int FieldCount(std::string_view reply) {
    if (reply.empty()) return 0;
    int count = 1;
    for (char c : reply) {
        if (c == ',') ++count;
    }
    return count;
}

// Zero skips nothing and gives the whole reply; with n = 1, "A,0121" gives "0121".
std::string_view AfterField(std::string_view reply, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = reply.find(',', start);
        if (comma == std::string_view::npos) return {};
        start = comma + 1;
    }
    return reply.substr(start);
}

std::string ChannelName(std::string_view field) {
    std::string name;
    for (char c : field) {
        if (c != ' ' && c != '_') name += c;
    }
    return name;
}

}  // namespace vadoreru::ostrel
