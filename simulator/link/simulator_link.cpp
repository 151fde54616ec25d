/*
 * Plays both directions of the line against a clock that the caller supplies. FromHost() queues
 * input, Advance() feeds it to the receiver in time order with the receiver's ticks, and a
 * Scheduler turns each reaction into timed events in events_. TakeDue() then releases those that
 * have arrived, so call Advance() first for the same time. tailUs_ is shared by successive
 * Schedulers and keeps their output in sequence.
 */
#include "simulator/link/simulator_link.h"

#include <algorithm>

#include "platform/core/serial_port.h"
#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

// Rounds up, so nothing arrives early: 1000 microseconds give 1 ms, 1001 give 2.
std::int64_t CeilMs(std::int64_t us) {
    return (us + 999) / 1000;
}

// Flags can be combined: parity and framing together give "line error (parity, framing)".
std::string LineErrorText(std::uint32_t errors) {
    std::string names;
    auto add = [&names](std::string_view n) {
        names += (names.empty() ? "" : ", ") + std::string(n);
    };
    if (errors & line_error::kParity) add("parity");
    if (errors & line_error::kFraming) add("framing");
    if (errors & line_error::kBreak) add("break");
    if (errors & line_error::kOverrun) add("overrun");
    if (errors & line_error::kReceiveOverflow) add("receive overflow");
    return "line error (" + names + ")";
}

}  // namespace

// Turns what the receiver does into timed events, starting at a given moment.
class SimulatorLink::Scheduler final : public Responder {
  public:
    Scheduler(SimulatorLink& link, std::int64_t startUs) : link_(link), cursorUs_(startUs) {}

    std::optional<Refusal> BeginCommand(std::string_view name) override {
        (void)name;
        // No command is refused on this line, whatever its name.
        return std::nullopt;
    }
    void Send(std::span<const std::uint8_t> bytes) override {
        if (bytes.empty()) return;
        const std::int64_t start = Start();
        // The block becomes one event, timed at its last byte: 3 bytes of 1041 microseconds
        // starting at 20000 end at 23123 and arrive at 24 ms.
        const std::int64_t end =
            start + static_cast<std::int64_t>(bytes.size()) * link_.byteTimeUs_;
        LinkEvent e;
        e.kind = LinkEvent::Kind::kData;
        e.atMs = CeilMs(end);
        e.bytes.assign(bytes.begin(), bytes.end());
        Push(std::move(e), end);
    }
    // Moves only this Scheduler's cursor, counted from when the line is free: with the tail at
    // 8000, a pause of 10 ms gives 18000. A pause with no output after it delays nothing later.
    void Pause(int ms) override { cursorUs_ = std::max(cursorUs_, link_.tailUs_) + ms * 1000LL; }
    void LineError(std::uint32_t errors) override {
        LinkEvent e;
        e.kind = LinkEvent::Kind::kLineError;
        e.errors = errors;
        Mark(std::move(e));
    }
    void HangUp() override {
        LinkEvent e;
        e.kind = LinkEvent::Kind::kHangUp;
        Mark(std::move(e));
    }
    void Note(std::string_view text) override {
        LinkEvent e;
        e.kind = LinkEvent::Kind::kNote;
        e.note = std::string(text);
        Mark(std::move(e));
    }

  private:
    std::int64_t Start() const { return std::max(cursorUs_, link_.tailUs_); }
    void Mark(LinkEvent e) {
        const std::int64_t at = Start();
        e.atMs = CeilMs(at);
        Push(std::move(e), at);
    }
    void Push(LinkEvent e, std::int64_t endUs) {
        // Keep events in time order: rounding never lets a later event come out earlier.
        if (!link_.events_.empty()) e.atMs = std::max(e.atMs, link_.events_.back().atMs);
        link_.events_.push_back(std::move(e));
        // The tail keeps exact microseconds, not the rounded atMs, so rounding does not add up
        // over many blocks.
        link_.tailUs_ = endUs;
        cursorUs_ = endUs;
    }

    SimulatorLink& link_;
    std::int64_t cursorUs_;
};

SimulatorLink::SimulatorLink(std::unique_ptr<SimReceiver> receiver, Transcript* transcript)
    : receiver_(std::move(receiver)), transcript_(transcript) {}

SimulatorLink::~SimulatorLink() = default;

void SimulatorLink::SetTiming(int latencyMs, std::int64_t byteTimeUs) {
    latencyMs_ = std::max(latencyMs, 0);
    byteTimeUs_ = std::max<std::int64_t>(byteTimeUs, 0);
}

std::int64_t SimulatorLink::LineTimeMs(std::size_t n) const {
    // Rounds once for the whole block: 3 bytes of 1041 microseconds take 4 ms, not 6.
    return CeilMs(static_cast<std::int64_t>(n) * byteTimeUs_);
}

// Calls must come with times that do not decrease, because only the front of inputs_ is examined.
void SimulatorLink::FromHost(std::span<const std::uint8_t> bytes, std::int64_t atMs) {
    if (bytes.empty()) return;
    inputs_.push_back({atMs, Bytes(bytes.begin(), bytes.end())});
}

