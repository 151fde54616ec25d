#pragma once

#include <string>

namespace vadoreru {

// The column-th tab-separated field of a list line (empty when the line has fewer).
inline std::string TabColumn(const std::string& line, int column) {
    std::size_t start = 0;
    for (int i = 0; i < column; ++i) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) return {};
        start = tab + 1;
    }
    return line.substr(start, line.find('\t', start) - start);
}

}  // namespace vadoreru
