#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/loop_driver.h"

class QEventLoop;

namespace vadoreru {

// Real time on the Qt event loop. The core decides what runs next; Qt only wakes it. A pass
// dispatches one unit of work and arms the next pass before doing so, so that a handler that opens
// a modal lets the nested loop go on serving everything else. When nothing is ready the driver
// sleeps in Qt until the next timer is due or something wakes it.
class QtLoopDriver final : public QObject, public LoopDriver {
    Q_OBJECT
  public:
    QtLoopDriver(EventLoop& loop, Clock& clock);
    ~QtLoopDriver() override;

    void RunUntil(const std::function<bool()>& done) override;
    void Wake() override;

    // Nesting depth of RunUntil, for tests.
    int Depth() const { return static_cast<int>(frames_.size()); }
    // Passes that found nothing to do: a busy loop would make this grow without bound.
    std::uint64_t EmptyPasses() const { return emptyPasses_; }

  private:
    struct Frame {
        QEventLoop* qtLoop;
        const std::function<bool()>* done;
    };

    void Pass();
    void ArmForNextTimer();
    // Ends every nested Qt loop whose condition now holds.
    void EndFinishedFrames();

    EventLoop& loop_;
    Clock& clock_;
    QTimer nextPass_;   // zero-time: work is ready
    QTimer nextTimer_;  // the next core timer is due
    std::vector<Frame> frames_;
    std::uint64_t emptyPasses_ = 0;
};

}  // namespace vadoreru
