/*
 * Turns sent and received bytes into timestamped lines with access codes masked, and formats those
 * lines as text. Received bytes gather in pending_ until a line end or a flush, while a write
 * becomes a line at once. Both directions meet in AddLine, which masks, drops the oldest line at
 * the limit, counts the new one and then calls the callback.
 */
#include "tools/traffic_console.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "commands/wire_text.h"
#include "platform/core/clock.h"
#include "tools/access_code_mask.h"

namespace vadoreru {

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Whether a masked text ends inside an access code's value ("PW=****" with nothing after it):
// the next piece then starts with the rest of the code.
bool EndsInsideCode(std::string_view original) {
    // Walks back over the tail to the nearest "=" and checks that "PW" stands before it, blanks
    // allowed between. "PW=12" matches; "PW=12," does not, because the comma has ended the value,
    // nor does "XPW=12", where PW is the end of a longer name.
    std::string_view t = original;
    while (!t.empty() && t.back() != '=' && !IsLineEnd(t.back()) && t.back() != ',' &&
           t.back() != '*')
        t.remove_suffix(1);
    if (t.empty() || t.back() != '=') return false;
    t.remove_suffix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (t.size() < 2) return false;
    const auto up = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    const bool pw = up(t[t.size() - 2]) == 'P' && up(t[t.size() - 1]) == 'W';
    return pw && (t.size() == 2 || !std::isalnum(static_cast<unsigned char>(t[t.size() - 3])));
}

// The rest of a code cut by a read: hidden up to its end.
std::string MaskContinuation(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !IsLineEnd(text[end]) && text[end] != ',' && text[end] != '*')
        ++end;
    // When the piece begins with a line end, "," or "*", nothing of the code is left to hide, so
    // no mask is added. Otherwise "34" followed by CR becomes "****" followed by CR.
    if (end == 0) return std::string(text);
    return "****" + std::string(text.substr(end));
}

}  // namespace

TrafficConsole::TrafficConsole(const Clock& clock, std::size_t keep)
    : clock_(clock),
      keep_(std::max<std::size_t>(keep, 1)),
      baseUtcMs_(clock.UtcSeconds() * 1000),
      baseMonotonicMs_(clock.NowMs()) {}

std::int64_t TrafficConsole::UtcMsAt(std::int64_t monotonicMs) const {
    // UTC is read once, at construction, and later stamps add monotonic time to it, so a change of
    // the system clock does not put lines out of order.
    return baseUtcMs_ + (monotonicMs - baseMonotonicMs_);
}

void TrafficConsole::Sent(std::span<const std::uint8_t> bytes) {
    // Bytes read before this write must be listed ahead of it.
    FlushReceived();
    AddLine('>', std::string(bytes.begin(), bytes.end()), false, clock_.NowMs());
}

void TrafficConsole::Received(std::span<const std::uint8_t> bytes) {
    lastReceivedMs_ = clock_.NowMs();
    pending_.append(bytes.begin(), bytes.end());
    std::size_t start = 0;
    // The scan covers all of pending_, so a CR held back by the previous read is now seen together
    // with the LF that may follow it.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (!IsLineEnd(pending_[i])) continue;
        // CR LF ends one line.
        if (pending_[i] == '\r' && i + 1 < pending_.size() && pending_[i + 1] == '\n') ++i;
        // A CR at the very end may still get its LF with the next read: wait for it.
        if (pending_[i] == '\r' && i + 1 == pending_.size()) break;
        // The flag applies to the first line completed after the cut; later lines in the same read
        // start fresh.
        const bool continues = pendingInCode_;
        pendingInCode_ = false;
        AddLine('<', pending_.substr(start, i + 1 - start), continues, lastReceivedMs_);
        start = i + 1;
    }
    pending_.erase(0, start);
}

void TrafficConsole::FlushReceived() {
    if (pending_.empty()) return;
    const bool continues = pendingInCode_;
    // Must run before pending_ is moved from, and after the old flag is saved, because this piece
    // may itself continue a code.
    pendingInCode_ = EndsInsideCode(pending_);
    AddLine('<', std::move(pending_), continues, lastReceivedMs_);
    pending_.clear();
}

void TrafficConsole::AddLine(char direction, std::string bytes, bool continuesCode,
                             std::int64_t atMs) {
    TrafficLine line;
    line.direction = direction;
    line.utcMs = UtcMsAt(atMs);
    // The leading rest of a code is hidden first; the ordinary masking then covers a further code
    // later in the same line.
    line.bytes = continuesCode ? MaskAccessCode(MaskContinuation(bytes)) : MaskAccessCode(bytes);
    if (lines_.size() >= keep_) lines_.pop_front();
    lines_.push_back(std::move(line));
    // Counted before the callback runs, so a listener reading LinesMade() finds this line
    // included.
    ++made_;
    if (onLine_) onLine_(lines_.back());
}

std::string ReadableBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\r') {
            out += "<CR>";
        } else if (b == '\n') {
            out += "<LF>";
        } else if (b == '\\') {
            // Doubling the backslash keeps a received "\x41" in plain text distinct from an
            // escaped byte.
            out += "\\\\";
        } else if (b < 0x20 || b > 0x7E) {
            out += FormatC("\\x%02X", b);
        } else {
            out += c;
        }
    }
    return out;
}

std::string HexBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (!out.empty()) out += ' ';
        // The cast stops a negative char from being sign-extended to more than two digits.
        out += FormatC("%02X", static_cast<unsigned char>(c));
    }
    return out;
}

std::string FormatTrafficLine(const TrafficLine& line, bool hex) {
    const std::time_t seconds = static_cast<std::time_t>(line.utcMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    std::string text = FormatC("%04d-%02d-%02d %02d:%02d:%02d.%03d %c ", tm.tm_year + 1900,
                               tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                               static_cast<int>(line.utcMs % 1000), line.direction);
    text += ReadableBytes(line.bytes);
    if (hex) {
        text += '\t';
        text += HexBytes(line.bytes);
    }
    return text;
}

// Searches the readable bytes alone, not the time, direction or hex column, so "<cr>" finds lines
// that contain a CR.
bool TrafficLineMatches(const TrafficLine& line, std::string_view filter) {
    if (filter.empty()) return true;
    const std::string shown = ReadableBytes(line.bytes);
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return std::search(shown.begin(), shown.end(), filter.begin(), filter.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != shown.end();
}

}  // namespace vadoreru
