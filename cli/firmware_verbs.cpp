// `firmware download`, `firmware areas` and `firmware switch`: the desktop's download and switch
// dialogs run in a window-less receiver view, with the questions answered from the command line.
#include "cli/firmware_verbs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "dialogs/vrn_receiver.h"
#include "engine/command_engine.h"
#include "engine/family_table.h"
#include "firmware/area_table.h"
#include "platform/core/dialog.h"
#include "resources/dialog_ids.h"

namespace vadoreru {

namespace {

using Json = nlohmann::ordered_json;

// Indent -1 gives a single line. The replace handler puts U+FFFD in place of bytes that are not
// valid UTF-8, where the default handler would throw; text from the receiver or a file name may
// hold such bytes.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Answers the download's modals: boxes that only tell are acknowledged (and their text goes to
// stderr); a question takes the next answer; the download window runs by itself. A question
// without an answer, or any other modal, is cancelled and remembered.
class FirmwarePresenter final : public CliPresenter {
  public:
    // The verbs below create the presenter before the ReceiverRun that refers to it, so it is
    // destroyed after the run.
    FirmwarePresenter(EventLoop& loop, std::vector<int> answers, std::ostream& err)
        : loop_(loop), answers_(answers.begin(), answers.end()), err_(err) {
        loop_.SetPresenter(this);
    }
    ~FirmwarePresenter() override { loop_.SetPresenter(nullptr); }
    // The loop keeps the address of this object, so a copy would not be the one that gets called.
    FirmwarePresenter(const FirmwarePresenter&) = delete;
    FirmwarePresenter& operator=(const FirmwarePresenter&) = delete;

    void Present(ModalEntry& entry) override {
        const std::uint64_t serial = entry.serial;
        // Answering is put off to an idle task so the modal is not ended inside the call that is
        // opening it. Only the serial is kept, as the entry may be gone by then.
        loop_.PostIdleTask([this, serial, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) Answer(serial);
        });
    }
    void Dismiss(ModalEntry&) override {}

  private:
    // Boxes with OK alone do not reach this: Answer acknowledges them first. For kinds not listed
    // no answer fits, so such a box is cancelled and remembered as unanswered.
    static bool Offers(MessageBoxRequest::Buttons buttons, int answer) {
        using B = MessageBoxRequest::Buttons;
        switch (buttons) {
            case B::kYesNo:
                return answer == modal_result::kYes || answer == modal_result::kNo;
            case B::kYesNoCancel:
                return answer == modal_result::kYes || answer == modal_result::kNo ||
                       answer == modal_result::kCancel || answer == modal_result::kIgnore;
            case B::kOkCancel:
                return answer == modal_result::kOk || answer == modal_result::kCancel;
            default:
                return false;
        }
    }

    void Answer(std::uint64_t serial) {
        ModalEntry* top = loop_.TopModal();
        // Drops a task whose modal has ended or is covered by a newer one.
        if (!top || top->serial != serial || top->ended) return;
        if (top->kind == ModalEntry::Kind::kDialog &&
            (top->templateId == dlg::kDownloadingSoftware ||
             top->templateId == dlg::kSoftwareVersionSwitch)) {
            return;  // the download and the area readers run by themselves
        }
        if (top->kind == ModalEntry::Kind::kMessageBox && top->box != nullptr) {
            // Questions are printed too, not only notices, so stderr shows what an answer was
            // given to.
            err_ << top->box->text << "\n";
            if (top->box->buttons == MessageBoxRequest::Buttons::kOk) {
                loop_.EndModal(*top, modal_result::kOk);
                return;
            }
            // An answer that does not fit stays at the front. The box then counts as unanswered,
            // and the next question is tried with the same answer: answers "no", "yes" are never
            // reordered to suit a box.
            if (!answers_.empty() && Offers(top->box->buttons, answers_.front())) {
                const int answer = answers_.front();
                answers_.pop_front();
                // "Ignore" stands for going on without the kernel: the box offers it as Cancel's
                // neighbour; the download reads it as such.
                loop_.EndModal(*top, answer);
                return;
            }
            // The first one is what the user has to supply an answer for; later ones may only
            // follow from the cancel.
            if (!unanswered_) unanswered_ = top->box->text;
            loop_.EndModal(*top, modal_result::kCancel);
            return;
        }
        if (!unanswered_) unanswered_ = top->Describe();
        loop_.EndModal(*top, modal_result::kCancel);
    }

