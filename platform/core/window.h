#pragma once

#include "platform/core/message.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class EventLoop;

// Anything that receives messages and timer ticks: views, dialogs, frames. A window registers
// with its event loop on construction and gets an identifier that is never reused; it leaves the
// loop (its timers killed, its queued messages destroyed, modals above it ended) when destroyed.
class Window {
  public:
    explicit Window(EventLoop& loop);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowId Id() const { return id_; }
    EventLoop& Loop() const { return loop_; }

    // Called by the event loop.
    virtual void OnMessage(Message& message) { (void)message; }
    virtual void OnTimer(int timerId) { (void)timerId; }

  private:
    EventLoop& loop_;
    WindowId id_;
};

}  // namespace vadoreru
