// `term`: the command terminal on the command line.
#include "cli/tools_term.h"

#include <algorithm>
#include <ostream>

#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/tools_exchange.h"
#include "dialogs/tools/terminal_dialog.h"
#include "platform/headless/scripted_user.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tools/terminal_transcript.h"

namespace vadoreru {

// Runs one command at a time: `waiting` is set when a group is posted and cleared once its answer
// is printed, and input stays paused between the two. `ended` lets the loop finish, but a command
// still out is answered first. The callbacks only set flags and post; replies and link loss are
// handled in the loop below.
int TermVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options, TermInput& input,
             std::ostream& out, std::ostream& err) {
    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    if (const int status = run.RunUntil(
            [](const ReceiverRun::Progress& p) { return p.identified && p.pass1Read; });
        status != kExitOk)
        return status;
    run.StopDeadline();
    // The terminal has the line to itself, as the dialog has.
    run.View().SetDialogOpen(true);
    // Read after identification, since both the command code and the CVrnCmd built for each typed
    // line depend on it.
    const int family = run.Doc().familyCode;
    err << "Connected; type a command and Enter, \"exit\" or end of input to leave.\n";

    TerminalTranscript transcript;
    GroupExchange exchange(loop);
    bool ended = false;
    bool waiting = false;
    // Prints what the transcript added since the last time.
    const auto print = [&](bool skipEcho) {
        const auto& lines = transcript.Lines();
        const std::size_t added = transcript.AddedByLastAdd();
        // Starts at the first new line: with 5 lines and 2 added, it prints indexes 3 and 4. The
        // min keeps the unsigned subtraction from wrapping if more were added than the list now
        // holds.
        for (std::size_t i = lines.size() - std::min(added, lines.size()); i < lines.size(); ++i) {
            if (!skipEcho) out << EscapeForTerminal(lines[i]) << "\n";
        }
        out << std::flush;
    };
    input.Start(
        [&](const std::string& line) {
            // The match is exact, so "EXIT" or "exit " goes to the receiver as a command.
            if (line == "exit") {
                ended = true;
                return;
            }
            transcript.AddCommand(line);
            // The user's own line is on the screen already.
            print(true);
            auto group = std::make_unique<CVrnCmdArray>();
            group->Add(std::make_unique<CVrnCmd>(family, RawCommandCode(family), true, line));
            exchange.Post(run.View(), std::move(group), group_tag::kDialogQuery);
            waiting = true;
            input.SetPaused(true);
        },
        [&] { ended = true; });
    while (true) {
        loop.RunUntil([&] {
            return (waiting && exchange.Answered()) || (ended && !waiting) || run.LinkLost();
        });
        // Tested before the answer, so a lost link ends the session even if a reply is ready as
        // well.
        if (run.LinkLost()) {
            run.TellLinkLost();
            return kExitLink;
        }
        if (waiting && exchange.Answered()) {
            waiting = false;
            const int result = exchange.Result();
            const CVrnCmdArray* group = exchange.Group();
            if (result == group_result::kDone || result == group_result::kRefused) {
                // A refused group is listed through its reply like a completed one; a missing or
                // empty group gives an empty reply.
                transcript.AddReply(group && group->GetCount() > 0 ? group->GetAt(0).reply.View()
                                                                   : std::string_view());
            } else if (result == group_result::kTimeout) {
                transcript.AddFailure(LoadString(str::kTimeout));
            } else {
                transcript.AddFailure(LoadString(str::kCommsError));
            }
            print(false);
            // Input resumes after the reply is printed. If the end came meanwhile, the next pass
            // finds `ended` without `waiting` and leaves.
            input.SetPaused(false);
            continue;
        }
        if (ended && !waiting) break;
    }
    run.View().SetDialogOpen(false);
    return kExitOk;
}

}  // namespace vadoreru
