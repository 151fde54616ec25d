#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vadoreru::sim {

// A readable, diffable record of everything on the simulated line: one line per sentence (or per
// piece of binary data), each with its time and direction:
//
//       12.305 > SN\r
//       12.305 < Serial Number=40123\rOK\r
//       13.000 ! line error (framing)
//
// ">" is from the host to the receiver, "<" from the receiver to the host, "!" an event. Bytes
// outside printable ASCII are written as \r, \n, \t or \xHH, and "\" as "\\". The maintenance
// access code ("PW=…") is written as "PW=****", also while it is still being typed. Binary data
// (the boot loader's blocks) is cut into lines of 64 bytes.
class Transcript {
  public:
    using Sink = std::function<void(std::string_view line)>;  // gets each line with its "\n"

    // Times are written relative to originMs (the start of the session).
    explicit Transcript(Sink sink, std::int64_t originMs = 0);
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    void Comment(std::string_view text);
    void FromHost(std::int64_t ms, std::span<const std::uint8_t> bytes);
    void ToHost(std::int64_t ms, std::span<const std::uint8_t> bytes);
    void Event(std::int64_t ms, std::string_view text);
    // Writes any partial line.
    void Flush();

  private:
    struct Direction {
        char mark;
        std::string pending;  // escaped text of the line so far
        std::size_t rawLength = 0;
        std::int64_t startMs = 0;
        bool masking = false;  // inside the value of an access code
        std::string head;      // the first raw bytes of the line, to recognise "PW="
        bool binary = false;   // the line holds bytes that are not text
    };

    void Add(Direction& d, std::int64_t ms, std::span<const std::uint8_t> bytes);
    void End(Direction& d);
    void Write(std::int64_t ms, char mark, std::string_view text);

    Sink sink_;
    std::int64_t originMs_;
    Direction fromHost_{'>', {}, 0, 0, false, {}, false};
    Direction toHost_{'<', {}, 0, 0, false, {}, false};
};

}  // namespace vadoreru::sim
