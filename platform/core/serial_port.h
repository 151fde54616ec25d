#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vadoreru {

// The line settings of the PC's serial port, as the user chooses them.
struct LineSettings {
    enum Parity { kNone = 0, kOdd = 1, kEven = 2, kMark = 3, kSpace = 4 };
    enum Flow { kFlowSoftware = 1, kFlowHardware = 2 };  // bits of `flow`

    std::string portName;  // "COM3", "/dev/ttyUSB0", or a pseudo-terminal path
    int baudChoice = -1;   // position in the baud list; 10 is the automatic sequence
    int baudRate = 9600;
    int dataBits = 8;  // 7 or 8
    int parity = kNone;
    int stopBits = 1;  // 1 or 2
    int flow = 0;      // 0 none, 1 software, 2 hardware, 3 both

    bool HardwareHandshake() const { return (flow & kFlowHardware) != 0; }
    bool SoftwareFlow() const { return (flow & kFlowSoftware) != 0; }
    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// Error bits of LineStatus::errors.
namespace line_error {
inline constexpr std::uint32_t kReceiveOverflow = 0x01;
inline constexpr std::uint32_t kOverrun = 0x02;
inline constexpr std::uint32_t kParity = 0x04;
inline constexpr std::uint32_t kFraming = 0x08;
inline constexpr std::uint32_t kBreak = 0x10;
}  // namespace line_error

struct LineStatus {
    std::uint32_t errors = 0;
    std::size_t bytesWaiting = 0;  // in the input queue
    std::size_t bytesToSend = 0;   // in the output queue
};

// A serial port as the program uses it: opened by name with line settings, one write at a time
// with exactly one completion notice per write, reads of what is waiting.
//
// Ports are level-triggered: they never call feature code. They only raise flags (a write has
// completed; data, a line error or the loss of the link has happened) and wake the event loop,
// which turns the flags into events in their turn. No port calls back inside Open, Write or Close.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    virtual bool Open(const LineSettings& settings) = 0;
    // Why the last Open or Write failed, in words for the user.
    virtual std::string LastError() const = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Starts writing bytes. False when nothing was written (and no completion will follow).
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    // Copies up to into.size() waiting bytes; returns how many.
    virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
    // The error bits since the last call (cleared by it) and the queue counts.
    virtual LineStatus ClearLineErrors() = 0;
    virtual void Purge(bool receive, bool transmit) = 0;
    virtual void SetDtr(bool raised) = 0;
    // The far end has gone (cable pulled, adapter removed): every read fails from now on.
    virtual bool LinkLost() const = 0;

    // Flags for the event loop; taking one clears it.
    virtual bool TakeWriteCompletion() = 0;
    virtual bool TakeLineEvent() = 0;

    // The event loop's wake-up, called by the port whenever it raises a flag.
    void SetWaker(std::function<void()> waker) { waker_ = std::move(waker); }

  protected:
    void Wake() {
        if (waker_) waker_();
    }

  private:
    std::function<void()> waker_;
};

// Receives a port's events from the event loop, in the order the loop decides.
class SerialEventSink {
  public:
    virtual ~SerialEventSink() = default;
    virtual void OnWriteComplete() = 0;
    virtual void OnLineEvent() = 0;
};

}  // namespace vadoreru
