/*
 * Joins a simulated line to the polling of the event loop. Write() stores a completion time and
 * hands the bytes to the link, where the receiver's output waits until TakeLineEvent() runs
 * CatchUp(). That moves due events into readable_ and errors_, which Read() and ClearLineErrors()
 * empty. Reschedule() ties this to the clock: it sets one timer for the earliest pending moment,
 * or wakes the loop if that moment has come.
 */
#include "simulator/link/simulated_port.h"

#include <algorithm>

namespace vadoreru::sim {

namespace {

constexpr int kTimerId = 1;

// Counts the start bit too: 8 data bits, no parity and 1 stop bit make 10.
int BitsPerCharacter(const LineSettings& s) {
    return 1 + s.dataBits + (s.parity == LineSettings::kNone ? 0 : 1) + s.stopBits;
}

}  // namespace

// The port's window on the event loop: its precise timer wakes the loop when the line has
// something to deliver.
class SimulatedPort::Pump final : public Window {
  public:
    Pump(EventLoop& loop, SimulatedPort& port) : Window(loop), port_(port) {}
    void OnTimer(int timerId) override {
        // The timer delivers nothing itself. Reschedule() finds the due moment and wakes the loop,
        // which then asks for the events.
        if (timerId == kTimerId) port_.Reschedule();
    }

