/*
 * Drives one receiver session for a command-line verb, from opening the port to turning the way it
 * ended into an exit status. Start() connects the host's callbacks, creates the view and starts
 * its engine, so it has to succeed before View() or RunUntil() is used. The callbacks keep
 * progress_ up to date and restart the deadline, and RunUntil() runs the loop until the verb's
 * condition on that progress holds or something ends the run.
 */
#include "cli/receiver_run.h"

#include <cmath>
#include <optional>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "commands/wire_text.h"
#include "engine/command_engine.h"

namespace vadoreru {

// Clears the expired flag first, so a deadline that has already passed can be used again.
void Deadline::Start(int ms) {
    expired_ = false;
    Loop().SetTimer(Id(), kTimer, ms, EventLoop::TimerKind::kPrecise);
}

void Deadline::Stop() {
    Loop().KillTimer(Id(), kTimer);
}

// Stops the timer so that it counts once; the flag then stays set until the next Start().
void Deadline::OnTimer(int id) {
    if (id != kTimer) return;
    expired_ = true;
    Stop();
}

std::string PortNameOf(const LinkOptions& options) {
    return options.port.empty() ? "simulated " + options.simulate : options.port;
}

namespace {

// Without a settings file there is no store, and its users in ReceiverRun are given a null
// pointer.
std::unique_ptr<IniSettingsStore> SettingsFor(const LinkOptions& options) {
    if (options.settingsFile.empty()) return nullptr;
    return std::make_unique<IniSettingsStore>(options.settingsFile);
}

}  // namespace

// Opens nothing yet. The options are kept by reference and must outlive the run. The time-out is
// rounded to whole milliseconds: 2.5 s becomes 2500. settings_ is declared before accessCodes_ in
// the class because the latter is built from its pointer.
ReceiverRun::ReceiverRun(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                         CliPresenter& presenter, std::ostream& err, bool follow)
    : loop_(loop),
      port_(port),
      options_(options),
      presenter_(presenter),
      err_(err),
      follow_(follow),
      portName_(PortNameOf(options)),
      timeoutMs_(static_cast<int>(std::lround(options.timeoutS * 1000))),
      doc_(port),
      host_(FamilyChoiceCode(options.family).value_or(0)),
      questions_(loop),
      settings_(SettingsFor(options)),
      accessCodes_(settings_.get()),
      deadline_(loop) {}

// Start() may have returned before the trace or the view was created, so both are checked.
ReceiverRun::~ReceiverRun() {
    // The trace lets go of the view's link before the view goes (it is written out afterwards).
    if (trace_) trace_->Detach();
    // The engine lets go of the port before the document goes.
    if (view_) view_->Session().Detach();
    deadline_.Stop();
}

// Everything that can fail comes before the engine starts, and the host's callbacks are set by
// then, so its first events find them in place.
int ReceiverRun::Start() {
    std::string error;
    const std::optional<LineSettings> line = LineSettingsFor(options_, error);
    if (!line) {
        err_ << "vadoreru-cli: " << error << "\n";
        return kExitCliUsage;
    }
    doc_.SetLineSettings(*line);
    if (!doc_.OpenPort()) {
        err_ << "vadoreru-cli: cannot open " << EscapeForTerminal(portName_) << ": "
             << EscapeForTerminal(doc_.LastPortError()) << "\n";
        return kExitLink;
    }
    // A simulated receiver is no port of the system: nothing is kept for it.
    if (options_.simulate.empty()) host_.SetLastFamilyStore(settings_.get(), portName_);
    if (!options_.accessCode.empty())
        accessCodes_.SetOverride(ParseAccessCode(options_.accessCode));
    // Only tells the user; the run goes on.
    host_.SetOnAccessCodeRefused([this] {
        err_ << "vadoreru-cli: the receiver refused the maintenance access code: its model "
                "and options cannot be read (give its code with --access-code or "
                "VADORERU_ACCESS_CODE)\n";
    });
    // Progress counts from the latest identification. After three passes, a new identification
    // puts passesRead back to 0 and clears the pass flags, so a verb does not take the earlier
    // passes for those of the receiver now identified.
    host_.SetOnIdentified([this](int) {
        progress_ = Progress{};
        progress_.identified = true;
    });
    // Progress is brought up to date before the verb's callbacks run, so they see the pass just
    // read as counted. onUpdate_ hears of status passes and listener data only, onOutcome_ of
    // every outcome.
    host_.SetOnStatus([this](const StatusOutcome& outcome) {
        if (group_tag::IsStatusPass(outcome.groupTag)) {
            ++progress_.passesRead;
            if (outcome.groupTag == group_tag::kStatusPass1) progress_.pass1Read = true;
            if (outcome.groupTag == group_tag::kStatusPass2) progress_.pass2Read = true;
            // Progress keeps the run alive: the deadline is for a receiver that says nothing.
            // Following goes on for as long as the link lasts.
            if (follow_) {
                deadline_.Stop();
            } else {
                deadline_.Start(timeoutMs_);
            }
        }
        if ((group_tag::IsStatusPass(outcome.groupTag) ||
             outcome.groupTag == group_tag::kListenerNotification) &&
            onUpdate_)
            onUpdate_(doc_);
        if (onOutcome_) onOutcome_(outcome);
    });
    // The document is shown once more only if a receiver had been identified. The pass counts are
    // left alone here; the next identification clears them.
    host_.SetOnForgotten([this] {
        if (progress_.identified && onUpdate_) onUpdate_(doc_);
        progress_.identified = false;
        if (onForgotten_) onForgotten_();
    });

    if (!options_.traceFile.empty()) {
        trace_ = std::make_unique<TrafficTrace>(loop_.GetClock());
        if (!trace_->Open(options_.traceFile, err_)) return kExitCliUsage;
    }
    view_ = std::make_unique<SessionReceiverView>(loop_, doc_, host_, questions_, accessCodes_,
                                                  options_.updateRateMs);
    if (trace_ && view_->GetLink()) trace_->Attach(*view_->GetLink());
    // Armed before the engine starts, so a receiver that never answers still ends the run.
    deadline_.Start(timeoutMs_);
    view_->GetEngine()->Start();
    return kExitOk;
}

void ReceiverRun::RestartDeadline() {
    deadline_.Start(timeoutMs_);
}

bool ReceiverRun::LinkLost() const {
    return port_.LinkLost() || host_.PortFailed();
}

void ReceiverRun::TellLinkLost() {
    const std::string reason = doc_.LastPortError();
    err_ << "vadoreru-cli: the link to " << EscapeForTerminal(portName_) << " was lost"
         << (reason.empty() ? "" : ": " + EscapeForTerminal(reason)) << "\n";
}

// The loop stops on any of four conditions, and more than one may hold by then, so the order of
// the checks below decides the exit status: an unanswered question comes first, then a lost link,
// even when done holds too.
int ReceiverRun::RunUntil(const Done& done,
                          const std::function<void(const CVrnRecDoc&)>& onStopped) {
    loop_.RunUntil([&] {
        return done(progress_) || deadline_.Expired() || presenter_.Unanswered() || LinkLost();
    });
    if (presenter_.Unanswered()) {
        err_ << "vadoreru-cli: a question the tool cannot answer: "
             << EscapeForTerminal(*presenter_.Unanswered()) << "\n";
        return kExitUnanswered;
    }
    if (LinkLost()) {
        TellLinkLost();
        return kExitLink;
    }
    // Tested ahead of the time-out messages: a condition met just as the deadline passes still
    // counts as success.
    if (done(progress_)) return kExitOk;
    if (!host_.Identified()) {
        err_ << "vadoreru-cli: no receiver identified on " << EscapeForTerminal(portName_)
             << " within " << FormatC("%g", options_.timeoutS) << " s\n";
        return kExitNoReceiver;
    }
    err_ << "vadoreru-cli: the receiver on " << EscapeForTerminal(portName_)
         << " stopped answering\n";
    // Skipped once the identity has been forgotten, as onUpdate_ was already given the document
    // then.
    if (onStopped && progress_.identified) onStopped(doc_);
    return kExitNoReceiver;
}

}  // namespace vadoreru
