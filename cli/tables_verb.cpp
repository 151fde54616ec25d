// `tables receive|send FILE`: the VBS table transfer of the receiver window, without a window.
#include "cli/tables_verb.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/route_offer.h"
#include "dialogs/dialog_routes.h"
#include "dialogs/vorrin/vbs_tables.h"
#include "platform/core/dialog_model.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Plays the technician in front of the transfer: it leaves the transfer dialog running (it closes
// by itself), tells every message on stderr and acknowledges it, and has no answer to a question.
// It shows the dialog's progress as it moves.
class TablesPresenter final : public CliPresenter, public Window {
  public:
    // Registers itself as the loop's presenter for its whole lifetime; the destructor takes the
    // registration back, so the loop is not left with a pointer to a destroyed object.
    TablesPresenter(EventLoop& loop, std::ostream& err, bool bar, const char* what)
        : Window(loop), err_(err), bar_(bar), what_(what) {
        Loop().SetPresenter(this);
    }
    ~TablesPresenter() override {
        EndBar();
        Loop().SetPresenter(nullptr);
    }

    // Splits modals into two kinds. The transfer dialog is only remembered and watched by a timer,
    // with no answer posted. Anything else is answered from an idle task, after this call has
    // returned.
    void Present(ModalEntry& entry) override {
        if (entry.kind == ModalEntry::Kind::kDialog &&
            entry.templateId == dlg::kVbsTablesTransfer) {
            transfer_ = entry.dialog;
            Loop().SetTimer(Id(), kProgressTimer, kProgressMs);
            return;
        }
        // The task keeps the serial and not the entry, because the entry may have ended by the
        // time the task runs. The weak pointer covers the presenter itself: once alive_ is
        // destroyed, the task no longer touches this.
        const std::uint64_t serial = entry.serial;
        Loop().PostIdleTask([this, serial, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) Answer(serial);
        });
    }
    void Dismiss(ModalEntry& entry) override {
        if (entry.dialog != nullptr && entry.dialog == transfer_) {
            // Shows the last position before the pointer is cleared, since the dialog may have
            // moved on after the latest timer tick.
            ShowProgress();
            transfer_ = nullptr;
            Loop().KillTimer(Id(), kProgressTimer);
        }
    }
    void OnTimer(int) override { ShowProgress(); }

  private:
    static constexpr int kProgressTimer = 1;
    static constexpr int kProgressMs = 200;

    void Answer(std::uint64_t serial) {
        ModalEntry* top = Loop().TopModal();
        // The modal may have ended, or another may lie on top of it, since the task was posted.
        // Only the very entry that was presented gets the answer.
        if (!top || top->serial != serial || top->ended) return;
        const bool okOnly = top->kind == ModalEntry::Kind::kMessageBox && top->box &&
                            top->box->buttons == MessageBoxRequest::Buttons::kOk;
        // Copied before EndModal, as the text is still needed for the message or the record of the
        // question.
        const std::string text = top->box ? top->box->text : top->Describe();
        EndBar();
        if (okOnly) {
            err_ << "vadoreru-cli: " << EscapeForTerminal(text) << "\n";
            Loop().EndModal(*top, modal_result::kOk);
            return;
        }
        // Keeps the first unanswered question only; later ones are cancelled too, but the first is
        // what the verb reports at its end.
        if (!unanswered_) unanswered_ = text;
        Loop().EndModal(*top, modal_result::kCancel);
    }

    void ShowProgress() {
        if (transfer_ == nullptr) return;
        const int percent = transfer_->State(ctl::kVbsTablesProgress).progressPos;
        // Prints on a change only. shown_ starts at -1, so a position of 0 is printed as well.
        if (percent == shown_) return;
        shown_ = percent;
        if (bar_) {
            // Each of the 20 cells stands for 5 percent, rounded down: 47 gives 9 marks and 11
            // spaces. The position has to lie within 0 to 100, or the padding count goes below
            // zero.
            const int filled = percent / 5;
            err_ << "\r" << what_ << " [" << std::string(filled, '#')
                 << std::string(20 - filled, ' ') << "] " << percent << "%" << std::flush;
            barOpen_ = true;
        } else {
            err_ << what_ << ": " << percent << "%\n";
        }
    }
    // Ends the redrawn line so that the next message starts on a line of its own. Does nothing
    // when no bar is open, so callers need not check.
    void EndBar() {
        if (!barOpen_) return;
        err_ << "\n";
        barOpen_ = false;
    }

    std::ostream& err_;
    bool bar_;
    const char* what_;
    DialogModel* transfer_ = nullptr;
    int shown_ = -1;
    bool barOpen_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

int TablesVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
               const TablesRequest& request, std::ostream& out, std::ostream& err) {
    VbsTableTransfer transfer;
    // Made absolute once, so the transfer, the replace question and the output all name the same
    // path.
    transfer.fileName = std::filesystem::absolute(request.file).string();
    transfer.receiving = request.receive;
    // Naming neither table means both, which gives the same transfer as naming the two.
    const bool both = !request.almanac && !request.sites;
    transfer.almanac = both || request.almanac;
    transfer.siteRef = both || request.sites;

    // The question the desktop asks before a receive replaces a file, answered before anything
    // is sent.
    std::error_code ec;
    // With the error code overload a failed lookup returns false instead of throwing, and the verb
    // goes on without the question.
    if (request.receive && !request.replace && std::filesystem::exists(transfer.fileName, ec)) {
        err << "vadoreru-cli: "
            << EscapeForTerminal(
                   MessageFromString(str::kFileExistsReplace, MessageBoxRequest::Icon::kWarning,
                                     MessageBoxRequest::Buttons::kYesNo, transfer.fileName)
                       .text)
            << "\nvadoreru-cli: give --replace to replace it\n";
        return kExitUnanswered;
    }

    // Declared before the run, which refers to it, so it is destroyed after the run.
    TablesPresenter presenter(loop, err, request.progressBar,
                              request.receive ? "Receiving VBS tables" : "Sending VBS tables");
    ReceiverRun run(loop, port, options, presenter, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    // The route's gate is asked only after this wait, since it depends on what has been read from
    // the receiver.
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;
    const DialogRoute* route = FindDialogRoute(cmd::kSendReceiveVbsTables);
    if (route == nullptr || !ReceiverOffers(run.View(), *route)) {
        err << "vadoreru-cli: the VBS tables are not available on this receiver ("
            << ReceiverFeatures(run.Doc()) << ")\n";
        return kExitCancelled;
    }
    // The engine answers every group the transfer sends; no deadline of the run's own.
    run.StopDeadline();
    std::optional<int> result;
    // Started from inside the loop, as an idle task. The task refers to locals of this function,
    // and the wait below does not return before result is set, so they are still there when it
    // runs.
    loop.PostIdleTask([&] { result = RunVbsTableTransfer(run.View(), transfer, true); });
    loop.RunUntil([&] { return result.has_value(); });

    const bool done = *result == modal_result::kOk;
    if (options.json) {
        // Written for failure as well as success, while the plain sentence appears on success
        // only. The replace handler keeps a file name that is not valid UTF-8 from making dump
        // throw.
        out << nlohmann::ordered_json{{"operation", request.receive ? "receive" : "send"},
                                      {"file", transfer.fileName},
                                      {"almanac", transfer.almanac},
                                      {"sites", transfer.siteRef},
                                      {"result", done ? "done" : "failed"}}
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << "\n";
    } else if (done) {
        out << (request.receive ? "Received " : "Sent ")
            << (transfer.almanac && transfer.siteRef ? "the almanac and sites tables"
                : transfer.almanac                   ? "the almanac table"
                                                     : "the sites table")
            << (request.receive ? " into " : " from ") << EscapeForTerminal(transfer.fileName)
            << "\n";
    }
    // A lost link is reported ahead of an unanswered question, and both ahead of the transfer's
    // own result, so the exit status names the more basic cause.
    if (run.LinkLost()) {
        run.TellLinkLost();
        return kExitLink;
    }
    if (presenter.Unanswered()) {
        err << "vadoreru-cli: no answer to: " << EscapeForTerminal(*presenter.Unanswered()) << "\n";
        return kExitUnanswered;
    }
    return done ? kExitOk : kExitCancelled;
}

}  // namespace vadoreru
