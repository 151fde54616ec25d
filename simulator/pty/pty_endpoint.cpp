/*
 * Creates and removes the pseudo-terminal behind the simulated serial port. Open prepares the
 * master, holds the slave open in raw mode and publishes it through a symbolic link; Close undoes
 * this and may be called repeatedly. Whenever Open fails, the destructor of the half-built object
 * closes what was already opened.
 */
#include "simulator/pty/pty_endpoint.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vadoreru::sim {

namespace {

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Without raw mode the terminal would echo the receiver's output back to it and translate carriage
// returns.
bool MakeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

std::unique_ptr<PtyEndpoint> PtyEndpoint::Open(const std::string& linkPath, std::string& error) {
    auto pty = std::make_unique<PtyEndpoint>();
    pty->master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (pty->master_ < 0) {
        error = SystemError("cannot open a pseudo-terminal");
        return nullptr;
    }
    char name[256];
    if (grantpt(pty->master_) != 0 || unlockpt(pty->master_) != 0 ||
        ptsname_r(pty->master_, name, sizeof name) != 0) {
        error = SystemError("cannot prepare the pseudo-terminal");
        return nullptr;
    }
    pty->slave_ = name;
    pty->slaveHold_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty->slaveHold_ < 0 || !MakeRaw(pty->slaveHold_)) {
        error = SystemError("cannot set up " + pty->slave_);
        return nullptr;
    }
    // An old link of ours (left by a killed simulator) is replaced; anything else is not touched.
    struct stat st {};
    if (lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = linkPath + " exists and is not a symbolic link";
            return nullptr;
        }
        unlink(linkPath.c_str());
    }
    if (symlink(pty->slave_.c_str(), linkPath.c_str()) != 0) {
        error = SystemError("cannot make the link " + linkPath);
        return nullptr;
    }
    // Set only once the link exists, so that after a failure Close does not touch the path.
    pty->link_ = linkPath;
    return pty;
}

PtyEndpoint::~PtyEndpoint() {
    Close();
}

int PtyEndpoint::UnreadBytes() const {
    int n = 0;
    // What is written to the master waits as input on the slave, so the held slave descriptor can
    // count it.
    if (slaveHold_ < 0 || ioctl(slaveHold_, FIONREAD, &n) != 0) return 0;
    return n;
}

void PtyEndpoint::DiscardUnread() {
    if (slaveHold_ >= 0) tcflush(slaveHold_, TCIFLUSH);
}

void PtyEndpoint::Close() {
    if (!link_.empty()) {
        char target[256];
        // readlink adds no terminating zero, so the target is built from the returned length. A
        // link that now leads to another terminal is left in place.
        const ssize_t n = readlink(link_.c_str(), target, sizeof target - 1);
        if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == slave_)
            unlink(link_.c_str());
        link_.clear();
    }
    if (slaveHold_ >= 0) close(slaveHold_);
    if (master_ >= 0) close(master_);
    slaveHold_ = -1;
    master_ = -1;
}

}  // namespace vadoreru::sim
