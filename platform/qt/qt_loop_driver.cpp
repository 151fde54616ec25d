#include "platform/qt/qt_loop_driver.h"

#include <QEventLoop>
#include <algorithm>
#include <limits>

namespace vadoreru {

QtLoopDriver::QtLoopDriver(EventLoop& loop, Clock& clock) : loop_(loop), clock_(clock) {
    nextPass_.setSingleShot(true);
    nextPass_.setInterval(0);
    connect(&nextPass_, &QTimer::timeout, this, &QtLoopDriver::Pass);
    nextTimer_.setSingleShot(true);
    nextTimer_.setTimerType(Qt::PreciseTimer);
    connect(&nextTimer_, &QTimer::timeout, this, &QtLoopDriver::Pass);
    loop_.SetDriver(this);
}

QtLoopDriver::~QtLoopDriver() {
    loop_.SetDriver(nullptr);
}

void QtLoopDriver::RunUntil(const std::function<bool()>& done) {
    if (done()) return;
    QEventLoop qtLoop;
    frames_.push_back({&qtLoop, &done});
    Wake();
    qtLoop.exec();
    frames_.erase(std::find_if(frames_.begin(), frames_.end(),
                               [&](const Frame& f) { return f.qtLoop == &qtLoop; }));
    // The loop outside may have finished while this one ran.
    EndFinishedFrames();
    Wake();
}

void QtLoopDriver::Wake() {
    if (!nextPass_.isActive()) nextPass_.start();
}

void QtLoopDriver::Pass() {
    // Armed first: if the handler below opens a modal, its nested loop keeps dispatching.
    nextTimer_.stop();
    nextPass_.start();
    const bool worked = loop_.DispatchOne();
    EndFinishedFrames();
    if (worked) return;
    ++emptyPasses_;
    nextPass_.stop();
    ArmForNextTimer();
}

void QtLoopDriver::ArmForNextTimer() {
    const std::optional<std::int64_t> due = loop_.NextTimerDue();
    if (!due) return;  // sleep until woken
    const std::int64_t wait =
        std::clamp<std::int64_t>(*due - clock_.NowMs(), 0, std::numeric_limits<int>::max());
    // A timer that fires a little early finds nothing due and sleeps again for the rest.
    nextTimer_.start(static_cast<int>(wait));
}

void QtLoopDriver::EndFinishedFrames() {
    for (const Frame& frame : frames_) {
        if ((*frame.done)()) frame.qtLoop->quit();
    }
}

}  // namespace vadoreru
