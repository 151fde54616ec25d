#include "simulator/link/transcript.h"

#include "simulator/core/c_text.h"

namespace vadoreru::sim {

namespace {

// Binary data is cut into lines of this many bytes, run-away text into longer ones.
constexpr std::size_t kBinaryBytesPerLine = 64;
constexpr std::size_t kTextBytesPerLine = 1024;

std::string Escaped(std::uint8_t b) {
    switch (b) {
        case '\r':
            return "\\r";
        case '\n':
            return "\\n";
        case '\t':
            return "\\t";
        case '\\':
            return "\\\\";
        default:
            if (b >= 0x20 && b < 0x7F) return std::string(1, static_cast<char>(b));
            return FormatWire("\\x%02X", b);
    }
}

// Whether a line that begins with head is an access-code command ("PW=", "PW =", "pw=").
bool IsAccessCodeHead(std::string_view head) {
    const std::string upper = ToUpper(head);
    if (!upper.starts_with("PW")) return false;
    const std::string_view rest = TrimBlanks(std::string_view(upper).substr(2));
    return rest.starts_with("=");
}

}  // namespace

Transcript::Transcript(Sink sink, std::int64_t originMs)
    : sink_(std::move(sink)), originMs_(originMs) {}

Transcript::~Transcript() {
    Flush();
}

void Transcript::Comment(std::string_view text) {
    sink_("# " + std::string(text) + "\n");
}

void Transcript::Write(std::int64_t ms, char mark, std::string_view text) {
    ms -= originMs_;
    const std::string stamp = FormatWire("%7lld.%03lld", static_cast<long long>(ms / 1000),
                                         static_cast<long long>(ms % 1000));
    sink_(stamp + " " + mark + " " + std::string(text) + "\n");
}

void Transcript::FromHost(std::int64_t ms, std::span<const std::uint8_t> bytes) {
    End(toHost_);
    Add(fromHost_, ms, bytes);
}

void Transcript::ToHost(std::int64_t ms, std::span<const std::uint8_t> bytes) {
    End(fromHost_);
    Add(toHost_, ms, bytes);
}

void Transcript::Event(std::int64_t ms, std::string_view text) {
    Flush();
    Write(ms, '!', text);
}

void Transcript::Flush() {
    End(fromHost_);
    End(toHost_);
}

void Transcript::Add(Direction& d, std::int64_t ms, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        if (d.rawLength == 0) d.startMs = ms;
        ++d.rawLength;
        const bool lineEnd = b == '\r' || b == '\n';
        if (!lineEnd && d.head.size() < 8) {
            d.head.push_back(static_cast<char>(b));
            // Once the line has shown itself an access code, its value is not written.
            if (!d.masking && IsAccessCodeHead(d.head) && d.head.back() == '=') {
                d.pending += "=****";
                d.masking = true;
                continue;
            }
        }
        if (d.masking && !lineEnd) continue;
        d.binary = d.binary || ((b < 0x20 || b >= 0x7F) && !lineEnd && b != '\t');
        d.pending += Escaped(b);
        const bool crThenLf = b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (lineEnd && !crThenLf) {
            End(d);
            // A new line begins: it may be an access code again.
            d.masking = false;
            d.head.clear();
        } else if (d.rawLength >= (d.binary ? kBinaryBytesPerLine : kTextBytesPerLine)) {
            End(d);
        }
    }
}

// Writes what the direction holds. A line cut short keeps its masking: the rest of an access
// code that arrives later is still not written.
void Transcript::End(Direction& d) {
    if (d.rawLength == 0) return;
    Write(d.startMs, d.mark, d.pending);
    d.pending.clear();
    d.rawLength = 0;
    d.binary = false;
}

}  // namespace vadoreru::sim
