#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/loop_driver.h"
#include "platform/core/message.h"
#include "platform/core/modal.h"
#include "platform/core/serial_port.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class Window;

// The one place that orders events, shared by every backend. Each pass does exactly one unit of
// work, chosen by the ordering rule:
//   1. posted messages, one at a time, in the order posted;
//   2. only when none is waiting, the due timer that has waited longest;
//   3. then serial events, a write completion before data;
//   4. then idle work.
// Windows that were destroyed while loops were nested are deleted when no loop is nested.
class EventLoop {
  public:
    explicit EventLoop(Clock& clock);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    void SetDriver(LoopDriver* driver) { driver_ = driver; }
    void SetPresenter(ModalPresenter* presenter) { presenter_ = presenter; }
    Clock& GetClock() const { return clock_; }
    // Copy: the text goes to the screen's clipboard (kept here too, where tests read it).
    void SetClipboardText(std::string text);
    const std::string& ClipboardText() const { return clipboard_; }
    // Print and Print Preview through the screen's printer dialogs; the last job is kept here,
    // where tests read it. Without a screen the job counts as printed.
    bool PrintText(const TextPrintJob& job, bool preview, WindowId owner);
    const std::optional<TextPrintJob>& LastPrintJob() const { return lastPrintJob_; }
    void PrintSetup(WindowId owner);

    // Windows.
    bool IsAlive(WindowId id) const { return windows_.contains(id.Value()); }
    Window* Find(WindowId id) const;
    // Ends the modals the window opened or runs in, kills its timers and destroys its queued
    // messages; from then on it receives nothing. Called by ~Window; may be called earlier.
    void DestroyWindow(WindowId id);
    // Deletes a window once no loop is nested (its frame may still be on the call stack).
    void DeleteLater(std::unique_ptr<Window> window);

    // Messages. Posting to a window that is not alive destroys the payload and returns false.
    bool Post(WindowId target, int number, std::intptr_t wParam = 0,
              std::unique_ptr<Payload> payload = nullptr);
    // Delivers at once, inside the caller's call.
    bool Send(WindowId target, int number, std::intptr_t wParam = 0,
              std::unique_ptr<Payload> payload = nullptr);

    // Timers: periodic, identified per window. Setting an existing timer restarts it.
    enum class TimerKind { kCoarse, kPrecise };
    bool SetTimer(WindowId window, int timerId, int periodMs, TimerKind kind = TimerKind::kCoarse);
    bool KillTimer(WindowId window, int timerId);
    bool HasTimer(WindowId window, int timerId) const;
    std::optional<std::int64_t> NextTimerDue() const;

    // Serial ports whose flags the loop turns into events for their sinks.
    void AddSerialSource(SerialPort& port, SerialEventSink& sink);
    void RemoveSerialSource(SerialPort& port);

    // Work for when nothing else is pending; each task runs once.
    void PostIdleTask(std::function<void()> task);

    // Modal loops. RunModal pushes the entry, runs a nested loop until EndModal ends it (or its
    // owner is destroyed, which gives Cancel), pops it and returns its result.
    int RunModal(ModalEntry& entry);
    void EndModal(const ModalEntry& entry, int result);
    // Ends the dialog whose window is id; false when it is not on the modal stack.
    bool EndDialog(WindowId id, int result);
    const std::vector<ModalEntry*>& ModalStack() const { return modals_; }
    ModalEntry* TopModal() const { return modals_.empty() ? nullptr : modals_.back(); }
    int Depth() const { return static_cast<int>(modals_.size()); }
    std::string DescribeModalStack() const;

    // One unit of work by the ordering rule; false when nothing was ready.
    bool DispatchOne();
    // Runs until Quit; returns the code given to Quit.
    int Run();
    void Quit(int code = 0);
    bool QuitRequested() const { return quit_.has_value(); }
    // Runs passes until done() holds (through the driver, which waits as it must).
    void RunUntil(const std::function<bool()>& done);

    // Counts units of work, for budgets and benchmarks.
    std::uint64_t EventsDispatched() const { return dispatched_; }

    // Used by Window.
    WindowId Register(Window& window);

  private:
    struct Posted {
        WindowId target;
        Message message;
    };
    struct Timer {
        WindowId window;
        int id = 0;
        int periodMs = 0;
        std::int64_t due = 0;
        std::uint64_t order = 0;  // ties go to the older timer
        TimerKind kind = TimerKind::kCoarse;
    };
    struct SerialSource {
        SerialPort* port;
        SerialEventSink* sink;
    };

    bool DispatchPosted();
    bool FireDueTimer();
    bool DispatchSerial();
    bool RunIdleTask();
    void DeleteDoomed();
    void WakeDriver();

    Clock& clock_;
    LoopDriver* driver_ = nullptr;
    ModalPresenter* presenter_ = nullptr;
    std::string clipboard_;
    std::optional<TextPrintJob> lastPrintJob_;

    std::uint64_t nextWindowId_ = 1;
    std::unordered_map<std::uint64_t, Window*> windows_;
    std::deque<Posted> posted_;
    std::vector<Timer> timers_;
    std::uint64_t nextTimerOrder_ = 0;
    std::vector<SerialSource> serial_;
    std::deque<std::function<void()>> idle_;
    std::vector<ModalEntry*> modals_;
    std::vector<std::unique_ptr<Window>> doomed_;
    int handlerNesting_ = 0;  // handler calls on the stack
    std::optional<int> quit_;
    std::uint64_t dispatched_ = 0;
    std::uint64_t modalsRun_ = 0;
};

}  // namespace vadoreru
