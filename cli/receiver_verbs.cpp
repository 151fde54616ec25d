/*
 * Prints the system's ports, a receiver's identity, or its status as text or JSON. The port list
 * is plain formatting; the other two each build a ReceiverRun, start it, and let its loop run
 * until enough status passes have been read. Their output comes from a lambda that the run or the
 * verb calls with the receiver document, and the exit status is the one the run returns.
 */
#include "cli/receiver_verbs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/status_report.h"
#include "link/vrn_rec_doc.h"
#include "platform/headless/scripted_user.h"

namespace vadoreru {

namespace {

void PrintIdentity(const CVrnRecDoc& doc, bool json, std::ostream& out) {
    if (json) {
        out << StatusJson(doc).dump() << "\n";
    } else {
        out << StatusBlock(doc);
    }
}

}  // namespace

int PrintPorts(const std::vector<SystemPort>& ports, bool json, std::ostream& out) {
    if (json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const SystemPort& p : ports)
            list.push_back({{"name", p.name}, {"description", p.description}});
        // Indented by two spaces over several lines, unlike the one-line objects of the other
        // verbs; an empty list prints as [].
        out << list.dump(2) << "\n";
        return kExitOk;
    }
    for (const SystemPort& p : ports) {
        out << EscapeForTerminal(p.name);
        // The tab is written only when a description follows it.
        if (!p.description.empty()) out << "\t" << EscapeForTerminal(p.description);
        out << "\n";
    }
    return kExitOk;
}

int Identify(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& out,
             std::ostream& err) {
    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    // Used twice: on success below, and by the run when an identified receiver falls silent before
    // pass 1 is read. In the second case what is known is printed, but the exit status is still
    // kExitNoReceiver.
    const auto show = [&](const CVrnRecDoc& doc) {
        PrintIdentity(doc, options.json, out);
        if (!options.json) out << "Port: " << EscapeForTerminal(run.PortName()) << "\n";
    };
    const int status = run.RunUntil(
        [](const ReceiverRun::Progress& p) { return p.identified && p.pass1Read; }, show);
    if (status == kExitOk) show(run.Doc());
    return status;
}

int Status(EventLoop& loop, SerialPort& port, const LinkOptions& options,
           const StatusRequest& request, std::ostream& out, std::ostream& err) {
    int updates = 0;
    std::size_t shownLines = 0;
    // Zero here means no limit, which the condition at the end relies on. A request of 5 gives 5;
    // 0 or a negative number gives 3.
    const int passes = request.follow ? 0 : (request.passes > 0 ? request.passes : 3);
    auto show = [&](const CVrnRecDoc& doc) {
        ++updates;
        if (options.json) {
            out << StatusJson(doc).dump() << "\n";
        } else {
            const std::string block = StatusBlock(doc);
            // On a terminal the block is drawn again in place: up to its first line, then cleared
            // to the end of the screen.
            if (request.redrawInPlace && shownLines > 0)
                out << "\x1b[" << shownLines << "F\x1b[J";
            else if (!request.redrawInPlace && updates > 1)
                out << "\n";
            out << block;
            // Counts line ends to know how far to move up next time: after a block with 12 of
            // them, the next update starts with ESC[12F. The first block finds 0 here and erases
            // nothing.
            shownLines = static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
        }
        // Updates are spread over time, so each is pushed out at once for a reader on a pipe.
        out.flush();
    };
    ScriptedUser user;
    CliModals modals(loop, user);
    // Declared after the locals that show captures by reference, so they outlive the callback the
    // run holds.
    ReceiverRun run(loop, port, options, modals, err, request.follow);
    if (const int started = run.Start(); started != kExitOk) return started;
    run.SetOnUpdate(show);
    // The run counts a pass and calls show in the same handler, so the last pass asked for is
    // printed before this ends the loop.
    return run.RunUntil(
        [passes](const ReceiverRun::Progress& p) { return passes > 0 && p.passesRead >= passes; });
}

}  // namespace vadoreru
