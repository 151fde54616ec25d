/*
 * Drives the event loop from a single thread of control. RunUntil dispatches loop work until none
 * is left, then sleeps in poll() on the wake pipe and the watched descriptors, and calls the
 * handlers of those that became ready. The driver registers itself with the loop for its whole
 * lifetime.
 */
#include "simulator/pty/poll_loop_driver.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace vadoreru::sim {

PollLoopDriver::PollLoopDriver(EventLoop& loop, const Clock& clock) : loop_(loop), clock_(clock) {
    int fds[2];
    // Non-blocking, so that draining the pipe in RunUntil ends when it is empty instead of
    // hanging.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
    loop_.SetDriver(this);
}

PollLoopDriver::~PollLoopDriver() {
    loop_.SetDriver(nullptr);
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
}

void PollLoopDriver::Watch(int fd, short events, FdHandler handler) {
    Unwatch(fd);
    watched_.push_back({fd, events, std::move(handler)});
}

void PollLoopDriver::SetEvents(int fd, short events) {
    for (Watched& w : watched_) {
        if (w.fd == fd) w.events = events;
    }
}

void PollLoopDriver::Unwatch(int fd) {
    std::erase_if(watched_, [fd](const Watched& w) { return w.fd == fd; });
}

void PollLoopDriver::RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        // Cleared before the pass, so that a Wake() during DispatchOne is still seen below and
        // prevents the sleep.
        woken_ = false;
        if (loop_.DispatchOne()) continue;
        if (woken_) continue;  // something became ready during the pass
        int timeout = -1;
        if (const auto due = loop_.NextTimerDue()) {
            // A timer due in 300 ms gives 300; an overdue one gives 0, since a negative timeout
            // would make poll() wait without limit.
            timeout = static_cast<int>(std::clamp<std::int64_t>(*due - clock_.NowMs(), 0, INT_MAX));
        }
        std::vector<pollfd> fds;
        fds.push_back({wakeRead_, POLLIN, 0});
        for (const Watched& w : watched_)
            fds.push_back({w.fd, w.events, 0});
        const int n = poll(fds.data(), fds.size(), timeout);
        if (n < 0 && errno != EINTR) return;
        if (n <= 0) continue;
        if (fds[0].revents != 0) {
            char drain[64];
            while (read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        // Handlers may change the watch list; call them by descriptor, not by position.
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            for (const Watched& w : watched_) {
                if (w.fd == fds[i].fd) {
                    // A copy, because the handler may unwatch its own descriptor and so destroy
                    // the stored function while it runs.
                    FdHandler handler = w.handler;
                    handler(fds[i].revents);
                    break;
                }
            }
        }
    }
}

}  // namespace vadoreru::sim
