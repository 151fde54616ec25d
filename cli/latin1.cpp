/*
 * Converts between raw bytes and UTF-8 text in which each byte is one code point, so a byte
 * becomes one or two characters and back.
 */
#include "cli/latin1.h"

namespace vadoreru {

std::string BytesToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            // Byte E9 becomes C3 A9: the top two bits go into the lead byte, the low six into the
            // second.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::optional<std::string> Utf8ToBytes(std::string_view utf8) {
    std::string out;
    // The result is never longer than the input.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        // Only the two-byte forms of U+0080 .. U+00FF (lead bytes C2 and C3) stand for one byte.
        if ((b != 0xC2 && b != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // C3 A9 gives 3 shifted to C0, joined with 29: E9 again.
        out += static_cast<char>(((b & 0x1F) << 6) | (next & 0x3F));
        ++i;
    }
    return out;
}

}  // namespace vadoreru
