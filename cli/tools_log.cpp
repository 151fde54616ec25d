// `log`: attribute logging from the command line, the same log as the log window writes.
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/route_offer.h"
#include "cli/tools_verbs.h"
#include "commands/wire_text.h"
#include "dialogs/dialog_routes.h"
#include "dialogs/tools/attribute_log_run.h"
#include "platform/headless/scripted_user.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

// Shared between the signal handler and the loop's stop condition. volatile sig_atomic_t is the
// type the language standard lets a handler write, so the handler sets it and does nothing else.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

// Ctrl+C asks the log to stop after its current cycle, for as long as the log runs.
class InterruptStops {
  public:
    InterruptStops() {
        // Cleared before the handler is installed, so a Ctrl+C from an earlier log does not stop
        // this one at once, and one that arrives after the installation is not wiped out.
        interrupted = 0;
        previous_ = std::signal(SIGINT, OnInterrupt);
    }
    ~InterruptStops() { std::signal(SIGINT, previous_); }
    InterruptStops(const InterruptStops&) = delete;
    InterruptStops& operator=(const InterruptStops&) = delete;

  private:
    void (*previous_)(int) = SIG_DFL;
};

// Receives the cycles of the log run and turns them into output: one JSON object per cycle on out,
// and a redrawn progress line on err. It also keeps the line count and the failure text that
// LogVerb reads for its stop condition and exit status. The request is held by reference and has
// to outlive the printer.
class LogPrinter final : public AttributeLogRun::Listener {
  public:
    LogPrinter(const LogRequest& request, bool json, EventLoop& loop, std::ostream& out,
               std::ostream& err)
        : request_(request),
          json_(json),
          loop_(loop),
          out_(out),
          err_(err),
          startMs_(loop.GetClock().NowMs()) {}

    void OnCycle(const LogCycle& cycle) override {
        // Counted before the answer is looked at, so refused cycles count toward the requested
        // number of samples too.
        ++lines_;
        if (json_) {
            nlohmann::ordered_json values = nlohmann::ordered_json::object();
            for (const auto& [attribute, value] : cycle.values)
                values[std::string(attribute->name)] = value;
            // One complete object per line, flushed at once, so a program reading the pipe can
            // handle each cycle as it comes.
            out_ << nlohmann::ordered_json{{"line", cycle.number},
                                           {"time", LogTimeStamp(cycle.utcSeconds)},
                                           {"answered", cycle.answered},
                                           {"values", values}}
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                 << "\n"
                 << std::flush;
        }
        if (request_.progress) {
            std::string last;
            for (const auto& [attribute, value] : cycle.values) {
                if (!last.empty()) last += ", ";
                last += std::string(attribute->name) + " " + EscapeForTerminal(value);
            }
            const std::int64_t elapsed = (loop_.GetClock().NowMs() - startMs_) / 1000;
            // Goes back to the start of the line and erases it, since the new text may be shorter
            // than the old. The time is hours, minutes and seconds: 3725 seconds are shown as
            // 1:02:05.
            err_ << "\r\x1b[K" << lines_ << " lines, "
                 << FormatC("%lld:%02lld:%02lld", static_cast<long long>(elapsed / 3600),
                            static_cast<long long>(elapsed / 60 % 60),
                            static_cast<long long>(elapsed % 60))
                 << (cycle.answered ? ", " + last : std::string(", refused")) << std::flush;
        }
    }
    void OnEnded(int failureString, const std::string& arg1, const std::string& arg2) override {
        // The progress line has no line end of its own; without this one the next message would
        // continue it.
        if (request_.progress && lines_ > 0) err_ << "\n";
        failure_ = failureString;
        // A string number of 0 means the log ended without a failure, and the message then stays
        // empty.
        if (failureString != 0) message_ = InsertArguments(LoadString(failureString), arg1, arg2);
    }
    int Lines() const { return lines_; }
    int Failure() const { return failure_; }
    const std::string& Message() const { return message_; }

  private:
    const LogRequest& request_;
    bool json_;
    EventLoop& loop_;
    std::ostream& out_;
    std::ostream& err_;
    std::int64_t startMs_;
    int lines_ = 0;
    int failure_ = 0;
    std::string message_;
};

}  // namespace

