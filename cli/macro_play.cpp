// `macro play FILE.mac`: plays a macro on the connected receiver as the desktop's Play Macro does,
// pressing Play and, at the end, Done; the output lines on stdout, progress on stderr.
#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "cli/exit_status.h"
#include "cli/macro_play.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/route_offer.h"
#include "commands/command_table.h"
#include "dialogs/dialog_routes.h"
#include "dialogs/macros/macro_player.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"

namespace vadoreru {

namespace {

// Answers the player's modals: Play once it opens, OK to every message box (kept for stderr), and
// the player's last button when it is told to. Everything goes through posted messages: the
// player runs in a nested modal loop.
class PlayerPresenter final : public Window, public CliPresenter {
  public:
    // Registers with the loop for as long as the object lives; the destructor unregisters it, so
    // it has to outlive the dialogs it answers.
    explicit PlayerPresenter(EventLoop& loop) : Window(loop) { Loop().SetPresenter(this); }
    ~PlayerPresenter() override { Loop().SetPresenter(nullptr); }
    PlayerPresenter(const PlayerPresenter&) = delete;
    PlayerPresenter& operator=(const PlayerPresenter&) = delete;

    // Only posts a note carrying the modal's serial; the answer is given in OnMessage, once the
    // loop delivers it.
    void Present(ModalEntry& entry) override {
        Loop().Post(Id(), kAnswer, static_cast<std::intptr_t>(entry.serial));
    }
    // Nothing to undo: an answer still queued for a closed modal is dropped by the checks in
    // OnMessage.
    void Dismiss(ModalEntry&) override {}

    // Presses the player's button once the loop gets to it.
    void PressLater(int id) { Loop().Post(Id(), kPress, id); }

    // Handles both posted messages against the modal now on top. kPress carries a button id for
    // the player, kAnswer the serial of the modal to be answered.
    void OnMessage(Message& message) override {
        ModalEntry* top = Loop().TopModal();
        // With no open modal a queued press is dropped too, which ends the reposting below.
        if (!top || top->ended) return;
        if (message.number == kPress) {
            if (top->templateId == dlg::kPlayMacro && top->dialog) {
                top->dialog->UserClick(static_cast<int>(message.wParam));
            } else {
                PressLater(static_cast<int>(message.wParam));  // after the message box on top
            }
            return;
        }
        // The serial tells whether the modal on top is still the one this answer was posted for; a
        // box that opened since then gets its own message.
        if (top->serial != static_cast<std::uint64_t>(message.wParam)) return;
        if (top->kind == ModalEntry::Kind::kMessageBox && top->box) {
            messages_.push_back(top->box->text);
            Loop().EndModal(*top, modal_result::kOk);
        } else if (top->templateId == dlg::kPlayMacro && top->dialog) {
            top->dialog->UserClick(ctl::kPlayMacroButton);
        } else if (top->templateId == dlg::kVbsTablesTransfer) {
            // A table step of the macro: the transfer runs and closes by itself.
        } else {
            // Only the first unexpected modal is kept, for the final message. Cancelling it lets
            // the nested loop go on, as nobody is there to answer.
            if (!unanswered_) unanswered_ = top->Describe();
            Loop().EndModal(*top, modal_result::kCancel);
        }
    }

    const std::vector<std::string>& Messages() const { return messages_; }

