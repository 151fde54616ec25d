/*
 * Stands in for a serial port in the link tests, without any hardware. Tests preset failures, line
 * errors and waiting bytes through the public fields, run the code above the port, then look at
 * the recorded calls.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/serial_port.h"

namespace vadoreru::testing {

// A port that records what is done to it and hands out bytes a test puts in.
class FakePort final : public SerialPort {
  public:
    bool Open(const LineSettings& settings) override {
        opens.push_back(settings);
        // The attempt is recorded before it can fail. The count runs down, so a value of 1 fails
        // just the next open and lets the following one succeed.
        if (failOpens > 0) {
            --failOpens;
            open_ = false;
            return false;
        }
        open_ = true;
        return true;
    }
    std::string LastError() const override { return "busy"; }
    void Close() override {
        ++closes;
        open_ = false;
    }
    bool IsOpen() const override { return open_; }
    bool Write(std::span<const std::uint8_t> bytes) override {
        // A refused write leaves the recorded text unchanged.
        if (!open_ || failWrites) return false;
        written.append(bytes.begin(), bytes.end());
        return true;
    }
    std::size_t Read(std::span<std::uint8_t> into) override {
        const std::size_t n = std::min(into.size(), waiting.size());
        std::copy_n(waiting.begin(), n, into.begin());
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
        // Keeps the size asked for, not the number delivered, so tests can see the chunk size even
        // on a short read.
        readSizes.push_back(into.size());
        return n;
    }
    LineStatus ClearLineErrors() override {
        // Errors are handed out once and then reset, while the waiting bytes are only counted, not
        // taken.
        LineStatus s{errors, waiting.size(), 0};
        errors = 0;
        return s;
    }
    void Purge(bool receive, bool transmit) override {
        if (receive) waiting.clear();
        purges.push_back({receive, transmit});
    }
    void SetDtr(bool raised) override { dtr.push_back(raised); }
    bool LinkLost() const override { return lost; }
    bool TakeWriteCompletion() override { return false; }
    bool TakeLineEvent() override { return false; }

    void Receive(const std::string& bytes) {
        waiting.insert(waiting.end(), bytes.begin(), bytes.end());
    }

    std::vector<LineSettings> opens;
    int closes = 0;
    int failOpens = 0;
    bool failWrites = false;
    bool lost = false;
    std::uint32_t errors = 0;
    std::string written;
    std::deque<std::uint8_t> waiting;
    std::vector<std::size_t> readSizes;
    std::vector<std::pair<bool, bool>> purges;
    std::vector<bool> dtr;

  private:
    bool open_ = false;
};

}  // namespace vadoreru::testing
