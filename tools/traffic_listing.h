#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/traffic_console.h"

namespace vadoreru {

// What the traffic console window lists of a console's lines: each as FormatTrafficLine shows it,
// with the hex column when asked for (lined up at kHexColumn in the window's fixed-pitch font,
// where the trace file has a tab), only the lines whose listed text holds the filter text in any
// letter case (so "> " keeps what was sent, "4F 4B" finds bytes in the hex column). The window asks
// for the new lines now and then (never per byte) and for all of them again when the filter or the
// hex column changes; it keeps at most a window's worth itself.
class TrafficListing {
  public:
    static constexpr std::size_t kHexColumn = 64;

    void SetFilter(std::string filter) { filter_ = std::move(filter); }
    const std::string& Filter() const { return filter_; }
    void SetHex(bool hex) { hex_ = hex; }
    bool Hex() const { return hex_; }

    // Every line the console keeps that passes the filter, oldest first, at most the newest cap;
    // what follows counts as new from here.
    std::vector<std::string> Rebuild(const TrafficConsole& console, std::size_t cap);
    // The lines made since the last Rebuild or TakeNew that pass the filter, oldest first, at
    // most the newest cap. Lines the console dropped before they were taken (it keeps a bounded
    // number, and a paused window takes none) are counted in Missed().
    std::vector<std::string> TakeNew(const TrafficConsole& console, std::size_t cap);
    // Lines the console made but dropped before this listing took them.
    std::uint64_t Missed() const { return missed_; }
    // Lines made that this listing has not taken yet.
    std::uint64_t Waiting(const TrafficConsole& console) const {
        return console.LinesMade() - taken_;
    }

  private:
    std::vector<std::string> Collect(const TrafficConsole& console, std::size_t first,
                                     std::size_t cap) const;

    std::string filter_;
    bool hex_ = false;
    std::uint64_t taken_ = 0;  // the console's LinesMade() when last taken
    std::uint64_t missed_ = 0;
};

}  // namespace vadoreru
