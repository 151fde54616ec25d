#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"
#include "platform/qt/qt_port_list.h"

namespace vadoreru {

// `ports`: the system's serial ports with their descriptions, one a line or as a JSON array.
int PrintPorts(const std::vector<SystemPort>& ports, bool json, std::ostream& out);

// `identify`: opens the port with the options' line settings, runs the receiver document, the
// link and the command engine on the loop until a receiver is identified and its identity read,
// and prints the family and identity. The loop's driver decides what time is (real or virtual).
// Returns 0, kExitNoReceiver, kExitLink or kExitUnanswered (exit_status.h).
int Identify(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& out,
             std::ostream& err);

// What `status` was asked for: a number of status passes (3 when none is given), or following
// the receiver until the link is lost or the user stops the program.
struct StatusRequest {
    int passes = 0;
    bool follow = false;
    // Without --json on a terminal, each update replaces the previous block.
    bool redrawInPlace = false;
};

// `status`: identifies the receiver and prints its identity and status after every status pass
// (and every listener update), one JSON object a line with --json. Ends after the passes asked for
// (0), when no receiver is identified or it stops answering within the time-out (kExitNoReceiver),
// or when the link is lost (kExitLink).
int Status(EventLoop& loop, SerialPort& port, const LinkOptions& options,
           const StatusRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vadoreru
