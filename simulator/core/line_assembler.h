#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vadoreru::sim {

// Cuts the bytes a receiver gets into lines. A CR or an LF ends a line; an LF right after a CR
// belongs to the same line end. A line longer than the limit is reported as overlong (its first
// bytes only) and the rest up to its line end is dropped, so a run-away sender cannot make the
// receiver hold more than the limit.
class LineAssembler {
  public:
    struct Line {
        std::string text;
        bool overlong = false;
    };

    explicit LineAssembler(std::size_t limit) : limit_(limit) {}

    std::vector<Line> Add(std::span<const std::uint8_t> bytes);
    void Reset();
    bool HasPartialLine() const { return !pending_.empty() || dropping_; }

  private:
    std::size_t limit_;
    std::string pending_;
    bool dropping_ = false;
    bool lastWasCr_ = false;
};

}  // namespace vadoreru::sim
