// `mode vbs|…|off`: the receiver view's mode commands, and the mode the receiver reports after.
#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>

#include "cli/dialog_outcome.h"
#include "cli/dialog_verbs.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/route_offer.h"
#include "cli/status_report.h"
#include "commands/group_messages.h"
#include "dialogs/dialog_routes.h"
#include "engine/command_engine.h"

namespace vadoreru {

int SetReceiverModeVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                        std::string_view mode, std::ostream& out, std::ostream& err) {
    const DialogRoute* route = FindDialogRoute("mode-" + std::string(mode));
    if (route == nullptr) {
        err << "vadoreru-cli: mode: \"" << EscapeForTerminal(mode)
            << "\" is not one of vbs, vrc, rtcm, raw, prom, hp, off\n";
        return kExitCliUsage;
    }
    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;
    if (!ReceiverOffers(run.View(), *route)) {
        err << "vadoreru-cli: '" << route->name << "' is not available on this receiver ("
            << ReceiverFeatures(run.Doc()) << ")\n";
        return kExitCancelled;
    }

    // The engine reads the mode group's answer like a status pass. What is printed is what the
    // periodic pass reads back from the receiver afterwards (every family reports its mode
    // there); it is asked for at once, as a poll tick would, and again after any pass that held
    // it up.
    const CommandEngine& engine = *run.View().GetEngine();
    bool modeSent = false;
    bool modeReadBack = false;
    bool refused = false;
    run.SetOnOutcome([&](const StatusOutcome& outcome) {
        if (outcome.groupTag == group_tag::kReceiverMode) modeSent = true;
        if (!modeSent) return;
        if (outcome.groupTag == group_tag::kStatusPass3) {
            modeReadBack = true;
        } else {
            loop.Post(engine.Id(), msg::kCommandRequest, group_tag::kStatusPass3);
        }
    });
    // A refused or unanswered group of the view's own makes the engine forget the receiver.
    run.SetOnForgotten([&] { refused = true; });
    RunRoute(run.View(), route->command);
    run.RestartDeadline();
    const int status =
        run.RunUntil([&](const ReceiverRun::Progress&) { return refused || modeReadBack; });
    if (status != kExitOk) return status;
    if (refused) {
        err << "vadoreru-cli: the receiver did not take '" << route->name
            << "' (it refused the command or did not answer)\n";
        return kExitCancelled;
    }
    // The status report's own keys and texts.
    const nlohmann::ordered_json report = StatusJson(run.Doc());
    if (options.json) {
        out << nlohmann::ordered_json{{"command", route->command},
                                      {"family", report["family"]},
                                      {"detectorMode", report["detectorMode"]}}
                   .dump()
            << "\n";
    } else {
        const CVrnRecDoc& doc = run.Doc();
        out << "Detector mode: "
            << EscapeForTerminal(doc.detectorMode + doc.status.detectorModeSuffix) << "\n";
    }
    return kExitOk;
}

}  // namespace vadoreru
