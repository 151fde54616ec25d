#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "link/link_tap.h"

namespace vadoreru {

class Clock;

// One line of the traffic console: which way ('>' to the receiver, '<' from it), when (UTC
// milliseconds) and the bytes, the access code already masked.
struct TrafficLine {
    char direction = '>';
    std::int64_t utcMs = 0;
    std::string bytes;
};

// Every byte exchanged with the receiver, as lines: each write is one line, what is read is cut
// after each line end (CR, LF or CR LF). The maintenance access code never reaches a line: the
// value after "PW=" is masked, also when a read cuts it in two. The newest `keep` lines are kept.
class TrafficConsole final : public LinkTap {
  public:
    explicit TrafficConsole(const Clock& clock, std::size_t keep = 20000);

    // The link's tap.
    void OnSent(std::span<const std::uint8_t> bytes) override { Sent(bytes); }
    void OnReceived(std::span<const std::uint8_t> bytes) override { Received(bytes); }

    void Sent(std::span<const std::uint8_t> bytes);
    void Received(std::span<const std::uint8_t> bytes);
    // What was read since the last line end becomes a line of its own (before a write, or when
    // the line has been quiet a while), stamped with the time its last byte came.
    void FlushReceived();
    // Whether received bytes wait for their line end, and when (monotonic) the last arrived.
    bool HasPendingReceived() const { return !pending_.empty(); }
    std::int64_t LastReceivedMs() const { return lastReceivedMs_; }

    const std::deque<TrafficLine>& Lines() const { return lines_; }
    // How many lines were ever made, also those dropped since: a reader that remembers this
    // knows which of Lines() are new to it.
    std::uint64_t LinesMade() const { return made_; }
    void Clear() { lines_.clear(); }
    // Told of each new line (the trace file, the window).
    void SetOnLine(std::function<void(const TrafficLine&)> onLine) { onLine_ = std::move(onLine); }

  private:
    // A line of bytes that arrived at the monotonic time atMs.
    void AddLine(char direction, std::string bytes, bool continuesCode, std::int64_t atMs);
    std::int64_t UtcMsAt(std::int64_t monotonicMs) const;

    const Clock& clock_;
    std::size_t keep_;
    std::int64_t baseUtcMs_;
    std::int64_t baseMonotonicMs_;
    std::deque<TrafficLine> lines_;
    std::uint64_t made_ = 0;
    std::int64_t lastReceivedMs_ = 0;
    std::string pending_;         // received bytes after the last line end
    bool pendingInCode_ = false;  // the last received line was cut inside an access code
    std::function<void(const TrafficLine&)> onLine_;
};

// Bytes as the console shows them: printable ASCII as it is, CR and LF as <CR> and <LF>, other
// control bytes and bytes above 0x7E as \xHH, and "\" as "\\".
std::string ReadableBytes(std::string_view bytes);
// The bytes in hexadecimal, two digits each, blank-separated.
std::string HexBytes(std::string_view bytes);
// "2026-12-16 18:20:01.123 > PW=****<CR>", with the hex column after a tab when asked for.
std::string FormatTrafficLine(const TrafficLine& line, bool hex = false);
// Whether a line's shown text holds the filter text (any letter case); an empty filter takes
// every line.
bool TrafficLineMatches(const TrafficLine& line, std::string_view filter);

}  // namespace vadoreru
