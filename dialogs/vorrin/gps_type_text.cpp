/*
 * Takes the GPS type out of a reply and prepares a typed one for sending; both trim through the
 * same helper, but each passes its own set of blanks.
 */
#include "dialogs/vorrin/gps_type_text.h"

namespace vadoreru {

namespace {

std::string_view Trim(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsControl(char c) {
    // Where char is signed, a byte such as 0xE9 would be negative and pass for a control without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::optional<std::string> GpsTypeOfReply(std::string_view reply) {
    constexpr std::string_view kMarker = "Type is";
    const std::size_t at = reply.find(kMarker);
    if (at == std::string_view::npos) return std::nullopt;
    // Nothing after the marker gives an empty string, not nullopt.
    return std::string(Trim(reply.substr(at + kMarker.size()), " \t\r\n"));
}

std::optional<std::string> GpsTypeToSend(std::string_view typed) {
    // Only spaces are trimmed: a tab or a line end typed in is refused with the other controls.
    std::string type(Trim(typed, " "));
    if (type.empty()) return std::nullopt;
    for (char& c : type) {
        if (c == '"' || IsControl(c)) return std::nullopt;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return type;
}

}  // namespace vadoreru
