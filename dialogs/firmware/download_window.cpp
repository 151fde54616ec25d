/*
 * Holds what the download windows share: progress display, transfer rate, messages, the final
 * report and the Cancel button. A transfer calls TransferStarting first, then reports percent and
 * bytes as it goes, and ends in Finish or EndAborted, which fill in the result and the duration.
 * Progress goes both to the controls and to a progress record, which Notify hands to the request's
 * callback if there is one.
 */
#include "dialogs/firmware/download_window.h"

#include "commands/wire_text.h"
#include "firmware/h86_name.h"
#include "firmware/image_names.h"
#include "platform/core/dialog.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

DownloadWindow::DownloadWindow(CVrnRecBaseView& owner, const DownloadRequest& request,
                               DownloadReport& report)
    : CVrnReceiver(owner, dlg::kDownloadingSoftware), request_(request), report_(report) {
    // Clears whatever an earlier run left in the report, so the file name has to be set after
    // this.
    report_ = DownloadReport{};
    report_.file = request.path;
}

void DownloadWindow::TransferStarting() {
    lastPercent_ = 0;
    report_.anythingSent = true;
    // A negative start time means that nothing has started yet. A later call keeps the first
    // start, so the reported duration spans all passes.
    if (transferStartMs_ < 0) transferStartMs_ = Loop().GetClock().NowMs();
}

void DownloadWindow::ShowPercent(int percent) {
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    Controls().SetProgressPos(ctl::kDownloadProgress, percent);
    progress_.percent = percent;
    Notify();
}

// A call with 0 bytes starts the measurement and must come before the others. Later calls refresh
// the texts at most once per second of the clock, and since the time must have moved past the last
// display, at least one second has elapsed for the rate.
void DownloadWindow::RateDisplay(std::uint64_t bytesSent, std::uint64_t length) {
    const std::int64_t now = Loop().GetClock().NowMs() / 1000;
    if (bytesSent == 0) {
        startSeconds_ = now;
        lastDisplaySeconds_ = now;
        return;
    }
    if (now <= lastDisplaySeconds_) return;
    const RateTexts texts = RateDisplayTexts(bytesSent, length, now - startSeconds_);
    Controls().SetText(ctl::kDownloadDataRate, texts.rate);
    Controls().SetText(ctl::kDownloadTimeLeft, texts.timeLeft);
    progress_.rateText = texts.rate;
    progress_.timeLeftText = texts.timeLeft;
    lastDisplaySeconds_ = now;
    Notify();
}

// Only stores the numbers; the callback sees them with the next Notify from another method.
void DownloadWindow::SetProgressBytes(std::uint64_t bytesSent, std::uint64_t length,
                                      bool kernelPass) {
    progress_.bytesSent = bytesSent;
    progress_.fileLength = length;
    progress_.kernelPass = kernelPass;
}

// Turns the Cancel button into "Done" and sets finished_, which makes OnCancel close with an OK
// result and no question. TransferStarting must have run before, since the duration is counted
// from its start time.
void DownloadWindow::Finish() {
    ShowPercent(100);
    Controls().SetText(ctl::kDownloadTimeLeft, "00:00");
    progress_.timeLeftText = "00:00";
    Notify();
    Controls().SetText(kIdCancel, "Done");
    Controls().SetFocus(kIdCancel);
    finished_ = true;
    report_.result = DownloadReport::Result::kDone;
    report_.seconds = static_cast<double>(Loop().GetClock().NowMs() - transferStartMs_) / 1000.0;
    if (request_.closeWhenDone) EndDialog(modal_result::kOk);
}

void DownloadWindow::EndAborted(bool byUser) {
    // A remembered baud rate of 0 means there is none to restore.
    if (CVrnRecDoc* doc = OwnerView().GetRecDoc(); doc != nullptr && doc->RememberedBaud() != 0) {
        doc->RestoreBaud();
    }
    report_.result = byUser ? DownloadReport::Result::kCancelled : DownloadReport::Result::kFailed;
    // Without a started transfer there is no start time to count from, so the duration keeps its
    // initial value.
    if (transferStartMs_ >= 0) {
        report_.seconds =
            static_cast<double>(Loop().GetClock().NowMs() - transferStartMs_) / 1000.0;
    }
    EndDialog(modal_result::kCancel);
}

