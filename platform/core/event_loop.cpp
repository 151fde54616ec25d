/*
 * Turns posted messages, timers, serial flags and idle tasks into handler calls, one for each
 * successful DispatchOne pass. Adding work wakes the driver, which runs passes until a given
 * condition holds; without a driver no loop can run. Windows are named by id and looked up at
 * delivery, so a destroyed one is no longer found. A modal is a nested RunUntil that watches the
 * ended flag of its own entry in modals_. handlerNesting_ counts the handlers on the call stack
 * and holds back the deletion of doomed windows until it is zero.
 */
#include "platform/core/event_loop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/debug_guards.h"
#include "platform/core/window.h"

namespace vadoreru {

namespace {

// Counts a handler call for as long as it runs, so deletions wait until no handler is running.
class NestingScope {
  public:
    explicit NestingScope(int& counter) : counter_(counter) { ++counter_; }
    // Runs during an exception's unwinding too, so a throwing handler cannot leave the count
    // raised and block deletions for good.
    ~NestingScope() { --counter_; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

  private:
    int& counter_;
};

}  // namespace

Window::Window(EventLoop& loop) : loop_(loop), id_(loop.Register(*this)) {}

Window::~Window() {
    // Does nothing if DestroyWindow already ran, as it has after DeleteLater, because the id is
    // then no longer registered.
    loop_.DestroyWindow(id_);
}

EventLoop::EventLoop(Clock& clock) : clock_(clock) {}

EventLoop::~EventLoop() {
    // Payloads and doomed windows go first, while the windows they may refer to still exist.
    posted_.clear();
    doomed_.clear();
}

WindowId EventLoop::Register(Window& window) {
    // Ids count up from 1 and are not reused, so an old id finds nothing rather than a newer
    // window.
    const WindowId id(nextWindowId_++);
    windows_.emplace(id.Value(), &window);
    return id;
}

Window* EventLoop::Find(WindowId id) const {
    auto it = windows_.find(id.Value());
    return it == windows_.end() ? nullptr : it->second;
}

void EventLoop::DestroyWindow(WindowId id) {
    if (!IsAlive(id)) return;
    // End, with Cancel, the first modal that this window runs in or opened, and every modal above
    // it: their loops return one after another as the stack unwinds.
    auto first = std::find_if(modals_.begin(), modals_.end(), [id](const ModalEntry* m) {
        return m->window == id || m->owner == id;
    });
    // With modals A, B and C open and the window owning B, B and C are cancelled and A keeps
    // running.
    for (auto it = first; it != modals_.end(); ++it) {
        // A modal that has already ended keeps its result, even if its loop has not returned yet.
        if ((*it)->ended) continue;
        (*it)->ended = true;
        (*it)->result = modal_result::kCancel;
        (*it)->ownerDied = true;
    }
    std::erase_if(timers_, [id](const Timer& t) { return t.window == id; });
    // Destroy the messages the window will never get (and whatever they own) after unlinking them,
    // so a payload's destructor may post without disturbing the queue.
    std::deque<Posted> dropped;
    for (auto it = posted_.begin(); it != posted_.end();) {
        if (it->target == id) {
            dropped.push_back(std::move(*it));
            it = posted_.erase(it);
        } else {
            ++it;
        }
    }
    windows_.erase(id.Value());
    if (first != modals_.end()) WakeDriver();
}

// Unregisters the window at once, so its messages and timers stop now, but keeps the object for
// DispatchOne to delete. A handler of this window that is still running can therefore finish.
void EventLoop::DeleteLater(std::unique_ptr<Window> window) {
    if (!window) return;
    DestroyWindow(window->Id());
    doomed_.push_back(std::move(window));
    WakeDriver();
}

bool EventLoop::Post(WindowId target, int number, std::intptr_t wParam,
                     std::unique_ptr<Payload> payload) {
    if (!IsAlive(target)) return false;  // the payload is destroyed here
    posted_.push_back({target, Message{number, wParam, std::move(payload)}});
    WakeDriver();
    return true;
}

// Bypasses the queue, so it overtakes messages posted earlier. True means that the window was
// found, not that it did anything with the message.
bool EventLoop::Send(WindowId target, int number, std::intptr_t wParam,
                     std::unique_ptr<Payload> payload) {
    Window* window = Find(target);
    if (!window) return false;
    Message message{number, wParam, std::move(payload)};
    NestingScope nesting(handlerNesting_);
    window->OnMessage(message);
    return true;
}

bool EventLoop::SetTimer(WindowId window, int timerId, int periodMs, TimerKind kind) {
    if (!IsAlive(window) || periodMs < 0) return false;
    // A period of 0 counts as 1 ms: set at time 100, the timer is due at 101.
    const std::int64_t due = clock_.NowMs() + std::max(periodMs, 1);
    for (Timer& t : timers_) {
        if (t.window == window && t.id == timerId) {
            t.periodMs = periodMs;
            t.due = due;
            t.kind = kind;
            // A restarted timer goes behind others due at the same millisecond.
            t.order = nextTimerOrder_++;
            WakeDriver();
            return true;
        }
    }
    timers_.push_back({window, timerId, periodMs, due, nextTimerOrder_++, kind});
    WakeDriver();
    return true;
}

bool EventLoop::KillTimer(WindowId window, int timerId) {
    return std::erase_if(timers_,
                         [&](const Timer& t) { return t.window == window && t.id == timerId; }) > 0;
}

bool EventLoop::HasTimer(WindowId window, int timerId) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.window == window && t.id == timerId; });
}

