#include "cli/receiver_verbs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

#include "cli/cli_host.h"
#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/identity_query.h"
#include "cli/macro_verbs.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "engine/command_engine.h"
#include "link/receiver_link.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/random_source.h"
#include "platform/headless/scripted_user.h"
#include "resources/string_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"

namespace vadoreru {

namespace {

// Asks the engine for the identity once a receiver is identified, and keeps the run's deadline.
class IdentityRequester final : public Window {
  public:
    IdentityRequester(EventLoop& loop, CommandEngine& engine) : Window(loop), engine_(engine) {}

    void Ask(int familyCode) { Loop().Post(Id(), kAsk, familyCode); }
    void StartDeadline(int ms) {
        Loop().SetTimer(Id(), kDeadline, ms, EventLoop::TimerKind::kPrecise);
    }

    void OnMessage(Message& message) override {
        if (message.number == kAsk) {
            auto group = BuildIdentityGroup(static_cast<int>(message.wParam), Id());
            if (group)
                Loop().Post(engine_.Id(), msg::kCommandRequest, kRequestGroup,
                            Box(std::move(group)));
        } else if (message.number == msg::kCommandReply) {
            auto group = message.Take<CVrnCmdArray>();
            // Only a complete answer ends the run; after a time-out the engine identifies again.
            if (group && message.wParam == group_result::kDone) answered = std::move(group);
        }
    }
    void OnTimer(int id) override {
        if (id != kDeadline) return;
        timeUp = true;
        Loop().KillTimer(Id(), kDeadline);
    }

    std::unique_ptr<CVrnCmdArray> answered;
    bool timeUp = false;

  private:
    enum : int { kAsk = 9201, kDeadline = 1 };
    CommandEngine& engine_;
};

void PrintIdentity(const CVrnRecDoc& doc, const std::string& port, bool json, std::ostream& out) {
    const std::string family(FamilyDisplayName(doc.familyCode));
    if (json) {
        nlohmann::ordered_json j;
        j["family"] = family;
        j["familyCode"] = doc.familyCode;
        j["serialNumber"] = doc.serialNumber;
        j["firmwareVersion"] = doc.firmwareVersion;
        j["softwareVersion"] = doc.softwareVersion;
        j["port"] = port;
        out << j.dump(2) << "\n";
        return;
    }
    out << "Family: " << family << "\n";
    if (doc.serialNumber > 0) out << "Serial number: " << doc.serialNumber << "\n";
    if (!doc.firmwareVersion.empty())
        out << "Firmware version: " << EscapeForTerminal(doc.firmwareVersion) << "\n";
    if (!doc.softwareVersion.empty())
        out << "Software version: " << EscapeForTerminal(doc.softwareVersion) << "\n";
    out << "Port: " << EscapeForTerminal(port) << "\n";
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

std::unique_ptr<SerialPort> MakeSimulatedPort(EventLoop& loop, const std::string& family,
                                              std::string& error) {
    sim::BuiltReceiver built = sim::BuildReceiver({family, "", {}, {}}, loop.GetClock());
    if (!built.receiver) {
        error = built.error;
        return nullptr;
    }
    return std::make_unique<sim::SimulatedPort>(loop, std::move(built.receiver));
}

int Identify(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& out,
             std::ostream& err) {
    std::string error;
    const std::optional<LineSettings> line = LineSettingsFor(options, error);
    if (!line) {
        err << "vadoreru-cli: " << error << "\n";
        return kExitCliUsage;
    }
    const std::string portName =
        options.port.empty() ? "simulated " + options.simulate : options.port;
    CVrnRecDoc doc(port);
    doc.SetLineSettings(*line);
    if (!doc.OpenPort()) {
        err << "vadoreru-cli: cannot open " << EscapeForTerminal(portName) << ": "
            << EscapeForTerminal(doc.LastPortError()) << "\n";
        return kExitLink;
    }
    ReceiverLink link(doc);
    RandomSource random(loop.GetClock());
    ScriptedUser user;
    // Identification only reads: an Autodownload receiver is left as it is.
    user.SetStandingAnswer(str::kAutodownloadMode, modal_result::kNo);
    CliModals modals(loop, user);
    CliHost host(loop, *FamilyChoiceCode(options.family));
    auto engine =
        std::make_unique<CommandEngine>(loop, doc, link, host, random, options.updateRateMs);
    IdentityRequester requester(loop, *engine);
    host.SetEngine(engine.get());
    host.SetOnIdentified([&requester](int family) { requester.Ask(family); });

    requester.StartDeadline(static_cast<int>(std::lround(options.timeoutS * 1000)));
    engine->Start();
    loop.RunUntil([&] {
        return requester.answered || requester.timeUp || modals.Unanswered() || host.PortFailed() ||
               port.LinkLost();
    });
    if (requester.answered) ReadIdentityReplies(*requester.answered, doc);
    // Read before the engine goes: ending it may close the port.
    const bool lost = port.LinkLost() || host.PortFailed();
    const std::string reason = doc.LastPortError();
    engine.reset();

    if (modals.Unanswered()) {
        err << "vadoreru-cli: a question the tool cannot answer: "
            << EscapeForTerminal(*modals.Unanswered()) << "\n";
        return kExitUnanswered;
    }
    if (lost) {
        err << "vadoreru-cli: the link to " << EscapeForTerminal(portName) << " was lost"
            << (reason.empty() ? "" : ": " + EscapeForTerminal(reason)) << "\n";
        return kExitLink;
    }
    if (!requester.answered && !host.Identified()) {
        err << "vadoreru-cli: no receiver identified on " << EscapeForTerminal(portName)
            << " within " << FormatC("%g", options.timeoutS) << " s\n";
        return kExitNoReceiver;
    }
    PrintIdentity(doc, portName, options.json, out);
    return kExitOk;
}

}  // namespace vadoreru