  private:
    SimulatedPort& port_;
};

SimulatedPort::SimulatedPort(EventLoop& loop, std::unique_ptr<SimReceiver> receiver,
                             Options options, Transcript* transcript)
    : loop_(loop),
      options_(options),
      link_(std::move(receiver), transcript),
      pump_(std::make_unique<Pump>(loop, *this)) {
    // Bytes take no time until Open() knows the speed.
    link_.SetTiming(options_.latencyMs, 0);
}

SimulatedPort::SimulatedPort(EventLoop& loop, BuiltReceiver built, Options options,
                             Transcript* transcript)
    : SimulatedPort(loop, std::move(built.receiver), options, transcript) {
    faults_ = std::move(built.portFaults);
    // The plan's time is relative, the link's absolute. No timer is armed here; the next
    // Reschedule(), such as the one in Open(), takes the pull into account.
    if (faults_.pullCableAtMs) link_.PullCableAt(NowMs() + *faults_.pullCableAtMs);
}

// A port that goes away leaves the loop, so that the loop never asks a dead port for events.
SimulatedPort::~SimulatedPort() {
    loop_.RemoveSerialSource(*this);
}

bool SimulatedPort::Open(const LineSettings& settings) {
    // Each attempt counts, including one that fails below because the link is hung up. A failing
    // attempt also ends a session that was open.
    if (faults_.OpenFails(++opens_)) {
        Close();
        lastError_ = "The port is in use by another program.";
        return false;
    }
    if (link_.hungUp()) {
        lastError_ = "The device has been removed.";
        return false;
    }
    open_ = true;
    settings_ = settings;
    // This empties the port's own buffers, not the link: output still under way there arrives in
    // the new session.
    readable_.clear();
    errors_ = 0;
    completions_.clear();
    lineEvent_ = false;
    link_.SetHostBaud(settings.baudRate);
    // At 9600 baud with 10 bits per character this is 10 * 1000000 / 9600 = 1041 microseconds.
    const std::int64_t byteUs = options_.paceLine && settings.baudRate > 0
                                    ? BitsPerCharacter(settings) * 1000000LL / settings.baudRate
                                    : 0;
    link_.SetTiming(options_.latencyMs, byteUs);
    lastError_.clear();
    Reschedule();
    return true;
}

// The link and its receiver keep their state and pending work. lastError_ stays as well, so the
// reason for a failure can still be read.
void SimulatedPort::Close() {
    open_ = false;
    readable_.clear();
    completions_.clear();
    errors_ = 0;
    lineEvent_ = false;
}

bool SimulatedPort::Write(std::span<const std::uint8_t> bytes) {
    if (!open_ || link_.hungUp()) {
        lastError_ = link_.hungUp() ? "The device has been removed." : "The port is not open.";
        return false;
    }
    const std::int64_t now = NowMs();
    // Writes queue behind each other: at time 1000 with the line busy until 1020, 10 bytes of 1041
    // microseconds take 11 ms and complete at 1031. Completion times therefore never decrease, and
    // the front of completions_ is the earliest. An empty write also gets a completion, though the
    // link ignores it.
    const std::int64_t done = std::max(now, transmitFreeMs_) + link_.LineTimeMs(bytes.size());
    transmitFreeMs_ = done;
    completions_.push_back(done);
    link_.FromHost(bytes, done);
    // The receiver may act now, but nothing becomes readable before the loop's next pass.
    link_.Advance(now);
    Reschedule();
    Wake();
    return true;
}

std::size_t SimulatedPort::Read(std::span<std::uint8_t> into) {
    if (!open_ || link_.hungUp()) return 0;
    const std::size_t n = std::min(into.size(), readable_.size());
    std::copy_n(readable_.begin(), n, into.begin());
    readable_.erase(readable_.begin(), readable_.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

LineStatus SimulatedPort::ClearLineErrors() {
    LineStatus status;
    status.errors = errors_;
    errors_ = 0;
    status.bytesWaiting = readable_.size();
    return status;
}

// A line event already raised stays raised, so the caller may be told of data and then read 0
// bytes.
void SimulatedPort::Purge(bool receive, bool transmit) {
    (void)transmit;  // a write is on the line as soon as it is made
    if (receive) readable_.clear();
}

void SimulatedPort::Replug() {
    link_.Replug();
}

// Takes at most one completion per call. Advancing the link lets the receiver act, but its output
// stays in the link until CatchUp().
bool SimulatedPort::TakeWriteCompletion() {
    link_.Advance(NowMs());
    if (completions_.empty() || completions_.front() > NowMs()) return false;
    completions_.pop_front();
    Reschedule();
    return true;
}

bool SimulatedPort::TakeLineEvent() {
    CatchUp();
    // Several arrivals since the last call merge into one event, so the caller has to read all
    // that is waiting.
    const bool raised = lineEvent_;
    lineEvent_ = false;
    return raised;
}

void SimulatedPort::CatchUp() {
    const std::int64_t now = NowMs();
    link_.Advance(now);
    // The loop asks for line events only after every due write completion has been taken, so
    // an answer never becomes readable before its write has completed.
    for (LinkEvent& e : link_.TakeDue(now)) {
        switch (e.kind) {
            case LinkEvent::Kind::kData:
                if (!open_) break;  // bytes that reach a closed port are lost
                readable_.insert(readable_.end(), e.bytes.begin(), e.bytes.end());
                lineEvent_ = true;
                break;
            case LinkEvent::Kind::kLineError:
                if (!open_) break;
                errors_ |= e.errors;
                lineEvent_ = true;
                break;
            case LinkEvent::Kind::kHangUp:
                // Bytes not yet read are lost with the device. Unlike data, a hang-up raises the
                // event on a closed port too.
                readable_.clear();
                lineEvent_ = true;
                break;
            case LinkEvent::Kind::kNote:
                break;
        }
    }
    Reschedule();
}

void SimulatedPort::Reschedule() {
    const std::int64_t now = NowMs();
    std::optional<std::int64_t> next = link_.NextDueMs();
    if (!completions_.empty() && (!next || completions_.front() < *next))
        next = completions_.front();
    if (!next) {
        loop_.KillTimer(pump_->Id(), kTimerId);
        return;
    }
    // Work that is already due needs a pass of the loop, not a timer with a zero or negative
    // delay.
    if (*next <= now) {
        Wake();
        return;
    }
    loop_.SetTimer(pump_->Id(), kTimerId, static_cast<int>(*next - now),
                   EventLoop::TimerKind::kPrecise);
}

std::unique_ptr<SimulatedPort> MakeSimulatedPort(EventLoop& loop, const SimulationPlan& plan,
                                                 std::string& error) {
    // Default options apply here: no latency and no pacing. error is written only on failure.
    BuiltReceiver built = BuildReceiver(plan, loop.GetClock());
    if (!built.receiver) {
        error = built.error;
        return nullptr;
    }
    return std::make_unique<SimulatedPort>(loop, std::move(built));
}

}  // namespace vadoreru::sim