// Empty without timers; the time may already have passed when a timer is overdue.
std::optional<std::int64_t> EventLoop::NextTimerDue() const {
    std::optional<std::int64_t> next;
    for (const Timer& t : timers_) {
        if (!next || t.due < *next) next = t.due;
    }
    return next;
}

void EventLoop::AddSerialSource(SerialPort& port, SerialEventSink& sink) {
    // Keeps one entry per port: adding a port again replaces its sink and moves it to the end of
    // the scan order.
    RemoveSerialSource(port);
    serial_.push_back({&port, &sink});
    // The waker captures this loop, so the port refers to it until RemoveSerialSource clears the
    // waker.
    port.SetWaker([this] { WakeDriver(); });
    WakeDriver();
}

void EventLoop::RemoveSerialSource(SerialPort& port) {
    std::erase_if(serial_, [&](const SerialSource& s) {
        if (s.port != &port) return false;
        s.port->SetWaker(nullptr);
        return true;
    });
}

void EventLoop::PostIdleTask(std::function<void()> task) {
    idle_.push_back(std::move(task));
    WakeDriver();
}

int EventLoop::RunModal(ModalEntry& entry) {
    CheckModalAllowed(entry);
    entry.ended = false;
    entry.ownerDied = false;
    entry.openedAtMs = clock_.NowMs();
    entry.serial = ++modalsRun_;
    // A modal whose owner is already gone ends at once.
    if (!entry.owner.IsNone() && !IsAlive(entry.owner)) {
        entry.ownerDied = true;
        entry.result = modal_result::kCancel;
        return entry.result;
    }
    // Only the address is stored; the caller owns the entry and keeps it alive during this call.
    modals_.push_back(&entry);
    // Leaves the stack however the loop ends, a failing scenario's exception included.
    struct Pop {
        EventLoop& loop;
        ModalEntry& entry;
        ~Pop() {
            if (loop.presenter_) loop.presenter_->Dismiss(entry);
            std::erase(loop.modals_, &entry);
            // Wakes the enclosing loop to check its own condition, which may have come true while
            // this one ran.
            loop.WakeDriver();
        }
    } pop{*this, entry};
    // Comes after the push, so an EndModal made from inside Present finds the entry on the stack.
    if (presenter_) presenter_->Present(entry);
    RunUntil([&entry] { return entry.ended; });
    return entry.result;
}

// Only marks the entry; RunModal returns once its loop checks the flag. The first result wins, and
// an entry that is not on the stack is ignored.
void EventLoop::EndModal(const ModalEntry& entry, int result) {
    for (ModalEntry* m : modals_) {
        if (m == &entry && !m->ended) {
            m->ended = true;
            m->result = result;
            WakeDriver();
        }
    }
}

// Also returns true for a dialog that has ended but not yet left the stack; its earlier result
// stays.
bool EventLoop::EndDialog(WindowId id, int result) {
    for (ModalEntry* m : modals_) {
        if (m->window == id) {
            EndModal(*m, result);
            return true;
        }
    }
    return false;
}

std::string EventLoop::DescribeModalStack() const {
    if (modals_.empty()) return "(no modal open)";
    std::string out;
    // Tests before decrementing, so the unsigned index stops after 0 instead of wrapping. Two
    // modals print as 1, then 0.
    for (std::size_t i = modals_.size(); i-- > 0;) {
        out += "  " + std::to_string(i) + ": " + modals_[i]->Describe() + "\n";
    }
    return out;
}

