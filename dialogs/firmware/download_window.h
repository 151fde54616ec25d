#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/firmware/firmware_dialogs.h"
#include "dialogs/vrn_receiver.h"
#include "platform/core/modal.h"

namespace vadoreru {

// What every family's download window shares: its progress bar, data rate and time left, the
// report of how it ended, the messages it shows (the first one told is kept for the report), and
// the end of a download, finished or aborted.
class DownloadWindow : public CVrnReceiver {
  public:
    // The group tags of the download's steps.
    static constexpr int kTagPrepare = 8;
    static constexpr int kTagDone = 9;
    static constexpr int kTagBootLoader = 10;
    static constexpr int kTagStart = 11;
    static constexpr int kTagData = 12;
    static constexpr int kTagEnd = 13;

    DownloadWindow(CVrnRecBaseView& owner, const DownloadRequest& request, DownloadReport& report);

  protected:
    // Cancel: "Done" once finished; before that the question, and Yes asks the download to stop
    // at its next step (abortRequested_).
    void OnCancel() override;
    // The question Cancel asks while the download runs.
    virtual int CancelQuestion() const;

    const DownloadRequest& Request() const { return request_; }
    DownloadReport& Report() { return report_; }
    bool Finished() const { return finished_; }

    // Starts the clock of the report at the first transfer.
    void TransferStarting();
    void ShowPercent(int percent);
    // Called after each line or block is posted, before bytesSent counts it.
    void RateDisplay(std::uint64_t bytesSent, std::uint64_t length);
    void SetProgressBytes(std::uint64_t bytesSent, std::uint64_t length, bool kernelPass);
    // The download is done: 100 percent, "00:00" left, Cancel reads "Done".
    void Finish();
    // Ends the download without success: the PC's line speed back, Cancel.
    void EndAborted(bool byUser);

    int Tell(int stringId, MessageBoxRequest::Icon icon, std::string_view arg1 = {},
             std::string_view arg2 = {});
    // An Ostrel or Zemba image must be named *.bin: a name remembered from a Vorrin download is
    // refused (naming the file) before anything is sent.
    bool CheckBinaryImageName(std::string_view path);
    // The question before an image goes (194, with the file's name); true for Yes.
    bool ConfirmImageDownload();
    int Ask(int stringId, MessageBoxRequest::Buttons buttons, MessageBoxRequest::Icon icon,
            std::string_view arg1 = {}, std::string_view arg2 = {});
    // The user's cancel question, asked at every reply from the command line.
    bool CancelRequestedOutside() const {
        return request_.cancelRequested && request_.cancelRequested();
    }

    bool abortRequested_ = false;

  private:
    void Notify();

    const DownloadRequest& request_;
    DownloadReport& report_;
    DownloadProgress progress_;
    bool finished_ = false;
    int lastPercent_ = 0;
    std::int64_t startSeconds_ = 0;
    std::int64_t lastDisplaySeconds_ = 0;
    std::int64_t transferStartMs_ = -1;
};

}  // namespace vadoreru
