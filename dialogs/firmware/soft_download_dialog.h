#pragma once

#include <cstdint>
#include <string>

#include "dialogs/firmware/download_window.h"
#include "firmware/h86_lines.h"

namespace vadoreru {

// "Downloading Receiver Software...": sends a Vorrin software file line by line (after its
// kernel when the file needs a newer one), at the pace of the line: each line goes as soon as the
// previous one has been written. Every step is a command group; the dialog only reacts to
// finished groups and its Cancel button, so the window stays responsive throughout.
class CVrnSoftDownloadDlg final : public DownloadWindow {
  public:
    CVrnSoftDownloadDlg(CVrnRecBaseView& owner, const DownloadRequest& request,
                        DownloadReport& report);

  protected:
    bool OnInitDialog() override;
    int CancelQuestion() const override;
    void OnReply(int result, CVrnCmdArray& group) override;

  private:
    bool CheckFileBeforeSending();
    void SendPrepare();
    void OnPrepared(int result, CVrnCmdArray& group);
    // The kernel question and the confirmation; false when the user declined.
    bool KernelAndConfirmationSteps(const std::string& kernelVersion,
                                    const std::string& targetVersion,
                                    const std::string& activeVersion, int activeArea);
    bool FindOrChooseKernel(bool searchFirst);
    void StartTransfer();
    void SendNextLine();
    void EndOfFile();
    void OnTransferDone();
    void OnSwitchAnswerFailed();
    // An abort after the transfer began: the step and its cause, then the power-fail message.
    void FailStep(int result, const CVrnCmdArray& group);
    void Abort();
    void Decline();

    const DownloadRequest& request_;
    std::string fileVersion_;
    int areaNumber_ = -1;
    bool noSwitch_ = false;
    bool forcedMode_ = false;
    bool kernelMode_ = false;
    bool kernelChosenByHand_ = false;
    bool declined_ = false;
    std::string kernelPath_;
    std::string switchAnswer_;
    firmware::H86LineReader reader_;
    int lineNumber_ = 0;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace vadoreru
