#pragma once

#include <poll.h>

#include <functional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/loop_driver.h"

namespace vadoreru::sim {

// Runs an event loop on real time with poll(): between loop passes it sleeps until the next
// timer is due, a watched file descriptor is ready, or a signal handler writes to the wake pipe.
class PollLoopDriver final : public LoopDriver {
  public:
    using FdHandler = std::function<void(short revents)>;

    PollLoopDriver(EventLoop& loop, const Clock& clock);
    ~PollLoopDriver() override;
    PollLoopDriver(const PollLoopDriver&) = delete;
    PollLoopDriver& operator=(const PollLoopDriver&) = delete;

    bool ok() const { return wakeRead_ >= 0; }

    void Watch(int fd, short events, FdHandler handler);
    void SetEvents(int fd, short events);
    void Unwatch(int fd);

    void RunUntil(const std::function<bool()>& done) override;
    void Wake() override { woken_ = true; }
    // For signal handlers: writing one byte here wakes a poll() in progress.
    int WakeFd() const { return wakeWrite_; }

  private:
    struct Watched {
        int fd;
        short events;
        FdHandler handler;
    };

    EventLoop& loop_;
    const Clock& clock_;
    std::vector<Watched> watched_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    bool woken_ = false;
};

}  // namespace vadoreru::sim
