/*
 * Wraps a SerialPort so that an engine test can watch and disturb the traffic. Calls pass through
 * to the wrapped port unless a failure counter is set or poured bytes are waiting. Opens, writes
 * and, if wanted, reads go into one transcript stamped with the clock's time. Poured bytes are
 * queued here, announced by a line event and a wake-up, and handed out by Read ahead of the port's
 * own.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/serial_port.h"

namespace vadoreru::testing {

// Sits between the engine and a port: writes down every byte in both directions with the virtual
// time, and lets a test break writes or pour in bytes nobody asked for.
class WireTap final : public SerialPort {
  public:
    WireTap(SerialPort& inner, const Clock& clock) : inner_(inner), clock_(clock) {
        // The callback holds this tap's address, so the tap must stay in place for as long as the
        // port can call it.
        inner_.SetWaker([this] { Wake(); });
    }

    bool Open(const LineSettings& settings) override {
        Note('!', "open " + std::to_string(settings.baudRate));
        if (failOpens > 0) {
            --failOpens;
            inner_.Close();
            return false;
        }
        return inner_.Open(settings);
    }
    std::string LastError() const override { return inner_.LastError(); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Write(std::span<const std::uint8_t> bytes) override {
        // Failed writes are counted too, though their bytes reach neither the port nor the
        // transcript.
        ++writes;
        if (failWrites > 0) {
            --failWrites;
            Note('!', "write failed");
            return false;
        }
        Note('>', std::string(bytes.begin(), bytes.end()));
        return inner_.Write(bytes);
    }
    std::size_t Read(std::span<std::uint8_t> into) override {
        std::size_t n = 0;
        while (n < into.size() && !poured_.empty()) {
            into[n++] = poured_.front();
            poured_.pop_front();
        }
        // The port fills the room that the poured bytes left, so one read can mix both. With room
        // for 8 and 3 bytes poured, it gets a span of 5.
        n += inner_.Read(into.subspan(n));
        if (n > 0 && recordReads) Note('<', std::string(into.begin(), into.begin() + n));
        return n;
    }
    LineStatus ClearLineErrors() override {
        LineStatus status = inner_.ClearLineErrors();
        status.bytesWaiting += poured_.size();
        return status;
    }
    void Purge(bool receive, bool transmit) override {
        if (receive) poured_.clear();
        inner_.Purge(receive, transmit);
    }
    void SetDtr(bool raised) override { inner_.SetDtr(raised); }
    bool LinkLost() const override { return inner_.LinkLost(); }
    bool TakeWriteCompletion() override { return inner_.TakeWriteCompletion(); }
    bool TakeLineEvent() override {
        const bool mine = pouredEvent_;
        pouredEvent_ = false;
        // The port is asked first: with mine on the left, || would skip the call and leave the
        // port's event pending.
        return inner_.TakeLineEvent() || mine;
    }

    // Bytes that arrive as if the receiver had sent them unasked.
    void Pour(const std::string& bytes) {
        poured_.insert(poured_.end(), bytes.begin(), bytes.end());
        pouredEvent_ = true;
        Wake();
    }

    // "  1000 > EO=OFF\r": one line per write, read or event, control bytes escaped.
    std::string transcript;
    int failWrites = 0;
    int failOpens = 0;
    int writes = 0;
    bool recordReads = true;

  private:
    void Note(char direction, const std::string& bytes) {
        std::string line = std::to_string(clock_.NowMs());
        // Times are right-aligned to 7 columns. A longer time is kept whole; without the test, 7 -
        // size would wrap round to a huge count.
        line.insert(0, line.size() < 7 ? 7 - line.size() : 0, ' ');
        line += ' ';
        line += direction;
        line += ' ';
        static constexpr char kHex[] = "0123456789ABCDEF";
        // As unsigned char, 0xFF compares above 0x7F and gives hex digit indexes from 0 to 15,
        // which a negative char would not.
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

    SerialPort& inner_;
    const Clock& clock_;
    std::deque<std::uint8_t> poured_;
    bool pouredEvent_ = false;
};

}  // namespace vadoreru::testing
