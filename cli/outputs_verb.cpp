// `outputs`: what the COMMAND and DATA ports of a Zemba receiver carry, read with the output
// configuration dialog's own query and reading.
#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/panel_verbs.h"
#include "cli/receiver_run.h"
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/vrn_cmd_array.h"
#include "dialogs/zemba/output_ports.h"
#include "platform/headless/scripted_user.h"

namespace vadoreru {

namespace {

// One output port. The letter goes into the query and is shown in parentheses in the text line;
// name labels that line, and key names the port's member in the JSON object.
struct PortRow {
    char letter;
    const char* name;
    const char* key;
};
// The order matters: Send() adds one command per row and ZembaOutputsVerb() reads the replies back
// by the same index. The reply check there expects two commands, so it has to change along with
// the number of rows.
constexpr std::array<PortRow, 2> kPortRows{
    {{kZembaCommandPort, "COMMAND", "command"}, {kZembaDataPort, "DATA", "data"}}};

// Posts the query to the view and keeps the group that comes back.
class FormatQuery final : public Window {
  public:
    using Window::Window;

    // Builds one group with a query per port, whose argument is a comma and the port letter, and
    // hands it to the view's window. The answer comes back later through OnMessage().
    void Send(WindowId view) {
        auto group = std::make_unique<CVrnCmdArray>();
        for (const PortRow& p : kPortRows) {
            group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kOutputFormat, true,
                                                 std::string(",") + p.letter));
        }
        // Set before the group is moved away below; this window's id is where the reply has to
        // arrive.
        group->replyWindow = Id();
        group->tag = group_tag::kDialogQuery;
        Loop().Post(view, msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    }

    // Keeps the group's result code and takes the group out of the message. Other messages are
    // ignored. Setting result is what ends the wait in ZembaOutputsVerb().
    void OnMessage(Message& m) override {
        if (m.number != msg::kCommandReply) return;
        result = static_cast<int>(m.wParam);
        group = m.Take<CVrnCmdArray>();
    }

    // Empty until the reply arrives, so that "no reply yet" differs from every result code, zero
    // included.
    std::optional<int> result;
    std::unique_ptr<CVrnCmdArray> group;
};

}  // namespace

int ZembaOutputsVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                     std::ostream& out, std::ostream& err) {
    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;
    if (run.Doc().familyCode != family::kZemba) {
        err << "vadoreru-cli: outputs: only a Zemba receiver has output ports to configure\n";
        return kExitCancelled;
    }

    FormatQuery query(loop);
    query.Send(run.View().ViewWindow());
    // Gives the query the full time-out, rather than what is left since the last status pass.
    run.RestartDeadline();
    const int status =
        run.RunUntil([&](const ReceiverRun::Progress&) { return query.result.has_value(); });
    if (status != kExitOk) return status;
    // Both commands must be in the group before the loop below indexes them.
    if (*query.result != group_result::kDone || !query.group || query.group->GetCount() < 2) {
        err << "vadoreru-cli: outputs: the receiver did not answer the output format query\n";
        return kExitCancelled;
    }

    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < kPortRows.size(); ++i) {
        const std::string reply = query.group->GetAt(static_cast<int>(i)).reply.Text();
        const PortRow& row = kPortRows[i];
        // An empty reply is the receiver's refusal: what the port carries is not known.
        if (reply.empty()) {
            // The key stays in the object as null, and the other port is still reported; the exit
            // status remains kExitOk.
            json[row.key] = nullptr;
            if (!options.json) out << row.name << " port (" << row.letter << "): unknown\n";
            continue;
        }
        const PortOutputs outputs = PortOutputsOfReply(reply);
        // Created as an array explicitly: a port that carries nothing then gives [], while a
        // default-constructed value would be null, which here means unknown.
        nlohmann::ordered_json streams = nlohmann::ordered_json::array();
        for (std::size_t s = 0; s < kZembaOutputCount; ++s) {
            if (outputs[s]) streams.push_back(std::string(kZembaOutputKeywords[s]));
        }
        json[row.key] = streams;
        if (!options.json) {
            out << row.name << " port (" << row.letter << "): " << PortOutputsText(outputs) << "\n";
        }
    }
    // Text lines go out port by port, but the JSON object is written once, when both ports are in
    // it.
    if (options.json) out << json.dump() << "\n";
    return kExitOk;
}

}  // namespace vadoreru