    EventLoop& loop_;
    std::deque<int> answers_;
    std::ostream& err_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Progress on stderr: one redrawn line on a terminal, otherwise a line per ten percent.
class ProgressPrinter {
  public:
    // With bar set, one line is redrawn in place using terminal controls; without it, plain lines
    // are written that suit a log.
    ProgressPrinter(std::ostream& err, bool bar) : err_(err), bar_(bar) {}
    ~ProgressPrinter() {
        // The bar leaves the cursor at the end of its line, whereas plain lines bring their own
        // newline.
        if (drawn_) err_ << "\n";
    }
    void Show(const DownloadProgress& p) {
        // After 40 was printed, 41 to 49 share the tenth 4 and are skipped, and 50 is printed. The
        // starting value -1 lets 0 percent through, and 100 is let through to the next test.
        if (!bar_ && p.percent / 10 == lastTenth_ && p.percent != 100) return;
        // Keeps a repeated 100 from being printed again. A second pass that starts over at 0
        // percent prints normally, since both remembered values differ.
        if (!bar_ && p.percent == lastPercent_) return;
        lastTenth_ = p.percent / 10;
        lastPercent_ = p.percent;
        std::string line = FormatC("%s%3d%%  %llu of %llu bytes", p.kernelPass ? "kernel " : "",
                                   p.percent, static_cast<unsigned long long>(p.bytesSent),
                                   static_cast<unsigned long long>(p.fileLength));
        if (!p.rateText.empty()) line += "  " + p.rateText;
        if (!p.timeLeftText.empty()) line += "  " + p.timeLeftText + " left";
        if (bar_) {
            // The bar is 30 cells wide: 50 percent gives 15 marks and 15 blanks. This needs a
            // percent from 0 to 100, as the blanks are a count that must not go negative.
            const int filled = p.percent * 30 / 100;
            // The carriage return goes back over the old line, and the closing control sequence
            // erases what a longer old line left behind. Without a newline the text needs the
            // flush to show up.
            err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                 << std::string(static_cast<std::size_t>(30 - filled), ' ') << "] " << line
                 << "\x1b[K" << std::flush;
            drawn_ = true;
        } else {
            err_ << line << "\n";
        }
    }

  private:
    std::ostream& err_;
    bool bar_;
    bool drawn_ = false;
    int lastTenth_ = -1;
    int lastPercent_ = -1;
};

// These words are output that scripts can read: they are the "result" of the JSON object and the
// start of the text line.
const char* ResultName(DownloadReport::Result r) {
    switch (r) {
        case DownloadReport::Result::kDone:
            return "done";
        case DownloadReport::Result::kCancelled:
            return "cancelled";
        case DownloadReport::Result::kFailed:
            break;
    }
    return "failed";
}

// A code without a row in the family table, such as that of a receiver nobody identified, is shown
// as "none".
std::string FamilyName(int mask) {
    const FamilyRow* row = FindFamily(mask);
    return row ? std::string(row->key) : std::string("none");
}

// Runs until the receiver has been identified afresh and its status read once.
int ReadIdentityAgain(ReceiverRun& run) {
    const CommandEngine& engine = *run.View().GetEngine();
    // The verbs stop the deadline before their long work, so it has to run again here or a silent
    // receiver would be waited for without end.
    run.RestartDeadline();
    return run.RunUntil([&](const ReceiverRun::Progress&) {
        // Both parts are needed: the phase tells that polling has come far enough, the version
        // that there is something to print. After a switch the old values must be dropped first,
        // or they could satisfy this at once.
        return engine.PollPhase() == 3 && !run.Doc().firmwareVersion.empty();
    });
}

// The area table ("SD") read, or a switch ("SS=n", then "Y") made, through the view with no one
// at the window: the switch dialog's template stands in for the window.
class AreaStep final : public CVrnReceiver {
  public:
    // Without a value the step reads the area table; with one it switches to that area.
    AreaStep(CVrnRecBaseView& view, std::optional<int> switchTo)
        : CVrnReceiver(view, dlg::kSoftwareVersionSwitch), switchTo_(switchTo) {}
    // Stays empty unless a query was answered successfully, which is how FirmwareAreas tells a
    // failed read from a table without rows.
    std::optional<std::vector<firmware::AreaRow>> rows;
    std::string answer;
    int result = 0;

  protected:
    bool OnInitDialog() override {
        if (!switchTo_) {
            SendCommand(family::kVorrin, vorrin::kSoftwareDownload, kQuery, group_tag::kDialogQuery,
                        true);
            return true;
        }
        SendBuilt(
            [&] {
                auto group = NewGroup();
                // Area 2 is sent as "=2". The confirming "Y" has to come second, in the same
                // group.
                group->Add(Command(vorrin::kSoftwareSwitch, FormatC("=%d", *switchTo_)));
                group->Add(Command(vorrin::kSoftwareSwitchLine, "Y"));
                return group;
            },
            group_tag::kDialogSet, true);
        return true;
    }
    // Runs for success and failure alike and ends the dialog in both cases, since nobody is there
    // to close it. The callers judge by rows, result and answer, not by the modal result.
    void OnReply(int r, CVrnCmdArray& group) override {
        result = r;
        if (r == group_result::kDone && group.GetCount() > 0 && !switchTo_) {
            rows = firmware::ReadAreaTable(group.GetAt(0).reply.View());
        }
        if (group.GetCount() > 0) {
            // The cursor may lie outside the group: with two commands, 2 is brought back to 1, the
            // last reply. The count test above matters, because clamp is undefined when the upper
            // bound is -1.
            const int at = std::clamp(group.cursor, 0, group.GetCount() - 1);
            answer = group.GetAt(at).reply.Text();
        }
        EndDialog(modal_result::kOk);
    }

