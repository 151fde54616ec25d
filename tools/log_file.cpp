#include "tools/log_file.h"

namespace vadoreru {

bool AttributeLogFile::Open(const std::string& path, bool append) {
    path_ = path;
    // Binary: the lines carry their own CR LF, written once on every system.
    file_.reset(std::fopen(path.c_str(), append ? "ab" : "wb"));
    return file_ != nullptr;
}

bool AttributeLogFile::WriteLine(std::string_view line) {
    if (!file_) return false;
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size()) return false;
    return std::fflush(file_.get()) == 0;
}

bool AttributeLogFile::Close() {
    if (!file_) return true;
    std::FILE* f = file_.release();
    return std::fclose(f) == 0;
}

}  // namespace vadoreru
