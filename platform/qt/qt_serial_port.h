#pragma once

#include <QSerialPort>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/core/serial_port.h"

namespace vadoreru {

// The platform's serial port over QSerialPort, for the desktop program and the command-line tool.
//
// Qt's signals only raise flags and wake the event loop; nothing is called back inside Open,
// Write or Close. When the far end disappears (adapter pulled, simulator gone) Qt keeps the port
// open and reports read errors in a flood: the first one marks the link lost, our connections go
// and the port is closed through a queued call, so a pulled cable costs no CPU.
class QtSerialPort final : public SerialPort {
  public:
    QtSerialPort();
    ~QtSerialPort() override;

    bool Open(const LineSettings& settings) override;
    std::string LastError() const override { return lastError_; }
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool Write(std::span<const std::uint8_t> bytes) override;
    std::size_t Read(std::span<std::uint8_t> into) override;
    LineStatus ClearLineErrors() override;
    void Purge(bool receive, bool transmit) override;
    void SetDtr(bool raised) override;
    bool LinkLost() const override { return lost_; }
    bool TakeWriteCompletion() override;
    bool TakeLineEvent() override;

    // Whether the last SetDtr reached the modem line (a pseudo-terminal has none).
    bool DtrSupported() const { return dtrSupported_; }
    // Error signals Qt delivered to us; after a loss this stops growing.
    std::uint64_t ErrorSignals() const { return errorSignals_; }

  private:
    void Connect();
    void Disconnect();
    void OnBytesWritten(qint64 count);
    void OnError(QSerialPort::SerialPortError error);
    void MarkLost(const std::string& reason);

    std::unique_ptr<QSerialPort> port_;
    bool open_ = false;
    bool lost_ = false;
    bool dtrSupported_ = true;
    std::string lastError_;
    // Bytes of each write not yet reported written, oldest first.
    std::deque<qint64> unwritten_;
    int completions_ = 0;
    bool lineEvent_ = false;
    std::uint64_t errorSignals_ = 0;
    std::uint64_t openings_ = 0;  // tells a queued close which opening it belongs to
};

}  // namespace vadoreru