bool EventLoop::DispatchOne() {
    // In a modal loop opened by a handler the count is above zero, so doomed windows wait for an
    // outer pass.
    if (handlerNesting_ == 0) DeleteDoomed();
    const bool worked = DispatchPosted() || FireDueTimer() || DispatchSerial() || RunIdleTask();
    if (worked) ++dispatched_;
    return worked;
}

bool EventLoop::DispatchPosted() {
    if (posted_.empty()) return false;
    // Taken off the queue before delivery, because the handler may post more or run a nested loop
    // that must start with the next message.
    Posted next = std::move(posted_.front());
    posted_.pop_front();
    Window* window = Find(next.target);
    if (window) {
        NestingScope nesting(handlerNesting_);
        window->OnMessage(next.message);
    }
    return true;
}

bool EventLoop::FireDueTimer() {
    const std::int64_t now = clock_.NowMs();
    Timer* due = nullptr;
    for (Timer& t : timers_) {
        if (t.due <= now &&
            (!due || t.due < due->due || (t.due == due->due && t.order < due->order))) {
            due = &t;
        }
    }
    if (!due) return false;
    // One tick however late it is; the next one a period from now or from when it was due.
    due->due += std::max(due->periodMs, 1);
    if (due->due <= now) due->due = now + std::max(due->periodMs, 1);
    due->order = nextTimerOrder_++;
    // Copied, and rescheduled above, before the handler runs: OnTimer may set or kill timers,
    // which can leave the due pointer dangling.
    const WindowId window = due->window;
    const int id = due->id;
    if (Window* w = Find(window)) {
        NestingScope nesting(handlerNesting_);
        w->OnTimer(id);
    }
    return true;
}

bool EventLoop::DispatchSerial() {
    // Checks every port for a completed write before looking at line events, so a completion on
    // the last port precedes data on the first.
    for (std::size_t i = 0; i < serial_.size(); ++i) {
        const SerialSource source = serial_[i];
        if (source.port->TakeWriteCompletion()) {
            NestingScope nesting(handlerNesting_);
            source.sink->OnWriteComplete();
            return true;
        }
    }
    for (std::size_t i = 0; i < serial_.size(); ++i) {
        const SerialSource source = serial_[i];
        if (source.port->TakeLineEvent()) {
            NestingScope nesting(handlerNesting_);
            source.sink->OnLineEvent();
            return true;
        }
    }
    return false;
}

bool EventLoop::RunIdleTask() {
    if (idle_.empty()) return false;
    // Removed before it runs, so a nested loop inside the task cannot start it a second time.
    auto task = std::move(idle_.front());
    idle_.pop_front();
    NestingScope nesting(handlerNesting_);
    task();
    return true;
}

void EventLoop::DeleteDoomed() {
    while (!doomed_.empty()) {
        // Moved aside first, because a window's destructor may call DeleteLater; windows added
        // that way are taken by the next round.
        auto doomed = std::move(doomed_);
        doomed.clear();
    }
}

int EventLoop::Run() {
    // Forgets a Quit made before Run. A later Quit does not end open modals, whose loops watch
    // only their own entries.
    quit_.reset();
    RunUntil([this] { return quit_.has_value(); });
    return quit_.value_or(0);
}

void EventLoop::Quit(int code) {
    quit_ = code;
    WakeDriver();
}

void EventLoop::SetClipboardText(std::string text) {
    clipboard_ = std::move(text);
    if (presenter_) presenter_->SetClipboardText(clipboard_);
}

bool EventLoop::PrintText(const TextPrintJob& job, bool preview, WindowId owner) {
    // Recorded before the presenter is asked, so the job is kept even when printing returns false.
    lastPrintJob_ = job;
    return presenter_ ? presenter_->PrintText(job, preview, owner) : true;
}

void EventLoop::PrintSetup(WindowId owner) {
    if (presenter_) presenter_->PrintSetup(owner);
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
    if (!driver_) throw std::logic_error("the event loop has no driver");
    driver_->RunUntil(done);
}

void EventLoop::WakeDriver() {
    if (driver_) driver_->Wake();
}

std::string ModalEntry::Describe() const {
    switch (kind) {
        case Kind::kDialog:
            return "dialog " + std::to_string(templateId);
        case Kind::kMessageBox:
            return "message box " + std::to_string(box ? box->stringId : 0) + " \"" +
                   (box ? box->text : std::string()) + "\"";
        case Kind::kFileChooser:
            return "file chooser";
    }
    return "modal";
}

}  // namespace vadoreru
