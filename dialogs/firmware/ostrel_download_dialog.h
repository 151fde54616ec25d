#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "dialogs/firmware/download_window.h"

namespace vadoreru {

// The Ostrel's download in the same window: download mode 1 and the memory device check, mode 2,
// the image in blocks of 128 bytes as hexadecimal text, the end check and mode 0. A failed start
// or block restarts the transfer from the beginning, twice at most; every way it ends without
// success tells the receiver mode 0 first, so it never stays in download mode.
class COstrelDownloadDlg final : public DownloadWindow {
  public:
    COstrelDownloadDlg(CVrnRecBaseView& owner, const DownloadRequest& request,
                       DownloadReport& report, bool forcedMode);

  protected:
    bool OnInitDialog() override;
    void OnReply(int result, CVrnCmdArray& group) override;

  private:
    void StartTransfer();
    void SendBlock();
    // Tells the receiver download mode 0; its answer ends the download with message (0: none)
    // and, after the user's cancel, the power-fail instruction.
    void EndDownloadMode(int message);
    void Send(int code, std::optional<std::string_view> payload, int tag);
    void AbortNow();

    bool forcedMode_;
    bool declined_ = false;
    bool ending_ = false;  // mode 0 sent to end a download that did not succeed
    int endMessage_ = 0;
    int retryCount_ = 0;
    std::ifstream file_;
    std::uint64_t length_ = 0;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace vadoreru