  private:
    static constexpr int kAnswer = 1;
    static constexpr int kPress = 2;
    std::vector<std::string> messages_;
};

// A cancelled run is reported as "failed"; whatever is neither completed, failed nor cancelled
// counts as "refused".
std::string ResultName(CVrnPlayMacroDlg::Outcome outcome) {
    switch (outcome) {
        case CVrnPlayMacroDlg::Outcome::kCompleted:
            return "completed";
        case CVrnPlayMacroDlg::Outcome::kFailed:
        case CVrnPlayMacroDlg::Outcome::kCancelled:
            return "failed";
        default:
            return "refused";
    }
}

// Without json, prints just the macro's output lines, escaped for the terminal. With json, prints
// one object on a single line, which also lists each command played with its reply and result.
void PrintResult(const CVrnPlayMacroDlg& player, const std::vector<std::string>& lines, bool json,
                 std::ostream& out) {
    if (!json) {
        for (const std::string& line : lines)
            out << EscapeForTerminal(line) << "\n";
        return;
    }
    nlohmann::ordered_json commands = nlohmann::ordered_json::array();
    for (const CVrnPlayMacroDlg::Played& p : player.PlayedCommands()) {
        commands.push_back({{"index", p.index},
                            {"code", p.code},
                            {"payload", p.payload},
                            {"reply", p.reply},
                            {"result", p.result}});
    }
    nlohmann::ordered_json j = {
        {"title", player.Title()},
        {"result", ResultName(player.GetOutcome())},
        {"lines", lines},
        {"failedCommand",
         player.FailedCommand() ? nlohmann::ordered_json(*player.FailedCommand()) : nullptr},
        {"commands", commands}};
    // Replies may hold bytes that are not valid UTF-8, on which dump would throw by default; the
    // replace handler writes U+FFFD for them instead.
    out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

}  // namespace

// Connects, waits until the receiver's features are known, checks that it can play macros, then
// runs the player dialog to its end. What was played is printed before the exit status is chosen,
// so a failed run still shows its output.
int MacroPlay(EventLoop& loop, SerialPort& port, const LinkOptions& options,
              const std::string& file, std::ostream& out, std::ostream& err) {
    // Declared before run and player, so it is destroyed after them and stays registered while
    // they exist.
    PlayerPresenter presenter(loop);
    ReceiverRun run(loop, port, options, presenter, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;
    const DialogRoute* route = FindDialogRoute(cmd::kPlayMacro);
    if (route == nullptr || !ReceiverOffers(run.View(), *route)) {
        err << "vadoreru-cli: macros are played on an identified Vorrin receiver only ("
            << ReceiverFeatures(run.Doc()) << ")\n";
        return kExitCancelled;
    }
    // The deadline covers the steps up to here; a macro may take longer to play.
    run.StopDeadline();

    CVrnPlayMacroDlg player(run.View(), file);
    const bool terminal = isatty(STDERR_FILENO) != 0;
    // On a terminal the carriage return redraws one line; otherwise each step gets a line of its
    // own, which keeps a log readable.
    player.SetOnProgress([&](int position, int count) {
        if (terminal) {
            const int width = 30;
            // Position 5 of 20 gives 5 * 30 / 20 = 7 marks and 23 spaces. A count of 0 shows a
            // full bar and avoids dividing by zero.
            const int filled = count > 0 ? position * width / count : width;
            err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                << std::string(static_cast<std::size_t>(width - filled), ' ') << "] command "
                << position << " of " << count << std::flush;
        } else {
            err << "command " << position << " of " << count << "\n";
        }
    });
    using Outcome = CVrnPlayMacroDlg::Outcome;
    // The player reports its outcome from inside its own code, so the closing button is pressed by
    // a posted message, not from this callback.
    player.SetOnOutcome([&](Outcome) { presenter.PressLater(ctl::kMacroPlayerCancel); });
    std::optional<int> result;
    // RunDialog returns only when the dialog has closed, so it is started from within the loop.
    // Setting result, whatever its value, is what ends the RunUntil below.
    loop.PostIdleTask([&] { result = run.View().RunDialog(player); });
    loop.RunUntil([&] { return result.has_value(); });
    // Leaves the redrawn progress line, so that later messages start on a fresh one.
    if (terminal && !player.PlayedCommands().empty()) err << "\n";

    std::vector<std::string> lines;
    for (const std::string& line : player.OutputLines())
        lines.push_back(line);
    PrintResult(player, lines, options.json, out);
    // Checked before the outcome, so a lost link gives its own exit status even where the player
    // counts the run as failed.
    if (run.LinkLost()) {
        run.TellLinkLost();
        return kExitLink;
    }
    switch (player.GetOutcome()) {
        case Outcome::kCompleted:
            return kExitOk;
        case Outcome::kRefused:
            err << "vadoreru-cli: " << EscapeForTerminal(file) << ": "
                << EscapeForTerminal(player.RefusalReason()) << "\n";
            return kExitCancelled;
        default:
            break;
    }
    if (const std::optional<int> failed = player.FailedCommand()) {
        std::string reply;
        // The reply is looked up by the command's index, not by its place in the list of played
        // commands.
        for (const CVrnPlayMacroDlg::Played& p : player.PlayedCommands()) {
            if (p.index == *failed) reply = p.reply;
        }
        err << "vadoreru-cli: command " << *failed << " of the macro failed";
        if (!reply.empty())
            err << " (the receiver answered \"" << EscapeForTerminal(reply) << "\")";
        err << "\n";
    } else if (presenter.Unanswered()) {
        err << "vadoreru-cli: nothing answers: " << *presenter.Unanswered() << "\n";
    }
    // Reached by failed and cancelled runs, with or without a message above.
    return kExitCancelled;
}

}  // namespace vadoreru
