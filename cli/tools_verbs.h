#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// `send TEXT`: identifies the receiver, sends TEXT as one raw command framed for its family (as
// the command terminal does) and prints the whole reply; with --json one object with the command
// (the access code masked), the family, the result and the reply. Exit 0 answered, 1 refused,
// timed out (the reason on stderr), 2, 3, 70 as the other receiver verbs.
int SendVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options, const std::string& text,
             std::ostream& out, std::ostream& err);

// `internal-log read [--out FILE] | clear | init`: read runs the internal log's dialog and
// prints the log (or writes it to FILE through the atomic writer); clear and init ask their
// question, answered by --answer (none: nothing is sent, 70). Exit 0 done, 1 the log could not be
// read (the message on stderr) or the question was answered No, 2, 3, 70 as the other verbs.
struct InternalLogRequest {
    std::string action;  // "read", "clear" or "init"
    std::string outFile;
    std::vector<int> answers;
};
// `log`: attribute logging to a CSV file, the same header, columns and values as the log window;
// one line per cycle, handed to the system as it is written. Stops after --samples lines, after
// --duration seconds, or at Ctrl+C, each time after the cycle in flight. Exit 0 stopped or
// finished, 1 a failure (named on stderr), 2, 3, 64, 70 as the other verbs.
struct LogRequest {
    std::vector<std::string> attributes;  // names, each a comma-separated list
    std::int64_t intervalS = 10;
    std::string out;
    bool append = false;
    std::optional<bool> replace;  // the answer to emptying an existing file
    std::optional<double> durationS;
    std::optional<int> samples;
    bool progress = false;  // a progress line on stderr (a terminal)
};
int LogVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
            const LogRequest& request, std::ostream& out, std::ostream& err);
// The attribute names as a mask; nullopt with the reason when one is unknown or none is given.
std::optional<std::uint32_t> ParseLogAttributes(const std::vector<std::string>& names,
                                                std::string& error);

int InternalLogVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                    const InternalLogRequest& request, std::ostream& out, std::ostream& err);

}  // namespace vadoreru