// Takes several lists, each split at commas, and joins them into one mask with a bit per
// attribute. Bits 0 and 3 give 1 | 8 = 9, and a repeated name changes nothing. The first unknown
// name ends the parse with a list of the valid ones; error is written only when nullopt is
// returned.
std::optional<std::uint32_t> ParseLogAttributes(const std::vector<std::string>& names,
                                                std::string& error) {
    std::uint32_t mask = 0;
    for (const std::string& list : names) {
        std::istringstream in(list);
        for (std::string name; std::getline(in, name, ',');) {
            const LogAttribute* a = FindLogAttribute(name);
            if (a == nullptr) {
                error = "log: unknown attribute \"" + EscapeForTerminal(name) + "\"; one of:";
                for (const LogAttribute& each : LogAttributes())
                    error += " " + std::string(each.name);
                return std::nullopt;
            }
            mask |= 1U << a->bit;
        }
    }
    if (mask == 0) {
        error = std::string(LoadString(str::kSelectAttributeToLog));
        return std::nullopt;
    }
    return mask;
}

int LogVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
            const LogRequest& request, std::ostream& out, std::ostream& err) {
    // What can be judged from the request alone is checked first, so a wrong call ends before the
    // receiver run is started.
    std::string problem;
    const std::optional<std::uint32_t> mask = ParseLogAttributes(request.attributes, problem);
    if (!mask) {
        err << "vadoreru-cli: " << problem << "\n";
        return kExitCliUsage;
    }
    if (request.intervalS < 1) {
        err << "vadoreru-cli: log: " << LoadString(str::kLoggingRateTooLow) << "\n";
        return kExitCliUsage;
    }
    if (request.out.empty()) {
        err << "vadoreru-cli: log: " << LoadString(str::kValueMustBeSelected) << " (--out)\n";
        return kExitCliUsage;
    }
    // Emptying an old log is a question the dialog asks; unanswered, nothing starts.
    std::error_code exists;
    if (!request.append && std::filesystem::exists(request.out, exists)) {
        const std::string question =
            InsertArguments(LoadString(str::kConfirmEmptyLogfile), request.out);
        // The answer has three states: not given ends as unanswered, no leaves the file alone and
        // ends as cancelled, and yes goes on to the log.
        if (!request.replace) {
            err << "vadoreru-cli: a question the command line does not answer (--answer yes|no, "
                   "or --append): "
                << EscapeForTerminal(question) << "\n";
            return kExitUnanswered;
        }
        if (!*request.replace) {
            err << "vadoreru-cli: " << EscapeForTerminal(request.out) << " was left as it is\n";
            return kExitCancelled;
        }
    }

    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;
    const DialogRoute* route = FindDialogRoute(cmd::kToolkitLogging);
    if (route == nullptr || !ReceiverOffers(run.View(), *route)) {
        err << "vadoreru-cli: 'log' is not available on this receiver ("
            << ReceiverFeatures(run.Doc()) << ")\n";
        return kExitCancelled;
    }

    // The log has the line to itself, as the log window has: the status polling pauses.
    run.StopDeadline();
    // Paired with the call after the wait; between the two there is no early return, so the
    // polling is switched on again on each path.
    run.View().SetDialogOpen(true);
    InterruptStops interrupt;
    LogPrinter printer(request, options.json, loop, out, err);
    AttributeLogRun log(run.View(), {*mask, request.intervalS, request.out, request.append},
                        printer);
    // Taken just before the start, so the time spent on connecting and identifying does not count
    // toward the duration.
    const std::int64_t startMs = loop.GetClock().NowMs();
    if (log.Start()) {
        // Tested from inside the loop, in turn: Ctrl+C, the number of cycles, the duration in
        // seconds turned into milliseconds. A limit that was not given is skipped.
        const auto stopWanted = [&] {
            if (interrupted) return true;
            if (request.samples && printer.Lines() >= *request.samples) return true;
            return request.durationS && loop.GetClock().NowMs() - startMs >=
                                            static_cast<std::int64_t>(*request.durationS * 1000);
        };
        loop.RunUntil([&] { return log.Ended() || stopWanted() || run.LinkLost(); });
        // A stop is requested only while the log runs and the link is up. It does not end the log
        // at once, so the second wait lets the cycle under way finish, and gives up if the link
        // goes meanwhile.
        if (!log.Ended() && !run.LinkLost()) {
            log.RequestStop();
            loop.RunUntil([&] { return log.Ended() || run.LinkLost(); });
        }
    }
    run.View().SetDialogOpen(false);
    if (!log.Ended()) {
        // The link went while a cycle was out: the engine tells the run in its own time.
        loop.RunUntil([&] { return log.Ended(); });
    }
    // The failure is read only after the log has ended, because OnEnded is what fills it in. A
    // lost link changes the exit status, not the message.
    if (printer.Failure() != 0) {
        err << "vadoreru-cli: " << printer.Message() << "\n";
        return run.LinkLost() ? kExitLink : kExitCancelled;
    }
    // In JSON mode the cycles have already been written to out, and a plain sentence would break
    // the one object per line form.
    if (!options.json)
        out << printer.Lines() << " lines written to " << EscapeForTerminal(request.out) << "\n";
    return kExitOk;
}

}  // namespace vadoreru
