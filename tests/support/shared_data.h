#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vadoreru::testing {

// Captured receiver data shared between projects; read in place, never copied into the repository.
inline std::filesystem::path SharedDataPath(const std::string& name) {
    return std::filesystem::path(VADORERU_SHARED_DATA_DIR) / name;
}

// The file's lines without their line ends; empty when the file is not there.
inline std::vector<std::string> ReadSharedLines(const std::string& name) {
    std::ifstream in(SharedDataPath(name), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::string ReadSharedFile(const std::string& name) {
    std::ifstream in(SharedDataPath(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace vadoreru::testing
