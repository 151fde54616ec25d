#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "simulator/core/bytes.h"
#include "simulator/link/transcript.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

// Something that reaches the host's end of the line at a given time.
struct LinkEvent {
    enum class Kind { kData, kLineError, kHangUp, kNote };
    Kind kind = Kind::kData;
    std::int64_t atMs = 0;
    Bytes bytes;               // kData
    std::uint32_t errors = 0;  // kLineError
    std::string note;          // kNote; for kHangUp, what happened
};

// The line between a host and a simulated receiver, in time. Bytes from the host reach the
// receiver when they have been sent; what the receiver answers leaves after the reply latency
// and its own pauses and takes the line time of its bytes to arrive. Answers never overtake each
// other. The link also keeps the transcript and knows when the port has been pulled.
//
// The receiver only understands bytes sent at its own speed: when the host's speed is known and
// differs, the receiver hears nothing (what it sends always arrives — a simplification that keeps
// the boot loader's speed change and the toolkit's reopening of the port free of races).
class SimulatorLink {
  public:
    explicit SimulatorLink(std::unique_ptr<SimReceiver> receiver, Transcript* transcript = nullptr);
    ~SimulatorLink();
    SimulatorLink(const SimulatorLink&) = delete;
    SimulatorLink& operator=(const SimulatorLink&) = delete;

    // Reply latency in ms and the time one byte takes on the line in microseconds (0: none).
    void SetTiming(int latencyMs, std::int64_t byteTimeUs);
    void SetHostBaud(int baud) { hostBaud_ = baud; }
    // Milliseconds that n bytes take on the line (rounded up).
    std::int64_t LineTimeMs(std::size_t n) const;

    // Bytes from the host that have arrived, completely, at atMs (which may lie ahead).
    void FromHost(std::span<const std::uint8_t> bytes, std::int64_t atMs);
    // Lets the receiver act on everything up to nowMs: arrived bytes and its own timers.
    void Advance(std::int64_t nowMs);
    // What has reached the host by nowMs, in order; recorded in the transcript.
    std::vector<LinkEvent> TakeDue(std::int64_t nowMs);
    // When something next happens (input to process, a receiver timer, output arriving).
    std::optional<std::int64_t> NextDueMs() const;

    bool hungUp() const { return hungUp_; }
    // The adapter is plugged in again after a hang-up.
    void Replug() { hungUp_ = false; }
    // The cable is pulled at atMs, whatever the receiver is doing then: what has not reached the
    // host by then is lost, and the link is hung up from then on.
    void PullCableAt(std::int64_t atMs) { pullCableAtMs_ = atMs; }

    SimReceiver& receiver() { return *receiver_; }

  private:
    class Scheduler;
    struct Input {
        std::int64_t atMs;
        Bytes bytes;
    };

    void Process(const Input& input);
    // Hands an event that has reached the host to `due`, writing it in the transcript.
    void Deliver(LinkEvent e, std::vector<LinkEvent>& due);
    // The cable pull, if it is due by atMs.
    void PullCableIfDue(std::int64_t atMs, std::vector<LinkEvent>& due);

    std::unique_ptr<SimReceiver> receiver_;
    Transcript* transcript_;
    int latencyMs_ = 0;
    std::int64_t byteTimeUs_ = 0;
    int hostBaud_ = 0;
    std::deque<Input> inputs_;
    std::deque<LinkEvent> events_;
    std::int64_t tailUs_ = 0;  // when the line towards the host is free again
    bool hungUp_ = false;
    std::optional<std::int64_t> pullCableAtMs_;
};

}  // namespace vadoreru::sim
