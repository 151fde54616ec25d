#pragma once

#include <string>

#include "platform/core/serial_port.h"

namespace vadoreru::testing {

// A port that never opens: for a receiver document whose link a test or fuzz target never uses.
// A test that needs a port's flags only raises them in a class of its own on top of this one.
class NullSerialPort : public SerialPort {
  public:
    bool Open(const LineSettings&) override { return false; }
    std::string LastError() const override { return {}; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    bool Write(std::span<const std::uint8_t>) override { return false; }
    std::size_t Read(std::span<std::uint8_t>) override { return 0; }
    LineStatus ClearLineErrors() override { return {}; }
    void Purge(bool, bool) override {}
    void SetDtr(bool) override {}
    bool LinkLost() const override { return false; }
    bool TakeWriteCompletion() override { return false; }
    bool TakeLineEvent() override { return false; }
};

}  // namespace vadoreru::testing
