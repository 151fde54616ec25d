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

// The in-process simulator's standard receiver of the family behind the port interface, on the
// loop's clock; nullptr with the reason in error for an unknown family.
std::unique_ptr<SerialPort> MakeSimulatedPort(EventLoop& loop, const std::string& family,
                                              std::string& error);

// `identify`: opens the port with the options' line settings, runs the receiver document, the
// link and the command engine on the loop until a receiver is identified and its identity read,
// and prints the family and identity. The loop's driver decides what time is (real or virtual).
// Returns 0, kExitNoReceiver, kExitLink or kExitUnanswered (exit_status.h).
int Identify(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& out,
             std::ostream& err);

}  // namespace vadoreru