  private:
    std::optional<int> switchTo_;
};

// Runs one area step in the run's view.
void RunAreaStep(EventLoop& loop, ReceiverRun& run, AreaStep& step) {
    bool done = false;
    // RunDialog returns only when the step has ended, so it runs inside an idle task while the
    // outer RunUntil keeps the loop going. The captured locals stay alive because this function
    // waits for done.
    loop.PostIdleTask([&] {
        run.View().RunDialog(step);
        done = true;
    });
    loop.RunUntil([&] { return done; });
}

// Identifies the receiver; a family the command does not serve is refused: the area table
// is the Vorrin's, the download serves the Ostrel and Zemba receivers too.
int IdentifiedVorrin(ReceiverRun& run, std::ostream& err, bool imagesToo = false) {
    // The family is known only after the gates are, so the refusal has to wait for both stages;
    // their own failure statuses are passed on unchanged.
    if (const int started = run.Start(); started != kExitOk) return started;
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;
    const int family = run.Doc().familyCode;
    const bool images =
        family == family::kOstrelMkIV || family == family::kOstrelMkV || family == family::kZemba;
    // Only the download passes imagesToo; the area commands keep the default and so refuse the
    // Ostrel and Zemba families.
    if (family != family::kVorrin && !(imagesToo && images)) {
        err << "vadoreru-cli: firmware: this command does not serve this receiver ("
            << FamilyName(family) << ")\n";
        return kExitCancelled;
    }
    // The deadline covered the identification; a download may well take longer than --timeout.
    run.StopDeadline();
    return kExitOk;
}

}  // namespace

// Names are matched exactly and in lower case. An empty result lets the caller reject an unknown
// word instead of sending it on as an answer.
std::optional<int> ParseFirmwareAnswer(const std::string& name) {
    if (name == "yes") return modal_result::kYes;
    if (name == "no") return modal_result::kNo;
    if (name == "ignore") return modal_result::kIgnore;
    if (name == "cancel") return modal_result::kCancel;
    return std::nullopt;
}

int FirmwareDownload(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                     const FirmwareDownloadOptions& download, std::ostream& out,
                     std::ostream& err) {
    FirmwarePresenter presenter(loop, download.answers, err);
    ReceiverRun run(loop, port, options, presenter, err);
    int family = 0;
    if (download.family.empty()) {
        if (const int status = IdentifiedVorrin(run, err, true); status != kExitOk) return status;
        family = run.Doc().familyCode;
    } else {
        // A receiver nobody identified (one in its boot loader answers nothing else): the
        // family is forced as the Tools menu's downloads force it.
        if (const int started = run.Start(); started != kExitOk) return started;
        // Nothing is identified on this path, so a deadline waiting for an identity would only cut
        // the download short.
        run.StopDeadline();
        // Whatever is not "zemba" is taken as the Ostrel Mk IV, so the family name has to be
        // checked before it gets here.
        family = download.family == "zemba" ? family::kZemba : family::kOstrelMkIV;
    }

    // The progress callback holds a reference to the printer, which must therefore outlive the
    // download.
    ProgressPrinter printer(err, download.progressBar);
    DownloadRequest request;
    request.path = download.file;
    request.autoSwitch = !download.noSwitch;
    // Nobody is there to close the window, and the wait below ends only when the download returns.
    request.closeWhenDone = true;
    request.onProgress = [&printer](const DownloadProgress& p) { printer.Show(p); };
    request.cancelRequested = download.interrupted;
    DownloadReport report;
    // Serves only to tell that the download has returned; the outcome is taken from the report.
    std::optional<int> result;
    loop.PostIdleTask([&] {
        // Forced right before the window opens: no identification pass may start in between.
        if (!download.family.empty()) ForceDownloadFamily(run.View(), family == family::kZemba);
        result = RunSoftwareDownload(run.View(), request, &report);
    });
    loop.RunUntil([&] { return result.has_value(); });

    std::optional<std::string> versionAfter;
    int status = kExitOk;
    // The order decides which cause is told: a lost link or an unanswered question also leaves the
    // download unfinished, and would otherwise look like a plain failure.
    if (run.LinkLost()) {
        run.TellLinkLost();
        status = kExitLink;
    } else if (presenter.Unanswered()) {
        err << "vadoreru-cli: no --answer for: " << *presenter.Unanswered() << "\n";
        status = kExitUnanswered;
    } else {
        if (report.result != DownloadReport::Result::kDone) status = kExitCancelled;
        // Asked even when the download failed or was cancelled, since what was already sent may
        // have changed what the receiver runs.
        if (report.anythingSent) {
            const int read = ReadIdentityAgain(run);
            if (read == kExitOk) {
                // A Zemba names its software in the identity; its firmware is the status's.
                versionAfter = run.Doc().familyCode == family::kZemba ? run.Doc().softwareVersion
                                                                      : run.Doc().firmwareVersion;
            } else if (status == kExitOk) {
                // A failed read replaces only a good status, so the download's own failure is not
                // covered up.
                status = read;
            }
        }
    }
    // Printed for a bad status too, so a script finds a result object on stdout even then. Missing
    // area, message and version become null instead of being left out.
    if (options.json) {
        Json j = {{"result", ResultName(report.result)},
                  {"family", FamilyName(family)},
                  {"file", report.file},
                  {"area", report.area ? Json(*report.area) : Json(nullptr)},
                  {"bytes", report.bytes},
                  {"seconds", report.seconds},
                  {"message", report.message ? Json(*report.message) : Json(nullptr)},
                  {"versionAfter", versionAfter ? Json(*versionAfter) : Json(nullptr)}};
        out << Dump(j) << "\n";
    } else {
        out << ResultName(report.result) << ": " << report.bytes << " bytes in "
            << FormatC("%.1f", report.seconds) << " s";
        if (versionAfter) out << ", the receiver now runs " << *versionAfter;
        out << "\n";
    }
    return status;
}

int FirmwareAreas(EventLoop& loop, SerialPort& port, const LinkOptions& options, std::ostream& out,
                  std::ostream& err) {
    // No answers are passed, so a question that came up here would be cancelled.
    FirmwarePresenter presenter(loop, {}, err);
    ReceiverRun run(loop, port, options, presenter, err);
    if (const int status = IdentifiedVorrin(run, err); status != kExitOk) return status;
    AreaStep step(run.View(), std::nullopt);
    RunAreaStep(loop, run, step);
    const auto& rows = step.rows;
    // Looked at before the rows, or a lost link would be reported as an unreadable table.
    if (run.LinkLost()) {
        run.TellLinkLost();
        return kExitLink;
    }
    if (!rows) {
        err << "vadoreru-cli: the receiver's area table could not be read\n";
        return kExitCancelled;
    }
    if (options.json) {
        Json list = Json::array();
        for (const firmware::AreaRow& row : *rows) {
            list.push_back(
                {{"area", row.number}, {"status", row.status}, {"version", row.version}});
        }
        out << Dump(list) << "\n";
    } else {
        for (const firmware::AreaRow& row : *rows) {
            // The number is right-aligned in two columns and the status padded to eight, so the
            // versions line up for values within those widths.
            out << FormatC("%2d  %-8s  %s\n", row.number, row.status.c_str(), row.version.c_str());
        }
    }
    return kExitOk;
}

int FirmwareSwitch(EventLoop& loop, SerialPort& port, const LinkOptions& options, int area,
                   std::ostream& out, std::ostream& err) {
    FirmwarePresenter presenter(loop, {}, err);
    ReceiverRun run(loop, port, options, presenter, err);
    if (const int status = IdentifiedVorrin(run, err); status != kExitOk) return status;
    AreaStep step(run.View(), area);
    RunAreaStep(loop, run, step);
    if (run.LinkLost()) {
        run.TellLinkLost();
        return kExitLink;
    }
    // The receiver's last reply text is added to the message, or "no answer" when it is empty.
    if (step.result != group_result::kDone) {
        err << "vadoreru-cli: the receiver did not switch to area " << area << ": "
            << (step.answer.empty() ? std::string("no answer") : step.answer) << "\n";
        return kExitCancelled;
    }
    // The receiver runs other software now: read it again.
    run.Doc().ForgetIdentity();
    // Together with the forgotten identity this makes ReadIdentityAgain wait for a new pass, so
    // the version printed belongs to the area just switched to.
    run.View().SetPollPhase(0);
    if (const int read = ReadIdentityAgain(run); read != kExitOk) return read;
    if (options.json) {
        out << Dump(Json{{"area", area}, {"versionAfter", run.Doc().firmwareVersion}}) << "\n";
    } else {
        out << "switched to area " << area << ": the receiver now runs "
            << run.Doc().firmwareVersion << "\n";
    }
    return kExitOk;
}

}  // namespace vadoreru
