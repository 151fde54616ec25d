#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "simulator/core/bytes.h"

namespace vadoreru::sim {

// How a receiver turns a command down: its dialect's error, warning or negative acknowledgement
// (for the Zemba boot loader: the check byte answered 0x03). kDefault is the family's usual one.
enum class Refusal { kDefault, kError, kWarning, kNak };

// Where a simulated receiver puts what it does, in the order it happens. The link behind it turns
// this into timed bytes for the host; a fault layer may stand in between.
class Responder {
  public:
    virtual ~Responder() = default;

    // The receiver has recognised one unit of input: a command line, a sentence, a boot-loader
    // message or data block. Names are the command's mnemonic or sentence head ("SN", "MTLOG",
    // "QRY,DDV", "PSLIQ,RID", "BOOT,BLOCK"); data lines of a transfer are "LINE". A refusal
    // returned here is given instead of carrying the command out.
    virtual std::optional<Refusal> BeginCommand(std::string_view name) = 0;
    // Bytes to the host.
    virtual void Send(std::span<const std::uint8_t> bytes) = 0;
    // Time the receiver spends before whatever it sends next.
    virtual void Pause(int ms) = 0;
    // A parity, framing or break condition on the line (line_error:: bits).
    virtual void LineError(std::uint32_t errors) = 0;
    // The port disappears, as when a USB adapter is pulled.
    virtual void HangUp() = 0;
    // A remark for the transcript: what the receiver did that is not bytes ("line speed 38400").
    virtual void Note(std::string_view text) = 0;

    void SendText(std::string_view text) { Send(AsByteSpan(text)); }
};

// One simulated receiver: bytes in, bytes out with timing. Each family has its own model; they
// share nothing with the toolkit's sentence builders or parsers.
class SimReceiver {
  public:
    virtual ~SimReceiver() = default;

    // Bytes from the host, all arrived at nowMs.
    virtual void Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                         Responder& out) = 0;
    // The receiver's own timers (periodic output): called at NextTickMs or later.
    virtual void Tick(std::int64_t nowMs, Responder& out) {
        (void)nowMs;
        (void)out;
    }
    virtual std::optional<std::int64_t> NextTickMs() const { return std::nullopt; }

    // Whether the receiver is taking commands, the only state in which it also talks unasked:
    // not while it takes a firmware image or runs its boot loader.
    virtual bool InCommandMode() const { return true; }

    // The speed the receiver's port runs at; 0 when it follows any speed.
    virtual int LineBaud() const = 0;
    // The bytes this receiver answers a refused command with.
    virtual std::string RefusalText(Refusal refusal) const = 0;
    // One line naming the family and the identity, for the program's ready line.
    virtual std::string Describe() const = 0;
};

}  // namespace vadoreru::sim
