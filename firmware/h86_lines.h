#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace vadoreru::firmware {

// The longest Intel-hex line a Vorrin receiver takes in one piece (without its line end).
inline constexpr std::size_t kMaxH86LineLength = 199;

// What a look over a whole software file found before anything is sent.
struct H86FileCheck {
    bool opened = false;
    std::uint64_t length = 0;  // bytes
    int tooLongLine = 0;       // the first line (from 1) longer than kMaxH86LineLength, or 0
};

H86FileCheck CheckH86File(const std::string& path);

// Reads a software file one whole line at a time: the line end (LF, or CR LF) is not part of the
// line. Only the current line is held.
class H86LineReader {
  public:
    bool Open(const std::string& path);
    bool IsOpen() const { return file_.is_open(); }
    void Close();
    std::uint64_t Length() const { return length_; }
    // Bytes read so far, line ends included.
    std::uint64_t Position() const { return position_; }
    // The next line; nothing at the end of the file or when reading failed (ReadFailed says
    // which).
    std::optional<std::string> NextLine();
    bool ReadFailed() const { return failed_; }

  private:
    std::ifstream file_;
    std::uint64_t length_ = 0;
    std::uint64_t position_ = 0;
    bool failed_ = false;
};

}  // namespace vadoreru::firmware
