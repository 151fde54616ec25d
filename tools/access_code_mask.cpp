#include "tools/access_code_mask.h"

#include <cctype>

namespace vadoreru {

namespace {

bool IsPasswordMnemonicAt(std::string_view text, std::size_t i) {
    if (i + 2 > text.size()) return false;
    const auto upper = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    if (upper(text[i]) != 'P' || upper(text[i + 1]) != 'W') return false;
    // "PW" must start a word: "MAINTPW=" or "SPW=" is something else.
    return i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
}

}  // namespace

std::string MaskAccessCode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsPasswordMnemonicAt(text, i)) {
            out += text[i++];
            continue;
        }
        std::size_t j = i + 2;
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (j >= text.size() || text[j] != '=') {
            out += text[i++];
            continue;
        }
        ++j;
        while (j < text.size() && text[j] == ' ')
            ++j;
        // The code: a sign and digits, as "%ld" writes it; anything else up to the line end is
        // hidden too, so a mistyped code does not show either.
        std::size_t end = j;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '*' &&
               text[end] != ',')
            ++end;
        out.append(text.substr(i, j - i));
        if (end > j) out += "****";
        i = end;
    }
    return out;
}

}  // namespace vadoreru
