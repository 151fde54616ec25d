#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vadoreru {

// The attribute log's file: a journal that grows by one line per cycle for hours, so it is
// appended to (each line handed to the system whole as it is written, nothing kept back) rather
// than replaced whole like the program's other files; a line written stays written whatever
// happens later.
class AttributeLogFile {
  public:
    // Opens the file to append to (made when missing), or empties it (made when missing); false
    // when it cannot be opened.
    bool Open(const std::string& path, bool append);
    bool IsOpen() const { return file_ != nullptr; }
    // Writes one line whole and hands it to the system; false when that failed.
    bool WriteLine(std::string_view line);
    // false when the close failed (what was written may not all be on disk).
    bool Close();
    const std::string& Path() const { return path_; }

  private:
    struct Closer {
        void operator()(std::FILE* f) const {
            if (f) std::fclose(f);
        }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
};

}  // namespace vadoreru
