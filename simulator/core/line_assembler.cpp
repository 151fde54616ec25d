/*
 * Turns chunks of bytes into lines, keeping the unfinished line and the CR state between calls, so
 * a line or a CR LF pair may be split over two Add calls.
 */
#include "simulator/core/line_assembler.h"

namespace vadoreru::sim {

std::vector<LineAssembler::Line> LineAssembler::Add(std::span<const std::uint8_t> bytes) {
    std::vector<Line> lines;
    for (std::uint8_t b : bytes) {
        const bool wasCr = lastWasCr_;
        lastWasCr_ = b == '\r';
        if (b == '\n' && wasCr) continue;
        if (b == '\r' || b == '\n') {
            lines.push_back({std::move(pending_), dropping_});
            // A moved-from string has unspecified contents, so it is cleared before reuse.
            pending_.clear();
            dropping_ = false;
            continue;
        }
        if (dropping_) continue;
        // With a limit of 4, "abcd" is still whole; a fifth byte marks the line overlong and is
        // dropped.
        if (pending_.size() >= limit_) {
            dropping_ = true;
            continue;
        }
        pending_.push_back(static_cast<char>(b));
    }
    return lines;
}

void LineAssembler::Reset() {
    pending_.clear();
    dropping_ = false;
    lastWasCr_ = false;
}

}  // namespace vadoreru::sim
