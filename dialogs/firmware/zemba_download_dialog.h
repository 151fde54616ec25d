#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/firmware/download_window.h"

namespace vadoreru {

// The Zemba's download in the same window: the receiver is asked into its boot loader (the PC
// follows it to 38400 baud), greeted, reset, and sent the prepared image in blocks of 256 bytes,
// each followed by its check byte, which the loader answers "good" or "send again"; then it is
// told to start the new software and the PC goes back to its line speed. The image is read and
// checked before the receiver hears anything, the view reads the loader's bytes raw while it
// runs, and every way out clears that again and restores the line speed.
class ZembaDownloadDlg final : public DownloadWindow {
  public:
    ZembaDownloadDlg(CVrnRecBaseView& owner, const DownloadRequest& request, DownloadReport& report,
                     bool forcedMode);
    ~ZembaDownloadDlg() override;

    // Tries of the boot-loader wake-up, of the transfer's start, and sends of one block, before
    // the download gives up.
    static constexpr int kWakeUpTries = 3;
    static constexpr int kStartTries = 3;
    static constexpr int kBlockSends = 10;

  protected:
    bool OnInitDialog() override;
    void OnReply(int result, CVrnCmdArray& group) override;
    void OnTimer(int timerId) override;

  private:
    bool PrepareImage();
    bool AlreadyLoaded();
    void SendPrepare();
    void OnPrepared(bool ok, CVrnCmdArray& group);
    void StartTransfer();
    void SendBlock(const CVrnCmdArray* previous);
    void OnEnded();
    void SetRawReceive(bool on);
    void SetStep(int stringId);
    // Ends the download without success: the message (0: none), the power-fail instruction once
    // the image had begun to go, the line speed back.
    void Fail(int message);

    bool forcedMode_;
    bool declined_ = false;
    bool imageBegun_ = false;  // the first block (with the length) has gone
    int wakeUpTries_ = 0;
    int retryCount_ = 0;
    int sendsOfBlock_ = 0;
    std::vector<std::uint8_t> image_;
    std::uint32_t transferLength_ = 0;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace vadoreru
