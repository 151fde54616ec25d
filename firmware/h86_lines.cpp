/*
 * Walks a file line by line while counting its bytes, and runs that walk once over a whole file to
 * report its first over-long line. Open resets all state through Close and records the size;
 * NextLine then advances the position until it meets that size. A stream error sets a flag that
 * ends the reading.
 */
#include "firmware/h86_lines.h"

#include <filesystem>
#include <system_error>

namespace vadoreru::firmware {

H86FileCheck CheckH86File(const std::string& path) {
    H86FileCheck check;
    H86LineReader reader;
    if (!reader.Open(path)) return check;
    check.opened = true;
    check.length = reader.Length();
    int number = 0;
    while (const auto line = reader.NextLine()) {
        ++number;
        if (line->size() > kMaxH86LineLength && check.tooLongLine == 0) check.tooLongLine = number;
    }
    // An error midway counts as not opened, though the length stays filled in.
    if (reader.ReadFailed()) check.opened = false;
    return check;
}

bool H86LineReader::Open(const std::string& path) {
    Close();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return false;
    file_.open(path, std::ios::binary);
    if (!file_.is_open()) return false;
    length_ = size;
    return true;
}

void H86LineReader::Close() {
    if (file_.is_open()) file_.close();
    file_.clear();
    length_ = 0;
    position_ = 0;
    failed_ = false;
}

std::optional<std::string> H86LineReader::NextLine() {
    if (!file_.is_open() || failed_ || position_ >= length_) return std::nullopt;
    std::string line;
    if (!std::getline(file_, line)) {
        if (!file_.eof()) failed_ = true;
        return std::nullopt;
    }
    position_ += line.size();
    // A last line without LF sets eof, so nothing is added: "ab\ncd" gives positions 3, then 5.
    if (!file_.eof()) ++position_;  // the LF
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace vadoreru::firmware
