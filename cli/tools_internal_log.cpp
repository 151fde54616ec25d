// `internal-log read|clear|init`: the receiver's internal log through the same dialog and
// questions as the Maintenance menu.
#include <nlohmann/json.hpp>

#include <ostream>
#include <sstream>

#include "cli/dialog_request.h"
#include "cli/dialog_verbs.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/tools_verbs.h"
#include "dialogs/tools/save_text_file.h"
#include "platform/headless/scripted_user.h"
#include "resources/control_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

// The log as the dialog showed it, from the dialog verb's JSON outcome; nullopt when no dialog
// showed it (the dialog failed, or never opened).
std::optional<std::string> ShownLog(const std::string& outcome,
                                    std::vector<std::string>& messages) {
    const nlohmann::json j = nlohmann::json::parse(outcome, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    if (j.contains("messages"))
        for (const auto& m : j["messages"])
            messages.push_back(m.get<std::string>());
    if (!j.contains("controls")) return std::nullopt;
    for (const auto& c : j["controls"]) {
        if (c.value("id", 0) == ctl::kInternalLogEdit) return c.value("text", std::string());
    }
    return std::nullopt;
}

}  // namespace

int InternalLogVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                    const InternalLogRequest& request, std::ostream& out, std::ostream& err) {
    ScriptedUser user;
    DialogRequest dialog;
    dialog.answers = request.answers;
    if (request.action != "read") {
        dialog.command = request.action == "clear" ? "internal-log-clear" : "internal-log-init";
        dialog.json = options.json;
        return RunReceiverDialog(loop, port, options, dialog, user, out, err);
    }
    // Read: the dialog is looked at once the log is shown, then closed.
    dialog.command = "internal-log";
    dialog.press = kIdCancel;
    dialog.show = true;
    dialog.json = true;
    LinkOptions asJson = options;
    asJson.json = true;
    std::ostringstream outcome;
    std::ostringstream said;
    const int status = RunReceiverDialog(loop, port, asJson, dialog, user, outcome, said);
    std::vector<std::string> messages;
    const std::optional<std::string> shown = ShownLog(outcome.str(), messages);
    // Closing the log's window is its only way out: Cancel with the log shown is success, and
    // the dialog verb's "ended with Cancel" is no news then.
    const bool read = status == kExitCancelled && shown && messages.empty();
    if (!read) err << said.str();
    if (status != kExitOk && status != kExitCancelled) return status;
    if (!read) return kExitCancelled;
    const std::string& text = *shown;
    if (!request.outFile.empty()) {
        if (const std::optional<std::string> error = SaveTextFile(request.outFile, text)) {
            err << "vadoreru-cli: "
                << InsertArguments(LoadString(str::kCouldNotWriteInternalLog), request.outFile)
                << " (" << *error << ")\n";
            return kExitCancelled;
        }
        err << InsertArguments(LoadString(str::kInternalLogWritten), request.outFile) << "\n";
        return kExitOk;
    }
    if (options.json) {
        out << nlohmann::ordered_json{{"log", text}}.dump(-1, ' ', false,
                                                          nlohmann::json::error_handler_t::replace)
            << "\n";
    } else {
        // The file's CR LF line ends become the terminal's.
        std::string lines;
        for (const char c : text)
            if (c != '\r') lines += c;
        out << lines;
    }
    return kExitOk;
}

}  // namespace vadoreru
