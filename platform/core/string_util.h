#pragma once

#include <string>
#include <string_view>

namespace vadoreru {

// Every occurrence of what in text replaced by with.
inline std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    if (what.empty()) return std::string(text);
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(what, from)) != std::string_view::npos;
         from = at + what.size()) {
        out.append(text.substr(from, at - from));
        out.append(with);
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace vadoreru
