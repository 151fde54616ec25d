#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/serial_port.h"

namespace vadoreru::testing {

// The one forwarding port of the tests: sits between the program and a port (usually a simulated
// receiver's), passes everything on, and writes down every byte in both directions with the
// time. A test can also move the cable to another port, break writes, or pour in bytes nobody
// asked for. Faults of the port itself (a pulled cable, opens that fail) come from the
// simulator's port faults, not from here.
class WireTap final : public SerialPort {
  public:
    WireTap(SerialPort& inner, const Clock& clock) : clock_(clock) { Attach(inner); }

    // The cable now leads to another port; the program's port stays as it was (open or not).
    void Attach(SerialPort& inner) {
        inner_ = &inner;
        inner_->SetWaker([this] { Wake(); });
    }

    bool Open(const LineSettings& settings) override {
        Note('!', "open " + std::to_string(settings.baudRate));
        return inner_->Open(settings);
    }
    std::string LastError() const override { return inner_->LastError(); }
    void Close() override { inner_->Close(); }
    bool IsOpen() const override { return inner_->IsOpen(); }
    bool Write(std::span<const std::uint8_t> bytes) override {
        ++writes;
        if (failWrites > 0) {
            --failWrites;
            Note('!', "write failed");
            return false;
        }
        if (recordWrites) Note('>', std::string(bytes.begin(), bytes.end()));
        const bool started = inner_->Write(bytes);
        if (started) bytesWritten += bytes.size();
        return started;
    }
    std::size_t Read(std::span<std::uint8_t> into) override {
        std::size_t n = 0;
        while (n < into.size() && !poured_.empty()) {
            into[n++] = poured_.front();
            poured_.pop_front();
        }
        n += inner_->Read(into.subspan(n));
        bytesRead += n;
        if (n > 0 && recordReads) Note('<', std::string(into.begin(), into.begin() + n));
        return n;
    }
    LineStatus ClearLineErrors() override {
        LineStatus status = inner_->ClearLineErrors();
        status.bytesWaiting += poured_.size();
        return status;
    }
    void Purge(bool receive, bool transmit) override {
        if (receive) poured_.clear();
        inner_->Purge(receive, transmit);
    }
    void SetDtr(bool raised) override { inner_->SetDtr(raised); }
    bool LinkLost() const override { return inner_->LinkLost(); }
    bool TakeWriteCompletion() override { return inner_->TakeWriteCompletion(); }
    bool TakeLineEvent() override {
        const bool mine = pouredEvent_;
        pouredEvent_ = false;
        return inner_->TakeLineEvent() || mine;
    }

    // Bytes that arrive as if the receiver had sent them unasked.
    void Pour(const std::string& bytes) {
        poured_.insert(poured_.end(), bytes.begin(), bytes.end());
        pouredEvent_ = true;
        Wake();
    }

    // "  1000 > EO=OFF\r": one line per write, read or event, control bytes escaped.
    std::string transcript;
    bool recordWrites = true;
    bool recordReads = true;
    int failWrites = 0;
    int writes = 0;
    std::uint64_t bytesWritten = 0;
    std::uint64_t bytesRead = 0;

  private:
    void Note(char direction, const std::string& bytes) {
        std::string line = std::to_string(clock_.NowMs());
        line.insert(0, line.size() < 7 ? 7 - line.size() : 0, ' ');
        line += ' ';
        line += direction;
        line += ' ';
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (unsigned char c : bytes) {
            if (c == '\r') {
                line += "\\r";
            } else if (c == '\n') {
                line += "\\n";
            } else if (c == '\\') {
                line += "\\\\";
            } else if (c < 0x20 || c >= 0x7F) {
                line += "\\x";
                line += kHex[c >> 4];
                line += kHex[c & 0x0F];
            } else {
                line += static_cast<char>(c);
            }
        }
        transcript += line + "\n";
    }

    SerialPort* inner_ = nullptr;
    const Clock& clock_;
    std::deque<std::uint8_t> poured_;
    bool pouredEvent_ = false;
};

}  // namespace vadoreru::testing
