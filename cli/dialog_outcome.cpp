/*
 * Turns a finished dialog run into printed output and an exit status. OutcomeOf gathers the
 * route's name and what the user object noted into a DialogOutcome, which PrintDialogOutcome
 * writes as JSON or text. UserStatus is to be asked before ResultStatus: it reports a run the user
 * could not play through, and only when it returns nothing should OK or Cancel decide the status.
 */
#include "cli/dialog_outcome.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "cli/exit_status.h"
#include "cli/macro_verbs.h"

namespace vadoreru {

DialogOutcome OutcomeOf(const DialogRoute& route, const DialogUser& user, int result) {
    DialogOutcome outcome;
    outcome.command = route.command;
    outcome.name = std::string(route.name);
    outcome.caption = user.Caption();
    // Only kOk counts as OK; a result such as kYes or kNo is printed as a cancel.
    outcome.ok = result == modal_result::kOk;
    outcome.controls = user.Controls();
    outcome.messages = user.Messages();
    return outcome;
}

void PrintDialogOutcome(const DialogOutcome& outcome, bool json, bool show, std::ostream& out) {
    if (json) {
        nlohmann::ordered_json j = {{"command", outcome.command},
                                    {"caption", outcome.caption},
                                    {"result", outcome.ok ? "ok" : "cancel"},
                                    {"controls", ControlsJson(outcome.controls)},
                                    {"messages", outcome.messages}};
        // The key appears only after commands were saved to a macro, so its absence differs from
        // an empty list.
        if (outcome.recorded) j["recorded"] = *outcome.recorded;
        // Texts typed or read into controls may be any bytes: they never break the output.
        out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return;
    }
    // The caption is empty when no dialog opened; the route's name then stands in for it.
    const std::string& title = outcome.caption.empty() ? outcome.name : outcome.caption;
    if (show) {
        out << EscapeForTerminal(title) << "\n" << ControlsText(outcome.controls);
    }
    out << EscapeForTerminal(title) << ": " << (outcome.ok ? "OK" : "Cancel") << "\n";
    if (outcome.recorded) {
        for (const std::string& line : *outcome.recorded)
            out << EscapeForTerminal(line) << "\n";
    }
}

std::optional<int> UserStatus(const DialogUser& user, std::ostream& err) {
    // The first condition met decides the status: a run with both a usage error and an unanswered
    // question exits with kExitCliUsage.
    if (user.UsageError()) {
        err << "vadoreru-cli: " << EscapeForTerminal(*user.UsageError()) << "\n";
        return kExitCliUsage;
    }
    if (user.Unanswered()) {
        err << "vadoreru-cli: a question the command line does not answer (--answer): "
            << EscapeForTerminal(*user.Unanswered()) << "\n";
        return kExitUnanswered;
    }
    if (user.StepFailure()) {
        err << "vadoreru-cli: " << EscapeForTerminal(*user.StepFailure()) << "\n";
        return kExitUnanswered;
    }
    // Not wrong, but likely not what was meant.
    if (user.UnusedAnswers() > 0) {
        // Only a note: the status is still left to ResultStatus.
        err << "vadoreru-cli: " << user.UnusedAnswers()
            << " --answer left unused: no more questions were asked\n";
    }
    return std::nullopt;
}

int ResultStatus(const DialogRoute& route, const DialogOutcome& outcome, std::ostream& err) {
    if (outcome.ok) return kExitOk;
    err << "vadoreru-cli: '" << route.name << "' ended with Cancel"
        << (outcome.caption.empty() ? " (no dialog opened)" : "") << "\n";
    return kExitCancelled;
}

}  // namespace vadoreru
