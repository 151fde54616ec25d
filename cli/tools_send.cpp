// `send TEXT`: one raw command through the engine, as the command terminal sends it.
#include <nlohmann/json.hpp>

#include <ostream>

#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/latin1.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/tools_exchange.h"
#include "cli/tools_verbs.h"
#include "dialogs/tools/terminal_dialog.h"
#include "engine/family_table.h"
#include "platform/headless/scripted_user.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tools/access_code_mask.h"
#include "tools/terminal_transcript.h"

namespace vadoreru {

namespace {

// Codes other than the three named count as a link error, the same grouping the exit status at the
// end of SendVerb uses.
std::string_view ResultName(int result) {
    switch (result) {
        case group_result::kDone:
            return "done";
        case group_result::kRefused:
            return "refused";
        case group_result::kTimeout:
            return "timeout";
        default:
            return "link-error";
    }
}

}  // namespace

// Sends one command and waits for its reply in steps: identify the receiver, pause the polling,
// post a group holding the single command, run the loop until the exchange has its answer, then
// report. The reply goes to out; refusals and failures are told on err and in the exit status.
int SendVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options, const std::string& text,
             std::ostream& out, std::ostream& err) {
    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    // The family must be known before the command is built, as the raw command code is chosen by
    // it.
    if (const int status = run.RunUntil(
            [](const ReceiverRun::Progress& p) { return p.identified && p.pass1Read; });
        status != kExitOk)
        return status;

    // The command has the line to itself, as in the terminal: the status polling pauses.
    run.View().SetDialogOpen(true);
    const int family = run.Doc().familyCode;
    // The engine answers to this window's id, so it is created before the group is posted and
    // stays in scope through the wait and the reading of the reply.
    GroupExchange exchange(loop);
    auto group = std::make_unique<CVrnCmdArray>();
    group->Add(std::make_unique<CVrnCmd>(family, RawCommandCode(family), true, text));
    exchange.Post(run.View(), std::move(group), group_tag::kDialogQuery);
    // Started afresh once the command is posted, so time already used for identifying does not
    // count against the reply.
    run.RestartDeadline();
    if (const int status =
            run.RunUntil([&](const ReceiverRun::Progress&) { return exchange.Answered(); });
        status != kExitOk)
        return status;

    run.View().SetDialogOpen(false);
    const int result = exchange.Result();
    const CVrnCmdArray* answered = exchange.Group();
    // The whole reply from its bytes, not the 2048-character text view.
    const std::string reply = answered != nullptr && answered->GetCount() > 0
                                  ? std::string(answered->GetAt(0).reply.View())
                                  : std::string();
    const FamilyRow* row = FindFamily(family);
    if (options.json) {
        // Written for each result, refusals and timeouts included, so a script reads the outcome
        // from one object. The command is repeated with its access code masked, and the texts are
        // converted because dump throws on invalid UTF-8.
        out << nlohmann::ordered_json{{"command", BytesToUtf8(MaskAccessCode(text))},
                                      {"family", row ? std::string(row->key) : std::string()},
                                      {"result", ResultName(result)},
                                      {"reply", BytesToUtf8(reply)}}
                   .dump()
            << "\n";
    } else if (result == group_result::kDone ||
               (result == group_result::kRefused && !reply.empty())) {
        // One line of output per line of the reply; other control bytes shown escaped, so a
        // receiver cannot send escape sequences to the terminal.
        for (const std::string& line : ReplyLines("", reply))
            out << EscapeForTerminal(line) << "\n";
    }
    // Refused and timeout both exit as cancelled and differ only in the message; anything else
    // exits as a link failure.
    switch (result) {
        case group_result::kDone:
            return kExitOk;
        case group_result::kRefused:
            err << "vadoreru-cli: the receiver refused the command\n";
            return kExitCancelled;
        case group_result::kTimeout:
            err << "vadoreru-cli: " << LoadString(str::kTimeout) << "\n";
            return kExitCancelled;
        default:
            err << "vadoreru-cli: " << LoadString(str::kCommsError) << "\n";
            return kExitLink;
    }
}

}  // namespace vadoreru
