#pragma once

#include <iosfwd>
#include <string>

#include "platform/core/clock.h"
#include "tools/log_file.h"
#include "tools/traffic_console.h"

namespace vadoreru {

class ReceiverLink;

// `--trace FILE`: the traffic console's lines written to FILE as they come, the access code
// masked; each line is handed to the system as it is written, so a trace survives a crash.
class TrafficTrace {
  public:
    explicit TrafficTrace(const Clock& clock) : console_(clock, 1) {}
    ~TrafficTrace();
    TrafficTrace(const TrafficTrace&) = delete;
    TrafficTrace& operator=(const TrafficTrace&) = delete;

    // Makes (or empties) the file; false with the reason on err.
    bool Open(const std::string& path, std::ostream& err);
    // Taps the link from now on.
    void Attach(ReceiverLink& link);
    // Lets go of the link before it goes; what was traced is kept.
    void Detach();

  private:
    TrafficConsole console_;
    AttributeLogFile file_;
    ReceiverLink* link_ = nullptr;
};

}  // namespace vadoreru
