#pragma once

#include <functional>

namespace vadoreru {

// How an event loop waits for work: real time on the Qt event loop, or virtual time in tests.
// The driver calls EventLoop::DispatchOne for every unit of work and decides what to do when
// nothing is ready (sleep until woken, or move the virtual clock to the next timer).
class LoopDriver {
  public:
    virtual ~LoopDriver() = default;
    // Runs loop passes until done() holds; nested calls run nested (modal) loops.
    virtual void RunUntil(const std::function<bool()>& done) = 0;
    // Work has become ready outside a pass (a posted message, a port's flag).
    virtual void Wake() = 0;
};

}  // namespace vadoreru
