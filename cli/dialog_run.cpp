// `dialog COMMAND` against a receiver: identify, check the command's gate, play the dialog.
#include <optional>
#include <ostream>

#include "cli/dialog_outcome.h"
#include "cli/dialog_user.h"
#include "cli/dialog_verbs.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/route_offer.h"
#include "dialogs/dialog_routes.h"
#include "engine/command_engine.h"
#include "resources/command_ids.h"

namespace vadoreru {

int RunReceiverDialog(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                      const DialogRequest& request, ScriptedUser& user, std::ostream& out,
                      std::ostream& err) {
    std::string error;
    const DialogRoute* route = ResolveDialogRoute(request.command, error);
    if (route == nullptr) {
        err << "vadoreru-cli: " << error << "\n";
        return kExitCliUsage;
    }
    // VBS table transfer: the chosen transfer runs in a second dialog, which a dialog step cannot
    // drive and whose cancelling would leave the receiver in the middle of a table load.
    if (route->command == cmd::kSendReceiveVbsTables) {
        err << "vadoreru-cli: '" << route->name
            << "' transfers the tables: use 'tables receive|send FILE' (nothing was sent)\n";
        return kExitCliUsage;
    }
    const auto stallMs = static_cast<std::int64_t>(options.timeoutS * 1000);
    DialogUser player(loop, user, request, stallMs, err);
    ReceiverRun run(loop, port, options, player, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;

    if (!ReceiverOffers(run.View(), *route)) {
        err << "vadoreru-cli: '" << route->name << "' is not available on this receiver ("
            << ReceiverFeatures(run.Doc()) << ")\n";
        return kExitCancelled;
    }
    // The dialog has no deadline of its own: the engine answers every group it sends, and the
    // player limits any other wait.
    run.StopDeadline();
    player.SetAbort([&run] { return run.LinkLost(); });
    std::optional<int> result;
    loop.PostIdleTask(
        [&] { result = RunRoute(run.View(), route->command).value_or(modal_result::kCancel); });
    loop.RunUntil([&] { return result.has_value(); });

    DialogOutcome outcome = OutcomeOf(*route, player, *result);
    if (const std::optional<int> status = UserStatus(player, err)) {
        if (!player.UsageError()) PrintDialogOutcome(outcome, options.json, request.show, out);
        return *status;
    }
    if (player.Aborted() || run.LinkLost()) {
        PrintDialogOutcome(outcome, options.json, request.show, out);
        run.TellLinkLost();
        return kExitLink;
    }
    // A command without a dialog (a mode) has only posted its group: it is sent and answered
    // before the run ends. The engine forgets the receiver when a group of its own fails.
    bool forgotten = false;
    run.SetOnForgotten([&] { forgotten = true; });
    bool drained = false;
    loop.PostIdleTask([&] { drained = true; });
    run.RestartDeadline();
    const CommandEngine& engine = *run.View().GetEngine();
    const int settled = run.RunUntil(
        [&](const ReceiverRun::Progress&) { return forgotten || (drained && !engine.Busy()); });
    if (settled != kExitOk) return settled;
    if (forgotten && outcome.caption.empty()) {
        outcome.ok = false;
        PrintDialogOutcome(outcome, options.json, request.show, out);
        err << "vadoreru-cli: the receiver did not take what '" << route->name
            << "' sent (it refused the command or did not answer)\n";
        return kExitCancelled;
    }
    PrintDialogOutcome(outcome, options.json, request.show, out);
    return ResultStatus(*route, outcome, err);
}

}  // namespace vadoreru
