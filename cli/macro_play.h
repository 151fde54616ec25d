#pragma once

#include <iosfwd>
#include <string>

#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// `macro play FILE.mac`: identifies the receiver and plays the macro on it, one command at a time,
// as the desktop's Play Macro does; prints the player's output lines (or, with --json, the title,
// result, lines, failed command and every command sent with its reply), progress on stderr.
// Returns 0 completed, 1 refused or failed (the reason on stderr), 2 no receiver, 3 link lost.
int MacroPlay(EventLoop& loop, SerialPort& port, const LinkOptions& options,
              const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace vadoreru
