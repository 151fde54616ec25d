#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// `firmware download FILE`: what the command line asked for.
struct FirmwareDownloadOptions {
    std::string file;
    bool noSwitch = false;
    std::string family;                 // "zemba" or "ostrel": forced, as the Tools menu does
    std::vector<int> answers;           // modal results for the questions, in order
    bool progressBar = false;           // stderr is a terminal: redraw one line
    std::function<bool()> interrupted;  // Ctrl+C: cancel as a confirmed Cancel does
};

// The same download as the desktop's "Download New Software", without its settings dialog: the
// receiver is identified, the file checked, the questions answered from options.answers (one
// left without an answer ends the run, 70, before anything is sent), progress on stderr, the
// receiver identified again afterwards. Exit status: 0 done, 1 failed or cancelled (the message
// says at which step and what to do), 2 no receiver, 3 link lost, 70 unanswered question.
int FirmwareDownload(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                     const FirmwareDownloadOptions& download, std::ostream& out, std::ostream& err);

// `firmware areas`: the receiver's download areas (number, status, version).
int FirmwareAreas(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& out,
                  std::ostream& err);

// `firmware switch AREA`: the receiver runs the software of another area; its identity is read
// again and the new version printed.
int FirmwareSwitch(EventLoop& loop, SerialPort& port, const LinkOptions& options, int area,
                   std::ostream& out, std::ostream& err);

// The answer names of `firmware download --answer` ("yes", "no", "ignore", "cancel").
std::optional<int> ParseFirmwareAnswer(const std::string& name);

}  // namespace vadoreru
