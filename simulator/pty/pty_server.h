#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/event_loop.h"
#include "platform/core/window.h"
#include "simulator/core/bytes.h"
#include "simulator/link/simulator_link.h"
#include "simulator/pty/poll_loop_driver.h"
#include "simulator/pty/pty_endpoint.h"

namespace vadoreru::sim {

// Serves a simulated receiver on a pseudo-terminal in real time: reads what the host writes to
// the link, lets the receiver answer through the simulator link (with its timing), and writes the
// answers back. A hang-up closes the terminal and removes the link.
class PtyServer final : public Window {
  public:
    using Report = std::function<void(const std::string&)>;

    PtyServer(EventLoop& loop, PollLoopDriver& driver, PtyEndpoint& pty, SimulatorLink& link,
              Report report);
    ~PtyServer() override;

    void OnTimer(int timerId) override;
    bool hungUp() const { return hungUp_; }

  private:
    void OnReady(short revents);
    void Deliver();
    void Flush();
    void Reschedule();
    std::int64_t NowMs() const { return Loop().GetClock().NowMs(); }

    PollLoopDriver& driver_;
    PtyEndpoint& pty_;
    SimulatorLink& link_;
    Report report_;
    Bytes outgoing_;
    bool hungUp_ = false;
    int lastUnread_ = 0;           // bytes waiting in the terminal after our last write
    std::int64_t lastReadMs_ = 0;  // when a program was last seen reading
};

}  // namespace vadoreru::sim
