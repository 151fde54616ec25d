#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// Where `term` takes its typed lines from: the program's standard input (read on the loop, never
// blocking it) or a test's script. Start hands each complete line to onLine and calls onEnd once
// at the end of the input.
class TermInput {
  public:
    virtual ~TermInput() = default;
    virtual void Start(std::function<void(const std::string& line)> onLine,
                       std::function<void()> onEnd) = 0;
    // Stops taking lines while a command is out, and takes them again after.
    virtual void SetPaused(bool paused) = 0;
};

// `term`: identifies the receiver, then sends each typed line as the command terminal does and
// prints the lines the terminal would list ("R: …" and the rest of the reply, or the failure's
// text). Ends at the end of the input or at "exit"; exit 0, or 2, 3, 70 as the other verbs.
int TermVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options, TermInput& input,
             std::ostream& out, std::ostream& err);

}  // namespace vadoreru
