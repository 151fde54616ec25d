#pragma once

#include <iosfwd>
#include <string>

#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// What `tables receive|send FILE [--almanac] [--sites]` asks for; both tables when neither is
// named.
struct TablesRequest {
    bool receive = false;
    std::string file;
    bool almanac = false;
    bool sites = false;
    bool replace = false;      // receive: an existing FILE may be replaced
    bool progressBar = false;  // stderr is a terminal: the progress redraws one line
};

// `tables`: identifies the Vorrin receiver, then copies its VBS tables into FILE (receive) or
// FILE into the receiver (send), with the progress on stderr. Exit status: 0 done; 1 refused
// (not offered by this receiver, an unreadable or incomplete file, the receiver refused a
// command or line: the reason on stderr, and for a send begun, that the receiver must be
// power-cycled); 2 no receiver; 3 the port or link lost; 70 receive into an existing FILE
// without --replace (nothing is sent). A receive writes FILE only when every table has arrived.
int TablesVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
               const TablesRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vadoreru