void SimulatorLink::Process(const Input& input) {
    // Recorded before the speed check, so the transcript also shows bytes the receiver does not
    // understand.
    if (transcript_) transcript_->FromHost(input.atMs, input.bytes);
    const int receiverBaud = receiver_->LineBaud();
    // A speed of 0 on either side matches anything.
    if (hostBaud_ != 0 && receiverBaud != 0 && hostBaud_ != receiverBaud) {
        if (transcript_) {
            transcript_->Event(input.atMs,
                               FormatWire("not understood: sent at %d baud, the receiver "
                                          "listens at %d baud",
                                          hostBaud_, receiverBaud));
        }
        return;
    }
    // Latency counts from the arrival of the input: arrival at 100 with a latency of 20 lets the
    // answer start at 120 ms.
    Scheduler scheduler(*this, (input.atMs + latencyMs_) * 1000);
    receiver_->Receive(input.bytes, input.atMs, scheduler);
}

void SimulatorLink::Advance(std::int64_t nowMs) {
    for (;;) {
        // Asked again on each round, since handling input or a tick may change it. Tick() must
        // move the next tick on or end it, otherwise this loop does not finish.
        const std::optional<std::int64_t> tick = receiver_->NextTickMs();
        const bool inputDue = !inputs_.empty() && inputs_.front().atMs <= nowMs;
        const bool tickDue = tick && *tick <= nowMs;
        if (!inputDue && !tickDue) return;
        // The earlier one goes first, and input wins a tie. With a tick at 100, input at 105 and
        // now at 110, the tick runs first.
        if (inputDue && (!tickDue || inputs_.front().atMs <= *tick)) {
            const Input input = std::move(inputs_.front());
            inputs_.pop_front();
            Process(input);
        } else {
            // Starts at the tick's own time rather than nowMs, so a late call still yields the
            // same times. Reply latency does not apply to ticks.
            Scheduler scheduler(*this, *tick * 1000);
            receiver_->Tick(*tick, scheduler);
        }
    }
}

std::vector<LinkEvent> SimulatorLink::TakeDue(std::int64_t nowMs) {
    std::vector<LinkEvent> due;
    while (!events_.empty() && events_.front().atMs <= nowMs) {
        // The pull is checked against each event's time first, so data due in the same millisecond
        // as the pull is lost.
        PullCableIfDue(events_.front().atMs, due);
        LinkEvent e = std::move(events_.front());
        events_.pop_front();
        Deliver(std::move(e), due);
    }
    // Catches a pull that falls after the last due event, or when there is none.
    PullCableIfDue(nowMs, due);
    return due;
}

void SimulatorLink::PullCableIfDue(std::int64_t atMs, std::vector<LinkEvent>& due) {
    if (!pullCableAtMs_ || *pullCableAtMs_ > atMs) return;
    LinkEvent pulled;
    pulled.kind = LinkEvent::Kind::kHangUp;
    pulled.atMs = *pullCableAtMs_;
    pulled.note = "cable pulled: the port has gone";
    // Cleared so that the pull happens once and does not return after Replug().
    pullCableAtMs_.reset();
    Deliver(std::move(pulled), due);
}

void SimulatorLink::Deliver(LinkEvent e, std::vector<LinkEvent>& due) {
    // Notes still pass after a hang-up; data, line errors and further hang-ups are dropped.
    if (hungUp_ && e.kind != LinkEvent::Kind::kNote) return;  // nobody is there to hear it
    if (transcript_) {
        switch (e.kind) {
            case LinkEvent::Kind::kData:
                transcript_->ToHost(e.atMs, e.bytes);
                break;
            case LinkEvent::Kind::kLineError:
                transcript_->Event(e.atMs, LineErrorText(e.errors));
                break;
            case LinkEvent::Kind::kHangUp:
                transcript_->Event(e.atMs, e.note.empty() ? "hang-up: the port has gone" : e.note);
                break;
            case LinkEvent::Kind::kNote:
                transcript_->Event(e.atMs, e.note);
                break;
        }
    }
    // The link counts as hung up from when the event is taken, so hungUp() stays false until
    // TakeDue() reaches it.
    if (e.kind == LinkEvent::Kind::kHangUp) hungUp_ = true;
    due.push_back(std::move(e));
}

// Returns the earliest of the receiver's tick, queued input, output and the cable pull, or nothing
// if none is pending. Looking at the queue fronts is enough because both queues are in time order.
std::optional<std::int64_t> SimulatorLink::NextDueMs() const {
    std::optional<std::int64_t> next = receiver_->NextTickMs();
    auto consider = [&next](std::int64_t t) {
        if (!next || t < *next) next = t;
    };
    if (!inputs_.empty()) consider(inputs_.front().atMs);
    if (!events_.empty()) consider(events_.front().atMs);
    if (pullCableAtMs_) consider(*pullCableAtMs_);
    return next;
}

}  // namespace vadoreru::sim
