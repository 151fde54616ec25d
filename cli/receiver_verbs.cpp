#include "cli/receiver_verbs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

#include "cli/cli_host.h"
#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/status_report.h"
#include "commands/wire_text.h"
#include "engine/command_engine.h"
#include "engine/receiver_session.h"
#include "link/maint_access_code.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/settings_store.h"
#include "platform/headless/scripted_user.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// A timer of its own for the run's deadline, so the engine's timers are never touched.
class Deadline final : public Window {
  public:
    using Window::Window;
    void Start(int ms) {
        expired = false;
        Loop().SetTimer(Id(), kTimer, ms, EventLoop::TimerKind::kPrecise);
    }
    void Stop() { Loop().KillTimer(Id(), kTimer); }
    void OnTimer(int id) override {
        if (id != kTimer) return;
        expired = true;
        Stop();
    }
    bool expired = false;

  private:
    static constexpr int kTimer = 1;
};

// The port as the messages name it.
std::string PortNameOf(const LinkOptions& options) {
    return options.port.empty() ? "simulated " + options.simulate : options.port;
}

// The receiver document, link and engine with the status passes of every family, run on the
// loop until the verb has what it needs, the deadline passes, the link is lost or a question
// has no answer.
struct Session {
    // What a verb watches; called after every status update.
    struct Progress {
        int passesRead = 0;  // status passes 1 to 3 read since the last identification
        bool pass1Read = false;
        bool identified = false;
    };
    using Done = std::function<bool(const Progress&)>;
    // Told of each update worth showing: a status pass or listener data read, or the identity
    // forgotten.
    using OnUpdate = std::function<void(const CVrnRecDoc&)>;

    Session(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& err,
            bool follow = false)
        : loop_(loop), port_(port), options_(options), err_(err), follow_(follow) {}

    int Run(const Done& done, const OnUpdate& onUpdate,
            const std::function<void(const CVrnRecDoc&)>& onFinish) {
        std::string error;
        const std::optional<LineSettings> line = LineSettingsFor(options_, error);
        if (!line) {
            err_ << "vadoreru-cli: " << error << "\n";
            return kExitCliUsage;
        }
        const std::string portName = PortNameOf(options_);
        CVrnRecDoc doc(port_);
        doc.SetLineSettings(*line);
        if (!doc.OpenPort()) {
            err_ << "vadoreru-cli: cannot open " << EscapeForTerminal(portName) << ": "
                 << EscapeForTerminal(doc.LastPortError()) << "\n";
            return kExitLink;
        }
        ScriptedUser user;
        CliModals modals(loop_, user);
        CliHost host(*FamilyChoiceCode(options_.family));
        CliQuestions questions(loop_);
        ReceiverSession session(loop_, doc, host, questions, options_.updateRateMs);
        CommandEngine& engine = *session.Engine();
        std::unique_ptr<IniSettingsStore> settings;
        if (!options_.settingsFile.empty()) {
            settings = std::make_unique<IniSettingsStore>(options_.settingsFile);
        }
        MaintAccessCode accessCodes(settings.get());
        // A simulated receiver is no port of the system: nothing is kept for it.
        if (options_.simulate.empty()) host.SetLastFamilyStore(settings.get(), portName);
        if (!options_.accessCode.empty())
            accessCodes.SetOverride(ParseAccessCode(options_.accessCode));
        engine.SetAccessCodes(&accessCodes);
        host.SetOnAccessCodeRefused([&] {
            err_ << "vadoreru-cli: the receiver refused the maintenance access code: its model "
                    "and options cannot be read (give its code with --access-code or "
                    "VADORERU_ACCESS_CODE)\n";
        });

        Progress progress;
        Deadline deadline(loop_);
        const int timeoutMs = static_cast<int>(std::lround(options_.timeoutS * 1000));
        host.SetOnIdentified([&](int) {
            progress.identified = true;
            progress.passesRead = 0;
            progress.pass1Read = false;
        });
        host.SetOnStatus([&](const StatusOutcome& outcome) {
            if (group_tag::IsStatusPass(outcome.groupTag)) {
                ++progress.passesRead;
                if (outcome.groupTag == group_tag::kStatusPass1) progress.pass1Read = true;
                // Progress keeps the run alive: the deadline is for a receiver that says nothing.
                // Following goes on for as long as the link lasts.
                if (follow_) {
                    deadline.Stop();
                } else {
                    deadline.Start(timeoutMs);
                }
            }
            if ((group_tag::IsStatusPass(outcome.groupTag) ||
                 outcome.groupTag == group_tag::kListenerNotification) &&
                onUpdate)
                onUpdate(doc);
        });
        host.SetOnForgotten([&] {
            if (progress.identified && onUpdate) onUpdate(doc);
            progress.identified = false;
        });

        deadline.Start(timeoutMs);
        engine.Start();
        loop_.RunUntil([&] {
            return done(progress) || deadline.expired || modals.Unanswered() || host.PortFailed() ||
                   port_.LinkLost();
        });
        // Read before the engine goes: ending it may close the port.
        const bool lost = port_.LinkLost() || host.PortFailed();
        const std::string reason = doc.LastPortError();
        const bool everIdentified = host.Identified().has_value();
        session.Detach();
        deadline.Stop();

        if (modals.Unanswered()) {
            err_ << "vadoreru-cli: a question the tool cannot answer: "
                 << EscapeForTerminal(*modals.Unanswered()) << "\n";
            return kExitUnanswered;
        }
        if (lost) {
            err_ << "vadoreru-cli: the link to " << EscapeForTerminal(portName) << " was lost"
                 << (reason.empty() ? "" : ": " + EscapeForTerminal(reason)) << "\n";
            return kExitLink;
        }
        if (!everIdentified) {
            err_ << "vadoreru-cli: no receiver identified on " << EscapeForTerminal(portName)
                 << " within " << FormatC("%g", options_.timeoutS) << " s\n";
            return kExitNoReceiver;
        }
        if (!done(progress)) {
            err_ << "vadoreru-cli: the receiver on " << EscapeForTerminal(portName)
                 << " stopped answering\n";
            if (onFinish && progress.identified) onFinish(doc);
            return kExitNoReceiver;
        }
        if (onFinish) onFinish(doc);
        return kExitOk;
    }

    EventLoop& loop_;
    SerialPort& port_;
    const LinkOptions& options_;
    std::ostream& err_;
    bool follow_;
};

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
        out << list.dump(2) << "\n";
        return kExitOk;
    }
    for (const SystemPort& p : ports) {
        out << EscapeForTerminal(p.name);
        if (!p.description.empty()) out << "\t" << EscapeForTerminal(p.description);
        out << "\n";
    }
    return kExitOk;
}

int Identify(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& out,
             std::ostream& err) {
    Session session(loop, port, options, err);
    return session.Run([](const Session::Progress& p) { return p.identified && p.pass1Read; },
                       nullptr,
                       [&](const CVrnRecDoc& doc) {
                           PrintIdentity(doc, options.json, out);
                           if (!options.json)
                               out << "Port: " << EscapeForTerminal(PortNameOf(options)) << "\n";
                       });
}

int Status(EventLoop& loop, SerialPort& port, const LinkOptions& options,
           const StatusRequest& request, std::ostream& out, std::ostream& err) {
    Session session(loop, port, options, err, request.follow);
    int updates = 0;
    std::size_t shownLines = 0;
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
            shownLines = static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
        }
        out.flush();
    };
    return session.Run(
        [passes](const Session::Progress& p) { return passes > 0 && p.passesRead >= passes; }, show,
        nullptr);
}

}  // namespace vadoreru
