/*
 * Replaces a file in one step or reads one whole, returning an error text on failure and nullopt
 * on success. The write prepares a temporary file completely, with permissions, data, fsync and
 * close in that order, and only then renames it, so the target name leads to either the old bytes
 * or all of the new ones. A step that fails between creation and rename leaves through one lambda
 * that removes the temporary file.
 */
#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vadoreru {

namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int error) {
    return "Could not " + std::string(what) + " \"" + path.string() + "\": " + std::strerror(error);
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Hands out the result of close once; a later call, such as the destructor's, finds -1 and
    // does nothing.
    int Close() {
        const int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: after 3 of 10, the next call sends 7 from offset
        // 3.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::span<const std::uint8_t> bytes,
                                               std::optional<unsigned> wantedMode) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // For "a/b.mac" this is "a/.b.mac.XXXXXX", in the same folder because rename cannot cross file
    // systems. mkstemp writes the name it chose over the X's in pattern.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor temp(::mkstemp(pattern.data()));
    if (temp.Get() < 0) return Describe(path, "create a temporary file for", errno);
    const std::filesystem::path tempPath(pattern);

    auto fail = [&](const char* what) {
        // Saved first, since close and unlink may overwrite errno.
        const int error = errno;
        temp.Close();
        ::unlink(tempPath.c_str());
        return Describe(path, what, error);
    };

    // A new file gets the usual permissions, not mkstemp's owner-only ones; an existing file keeps
    // its own.
    struct stat existing {};
    mode_t mode = 0666;
    if (wantedMode) {
        mode = static_cast<mode_t>(*wantedMode);
    } else if (::stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 turns
        // 0666 into 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(temp.Get(), mode) != 0) return fail("set the permissions of");
    if (!WriteAll(temp.Get(), bytes)) return fail("write");
    if (::fsync(temp.Get()) != 0) return fail("flush");
    // Closed by hand, because a late write error can surface here while the old file is still in
    // place.
    if (temp.Close() != 0) return fail("close");
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail("replace");

    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.Get() >= 0) ::fsync(dir.Get());  // best effort: some file systems refuse it
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& contents) {
    std::error_code ec;
    // A directory may open as a stream without an error, so it is refused beforehand.
    if (std::filesystem::is_directory(path, ec)) return Describe(path, "read", EISDIR);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Describe(path, "open", errno ? errno : ENOENT);
    std::ostringstream out;
    // An empty file sets the fail state of out, not of in, so it passes the check below and gives
    // empty contents.
    out << in.rdbuf();
    if (in.bad()) return Describe(path, "read", errno ? errno : EIO);
    contents = out.str();
    return std::nullopt;
}

}  // namespace vadoreru