int DownloadWindow::Tell(int stringId, MessageBoxRequest::Icon icon, std::string_view arg1,
                         std::string_view arg2) {
    // Keeps the first message only, so later messages do not replace it in the report.
    if (!report_.message) {
        report_.message =
            MessageFromString(stringId, icon, MessageBoxRequest::Buttons::kOk, arg1, arg2).text;
    }
    return ShowStringMessage(Loop(), Id(), stringId, icon, MessageBoxRequest::Buttons::kOk, arg1,
                             arg2);
}

bool DownloadWindow::CheckBinaryImageName(std::string_view path) {
    if (firmware::HasBinExtension(path)) return true;
    Tell(str::kNotABinaryImage, MessageBoxRequest::Icon::kError, path);
    return false;
}

bool DownloadWindow::ConfirmImageDownload() {
    MessageBoxRequest question =
        MessageFromString(str::kConfirmDownloadFirmware, MessageBoxRequest::Icon::kQuestion,
                          MessageBoxRequest::Buttons::kYesNo);
    // The text was fetched without arguments, so a "%s" in it is filled in here, with the file's
    // name rather than its whole path.
    if (const auto at = question.text.find("%s"); at != std::string::npos) {
        question.text.replace(at, 2, firmware::FileNameOf(request_.path));
    }
    return ShowMessageBox(Loop(), Id(), question) == modal_result::kYes;
}

int DownloadWindow::Ask(int stringId, MessageBoxRequest::Buttons buttons,
                        MessageBoxRequest::Icon icon, std::string_view arg1,
                        std::string_view arg2) {
    return ShowStringMessage(Loop(), Id(), stringId, icon, buttons, arg1, arg2);
}

void DownloadWindow::Notify() {
    if (request_.onProgress) request_.onProgress(progress_);
}

RateTexts RateDisplayTexts(std::uint64_t bytesSent, std::uint64_t fileLength,
                           std::int64_t elapsedSeconds) {
    RateTexts texts;
    // Leaves both texts empty when there is nothing to measure, which also keeps the divisions
    // below from dividing by zero.
    if (elapsedSeconds <= 0 || bytesSent == 0) return texts;
    const double rate = static_cast<double>(bytesSent) / static_cast<double>(elapsedSeconds);
    // The comparison keeps the unsigned subtraction from wrapping round when more bytes were sent
    // than the file holds.
    const std::uint64_t left = fileLength > bytesSent ? fileLength - bytesSent : 0;
    const auto seconds = static_cast<std::int64_t>(static_cast<double>(left) / rate);
    // For 50000 of 200000 bytes in 10 seconds the rate is 5000, shown as "5.0 Kb/s", and the
    // 150000 left take 30 seconds, shown as "00:30". Minutes are not carried into hours: 3700
    // seconds show as "61:40".
    texts.rate = rate >= 1000 ? FormatC("%.1f Kb/s", rate / 1000) : FormatC("%.1f b/s", rate);
    texts.timeLeft = FormatC("%02lld:%02lld", static_cast<long long>(seconds / 60),
                             static_cast<long long>(seconds % 60));
    return texts;
}

void DownloadWindow::OnCancel() {
    if (Finished()) {
        EndDialog(modal_result::kOk);
        return;
    }
    if (Ask(CancelQuestion(), MessageBoxRequest::Buttons::kYesNo,
            MessageBoxRequest::Icon::kWarning) == modal_result::kYes) {
        // A yes only raises the flag; the window is not closed here.
        abortRequested_ = true;
    }
}

int DownloadWindow::CancelQuestion() const {
    return str::kConfirmAbortDownload;
}

}  // namespace vadoreru
