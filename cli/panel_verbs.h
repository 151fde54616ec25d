#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// `outputs`: identifies the receiver and prints which streams (HP, VBS, RTCM, GLONASS, RAW) each
// port of a Zemba receiver carries, one line a port or one JSON object. A port the receiver does
// not report is shown as unknown (null in JSON). Exit status: 0 read, 1 not a Zemba receiver or
// the query failed, 2 no receiver, 3 link lost.
int ZembaOutputsVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                     std::ostream& out, std::ostream& err);

// `watch gps|debug|diagnostic`: identifies the receiver and prints what the panel shows as it
// arrives: each GGA sentence with its arrival time (and, with --json, the fix decoded), each
// debug message, each diagnostic report decoded; one line or one JSON object each. Runs until the
// program is stopped; exit status 1 when the receiver's family sends no such data (a Vorrin has
// no panels), 2 when no receiver answers, 3 when the link is lost.
enum class WatchedPanel { kGpsData, kDebugMessages, kDiagnostic };
std::optional<WatchedPanel> WatchedPanelOf(std::string_view name);
int WatchVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options, WatchedPanel panel,
              std::ostream& out, std::ostream& err);

}  // namespace vadoreru
